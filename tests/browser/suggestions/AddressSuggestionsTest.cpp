// The suggestion list over a bare address box, driven by real key events.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDBusConnection>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include "browser/history/History.h"
#include "browser/suggestions/AddressSuggestions.h"
#include "browser/suggestions/SuggestionService.h"
#include "browser/suggestions/SuggestionStore.h"
#include "platform/bus/MessageBus.h"
#include "tests/browser/history/HistoryTestSupport.h"
#include "tests/support/FakeLibrary.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestEnvironment.h"

using namespace tw::browser;

namespace {

// Checks the suggestion list under an address box by typing into a real QComboBox and looking at
// the list, the box text, the navigate signal and the keys left for the box. The fixture writes
// visits to a history file, lets the store read it, and then joins box and store through
// AddressSuggestions. The store works in the background, so the tests call waitForWork() and,
// where the list must follow, processEvents(). The last test runs the store behind
// SuggestionService and a message bus instead.
const QString kBlank = QStringLiteral("res://tw30plus.dll/blank.htm");

// The keys the suggestions leave to the box, as the box's own key handling would see them.
class KeysLeft : public QObject {
public:
    QList<int> keys;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) keys << static_cast<QKeyEvent*>(event)->key();
        return false;
    }
};

class Suggestions : public ::testing::Test {
protected:
    // The application has to exist before the fixture is built, because the QComboBox member is a
    // widget.
    static void SetUpTestSuite() { tw::test::ensureApplication("test_address_suggestions"); }

    // Order matters here: the history path and the store take the folder from env, and the store
    // takes library, so both come first. Members go in reverse order, so suggestions is destroyed
    // before the box and the store it was given.
    tw::test::TestEnvironment env;
    tw::test::FakeLibrary library;
    QString history = env.programFolder() + "twh_anna.dat";
    SuggestionStore store{&library, env.programFolder(), [this] {
                              return SuggestionStore::Files{history, {}, {}};
                          }};
    AddressMode mode = UrlMode;
    QComboBox box;
    KeysLeft left;
    std::unique_ptr<AddressSuggestions> suggestions;

    void SetUp() override {
        // The visit counts work against the expected order: the search page has 9 visits but its
        // host does not begin with "exa", so it still comes after the exam page with 1.
        visit("https://www.example.org/", "Example Domain", 5);
        visit("https://exams.test/", "Exam results", 1);
        visit("https://search.test/?q=example", "example - Search", 9);
        store.refresh();
        store.waitForWork();
        box.setEditable(true);
        box.addItems({"http://recent.test/", "http://older.test/"});
        // Adding items to an empty combo box selects the first one and puts its text in the edit
        // field, so the field is cleared before typing.
        box.setEditText(QString());
        box.installEventFilter(&left);
        box.lineEdit()->installEventFilter(&left);
        // Built after left was installed, because Qt calls the event filter installed last first;
        // left then sees just the keys that the suggestions did not take.
        suggestions = std::make_unique<AddressSuggestions>(&box, &store, [this] { return mode; });
        box.resize(400, 24);
        box.show();
        box.setFocus();
    }
    void visit(const QString& address, const QString& title, int times) {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(addHistoryEntry(history, address, title, kBlank));
    }
    void type(const QString& text) {
        QTest::keyClicks(&box, text);
        // The store looks at the files on the first keystroke and says when it is done.
        store.waitForWork();
        QCoreApplication::processEvents();
        // The typed letters are dropped so that a test sees only the keys it sends afterwards.
        left.keys.clear();
    }
    QStringList shown() const {
        QStringList out;
        if (!suggestions->isShown()) return out;
        for (int i = 0; i < suggestions->list()->count(); ++i)
            out << suggestions->list()->item(i)->data(Qt::UserRole).toString();
        return out;
    }
};

TEST_F(Suggestions, TypingShowsTheListAndDownUpChoose) {
    type("exa");
    EXPECT_EQ(shown(), (QStringList{"https://www.example.org/", "https://exams.test/",
                                    "https://search.test/?q=example"}));
    // -1 means that no row is chosen: two Downs go to 0 and 1, two Ups go back to 0 and -1, and
    // the typed text stays.
    EXPECT_EQ(suggestions->chosenRow(), -1);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(suggestions->chosenRow(), 1);
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(suggestions->chosenRow(), -1);
    EXPECT_TRUE(left.keys.isEmpty());
    EXPECT_EQ(box.currentText(), QStringLiteral("exa"));
}

