#pragma once
// The ICQ message window: a short message sent to an ICQ number through the web pager
// service, over a hidden web view.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tw::platform {
class cBrowser;
}

namespace tw::browser {

class frmICQ : public QDialog {
    Q_OBJECT
public:
    explicit frmICQ(QWidget* owner);

    void cmdSend_Click();
    QComboBox* txtICQNUM() const { return txtICQNUM_; }
    QLineEdit* txtSender() const { return txtSender_; }
    QLineEdit* txtEmail() const { return txtEmail_; }
    QLineEdit* txtSubject() const { return txtSubject_; }
    QPlainTextEdit* txtBody() const { return txtBody_; }
    QString charCount() const;
    // The share of the progress strip that is filled, 0 to 100.
    int progressShown() const { return progress_; }
    tw::platform::cBrowser* webICQ() const { return webICQ_; }
    QLabel* picICQ() const { return picICQ_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void webICQ_ProgressChange(int progress, int maximum);
    void webICQ_DownloadComplete();
    void showProgress(int percent);

    QComboBox* txtICQNUM_ = nullptr;
    QLineEdit* txtSender_ = nullptr;
    QLineEdit* txtEmail_ = nullptr;
    QLineEdit* txtSubject_ = nullptr;
    QPlainTextEdit* txtBody_ = nullptr;
    QLabel* txtChars_ = nullptr;
    QLabel* picProgress_ = nullptr;
    QLabel* picICQ_ = nullptr;
    tw::platform::cBrowser* webICQ_ = nullptr;
    bool sending_ = false;
    int progress_ = 0;
};

}  // namespace tw::browser
