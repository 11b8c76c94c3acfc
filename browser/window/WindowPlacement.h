#pragma once
// Where a main window opens: the settings values "WindowPos" (left, top, width and height in
// twips, each followed by a comma) and "WindowState" (1 maximised), and the cascade that
// keeps a new window off the corner of another one.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

namespace tw::browser {

class WindowPlacement {
public:
    struct Placement {
        QRect rect;  // twips
        bool maximised = false;
    };
    // The stored values applied to a window of `current` size on a screen of `screen`
    // size (all twips). `others` are the top-left corners of the other open windows;
    // `twipsPerPixel` measures their nearness.
    static Placement restore(const QVariant& windowPos, const QVariant& windowState, QSize screen,
                             QSize current, const QList<QPoint>& others, double twipsPerPixel);
    // Up to four comma-terminated numbers; a field that is not a number reads -1; the first
    // missing comma ends the list.
    static QList<qint64> fields(const QString& windowPos);
    // Moves `topLeft` 210 twips right and down past every window that sits within 14 pixels
    // of it, until none does.
    static QPoint cascade(QPoint topLeft, const QList<QPoint>& others, QSize screen,
                          double twipsPerPixel);
    // "left,top,width,height," in twips.
    static QString format(const QRect& rect);
};

}  // namespace tw::browser
