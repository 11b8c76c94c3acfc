// The address box of a real window suggests the pages visited before as the user types, and
// its Enter still belongs to the box unless the user chose a suggestion.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "browser/links/LinksBar.h"
#include "browser/program/Module1.h"
#include "browser/suggestions/AddressSuggestions.h"
#include "browser/suggestions/SuggestionService.h"
#include "browser/window/WindowChrome.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;

namespace {

class AddressSuggestionsWindow : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        server.page("/alpha-guide", "Alpha guide");
        server.page("/beta", "Beta notes");
        server.page("/find", "Results");
        setText(kMain, "App Path", env->programFolder());
        env->setEnv("TIDEWAKE_SEARCH_URL", server.url("/find?q="));
        window = startFirstWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(navigateAndWait(window, server.url("/alpha-guide")));
        ASSERT_TRUE(navigateAndWait(window, server.url("/beta")));
        ASSERT_TRUE(waitFor([] { return module1().afterFirstPage.done(); }));
        suggestions = window->findChild<AddressSuggestions*>();
        ASSERT_NE(suggestions, nullptr);
    }
    void TearDown() override {
        StartupFixture::TearDown();
        SuggestionService::stop();
    }

    QLineEdit* edit() const { return window->cboAddress()->lineEdit(); }

    // Types into the box as the user would, until the list offers `address`.
    bool typeUntilOffered(const QString& text, const QString& address) {
        edit()->clear();
        QTest::keyClicks(edit(), text);
        return waitFor([&] {
            if (!suggestions->isShown()) {
                // The store reads the visits off the window's thread: a keystroke asks again.
                QTest::keyClick(edit(), Qt::Key_Backspace);
                QTest::keyClicks(edit(), text.right(1));
                return false;
            }
            for (int i = 0; i < suggestions->list()->count(); ++i) {
                if (suggestions->list()->item(i)->data(Qt::UserRole).toString() == address)
                    return true;
            }
            return false;
        });
    }

    AddressSuggestions* suggestions = nullptr;
};

}  // namespace

TEST_F(AddressSuggestionsWindow, EnterTakesTheChosenSuggestionOrElseWhatWasTyped) {
    ASSERT_TRUE(typeUntilOffered("alpha gu", server.url("/alpha-guide")));
    // Nothing chosen: the typed words are searched for, as without the list.
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return server.requests().contains("/find?q=alpha%20gu"); }))
        << server.requests().join(' ').toStdString();
    EXPECT_FALSE(suggestions->isShown());
    ASSERT_TRUE(waitFor([&] { return !window->web1()->Busy(); }));

    const int before = int(server.requests().count("/alpha-guide"));
    ASSERT_TRUE(typeUntilOffered("alph", server.url("/alpha-guide")));
    QTest::keyClick(edit(), Qt::Key_Down);
    EXPECT_EQ(suggestions->chosenRow(), 0);
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return server.requests().count("/alpha-guide") > before; }));
    EXPECT_TRUE(waitFor([&] { return window->currentAddress() == server.url("/alpha-guide"); }));
}

// The window's address band is made before its load starts the library: the bookmark and
// links files are read once it has.
TEST_F(AddressSuggestionsWindow, TheLinksBarsLinksAreSuggestedToo) {
    QString mail;
    for (const LinkRecord& link : window->chrome()->linksBar().linksFromBar()) {
        if (link.name == "Free E-Mail") mail = link.address;
    }
    ASSERT_FALSE(mail.isEmpty());
    EXPECT_TRUE(typeUntilOffered("free e", mail));
}

TEST_F(AddressSuggestionsWindow, ABookmarkAddedIsSuggestedAsABookmark) {
    window->addCurrentPageToBookmarks(false);
    const QString beta = server.url("/beta");
    ASSERT_TRUE(typeUntilOffered("beta no", beta));
    EXPECT_TRUE(waitFor([&] {
        QTest::keyClick(edit(), Qt::Key_Backspace);
        QTest::keyClicks(edit(), "o");
        const QListWidgetItem* first = suggestions->list()->item(0);
        return first && first->data(Qt::UserRole).toString() == beta &&
               (first->data(Qt::UserRole + 1).toInt() & FromBookmarks);
    }));
}
