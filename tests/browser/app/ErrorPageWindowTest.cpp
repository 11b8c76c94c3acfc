// A page that fails in a real window: the library's error page shows, but neither the options
// dialog's "Current" nor the window's close takes it for a page, and the address box keeps
// what the user asked for.
#include <QComboBox>
#include <QLineEdit>

#include "browser/dialogs/frmOptions.h"
#include "browser/navigation/PageUrl.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;

namespace {

class ErrorPageWindow : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        server.page("/a", "Page A");
        server.route("/missing", {404, "text/html", "<html><body>nothing</body></html>"});
        startWindow();
    }

    // Navigates to `address` and waits for the error page that stands for it.
    bool fail(const QString& address) {
        window->navigate(address);
        return waitFor([&] {
            const QString shown = window->currentAddress();
            return isLibraryErrorPage(shown) && shown.endsWith("#" + address) &&
                   !window->web1()->Busy();
        });
    }
};

}  // namespace

TEST_F(ErrorPageWindow, TheFailedAddressStaysInTheAddressBox) {
    for (const QString& address : {server.url("/missing"), QString("http://127.0.0.1:1/gone")}) {
        ASSERT_TRUE(fail(address)) << window->currentAddress().toStdString();
        EXPECT_TRUE(waitFor([&] { return window->cboAddress()->currentText() == address; }))
            << window->cboAddress()->currentText().toStdString();
        // No error page joins the box's list (the start page, the library's own, does).
        for (int i = 0; i < window->cboAddress()->count(); ++i)
            EXPECT_FALSE(isLibraryErrorPage(window->cboAddress()->itemText(i)))
                << window->cboAddress()->itemText(i).toStdString();
        window->restoreAddressBox();
        EXPECT_EQ(window->cboAddress()->currentText(), address);
        // The File menu's recent pages name the failed address too.
        const RecentPages& recent = window->recentPages();
        ASSERT_GE(recent.current(), 0);
        EXPECT_EQ(recent.entries()[recent.current()].address, address);
        for (const RecentPages::Entry& entry : recent.entries())
            EXPECT_FALSE(isLibraryErrorPage(entry.address)) << entry.address.toStdString();
    }
}

TEST_F(ErrorPageWindow, CurrentRefusesAnErrorPageAsHomePage) {
    ASSERT_TRUE(go(server.url("/a")));
    ASSERT_TRUE(fail(server.url("/missing")));
    frmOptions options(*window);
    options.homePageBox()->setText("http://home.example/");
    dialogs->clear();
    options.cmdCurrent_Click();
    EXPECT_EQ(options.homePageBox()->text(), "http://home.example/");
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(dialogs->messages()[0].text,
              "The current page is an invalid Home Page.\nYou cannot select it.");
}

TEST_F(ErrorPageWindow, ClosingOnAnErrorPageKeepsTheLastRealPage) {
    setText(kDefaultUser, "User LastPage", "http://earlier.example/");
    ASSERT_TRUE(fail("http://127.0.0.1:1/gone"));
    window->close();
    EXPECT_EQ(text(kDefaultUser, "User LastPage"), "http://earlier.example/");
}
