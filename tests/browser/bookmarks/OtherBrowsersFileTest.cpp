// The files other browsers leave: the Netscape-family bookmark file (as written by the old
// navigator and by today's exports), the favourites folder and its .url files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "browser/bookmarks/FavouritesFolder.h"
#include "browser/bookmarks/InternetShortcut.h"
#include "browser/bookmarks/NetscapeBookmarkFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;
using tw::test::readAll;
using tw::test::writeAll;
using Entry = NetscapeBookmarkFile::Entry;

namespace {

// The macro has to be a string literal: the compiler joins it to the "/" before QStringLiteral
// takes the result.
QString fixture(const char* name) { return QStringLiteral(TW_BOOKMARK_FIXTURES "/") + name; }

// One line per entry: "+" and "-" for the lists, "--" for a rule, else "title|url".
std::string outline(const QList<Entry>& entries) {
    // Entries are compared as text, so a failure prints both outlines in readable lines. An empty
    // list gives an empty string, which is also what `lines({})` gives.
    QStringList out;
    for (const Entry& e : entries) {
        switch (e.type) {
            case Entry::ListOpen:
                out << "+";
                break;
            case Entry::ListClose:
                out << "-";
                break;
            case Entry::Separator:
                out << "--";
                break;
            case Entry::Item:
                // Folder headings are items too, with an empty address: a folder named Work gives
                // "Work|", normally followed by the "+" of its list.
                out << e.title + "|" + e.url;
                break;
        }
    }
    return out.join('\n').toStdString();
}

// Has to join exactly as `outline` does, with no line feed at the end, or equal outlines would
// compare as different.
std::string lines(const QStringList& expected) { return expected.join('\n').toStdString(); }

}  // namespace

// The sample mixes indented lines, upper and lower case tags, attributes without a value such as
// FOLDED, and an escaped ampersand that has to come back decoded.
TEST(NetscapeFile, ReadsTheOldNavigatorsLines) {
    const QByteArray file =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
        "<TITLE>Bookmarks for Anna</TITLE>\r\n"
        "<DL><p>\r\n"
        "  <DT><H3 FOLDED ADD_DATE=\"1\">Work</H3>\r\n"
        "  <DL><p>\r\n"
        "    <DT><A HREF=\"http://a.example/\" ADD_DATE=\"2\">A &amp; B</A>\r\n"
        "  </DL><p>\r\n"
        "  <HR>\r\n"
        "  <dt><a href=\"http://b.example/\">lower case</a>\r\n"
        "\r\n"
        "</DL><p>\r\n";
    qint32 read = 0;
    EXPECT_EQ(outline(NetscapeBookmarkFile::parse(file, &read)),
              lines({"+", "Work|", "+", "A & B|http://a.example/", "-", "--",
                     "lower case|http://b.example/", "-"}));
    // The ten are the DOCTYPE, the title, three openings or headings, two links, the rule and two
    // list ends. The blank line before the last one is not counted.
    EXPECT_EQ(read, 10);  // every non-empty line, read or not
}

TEST(NetscapeFile, ReadsTodaysExports) {
    struct Case {
        const char* file;
        QStringList outline;
    } cases[] = {
        {"firefox-export.html",
         {"+", "Reading & Notes|", "+", "News <daily>|https://news.example/?a=1&b=2", "--",
          QString::fromUtf8("Café – crème|https://caf%C3%A9.example/"), "-", "Bookmarks Toolbar|",
          "+", QString::fromUtf8("Say 'hi' ☺|https://quotes.example/\"x\""), "-",
          "Recent Tags|place:sort=8&maxResults=10", "-"}},
        {"chromium-export.html",
         {"+", "Bookmarks bar|", "+", "Example|https://example.com/", "Deeper|", "+",
          QString::fromUtf8("日本語 & more|https://deep.example/a?x=1&y=2"), "-", "-",
          "Other bookmarks|", "+", "-", "-"}},
    };
    tw::test::TestEnvironment env;
    for (const Case& c : cases) {
        // Exports have bare line feeds: they are read through the CR LF copy.
        const auto source =
            NetscapeBookmarkFile::reformatNetscapeFile(fixture(c.file), env.programFolder());
        // Asserted because the parse below reads `readPath`, and the point of the case is that
        // this is the copy and not the fixture.
        ASSERT_TRUE(source.copied) << c.file;
        EXPECT_EQ(outline(NetscapeBookmarkFile::parse(readAll(source.readPath))), lines(c.outline))
            << c.file;
    }
}

