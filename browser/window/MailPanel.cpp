/*
 * Turns a mouse release on the label into a request to the desktop for a "mailto:" address, and
 * shows a message box when the desktop does not take it.
 */
#include "browser/window/MailPanel.h"

#include <QEvent>
#include <QLabel>
#include <QUrl>

#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "platform/dialogs/DesktopHandoff.h"
#include "platform/dialogs/Dialogs.h"

namespace tw::browser {

MailPanel::MailPanel(QLabel& panel) : QObject(&panel), panel_(panel) {
    panel.installEventFilter(this);
}

void MailPanel::mailpanel_Click() {
    // The label looks pressed while the desktop is asked; its own frame comes back before the
    // message box can open.
    const int frame = panel_.frameStyle();
    panel_.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const bool opened =
        tw::platform::DesktopHandoff::instance().openUrl(QUrl(QStringLiteral("mailto:")));
    panel_.setFrameStyle(frame);
    if (opened) return;
    tw::platform::Dialogs::instance().messageBox(
        QStringLiteral("An error has occurred while attempting to") + module1().lineBreak +
            QStringLiteral("activate your default email program."),
        tw::platform::vbExclamation, kErrorTitle, panel_.window());
}

bool MailPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &panel_ && event->type() == QEvent::MouseButtonRelease) mailpanel_Click();
    // The release is not consumed, so the label still handles it.
    return QObject::eventFilter(watched, event);
}

}  // namespace tw::browser
