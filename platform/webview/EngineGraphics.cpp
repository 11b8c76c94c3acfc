/*
 * Decides before start-up whether Qt Quick draws in software. choose gathers the environment and
 * the arguments, and drawInSoftware makes the decision from those values alone.
 */
#include "platform/webview/EngineGraphics.h"

#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>

namespace tw::platform {

namespace {
const QString kNoGraphicsProcessor = QStringLiteral("--disable-gpu");
}

bool EngineGraphics::drawInSoftware(const QByteArray& engineFlags, const QStringList& arguments,
                                    bool rendererChosen) {
    if (rendererChosen) return false;
    // Whole words are compared, so a longer flag such as --disable-gpu-compositing does not match.
    const QStringList flags =
        QString::fromLocal8Bit(engineFlags).split(QRegularExpression(QStringLiteral("\\s+")));
    return flags.contains(kNoGraphicsProcessor) || arguments.contains(kNoGraphicsProcessor);
}

void EngineGraphics::choose(const QStringList& arguments) {
    // A variable that is set but empty still counts as the user's choice.
    const bool chosen = qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
                        qEnvironmentVariableIsSet("QSG_RHI_BACKEND");
    if (drawInSoftware(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), arguments, chosen))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

}  // namespace tw::platform
