/*
 * Turns the bookmark records into one HTML page with folding folders and writes it to a file. The
 * head, styles and script come first, then a walk over the records calls a visitor that appends to
 * the same list of lines, and the closing tags follow. The markup, the styles and the script find
 * each other through the ids "foldheader" and "foldinglist", so a change to either id has to be
 * made in all three. Nothing is kept between calls, and the outcome is given by the returned path
 * and an optional status.
 */
#include "browser/bookmarks/BookmarksPage.h"

#include "browser/bookmarks/BookmarkHtmlExport.h"
#include "browser/bookmarks/BookmarkListWalk.h"
#include "browser/bookmarks/PossessiveTitle.h"
#include "browser/datafiles/DataFileAccess.h"
#include "browser/datafiles/HtmlEscape.h"
#include "browser/datafiles/PathUtil.h"
#include "platform/files/TempFileClaims.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

namespace {

// The page refers to these images by address and does not embed them. The closed folder is named
// in both the styles and the script, so the text is kept in one place.
const QString kClosedFolder = QStringLiteral("res://tw30plus.dll/gifs/fold.gif");
const QString kOpenFolder = QStringLiteral("res://tw30plus.dll/gifs/open.gif");
const QString kListItem = QStringLiteral("res://tw30plus.dll/gifs/list.gif");

// Receives the records from the walk in list order and adds their lines after those already
// present. The order of calls is therefore the order of the page, and the head has to be in before
// the walk starts.
class PageWriter : public BookmarkListWalk::Visitor {
public:
    QStringList lines;

    void bookmark(const BookmarkRecord& r, const QString& indent) override {
        lines << indent + QStringLiteral("<li>") + BookmarkListWalk::anchor(r) +
                     QStringLiteral("</li>");
    }
    // Writes the heading and then opens its list as the very next element. The script finds the
    // list with nextElementSibling, so nothing may be put between the two.
    void folderOpen(const BookmarkRecord& r, const QString& indent) override {
        lines << indent + QStringLiteral("<li id=\"foldheader\">") + htmlEscape(r.ttl) +
                     QStringLiteral("</li>");
        // The list starts hidden, which agrees with the aria-expanded="false" the script gives
        // each heading. An HTML parser keeps the first of two attributes with the same name, so
        // display:none must stay ahead of the other style.
        lines << indent + QStringLiteral(
                              "<ul id=\"foldinglist\" style=\"display:none\" style=&{head};>");
    }
    // Closes only the list, because the heading's own li was already closed in folderOpen().
    void folderClose(const QString& indent) override { lines << indent + QStringLiteral("</ul>"); }
    void separator(const BookmarkRecord&) override { lines << QStringLiteral("<hr>"); }
};

// The folding script, for the engine we ship: a click on a folder heading, or Enter or Space
// on a focused one, shows or hides the list that follows the heading. The headings are made
// focusable buttons once the page is read, so the keyboard reaches them.
QStringList foldingScript() {
    // Both handlers sit on the document and act only when the target itself is a heading, so
    // clicks on links are left to the browser. A first click finds display "none" and clears it,
    // which shows the list; the next one sets "none" again. For Enter and Space the default action
    // is stopped first, as Space would otherwise scroll the page. The id occurs once per folder,
    // so the headings are collected with an attribute selector, not getElementById, which gives
    // only one.
    return {
        QStringLiteral("  function change(e){"),
        QStringLiteral("    var folder = e.target"),
        QStringLiteral("    if (folder.id!=\"foldheader\")"),
        QStringLiteral("      return"),
        QStringLiteral("    var nested = folder.nextElementSibling"),
        QStringLiteral("    if (!nested)"),
        QStringLiteral("      return"),
        QStringLiteral("    if (nested.style.display==\"none\") {"),
        QStringLiteral("      nested.style.display=''"),
        QStringLiteral("      folder.style.listStyleImage=\"url(") + kOpenFolder +
            QStringLiteral(")\""),
        QStringLiteral("      folder.style.listStyle='circle';"),
        QStringLiteral("      folder.setAttribute(\"aria-expanded\", \"true\")"),
        QStringLiteral("    }"),
        QStringLiteral("    else {"),
        QStringLiteral("      nested.style.display=\"none\""),
        QStringLiteral("      folder.style.listStyleImage=\"url(") + kClosedFolder +
            QStringLiteral(")\""),
        QStringLiteral("      folder.style.listStyle='disc';"),
        QStringLiteral("      folder.setAttribute(\"aria-expanded\", \"false\")"),
        QStringLiteral("    }"),
        QStringLiteral("  }"),
        QStringLiteral("  function key(e){"),
        QStringLiteral("    if (e.key!=\"Enter\" && e.key!=\" \")"),
        QStringLiteral("      return"),
        QStringLiteral("    if (e.target.id!=\"foldheader\")"),
        QStringLiteral("      return"),
        QStringLiteral("    e.preventDefault()"),
        QStringLiteral("    change(e)"),
        QStringLiteral("  }"),
        QStringLiteral("  function headings(){"),
        QStringLiteral("    var all = document.querySelectorAll(\"li[id=foldheader]\")"),
        QStringLiteral("    for (var i = 0; i < all.length; i++) {"),
        QStringLiteral("      all[i].tabIndex = 0"),
        QStringLiteral("      all[i].setAttribute(\"role\", \"button\")"),
        QStringLiteral("      all[i].setAttribute(\"aria-expanded\", \"false\")"),
        QStringLiteral("    }"),
        QStringLiteral("  }"),
        QStringLiteral("  document.onclick=change"),
        QStringLiteral("  document.onkeydown=key"),
        QStringLiteral("  document.addEventListener(\"DOMContentLoaded\", headings)"),
    };
}

}  // namespace

