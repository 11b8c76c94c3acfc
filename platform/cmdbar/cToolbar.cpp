/*
 * Runs a toolbar whose buttons are QActions, reached by key or by position. keys_ and buttons_ are
 * parallel lists in which a key may repeat, while actions_ and styles_ hold just the first button
 * of a key, so calls by key act on that one. Clicks, drop-down requests, hovers and chevron
 * presses leave as signals, and the owner shows the lists. A single event filter serves the
 * toolbar, its chevron and its buttons, and tells them apart by the watched object.
 */
#include "platform/cmdbar/cToolbar.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace tw::platform {

cToolbar::cToolbar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    installEventFilter(this);
    hookChevron();
}

// Finds the overflow button by the object name Qt gives it. If there is none yet, chevron_ stays
// null and eventFilter tries again when the toolbar gets a new child.
void cToolbar::hookChevron() {
    // Qt's own overflow button would open its own list; the owner shows the list instead.
    chevron_ = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (chevron_) chevron_->installEventFilter(this);
}

int cToolbar::addButton(const QString& key, const QString& caption, const QString& tooltip,
                        int style, const QIcon& image) {
    // Buttons go before the widgets the owner put at the end (the logo).
    QAction* before = nullptr;
    // Stops at the first action that is not in buttons_: with A, B and a logo on the bar, the new
    // button goes between B and the logo. If no such action exists, before stays null, and
    // inserting before null appends.
    for (QAction* a : actions()) {
        if (!buttons_.contains(a)) {
            before = a;
            break;
        }
    }
    QAction* action = nullptr;
    if (style == styleSeparator) {
        action = insertSeparator(before);
    } else {
        action = new QAction(image, caption, this);
        insertAction(before, action);
        action->setToolTip(tooltip);
        action->setCheckable(style == styleCheck);
        connect(action, &QAction::triggered, this, [this, key] { emit ButtonClick(key); });
        if (style == styleDropDown) {
            // The arrow asks the window for the list; the window shows it where we say.
            auto* menu = new QMenu(this);
            action->setMenu(menu);
            // The menu is never filled here; its aboutToShow only tells that the arrow was used.
            // The signal carries the button's lower left corner on the screen: a button at y 100
            // that is 24 high reports 123, since QRect::bottom is top plus height minus 1.
            connect(menu, &QMenu::aboutToShow, this, [this, key, menu] {
                const QRect r = screenRect(key);
                menu->close();
                emit ButtonDropDown(key, r.left(), r.bottom());
            });
            // The button widget exists only once the action has been inserted. MenuButtonPopup
            // splits it, so the arrow opens the menu while the main part still triggers the
            // action.
            if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
                button->setPopupMode(QToolButton::MenuButtonPopup);
            }
        }
        if (QWidget* button = widgetForAction(action)) {
            button->setObjectName(key);
            button->installEventFilter(this);
        }
    }
    keys_.append(key);
    buttons_.append(action);
    // If a key is added twice, at positions 0 and 1, press(key) triggers the first button and
    // pressAt(1) the second, and both emit ButtonClick with the same key.
    if (!actions_.contains(key)) {
        actions_.insert(key, action);
        styles_.insert(key, style);
    }
    return int(keys_.size()) - 1;
}

void cToolbar::removeAll() {
    // Widgets added beside the buttons (a logo) stay.
    for (QAction* a : std::as_const(buttons_)) {
        removeAction(a);
        // Deletion waits for the event loop, so the bar can be emptied from a handler of one of
        // these actions while that action is still emitting.
        a->deleteLater();
    }
    buttons_.clear();
    keys_.clear();
    actions_.clear();
    styles_.clear();
}

// Null for an unknown key and also for a separator, whose widget is no QToolButton.
QToolButton* cToolbar::buttonOf(const QString& key) const {
    QAction* a = actionOf(key);
    return a ? qobject_cast<QToolButton*>(widgetForAction(a)) : nullptr;
}

// For an unknown key, this and the getters below answer with an empty string or false, and the
// setters change no button.
QString cToolbar::caption(const QString& key) const {
    return actionOf(key) ? actionOf(key)->text() : QString();
}
void cToolbar::setCaption(const QString& key, const QString& c) {
    if (auto* a = actionOf(key)) a->setText(c);
}
QString cToolbar::tooltip(const QString& key) const {
    return actionOf(key) ? actionOf(key)->toolTip() : QString();
}
void cToolbar::setTooltip(const QString& key, const QString& t) {
    if (auto* a = actionOf(key)) a->setToolTip(t);
}
bool cToolbar::enabled(const QString& key) const {
    return actionOf(key) && actionOf(key)->isEnabled();
}
void cToolbar::setEnabled(const QString& key, bool on) {
    if (auto* a = actionOf(key)) a->setEnabled(on);
    emit ButtonEnabled(key, on);
}
bool cToolbar::pressed(const QString& key) const {
    return actionOf(key) && actionOf(key)->isChecked();
}
void cToolbar::setPressed(const QString& key, bool on) {
    if (auto* a = actionOf(key)) a->setChecked(on);
}
bool cToolbar::buttonVisible(const QString& key) const {
    return actionOf(key) && actionOf(key)->isVisible();
}
void cToolbar::setButtonVisible(const QString& key, bool on) {
    if (auto* a = actionOf(key)) a->setVisible(on);
}

