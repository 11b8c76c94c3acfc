#pragma once
// A small panel with a bar of keyed buttons on top and a client area below.
#include <QHash>
#include <QWidget>

class QToolButton;

namespace tw::platform {

class cMini : public QWidget {
    Q_OBJECT
public:
    explicit cMini(QWidget* parent = nullptr);

    // `left` >= 0 places the button at that x (pixels); otherwise after the previous one.
    void addButton(const QString& key, const QString& caption, const QString& tooltip,
                   int left = -1);
    QToolButton* button(const QString& key) const { return buttons_.value(key); }
    int clientWidth() const { return width(); }
    int clientHeight() const { return std::max(0, height() - buttonBarHeight()); }
    int buttonBarHeight() const { return barHeight_; }
    // The rectangle below the button bar, for the panel's content.
    QRect clientRect() const { return QRect(0, barHeight_, clientWidth(), clientHeight()); }
    void relayout();

signals:
    void ButtonClick(const QString& key);
    void ButtonHover(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QString> order_;
    QHash<QString, QToolButton*> buttons_;
    QHash<QString, int> lefts_;
    int barHeight_ = 22;
};

}  // namespace tw::platform
