// Reading the settings at the first start, without a window.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "browser/history/HistoryDate.h"
#include "browser/history/HistoryRecord.h"
#include "browser/program/LibraryInit.h"
#include "browser/program/Module1.h"
#include "browser/program/SettingsLoader.h"
#include "tests/support/StartupFixture.h"
#include "tw30plus/TidewakeL.h"

using namespace tw::browser;

namespace {
// Runs the library start and the settings load against a prepared settings store, then checks the
// global Module1 state, the values written back and the recorded messages. SetUp stores an App
// Path first, because loadSettings gives up without one. Tests that load more than once reset
// Module1 and set its program folder again before each load, so that nothing carries over from the
// load before. What stays in the store between loads is up to each test, which deletes or
// overwrites the values it used.
class SettingsLoad : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        setText(kMain, "App Path", env->programFolder());
    }
    // The order counts: the settings are read only once the library object has come up, and a
    // failure of either makes the whole load fail.
    bool load() { return initLibrary() && loadSettings(); }
};
}  // namespace

TEST_F(SettingsLoad, EmptyProfileGivesTheDefaults) {
    ASSERT_TRUE(load());
    const Module1& m = module1();
    // The key is kept without its "Software\\Halvorn" front, which the store paths used by these
    // tests do carry.
    EXPECT_EQ(m.userKey, "\\TidewakeBrowser\\Users\\Default");
    EXPECT_EQ(m.startPage, "res://tw30plus.dll/gohome.htm");
    EXPECT_EQ(m.historyDays, 30);
    EXPECT_TRUE(m.useAutoUpdate && m.useNetscapeBmks && m.useHeadlines && m.allowPopups);
    EXPECT_EQ(m.defaultBookmarkFile, env->programFolder() + "twbmk_Tidewake.hvn");
    EXPECT_EQ(m.linksFile, env->programFolder() + "twlnk_Tidewake.hvn");
    EXPECT_EQ(m.netscapeBmkPath, "");
    // -1 stands for no stored value here, since 0 or a positive number could be a real setting.
    EXPECT_EQ(m.downloadCtrl, -1);
    EXPECT_EQ(m.hostInfo, 128);
    // No profile named: the log-on name.
    EXPECT_EQ(m.historyFile, env->programFolder() + "twh_" + m.libraryObject->UserName() + ".dat");
    EXPECT_EQ(m.localHelpUrl, env->programFolder() + "help/index.html");
    EXPECT_FALSE(m.mainSiteUrl.isEmpty());
    EXPECT_TRUE(m.startupPending);
    // Nothing is written into the profile at start; the installation is recorded.
    EXPECT_EQ(valueNames(kDefaultUser), QStringList{"Default Browser"});
    // App Path is there from SetUp.
    EXPECT_EQ(valueNames(kMain),
              (QStringList{"App Name", "App Path", "App Version", "LastTimeDate"}));
    EXPECT_EQ(text(kMain, "App Name"), "tidewake");
    EXPECT_EQ(text(kMain, "App Version"), m.appVersion);
    EXPECT_EQ(valueNames(kComponents),
              (QStringList{"hvncmctl", "hvnsbtmr", "tidewake", "tw30plus"}));
    // The recorded version comes from the running library object, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(text(kComponents, "tw30plus"), m.libraryObject->Version());
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

// Nothing sets History Expiry here, so the default of 30 days applies: the record of 40 days ago
// has to go and the one of yesterday has to stay.
TEST_F(SettingsLoad, OldHistoryExpiresOnceTheFirstPageIsUp) {
    ASSERT_TRUE(load());
    const Module1& m = module1();
    auto record = [](const QString& url, int daysAgo) {
        HistoryRecord r;
        r.url = url;
        r.title = url;
        // Both visits get the same date, so the record's age is the same whichever of the two the
        // expiry looks at.
        r.firstVisit = r.lastVisit = toHistoryDate(QDateTime::currentDateTime().addDays(-daysAgo));
        r.visits = 1;
        return r.encode();
    };
    QFile file(m.historyFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(HistoryRecord::header() + record("http://old.example/", 40) +
               record("http://new.example/", 1));
    file.close();

    // The start leaves the file alone: the first page comes first.
    QCoreApplication::processEvents();
    // One header and two records, with the header taking the room of one record: 3 * kSize. After
    // the expiry one record is gone, which leaves 2 * kSize.
    EXPECT_EQ(QFileInfo(m.historyFile).size(), 3 * HistoryRecord::kSize);
    // Reports the first page as done, which is what sets the expiry going. The file may shrink
    // later than this call returns, hence the wait.
    module1().afterFirstPage.pageDone();
    ASSERT_TRUE(
        waitFor([&] { return QFileInfo(m.historyFile).size() == 2 * HistoryRecord::kSize; }));
    QFile kept(m.historyFile);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray bytes = kept.readAll();
    // Skipping kSize bytes passes the header and lands on the first record left. The size alone
    // would not tell which of the two was dropped.
    EXPECT_EQ(HistoryRecord::urlOf(bytes.constData() + HistoryRecord::kSize),
              "http://new.example/");
}

TEST_F(SettingsLoad, StartPageRules) {
    struct Case {
        std::optional<QVariant> type;  // text or number; none: missing
        QString home, last;
        QString expected;
    };
    const QString goHome = "res://tw30plus.dll/gohome.htm";
    const QString blank = "res://tw30plus.dll/blank.htm";
    // Type 0 takes the home page, 1 the last page and 2 the blank page; an unlisted number such as
    // 5 acts like 0. Text works if it reads as a number, so "1" gives the last page, while "abc"
    // or a missing type gives goHome. Type 1 with an empty last page also ends at goHome and does
    // not fall back to the stored home page.
    const Case cases[] = {
        {QVariant(0), "http://home.example/", "http://last.example/", "http://home.example/"},
        {QVariant(1), "http://home.example/", "http://last.example/", "http://last.example/"},
        {QVariant(1), "http://home.example/", "", goHome},
        {QVariant(2), "http://home.example/", "http://last.example/", blank},
        {QVariant(5), "http://home.example/", "", "http://home.example/"},
        {QVariant(QString("1")), "", "http://last.example/", "http://last.example/"},
        {QVariant(QString("abc")), "http://home.example/", "http://last.example/", goHome},
        {std::nullopt, "http://home.example/", "http://last.example/", goHome},
        {QVariant(0), " x ", "", goHome},
    };
    for (const Case& c : cases) {
        resetModule1();
        module1().programFolder = env->programFolder();
        // The store outlives the round. Without this, the row with no type would still find the
        // "abc" written by the row before it.
        store->deleteValue(static_cast<qint32>(0x80000001u), kDefaultUser, "User StartPage Type");
        if (c.type) {
            // Numbers and text are stored as different kinds of value, and the loader has to cope
            // with both, so each row is written in the kind it was given.
            if (c.type->typeId() == QMetaType::Int) {
                setNumber(kDefaultUser, "User StartPage Type", c.type->toInt());
            } else {
                setText(kDefaultUser, "User StartPage Type", c.type->toString());
            }
        }
        setText(kDefaultUser, "User HomePage", c.home);
        setText(kDefaultUser, "User LastPage", c.last);
        ASSERT_TRUE(load());
        EXPECT_EQ(module1().startPage, c.expected)
            << (c.type ? c.type->toString().toStdString() : "missing");
    }
}

TEST_F(SettingsLoad, NumbersAndSwitchesFallBackToDefaults) {
    struct Case {
        const char* name;
        QVariant stored;
        std::function<bool(const Module1&)> check;
    };
    // A value that cannot be used leaves the default, while a usable one counts even if it is 0.
    // For History Expiry, -3 and "abc" give 30, 0 stays 0, and " 12 " is read as 12 despite its
    // spaces. For the switches, "0" turns off, "no" is not a number and leaves the default on, and
    // 7 counts as on.
    const Case cases[] = {
        {"History Expiry", QVariant(-3), [](const Module1& m) { return m.historyDays == 30; }},
        {"History Expiry", QVariant(0), [](const Module1& m) { return m.historyDays == 0; }},
        {"History Expiry", QVariant(QString("abc")),
         [](const Module1& m) { return m.historyDays == 30; }},
        {"History Expiry", QVariant(QString(" 12 ")),
         [](const Module1& m) { return m.historyDays == 12; }},
        {"Use AutoUpdate", QVariant(QString("0")),
         [](const Module1& m) { return !m.useAutoUpdate; }},
        {"Use AutoUpdate", QVariant(QString("no")),
         [](const Module1& m) { return m.useAutoUpdate; }},
        {"Use Headlines", QVariant(0), [](const Module1& m) { return !m.useHeadlines; }},
        {"Allow Popups", QVariant(0), [](const Module1& m) { return !m.allowPopups; }},
        {"Allow Popups", QVariant(7), [](const Module1& m) { return m.allowPopups; }},
        {"Download Ctrl", QVariant(QString("64")),
         [](const Module1& m) { return m.downloadCtrl == 64; }},
        {"Download Ctrl", QVariant(QString("x")),
         [](const Module1& m) { return m.downloadCtrl == -1; }},
        {"Host Info", QVariant(0), [](const Module1& m) { return m.hostInfo == 0; }},
    };
    for (const Case& c : cases) {
        resetModule1();
        module1().programFolder = env->programFolder();
        if (c.stored.typeId() == QMetaType::Int) {
            setNumber(kDefaultUser, c.name, c.stored.toInt());
        } else {
            setText(kDefaultUser, c.name, c.stored.toString());
        }
        ASSERT_TRUE(load());
        EXPECT_TRUE(c.check(module1())) << c.name << " = " << c.stored.toString().toStdString();
        // Clears the row's value so that the next row starts from defaults again. The cutoff check
        // after the loop needs this too: the last load must find no History Expiry and so keep 30
        // days.
        store->deleteValue(static_cast<qint32>(0x80000001u), kDefaultUser, c.name);
    }
    // The history cutoff follows the kept days.
    EXPECT_LE(module1().historyCutoff.daysTo(QDateTime::currentDateTime()), 30);
}

TEST_F(SettingsLoad, ProfileAndDataFiles) {
    // A name of nothing but spaces counts as no name and leads to the Default profile.
    setText(kMain, "Current User", "   ");
    ASSERT_TRUE(load());
    EXPECT_EQ(module1().userKey, "\\TidewakeBrowser\\Users\\Default");

    const QString anna = "Software\\Halvorn\\TidewakeBrowser\\Users\\Anna";
    const QString bookmarks = env->root() + "/mine.qdf3";
    // Opening for writing creates an empty file, and the temporary closes it at the end of the
    // statement. The file only has to exist: gone.qdf4 below is never created, and its setting
    // therefore gives way to the default links file.
    QFile(bookmarks).open(QIODevice::WriteOnly);
    // The spaces around the name must not reach the key, which is expected to end in plain "Anna".
    setText(kMain, "Current User", " Anna ");
    setText(anna, "User Bookmarks File", bookmarks);
    setText(anna, "User Links File", env->root() + "/gone.qdf4");
    setText(anna, "Netscape Bmk Path", env->root());
    // Each slash becomes an underscore and the dots stay, so "Anna/../../x" turns into
    // "Anna_.._.._x", a single file name with no folders in it.
    setText(anna, "UserName", "Anna/../../x");
    resetModule1();
    module1().programFolder = env->programFolder();
    ASSERT_TRUE(load());
    EXPECT_EQ(module1().userKey, "\\TidewakeBrowser\\Users\\Anna");
    EXPECT_EQ(module1().defaultBookmarkFile, bookmarks);
    EXPECT_EQ(module1().linksFile, env->programFolder() + "twlnk_Tidewake.hvn");
    EXPECT_EQ(module1().netscapeBmkPath, env->root());
    // The user's name cannot lead the history file out of the program folder.
    EXPECT_EQ(module1().historyFile, env->programFolder() + "twh_Anna_.._.._x.dat");
    // A missing file's default is not written back.
    EXPECT_EQ(text(anna, "User Links File"), env->root() + "/gone.qdf4");
}

TEST_F(SettingsLoad, AppPathIsCorrectedOnlyWhenItReallyDiffers) {
    struct Case {
        QString stored;
        QString expected;
    };
    const QString actual = env->programFolder();
    // This folder exists and "missing" does not, yet both rows expect the correction: a stored
    // path that exists is still replaced if it is not the program folder.
    QDir().mkpath(env->root() + "/elsewhere");
    const Case cases[] = {
        {actual, actual},
        {actual.left(actual.size() - 1),
         actual.left(actual.size() - 1)},  // trailing "/" added in memory only
        // Letter case counts on this file system: an upper-case twin does not exist.
        {actual.toUpper(), actual},
        {env->root() + "/elsewhere/", actual},
        {env->root() + "/missing/", actual},
    };
    for (const Case& c : cases) {
        resetModule1();
        module1().programFolder = actual;
        // Overwrites both SetUp's value and whatever the previous row's load left in the store.
        setText(kMain, "App Path", c.stored);
        ASSERT_TRUE(load());
        EXPECT_EQ(text(kMain, "App Path"), c.expected) << c.stored.toStdString();
    }
}

TEST_F(SettingsLoad, MissingAppPathEndsWithItsMessage) {
    store->deleteValue(static_cast<qint32>(0x80000001u), kMain, "App Path");
    // The two steps are called separately, not through load(), to show that the library starts
    // well and the settings are what fails.
    ASSERT_TRUE(initLibrary());
    EXPECT_FALSE(loadSettings());
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(
        dialogs->messages()[0].text,
        "Tidewake Browser was not properly installed.\n\nPlease rerun Tidewake Browser setup.");
    EXPECT_EQ(dialogs->messages()[0].title, "Tidewake III - Error");
    // The mask keeps only the bits that choose the icon, so the buttons do not matter: vbCritical
    // is 16, and a style of 17 would still give 17 & 0x70 = 16.
    EXPECT_EQ(dialogs->messages()[0].style & 0x70, tw::platform::vbCritical);
    // The load stops before it records component versions, which a successful one does.
    EXPECT_EQ(valueNames(kComponents), QStringList());
}

TEST_F(SettingsLoad, UnregisteredLibraryIsReported) {
    // Without the CLSID key under its name the library object cannot be found, so initLibrary
    // itself must fail and leave the message.
    store->deleteLeafKey(static_cast<qint32>(0x80000000u), "tw30plus.TidewakeL\\CLSID");
    EXPECT_FALSE(initLibrary());
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text,
              "The Tidewake Library is not properly registered. \nPlease uninstall and reinstall "
              "Tidewake Browser.");
    EXPECT_EQ(dialogs->messages()[0].title, "Tidewake III - Error");
}

// The setting is read at each call, so the changes below take effect without another load. A blank
// value gives the built-in text, but one with content is returned as stored, with its outer
// spaces, unlike the profile name.
TEST_F(SettingsLoad, UserAgent) {
    ASSERT_TRUE(load());
    EXPECT_EQ(getUserAgent(), "Mozilla/4.0 (compatible; TidewakeIII; Win32; TWBR 3.0)");
    setText(kDefaultUser, "UserAgent", "   ");
    EXPECT_EQ(getUserAgent(), "Mozilla/4.0 (compatible; TidewakeIII; Win32; TWBR 3.0)");
    setText(kDefaultUser, "UserAgent", " Agent/1.0 ");
    EXPECT_EQ(getUserAgent(), " Agent/1.0 ");
}
