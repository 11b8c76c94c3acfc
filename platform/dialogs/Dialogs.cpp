#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace tw::platform {

namespace {
// Not owned: whoever installs an object must install nullptr or another one before destroying it.
Dialogs* installed = nullptr;

QMessageBox::Icon iconOf(int style) {
    // Bits 4 to 6 hold the icon as one number, not as separate flags: style 36 (vbQuestion +
    // vbYesNo) gives 36 & 0x70 = 32, and vbExclamation (48) has both the 16 and the 32 bit set.
    switch (style & 0x70) {
        case vbCritical:
            return QMessageBox::Critical;
        case vbQuestion:
            return QMessageBox::Question;
        case vbExclamation:
            return QMessageBox::Warning;
        case vbInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}
}  // namespace

Dialogs& Dialogs::instance() {
    static QtDialogs qtDialogs;
    return installed ? *installed : qtDialogs;
}

void Dialogs::install(Dialogs* dialogs) { installed = dialogs; }

int QtDialogs::messageBox(const QString& text, int style, const QString& title, QWidget* parent) {
    QMessageBox box(iconOf(style), title, text, QMessageBox::NoButton, parent);
    struct Choice {
        QMessageBox::StandardButton button;
        int result;
    };
    // Pairs each Qt button with the number the caller gets. The order matters, since the default
    // button is chosen by its index.
    QList<Choice> choices;
    // The low four bits select the button set: 36 & 0x0F = 4, which is vbYesNo. Numbers without a
    // case get a single OK button.
    switch (style & 0x0F) {
        case vbOKCancel:
            choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbAbortRetryIgnore:
            choices = {{QMessageBox::Abort, vbAbort},
                       {QMessageBox::Retry, vbRetry},
                       {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            choices = {{QMessageBox::Yes, vbYes},
                       {QMessageBox::No, vbNo},
                       {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo:
            choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
            break;
        case vbRetryCancel:
            choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
            break;
        default:
            choices = {{QMessageBox::Ok, vbOK}};
            break;
    }
    for (const Choice& c : choices) box.addButton(c.button);
    // Style 260 (vbDefaultButton2 + vbYesNo) makes No the default. With a single button the index
    // stays 0, as index 1 would lie outside the list.
    const int defaultIndex = (style & vbDefaultButton2) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[defaultIndex].button);
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Choice& c : choices) {
        if (c.button == clicked) return c.result;
    }
    // Closing the box by its frame counts as its cancel button, or the only one.
    for (const Choice& c : choices) {
        if (c.result == vbCancel) return vbCancel;
    }
    // Reached when no choice means cancel: a lone OK button gives vbOK, and a Yes/No pair gives
    // vbNo.
    return choices.size() == 1 ? choices.front().result : vbNo;
}

QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                            QWidget* parent) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    // Confirming an emptied box also gives empty text, so callers cannot tell that from a cancel
    // by isEmpty().
    return ok ? text : QString();
}

QString QtDialogs::openFileName(const QString& title, const QString& folder, const QString& filter,
                                QWidget* parent) {
    // Qt returns an empty string when the user cancels, here and in saveFileName().
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString Dialogs::openFileOfType(const QString& title, const QString& folder, const QString& filters,
                                QString&, QWidget* parent) {
    return openFileName(title, folder, filters, parent);
}

QString QtDialogs::openFileOfType(const QString& title, const QString& folder,
                                  const QString& filters, QString& selectedFilter,
                                  QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, title, folder, filters, &selectedFilter);
}

QString QtDialogs::saveFileName(const QString& title, const QString& suggested,
                                const QString& filter, QWidget* parent) {
    // `suggested` may include a file name, which the dialog then fills in; by default Qt asks
    // before an existing file is chosen.
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

bool QtDialogs::signIn(const QString& question, QString& user, QString& password, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Tidewake III"));
    auto* text = new QLabel(&dialog);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setText(question);
    auto* userBox = new QLineEdit(user, &dialog);
    auto* passwordBox = new QLineEdit(&dialog);
    passwordBox->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(text);
    form->addRow(QStringLiteral("User name:"), userBox);
    form->addRow(QStringLiteral("Password:"), passwordBox);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    user = userBox->text();
    password = passwordBox->text();
    return true;
}

}  // namespace tw::platform
