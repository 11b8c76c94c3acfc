/*
 * Shows the product's about window, sized to its background picture, with two text pages that take
 * turns in the same place. About loads the picture, builds the window, has Init fill in the texts
 * and then runs it modally, so Init comes before the window is seen. From then on cmd_Click swaps
 * the pages, using the first button's caption as the record of which page is up, and the scroll
 * bar redraws the second page from the line it points at.
 */
#include "library/windows/frmAbout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "library/object/LibraryState.h"
#include "library/windows/AboutPages.h"
#include "library/windows/LibraryPictures.h"
#include "library/windows/PictureMover.h"
#include "platform/screen/Twips.h"
#include "tw30plus/ComError.h"

namespace tw::library {

namespace {

constexpr int kLabelLeftTwips = 200;
constexpr int kLabelHeightTwips = 1560;
constexpr int kGap = 8;

QLabel* passiveLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Presses on the texts belong to the picture, which moves the window.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

void frmAbout::About(const QString& appName, const QString& appVersion) {
    const QPixmap picture = libraryPictures().load(QStringLiteral("rid_tw2k"));
    // Checked before the window is built, because the picture's size decides the window's size and
    // the place of everything in it.
    if (picture.isNull()) {
        throw tw30plus::ComError(tw30plus::kErrPictureMissing,
                                 QStringLiteral("Couldn't load About Background Bitmap."));
    }
    frmAbout window(picture);
    window.Init(appName, appVersion);
    window.exec();
}

// The members are created in the order the class declares them, Image1 first, so the texts, scroll
// bar and buttons all lie above the picture.
frmAbout::frmAbout(const QPixmap& picture, QWidget* parent)
    : ShrinkingDialog(parent),
      Image1(passiveLabel(this, "Image1")),
      lblAppName(passiveLabel(this, "lblAppName")),
      lblVersion(passiveLabel(this, "lblVersion")),
      Label1{passiveLabel(this, "Label1_0"), passiveLabel(this, "Label1_1")},
      VScroll1(new QScrollBar(Qt::Vertical, this)),
      cmd{new QPushButton(QStringLiteral("&More >>"), this),
          new QPushButton(QStringLiteral("&OK"), this)} {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(LibraryState::instance().title());
    // The window is the mover's parent and deletes it, so no pointer is kept here.
    new PictureMover(this);
    Image1->setPixmap(picture);
    Image1->setGeometry(0, 0, picture.width(), picture.height());
    // Has to come before the placing below, which measures from width() and height().
    setFixedSize(picture.size());

    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    cmd[0]->setObjectName(QStringLiteral("cmd_0"));
    cmd[1]->setObjectName(QStringLiteral("cmd_1"));
    cmd[1]->setDefault(true);

    // Both buttons get the larger width and height of the two, so they match whatever their
    // captions need.
    const QSize button = cmd[0]->sizeHint().expandedTo(cmd[1]->sizeHint());
    const int buttonTop = height() - kGap - button.height();
    cmd[1]->setGeometry(width() - kGap - button.width(), buttonTop, button.width(),
                        button.height());
    cmd[0]->setGeometry(cmd[1]->x() - kGap - button.width(), buttonTop, button.width(),
                        button.height());
    const int left = tw::platform::Twips::toPixels(this, kLabelLeftTwips);
    const int labelHeight = tw::platform::Twips::toPixels(this, kLabelHeightTwips);
    // The places are worked out from the bottom up: in a window 300 pixels high with 24-pixel
    // buttons at 15 twips per pixel, the buttons start at 268 and the 104-pixel page at 268 - 8 -
    // 104 = 156.
    const int labelTop = buttonTop - kGap - labelHeight;
    const int scrollWidth = VScroll1->sizeHint().width();
    // Room for the scroll bar is set aside even while it is hidden, so the text does not shift
    // when it appears.
    const int labelWidth = width() - 2 * left - scrollWidth;
    for (QLabel* page : Label1) {
        page->setGeometry(left, labelTop, labelWidth, labelHeight);
        page->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    VScroll1->setGeometry(left + labelWidth, labelTop, scrollWidth, labelHeight);
    lblAppName->setGeometry(left, kGap, width() - 2 * left, 2 * button.height());
    lblAppName->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    lblVersion->setGeometry(left, kGap + 2 * button.height(), width() - 2 * left, button.height());

    connect(cmd[0], &QPushButton::clicked, this, [this] { cmd_Click(0); });
    connect(cmd[1], &QPushButton::clicked, this, [this] { cmd_Click(1); });
    // This signal comes only when the value really changes; setting the value it already has
    // redraws nothing.
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmAbout::drawSecondPage);
}

void frmAbout::Init(const QString& appName, const QString& appVersion) {
    appName_ = appName;
    appVersion_ = appVersion;
    Form_Load();
}

void frmAbout::Form_Load() {
    lblAppName->setText(appName_);
    lblVersion->setText(appVersion_);
    Label1[0]->setText(AboutPages::firstPage(appName_, appVersion_));
    Label1[0]->show();
    // Filled before the scroll bar is touched, since a change of its value draws from these lines
    // at once.
    lines_ = AboutPages::secondPageLines(appName_);
    VScroll1->hide();
    VScroll1->setValue(0);
    // Called directly because a scroll bar already at 0 sends no signal, which would leave the
    // second page without text.
    drawSecondPage();
    Label1[1]->hide();
    cmd[0]->setText(QStringLiteral("&More >>"));
}

void frmAbout::drawSecondPage() {
    Label1[1]->setText(AboutPages::secondPage(lines_, VScroll1->value()));
}

void frmAbout::cmd_Click(int index) {
    if (index == 1) {
        // Ends in ShrinkingDialog's done, so OK runs the closing animation before exec returns.
        accept();
        return;
    }
    if (cmd[0]->text() == QLatin1String("&More >>")) {
        cmd[0]->setText(QStringLiteral("&More <<"));
        Label1[1]->raise();
        const QFontMetrics metrics(Label1[1]->font());
        // Without a word-wrap flag only the text's own line breaks count, so the height follows
        // the number of lines.
        const QRect text = metrics.boundingRect(QRect(0, 0, Label1[1]->width(), 100000),
                                                Qt::AlignLeft | Qt::AlignTop, Label1[1]->text());
        if (text.height() > Label1[1]->height()) {
            VScroll1->setValue(0);
            VScroll1->setRange(0, AboutPages::scrollMaximum(lines_));
            VScroll1->show();
        }
        Label1[0]->hide();
        Label1[1]->show();
    } else {
        cmd[0]->setText(QStringLiteral("&More >>"));
        Label1[0]->raise();
        VScroll1->hide();
        Label1[1]->hide();
        Label1[0]->show();
    }
}

}  // namespace tw::library
