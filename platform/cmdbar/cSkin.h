#pragma once
// A band that hosts child controls and keyed buttons with tooltips, over a background.
#include <QHash>
#include <QPixmap>
#include <QWidget>

class QHBoxLayout;
class QToolButton;

namespace tw::platform {

class cSkin : public QWidget {
    Q_OBJECT
public:
    explicit cSkin(QWidget* parent = nullptr);

    // Children and buttons line up left to right in the order they are added.
    void addChild(QWidget* child, int stretch = 0);
    void addButton(const QString& key, const QString& caption, const QString& tooltip,
                   const QIcon& image = QIcon());
    QToolButton* button(const QString& key) const { return buttons_.value(key); }
    void setBackground(const QPixmap& picture);

signals:
    void ButtonClick(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* layout_;
    QHash<QString, QToolButton*> buttons_;
    QPixmap background_;
};

}  // namespace tw::platform
