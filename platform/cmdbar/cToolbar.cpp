#include "platform/cmdbar/cToolbar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace tw::platform {

cToolbar::cToolbar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

int cToolbar::addButton(const QString& key, const QString& caption, const QString& tooltip, int style,
                        const QIcon& image) {
    QAction* action = nullptr;
    if (style == styleSeparator) {
        action = addSeparator();
    } else {
        action = addAction(image, caption);
        action->setToolTip(tooltip);
        action->setCheckable(style == styleCheck);
        connect(action, &QAction::triggered, this, [this, key] { emit ButtonClick(key); });
        if (style == styleDropDown) {
            // The arrow asks the window for the list; the window shows it where we say.
            auto* menu = new QMenu(this);
            action->setMenu(menu);
            connect(menu, &QMenu::aboutToShow, this, [this, key, menu] {
                const QRect r = screenRect(key);
                menu->close();
                emit ButtonDropDown(key, r.left(), r.bottom());
            });
            if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
                button->setPopupMode(QToolButton::MenuButtonPopup);
            }
        }
    }
    keys_.append(key);
    actions_.insert(key, action);
    return int(keys_.size()) - 1;
}

void cToolbar::removeAll() {
    clear();
    keys_.clear();
    actions_.clear();
}

QString cToolbar::caption(const QString& key) const { return actionOf(key) ? actionOf(key)->text() : QString(); }
void cToolbar::setCaption(const QString& key, const QString& c) { if (auto* a = actionOf(key)) a->setText(c); }
QString cToolbar::tooltip(const QString& key) const { return actionOf(key) ? actionOf(key)->toolTip() : QString(); }
void cToolbar::setTooltip(const QString& key, const QString& t) { if (auto* a = actionOf(key)) a->setToolTip(t); }
bool cToolbar::enabled(const QString& key) const { return actionOf(key) && actionOf(key)->isEnabled(); }
void cToolbar::setEnabled(const QString& key, bool on) { if (auto* a = actionOf(key)) a->setEnabled(on); }
bool cToolbar::pressed(const QString& key) const { return actionOf(key) && actionOf(key)->isChecked(); }
void cToolbar::setPressed(const QString& key, bool on) { if (auto* a = actionOf(key)) a->setChecked(on); }
bool cToolbar::buttonVisible(const QString& key) const { return actionOf(key) && actionOf(key)->isVisible(); }
void cToolbar::setButtonVisible(const QString& key, bool on) { if (auto* a = actionOf(key)) a->setVisible(on); }

QRect cToolbar::screenRect(const QString& key) const {
    QAction* a = actionOf(key);
    QWidget* w = a ? widgetForAction(a) : nullptr;
    if (!w) return QRect();
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

void cToolbar::press(const QString& key) {
    if (QAction* a = actionOf(key)) a->trigger();
}

void cToolbar::setTextMode(int mode) {
    textMode_ = mode;
    switch (mode) {
        case iconsOnly: setToolButtonStyle(Qt::ToolButtonIconOnly); break;
        case textOnly: setToolButtonStyle(Qt::ToolButtonTextOnly); break;
        case linksMode: setToolButtonStyle(Qt::ToolButtonTextBesideIcon); break;
        default: setToolButtonStyle(Qt::ToolButtonTextUnderIcon); break;
    }
}

}  // namespace tw::platform
