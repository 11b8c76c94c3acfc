#pragma once
// The key window: asks for the key of an encrypted file. Modal; OK hands back the typed
// key, Cancel (or closing the window) the empty text.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tw::library {

class frmEnKey : public QDialog {
    Q_OBJECT

public:
    explicit frmEnKey(QWidget* parent = nullptr);
    ~frmEnKey() override;

    // Shows the window modally and returns what the user typed, or the empty text.
    static QString getEncKey();

    QLabel* lblInfo;
    QLineEdit* txtKey;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    const QString& key() const { return key_; }

private:
    void txtKey_Change();
    void cmdOK_Click();
    void cmdCancel_Click();
    void forgetTypedKey();

    QString key_;
};

}  // namespace tw::library
