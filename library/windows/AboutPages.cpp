/*
 * Puts together the texts of the about windows. The second page is kept as a list of lines so that
 * it can be scrolled: secondPageLines makes the list, scrollMaximum gives the last useful starting
 * line, and secondPage joins the lines from the chosen start.
 */
#include "library/windows/AboutPages.h"

#include <QLocale>

#include "library/object/UrlTable.h"

namespace tw::library {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString AboutPages::firstPage(const QString& appName, const QString& appVersion) {
    return appName + QStringLiteral(" Internet Browser") + kCrLf + QStringLiteral("Version: ") +
           appVersion + kCrLf;
}

QStringList AboutPages::secondPageLines(const QString& appName) {
    return {appName,
            QString(49, QLatin1Char('-')),
            QString(),
            QString(),
            QString(),
            QString(),
            QStringLiteral("Please report any bugs to  ") +
                UrlTable::GetUrl(QStringLiteral("bugreport")),
            QStringLiteral("Send your suggestions for later versions to  ") +
                UrlTable::GetUrl(QStringLiteral("info")),
            QString(),
            QStringLiteral("More info can be found at  ") +
                UrlTable::GetUrl(QStringLiteral("abouttwonline"))};
}

QString AboutPages::secondPage(const QStringList& lines, int first) {
    QString page;
    // A negative start counts as 0, and one past the end gives an empty page. No upper limit is
    // set, so the text can run beyond the eight lines that fit.
    for (qsizetype i = qMax(0, first); i < lines.size(); ++i) page += lines.at(i) + kCrLf;
    return page;
}

int AboutPages::scrollMaximum(const QStringList& lines) {
    return qMax(0, int(lines.size()) - 1 - kLinesPerPage + 1);
}

QString AboutPages::libraryTitle() { return QStringLiteral("Tidewake tw30plus"); }

QString AboutPages::libraryVersion(const QString& libVersion, const QDateTime& built) {
    return libVersion + QStringLiteral(" [built: ") +
           QLocale::system().toString(built, QLocale::ShortFormat) + QLatin1Char(']');
}

}  // namespace tw::library
