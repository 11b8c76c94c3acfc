#pragma once
// Shows a menu object's top-level items as a menu bar.
#include <QMenuBar>
#include <QPixmap>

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
    void setBackground(const QPixmap& picture);

signals:
    void ChevronClick(int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    cMenu* menu_ = nullptr;
    QWidget* chevron_ = nullptr;
    QPixmap background_;
    bool chosen_ = false;  // an item of the open menu fired
};

}  // namespace tw::platform
