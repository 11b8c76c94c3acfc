/*
 * Checks how a flat list of bookmark records becomes nested output. BookmarkListWalk derives the
 * opening and closing of folders from the level numbers and reports them to a Visitor, here one
 * that writes down each call. The exported page and the folding bookmarks page are then compared
 * line by line, with their escaping, indents and CR LF endings. As in the bookmark files, every
 * list begins with an empty record that must not appear in the output.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "browser/bookmarks/BookmarkHtmlExport.h"
#include "browser/bookmarks/BookmarkListWalk.h"
#include "browser/bookmarks/BookmarksPage.h"
#include "browser/bookmarks/PossessiveTitle.h"
#include "tests/support/BookmarkRecords.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/TestEnvironment.h"

using namespace tw::browser;

namespace {

using tw::test::rec;

// The walk written out as one token per line: "B<indent>title", "F...", "C<indent>", "S".
class Trace : public BookmarkListWalk::Visitor {
public:
    // The calls in the order in which they came, so a test can compare nesting and order at once.
    QStringList out;
    void bookmark(const BookmarkRecord& r, const QString& i) override { out << "B" + i + r.ttl; }
    void folderOpen(const BookmarkRecord& r, const QString& i) override { out << "F" + i + r.ttl; }
    // A close brings only its indent and no record, so the depth is all that tells which folder
    // ended.
    void folderClose(const QString& i) override { out << "C" + i; }
    void separator(const BookmarkRecord&) override { out << "S"; }
};

QStringList linesOf(const QByteArray& page) {
    QStringList lines = QString::fromUtf8(page).split("\r\n");
    // An EXPECT and not an ASSERT, since an ASSERT cannot be used in a function that returns a
    // value. The split leaves an empty last piece only if the page ends in CR LF, and that piece
    // is then removed.
    EXPECT_EQ(lines.last(), QString());  // every line ends in CR LF
    lines.removeLast();
    return lines;
}

}  // namespace

TEST(BookmarkListWalk, ClosingLines) {
    // The indent is two spaces a level, and a folder closes with the indent it opened with. In the
    // second case the list ends at level 4, so the folders at levels 3, 2 and 1 close with 6, 4
    // and 2 spaces. A folder without children is closed as well, as soon as a record of its own
    // level follows.
    const struct {
        const char* name;
        QList<BookmarkRecord> records;
        QStringList expected;
    } cases[] = {
        {"empty folder, then a bookmark beside it",
         {rec(1, "f", "<folder>"), rec(1, "b", "u")},
         {"F  f", "C  ", "B  b"}},
        {"last record three folders deep",
         {rec(1, "a", "<folder>"), rec(2, "b", "<folder>"), rec(3, "c", "<folder>"),
          rec(4, "x", "u")},
         {"F  a", "F    b", "F      c", "B        x", "C      ", "C    ", "C  "}},
        {"two lists closing after one record, innermost first",
         {rec(1, "a", "<folder>"), rec(2, "b", "<folder>"), rec(3, "x", "u"), rec(1, "y", "u")},
         {"F  a", "F    b", "B      x", "C    ", "C  ", "B  y"}},
        {"separator without indent", {rec(2, "lbl", "<separator>")}, {"S"}},
    };
    for (const auto& c : cases) {
        QList<BookmarkRecord> records{BookmarkRecord{}};
        // The cases name only real records; the empty one in front is added here.
        records.append(c.records);
        Trace trace;
        BookmarkListWalk::walk(records, 1, trace);
        EXPECT_EQ(trace.out, c.expected) << c.name;
    }
}

TEST(PossessiveTitle, NamesEndingInS) {
    // Spaces around the name are dropped before the ending is chosen. A final "s" in either case
    // takes the apostrophe alone.
    EXPECT_EQ(possessiveTitle(" Anna "), "Anna's Bookmarks");
    EXPECT_EQ(possessiveTitle("James"), "James' Bookmarks");
    EXPECT_EQ(possessiveTitle("JAMES"), "JAMES' Bookmarks");
}

TEST(BookmarkHtmlExport, WholePage) {
    // The records carry the characters that need escaping in text and in attributes, and a comment
    // with outer spaces and a line break.
    const QList<BookmarkRecord> records{
        BookmarkRecord{}, rec(1, "Tools & <more>", "<folder>"),
        rec(2, "A \"q\"", "http://a/?x=1&y=\"2\"", "  note\nline  "), rec(1, "", "<separator>"),
        rec(1, "B", "http://b/")};
    // The comment "  note\nline  " is trimmed and its break becomes "&#10;", giving
    // title="note&#10;line". The last bookmark has no comment and so gets no title attribute. A
    // folder's children stand in a list of their own, two spaces deeper, while the separator is a
    // rule without indent.
    const QStringList expected{
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">",
        "<html>",
        "<head>",
        "<title>Tidewake III - Anna's Bookmarks</title>",
        "</head>",
        "",
        "<body bgcolor=\"white\" text=\"#0000FF\" link=\"#000000\" vlink=\"#00CC00\" "
        "alink=\"#5B5B5B\"",
        "      background=\"res://tw30plus.dll/custom/rid_wilogo\"oncontextmenu=\"return false\">",
        "",
        "<table width=\"100%\">",
        "<td valign=top><h2>Anna's Bookmarks</h2>",
        "<td align=right><a href=\"http://home.example/\">Tidewake III</a>",
        "</table><hr>",
        "",
        "<dl><p>",
        "  <dt><h3>Tools &amp; &lt;more&gt;</h3>",
        "  <dl><p>",
        "    <dt><a href=\"http://a/?x=1&amp;y=&quot;2&quot;\" title=\"note&#10;line\">A "
        "&quot;q&quot;</a>",
        "  </dl><p>",
        "<hr>",
        "  <dt><a href=\"http://b/\">B</a>",
        "</dl><p>",
        "",
        "</body>",
        "</html>",
    };
    EXPECT_EQ(linesOf(BookmarkHtmlExport::exportHtml(records, "Anna", "http://home.example/")),
              expected);
}

TEST(BookmarksPage, RecordsScriptAndFile) {
    tw::test::TestEnvironment env;
    tw::test::FakeLibrary library;
    const QList<BookmarkRecord> records{BookmarkRecord{}, rec(1, "F<1>", "<folder>"),
                                        rec(2, "x", "http://x/", "c")};
    BookmarksPage::Status status;
    const QString path = BookmarksPage::buildBookmarksPage(records, library, env.programFolder(),
                                                           QString(), &status);
    EXPECT_EQ(status, BookmarksPage::Status::Written);
    // The page is a numbered work file in the program folder. Its "twt_" prefix is the one that
    // saveSettings clears away.
    EXPECT_EQ(path, env.programFolder() + "twt_bmk00000.htm");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = linesOf(f.readAll());
    EXPECT_EQ(lines[1], "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">");
    EXPECT_EQ(lines[6], "<title>Tidewake III - Bookmarks for Anna</title>");
    EXPECT_TRUE(lines.contains("  img2.src=\"res://tw30plus.dll/gifs/open.gif\""));
    const qsizetype at = lines.indexOf("Anna's Bookmarks<br><br>");
    // Stops here if the heading is missing: with -1, mid(0) below would compare the whole page.
    ASSERT_GT(at, 0);
    const QStringList tail = lines.mid(at + 1);
    // The folder's title is escaped, its inner list starts out hidden, and the bookmark's comment
    // becomes the link's title.
    EXPECT_EQ(tail, (QStringList{
                        "<ul id=\"foldinglist\">",
                        "  <li id=\"foldheader\">F&lt;1&gt;</li>",
                        "  <ul id=\"foldinglist\" style=\"display:none\" style=&{head};>",
                        "    <li><a href=\"http://x/\" title=\"c\">x</a></li>",
                        "  </ul>",
                        "</ul>",
                        "",
                        "</body>",
                        "</html>",
                    }));
    // An empty list makes no page.
    EXPECT_TRUE(BookmarksPage::buildBookmarksPage({BookmarkRecord{}}, library, env.programFolder(),
                                                  QString(), &status)
                    .isEmpty());
    // The status tells an empty list from other reasons for getting no path.
    EXPECT_EQ(status, BookmarksPage::Status::EmptyList);
}
