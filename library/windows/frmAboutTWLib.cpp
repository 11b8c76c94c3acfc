/*
 * Shows the library's own about window, with a version line that carries the library file's time.
 * About gathers what can fail first, the picture and then the file, and raises an error before any
 * window exists; the constructor only arranges what it is given. The window takes the picture's
 * size, moves when dragged and shrinks when closed through its base class.
 */
#include "library/windows/frmAboutTWLib.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "library/object/LibraryState.h"
#include "library/sysinfo/SystemFolders.h"
#include "library/windows/AboutPages.h"
#include "library/windows/LibraryPictures.h"
#include "library/windows/PictureMover.h"
#include "tw30plus/ComError.h"

namespace tw::library {

namespace {
constexpr int kGap = 8;
// The number a missing file raises.
constexpr std::int32_t kErrFileNotFound = 53;
}  // namespace

QString frmAboutTWLib::libraryFile() {
    // SysDir's folder already ends in "/", so the file name is simply appended.
    return SystemFolders::SysDir() + QStringLiteral("libtw30plus.so");
}

void frmAboutTWLib::About() {
    const QPixmap picture = libraryPictures().load(QStringLiteral("rid_twdll"));
    if (picture.isNull()) {
        throw tw30plus::ComError(tw30plus::kErrPictureMissing,
                                 QStringLiteral("Couldn't load About Background Bitmap."));
    }
    const QFileInfo file(libraryFile());
    // The build time shown is the file's last modification time, so without the file there would
    // be no valid date for the version line.
    if (!file.isFile()) {
        throw tw30plus::ComError(kErrFileNotFound, QStringLiteral("File not found"));
    }
    frmAboutTWLib window(picture, AboutPages::libraryVersion(LibraryState::instance().libVersion(),
                                                             file.lastModified()));
    window.exec();
}

// Image1 is created first and therefore lies beneath the title, version line and button.
frmAboutTWLib::frmAboutTWLib(const QPixmap& picture, const QString& versionLine, QWidget* parent)
    : ShrinkingDialog(parent),
      Image1(new QLabel(this)),
      lblTitle(new QLabel(AboutPages::libraryTitle(), this)),
      lblVersion(new QLabel(versionLine, this)),
      Command1(new QPushButton(QStringLiteral("&OK"), this)) {
    setObjectName(QStringLiteral("frmAboutTWLib"));
    setWindowTitle(LibraryState::instance().title());
    // Deleted together with the window, which is its parent.
    new PictureMover(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    // Presses on the picture and its texts move the window.
    for (QLabel* label : {Image1, lblTitle, lblVersion}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    Image1->setPixmap(picture);
    Image1->setGeometry(0, 0, picture.width(), picture.height());
    // Fixes the size before width() and height() are used to place the button and texts.
    setFixedSize(picture.size());
    const QSize button = Command1->sizeHint();
    Command1->setGeometry(width() - kGap - button.width(), height() - kGap - button.height(),
                          button.width(), button.height());
    lblTitle->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    // The texts keep 16 pixels free on both sides. With a 24-pixel button the title covers 16 to
    // 64 from the top and the version line follows directly, from 64 to 88.
    lblTitle->setGeometry(2 * kGap, 2 * kGap, width() - 4 * kGap, 2 * button.height());
    lblVersion->setGeometry(2 * kGap, 2 * kGap + 2 * button.height(), width() - 4 * kGap,
                            button.height());
    // Accepting calls the overridden done, which plays the closing animation.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tw::library
