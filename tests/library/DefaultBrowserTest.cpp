/*
 * Checks how the browser makes itself the desktop's default, recognises that it still is, and
 * decides whether to offer it. The first tests work on mimeapps.list text and on the bare rules
 * for the stored answer. The fixture then builds a private desktop where another browser is the
 * default, runs the real code against it, and asks xdg-mime for a second opinion. Being the
 * default rests on two places that must agree: the desktop's lists with the launcher, and the file
 * classes in the registry. Several tests break one of them after a successful takeover and expect
 * the loss to be noticed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "library/defaultbrowser/DefaultBrowser.h"
#include "library/defaultbrowser/DesktopDefault.h"
#include "library/object/LibraryState.h"
#include "library/object/RegistryAccess.h"
#include "platform/desktop/MimeAppsList.h"
#include "tests/support/TestEnvironment.h"
#include "tw30plus/TidewakeL.h"

using tw::library::DefaultBrowser;
using tw::library::DesktopDefault;
using tw::library::LibraryState;
using tw::library::RegistryAccess;
using tw::platform::MimeAppsList;

namespace {

// The order matters: kTypes.mid(2) below picks the two URL schemes.
const QStringList kTypes = {"text/html", "application/xhtml+xml", "x-scheme-handler/http",
                            "x-scheme-handler/https"};
const QString kMain = QStringLiteral("\\TidewakeBrowser\\Main");

TEST(MimeAppsListText, DefaultIsSetWithoutLosingOtherLines) {
    // Types the group lacks are added at its end, before the blank line that separates the next
    // group. A line that is already there keeps its place and its spelling, as TEXT/HTML does, but
    // its whole list of programs is replaced. In the removed associations just our entry goes; a
    // line left without entries disappears, while x.desktop stays.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "[Default Applications]\ntext/html=tw.desktop\nx-scheme-handler/https=tw.desktop\n"},
        // Lines of other types, other groups and comments stay where they are.
        {"# mine\n[Added Associations]\nimage/png=gimp.desktop;\n\n[Default Applications]\n"
         "text/plain=ed.desktop\nTEXT/HTML=other.desktop;tw.desktop;\n\n[Other]\nk=v\n",
         "# mine\n[Added Associations]\nimage/png=gimp.desktop;\n\n[Default Applications]\n"
         "text/plain=ed.desktop\nTEXT/HTML=tw.desktop\nx-scheme-handler/https=tw.desktop\n\n"
         "[Other]\nk=v\n"},
        // A second line for the same type would contradict the first: it goes.
        {"[Default Applications]\ntext/html=a.desktop\ntext/html=b.desktop\n",
         "[Default Applications]\ntext/html=tw.desktop\nx-scheme-handler/https=tw.desktop\n"},
        // Removed associations would hide the browser from the desktop.
        {"[Removed "
         "Associations]\ntext/html=tw.desktop;x.desktop;\nx-scheme-handler/https=tw.desktop;\n",
         "[Removed Associations]\ntext/html=x.desktop;\n\n[Default Applications]\n"
         "text/html=tw.desktop\nx-scheme-handler/https=tw.desktop\n"},
        // No closing line break, an entry with no "=" and garbage survive as they are.
        {"[Default Applications]\n=x\ngarbage",
         "[Default Applications]\n=x\ngarbage\n"
         "text/html=tw.desktop\nx-scheme-handler/https=tw.desktop\n"},
    };
    for (const auto& c : cases) {
        const QString after = MimeAppsList::withDefault(QString::fromUtf8(c.before), "tw.desktop",
                                                        {"text/html", "x-scheme-handler/https"});
        EXPECT_EQ(after, QString::fromUtf8(c.after)) << c.before;
        // Reading the result back ties the two functions together: what withDefault writes,
        // defaultIn must find, even under a key in capitals.
        for (const char* type : {"text/html", "x-scheme-handler/https"}) {
            EXPECT_EQ(MimeAppsList::defaultIn(after, type), "tw.desktop") << c.before;
        }
    }
}

TEST(MimeAppsListText, DefaultIsReadOnlyFromItsGroup) {
    // The key matches in any case, the first program of the list wins, and blanks around it are
    // dropped. The http line has no value, which reads the same as a type that is not listed: an
    // empty name.
    const QString text =
        "[Added Associations]\ntext/html=added.desktop;\n[Default Applications]\n"
        "Text/Html= first.desktop ; second.desktop;\nx-scheme-handler/http=\n";
    EXPECT_EQ(MimeAppsList::defaultIn(text, "text/html"), "first.desktop");
    EXPECT_EQ(MimeAppsList::defaultIn(text, "x-scheme-handler/http"), "");
    EXPECT_EQ(MimeAppsList::defaultIn(text, "image/png"), "");
    // A line before any group heading belongs to no group and is ignored.
    EXPECT_EQ(MimeAppsList::defaultIn("text/html=loose.desktop\n", "text/html"), "");
}

// Builds the stored number as a 32-bit integer variant. The type matters, since mayAsk() treats
// text such as "1" as no answer at all.
QVariant stored(int value) { return QVariant(qint32(value)); }

TEST(DefaultBrowserRules, StoredAnswerDecidesWhetherToAsk) {
    // 0 means no more questions, whoever is the default. 1 means ask again once the browser has
    // lost the role. Other numbers, text and a missing value count as no answer, so the question
    // comes even if the browser is the default.
    const struct {
        QVariant stored;
        bool stillOurs;
        bool asks;
    } cases[] = {
        {stored(0), false, false},
        {stored(0), true, false},
        {stored(1), true, false},
        {stored(1), false, true},
        {stored(2), true, true},
        {stored(-1), true, true},
        {QString("1"), true, true},  // text is no number
        {RegistryAccess::missingKey(), true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DefaultBrowser::mayAsk(c.stored, c.stillOurs), c.asks)
            << c.stored.toString().toStdString() << " " << c.stillOurs;
    }
    // Either flag gives 1; 0 needs both to be false. Accepting the offer therefore keeps the check
    // alive even when the second flag is not set.
    EXPECT_EQ(DefaultBrowser::valueToStore({true, false}), 1);
    EXPECT_EQ(DefaultBrowser::valueToStore({false, true}), 1);
    EXPECT_EQ(DefaultBrowser::valueToStore({false, false}), 0);
}

class DefaultBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These system folders stay empty of associations. xdgMime() points the tool at them so
        // that programs installed on the machine cannot influence the answers.
        QDir().mkpath(env.root() + "/system-data/applications");
        QDir().mkpath(env.root() + "/system-config");
        // The desktop's own lists name another browser before ours runs.
        writeFile(env.root() + "/data/applications/other.desktop",
                  "[Desktop Entry]\nType=Application\nName=Other\nExec=/usr/bin/other %u\n"
                  "MimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\n");
        writeFile(env.root() + "/config/mimeapps.list",
                  "[Default Applications]\ntext/html=other.desktop\n"
                  "x-scheme-handler/http=other.desktop\nx-scheme-handler/https=other.desktop\n"
                  "image/png=viewer.desktop\n");
        // Without a desktop name no desktop-specific list comes before mimeapps.list; one test
        // sets the name again to cover that case.
        env.setEnv("XDG_CURRENT_DESKTOP", "");
        // Desktops pass over entries whose program is missing.
        writeFile(env.programFolder() + "tidewake", "#!/bin/sh\n");
        // QFile creates files without execute permission, so it has to be added for the script to
        // count as a program.
        QFile::setPermissions(env.programFolder() + "tidewake",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        init(env.programFolder());
    }
    void TearDown() override { LibraryState::instance().reset(); }

    // Kept apart from SetUp so that a test can call it again with another folder, as if the
    // browser had been installed elsewhere. The folder ends in a slash, because the program name
    // is appended directly.
    void init(const QString& folder) {
        LibraryState::instance().Init(registry, "Tidewake Browser", "tidewake", folder,
                                      "3.00.0001");
    }
    // Returns nothing because ASSERT_TRUE needs a void function. A failed assertion leaves this
    // helper but not the test that called it.
    static void writeFile(const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text);
    }
    // A file that cannot be opened gives a null string, so the contains() checks on it simply
    // fail.
    static QString readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // xdg-mime itself, as another program would run it, in this test's private desktop.
    QString xdgMime(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // xdg-mime reads these to recognise the desktop and may then hand the work to that
        // desktop's own tool. Without them it takes its generic path, which reads the lists
        // directly.
        for (const char* name :
             {"XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
              "GNOME_DESKTOP_SESSION_ID", "DESKTOP_SESSION", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(name);
        }
        environment.insert("XDG_DATA_DIRS", env.root() + "/system-data");
        environment.insert("XDG_CONFIG_DIRS", env.root() + "/system-config");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start("xdg-mime", arguments);
        // False also covers a program that could not be started. The text matches no launcher
        // name, so the comparison fails with a readable reason.
        if (!process.waitForFinished(30000)) return "(xdg-mime did not finish)";
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    // An empty value name stands for the key's default value, where file classes keep their
    // command, icon or class name.
    QString classValue(const QString& key) {
        return registry.regRead(key, "", false, tw30plus::HKEY_CLASSES_ROOT).toString();
    }
    QVariant answerStored() {
        return registry.regRead(LibraryState::instance().profileKey(), "Default Browser");
    }

    tw::test::TestEnvironment env;
    RegistryAccess registry;
};

TEST_F(DefaultBrowserTest, BecomesTheDefaultForTheDesktopAndTheFileClass) {
    ASSERT_FALSE(QStandardPaths::findExecutable("xdg-mime").isEmpty()) << "xdg-utils missing";
    // Confirms the starting point: the rival answers for both schemes, so a later change must come
    // from the call under test.
    for (const QString& type : kTypes.mid(2))
        EXPECT_EQ(xdgMime({"query", "default", type}), "other.desktop");
    // .html gets a class while .htm is left without one, which lets the backups below show both
    // situations.
    registry.regWrite(".html", "", "htmlfile", 1, false, tw30plus::HKEY_CLASSES_ROOT);
    EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser(registry));

    ASSERT_TRUE(DefaultBrowser::BeTheDefaultBrowser(registry));

    for (const QString& type : kTypes) {
        EXPECT_EQ(xdgMime({"query", "default", type}), "tidewake.desktop") << type.toStdString();
    }
    // The list held an entry for a type the browser does not claim; it must survive the rewrite.
    EXPECT_TRUE(
        readFile(env.root() + "/config/mimeapps.list").contains("image/png=viewer.desktop\n"));
    const QString browser = env.programFolder() + "tidewake";
    // The launcher takes %u, the desktop's placeholder for an address, while the registry command
    // below takes %1. Both must name the program by its full path.
    EXPECT_TRUE(readFile(env.root() + "/data/applications/tidewake.desktop")
                    .contains("\nExec=" + browser + " %u\n"));
    EXPECT_EQ(classValue("NEtFileTidewakeBrowser\\shell\\open\\command"), browser + " %1");
    EXPECT_EQ(classValue("NEtFileTidewakeBrowser\\DefaultIcon"), browser);
    EXPECT_EQ(classValue(".htm"), "NEtFileTidewakeBrowser");
    EXPECT_EQ(classValue(".html"), "NEtFileTidewakeBrowser");
    // The classes that were replaced are kept under the main key, one value for each extension.
    EXPECT_EQ(registry.regRead(kMain, "Old HTML").toString(), "htmlfile");
    EXPECT_EQ(registry.regRead(kMain, "Old HTM").toString(), "");  // pointed nowhere
    EXPECT_TRUE(DefaultBrowser::IsDefaultBrowser(registry));

    // A second call backs up the browser's own class.
    ASSERT_TRUE(DefaultBrowser::BeTheDefaultBrowser(registry));
    EXPECT_EQ(registry.regRead(kMain, "Old HTML").toString(), "NEtFileTidewakeBrowser");
    EXPECT_EQ(registry.regRead(kMain, "Old HTM").toString(), "NEtFileTidewakeBrowser");
}

TEST_F(DefaultBrowserTest, LauncherItWritesIsAValidDesktopEntry) {
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-utils missing";
    // Blanks and & need quoting in an Exec line, and a bare % would start a field code. The same
    // path must also be recognised when IsDefaultBrowser() reads the entry back below.
    init(env.root() + "/a folder with blanks & 100%/");
    ASSERT_TRUE(DefaultBrowser::BeTheDefaultBrowser(registry));
    QProcess process;
    process.start(validator, {DesktopDefault::launcherPath()});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().constData();
    EXPECT_TRUE(DefaultBrowser::IsDefaultBrowser(registry));
}

TEST_F(DefaultBrowserTest, AnotherProgramTakingOverIsNoticed) {
    ASSERT_TRUE(DefaultBrowser::BeTheDefaultBrowser(registry));
    // With 1 stored the question depends on whether the browser is still the default, which is
    // what the rest of this test changes.
    registry.regWrite(LibraryState::instance().profileKey(), "Default Browser", 1, 4);
    int asked = 0;
    const auto ask = [&] {
        ++asked;
        // Declines the offer but leaves further checks on, so 1 is stored again and the rival
        // stays in place.
        return DefaultBrowser::Answer{false, true};
    };
    EXPECT_FALSE(DefaultBrowser::CheckDefaultBrowser(registry, ask));

    // Another browser takes https over the desktop's way; the file class still points here.
    xdgMime({"default", "other.desktop", "x-scheme-handler/https"});
    EXPECT_EQ(xdgMime({"query", "default", "x-scheme-handler/https"}), "other.desktop");
    EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser(registry));
    EXPECT_TRUE(DefaultBrowser::CheckDefaultBrowser(registry, ask));
    // The count covers both calls: the first, made while the browser was still the default, did
    // not ask.
    EXPECT_EQ(asked, 1);
}

TEST_F(DefaultBrowserTest, MovedInstallationIsNoLongerTheDefault) {
    ASSERT_TRUE(DefaultBrowser::BeTheDefaultBrowser(registry));
    // The launcher and the command still name the old folder. Comparing names alone would miss
    // this; the program path has to match as well.
    init(env.root() + "/elsewhere/");
    EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser(registry));
}

TEST_F(DefaultBrowserTest, DesktopSpecificListThatWouldWinIsChangedToo) {
    // Each name in the list, in lower case, can have its own file: ubuntu-mimeapps.list, then
    // gnome-mimeapps.list. Such a file is consulted before the plain mimeapps.list.
    env.setEnv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    writeFile(env.root() + "/config/gnome-mimeapps.list",
              "[Default Applications]\nx-scheme-handler/http=other.desktop\n");
    // Shows that the GNOME list really wins at first; otherwise the change checked below would
    // prove nothing.
    EXPECT_EQ(MimeAppsList::userDefault("x-scheme-handler/http"), "other.desktop");
    ASSERT_TRUE(DefaultBrowser::BeTheDefaultBrowser(registry));
    EXPECT_EQ(MimeAppsList::userDefault("x-scheme-handler/http"), "tidewake.desktop");
    // The Ubuntu list did not exist and must not be created, although it would come first.
    EXPECT_FALSE(QFile::exists(env.root() + "/config/ubuntu-mimeapps.list"));
    EXPECT_TRUE(DefaultBrowser::IsDefaultBrowser(registry));
}

TEST_F(DefaultBrowserTest, UnwritableListIsReportedAsFailure) {
    // A folder where the list should be: nothing can replace it.
    ASSERT_TRUE(QFile::remove(env.root() + "/config/mimeapps.list"));
    // The inner folder keeps the outer one from being empty, so a plain folder removal fails too.
    ASSERT_TRUE(QDir().mkpath(env.root() + "/config/mimeapps.list/x"));
    EXPECT_FALSE(DefaultBrowser::BeTheDefaultBrowser(registry));
    EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser(registry));
}

TEST_F(DefaultBrowserTest, OfferStoresTheAnswer) {
    // The result says whether the question was asked, not whether the browser became the default:
    // {false, true} returns true and changes no association. The stored 7 is no known answer, so
    // it is asked about and replaced by 0.
    const struct {
        QVariant before;  // invalid: nothing stored
        DefaultBrowser::Answer answer;
        bool asked;
        int after;
        bool madeDefault;
    } cases[] = {
        {QVariant(), {true, true}, true, 1, true},
        {QVariant(), {false, true}, true, 1, false},
        {QVariant(), {false, false}, true, 0, false},
        {stored(0), {true, true}, false, 0, false},  // never asked again
        {stored(7), {false, false}, true, 0, false},
    };
    for (const auto& c : cases) {
        // Clears what the previous case stored. The .html class is put back for the same reason,
        // because an accepted offer leaves it pointing at the browser and the next case would look
        // accepted too.
        registry.regDelete(LibraryState::instance().profileKey());
        registry.regWrite(".html", "", "htmlfile", 1, false, tw30plus::HKEY_CLASSES_ROOT);
        if (c.before.isValid()) {
            registry.regWrite(LibraryState::instance().profileKey(), "Default Browser", c.before,
                              4);
        }
        bool asked = false;
        const bool result = DefaultBrowser::CheckDefaultBrowser(registry, [&] {
            asked = true;
            return c.answer;
        });
        EXPECT_EQ(result, c.asked);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(answerStored(), stored(c.after));
        EXPECT_EQ(classValue(".html") == "NEtFileTidewakeBrowser", c.madeDefault);
    }
}

TEST_F(DefaultBrowserTest, HtmOursButHtmlNotAsksAgain) {
    ASSERT_TRUE(DefaultBrowser::BeTheDefaultBrowser(registry));
    // The desktop's lists and .htm still point here, so this one extension is the sole difference.
    // Both extensions have to be ours, and with 1 stored the loss brings the question back.
    registry.regWrite(".html", "", "htmlfile", 1, false, tw30plus::HKEY_CLASSES_ROOT);
    registry.regWrite(LibraryState::instance().profileKey(), "Default Browser", 1, 4);
    EXPECT_FALSE(DefaultBrowser::IsDefaultBrowser(registry));
    EXPECT_TRUE(DefaultBrowser::CheckDefaultBrowser(registry, [] {
        return DefaultBrowser::Answer{false, true};
    }));
}

}  // namespace
