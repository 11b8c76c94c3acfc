/*
 * Collects a bug description and passes it to the desktop as a mail address. OK leads to send,
 * which closes the window only if the desktop takes the address; otherwise it tells the user where
 * to write, adds that address to the typed text and leaves the window open. Cancel rejects the
 * dialog without reading the text.
 */
#include "library/windows/frmBug.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/object/LibraryState.h"
#include "library/object/UrlTable.h"
#include "library/object/UserNameResolver.h"
#include "library/windows/BugReport.h"
#include "library/windows/LibraryPictures.h"
#include "platform/dialogs/DesktopHandoff.h"
#include "platform/dialogs/Dialogs.h"

namespace tw::library {

using namespace tw::platform;

// The registry is kept by reference and first used when OK is pressed, so it must outlive the
// window.
frmBug::frmBug(RegistryAccess& registry, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      Label1(new QLabel(BugReport::instructions(), this)),
      Text1(new QPlainTextEdit(this)),
      cmd{new QPushButton(QStringLiteral("&OK"), this),
          new QPushButton(QStringLiteral("&Cancel"), this)},
      registry_(registry) {
    setObjectName(QStringLiteral("frmBug"));
    setWindowTitle(BugReport::caption(LibraryState::instance().title()));
    setWindowIcon(QIcon(libraryPictures().load(QStringLiteral("rid_icon"))));
    setModal(true);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Text1->setObjectName(QStringLiteral("Text1"));
    cmd[0]->setObjectName(QStringLiteral("cmd_0"));
    cmd[1]->setObjectName(QStringLiteral("cmd_1"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmd[0]);
    buttons->addWidget(cmd[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    // The stretch factor gives the text box the height left over by the instructions and buttons.
    layout->addWidget(Text1, 1);
    layout->addLayout(buttons);
    resize(520, 420);

    connect(cmd[0], &QPushButton::clicked, this, [this] { cmd_Click(0); });
    connect(cmd[1], &QPushButton::clicked, this, [this] { cmd_Click(1); });
}

void frmBug::display(RegistryAccess& registry) {
    frmBug window(registry);
    window.exec();
}

void frmBug::cmd_Click(int index) {
    if (index == 0) {
        send();
    } else {
        reject();
    }
}

void frmBug::send() {
    // Looked up once, so the mail, the failure message and the note in the text all name the same
    // address.
    const QString address = UrlTable::GetUrl(QStringLiteral("bugreport"));
    const QUrl mail =
        BugReport::mailAddress(address, UserNameResolver::UserName(registry_),
                               LibraryState::instance().version(), Text1->toPlainText());
    // Success means the desktop accepted the address, not that a mail was sent; the user still
    // finishes it in the mail program.
    if (DesktopHandoff::instance().openUrl(mail)) {
        accept();
        return;
    }
    Dialogs::instance().messageBox(BugReport::failureMessage(address), vbExclamation | vbOKOnly,
                                   QStringLiteral("TidewakeIII - Error"), this);
    // A text box breaks lines at line feeds alone.
    Text1->setPlainText(BugReport::withAddressNote(Text1->toPlainText(), address)
                            .replace(BugReport::crlf(), QStringLiteral("\n")));
    // Selected after the text is replaced, since setting new text drops an earlier selection.
    Text1->selectAll();
    // With the focus in the text box the copy shortcut acts on the selection straight away; a
    // hidden or disabled box is left alone.
    if (Text1->isVisible() && Text1->isEnabled()) Text1->setFocus();
}

}  // namespace tw::library
