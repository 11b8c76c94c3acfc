/*
 * Runs numbered page commands on the window's web view. exec goes ahead only if status reports the
 * command enabled; status asks the engine's own action for editing commands and looks for a loaded
 * address for the rest. Printing, preview and page setup share one printer, created on first use,
 * so settings made in one carry over to the next. Searching stands apart from the numbers and
 * remembers its last text.
 */
#include "platform/webview/EngineCommands.h"

#include <QAction>
#include <QEventLoop>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/dialogs/Dialogs.h"
#include "platform/webview/cBrowser.h"

namespace tw::platform {

namespace {
// NoWebAction also tells status that the number is no editing command.
QWebEnginePage::WebAction editAction(int command) {
    switch (command) {
        case 15:
            return QWebEnginePage::Copy;
        case 16:
            return QWebEnginePage::Cut;
        // Deleting needs the same editable selection as cutting.
        case 17:
            return QWebEnginePage::Cut;
        case 26:
            return QWebEnginePage::Paste;
        case 31:
            return QWebEnginePage::SelectAll;
        default:
            return QWebEnginePage::NoWebAction;
    }
}
}  // namespace

EngineCommands::EngineCommands(cBrowser* view, QWidget* owner)
    : QObject(owner), view_(view), owner_(owner) {}

// Defined here because the header only declares QPrinter, and destroying the unique_ptr needs the
// full type.
EngineCommands::~EngineCommands() = default;

bool EngineCommands::hasDocument() const {
    const QUrl url = view_->page()->url();
    return url.isValid() && !url.isEmpty();
}

int EngineCommands::status(int command) const {
    const QWebEnginePage::WebAction action = editAction(command);
    if (action != QWebEnginePage::NoWebAction) {
        // Copy gives 3 (1 | 2) while the engine's action is enabled, otherwise 1.
        return supported | (view_->page()->action(action)->isEnabled() ? enabled : 0);
    }
    switch (command) {
        case 6:
        case 10:
        case 27:
        case 70:
        case 71:
        case 2003:
        case 2004:
            return supported | (hasDocument() ? enabled : 0);
        default:
            // Neither flag is set, so exec turns an unknown number down.
            return 0;
    }
}

bool EngineCommands::exec(int command, int option) {
    if (!(status(command) & enabled)) return false;
    QWebEnginePage* page = view_->page();
    switch (command) {
        // Kept apart from the editing commands below: editAction gives Cut for 17, which would
        // also overwrite the clipboard.
        case 17:
            page->runJavaScript(QStringLiteral("document.execCommand('delete')"));
            break;
        case 15:
        case 16:
        case 26:
        case 31:
            page->triggerAction(editAction(command));
            break;
        case 6:
        case 27:
            // Command 27 always asks, while 6 asks unless told not to: exec(6, 2) prints directly,
            // exec(6, 0) shows the dialog.
            print(command == 27 || option != dontPromptUser);
            break;
        case 70:
        case 71:
            save();
            break;
        case 2003:
            printPreview();
            break;
        case 2004: {
            if (!printer_) printer_ = std::make_unique<QPrinter>();
            QPageSetupDialog dialog(printer_.get(), owner_);
            dialog.exec();
            break;
        }
        case 10:
            properties();
            break;
        default:
            return false;
    }
    return true;
}

void EngineCommands::print(bool prompt) {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    if (prompt) {
        QPrintDialog dialog(printer_.get(), owner_);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    // Printing goes on after this call returns, so the printer has to be a member and not a local.
    view_->view()->print(printer_.get());
}

void EngineCommands::printPreview() {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    QPrintPreviewDialog dialog(printer_.get(), owner_);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        // The preview paints synchronously; the view prints asynchronously.
        QEventLoop wait;
        // Connected before printing starts, so the end cannot be missed. The loop then keeps this
        // handler from returning before the pages are drawn, as the preview needs them by then.
        connect(view_->view(), &QWebEngineView::printFinished, &wait, &QEventLoop::quit);
        view_->view()->print(printer);
        wait.exec();
    });
    dialog.exec();
}

void EngineCommands::save() {
    // The download handler asks where it goes and in which form, and lists it as it ends.
    view_->page()->triggerAction(QWebEnginePage::SavePage);
}

void EngineCommands::properties() {
    QWebEnginePage* page = view_->page();
    const QString br = QStringLiteral("\n");
    const QUrl url = page->url();
    // The size is written without decimals, for example "1024 x 768".
    Dialogs::instance().messageBox(
        QStringLiteral("Title: ") + page->title() + br + QStringLiteral("Address: ") +
            url.toString(QUrl::FullyEncoded) + br + QStringLiteral("Protocol: ") + url.scheme() +
            br + QStringLiteral("Size: ") + QString::number(page->contentsSize().width(), 'f', 0) +
            QStringLiteral(" x ") + QString::number(page->contentsSize().height(), 'f', 0),
        vbInformation, QStringLiteral("Properties"), owner_);
}

// A repeat without an earlier text asks as a first search does.
void EngineCommands::find(bool repeat) {
    if (!repeat || lastFind_.isEmpty()) {
        const QString text = Dialogs::instance().inputBox(
            QStringLiteral("Find what:"), QStringLiteral("Find"), lastFind_, owner_);
        // An empty answer keeps the previous text, so a later repeat still works.
        if (text.isEmpty()) return;
        lastFind_ = text;
    }
    view_->page()->findText(lastFind_);
}

}  // namespace tw::platform
