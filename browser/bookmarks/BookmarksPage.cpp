/*
 * Renders the bookmark list as an HTML page and writes it to disk. pageHtml sets up the head,
 * styles and script, then hands a PageWriter to BookmarkListWalk, which calls it back for each
 * record so that the lines gather in list order. The script opens and closes folders by relying on
 * the exact order of elements PageWriter emits, so the two must change together.
 * buildBookmarksPage chooses the file name, replaces the file and reports the outcome through its
 * status.
 */
#include "browser/bookmarks/BookmarksPage.h"

#include "browser/bookmarks/BookmarkHtmlExport.h"
#include "browser/bookmarks/BookmarkListWalk.h"
#include "browser/bookmarks/DataFileAccess.h"
#include "platform/files/TempFileClaims.h"
#include "browser/bookmarks/HtmlEscape.h"
#include "browser/bookmarks/PossessiveTitle.h"
#include "browser/core/PathUtil.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

namespace {

// The two folder pictures are used both in the style rules and in the script, so a folder closed
// by a click gets the same picture address as one not yet opened.
const QString kClosedFolder = QStringLiteral("res://tw30plus.dll/gifs/fold.gif");
const QString kOpenFolder = QStringLiteral("res://tw30plus.dll/gifs/open.gif");
const QString kListItem = QStringLiteral("res://tw30plus.dll/gifs/list.gif");

// Collects lines without line ends; pageHtml adds those when it joins them. The page's own lines
// go into the same list before and after the walk, which keeps everything in order.
class PageWriter : public BookmarkListWalk::Visitor {
public:
    QStringList lines;

    void bookmark(const BookmarkRecord& r, const QString& indent) override {
        lines << indent + QStringLiteral("<li>") + BookmarkListWalk::anchor(r) + QStringLiteral("</li>");
    }
    // The script finds a folder's content as the element right after the clicked header. The
    // nested list must therefore follow the header directly, and the title must stay escaped: a
    // tag inside it would become the next element and be toggled instead.
    void folderOpen(const BookmarkRecord& r, const QString& indent) override {
        lines << indent + QStringLiteral("<li id=\"foldheader\">") + htmlEscape(r.ttl) +
                     QStringLiteral("</li>");
        // Folders start hidden. The script tests this inline display value, so the first click
        // sees "none" and opens the list.
        lines << indent + QStringLiteral(
                              "<ul id=\"foldinglist\" style=\"display:none\" style=&{head};>");
    }
    // Closes only the nested list, as the header item was already closed on its own line when the
    // folder was opened.
    void folderClose(const QString& indent) override { lines << indent + QStringLiteral("</ul>"); }
    // A separator shows no text, so nothing of the record is used.
    void separator(const BookmarkRecord&) override { lines << QStringLiteral("<hr>"); }
};

}  // namespace

QString BookmarksPage::emptyListMessage() {
    return QStringLiteral("There are no Tidewake Bookmarks.\nA Bookmark file will not be made.");
}

