// Reload in a real window after a failed address and a later page: the later page is the one
// reloaded, not the old failure.
#include "browser/navigation/PageUrl.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;

namespace {

class ReloadAfterError : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        server.page("/later", "Later page");
        startWindow();
    }
};

}  // namespace

TEST_F(ReloadAfterError, ReloadLoadsThePageOnShowNotAnEarlierFailure) {
    const QString failed = "http://127.0.0.1:1/gone";
    window->navigate(failed);
    ASSERT_TRUE(waitFor(
        [&] { return isLibraryErrorPage(window->currentAddress()) && !window->web1()->Busy(); }));
    EXPECT_EQ(window->lastFailedUrl(), failed);

    const QString later = server.url("/later");
    ASSERT_TRUE(go(later));
    EXPECT_TRUE(window->lastFailedUrl().isEmpty()) << window->lastFailedUrl().toStdString();

    const qsizetype asked = server.requests().count("/later");
    window->toolbarDropdown("Reload", QString(), "Full Refresh");
    EXPECT_TRUE(waitFor([&] { return server.requests().count("/later") > asked; }));
    ASSERT_TRUE(waitFor([&] { return !window->web1()->Busy(); }));
    EXPECT_EQ(window->currentAddress(), later);
}
