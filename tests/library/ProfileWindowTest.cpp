/*
 * Works the profile manager window as a user would, through the Profiles() call of a library
 * object. That call blocks until the window closes, so runProfiles() queues the test's steps first
 * and they execute inside the window's own event loop. Message boxes are replaced by
 * ScriptedDialogs: an answer is queued before the click that raises the question, and the recorded
 * messages are looked at afterwards. The tests then read the store through a separate
 * RegistryAccess to see what was really written.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "library/object/RegistryAccess.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestEnvironment.h"
#include "tw30plus/TidewakeL.h"

using tw::library::RegistryAccess;
using tw::platform::ScriptedDialogs;
namespace msg = tw::platform;

namespace {

const QString kMain = QStringLiteral("\\TidewakeBrowser\\Main");
const QString kUsers = QStringLiteral("\\TidewakeBrowser\\Users");

// Hidden windows are skipped, so a closed window counts as gone even while its deletion is still
// pending.
QWidget* topLevel(const QString& objectName) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName && w->isVisible()) return w;
    }
    return nullptr;
}

// The profile manager as a test sees it while Profiles() runs.
struct ProfileWindow {
    QWidget* w;
    // The lookup goes by object name and class together, so a control of the right name but
    // another kind counts as missing. Asking for QWidget accepts whatever kind it is.
    template <typename T>
    T* get(const char* name) const {
        T* child = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // click() on a disabled button does nothing, so a step cannot get past a button that the
    // window has locked.
    void click(const char* name) const { get<QPushButton>(name)->click(); }
    bool enabled(const char* name) const { return get<QWidget>(name)->isEnabled(); }
    // setText() emits textChanged, so the window can react as it would to typing, for instance by
    // enabling cmdCreateOk.
    void type(const char* name, const QString& text) const { get<QLineEdit>(name)->setText(text); }
    QStringList listed() const {
        QStringList names;
        auto* list = get<QListWidget>("lstProfiles");
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names;
    }
    void select(const QString& name) const {
        auto* list = get<QListWidget>("lstProfiles");
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
    }
    QString selected() const { return get<QLineEdit>("txtSelected")->text(); }
    QString enabledLine() const { return get<QLabel>("lblEnabled")->text(); }
    bool creating() const { return get<QWidget>("fraCreate")->isVisible(); }
};

class ProfileWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::test::ensureApplication("test_library_profiles");
        object.reset(tw30plus_CreateTidewakeL());
        ASSERT_TRUE(object);
        object->Init("Tidewake Browser", "tidewake", env.programFolder(), "3.0.1");
        addProfile("anna");
        addProfile("Zed");
        // Zed is the enabled profile when a test starts and anna is not; the expectations about
        // buttons, labels and fallbacks build on this.
        registry.regWrite(kMain, "Current User", "Zed", 1);
    }
    void TearDown() override {
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void addProfile(const QString& name) {
        registry.regWrite(kUsers + "\\" + name, "UserName", name, 1);
    }
    // Runs Profiles() while `steps` drives the window; its result.
    qint32 runProfiles(const std::function<void(const ProfileWindow&)>& steps) {
        bool found = false;
        // Queued before the blocking call, so it fires once the window's event loop runs.
        QTimer::singleShot(0, [&] {
            QWidget* window = topLevel("frmProfile");
            if (!window) return;
            found = true;
            steps(ProfileWindow{window});
        });
        // A window left open by a failed step is closed, so a failure cannot hang the run.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* window = topLevel("frmProfile")) window->close();
        });
        // The guard is local, so it stops when this call returns and cannot close the window of a
        // later run.
        guard.start(30000);
        const qint32 result = object->Profiles();
        // If the window was not there when the timer fired, none of the checks in steps ran, and
        // the test could otherwise pass without having looked at anything.
        EXPECT_TRUE(found);
        EXPECT_EQ(topLevel("frmProfile"), nullptr);
        return result;
    }
    QVariant currentUser() { return registry.regRead(kMain, "Current User"); }
    QString desktop() const { return env.home() + "/Desktop/"; }

    tw::test::TestEnvironment env;
    ScriptedDialogs dialogs;
    RegistryAccess registry;
    std::unique_ptr<TidewakeL> object;
};

TEST_F(ProfileWindowTest, ListsDefaultFirstAndFollowsTheSelection) {
    const qint32 result = runProfiles([](const ProfileWindow& w) {
        EXPECT_EQ(w.w->windowTitle(), QStringLiteral("Tidewake Profiles"));
        EXPECT_EQ(w.listed(), QStringList({"Default", "anna", "Zed"}));
        // The selection starts on Default although Zed is enabled, so Default can be enabled but
        // not deleted. Selecting Zed turns both buttons round.
        EXPECT_EQ(w.selected(), QStringLiteral("Default"));
        EXPECT_EQ(w.enabledLine(), QStringLiteral("The currently enabled profile is: Zed"));
        EXPECT_TRUE(w.enabled("cmdEnable"));
        EXPECT_FALSE(w.enabled("cmdDelete"));
        w.select("Zed");
        EXPECT_EQ(w.selected(), QStringLiteral("Zed"));
        EXPECT_FALSE(w.enabled("cmdEnable"));
        EXPECT_TRUE(w.enabled("cmdDelete"));
        w.click("cmdStart");
    });
    // The result tells the caller how the window was left: 1 for cmdStart, 0 for cmdExit.
    EXPECT_EQ(result, 1);
}

TEST_F(ProfileWindowTest, CreatesAProfileWithShortcutAndEnablesIt) {
    // The plain name is taken, so the shortcut gets the numbered one.
    QFile taken(desktop() + "Tidewake for Berit.desktop");
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();

    const qint32 result = runProfiles([&](const ProfileWindow& w) {
        w.click("cmdCreate");
        EXPECT_TRUE(w.creating());
        // The list is locked while the create panel is open, so the selection cannot change under
        // it.
        EXPECT_FALSE(w.get<QWidget>("lstProfiles")->isEnabled());
        EXPECT_FALSE(w.enabled("cmdCreateOk"));
        for (const char* refused :
             {"default", "DeFault", "anna", "Anna", " ANNA ", "Zed", "a\\b", "  "}) {
            w.type("txtName", refused);
            EXPECT_FALSE(w.enabled("cmdCreateOk")) << refused;
        }
        w.type("txtName", " Berit ");
        EXPECT_TRUE(w.enabled("cmdCreateOk"));
        w.type("txtEmail", "first.last@example");
        w.click("cmdCreateOk");
        // The address is checked on the click, before the question about creating, so the single
        // message so far is the complaint. A failed ASSERT leaves just this lambda; the window
        // then stays open until the guard in runProfiles() closes it.
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].text,
                  QStringLiteral("The email address you entered\nwas not in a valid format."));
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Tidewake Profiles"));
        EXPECT_TRUE(w.creating());

        w.type("txtEmail", "anna@example.org");
        w.get<QCheckBox>("chkShortcut")->setChecked(true);
        w.get<QCheckBox>("chkEnable")->setChecked(true);
        // Has to come before the click, because the click runs through the question and the
        // creation before it returns.
        dialogs.answer(msg::vbYes);
        w.click("cmdCreateOk");
        ASSERT_EQ(dialogs.messages().size(), 2);
        EXPECT_EQ(dialogs.messages()[1].text,
                  QStringLiteral("Are you sure you want to create a Profile\nnamed Berit?"));
        EXPECT_EQ(dialogs.messages()[1].style, msg::vbYesNo | msg::vbQuestion);
        EXPECT_FALSE(w.creating());
        // A new profile is appended to the list, so Berit stands after Zed and not in alphabetical
        // order.
        EXPECT_EQ(w.listed(), QStringList({"Default", "anna", "Zed", "Berit"}));
        EXPECT_EQ(w.enabledLine(), QStringLiteral("The currently enabled profile is: Berit"));
        w.click("cmdExit");
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs.messages().size(), 2);  // no shortcut failure
    EXPECT_EQ(registry.regRead(kUsers + "\\Berit", "UserName"), QVariant(QString("Berit")));
    EXPECT_EQ(registry.regRead(kUsers + "\\Berit", "UserEmail"),
              QVariant(QString("anna@example.org")));
    EXPECT_EQ(currentUser(), QVariant(QString("Berit")));
    EXPECT_EQ(registry.regRead(kUsers + "\\anna", "UserName"), QVariant(QString("anna")));

    // The numbered file name is in lower case, while the Name line and the profile argument inside
    // the file keep the letters as typed.
    QFile shortcut(desktop() + "tidewake for berit0.desktop");
    ASSERT_TRUE(shortcut.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(shortcut.readAll());
    EXPECT_TRUE(text.contains("\nName=Tidewake for Berit\n"));
    EXPECT_TRUE(text.contains("\nExec=" + env.programFolder() + "tidewake -p \"Berit\"\n"))
        << text.toStdString();
}

TEST_F(ProfileWindowTest, AnsweringNoKeepsTheCreatePanelAndWritesNothing) {
    runProfiles([&](const ProfileWindow& w) {
        w.click("cmdCreate");
        w.type("txtName", "Carl");
        dialogs.answer(msg::vbNo);
        w.click("cmdCreateOk");
        EXPECT_TRUE(w.creating());
        // After No the typed name is selected, so the next key press replaces it.
        EXPECT_EQ(w.get<QLineEdit>("txtName")->selectedText(), QStringLiteral("Carl"));
        w.click("cmdCancel");
        EXPECT_FALSE(w.creating());
        EXPECT_TRUE(w.get<QWidget>("lstProfiles")->isEnabled());
        w.click("cmdExit");
    });
    // Read from the store, since a profile written in spite of the refusal might not show in the
    // window's list.
    QStringList names;
    registry.regEnum(kUsers, names);
    EXPECT_EQ(names, QStringList({"anna", "Zed"}));
}

TEST_F(ProfileWindowTest, ShortcutFailureIsReportedAndTheProfileStillCreated) {
    QFile blocker(env.root() + "/not-a-folder");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QFile dirs(env.root() + "/config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"" + QFile::encodeName(blocker.fileName()) + "\"\n");
    dirs.close();
    // The desktop is named both in the user-dirs file and in the environment, so the lookup ends
    // at the plain file whichever of them it uses.
    env.setEnv("XDG_DESKTOP_DIR", blocker.fileName());

    runProfiles([&](const ProfileWindow& w) {
        w.click("cmdCreate");
        w.type("txtName", "Bob");
        w.get<QCheckBox>("chkShortcut")->setChecked(true);
        // No answer is queued for the question here and the profile is still created, so the test
        // leans on the reply that ScriptedDialogs gives by default.
        w.click("cmdCreateOk");
        w.click("cmdExit");
    });
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].text,
              QStringLiteral("An error has occurred while attempting\nto create the Desktop "
                             "shortcut.\nIt will not be created."));
    EXPECT_EQ(dialogs.messages()[1].style, msg::vbInformation);
    EXPECT_EQ(dialogs.messages()[1].title, QStringLiteral("Tidewake Browser"));
    EXPECT_EQ(registry.regRead(kUsers + "\\Bob", "UserName"), QVariant(QString("Bob")));
    // chkEnable was left unticked, so Zed stays enabled.
    EXPECT_EQ(currentUser(), QVariant(QString("Zed")));
}

TEST_F(ProfileWindowTest, DeletingAProfileThatIsNotEnabledEnablesDefault) {
    runProfiles([&](const ProfileWindow& w) {
        w.select("anna");
        dialogs.answer(msg::vbYes);
        w.click("cmdDelete");
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].text,
                  QStringLiteral("Warning! This will delete the\n\nanna\n\nProfile and all it's "
                                 "related data. Continue?"));
        // vbDefaultButton2 makes No the preselected button, so pressing Enter by habit does not
        // delete the profile.
        EXPECT_EQ(dialogs.messages()[0].style,
                  msg::vbYesNo | msg::vbQuestion | msg::vbDefaultButton2);
        EXPECT_EQ(w.listed(), QStringList({"Default", "Zed"}));
        EXPECT_EQ(w.selected(), QStringLiteral("Default"));
        EXPECT_EQ(w.enabledLine(), QStringLiteral("The currently enabled profile is: Default"));
        EXPECT_FALSE(w.enabled("cmdEnable"));
        w.click("cmdExit");
    });
    // The store must agree with the label: deleting anna moved the enabled profile from Zed to
    // Default, though Zed itself was not deleted.
    EXPECT_EQ(currentUser(), QVariant(QString("Default")));
    EXPECT_FALSE(object->ProfileExists("anna"));
}

TEST_F(ProfileWindowTest, FailedDeleteIsReportedAndChangesNothing) {
    runProfiles([&](const ProfileWindow& w) {
        w.select("anna");
        // Another process removes the profile first.
        ASSERT_TRUE(registry.regDelete(kUsers + "\\anna"));
        dialogs.answer(msg::vbYes);
        w.click("cmdDelete");
        ASSERT_EQ(dialogs.messages().size(), 2);
        EXPECT_EQ(dialogs.messages()[1].text,
                  QStringLiteral("An error has occurred while attempting\nto delete the "
                                 "specified Profile."));
        EXPECT_EQ(dialogs.messages()[1].style, msg::vbExclamation);
        // A failed delete leaves the list, the selection and the enabled profile alone, unlike a
        // successful one, which falls back to Default.
        EXPECT_EQ(w.listed(), QStringList({"Default", "anna", "Zed"}));
        EXPECT_EQ(w.selected(), QStringLiteral("anna"));
        EXPECT_EQ(w.enabledLine(), QStringLiteral("The currently enabled profile is: Zed"));
        w.click("cmdExit");
    });
    EXPECT_EQ(currentUser(), QVariant(QString("Zed")));
}

TEST_F(ProfileWindowTest, EnablesTheSelectedProfileOnYes) {
    runProfiles([&](const ProfileWindow& w) {
        w.select("anna");
        // Answers are queued one at a time: No must leave Zed enabled, then the same click with
        // Yes enables anna. The message checked below at index 1 is therefore the second question.
        dialogs.answer(msg::vbNo);
        w.click("cmdEnable");
        EXPECT_EQ(w.enabledLine(), QStringLiteral("The currently enabled profile is: Zed"));
        dialogs.answer(msg::vbYes);
        w.click("cmdEnable");
        EXPECT_EQ(dialogs.messages()[1].text,
                  QStringLiteral("Are you sure you want to enable the\nanna Profile?"));
        EXPECT_EQ(w.enabledLine(), QStringLiteral("The currently enabled profile is: anna"));
        EXPECT_FALSE(w.enabled("cmdEnable"));
        w.click("cmdExit");
    });
    EXPECT_EQ(currentUser(), QVariant(QString("anna")));
}

TEST_F(ProfileWindowTest, LeavingAnUnfinishedProfileAsksFirst) {
    const struct {
        const char* button;
        const char* question;
        qint32 result;
    } cases[] = {
        {"cmdStart",
         "You have not finished creating this Profile.\nAre you sure you want to start Tidewake?",
         1},
        {"cmdExit", "Are you sure you want to quit before\nyou create this Profile?", 0},
    };
    for (const auto& c : cases) {
        // Both rounds share the fixture, so the messages of the first would otherwise be counted
        // in the second and shift the indexes.
        dialogs.clear();
        const qint32 result = runProfiles([&](const ProfileWindow& w) {
            w.click("cmdCreate");
            w.type("txtName", "Carl");
            dialogs.answer(msg::vbNo);
            w.click(c.button);
            // No keeps the window open with the unfinished profile; the Yes that follows is what
            // lets runProfiles() return.
            EXPECT_TRUE(w.w->isVisible()) << c.button;
            dialogs.answer(msg::vbYes);
            w.click(c.button);
        });
        EXPECT_EQ(result, c.result) << c.button;
        ASSERT_EQ(dialogs.messages().size(), 2);
        EXPECT_EQ(dialogs.messages()[0].text, QString::fromUtf8(c.question));
        EXPECT_EQ(dialogs.messages()[0].style,
                  msg::vbYesNo | msg::vbQuestion | msg::vbDefaultButton2);
    }
    // Neither round clicked cmdCreateOk, so the typed name must not have reached the store.
    QStringList names;
    registry.regEnum(kUsers, names);
    EXPECT_EQ(names, QStringList({"anna", "Zed"}));
}

}  // namespace
