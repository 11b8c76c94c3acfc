#pragma once
// A stack of keyed bands (menu bar, toolbars, address band) above the page, drawn over one
// background picture.
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

namespace tw::platform {

class cRebar : public QWidget {
    Q_OBJECT
public:
    explicit cRebar(QWidget* parent = nullptr);

    int addBand(QWidget* child, const QString& key);
    int bandCount() const { return int(keys_.size()); }
    QString bandKey(int index) const { return keys_.value(index); }
    int indexOfKey(const QString& key) const { return int(keys_.indexOf(key)); }
    QWidget* bandChild(const QString& key) const;
    bool bandVisible(const QString& key) const;
    void setBandVisible(const QString& key, bool on);
    // Whether any band shows.
    bool anyBandVisible() const;
    // Takes every band out; their controls stay with their owner.
    void removeAll();
    // Fits the rebar's height to its bands.
    void relayout();
    void setBackground(const QPixmap& picture);

signals:
    void HeightChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVBoxLayout* layout_;
    QStringList keys_;
    QList<QWidget*> bands_;
    QPixmap background_;
    int lastHeight_ = -1;
};

}  // namespace tw::platform
