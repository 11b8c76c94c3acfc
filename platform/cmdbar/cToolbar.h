#pragma once
// A toolbar of keyed buttons.
#include <QHash>
#include <QIcon>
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
    bool enabled(const QString& key) const;
    void setEnabled(const QString& key, bool on);
    bool pressed(const QString& key) const;
    void setPressed(const QString& key, bool on);
    bool buttonVisible(const QString& key) const;
    void setButtonVisible(const QString& key, bool on);
    QRect screenRect(const QString& key) const;
    void press(const QString& key);
    void setTextMode(int mode);
    int textMode() const { return textMode_; }

signals:
    void ButtonClick(const QString& key);
    void ButtonDropDown(const QString& key, int x, int y);

private:
    QAction* actionOf(const QString& key) const { return actions_.value(key); }
    QStringList keys_;
    QHash<QString, QAction*> actions_;
    int textMode_ = textAndIcons;
};

}  // namespace tw::platform
