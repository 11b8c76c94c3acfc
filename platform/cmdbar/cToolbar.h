#pragma once
// A toolbar of keyed buttons: styles, drop-down arrows, text modes, tooltips on or off,
// equal widths, a background picture, and a chevron for the buttons that do not fit.
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QToolBar>

class QToolButton;

namespace tw::platform {

class cToolbar : public QToolBar {
    Q_OBJECT
public:
    enum ButtonStyle { styleNormal = 0, styleCheck = 1, styleDropDown = 2, styleSeparator = 3 };
    enum TextMode { textAndIcons = 0, iconsOnly = 1, textOnly = 2, linksMode = 3 };

    explicit cToolbar(QWidget* parent = nullptr);

    int addButton(const QString& key, const QString& caption, const QString& tooltip,
                  int style = styleNormal, const QIcon& image = QIcon());
    void removeAll();
    int buttonCount() const { return int(keys_.size()); }
    // 0-based; -1 when absent.
    int indexOfKey(const QString& key) const { return int(keys_.indexOf(key)); }
    QString key(int index) const { return keys_.value(index); }
    QString caption(const QString& key) const;
    void setCaption(const QString& key, const QString& caption);
    QString tooltip(const QString& key) const;
    void setTooltip(const QString& key, const QString& tooltip);
    int style(const QString& key) const { return styles_.value(key, styleNormal); }
    bool enabled(const QString& key) const;
    void setEnabled(const QString& key, bool on);
    bool pressed(const QString& key) const;
    void setPressed(const QString& key, bool on);
    bool buttonVisible(const QString& key) const;
    void setButtonVisible(const QString& key, bool on);
    // Whether the button is shown within the toolbar's width (not only behind the chevron).
    bool fits(const QString& key) const;
    QRect screenRect(const QString& key) const;
    void press(const QString& key);
    // By position, for bars whose keys may repeat.
    QString captionAt(int index) const;
    bool fitsAt(int index) const;
    void pressAt(int index);
    void setTextMode(int mode);
    int textMode() const { return textMode_; }
    void setTooltipsShown(bool on) { tooltipsShown_ = on; }
    bool tooltipsShown() const { return tooltipsShown_; }
    void setEqualWidth(bool on);
    bool equalWidth() const { return equalWidth_; }
    void setBackground(const QPixmap& picture);
    // Sizes the buttons again (equal widths) and asks the parent for room.
    void relayout();

signals:
    void ButtonClick(const QString& key);
    void ButtonDropDown(const QString& key, int x, int y);
    void ChevronClick(int x, int y);
    void ButtonHover(int index);
    void ToolbarLeave();
    // setEnabled was called for `key` (also for a key the bar does not show).
    void ButtonEnabled(const QString& key, bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QAction* actionOf(const QString& key) const { return actions_.value(key); }
    QToolButton* buttonOf(const QString& key) const;
    void hookChevron();
    QStringList keys_;
    QHash<QString, QAction*> actions_;
    QHash<QString, int> styles_;
    QList<QAction*> buttons_;  // in order; keys may repeat (links to one address)
    int textMode_ = textAndIcons;
    bool tooltipsShown_ = true;
    bool equalWidth_ = false;
    QPixmap background_;
    QToolButton* chevron_ = nullptr;
};

}  // namespace tw::platform