// The user name is escaped in the title and in the heading, because it could hold characters that
// HTML would read as markup. The ids "foldheader" and "foldinglist" tie the styles, the script and
// PageWriter together: renaming one means renaming it in all three. A click on anything but a
// folder header is ignored by the script, so links keep working as usual.
QByteArray BookmarksPage::pageHtml(const QList<BookmarkRecord>& records, const QString& userName) {
    PageWriter w;
    w.lines
        << BookmarkHtmlExport::doctypeLine() << BookmarkHtmlExport::contentTypeLine()
        << QStringLiteral("<meta name=\"Author\" Content=\"Tidewake.exe\">")
        << QStringLiteral(
               "<meta name=\"Generator\" Content=\"Halvorn Internal Builder Machine 1.0\">")
        << QStringLiteral("<html>") << QStringLiteral("<head>")
        << QStringLiteral("<title>Tidewake III - Bookmarks for ") + htmlEscape(userName) +
               QStringLiteral("</title>")
        << QStringLiteral("<style>") << QStringLiteral("<!--")
        << QStringLiteral("  #foldheader{cursor: hand; list-style-image: url(") + kClosedFolder +
               QStringLiteral("); list-style: disc;}")
        << QStringLiteral("  #foldinglist{list-style-image: url(") + kListItem +
               QStringLiteral("); list-style: square;}")
        << QStringLiteral("  a:active  {color: #00CC00; text-decoration: none; cursor: default;}")
        << QStringLiteral("  a         {color: #000099; text-decoration: none; cursor: default;}")
        << QStringLiteral("  a:hover   {color: #3333FF; text-decoration: underline; cursor: hand;}")
        << QString() << QStringLiteral("body {")
        << QStringLiteral(" scrollbar-face-color: #A7D3F6;")
        << QStringLiteral(" scrollbar-shadow-color: #3333cc;")
        << QStringLiteral(" scrollbar-highlight-color: white;")
        << QStringLiteral(" scrollbar-3dlight-color: white;")
        << QStringLiteral(" scrollbar-darkshadow-color: white;")
        << QStringLiteral(" scrollbar-track-color: white;")
        << QStringLiteral(" scrollbar-arrow-color: green") << QStringLiteral("}")
        << QStringLiteral("-->") << QStringLiteral("</style>") << QString()
        << QStringLiteral("<script language=\"JavaScript1.2\">") << QStringLiteral("<!--")
        << QStringLiteral("  var head=\"display:''\"") << QStringLiteral("  img1=new Image()")
        << QStringLiteral("  img1.src=\"") + kClosedFolder + '"'
        << QStringLiteral("  img2=new Image()")
        << QStringLiteral("  img2.src=\"") + kOpenFolder + '"' << QString()
        << QStringLiteral("  function change(){") << QStringLiteral("    if(!document.all)")
        << QStringLiteral("      return")
        << QStringLiteral("    if (event.srcElement.id==\"foldheader\") {")
        << QStringLiteral("      var srcIndex = event.srcElement.sourceIndex")
        << QStringLiteral("      var nested = document.all[srcIndex+1]")
        << QStringLiteral("      if (nested.style.display==\"none\") {")
        << QStringLiteral("        nested.style.display=''")
        << QStringLiteral("        event.srcElement.style.listStyleImage=\"url(") + kOpenFolder +
               QStringLiteral(")\"")
        << QStringLiteral("        event.srcElement.style.listStyle='circle';")
        << QStringLiteral("      }") << QStringLiteral("      else {")
        << QStringLiteral("        nested.style.display=\"none\"")
        << QStringLiteral("        event.srcElement.style.listStyleImage=\"url(") + kClosedFolder +
               QStringLiteral(")\"")
        << QStringLiteral("        event.srcElement.style.listStyle='disc';")
        << QStringLiteral("      }") << QStringLiteral("    }") << QStringLiteral("  }")
        << QStringLiteral("  document.onclick=change") << QStringLiteral("//-->")
        << QStringLiteral("</script>") << QStringLiteral("</head>") << QString()
        << BookmarkHtmlExport::bodyLine() << BookmarkHtmlExport::backgroundLine() << QString()
        << htmlEscape(possessiveTitle(userName)) + QStringLiteral("<br><br>")
        << QStringLiteral("<ul id=\"foldinglist\">");
    // The walk starts at 1 to leave out the root. It closes the folders it opened but not the
    // outer list, which was opened by the last line above and is closed below.
    BookmarkListWalk::walk(records, 1, w);
    w.lines << QStringLiteral("</ul>") << QString() << QStringLiteral("</body>")
            << QStringLiteral("</html>");
    // Joining puts line ends only between lines, so the last line gets its own: lines a and b
    // become a, CRLF, b, CRLF.
    return (w.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QString BookmarksPage::buildBookmarksPage(const QList<BookmarkRecord>& records, TidewakeL& library,
                                          const QString& appPath, const QString& path,
                                          Status* status) {
    // Every way out passes through here, so a caller that gave a status gets it set on success and
    // failure alike, and one that passed null is left alone.
    auto finish = [status](Status s, const QString& result) {
        if (status) *status = s;
        return result;
    };
    // A list with only the root has nothing to show. Checking this first means no file name is
    // sought and no existing page is replaced by an empty one.
    if (records.size() <= 1) return finish(Status::EmptyList, QString());
    // A name given by the caller is used as it is; only an empty one leads to a generated name,
    // which can itself come back empty.
    const QString target =
        path.isEmpty() ? makeTempName(appPath, QStringLiteral("bmk"), QStringLiteral("htm")) : path;
    if (target.isEmpty()) return finish(Status::NoFileName, QString());
    // The page is written whole or not at all, so a failure leaves an earlier page at the same
    // path as it was.
    if (!DataFileAccess::replaceFile(target, pageHtml(records, library.UserName()))) {
        return finish(Status::WriteFailed, QString());
    }
    // A page of our own naming stays on show after this.
    if (path.isEmpty()) tw::platform::TempFileClaims::claim(target);
    return finish(Status::Written, target);
}

}  // namespace tw::browser