QString BookmarksPage::emptyListMessage() {
    return QStringLiteral("There are no Tidewake Bookmarks.\nA Bookmark file will not be made.");
}

// Builds the whole page in memory and touches no file. The user name is free text and goes into
// the title and the body, so it is escaped in both; in the body the possessive form is made first
// and the result escaped.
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
        << QStringLiteral("  img2.src=\"") + kOpenFolder + '"' << QString() << foldingScript()
        << QStringLiteral("//-->") << QStringLiteral("</script>") << QStringLiteral("</head>")
        << QString() << BookmarkHtmlExport::bodyLine() << BookmarkHtmlExport::backgroundLine()
        << QString() << htmlEscape(possessiveTitle(userName)) + QStringLiteral("<br><br>")
        << QStringLiteral("<ul id=\"foldinglist\">");
    // The outermost list is already open and, unlike the folder lists, carries no display:none, so
    // the top level shows as soon as the page loads.
    BookmarkListWalk::walk(records, 1, w);
    w.lines << QStringLiteral("</ul>") << QString() << QStringLiteral("</body>")
            << QStringLiteral("</html>");
    // join() puts line ends only between lines, so the last one is added by hand: lines a and b
    // become a, CR LF, b, CR LF.
    return (w.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Checks the list, settles the file name, writes, and then claims the file if the name was made
// here. Each way out goes through finish(), so the status and the returned path always agree: the
// path is empty for every status but Written.
QString BookmarksPage::buildBookmarksPage(const QList<BookmarkRecord>& records, TidewakeL& library,
                                          const QString& appPath, const QString& path,
                                          Status* status) {
    // Callers may pass no status at all, so the pointer is tested here once for every exit.
    auto finish = [status](Status s, const QString& result) {
        if (status) *status = s;
        return result;
    };
    // A list with a single record counts as empty too: sizes 0 and 1 stop here, and 2 is the
    // smallest that gives a page. This comes before the naming, so no temporary name is made for
    // nothing.
    if (records.size() <= 1) return finish(Status::EmptyList, QString());
    const QString target =
        path.isEmpty() ? makeTempName(appPath, QStringLiteral("bmk"), QStringLiteral("htm")) : path;
    // Can only happen when no path was given and no temporary name could be made.
    if (target.isEmpty()) return finish(Status::NoFileName, QString());
    if (!DataFileAccess::replaceFile(target, pageHtml(records, library.UserName()))) {
        return finish(Status::WriteFailed, QString());
    }
    // A page of our own naming stays on show after this.
    if (path.isEmpty()) tw::platform::TempFileClaims::claim(target);
    return finish(Status::Written, target);
}

}  // namespace tw::browser
