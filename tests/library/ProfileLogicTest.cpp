/*
 * Checks the profile rules without opening a window: which names are listed, enabled, created and
 * deleted, how the desktop shortcut is named and written, and how long captions are cut. The
 * static rules run from tables of cases. The rest use a fixture whose registry object is handed to
 * a ProfileManager, which is loaded first and then changed. Results are read back from the manager
 * and from the store, since the two can differ after a failure.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "library/object/RegistryAccess.h"
#include "library/profiles/ProfileManager.h"
#include "library/profiles/ProfileShortcut.h"
#include "platform/text/CaptionFit.h"
#include "tests/support/TestEnvironment.h"

using tw::library::ProfileManager;
using tw::library::ProfileShortcut;
using tw::library::RegistryAccess;

namespace {

const QString kMain = QStringLiteral("\\TidewakeBrowser\\Main");
const QString kUsers = QStringLiteral("\\TidewakeBrowser\\Users");

class ProfileLogic : public ::testing::Test {
protected:
    void addProfile(const QString& name) {
        registry.regWrite(kUsers + "\\" + name, "UserName", name, 1);
    }
    QVariant userValue(const QString& profile, const QString& value) {
        return registry.regRead(kUsers + "\\" + profile, value);
    }
    tw::test::TestEnvironment env;
    RegistryAccess registry;
};

TEST(ProfileList, DefaultComesFirstAndOnlyOnce) {
    // Names are trimmed, blank ones dropped, and Default in whatever letter case is replaced by
    // one entry in front; the others keep their order. So "  ", " Bob ", "default" gives Default,
    // Bob.
    const struct {
        QStringList enumerated;
        QStringList listed;
    } cases[] = {
        {{}, {"Default"}},
        {{"anna", "Zed"}, {"Default", "anna", "Zed"}},
        {{"anna", "DEFAULT", "Zed"}, {"Default", "anna", "Zed"}},
        {{"  ", " Bob ", "default"}, {"Default", "Bob"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProfileManager::listFrom(c.enumerated), c.listed)
            << c.enumerated.join("|").toStdString();
    }
}

// The stored name is trimmed but compared with its letter case, so "  Anna " finds Anna, while
// "anna" falls back to Default, as do an unknown name and a missing key.
TEST(ProfileList, EnabledProfileMustNameAProfileExactly) {
    const QStringList keys{"Anna", "Zed"};
    const struct {
        QVariant currentUser;
        const char* enabled;
    } cases[] = {
        {QString("Zed"), "Zed"},      {QString("  Anna "), "Anna"},
        {QString("anna"), "Default"}, {QString("Nobody"), "Default"},
        {QString(), "Default"},       {RegistryAccess::missingKey(), "Default"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProfileManager::enabledFrom(c.currentUser, keys), QString(c.enabled))
            << c.currentUser.toString().toStdString();
    }
}

TEST_F(ProfileLogic, LoadReadsTheProfilesAndTheEnabledOne) {
    addProfile("Zed");
    addProfile("anna");
    registry.regWrite(kMain, "Current User", "Zed", 1);
    ProfileManager profiles(registry);
    profiles.load();
    // Zed was stored first, yet anna is listed before it, so the order ignores letter case; by
    // character code Z would precede a.
    EXPECT_EQ(profiles.listed(), QStringList({"Default", "anna", "Zed"}));
    EXPECT_EQ(profiles.enabled(), QStringLiteral("Zed"));
}

TEST_F(ProfileLogic, CreateIsOfferedOnlyForNewUsableNames) {
    addProfile("anna");
    ProfileManager profiles(registry);
    profiles.load();
    // The name is trimmed before it is tested, so "  Carl  " passes and "ANNA " clashes with anna.
    // The length limit is inclusive: 255 characters pass and 256 fail.
    const struct {
        QString typed;
        bool allowed;
    } cases[] = {
        {"Anna", false},  // the settings store would take it for anna's key
        {"ANNA ", false},
        {"anna", false},
        {" anna ", false},
        {"Default", false},
        {"DEFAULT", false},
        {" default ", false},
        {"", false},
        {"   ", false},
        {"  Carl  ", true},
        {"Work\\Main", false},  // would name a key below another one
        {"..\\..\\Main", false},
        {"a/b", false},  // would name a folder on the desktop
        {QString("a") + QChar(0) + "b", false},
        {"say \"hi\"", false},
        {"tab\there", false},
        {QString(255, 'x'), true},
        {QString(256, 'x'), false},
        {QString::fromUtf8("Zoë & Co."), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(profiles.canCreate(c.typed), c.allowed) << c.typed.toStdString();
    }
}

TEST(ProfileRules, EmailAddressNeedsADotAfterTheFirstAt) {
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"anna@example.org", true},
        {" anna@example.org ", true},
        {"anna.example.org", false},
        {"first.last@example", false},  // the dot before "@" does not count
        {"anna@example", false},
        {"anna@b@c.d", true},
        {"anna@.", true},
        {"@.", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProfileManager::isValidEmail(c.address), c.valid) << c.address;
    }
}

TEST(ProfileRules, EnableAndDeleteFollowTheSelection) {
    EXPECT_FALSE(ProfileManager::canDelete("Default"));
    EXPECT_FALSE(ProfileManager::canDelete("default"));
    EXPECT_TRUE(ProfileManager::canDelete("anna"));
}

TEST_F(ProfileLogic, CreateStoresTheProfileNameForABlankPersonName) {
    ProfileManager profiles(registry);
    profiles.load();
    profiles.create(" Anna ", "   ", " anna@example.org ");
    profiles.create("Bob", " Robert Smith ", "");
    // A blank person name is replaced by the trimmed profile name; one that was given is trimmed
    // and kept, as for Bob.
    EXPECT_EQ(userValue("Anna", "UserName"), QVariant(QString("Anna")));
    EXPECT_EQ(userValue("Anna", "UserEmail"), QVariant(QString("anna@example.org")));
    EXPECT_EQ(userValue("Bob", "UserName"), QVariant(QString("Robert Smith")));
    EXPECT_EQ(userValue("Bob", "UserEmail"), QVariant(QString("")));
    EXPECT_EQ(profiles.listed(), QStringList({"Default", "Anna", "Bob"}));
}

TEST_F(ProfileLogic, CreateNeverWritesOverAProfileOfTheSameNameInOtherLetters) {
    registry.regWrite(kUsers + "\\anna", "UserName", "Anna Berg", 1);
    registry.regWrite(kUsers + "\\anna", "UserEmail", "anna@example.org", 1);
    ProfileManager profiles(registry);
    profiles.load();
    // create() is called without asking canCreate() first, so it has to refuse by itself. The
    // store ignores letter case in key names, so writing below Anna would replace the values of
    // anna.
    for (const char* name : {"Anna", " ANNA ", "default"}) profiles.create(name, "Other", "o@x.y");
    EXPECT_EQ(userValue("anna", "UserName"), QVariant(QString("Anna Berg")));
    EXPECT_EQ(userValue("anna", "UserEmail"), QVariant(QString("anna@example.org")));
    EXPECT_EQ(profiles.listed(), QStringList({"Default", "anna"}));
}

TEST_F(ProfileLogic, DeletingAnyProfileEnablesDefault) {
    addProfile("anna");
    addProfile("Zed");
    registry.regWrite(kMain, "Current User", "Zed", 1);
    // A key below the profile's own makes sure that the whole branch is deleted, not just a key
    // without children.
    registry.regWrite(kUsers + "\\anna\\Sub", "x", "y", 1);
    ProfileManager profiles(registry);
    profiles.load();
    ASSERT_TRUE(profiles.remove("anna"));
    EXPECT_EQ(profiles.listed(), QStringList({"Default", "Zed"}));
    EXPECT_EQ(profiles.enabled(), QStringLiteral("Default"));
    // The enabled profile was Zed, not the deleted anna, and it still falls back to Default, in
    // the manager as well as in the store.
    EXPECT_EQ(registry.regRead(kMain, "Current User"), QVariant(QString("Default")));
    QStringList left;
    registry.regEnum(kUsers, left);
    EXPECT_EQ(left, QStringList({"Zed"}));
}

TEST_F(ProfileLogic, FailedOrRefusedDeleteChangesNothing) {
    addProfile("anna");
    addProfile("Zed");
    registry.regWrite(kMain, "Current User", "Zed", 1);
    ProfileManager profiles(registry);
    profiles.load();
    // Gone behind the window's back: the delete fails.
    ASSERT_TRUE(registry.regDelete(kUsers + "\\anna"));
    // The key is missing, so the deletion fails, and remove() has to stop before it changes its
    // list or the enabled profile.
    EXPECT_FALSE(profiles.remove("anna"));
    // Names that would reach the users key itself or keys beside it.
    for (const QString& name :
         {QString(""), QString(" "), QString("..\\Zed"), QString("\\"), QString("Default")}) {
        EXPECT_FALSE(profiles.remove(name)) << name.toStdString();
    }
    // The manager still lists anna because it keeps what load() read, while the store below holds
    // Zed alone.
    EXPECT_EQ(profiles.listed(), QStringList({"Default", "anna", "Zed"}));
    EXPECT_EQ(profiles.enabled(), QStringLiteral("Zed"));
    EXPECT_EQ(registry.regRead(kMain, "Current User"), QVariant(QString("Zed")));
    QStringList left;
    registry.regEnum(kUsers, left);
    EXPECT_EQ(left, QStringList({"Zed"}));
}

TEST(ProfileShortcutName, NumberedNameKeepsTheFolderCase) {
    QTemporaryDir dir;
    const QString desktop = dir.path() + "/My Desktop";
    ASSERT_TRUE(QDir().mkpath(desktop));
    const QString first = ProfileShortcut::fileName(desktop, "Tidewake for Anna");
    EXPECT_EQ(first, desktop + "/Tidewake for Anna.desktop");
    // Opening for writing creates the file, and the temporary object closes it at once; the second
    // call then finds the name taken.
    QFile(first).open(QIODevice::WriteOnly);
    // A taken name is put in lower case and numbered from 0 before the extension. The folder part
    // must stay as it is, because "my desktop" would be another folder on a case-sensitive file
    // system.
    EXPECT_EQ(ProfileShortcut::fileName(desktop, "Tidewake for Anna"),
              desktop + "/tidewake for anna0.desktop");
}

TEST(ProfileShortcutText, ExecLineCarriesTheQuotedProfileName) {
    // A target with a space is quoted, and the profile name is quoted in each case. "%" is doubled
    // because desktop entries use it for field codes. "$" needs a backslash inside quotes, and
    // that backslash is escaped once more as part of a string value, so the file holds two of
    // them.
    const struct {
        const char* target;
        const char* profile;
        const char* exec;
    } cases[] = {
        {"/opt/tw/tidewake", "Anna", "Exec=/opt/tw/tidewake -p \"Anna\"\n"},
        {"/home/a b/tidewake", "O'Brien & Co", "Exec=\"/home/a b/tidewake\" -p \"O'Brien & Co\"\n"},
        {"/opt/tw/tidewake", "100% $HOME", "Exec=/opt/tw/tidewake -p \"100%% \\\\$HOME\"\n"},
    };
    for (const auto& c : cases) {
        const QString text =
            ProfileShortcut::contents(c.target, {"-p", c.profile},
                                      QStringLiteral("Tidewake for ") + c.profile, "web-browser");
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.exec))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\nName=Tidewake for ") + c.profile + "\n"));
    }
    const QString text = ProfileShortcut::contents("/opt/tw/tidewake", {"-p", "Anna"},
                                                   "Tidewake for Anna", "/opt/tw/tidewake.png");
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nPath=/opt/tw\n"));
    EXPECT_TRUE(text.contains("\nIcon=/opt/tw/tidewake.png\n"));
}

TEST_F(ProfileLogic, ShortcutLandsOnTheDesktopThatXdgNames) {
    if (QStandardPaths::findExecutable("xdg-user-dir").isEmpty()) {
        GTEST_SKIP() << "xdg-user-dir is not installed";
    }
    // xdg-user-dir reads this file, so it has to be written and closed before the desktop folder
    // is looked up; $HOME in it stands for the test's home folder.
    QFile dirs(env.root() + "/config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    dirs.close();
    EXPECT_EQ(ProfileShortcut::desktopFolder(), env.home() + "/Schreibtisch");

    const QString made = ProfileShortcut::createProfileShortcut(
        env.programFolder() + "tidewake", {"-p", "Anna"}, "Tidewake for Anna");
    EXPECT_EQ(made, env.home() + "/Schreibtisch/Tidewake for Anna.desktop");
    QFile file(made);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The path is expected without quotes, which holds as long as the test's program folder has no
    // space in it.
    EXPECT_TRUE(text.contains("\nExec=" + env.programFolder() + "tidewake -p \"Anna\"\n"));
    EXPECT_TRUE(QFileInfo(made).permissions() & QFileDevice::ExeOwner);
}

TEST_F(ProfileLogic, ShortcutFailsWhenTheDesktopCannotHoldIt) {
    // The desktop named by the environment is a plain file.
    QFile blocker(env.root() + "/not-a-folder");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file cannot contain another file, so writing the shortcut fails whatever rights the
    // user running the tests has.
    env.setEnv("XDG_DESKTOP_DIR", blocker.fileName());
    EXPECT_EQ(ProfileShortcut::createProfileShortcut("/opt/tw/tidewake", {"-p", "Anna"},
                                                     "Tidewake for Anna"),
              QString());
}

TEST(CaptionFitting, LongNamesKeepWhatFitsAtTheAverageWidth) {
    const auto hundredPerChar = [](const QString& text) { return 100.0 * text.size(); };
    // At 100 units per character a width of 2400 holds 24 characters. A text of 25 keeps 24 and
    // then gains the dots, so the result is 27 long. The middle cut of 30 keeps 12 characters at
    // either end.
    const struct {
        int length;
        bool middle;
        const char* expected;  // empty: unchanged
        bool fixed;
    } cases[] = {
        {4, false, "", false},
        {24, false, "", false},
        {25, false, "abcdefghijklmnopqrstuvwx...", true},
        {30, true, "abcdefghijkl...stuvwxyzABCD", true},
    };
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEF");
    for (const auto& c : cases) {
        const QString text = alphabet.left(c.length);
        // Starts at the opposite of the expected answer, so fitCaption has to set the flag whether
        // or not it cuts the text.
        bool fixed = !c.fixed;
        const QString result = tw::platform::fitCaption(text, fixed, 2400, c.middle, hundredPerChar,
                                                        tw::platform::CaptionRule::ExactTwips);
        EXPECT_EQ(result, *c.expected ? QString(c.expected) : text) << c.length;
        EXPECT_EQ(fixed, c.fixed) << c.length;
    }
}

}  // namespace
