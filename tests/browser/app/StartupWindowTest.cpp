// The first window's whole load and close, with the real library and web engine.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>

#include "browser/app/frmBrowser.h"
#include "browser/program/Module1.h"
#include "browser/program/SettingsSaver.h"
#include "platform/instances/InstanceLock.h"
#include "platform/webview/cBrowser.h"
#include "tests/support/StartupFixture.h"

using namespace tw::browser;

namespace {
// The base fixture's SetUp runs first because it provides the store and env used here. With "App
// Path" set to the program folder Form_Load can succeed; a test of a broken installation has to
// delete the value again.
class StartupWindow : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        setText(kMain, "App Path", env->programFolder());
    }
};

const QString kGoHome = "res://tw30plus.dll/gohome.htm";
}  // namespace

TEST_F(StartupWindow, FirstStartOpensGoHomeAndFirstCloseWritesTheWindowValues) {
    frmBrowser* window = startFirstWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->web1()->LocationUrl(), kGoHome);
    // The title depends on the loaded page and can arrive after startFirstWindow has returned, so
    // it is waited for.
    EXPECT_TRUE(waitFor(
        [&] { return window->windowTitle() == "Welcome to Tidewake III - Tidewake Browser"; }));
    EXPECT_EQ(window->cboAddress()->currentText(), kGoHome);
    EXPECT_EQ(window->web1()->userAgent(),
              "Mozilla/4.0 (compatible; TidewakeIII; Win32; TWBR 3.0)");
    // The list keeps a 0 entry at index 0, so the first window's handle stands at index 1.
    EXPECT_EQ(module1().windowList.handles(), (QList<quintptr>{0, window->hWnd()}));
    // The splash came and went.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(w->isVisible() && w->objectName() == "frmSplash");
    }
    // Taken before the close, this shows that the load itself stores nothing new. The seven
    // further names in the next list are therefore written by close().
    EXPECT_EQ(valueNames(kDefaultUser), QStringList{"Default Browser"});

    window->close();
    EXPECT_EQ(
        valueNames(kDefaultUser),
        (QStringList{"Connection Check", "Default Browser", "DizUzar Last Width", "DizUzar Visible",
                     "ToolbarState", "User LastPage", "WindowPos", "WindowState"}));
    EXPECT_EQ(text(kDefaultUser, "User LastPage"), kGoHome);
    EXPECT_EQ(number(kDefaultUser, "DizUzar Visible"), 0);
    EXPECT_EQ(number(kDefaultUser, "Connection Check"), 0);
    // A missing value counts as 0 and fails the bound. Only a lower limit is checked, not an exact
    // width.
    EXPECT_GE(number(kDefaultUser, "DizUzar Last Width").value_or(0), 1000);
    EXPECT_EQ(text(kDefaultUser, "ToolbarState"), "111111111111111210135711");
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(StartupWindow, BlankStartTypeShowsAboutBlank) {
    setNumber(kDefaultUser, "User StartPage Type", 2);
    // The first-start test ends with 0 where nothing was stored. Starting from 2 here tells a kept
    // value from that default.
    setNumber(kDefaultUser, "Connection Check", 2);
    frmBrowser* window = startFirstWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->web1()->LocationUrl(), "res://tw30plus.dll/blank.htm");
    // The blank page adds no page title in front of the program's name.
    EXPECT_EQ(window->windowTitle(), "Tidewake Browser");
    window->close();
    // The blank page is no page to come back to; the prompt state 2 is kept.
    EXPECT_EQ(text(kDefaultUser, "User LastPage"), std::nullopt);
    EXPECT_EQ(number(kDefaultUser, "Connection Check"), 2);
}

TEST_F(StartupWindow, StartAddressAndHeadlines) {
    setNumber(kDefaultUser, "Use Headlines", 0);
    // The window is made by hand, not by startFirstWindow, so that the address can be set between
    // construction and Form_Load.
    auto* window = new frmBrowser();
    window->setStartAddress(kGoHome);
    ASSERT_TRUE(window->Form_Load());
    EXPECT_EQ(window->statusPanelText(2), "Tidewake Browser");
    EXPECT_EQ(window->indicatorText().trimmed().startsWith("Computer"), true);
    window->close();
}

