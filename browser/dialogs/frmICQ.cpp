/*
 * Sends an ICQ message by loading a request address in a hidden web view and judging the outcome
 * from the name of the page that comes back. Send raises sending_ and navigates; an attempt ends
 * in the error handler or in the completion handler, and both lower the flag. The completion runs
 * one event loop pass late, so after an error it finds the flag down and stays silent. The
 * progress strip is repainted by hand and returns to 0 when an attempt ends.
 */
#include "browser/dialogs/frmICQ.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "browser/commands/WebViews.h"
#include "browser/dialogs/IcqMessage.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/ProgramPictures.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/webview/cBrowser.h"

namespace tw::browser {

using tw::platform::Dialogs;

frmICQ::frmICQ(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmICQ"));
    // The dialog deletes itself on closing, so it must be created with new, and a pointer to it
    // must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ICQ - ") + kTitle);
    if (owner) setWindowIcon(owner->windowIcon());
    txtICQNUM_ = new QComboBox(this);
    txtICQNUM_->setEditable(true);
    // Pressing Enter adds nothing to the list; numbers get there through eventFilter, when the box
    // loses the focus.
    txtICQNUM_->setInsertPolicy(QComboBox::NoInsert);
    txtICQNUM_->installEventFilter(this);
    txtSender_ = new QLineEdit(this);
    txtEmail_ = new QLineEdit(this);
    txtSubject_ = new QLineEdit(this);
    txtBody_ = new QPlainTextEdit(this);
    txtChars_ = new QLabel(QStringLiteral("0"), this);
    picProgress_ = new QLabel(this);
    picProgress_->setFixedHeight(8);
    picProgress_->setMinimumWidth(100);
    auto* send = new QPushButton(QStringLiteral("&Send"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    connect(send, &QPushButton::clicked, this, &frmICQ::cmdSend_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    // The count is in UTF-16 units, as QString::size gives it: a line break counts 1, an emoji
    // outside the basic plane 2.
    connect(txtBody_, &QPlainTextEdit::textChanged, this,
            [this] { txtChars_->setText(QString::number(txtBody_->toPlainText().size())); });

    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("ICQ#:"), txtICQNUM_);
    form->addRow(new QLabel(QStringLiteral("From:"), this));
    form->addRow(QStringLiteral("Nick:"), txtSender_);
    form->addRow(QStringLiteral("Email:"), txtEmail_);
    form->addRow(QStringLiteral("Subject:"), txtSubject_);
    form->addRow(new QLabel(QStringLiteral("Enter Message:"), this));
    form->addRow(txtBody_);
    form->addRow(QStringLiteral("Chars:"), txtChars_);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(picProgress_, 1);
    buttons->addWidget(send);
    buttons->addWidget(cancel);
    picICQ_ = new QLabel(this);
    picICQ_->setObjectName(QStringLiteral("picICQ"));
    picICQ_->setPixmap(programPictures().load(QStringLiteral("rid_icq")));
    picICQ_->setAlignment(Qt::AlignTop);
    auto* top = new QHBoxLayout();
    top->addWidget(picICQ_);
    top->addLayout(form, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    webICQ_ = newWebView(this);
    webICQ_->setObjectName(QStringLiteral("webICQ"));
    webICQ_->setRegisterAsBrowser(true);
    // The pager's answer is only read; it never drives the browser.
    trustNobody(*webICQ_);
    webICQ_->hide();
    connect(webICQ_, &tw::platform::cBrowser::ProgressChange, this, &frmICQ::webICQ_ProgressChange);
    // A failed load raises its error right after; that one speaks for it.
    connect(webICQ_, &tw::platform::cBrowser::DownloadComplete, this,
            [this] { QTimer::singleShot(0, this, &frmICQ::webICQ_DownloadComplete); });
    connect(webICQ_, &tw::platform::cBrowser::NavigateError, this,
            [this](const QString&, const QString&, int) {
                // Lowered before anything else, so that a completion already waiting in the event
                // loop returns without a second message.
                sending_ = false;
                webICQ_->Stop();
                showProgress(0);
                Dialogs::instance().messageBox(
                    QStringLiteral("An error has occurred while attempting to send") +
                        module1().lineBreak +
                        QStringLiteral("your ICQ message. It will not be sent."),
                    tw::platform::vbExclamation, kTitle, this);
            });
    // Gives the strip its first white picture and progress_ its starting value.
    showProgress(0);
}

// The label is the only place where the count is kept, so its text is the answer.
QString frmICQ::charCount() const { return txtChars_->text(); }

bool frmICQ::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtICQNUM_ && event->type() == QEvent::FocusOut) {
        // The typed number goes on top of the list, selected; the same number may be twice.
        const QString number = txtICQNUM_->currentText();
        // The text is read before the insert and the new row selected after it, so the box goes on
        // showing what was typed.
        txtICQNUM_->insertItem(0, number);
        txtICQNUM_->setCurrentIndex(0);
    }
    // The event is passed on, not swallowed, so the combo box still does its own work on losing
    // the focus.
    return QDialog::eventFilter(watched, event);
}

void frmICQ::cmdSend_Click() {
    const QString number = txtICQNUM_->currentText();
    // Only the number is required; the nick, email, subject and message may be empty and are sent
    // as they are.
    if (number.isEmpty()) {
        Dialogs::instance().messageBox(QStringLiteral("Please supply the recipient's ICQ number."),
                                       tw::platform::vbInformation, kTitle, this);
        return;
    }
    // Raised before Navigate, so that even a signal sent during that call finds the attempt under
    // way.
    sending_ = true;
    webICQ_->Navigate(IcqMessage::sendAddress(IcqMessage::serviceBase(), txtSender_->text(),
                                              txtEmail_->text(), txtSubject_->text(),
                                              txtBody_->toPlainText(), number));
}

void frmICQ::webICQ_ProgressChange(int progress, int maximum) {
    // A report of 0 leaves the strip as it is; clearing it is left to the handlers that end an
    // attempt.
    if (progress == 0) return;
    showProgress(IcqMessage::progressPercent(progress, maximum));
}

void frmICQ::showProgress(int percent) {
    progress_ = percent;
    // A pixmap of width 0 is null and cannot be painted on, hence at least one pixel. The width is
    // the label's at this moment, so after a resize the strip fits again only from the next call.
    QPixmap strip(std::max(1, picProgress_->width()), picProgress_->height());
    strip.fill(Qt::white);
    if (percent > 0) {
        QPainter p(&strip);
        // Multiplying before dividing matters in whole numbers: a strip 250 wide at 33 percent
        // fills 250 * 33 / 100 = 82 pixels, whereas 33 / 100 first would give 0.
        p.fillRect(0, 0, strip.width() * percent / 100, strip.height(), QColor(0, 0, 144));
    }
    picProgress_->setPixmap(strip);
}

void frmICQ::webICQ_DownloadComplete() {
    // Ignores completions that belong to no open attempt, such as one that follows an error or a
    // second one for the same send.
    if (!sending_) return;
    sending_ = false;
    // Success is read from the page name alone, in any letter case: "ICQ Inc. Pager" counts as
    // sent, "ICQ" without "Inc." does not. The name is fetched before Stop is called on the view.
    const bool sent =
        webICQ_->LocationName().contains(QLatin1String("icq inc."), Qt::CaseInsensitive);
    webICQ_->Stop();
    showProgress(0);
    if (sent) {
        Dialogs::instance().messageBox(QStringLiteral("Your message has been sent."),
                                       tw::platform::vbInformation, kTitle, this);
        // Closing also schedules the dialog's deletion, so nothing may follow but the return.
        close();
        return;
    }
    // After a failure the dialog stays open with its fields filled, so the user can press Send
    // again.
    Dialogs::instance().messageBox(QStringLiteral("Your message was unable to be delivered.") +
                                       module1().lineBreak +
                                       QStringLiteral("Please try again later."),
                                   tw::platform::vbExclamation, kTitle, this);
}

}  // namespace tw::browser