// Exports the browsers made themselves (see fixtures/README): every entry in the browser's
// order, a rule and the entry after it on one line (Firefox), raw "<", ">" and "&" in the
// addresses of a bookmarklet and a data: page (Chromium), a title over two lines (Firefox).
TEST(NetscapeFile, ReadsRealExportsAsTheBrowserHoldsThem) {
    // A reader that ended the tag at the first ">" would cut this address after "if(1<2&&3". The
    // strings are shared by both tables, so both browsers' files are held to the same addresses.
    const QString bookmarklet = "javascript:(function(){if(1<2&&3>2)alert('a<b>c')})()";
    const QString dataPage = "data:text/html,<h1>Hi & bye</h1>";
    const QString accents = QString::fromUtf8("Café – crème 日本語 ☺|https://xn--caf-dma.example/");
    // The outlines differ where the browsers do: the title over two lines stays "Two\nlines" in
    // the first file and is "Two lines" in the second. An empty folder is still followed by "+"
    // and "-".
    struct Case {
        const char* file;
        QStringList outline;
    } cases[] = {
        {"firefox-esr-bookmarks.html",
         {"+",
          "Harbour & Sea|",
          "+",
          "Tides <Brest>|https://tides.example/?port=Brest&days=7",
          "--",
          "After the rule|https://after.example/",
          "--",
          "Folder after a rule|",
          "+",
          "Deeper|",
          "+",
          "Deep one|https://deep.example/a",
          "-",
          "Child of the folder|https://child.example/",
          "-",
          "-",
          "Bookmarklet <b>|" + bookmarklet,
          "Data page|" + dataPage,
          "Two\nlines|https://two.example/",
          accents,
          "--",
          "Empty|",
          "+",
          "-",
          "Last|https://last.example/",
          "-"}},
        {"chromium-real-export.html",
         {"+",
          "Bookmarks bar|",
          "+",
          "Harbour & Sea|",
          "+",
          "Tides <Brest>|https://tides.example/?port=Brest&days=7",
          "Deeper|",
          "+",
          "Deep one|https://deep.example/a",
          "-",
          "After the folder|https://after.example/",
          "-",
          "Bookmarklet <b>|" + bookmarklet,
          "Data page|" + dataPage,
          "Two lines|https://two.example/",
          accents,
          "Say \"hi\" & 'bye'|https://quotes.example/?q=%22x%22",
          "Empty|",
          "+",
          "-",
          "-",
          "In other bookmarks|https://other.example/",
          "-"}},
    };
    for (const Case& c : cases) {
        // The bytes go straight from the fixture to the parser, without `reformatNetscapeFile`.
        const QList<Entry> entries = NetscapeBookmarkFile::parse(readAll(fixture(c.file)));
        EXPECT_EQ(outline(entries), lines(c.outline)) << c.file;
        // Both browsers date every bookmark and folder.
        for (const Entry& e : entries) {
            // Lists and rules are passed over; bookmarks and folder headings are both items, so
            // both are checked.
            if (e.type == Entry::Item) {
                // The date counts seconds since 1970. The lower bound rejects a date left at 0 or
                // a number cut short.
                EXPECT_GE(e.added, 1700000000) << c.file << " " << e.title.toStdString();
            }
        }
    }
}