TEST_F(StartupWindow, SaveSettingsDeletesTemporaryFilesAndRespectsOtherCopies) {
    frmBrowser* window = startFirstWindow();
    ASSERT_NE(window, nullptr);
    // File names are appended directly to this path, so it has to end with a separator.
    const QString folder = module1().appPath;
    // Three names begin with "twt_" and must go, whatever their extension. "twtx.tmp" lacks the
    // underscore and "keep.txt" is an ordinary file, so both must stay.
    for (const char* name :
         {"twt_bmk00000.tmp", "twt_hist00003.htm", "twt_noext", "keep.txt", "twtx.tmp"}) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // One temporary file is made read-only, so the clean-up has to remove it in spite of its
    // permissions.
    QFile::setPermissions(folder + "twt_bmk00000.tmp", QFile::ReadOwner);

    // Another copy runs and a second window is open: nothing is saved.
    OtherCopy other;
    // `other` lives to the end of the test, so all three saves run beside another copy. Only the
    // second window and the last argument change between them.
    module1().instanceLock = std::make_shared<tw::platform::InstanceLock>("tidewake");
    // This window is constructed but never loaded; that alone is enough to hold back even a forced
    // save.
    auto* second = new frmBrowser();
    saveSettings(window->currentAddress(), window->webInfoWidthTwips(), true);
    EXPECT_TRUE(QFile::exists(folder + "twt_noext"));
    EXPECT_EQ(text(kDefaultUser, "User LastPage"), std::nullopt);
    second->deleteLater();
    // deleteLater() only posts an event. It is delivered here by hand so that the second window is
    // really gone before the next save.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    saveSettings(window->currentAddress(), window->webInfoWidthTwips(),
                 false);  // not forced: skipped
    EXPECT_TRUE(QFile::exists(folder + "twt_noext"));

    // With one window left, the forced save goes through although the other copy still runs.
    saveSettings(window->currentAddress(), window->webInfoWidthTwips(), true);
    EXPECT_EQ(text(kDefaultUser, "User LastPage"), kGoHome);
    EXPECT_TRUE(QDir(folder).entryList({"twt_*"}, QDir::Files).isEmpty());
    EXPECT_TRUE(QFile::exists(folder + "keep.txt"));
    EXPECT_TRUE(QFile::exists(folder + "twtx.tmp"));
}

TEST_F(StartupWindow, MissingAppPathEndsTheLoad) {
    // Undoes what SetUp stored, so the load finds no installation.
    store->deleteValue(static_cast<qint32>(0x80000001u), kMain, "App Path");
    auto* window = new frmBrowser();
    EXPECT_FALSE(window->Form_Load());
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(
        dialogs->messages()[0].text,
        "Tidewake Browser was not properly installed.\n\nPlease rerun Tidewake Browser setup.");
    // A load that gives up must not leave its splash on the screen.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(w->isVisible() && w->objectName() == "frmSplash");
    }
    EXPECT_FALSE(window->isVisible());
    window->deleteLater();
}

TEST_F(StartupWindow, CommandLineProfileIsChosenBeforeTheSettingsAreRead) {
    const QString anna = "Software\\Halvorn\\TidewakeBrowser\\Users\\Anna";
    // The profile gets a home page of its own, which the -u address has to beat, and its own
    // "Default Browser" answer so that no question is asked for this user.
    setText(anna, "User HomePage", "http://anna.example/");
    setNumber(anna, "User StartPage Type", 0);
    setNumber(anna, "Default Browser", 0);
    module1().commandLine = "-u \"res://tw30plus.dll/blank.htm\" -p \"Anna\"";
    auto* window = new frmBrowser();
    ASSERT_TRUE(window->Form_Load());
    EXPECT_EQ(text(kMain, "Current User"), "Anna");
    EXPECT_EQ(module1().userKey, "\\TidewakeBrowser\\Users\\Anna");
    // The address switch wins over the profile's home page.
    EXPECT_TRUE(
        waitFor([&] { return window->currentAddress() == "res://tw30plus.dll/blank.htm"; }));

    // A later window of the process does not take the command line again: no address of its
    // own there, and the profile switch is not run a second time.
    setText(kMain, "Current User", "Default");
    auto* later = new frmBrowser();
    ASSERT_TRUE(later->Form_Load());
    EXPECT_EQ(text(kMain, "Current User"), "Default");
    // A condition that is never true just lets events run for 300 ms, giving an unwanted
    // navigation time to show itself.
    waitFor([] { return false; }, 300);
    EXPECT_NE(later->currentAddress(), "res://tw30plus.dll/blank.htm");
    later->close();
    // Put back to "Anna", so that the last check can tell an untouched value from a changed one.
    setText(kMain, "Current User", "Anna");

    // An unknown profile leaves "Current User" as it was.
    window->close();
    // The reset makes the program's state that of a new process, so the command line is taken
    // again. The folder and the endProcess hook have to be set anew, the hook so that an ending is
    // recorded instead of carried out.
    resetModule1();
    module1().programFolder = env->programFolder();
    module1().endProcess = [this](int code) { endedWith = code; };
    module1().commandLine = "-p \"Nobody\"";
    auto* second = new frmBrowser();
    ASSERT_TRUE(second->Form_Load());
    EXPECT_EQ(text(kMain, "Current User"), "Anna");
}
