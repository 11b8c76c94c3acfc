/*
 * Builds the toolbar for full screen mode, with four page buttons, a way back to the normal screen
 * and a logo. It does no navigation itself: page clicks are passed to the navigation toolbar,
 * whose enabled states are mirrored back here through its signal.
 */
#include "browser/toolbars/FullScreenToolbar.h"

#include <QLabel>

#include "browser/toolbars/ToolbarButtons.h"
#include "platform/cmdbar/cToolbar.h"

namespace tw::browser {

using tw::platform::cToolbar;

namespace {
QPixmap logoFrame(const QPixmap& strip, int index) {
    if (strip.isNull()) return QPixmap();
    // The strip holds 49 frames side by side: at 980 pixels each is 20 wide, and index 2 starts at
    // 40.
    const int width = strip.width() / 49;
    return strip.copy(index * width, 0, width, strip.height());
}
}  // namespace

FullScreenToolbar::FullScreenToolbar(QWidget& area, cToolbar& navigation, const QPixmap& background,
                                     const QIcon& buttonIcon, const QPixmap& logoStrip)
    : QObject(&area), navigation_(navigation) {
    tbrFullScrn_ = new cToolbar(&area);
    tbrFullScrn_->setObjectName(QStringLiteral("tbrFullScrn"));
    tbrFullScrn_->setTextMode(cToolbar::textOnly);
    tbrFullScrn_->setBackground(background);
    for (const char* key : {"Back", "Forward", "Stop", "Reload"}) {
        // Slots count from 1 and the table from 0, hence the minus one.
        const ToolbarButton& b =
            ToolbarButtons::table().at(ToolbarButtons::slotOfKey(QString::fromLatin1(key)) - 1);
        tbrFullScrn_->addButton(b.key, b.caption, b.tooltip, ToolbarButton::Normal, buttonIcon);
    }
    tbrFullScrn_->addButton(QStringLiteral("sep"), QString(), QString(), cToolbar::styleSeparator);
    tbrFullScrn_->addButton(QStringLiteral("Normal"), QStringLiteral("Normal"),
                            QStringLiteral("Return to Normal screen"));
    auto* fsSpacer = new QWidget(tbrFullScrn_);
    // The expanding spacer takes the free width and pushes the logo to the right end.
    fsSpacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbrFullScrn_->addWidget(fsSpacer);
    imgAni2_ = new QLabel(tbrFullScrn_);
    imgAni2_->setObjectName(QStringLiteral("imgAni2"));
    imgAni2_->setPixmap(
        logoFrame(logoStrip, 0).scaled(46, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    tbrFullScrn_->addWidget(imgAni2_);
    // Both start disabled until the navigation toolbar signals otherwise.
    tbrFullScrn_->setEnabled(QStringLiteral("Back"), false);
    tbrFullScrn_->setEnabled(QStringLiteral("Forward"), false);
    tbrFullScrn_->hide();
    connect(tbrFullScrn_, &cToolbar::ButtonClick, this,
            &FullScreenToolbar::tbrFullScrn_ButtonClick);
    // The page buttons follow the page as the navigation toolbar's do.
    connect(&navigation_, &cToolbar::ButtonEnabled, this, [this](const QString& key, bool on) {
        // "Normal" is left out so that no signal can disable the way back; keys this bar lacks are
        // ignored.
        if (key != QLatin1String("Normal") && key != QLatin1String("sep") &&
            tbrFullScrn_->indexOfKey(key) >= 0) {
            tbrFullScrn_->setEnabled(key, on);
        }
    });
}

void FullScreenToolbar::tbrFullScrn_ButtonClick(const QString& key) {
    if (key == QLatin1String("Normal")) {
        // Leaving full screen is left to whoever receives this signal.
        emit normalRequested();
    } else if (navigation_.indexOfKey(key) >= 0 && navigation_.enabled(key)) {
        navigation_.press(key);
    }
}

}  // namespace tw::browser
