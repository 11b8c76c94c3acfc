#pragma once
// A page's alert, confirm and prompt boxes and its file-upload chooser, asked through the
// dialogs service under the program's title, with the page's host named so a page cannot
// pass its words off as the program's.
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace tw::platform {

class PageDialogs {
public:
    static void alert(const QUrl& origin, const QString& message, QWidget* parent);
    static bool confirm(const QUrl& origin, const QString& message, QWidget* parent);
    // False when the user cancels (or leaves the box empty).
    static bool prompt(const QUrl& origin, const QString& message, const QString& defaultValue,
                       QString* result, QWidget* parent);
    // The chosen file (one, also where the page allows several); empty when cancelled.
    static QStringList chooseFiles(const QStringList& oldFiles, QWidget* parent);

    // The box's text: the host, then the page's message.
    static QString textFor(const QUrl& origin, const QString& message);
};

}  // namespace tw::platform
