/*
 * Turns a page's script dialogs and upload requests into calls of the dialogs service. The three
 * message boxes build their text through textFor, so each names its origin and has a bounded
 * length. Each call returns only with the user's answer.
 */
#include "platform/webview/PageDialogs.h"

#include <QDir>
#include <QFileInfo>

#include "platform/dialogs/Dialogs.h"

namespace tw::platform {

namespace {
const QString kTitle = QStringLiteral("Tidewake III");
// Enough of a page's message for any honest box; a longer one only floods the screen.
constexpr int kMaxMessage = 2000;
}  // namespace

// An address without a host, such as a file, is named "This page". A message of 2500 characters
// shows its first 2000 and three dots.
QString PageDialogs::textFor(const QUrl& origin, const QString& message) {
    const QString host = origin.host().isEmpty() ? QStringLiteral("This page") : origin.host();
    const QString shown =
        message.size() > kMaxMessage ? message.left(kMaxMessage) + QStringLiteral("...") : message;
    return host + QStringLiteral(" says:\n\n") + shown;
}

void PageDialogs::alert(const QUrl& origin, const QString& message, QWidget* parent) {
    Dialogs::instance().messageBox(textFor(origin, message), vbOKOnly | vbExclamation, kTitle,
                                   parent);
}

bool PageDialogs::confirm(const QUrl& origin, const QString& message, QWidget* parent) {
    // Only OK confirms; every other result counts as a refusal.
    return Dialogs::instance().messageBox(textFor(origin, message), vbOKCancel | vbQuestion, kTitle,
                                          parent) == vbOK;
}

bool PageDialogs::prompt(const QUrl& origin, const QString& message, const QString& defaultValue,
                         QString* result, QWidget* parent) {
    const QString answer =
        Dialogs::instance().inputBox(textFor(origin, message), kTitle, defaultValue, parent);
    // The input box reports cancelling as an empty text, so the two cannot be told apart; result
    // is then left untouched.
    if (answer.isEmpty()) return false;
    if (result) *result = answer;
    return true;
}

QStringList PageDialogs::chooseFiles(const QStringList& oldFiles, QWidget* parent) {
    // Starts in the folder of the first file chosen before, or in the home folder when there is
    // none.
    const QString folder =
        oldFiles.isEmpty() ? QDir::homePath() : QFileInfo(oldFiles.front()).absolutePath();
    const QString chosen = Dialogs::instance().openFileName(QStringLiteral("Choose File to Upload"),
                                                            folder, QString(), parent);
    return chosen.isEmpty() ? QStringList() : QStringList{chosen};
}

}  // namespace tw::platform