TEST_F(Suggestions, EnterTakesTheChosenEntryOrGoesOnToTheBox) {
    QSignalSpy navigate(suggestions.get(), &AddressSuggestions::navigate);
    type("exa");
    // With no row chosen, Return closes the list and is passed on, so the box handles the typed
    // text itself.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_TRUE(navigate.isEmpty());
    EXPECT_EQ(left.keys, QList<int>{Qt::Key_Return});
    EXPECT_FALSE(suggestions->isShown());

    left.keys.clear();
    box.setEditText(QString());
    type("exa");
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Return);
    ASSERT_EQ(navigate.size(), 1);
    EXPECT_EQ(navigate[0][0].toString(), QStringLiteral("https://exams.test/"));
    EXPECT_EQ(box.currentText(), QStringLiteral("https://exams.test/"));
    EXPECT_FALSE(suggestions->isShown());
    EXPECT_TRUE(left.keys.isEmpty());
}

TEST_F(Suggestions, EscClosesAndKeepsTheText) {
    type("exam");
    ASSERT_TRUE(suggestions->isShown());
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(suggestions->isShown());
    EXPECT_EQ(box.currentText(), QStringLiteral("exam"));
    EXPECT_TRUE(left.keys.isEmpty());

    // A change of the files after Esc (a bookmark added, another process's visit) leaves the
    // list closed until the user types again.
    visit("https://exams.test/", "Exam results", 1);
    store.refresh();
    store.waitForWork();
    QCoreApplication::processEvents();
    EXPECT_FALSE(suggestions->isShown());
    // The text becomes "exams", which still matches the exam page, and typing opens the list
    // again.
    type("s");
    EXPECT_TRUE(suggestions->isShown());
}

TEST_F(Suggestions, AClickTakesTheEntry) {
    QSignalSpy navigate(suggestions.get(), &AddressSuggestions::navigate);
    type("exa");
    QListWidget* list = suggestions->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    ASSERT_EQ(navigate.size(), 1);
    EXPECT_EQ(navigate[0][0].toString(), QStringLiteral("https://search.test/?q=example"));
}

TEST_F(Suggestions, ShiftDelDeletesTheHistoryEntryFromTheFile) {
    type("exa");
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Delete, Qt::ShiftModifier);
    // Checked before waiting: the row is gone from the list at once and the next entry moves into
    // row 0, which stays chosen.
    EXPECT_EQ(shown(), (QStringList{"https://exams.test/", "https://search.test/?q=example"}));
    EXPECT_EQ(suggestions->chosenRow(), 0);
    // The file may be written after the list has changed, so the work must end before it is read.
    store.waitForWork();
    QStringList inFile;
    for (const HistoryRecord& r : tw::test::historyEntries(history)) inFile << r.url;
    EXPECT_FALSE(inFile.contains("https://www.example.org/"));
    // Nine visits to one address are one record, so the exam page and the search page make 2.
    EXPECT_EQ(inFile.size(), 2);
}

TEST_F(Suggestions, NoListForCommandsSearchesOrSearchMode) {
    for (const char* text : {"?exa", "tic:exa", "find", "go", "about:exa", "mp3"}) {
        box.setEditText(QString());
        type(QString::fromUtf8(text));
        EXPECT_FALSE(suggestions->isShown()) << text;
    }
    box.setEditText(QString());
    mode = SearchMode;
    type("exa");
    EXPECT_FALSE(suggestions->isShown());
}

TEST_F(Suggestions, WithoutAListTheBoxKeepsItsKeys) {
    // Nothing was typed, so no list is open and Down does what a combo box does with it, moving
    // from item 0 to 1.
    box.setCurrentIndex(0);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(left.keys, QList<int>{Qt::Key_Down});
    EXPECT_EQ(box.currentIndex(), 1);
}

