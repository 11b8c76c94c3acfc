#include "library/windows/frmEnKey.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/datafiles/EnvelopeCipher.h"
#include "library/object/LibraryState.h"
#include "library/windows/LibraryPictures.h"

namespace tw::library {

frmEnKey::frmEnKey(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      lblInfo(new QLabel(this)),
      txtKey(new QLineEdit(this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("frmEnKey"));
    setWindowTitle(LibraryState::instance().title());
    setWindowIcon(QIcon(libraryPictures().load(QStringLiteral("rid_icon"))));
    setModal(true);

    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setText(
        QStringLiteral("Please enter the key (32 characters max.) that will be used to encrypt "
                       "your file.\n\nWarning: If you forget this key (password) you will not "
                       "be able to decrypt your file!"));

    txtKey->setObjectName(QStringLiteral("txtKey"));
    txtKey->setMaxLength(EnvelopeCipher::kKeyFieldLength);
    // The key is a password: not shown on screen, not copied to the clipboard.
    txtKey->setEchoMode(QLineEdit::Password);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addWidget(txtKey);
    layout->addLayout(buttons);
    lblInfo->setFixedWidth(360);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtKey, &QLineEdit::textChanged, this, &frmEnKey::txtKey_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmEnKey::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEnKey::cmdCancel_Click);
    txtKey->setFocus();
}

frmEnKey::~frmEnKey() { forgetTypedKey(); }

QString frmEnKey::getEncKey() {
    frmEnKey window;
    window.exec();
    return window.key();
}

void frmEnKey::txtKey_Change() {
    // Only a key that can be stored and read back again is accepted: after removing blanks
    // at the ends it must not be empty and must fit the 32 bytes of the key field.
    cmdOK->setEnabled(EnvelopeCipher::isUsableKey(txtKey->text()));
}

void frmEnKey::cmdOK_Click() {
    if (!cmdOK->isEnabled()) return;
    key_ = txtKey->text();
    forgetTypedKey();
    accept();
}

void frmEnKey::cmdCancel_Click() {
    key_.clear();
    forgetTypedKey();
    reject();
}

void frmEnKey::forgetTypedKey() {
    // Leaves no copy of the key in the widget once the window has answered.
    txtKey->blockSignals(true);
    txtKey->clear();
    txtKey->blockSignals(false);
}

}  // namespace tw::library
