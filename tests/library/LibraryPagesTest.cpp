// The library's own pages and pictures, as the web views get them from the resources.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include "BuildSettings.h"
#include "tests/support/TestEnvironment.h"

namespace {

const QString kRoot = QStringLiteral(":/tw30plus.dll/");

// A missing resource gives an empty array instead of an error, so callers take empty to mean not
// there.
QByteArray resource(const QString& name) {
    QFile file(kRoot + name);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

// Returns the group from every match in the order of the text; the tests compare complete lists,
// so a missing, extra or swapped match fails.
QStringList captures(const QString& text, const QRegularExpression& pattern, int group) {
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();) found << it.next().captured(group);
    return found;
}

struct Link {
    const char* href;
    const char* text;
};

// The links stand in the order they have on the page. errorPage selects the pages that must also
// have the error picture, the address slot and the shared script.
struct Page {
    const char* name;
    const char* title;
    QList<Link> links;
    bool errorPage;
};

const Link kBack{"tic:nav.back.main(1)", "Back"};
const Link kRefresh{"tic:reload.main", "Refresh"};
const Link kSearch{"tic:nav.search", "Search"};
// Texts are compared with the raw markup, so the page must contain these ">" signs literally and
// not as entities.
const Link kHome{"tic:nav.home", ">>>Tidewake"};

const QList<Link> kSideLinks{
    {"tic:winfo.activate(1)", "BookMarks"},       {"tic:winfo.activate(2)", "History"},
    {"tic:winfo.activate(3)", "Instructions"},    {"tic:winfo.activate(4)", "Compare"},
    {"tic:winfo.activate(5)", "Suggested Sites"}, {"tic:winfo.activate(6)", "Web Comments"}};

// The table is built on the first call, which comes from a running test, when the link constants
// above are already initialised. Titles must match to the last character: "HTTP Error 403 -
// Forbidden " ends in a blank. On each error page the "More info" link carries the page's own file
// name, so renaming a page means changing both.
const QList<Page>& pages() {
    static const QList<Page> table{
        {"twwinfo.htm", "Tidewake III DizUzar Default Page", kSideLinks, false},
        {"twwinfo2.htm", "Tidewake III DizUzar Default Page", kSideLinks, false},
        {"dnserror.htm",
         "Cannot find server or DNS Error",
         {{"tic:nav.err(dnserror.htm)", "More info"}, kBack, kHome},
         true},
        {"framerr.htm",
         "Frame Not in Cache",
         {{"tic:nav.err(framerr.htm)", "More info"}, kBack, kHome},
         true},
        {"http_403.htm",
         "HTTP Error 403 - Forbidden ",
         {{"tic:nav.err(http_403.htm)", "More info"}, kBack, kRefresh, kSearch, kHome},
         true},
        {"http_404.htm",
         "HTTP 404 Not Found",
         {{"tic:nav.err(http_404.htm)", "More info"}, kBack, kHome},
         true},
        {"http_500.htm",
         "HTTP 500 Internal server error",
         {{"tic:nav.err(http_500.htm)", "More info"}, kBack, kRefresh, kHome},
         true},
        {"navcancl.htm",
         "No page to display",
         {{"tic:nav.err(navcancl.htm)", "More info"}, kBack, kRefresh, kHome},
         true},
        {"offcancl.htm",
         "Web page unavailable offline",
         {{"tic:nav.err(offcancl.htm)", "More info"},
          kBack,
          kRefresh,
          {"tic:options.showsynchronize", "Synchronize"},
          {"tic:bookmarks.addnew.noprompt(ERR_URL)", "Add to bookmarks"},
          kHome},
         true},
        {"repost.htm",
         "Warning: Page has Expired ",
         {{"tic:nav.err(repost.htm)", "More info"}, kBack, kRefresh, kHome},
         true},
        {"syntax.htm",
         "Invalid syntax error",
         {{"tic:nav.err(syntax.htm)", "More info"}, kBack, kRefresh, kSearch, kHome},
         true},
    };
    return table;
}

class LibraryPages : public ::testing::Test {
protected:
    tw::test::TestEnvironment environment;
};

TEST_F(LibraryPages, EveryPageHasItsTitleAndOnlyItsCommandLinksInOrder) {
    const QRegularExpression title("<title>(.*)</title>");
    // This pattern also matches anchors without an href, so such an anchor adds a text with no
    // partner and fails the comparison of texts. The dot does not match a line break, so each
    // link's text has to stand on one line of the source.
    const QRegularExpression anchor("<a\\b[^>]*>(.*?)</a>");
    const QRegularExpression href("<a\\b[^>]*\\bhref=\"([^\"]*)\"");
    for (const Page& page : pages()) {
        SCOPED_TRACE(page.name);
        const QByteArray bytes = resource(page.name);
        ASSERT_FALSE(bytes.isEmpty());
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString html = utf8(bytes);
        // The decoder knows only about bytes it has already seen, so this has to follow the
        // decoding.
        EXPECT_FALSE(utf8.hasError());
        EXPECT_TRUE(html.contains("<meta charset=\"UTF-8\">"));

        // Comparing with a list of one also rules out a second title.
        EXPECT_EQ(captures(html, title, 1), QStringList{page.title});

        QStringList expectedHrefs;
        QStringList expectedTexts;
        for (const Link& link : page.links) {
            expectedHrefs << link.href;
            expectedTexts << link.text;
        }
        EXPECT_EQ(captures(html, href, 1), expectedHrefs);
        EXPECT_EQ(captures(html, anchor, 1), expectedTexts);
    }
}

TEST_F(LibraryPages, EveryPageDisablesTheContextMenu) {
    // Captures the tag name, so the expected list shows that both html and body carry the handler,
    // once each and in that order.
    const QRegularExpression handler("<(html|body)\\b[^>]*\\boncontextmenu=\"return false\"");
    for (const Page& page : pages()) {
        const QString html = QString::fromUtf8(resource(page.name));
        EXPECT_EQ(captures(html, handler, 1), (QStringList{"html", "body"})) << page.name;
    }
}

TEST_F(LibraryPages, ErrorPagesShowTheErrorPictureFirstAndHaveASlotForTheFailedAddress) {
    for (const Page& page : pages()) {
        if (!page.errorPage) continue;
        SCOPED_TRACE(page.name);
        const QString html = QString::fromUtf8(resource(page.name));
        const qsizetype picture = html.indexOf("src=\"res://tw30plus.dll/gifs/error.gif\"");
        // indexOf gives -1 for text that is not there, which would pass the two order checks below
        // whenever the heading and paragraph exist.
        ASSERT_GE(picture, 0);
        // A page without the heading fails as well, since its position would be -1 and the
        // picture's is at least 0.
        EXPECT_LT(picture, html.indexOf("<h1>"));
        EXPECT_LT(picture, html.indexOf("<p"));
        EXPECT_EQ(html.count("id=\"failed-address\""), 1);
        // The address is filled in by the shared script, after the slot exists.
        const qsizetype script = html.indexOf("src=\"res://tw30plus.dll/errorpage.js\"");
        // A page without the script fails too, because -1 is not greater than the position of the
        // slot.
        EXPECT_GT(script, html.indexOf("id=\"failed-address\""));
    }
}

TEST_F(LibraryPages, OfflinePageTellsHowToReadThePageOffline) {
    // Collapses line breaks and indentation to single blanks, so a sentence may wrap in the page
    // source and still be found.
    const QString text = QString::fromUtf8(resource("offcancl.htm")).simplified();
    EXPECT_TRUE(text.contains("No Internet connection was detected"));
    EXPECT_TRUE(text.contains("available offline through the synchronisation options"));
}

TEST_F(LibraryPages, EveryResourceAPageRefersToIsCarried) {
    // The name ends at a quote, a closing bracket or "#", so the pattern works for attributes and
    // for url() in the style sheet, and drops a fragment.
    const QRegularExpression reference("res://tw30plus\\.dll/([^\"')#]*)");
    // The style sheet is searched along with the pages, because it refers to pictures of its own.
    QStringList sources{"library.css"};
    for (const Page& page : pages()) sources << page.name;
    int references = 0;
    for (const QString& source : sources) {
        for (const QString& name : captures(QString::fromUtf8(resource(source)), reference, 1)) {
            ++references;
            EXPECT_FALSE(resource(name).isEmpty())
                << qPrintable(source) << " -> " << qPrintable(name);
        }
    }
    // Guards against a pattern that matches nothing, which would let the loops above pass without
    // checking a single resource.
    EXPECT_GT(references, 0);
}

TEST_F(LibraryPages, SidePanelPagesLieOnTheirBackgroundAndTheOnlineOneEmbedsTheSiteExtras) {
    const QString css = QString::fromUtf8(resource("library.css"));
    // The part before url stops at the first closing brace, so the picture must belong to the
    // body.side rule itself and not to a later one.
    EXPECT_TRUE(QRegularExpression("body\\.side \\{[^}]*url\\(\"res://tw30plus\\.dll/custom/"
                                   "rid_wilogo\"\\)")
                    .match(css)
                    .hasMatch());
    const QRegularExpression frame("<iframe\\b[^>]*\\bsrc=\"([^\"]*)\"");
    for (const char* name : {"twwinfo.htm", "twwinfo2.htm"}) {
        EXPECT_TRUE(QString::fromUtf8(resource(name)).contains("<body class=\"side\"")) << name;
    }
    // The first side page must have no frame at all, while the second has exactly one, with the
    // site's address in it.
    EXPECT_EQ(captures(QString::fromUtf8(resource("twwinfo.htm")), frame, 1), QStringList());
    // The page is a fixed resource: it must follow the product domain the build is made for.
    EXPECT_EQ(captures(QString::fromUtf8(resource("twwinfo2.htm")), frame, 1),
              QStringList{QStringLiteral("http://www.") + tw::build::productDomain +
                          QStringLiteral("/browser/support/extra/")});
}

TEST_F(LibraryPages, PicturesHaveTheirFormatAndSize) {
    struct Picture {
        const char* name;
        const char* format;
        QSize size;
    };
    const QList<Picture> table{
        {"gifs/error.gif", "gif", {16, 16}},       {"gifs/fold.gif", "gif", {16, 16}},
        {"gifs/open.gif", "gif", {16, 16}},        {"gifs/list.gif", "gif", {16, 18}},
        {"custom/rid_wilogo", "jpeg", {256, 256}}, {"custom/rid_tw2k", "jpeg", {400, 300}},
        {"custom/rid_twdll", "jpeg", {360, 240}},
    };
    for (const Picture& p : table) {
        SCOPED_TRACE(p.name);
        // The custom pictures have no suffix in their names, so their format has to be recognised
        // from the bytes.
        QImageReader reader(kRoot + p.name);
        EXPECT_EQ(reader.format(), QByteArray(p.format));
        const QImage image = reader.read();
        // A picture that cannot be decoded gives a null image of size 0 by 0, so this check also
        // covers failed reading.
        EXPECT_EQ(image.size(), p.size);
    }
}

TEST_F(LibraryPages, SmallPicturesAreCutOutAgainstThePage) {
    // The corners lie outside every drawing, so they must show the page through.
    for (const char* name : {"gifs/error.gif", "gifs/fold.gif", "gifs/open.gif", "gifs/list.gif"}) {
        const QImage image(kRoot + name);
        // Has to stop the test here, because a null image has no pixels to ask for.
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << name;
        EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, 0)), 0) << name;
        // The opaque middle shows that the picture is not simply transparent all over. For the 16
        // by 18 list.gif this is the pixel at 8, 9.
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255) << name;
    }
}

}  // namespace