TEST_F(Suggestions, TheWindowWritingTheBoxEndsTheList) {
    type("exa");
    ASSERT_TRUE(suggestions->isShown());
    box.setEditText("https://www.example.org/");
    EXPECT_FALSE(suggestions->isShown());
}

TEST(SuggestionsInAWindow, MovingTheWindowClosesTheList) {
    tw::test::ensureApplication("test_address_suggestions");
    tw::test::TestEnvironment env;
    tw::test::FakeLibrary library;
    const QString history = env.programFolder() + "twh_anna.dat";
    ASSERT_TRUE(addHistoryEntry(history, "https://www.example.org/", "Example", kBlank));
    SuggestionStore store(&library, env.programFolder(), [history] {
        return SuggestionStore::Files{history, {}, {}};
    });
    store.refresh();
    store.waitForWork();
    QWidget window;
    auto* box = new QComboBox(&window);
    box->setEditable(true);
    AddressSuggestions suggestions(box, &store, [] { return UrlMode; });
    window.resize(500, 300);
    window.show();
    box->setFocus();
    QTest::keyClicks(box, "exa");
    store.waitForWork();
    QCoreApplication::processEvents();
    ASSERT_TRUE(suggestions.isShown());
    window.move(window.pos() + QPoint(40, 40));
    QCoreApplication::processEvents();
    EXPECT_FALSE(suggestions.isShown());
}

TEST_F(Suggestions, HostileTitlesArePlainTextCut) {
    const QString longTitle = QString(300, u'x');
    visit("https://hostile.test/a", "<b>bold</b> \u202Egnirts\u202C <img src=x>", 1);
    visit("https://hostile.test/b", longTitle, 1);
    type("hostile");
    ASSERT_EQ(suggestions->list()->count(), 2);
    QString texts;
    // Both pages have one visit, so the two texts are joined rather than relying on their order.
    for (int i = 0; i < 2; ++i) texts += suggestions->list()->item(i)->text() + "\n";
    // Tags stay as visible characters, while the direction marks around the reversed word are
    // removed.
    EXPECT_TRUE(texts.contains("<b>bold</b> gnirts <img")) << texts.toStdString();
    EXPECT_FALSE(texts.contains(u'\u202E'));
    EXPECT_FALSE(texts.contains(longTitle));
    EXPECT_TRUE(texts.contains("xxx...")) << texts.toStdString();
}

TEST(SuggestionServiceTest, AnotherProcesssVisitAppears) {
    tw::test::ensureApplication("test_address_suggestions");
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    tw::test::TestEnvironment env;
    tw::test::FakeLibrary library;
    const QString history = env.programFolder() + "twh_anna.dat";
    ASSERT_TRUE(addHistoryEntry(history, "https://first.test/", "First", kBlank));
    using tw::platform::MessageBus;
    auto* ours = new MessageBus(QDBusConnection::sessionBus(), 111, QCoreApplication::instance());
    // Two bus objects with different numbers play two processes on one session bus.
    auto* theirs = new MessageBus(QDBusConnection::sessionBus(), 222, QCoreApplication::instance());
    SuggestionService::start(
        &library, env.programFolder(),
        [history] {
            return SuggestionStore::Files{history, {}, {}};
        },
        ours);
    SuggestionStore* store = SuggestionService::store();
    ASSERT_NE(store, nullptr);
    store->waitForWork();
    QCoreApplication::processEvents();
    EXPECT_TRUE(store->query("second").isEmpty());

    // The other process records a visit and tells the others.
    ASSERT_TRUE(addHistoryEntry(history, "https://second.test/", "Second", kBlank));
    // Listening starts before the message is sent, so an update cannot slip by unseen. An update
    // may come before the visit can be found, hence the loop, which fails after 10 seconds without
    // one.
    QSignalSpy updated(store, &SuggestionStore::updated);
    ASSERT_TRUE(theirs->send(tw::platform::BusMessage::History));
    while (store->query("second").isEmpty()) ASSERT_TRUE(updated.wait(10000));
    EXPECT_EQ(store->query("second").value(0).address, QStringLiteral("https://second.test/"));
    // The service was given the address of library, a local object, so it is stopped before the
    // test ends.
    SuggestionService::stop();
}

}  // namespace
