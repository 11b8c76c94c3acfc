// Ctrl+D in a real window, read back the way the next start reads it, and the close of the
// last window taking the bookmark editor and the message window with it.
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

#include "browser/bookmarks/BookmarkList.h"
#include "browser/bookmarks/BookmarksMenu.h"
#include "browser/bookmarks/frmBmkEdit.h"
#include "browser/program/Module1.h"
#include "platform/cmdbar/cMenu.h"
#include "tests/support/WebWindowFixture.h"
#include "tw30plus/TidewakeL.h"

using namespace tw::browser;

namespace {

class BookmarkWindow : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        bookmarkList() = BookmarkList{};
        server.page("/tides", "Tide Tables");
        server.page("/long", QString(400, QChar('w')));
        startWindow();
    }
    void TearDown() override {
        StartupFixture::TearDown();
        bookmarkList() = BookmarkList{};
    }

    QString userFile() const {
        return module1().appPath + "twbmk_" + module1().libraryObject->UserName() + ".qdf3";
    }

    // Ctrl+D on the page at `path`, as the user presses it.
    void bookmark(const QString& path) {
        ASSERT_TRUE(go(server.url(path)));
        QApplication::setActiveWindow(window);
        QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier);
    }

    // A new process: settings read again, the first window's Bookmarks menu built.
    QStringList titlesAfterRestart() {
        closeAllWindows();
        resetModule1();
        bookmarkList() = BookmarkList{};
        module1().programFolder = env->programFolder();
        window = startFirstWindow();
        if (!window) return {"(no window)"};
        window->bookmarksMenu()->build();
        QStringList titles;
        const BookmarkList& list = bookmarkList();
        for (qsizetype i = 1; i < list.records.size(); ++i) titles << list.records[i].ttl;
        tw::platform::cMenu* menu = window->menuObject();
        bool shown = false;
        for (int i = 1; i <= menu->count() && !shown; ++i)
            shown = menu->caption(i) == "Tide Tables";
        EXPECT_TRUE(shown) << "the menu lacks the bookmark";
        return titles;
    }
};

}  // namespace

struct FirstCase {
    const char* name;
    const char* earlierFile;  // the user file before Ctrl+D; nullptr: none
    int before;               // records before the new ones
};

class FirstBookmark : public BookmarkWindow, public ::testing::WithParamInterface<FirstCase> {};

// The shipped default file holds two bookmarks; a user file left by an earlier run is the
// user's own and keeps what it holds.
TEST_P(FirstBookmark, GoesToTheUsersOwnFileWithoutQuestions) {
    const FirstCase& c = GetParam();
    if (c.earlierFile) {
        QFile file(userFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.earlierFile);
    }
    bookmark("/tides");
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages()[0].text.toStdString();
    EXPECT_EQ(window->statusPanelText(2), "Bookmark added: Tide Tables");
    EXPECT_EQ(text(kDefaultUser, "User Bookmarks File"), userFile());

    // Later bookmarks go to the same file, still without a question.
    bookmark("/long");
    EXPECT_TRUE(dialogs->messages().isEmpty());

    const QStringList titles = titlesAfterRestart();
    ASSERT_EQ(titles.size(), c.before + 2) << titles.join('|').toStdString();
    if (c.earlierFile) {
        EXPECT_EQ(titles[0], "Kept");
    }
    EXPECT_EQ(titles[c.before], "Tide Tables");
    EXPECT_EQ(titles[c.before + 1], QString(400, QChar('w')));
    EXPECT_EQ(bookmarkList().currentBookmarkFile, userFile());
}

INSTANTIATE_TEST_SUITE_P(
    Files, FirstBookmark,
    ::testing::Values(FirstCase{"none", nullptr, 2},
                      FirstCase{
                          "earlier",
                          "Halvorn Tidewake Browser <User Bookmarks for x>\r\nformat=qdf3\r\n"
                          "param=\r\ntag=\r\n\r\nlev=1\r\nttl=Kept\r\nurl=http://kept.example/\r\n",
                          1}),
    [](const ::testing::TestParamInfo<FirstCase>& info) { return std::string(info.param.name); });

TEST_F(BookmarkWindow, TheStatusTextIsCutToThePanel) {
    bookmark("/long");
    const QString shown = window->statusPanelText(2);
    EXPECT_TRUE(shown.startsWith("Bookmark added: www")) << shown.toStdString();
    EXPECT_LT(shown.size(), 400);
    EXPECT_TRUE(shown.endsWith("...")) << shown.toStdString();
}

// A user whose default is a file of their own, while the list comes from the program's file
// (the editor opened it): the user names the file and is asked about the default.
TEST_F(BookmarkWindow, WithADefaultOfTheirOwnTheUserIsAsked) {
    window->bookmarksMenu()->build();
    const QString own = env->root() + "/own.qdf3";
    module1().defaultBookmarkFile = own;
    const QString chosen = env->root() + "/chosen.qdf3";
    dialogs->answerText(chosen);
    dialogs->answer(tw::platform::vbNo);
    bookmark("/tides");
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_EQ(dialogs->messages()[0].kind, "save");
    EXPECT_EQ(dialogs->messages()[1].text,
              "Use this Bookmark file as your\nDefault Bookmark file?");
    EXPECT_EQ(bookmarkList().currentBookmarkFile, chosen);
    EXPECT_EQ(module1().defaultBookmarkFile, own);
    EXPECT_FALSE(QFile::exists(userFile()));
}

TEST_F(BookmarkWindow, ClosingTheLastWindowClosesTheEditorAndTheMessageWindow) {
    window->bookmarksMenu()->build();
    ASSERT_NE(frmBmkEdit::showFor(window), nullptr);
    window->openMessageWindow();
    QApplication::processEvents();
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) shown << w->metaObject()->className();
    }
    ASSERT_TRUE(shown.contains("tw::browser::frmBmkEdit")) << shown.join(' ').toStdString();
    ASSERT_TRUE(shown.contains("tw::browser::frmICQ")) << shown.join(' ').toStdString();

    // The application ends its event loop once no window is left; the guard ends it too,
    // with another code, when something stays open.
    QTimer::singleShot(0, window, [this] { window->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(30000);
    EXPECT_EQ(QApplication::exec(), 0);
    window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmBmkEdit::instance(), nullptr);
}
