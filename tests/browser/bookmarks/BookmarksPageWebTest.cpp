// The bookmarks page in the engine we ship: in a real window's side panel its folders open
// and close with a click and from the keyboard, titles stay text, and an empty list gives
// the message instead of a page; the Save As HTML page shows its entries as text too.
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "browser/bookmarks/BookmarkHtmlExport.h"
#include "browser/bookmarks/BookmarkList.h"
#include "browser/panels/DizUzar.h"
#include "browser/program/Module1.h"
#include "platform/cmdbar/cMenu.h"
#include "tests/support/BookmarkRecords.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;
using tw::test::rec;

namespace {

const QString kHostile = QStringLiteral("Tools & <b id=injected>more</b>");

// What `script` gives back in `page`, as text.
QString evaluateIn(QWebEnginePage* page, const QString& script) {
    QString result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value.toString();
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << script.toStdString();
    return result;
}

class BookmarksPageInPanel : public WebWindowFixture {
protected:
    void showBookmarks(const QList<BookmarkRecord>& records) {
        startWindow();
        panel = window->dizUzar();
        ASSERT_NE(panel, nullptr);
        BookmarkList& list = bookmarkList();
        list.records = records;
        list.currentBookmarkFile = env->programFolder() + "mine.qdf3";
        tw::platform::cMenu* menu = window->menuObject();
        const int item = menu->indexOfKey("08BookMarks");
        ASSERT_GT(item, 0);
        menu->fireClick(item);
    }

    bool pageShown() {
        return waitFor([&] {
            return panel->view()->LocationUrl().contains("/twt_bmk") && !panel->view()->Busy();
        });
    }

    QString evaluate(const QString& script) { return evaluateIn(panel->view()->page(), script); }

    // The n-th folder heading (from 0), as the script of the page sees it.
    static QString heading(int n) {
        return QStringLiteral("document.querySelectorAll('li[id=foldheader]')[%1]").arg(n);
    }

    // Whether the entry titled `title` takes room on the page.
    bool shows(const QString& title) {
        return evaluate(QStringLiteral("String([...document.querySelectorAll('a')].some(a => "
                                       "a.textContent == '%1' && a.getClientRects().length > 0))")
                            .arg(title)) == "true";
    }

    // A real mouse click on the n-th folder heading; clicks before the page takes input are
    // lost, so it clicks again until the heading's state changes.
    void clickHeading(int n) {
        QWidget* input = panel->view()->view()->focusProxy();
        ASSERT_NE(input, nullptr);
        const QString before = evaluate(heading(n) + ".getAttribute('aria-expanded')");
        const QStringList at =
            evaluate("(r => Math.round(r.left + 20) + ',' + Math.round(r.top + r.height / 2))(" +
                     heading(n) + ".getBoundingClientRect())")
                .split(',');
        ASSERT_EQ(at.size(), 2);
        const QPoint point(at[0].toInt(), at[1].toInt());
        for (int attempt = 0; attempt < 5; ++attempt) {
            QTest::mouseClick(input, Qt::LeftButton, {}, point);
            if (waitFor(
                    [&] {
                        return evaluate(heading(n) + ".getAttribute('aria-expanded')") != before;
                    },
                    3000))
                return;
        }
        FAIL() << "the click on folder " << n << " changed nothing";
    }

    void press(Qt::Key key) {
        QWidget* input = panel->view()->view()->focusProxy();
        ASSERT_NE(input, nullptr);
        QTest::keyClick(input, key);
    }

    DizUzar* panel = nullptr;
};

const QList<BookmarkRecord> kFolders{
    BookmarkRecord{},
    rec(1, kHostile, "<folder>"),
    rec(2, "inner", "<folder>"),
    rec(3, "deep", "http://deep.example/"),
    rec(2, "shallow", "http://shallow.example/"),
    rec(1, "outside", "http://outside.example/"),
};

}  // namespace

