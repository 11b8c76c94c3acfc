#pragma once
// The product's about window: its picture, name and version, a first page and a second,
// scrolling page with the product's addresses. Moves with its picture; shrinks as it closes.
#include <QPixmap>
#include <QStringList>

#include "library/windows/ShrinkingDialog.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace tw::library {

class frmAbout : public ShrinkingDialog {
    Q_OBJECT

public:
    // Shows a new window modally. Raises tw30plus::ComError when the picture is missing.
    static void About(const QString& appName, const QString& appVersion);

    explicit frmAbout(const QPixmap& picture, QWidget* parent = nullptr);

    // Stores the texts the window shows; call before showing it.
    void Init(const QString& appName, const QString& appVersion);

    QLabel* Image1;
    QLabel* lblAppName;
    QLabel* lblVersion;
    QLabel* Label1[2];
    QScrollBar* VScroll1;
    QPushButton* cmd[2];

private:
    void Form_Load();
    void cmd_Click(int index);
    void drawSecondPage();

    QString appName_;
    QString appVersion_;
    QStringList lines_;
};

}  // namespace tw::library
