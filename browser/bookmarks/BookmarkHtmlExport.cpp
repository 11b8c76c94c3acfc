/*
 * Renders the bookmark list as one HTML page and writes it to a file. exportHtml gathers the page
 * head, the walked records and the closing tags in one list of lines and joins them at the end.
 * ExportWriter receives the walk's calls in order and adds its lines to that same list.
 * exportBookmarksHtml fetches the user name and home address and passes the finished bytes on for
 * writing.
 */
#include "browser/bookmarks/BookmarkHtmlExport.h"

#include "browser/bookmarks/BookmarkListWalk.h"
#include "browser/bookmarks/PossessiveTitle.h"
#include "browser/datafiles/DataFileAccess.h"
#include "browser/datafiles/HtmlEscape.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

namespace {

class ExportWriter : public BookmarkListWalk::Visitor {
public:
    QStringList lines;

    void bookmark(const BookmarkRecord& r, const QString& indent) override {
        // The anchor comes back with its parts already escaped; escaping it again would show the
        // markup as text.
        lines << indent + QStringLiteral("<dt>") + BookmarkListWalk::anchor(r);
    }
    void folderOpen(const BookmarkRecord& r, const QString& indent) override {
        lines << indent + QStringLiteral("<dt><h3>") + htmlEscape(r.ttl) + QStringLiteral("</h3>");
        // The list opened here is ended by folderClose, which the walk calls once for each open
        // folder, so the lists stay balanced.
        lines << indent + QStringLiteral("<dl><p>");
    }
    void folderClose(const QString& indent) override {
        lines << indent + QStringLiteral("</dl><p>");
    }
    void separator(const BookmarkRecord&) override { lines << QStringLiteral("<hr>"); }
};

}  // namespace

QString BookmarkHtmlExport::doctypeLine() {
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">");
}

// The page's bytes are UTF-8, so that is what it declares.
QString BookmarkHtmlExport::contentTypeLine() {
    return QStringLiteral(
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">");
}

// The tag is still open at the end of this line and backgroundLine closes it, so the two must
// follow each other.
QString BookmarkHtmlExport::bodyLine() {
    return QStringLiteral(
        "<body bgcolor=\"white\" text=\"#0000FF\" link=\"#000000\" vlink=\"#00CC00\" "
        "alink=\"#5B5B5B\"");
}

QString BookmarkHtmlExport::backgroundLine() {
    return QStringLiteral(
        "      background=\"res://tw30plus.dll/custom/rid_wilogo\"oncontextmenu=\"return "
        "false\">");
}

QByteArray BookmarkHtmlExport::exportHtml(const QList<BookmarkRecord>& records,
                                          const QString& userName, const QString& homeUrl) {
    // Escaped once here, since both the page title and the heading use it.
    const QString title = htmlEscape(possessiveTitle(userName));
    ExportWriter w;
    w.lines << doctypeLine() << contentTypeLine() << QStringLiteral("<html>")
            << QStringLiteral("<head>")
            << QStringLiteral("<title>Tidewake III - ") + title + QStringLiteral("</title>")
            << QStringLiteral("</head>") << QString() << bodyLine() << backgroundLine() << QString()
            << QStringLiteral("<table width=\"100%\">")
            << QStringLiteral("<td valign=top><h2>") + title + QStringLiteral("</h2>")
            << QStringLiteral("<td align=right><a href=\"") + htmlAttributeEscape(homeUrl) +
                   QStringLiteral("\">Tidewake III</a>")
            << QStringLiteral("</table><hr>") << QString() << QStringLiteral("<dl><p>");
    // The walk appends to the lines begun above, so it must run between the head and the closing
    // tags.
    BookmarkListWalk::walk(records, 1, w);
    w.lines << QStringLiteral("</dl><p>") << QString() << QStringLiteral("</body>")
            << QStringLiteral("</html>");
    // The join puts line ends only between lines, so the last line gets its own.
    return (w.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

bool BookmarkHtmlExport::exportBookmarksHtml(const QList<BookmarkRecord>& records,
                                             TidewakeL& library, const QString& path,
                                             QString* error) {
    // An empty path counts as success: nothing is written and the library is not asked.
    if (path.isEmpty()) return true;
    const QByteArray page =
        exportHtml(records, library.UserName(), library.GetUrl(QStringLiteral("home")));
    return DataFileAccess::replaceFile(path, page, error);
}

}  // namespace tw::browser