TEST(NetscapeFile, EntriesSharingALineOrHoldingBracketsInTheirValues) {
    // Two rules run through the table. A ">" inside a quoted value does not end the tag, so
    // "a>b&&c<d" survives whole. A title runs over line breaks and unknown tags such as <b> until
    // its end tag or the next entry. Links without HREF and entries inside a comment give nothing.
    struct Case {
        QByteArray file;
        QStringList outline;
    } cases[] = {
        {"<HR>    <DT><A HREF=\"http://a/\">A</A>", {"--", "A|http://a/"}},
        {"<HR><DT><H3>F</H3>\r\n<DL><p>\r\n<DT><A HREF=\"http://c/\">C</A>\r\n</DL><p>",
         {"--", "F|", "+", "C|http://c/", "-"}},
        {"<DL><p><DT><H3>F</H3><DL><p><DT><A HREF=\"http://a/\">A</A></DL><p></DL>",
         {"+", "F|", "+", "A|http://a/", "-", "-"}},
        {"<DT><A HREF=\"javascript:if(a>b&&c<d)go()\" ADD_DATE=\"5\">T</A>",
         {"T|javascript:if(a>b&&c<d)go()"}},
        {"<DT><A ADD_DATE=\"5\" HREF='http://single/?q=\"x\"'>S</A>", {"S|http://single/?q=\"x\""}},
        {"<DT><A HREF=\"http://a/\">one\r\ntwo\r\nthree</A>", {"one\ntwo\nthree|http://a/"}},
        {"<DT><H3>Two\r\nlines</H3>", {"Two\nlines|"}},
        {"<DT><A HREF=\"http://a/\">1 < 2 <b>bold</b></A>", {"1 < 2 <b>bold</b>|http://a/"}},
        // An end tag left out: the title ends where the next entry begins.
        {"<DT><A HREF=\"http://a/\">no end\r\n<DT><A HREF=\"http://b/\">B</A>",
         {"no end|http://a/", "B|http://b/"}},
        // A quote left open ends with its line; the next line is still read.
        {"<DT><A HREF=\"http://cut/>Cut</A>\r\n<DT><A HREF=\"http://b/\">B</A>",
         {"|http://cut/>Cut</A>", "B|http://b/"}},
        {"<DT><A NAME=\"x\">no address</A><HR>", {"--"}},
        {"<!-- <DT><A HREF=\"http://hidden/\">H</A> --><H1>Menu</H1>", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outline(NetscapeBookmarkFile::parse(c.file)), lines(c.outline))
            << c.file.constData();
    }
    // One input joins three difficulties: brackets and single quotes inside a double-quoted
    // address, an attribute after that address, and a description over two lines that is ended by
    // a rule on the same line.
    const QList<Entry> dated = NetscapeBookmarkFile::parse(
        "<DT><A HREF=\"data:text/html,<p a=\'1\'>\" ADD_DATE=\"1700000009\">D</A>\r\n<DD>on\r\n "
        "two "
        "<HR><DT><A HREF=\"http://n/\">N</A>");
    // The three are the link D, the rule and the link N. The subscripts below rely on this count.
    ASSERT_EQ(dated.size(), 3);
    EXPECT_EQ(dated[0].url, "data:text/html,<p a='1'>");
    // The date stands after the address, so it is found only if the ">" inside the address did not
    // end the tag.
    EXPECT_EQ(dated[0].added, 1700000009);
    // The space that indents "two" and the one before <HR> are both dropped, while the line break
    // between the words stays.
    EXPECT_EQ(dated[0].comment, "on\ntwo");
    // Reading goes on after the rule that ended the description, on the same line.
    EXPECT_EQ(dated[2].title, "N");
}

