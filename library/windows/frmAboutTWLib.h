#pragma once
// The library's own about window: its picture, name, version and the build time of the
// library file. Moves with its picture; shrinks as it closes.
#include <QPixmap>

#include "library/windows/ShrinkingDialog.h"

class QLabel;
class QPushButton;

namespace tw::library {

class frmAboutTWLib : public ShrinkingDialog {
    Q_OBJECT

public:
    // The library file whose time the window shows: SysDir and the file's name.
    static QString libraryFile();
    // Shows a new window modally. Raises tw30plus::ComError when the picture is missing or
    // the library file cannot be found.
    static void About();

    frmAboutTWLib(const QPixmap& picture, const QString& versionLine, QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QPushButton* Command1;
};

}  // namespace tw::library
