/*
 * Opens the library's modal windows through the TidewakeL object and operates them by widget name.
 * A modal call does not return until its window closes, so whileShown() queues a zero timer first;
 * it fires inside the window's own event loop, where the test reads texts, clicks buttons and
 * finally closes the window. The default browser test also follows the answer into the registry
 * and the user's MIME defaults.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "library/object/RegistryAccess.h"
#include "platform/desktop/MimeAppsList.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TopLevelWindows.h"
#include "tw30plus/TidewakeL.h"

namespace {

using tw::test::shownWindow;

template <typename T>
T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(name);
    // EXPECT is used because ASSERT can't stand in a function that returns a value. The name in
    // the message tells which widget was missing.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class AboutWindows : public ::testing::Test {
protected:
    void SetUp() override {
        tw::test::ensureApplication("test_library_services");
        object.reset(tw30plus_CreateTidewakeL());
        ASSERT_TRUE(object);
        object->Init("Tidewake Browser", "tidewake", env.programFolder(), "3.0.1");
    }
    void TearDown() override {
        QTest::qWait(0);
        // Qt runs deferred deletes when control returns to an event loop, and none is running
        // here. Sending them by hand destroys the closed windows before the next test looks
        // through the top-level ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs `call`; `inside` gets the window once it shows (it must close it).
    void whileShown(const char* window, const std::function<void(QWidget*)>& inside,
                    const std::function<void()>& call) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            QWidget* w = shownWindow(window);
            // Leaves "shown" false, so a window that didn't open is reported after the call.
            if (!w) return;
            shown = true;
            EXPECT_TRUE(w->isModal());
            inside(w);
        });
        call();
        EXPECT_TRUE(shown) << window;
        EXPECT_EQ(shownWindow(window), nullptr) << window;
    }

    tw::test::TestEnvironment env;
    tw::platform::ScriptedDialogs dialogs;
    std::unique_ptr<TidewakeL> object;
};

TEST_F(AboutWindows, ProductWindowPagesAndScrolling) {
    whileShown(
        "frmAbout",
        [](QWidget* w) {
            EXPECT_EQ(child<QLabel>(w, "lblAppName")->text(), "Tidewake Browser");
            // The version comes from the call to About(), not from the "3.0.1" given to Init().
            EXPECT_EQ(child<QLabel>(w, "lblVersion")->text(), "3.00.0012");
            auto* first = child<QLabel>(w, "Label1_0");
            auto* second = child<QLabel>(w, "Label1_1");
            auto* more = child<QPushButton>(w, "cmd_0");
            auto* scroll = child<QScrollBar>(w, "VScroll1");
            EXPECT_EQ(first->text(), "Tidewake Browser Internet Browser\r\nVersion: 3.00.0012\r\n");
            EXPECT_TRUE(first->isVisible());
            EXPECT_FALSE(second->isVisible());

            // The same button switches both ways: it swaps the two pages and turns the arrows of
            // its caption.
            more->click();
            EXPECT_EQ(more->text(), "&More <<");
            EXPECT_FALSE(first->isVisible());
            EXPECT_TRUE(second->isVisible());
            // Ten lines are taller than the page: the scroll bar runs from 0 to 2.
            EXPECT_TRUE(scroll->isVisible());
            EXPECT_EQ(scroll->minimum(), 0);
            EXPECT_EQ(scroll->maximum(), 2);
            scroll->setValue(2);
            // Scrolled by two, the page starts at the third line. Four empty lines come before the
            // seventh, which holds the bug address.
            EXPECT_TRUE(second->text().startsWith("\r\n\r\n\r\n\r\nPlease report any bugs to  "));
            EXPECT_TRUE(second->text().contains("More info can be found at  "));

            more->click();
            EXPECT_EQ(more->text(), "&More >>");
            EXPECT_TRUE(first->isVisible());
            EXPECT_FALSE(second->isVisible());
            EXPECT_FALSE(scroll->isVisible());
            child<QPushButton>(w, "cmd_1")->click();
        },
        [&] { object->About("Tidewake", "Tidewake Browser", "3.00.0012"); });
}

TEST_F(AboutWindows, LibraryWindowShowsTheBuildTimeOfItsFile) {
    whileShown(
        "frmAboutTWLib",
        [&](QWidget* w) {
            EXPECT_EQ(child<QLabel>(w, "lblTitle")->text(), "Tidewake tw30plus");
            // Only the start is compared, because the build time that follows depends on the
            // library file.
            EXPECT_TRUE(
                child<QLabel>(w, "lblVersion")->text().startsWith(object->Version() + " [built: "));
            EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
            child<QPushButton>(w, "Command1")->click();
        },
        [&] { object->About("TidewakeLibrary"); });
}

TEST_F(AboutWindows, OtherKeysShowNothing) {
    // Keys are compared with their letter case: "Tidewake" and "TidewakeLibrary" open windows,
    // these spellings don't. With no window to wait for, the calls return at once.
    object->About("tidewake");
    object->About("TIDEWAKELIBRARY");
    object->About("");
    EXPECT_EQ(shownWindow("frmAbout"), nullptr);
    EXPECT_EQ(shownWindow("frmAboutTWLib"), nullptr);
}

TEST_F(AboutWindows, DefaultBrowserOfferThroughTheObject) {
    // Under the MIME applications standard this variable selects desktop-specific lists of
    // defaults. Emptying it keeps the result independent of the desktop the test runs on.
    env.setEnv("XDG_CURRENT_DESKTOP", "");
    tw::library::RegistryAccess registry;
    const QString profile = "\\TidewakeBrowser\\Users\\Default";
    EXPECT_FALSE(object->IsDefaultBrowser());
    whileShown(
        "frmDefault",
        [](QWidget* w) {
            EXPECT_TRUE(child<QCheckBox>(w, "Check1_0")->isChecked());
            child<QPushButton>(w, "cmdYes_0")->click();
        },
        [&] { EXPECT_TRUE(object->CheckDefaultBrowser()); });
    EXPECT_EQ(registry.regRead(profile, "Default Browser"), QVariant(1));
    EXPECT_TRUE(object->IsDefaultBrowser());
    EXPECT_EQ(tw::platform::MimeAppsList::userDefault("x-scheme-handler/https"),
              "tidewake.desktop");
    // Still the default: nothing is asked.
    EXPECT_FALSE(object->CheckDefaultBrowser());

    // Gives .html to another class. Losing this one type is enough for the offer to come back.
    registry.regWrite(".html", "", "htmlfile", 1, false, tw30plus::HKEY_CLASSES_ROOT);
    whileShown(
        "frmDefault",
        [](QWidget* w) {
            // The box starts out ticked, so this click clears it, and the stored value goes from 1
            // to 0.
            child<QCheckBox>(w, "Check1_0")->click();
            child<QPushButton>(w, "cmdNo_0")->click();
        },
        [&] { EXPECT_TRUE(object->CheckDefaultBrowser()); });
    EXPECT_EQ(registry.regRead(profile, "Default Browser"), QVariant(0));
    // The .html type still belongs to the other class, but the stored 0 now keeps the question
    // from being asked.
    EXPECT_FALSE(object->CheckDefaultBrowser());
}

}  // namespace