TEST(NetscapeFile, CutAndGarbledLinesGiveNoMoreThanTheyHold) {
    // A heading or link cut short still gives an entry with what was read, so "<DT><H3" becomes
    // "|", but a bare <DT> gives none. References that name no character stay as written: 0, the
    // surrogate D800, 1114112 (one past the last code point, 0x10FFFF), an unknown name, and one
    // without its semicolon. The lone byte e9 is not valid UTF-8 and is read as "é".
    struct Case {
        QByteArray line;
        QStringList outline;
    } cases[] = {
        {"<DT><A HREF=\"http://cut.example/", {"|http://cut.example/"}},
        {"<DT><A HREF=\"http://x/\">no end", {"no end|http://x/"}},
        {"<DT><H3>", {"|"}},
        {"<DT><H3", {"|"}},
        {"<DT>", {}},
        {"<DT>plain text", {}},
        {"<DD>description", {}},
        {"<DT><A HREF=\"\">&#0;&#xD800;&#1114112;&bogus;&amp</A>",
         {"&#0;&#xD800;&#1114112;&bogus;&amp|"}},
        {QByteArray("<DT><A HREF=\"http://x/\">caf\xe9</A>"),
         {QString::fromUtf8("café|http://x/")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outline(NetscapeBookmarkFile::parse(c.line)), lines(c.outline));
    }
}

TEST(NetscapeFile, DescriptionsBelongToTheItemBeforeThem) {
    // A description is trimmed and decoded line by line: "one" and "  two &lt;3" become "one\ntwo
    // <3", and the next <DT> ends it. Folder headings can have one as well. With an empty <DD> the
    // comment stays empty.
    struct Case {
        QByteArray file;
        QStringList comments;  // per entry, "-" for a list or a rule
    } cases[] = {
        {"<DT><A HREF=\"http://a/\">A</A>\r\n<DD>Fish &amp; chips\r\n", {"Fish & chips"}},
        {"<DT><A HREF=\"http://a/\">A</A>\r\n<DD>one\r\n  two &lt;3\r\n<DT><A "
         "HREF=\"http://b/\">B</A>"
         "\r\n",
         {"one\ntwo <3", ""}},
        {"<DT><H3>F</H3>\r\n<dd>about F\r\n<DL><p>\r\n</DL><p>\r\n", {"about F", "-", "-"}},
        // Nothing to describe: the text is not taken by the next item either.
        {"<DD>lost\r\n<DT><A HREF=\"http://a/\">A</A>\r\n", {""}},
        {"<HR>\r\n<DD>lost\r\n", {"-"}},
        {"<DT><A HREF=\"http://a/\">A</A>\r\n<DD>\r\n", {""}},
    };
    for (const Case& c : cases) {
        QStringList comments;
        // Lists and rules are written as "-" so that the comments keep their places: a shift to
        // the neighbouring entry shows up as a mismatch.
        for (const Entry& e : NetscapeBookmarkFile::parse(c.file))
            comments << (e.type == Entry::Item ? e.comment : QString("-"));
        EXPECT_EQ(comments, c.comments) << c.file.constData();
    }
}

TEST(NetscapeFile, BareLineFeedsAreReadThroughACopyInTheProgramFolder) {
    tw::test::TestEnvironment env;
    const QString program = env.programFolder();
    const QString user = env.root() + "/bookmarks.html";

    writeAll(user, "<DL><p>\n<DT><A HREF=\"http://a/\">A</A>\n</DL>\n");
    const auto copied = NetscapeBookmarkFile::reformatNetscapeFile(user, program);
    ASSERT_TRUE(copied.ok);
    EXPECT_TRUE(copied.copied);
    // `absolutePath()` has no slash at its end while the program folder does, hence the added "/".
    EXPECT_EQ(QFileInfo(copied.readPath).absolutePath() + "/", program);
    EXPECT_TRUE(QFileInfo(copied.readPath).fileName().startsWith("twt_bmk"));
    // Each bare line feed becomes CR LF and nothing else changes.
    EXPECT_EQ(readAll(copied.readPath), "<DL><p>\r\n<DT><A HREF=\"http://a/\">A</A>\r\n</DL>\r\n");
    // The user's own file has to keep its bytes; the conversion happens only in the copy.
    EXPECT_EQ(readAll(user), "<DL><p>\n<DT><A HREF=\"http://a/\">A</A>\n</DL>\n");

    writeAll(user, "<DL><p>\r\n</DL>\r\n");
    const auto direct = NetscapeBookmarkFile::reformatNetscapeFile(user, program);
    EXPECT_TRUE(direct.ok);
    EXPECT_FALSE(direct.copied);
    // When no copy was needed, `readPath` is the user's own file. Code that cleans up afterwards
    // must look at `copied` before it deletes anything.
    EXPECT_EQ(direct.readPath, user);

    // A missing source is reported through `ok`.
    EXPECT_FALSE(NetscapeBookmarkFile::reformatNetscapeFile(env.root() + "/none.html", program).ok);
}

// ---- favourites ---------------------------------------------------------------------------

TEST(Favourites, FoldersSortWithoutCaseAndFindTheirParents) {
    tw::test::TestEnvironment env;
    const QString root = env.root() + "/Favorites";
    // `mkpath` creates the parents as well, so these five calls make eight folders, A, Z and Z/Y
    // among them.
    for (const char* d : {"A/B", "A B", "a2", "Z/Y/X", ".hidden"}) QDir().mkpath(root + "/" + d);
    // A link back up the tree is not walked again.
    ASSERT_TRUE(QFile::link(root + "/Z", root + "/Z/Y/loop"));

    // Counts how often the walk calls back.
    int steps = 0;
    const QList<FavouritesFolder::Folder> folders =
        FavouritesFolder::folders(root, [&steps] { ++steps; });
    QStringList shape;
    for (const auto& f : folders) {
        // `parent` is an index into the same list, negative for a folder directly under the root.
        // Only the parent's name is shown, so Z/Y/X gives "Z/Y/X<Y".
        shape << f.path.mid(root.size() + 1) + "<" +
                     (f.parent < 0 ? QString("-") : folders.at(f.parent).name);
    }
    // Whole paths are compared: a space sorts before "/", so "A B" comes between A and A/B.
    // Without regard to case, a2 follows A/B; with it, a2 would come after Z. The link "loop" is
    // not listed.
    EXPECT_EQ(shape, QStringList({".hidden<-", "A<-", "A B<-", "A/B<A", "a2<-", "Z<-", "Z/Y<Z",
                                  "Z/Y/X<Y"}));
    // One call more than there are folders: eight folders give nine steps.
    EXPECT_EQ(steps, 1 + int(folders.size()));
}

TEST(Favourites, UrlFilesAndCaptions) {
    tw::test::TestEnvironment env;
    const QString dir = env.root() + "/fav";
    QDir().mkpath(dir);
    // Three of the six are to be listed. "Weekly.url.backup" does not end in .url, ".secret.url"
    // begins with a dot, and "notes.txt" has another ending.
    for (const char* f :
         {"News.url", "alpha.URL", "Weekly.url.backup", ".secret.url", "b.url.url", "notes.txt"}) {
        writeAll(dir + "/" + f, "[InternetShortcut]\r\nURL=http://x/\r\n");
    }
    // The order ignores case; otherwise "News.url" would come first.
    EXPECT_EQ(FavouritesFolder::urlFiles(dir), QStringList({"alpha.URL", "b.url.url", "News.url"}));
    EXPECT_EQ(FavouritesFolder::captionOf("News.url"), "News");
    // The listing accepts .URL in capitals, but the caption drops only the lower case ending.
    EXPECT_EQ(FavouritesFolder::captionOf("alpha.URL"), "alpha.URL");
    // The caption loses both endings, not just the last one.
    EXPECT_EQ(FavouritesFolder::captionOf("b.url.url"), "b");
}

TEST(Favourites, ReadInternetShortcut) {
    tw::test::TestEnvironment env;
    const QString path = env.root() + "/x.url";
    // 420 characters in all, to show that a long address is not cut.
    const QString longUrl = "http://long.example/" + QString(400, 'q');
    // BASEURL in the DEFAULT section wins over URL even when it stands later in the file, but an
    // empty one falls back to URL. Section and key names match without regard to case, spaces
    // around the address are dropped, and bare line feeds will do. A URL under another section is
    // ignored.
    struct Case {
        QByteArray file;
        QString url;
    } cases[] = {
        {"[InternetShortcut]\r\nURL=http://plain.example/\r\n", "http://plain.example/"},
        {"[InternetShortcut]\r\nURL=http://second.example/\r\n[DEFAULT]\r\nBASEURL=http://base."
         "example/\r\n",
         "http://base.example/"},
        {"[default]\r\nbaseurl=\r\n[internetshortcut]\r\nurl=  http://case.example/  \r\n",
         "http://case.example/"},
        {"[InternetShortcut]\nURL=http://lf.example/\n", "http://lf.example/"},
        {"[InternetShortcut]\r\nURL=" + longUrl.toUtf8() + "\r\n", longUrl},
        {"[Other]\r\nURL=http://wrong.example/\r\n", ""},
        {"garbage\x01\x02", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        writeAll(path, c.file);
        EXPECT_EQ(InternetShortcut::readInternetShortcut(path), c.url) << c.file.constData();
    }
    // A missing file gives the same empty string as a file without an address, so callers cannot
    // tell the two apart from the result.
    EXPECT_EQ(InternetShortcut::readInternetShortcut(env.root() + "/missing.url"), "");
}