TEST_F(BookmarksPageInPanel, FoldersOpenAndCloseOnClick) {
    showBookmarks(kFolders);
    ASSERT_TRUE(pageShown());
    EXPECT_EQ(evaluate(heading(0) + ".textContent"), kHostile);
    EXPECT_EQ(evaluate("String(document.getElementById('injected'))"), "null");

    // Folders start closed; what lies outside them is on show.
    EXPECT_TRUE(shows("outside"));
    EXPECT_FALSE(shows("shallow"));
    EXPECT_FALSE(shows("deep"));

    // Each step: the folder clicked, then what is on show after it.
    const struct {
        int folder;
        bool shallow;
        bool deep;
    } steps[] = {
        {0, true, false},   // the outer folder opens; the inner one stays closed
        {1, true, true},    // the inner folder opens
        {0, false, false},  // closing the outer folder hides all it holds
        {0, true, true},    // opening it again shows the inner folder as it was left
        {1, true, false},   // the inner folder closes alone
    };
    for (const auto& s : steps) {
        clickHeading(s.folder);
        EXPECT_EQ(shows("shallow"), s.shallow) << "after a click on folder " << s.folder;
        EXPECT_EQ(shows("deep"), s.deep) << "after a click on folder " << s.folder;
        EXPECT_TRUE(shows("outside"));
    }
    EXPECT_EQ(evaluate(heading(0) + ".getAttribute('aria-expanded')"), "true");
    EXPECT_EQ(evaluate(heading(1) + ".getAttribute('aria-expanded')"), "false");
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(BookmarksPageInPanel, FoldersOpenAndCloseFromTheKeyboard) {
    showBookmarks(kFolders);
    ASSERT_TRUE(pageShown());
    QWidget* input = panel->view()->view()->focusProxy();
    ASSERT_NE(input, nullptr);
    input->setFocus();
    // Tab reaches the first folder heading.
    for (int attempt = 0; attempt < 5; ++attempt) {
        press(Qt::Key_Tab);
        if (waitFor([&] { return evaluate("document.activeElement.id") == "foldheader"; }, 3000))
            break;
        evaluate("document.activeElement.blur()");
    }
    ASSERT_EQ(evaluate("document.activeElement.textContent"), kHostile);
    EXPECT_EQ(evaluate("document.activeElement.getAttribute('role')"), "button");

    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return shows("shallow"); }, 5000));
    EXPECT_FALSE(shows("deep"));
    EXPECT_EQ(evaluate(heading(0) + ".getAttribute('aria-expanded')"), "true");

    // Tab on to the inner folder: Space opens it, Enter closes it again.
    press(Qt::Key_Tab);
    ASSERT_TRUE(
        waitFor([&] { return evaluate("document.activeElement.textContent") == "inner"; }, 5000));
    press(Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return shows("deep"); }, 5000));
    press(Qt::Key_Enter);
    ASSERT_TRUE(waitFor([&] { return !shows("deep"); }, 5000));

    // Back on the outer folder, Enter closes it.
    evaluate(heading(0) + ".focus()");
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !shows("shallow"); }, 5000));
    EXPECT_TRUE(shows("outside"));
}

TEST_F(BookmarksPageInPanel, AnEmptyListGivesTheMessageAndNoPage) {
    showBookmarks({BookmarkRecord{}});
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text,
              "There are no Tidewake Bookmarks.\nA Bookmark file will not be made.");
    EXPECT_EQ(dialogs->messages()[0].title, "Tidewake III");
    EXPECT_NE(panel->title(), "BookMarks");
    EXPECT_FALSE(panel->shownAddress().contains("/twt_bmk"));
}

TEST(BookmarkHtmlExportInEngine, EntriesShowAsText) {
    tw::test::TestEnvironment env;
    const QString path = env.programFolder() + "export.htm";
    tw::test::writeAll(path, BookmarkHtmlExport::exportHtml(kFolders, "Anna", "http://home/"));
    QWebEngineView view;
    view.resize(800, 600);
    view.show();
    bool loaded = false;
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, [&](bool ok) { loaded = ok; });
    view.load(QUrl::fromLocalFile(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000));
    EXPECT_EQ(evaluateIn(view.page(), "document.querySelector('h3').textContent"), kHostile);
    EXPECT_EQ(evaluateIn(view.page(), "String(document.getElementById('injected'))"), "null");
    EXPECT_EQ(evaluateIn(view.page(),
                         "[...document.querySelectorAll('a')].filter(a => "
                         "a.getClientRects().length > 0).map(a => "
                         "a.textContent).join('|')"),
              "Tidewake III|deep|shallow|outside");
}
