#pragma once
// The texts of the product's and the library's about windows: the product window's two
// pages (the second one scrolls when it is taller than its label) and the library window's
// title and version line. Texts use CR LF line breaks.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tw::library {

class AboutPages {
public:
    // Lines of the second page that fit its label.
    static constexpr int kLinesPerPage = 8;

    static QString firstPage(const QString& appName, const QString& appVersion);
    static QStringList secondPageLines(const QString& appName);
    // The lines from `first` on, each followed by CR LF.
    static QString secondPage(const QStringList& lines, int first);
    // The scroll bar's maximum: the first line that still fills the page to the end.
    static int scrollMaximum(const QStringList& lines);

    // "Tidewake tw30plus".
    static QString libraryTitle();
    // The library's version and when its file was built: "3.00.0012 [built: ...]", the
    // date and time in the system's short format.
    static QString libraryVersion(const QString& libVersion, const QDateTime& built);
};

}  // namespace tw::library
