/*
 * Drives the library's windows and objects through what its factories return. A message window
 * blocks its caller, so those tests queue a timer first, inspect the window from the timer's
 * callback and compare the findings once the call has returned. The splash window is steered by
 * action words instead and is deleted through the event loop, so it is gone only after the
 * deferred deletions have been delivered. The fixture gives each test its own environment and
 * object.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPolygon>
#include <QTest>
#include <QTimer>
#include <memory>

#include "library/windows/SplashOutline.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestEnvironment.h"
#include "tw30plus/SysInfoL.h"
#include "tw30plus/TidewakeL.h"

namespace {

// Finds hidden windows too, so a null result means that no such window exists, not just that it is
// out of sight.
QWidget* topLevel(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(objectName)) return w;
    }
    return nullptr;
}

class LibraryWindows : public ::testing::Test {
protected:
    void SetUp() override {
        tw::test::ensureApplication("test_library");
        object.reset(tw30plus_CreateTidewakeL());
        ASSERT_TRUE(object);
    }
    // Unload gets rid of a splash window that a test left behind. Its deletion is deferred, so it
    // is delivered here to keep the window out of the next test's topLevel() search.
    void TearDown() override {
        object->Splash("unload");
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    tw::test::TestEnvironment env;
    tw::platform::ScriptedDialogs dialogs;
    std::unique_ptr<TidewakeL> object;
};

// Filled by the timer callback while DisplayMessage blocks. If the window is not found, the
// defaults stay and the checks afterwards fail.
struct SeenMessage {
    bool shown = false;
    QString text;
    bool goneAfterClick = false;
};

TEST_F(LibraryWindows, MessageWindowClosesByItselfAndShowsTheShortenedText) {
    SeenMessage seen;
    QTimer::singleShot(50, [&] {
        QWidget* window = topLevel("frmMsg");
        if (!window) return;
        seen.shown = window->isVisible() && window->isModal();
        seen.text = window->findChild<QLabel*>("Label1")->text();
    });
    // Nothing in the test closes the window: only its timer can end this call.
    object->DisplayMessage(QString(52, QChar('x')));
    EXPECT_TRUE(seen.shown);
    // 52 characters become 48 plus three dots, 51 in total. The next test passes 51 characters and
    // gets them back unchanged, so 51 is the longest text shown whole.
    EXPECT_EQ(seen.text, QString(48, QChar('x')) + "...");
    EXPECT_EQ(topLevel("frmMsg"), nullptr);
}

TEST_F(LibraryWindows, MessageWindowClosesOnClickOnItsFrame) {
    SeenMessage seen;
    QTimer::singleShot(50, [&] {
        QWidget* window = topLevel("frmMsg");
        if (!window) return;
        seen.shown = window->isVisible();
        seen.text = window->findChild<QLabel*>("Label1")->text();
        auto* frame = window->findChild<QFrame*>("Frame1");
        QTest::mouseClick(frame, Qt::LeftButton, {}, frame->rect().center());
        // Read straight after the click, because the window also closes by itself and a later look
        // could not tell which of the two ended it.
        seen.goneAfterClick = !window->isVisible();
    });
    const QString text(51, QChar('y'));
    object->DisplayMessage(text);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, text);
    EXPECT_TRUE(seen.goneAfterClick);
}

TEST_F(LibraryWindows, SplashActionsIgnoreLetterCaseAndUnknownWords) {
    object->Splash("hide");
    object->Splash("Visible2", 1);
    // Neither word made a window: "hide" is not an action, and "Visible2" must not pass as a
    // longer form of "Visible".
    EXPECT_EQ(topLevel("frmSplash"), nullptr);

    object->Splash("VISIBLE", 1);
    QWidget* splash = topLevel("frmSplash");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    const double twips =
        tw::library::SplashOutline::twipsPerPixel(splash->screen()->logicalDotsPerInchX());
    EXPECT_EQ(splash->mask(),
              QRegion(QPolygon(tw::library::SplashOutline::scaled(1.0, 1.0, twips, twips)),
                      Qt::OddEvenFill));

    object->Splash("hide");
    EXPECT_TRUE(splash->isVisible());
    object->Splash("visible", 0);
    EXPECT_FALSE(splash->isVisible());
    object->Splash("show");
    EXPECT_TRUE(splash->isVisible());
    object->Splash("UnLoad");
    // The pointer can still be used here: unload hides the window at once, and the widget goes
    // away when the deferred deletions are delivered below.
    EXPECT_FALSE(splash->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(topLevel("frmSplash"), nullptr);
}

TEST_F(LibraryWindows, SplashFollowsTheStartUpSequence) {
    object->Init("Tidewake Browser", "tidewake", env.programFolder(), "3.0.1");
    object->Splash("Visible", 0);
    object->Splash("WindowState", 1);
    QWidget* splash = topLevel("frmSplash");
    // The window exists although it was asked to be invisible, so its state can be set before it
    // is first shown.
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->windowState().testFlag(Qt::WindowMinimized));
    object->Splash("Show", 0);
    object->Splash("WindowState", 0);
    object->Splash("Refresh", 0);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->windowState(), Qt::WindowNoState);
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("Tidewake Browser"));
    object->Splash("Visible", 0);
    object->Splash("Unload", 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(topLevel("frmSplash"), nullptr);
}

TEST_F(LibraryWindows, FactoriesAreExportedAndObjectsStartClean) {
    void* handle = dlopen(qPrintable(tw::test::stageDir() + "/libtw30plus.so"), RTLD_NOW);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto createL =
        reinterpret_cast<tw30plus_CreateTidewakeL_t>(dlsym(handle, "tw30plus_CreateTidewakeL"));
    auto createS =
        reinterpret_cast<tw30plus_CreateSysInfoL_t>(dlsym(handle, "tw30plus_CreateSysInfoL"));
    ASSERT_NE(createL, nullptr);
    ASSERT_NE(createS, nullptr);
    // This is the mangled name of tw::library::UrlTable::GetUrl. An internal C++ method must stay
    // out of the exported symbols.
    EXPECT_EQ(dlsym(handle, "_ZN2tw7library8UrlTable6GetUrlERK7QString"), nullptr);

    std::unique_ptr<TidewakeL> other(createL());
    EXPECT_EQ(other->MMoney(), 0);
    EXPECT_EQ(other->CCurrency(), 0);
    other->setMMoney(12345);
    EXPECT_EQ(other->MMoney(), 12345);
    EXPECT_EQ(object->MMoney(), 0);

    other->Init("Tidewake Browser", "tidewake", env.programFolder(), "3.0.1");
    // Init ran on the other object alone, yet both report the same version and addresses, whereas
    // the money value set above belongs to a single object.
    EXPECT_EQ(object->Version(), other->Version());
    EXPECT_FALSE(object->Version().isEmpty());
    EXPECT_EQ(object->GetUrl("HOME"), other->GetUrl("home"));

    std::unique_ptr<SysInfoL> info(createS());
    qint32 major = -1;
    qint32 minor = -1;
    EXPECT_EQ(info->WinVer(&major, &minor), QStringLiteral("Windows"));
    EXPECT_GE(major, 2);  // the kernel's
    EXPECT_TRUE(info->TempDir().endsWith('/'));
    dlclose(handle);
}

TEST_F(LibraryWindows, OperationsOnNothingFailQuietly) {
    // Init has not been called on this object and the file was not created. The calls must cope
    // with that without raising a dialog.
    EXPECT_FALSE(object->IsDefaultBrowser());
    QString file = env.programFolder() + "x.qdf3";
    EXPECT_FALSE(object->encryptToFile("k", file));
    EXPECT_FALSE(object->isValidTWFile(file));
    object->About("tidewake");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(LibraryWindows, ProfileExistsAndOfflineThroughTheObject) {
    object->regWrite("\\TidewakeBrowser\\Users\\Anna", "UserName", "Anna");
    EXPECT_TRUE(object->ProfileExists("Anna"));
    EXPECT_FALSE(object->ProfileExists("ANNA"));
    EXPECT_FALSE(object->IsGlobalOffline());
    // IsGlobalOffline answers from the same store that regWrite fills; while the value was absent,
    // the answer above was false.
    object->regWrite("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                     "GlobalUserOffline", 1, 4, false, tw30plus::HKEY_CURRENT_USER);
    EXPECT_TRUE(object->IsGlobalOffline());
}

}  // namespace