bool cToolbar::fits(const QString& key) const {
    QAction* a = actionOf(key);
    QWidget* w = a ? widgetForAction(a) : nullptr;
    // The toolbar's layout hides what it cannot place.
    return w && a->isVisible() && !w->isHidden() && rect().contains(w->geometry());
}

QRect cToolbar::screenRect(const QString& key) const {
    QAction* a = actionOf(key);
    QWidget* w = a ? widgetForAction(a) : nullptr;
    if (!w) return QRect();
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QString cToolbar::captionAt(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index]->text() : QString();
}

bool cToolbar::fitsAt(int index) const {
    if (index < 0 || index >= buttons_.size()) return false;
    QWidget* w = widgetForAction(buttons_[index]);
    return w && !w->isHidden() && rect().contains(w->geometry());
}

// Triggering takes the same path as a user's click: a check button flips its state first, then
// ButtonClick goes out. A button turned off with setEnabled ignores it.
void cToolbar::pressAt(int index) {
    if (index >= 0 && index < buttons_.size()) buttons_[index]->trigger();
}

void cToolbar::press(const QString& key) {
    if (QAction* a = actionOf(key)) a->trigger();
}

void cToolbar::setTextMode(int mode) {
    textMode_ = mode;
    switch (mode) {
        case iconsOnly:
            setToolButtonStyle(Qt::ToolButtonIconOnly);
            break;
        case textOnly:
            setToolButtonStyle(Qt::ToolButtonTextOnly);
            break;
        case linksMode:
            setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            break;
        // textAndIcons and unknown modes both end here, although textMode_ keeps the number that
        // was passed.
        default:
            setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            break;
    }
    relayout();
}

void cToolbar::setEqualWidth(bool on) {
    equalWidth_ = on;
    relayout();
}

void cToolbar::setBackground(const QPixmap& picture) {
    background_ = picture;
    update();
}

void cToolbar::relayout() {
    QList<QToolButton*> all;
    // Separators fail the cast, so they neither count towards the common width nor receive it.
    for (QAction* a : std::as_const(buttons_)) {
        if (auto* b = qobject_cast<QToolButton*>(widgetForAction(a))) all.append(b);
    }
    int widest = 0;
    for (QToolButton* b : all) {
        // Clearing the old minimum lets the buttons return to their own widths when equal widths
        // are switched off. When they are on, hints of 40, 55 and 48 give all three a minimum of
        // 55.
        b->setMinimumWidth(0);
        widest = std::max(widest, b->sizeHint().width());
    }
    if (equalWidth_) {
        for (QToolButton* b : all) b->setMinimumWidth(widest);
    }
    updateGeometry();
    update();
}

bool cToolbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this) {
        if (event->type() == QEvent::Leave) emit ToolbarLeave();
        if (event->type() == QEvent::ChildAdded && !chevron_) hookChevron();
        return QToolBar::eventFilter(watched, event);
    }
    if (watched == chevron_) {
        // Presses are swallowed so that Qt's own overflow list does not open. The release is
        // reported instead, with the point just below the chevron's left edge.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const QPoint at = chevron_->mapToGlobal(QPoint(0, chevron_->height()));
            emit ChevronClick(at.x(), at.y());
            return true;
        }
        return false;
    }
    // Eating the event suppresses the tip on screen only; tooltip() still returns the text.
    if (event->type() == QEvent::ToolTip && !tooltipsShown_) return true;
    if (event->type() == QEvent::Enter) {
        for (int i = 0; i < buttons_.size(); ++i) {
            // Reports the position, since a key may stand for several buttons.
            if (widgetForAction(buttons_[i]) == watched) emit ButtonHover(i);
        }
    }
    return QToolBar::eventFilter(watched, event);
}

void cToolbar::paintEvent(QPaintEvent* event) {
    // With a picture set, the base class does not paint at all, so the tiles replace the style's
    // own toolbar background.
    if (background_.isNull()) {
        QToolBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Line the picture up with the bands around it.
    const QPoint origin = parentWidget() ? mapTo(window(), QPoint(0, 0)) : QPoint();
    painter.drawTiledPixmap(rect(), background_, origin);
}

}  // namespace tw::platform
