#pragma once
// The transient message window: one line of text that goes away after three seconds
// or when the user clicks it.
#include <QDialog>

class QFrame;
class QLabel;
class QTimer;

namespace tw::library {

class frmMsg : public QDialog {
    Q_OBJECT

public:
    explicit frmMsg(QWidget* parent = nullptr);

    QFrame* Frame1;
    QLabel* Label1;
    QTimer* Timer1;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Timer1_Timer();
    void Frame1_Click();

    bool closing_ = false;
};

}  // namespace tw::library
