#pragma once
// Shows a menu object's top-level items as a menu bar.
#include <QMenuBar>

namespace tw::platform {

class cMenu;

class cMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit cMenuBar(QWidget* parent = nullptr);
    // Rebuilds the bar from the menu object's top-level items.
    void setMenuObject(cMenu* menu);
    void rebuild();
    bool buttonVisible(int position) const;

signals:
    void ChevronClick(int x, int y);

private:
    cMenu* menu_ = nullptr;
};

}  // namespace tw::platform
