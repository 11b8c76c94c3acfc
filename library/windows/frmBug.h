#pragma once
// The bug-report window: the user describes the bug and OK hands it to the desktop's mail
// program as a "mailto:" address. When no mail program takes it, the user is told where to
// send it, the address is added to the text and the window stays open with the text
// selected for copying.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tw::library {

class RegistryAccess;

class frmBug : public QDialog {
    Q_OBJECT

public:
    explicit frmBug(RegistryAccess& registry, QWidget* parent = nullptr);

    // Shows a new window modally.
    static void display(RegistryAccess& registry);

    QLabel* Label1;
    QPlainTextEdit* Text1;
    QPushButton* cmd[2];

private:
    void cmd_Click(int index);
    void send();

    RegistryAccess& registry_;
};

}  // namespace tw::library
