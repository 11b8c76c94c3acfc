// A site behind basic authentication: the sign-in question names the host and the realm,
// the right answer opens the page, a cancel does not, and the password is never recorded.
#include "tests/support/TestFiles.h"
#include "tests/support/WebWindowFixture.h"

namespace {
class SignIn : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        tw::test::LocalHttpServer::Response inside{200, "text/html; charset=utf-8",
                                                   "<html><head><title>Inside</title></head>"
                                                   "<body>members only</body></html>"};
        inside.basicAuth = "anna:s3cret pass";
        server.route("/members", inside);
        startWindow();
    }
};
}  // namespace

TEST_F(SignIn, TheRightNameAndPasswordOpenThePageAndNothingKeepsThePassword) {
    dialogs->answerSignIn("anna", "s3cret pass");
    window->web1()->Navigate(server.url("/members"));
    ASSERT_TRUE(waitFor([&] { return window->web1()->LocationName() == "Inside"; }));
    ASSERT_EQ(dialogs->messages().size(), 1);
    const auto& asked = dialogs->messages().front();
    EXPECT_EQ(asked.kind, "signin");
    EXPECT_EQ(asked.text, "127.0.0.1");
    EXPECT_EQ(asked.title, "Tidewake test");

    // The password is in no setting of the profile.
    const QByteArray settings =
        tw::test::readAll(env->registryPath()) + tw::test::readAll(env->registryPath() + "-wal");
    EXPECT_FALSE(settings.contains("s3cret")) << "the password was stored";
}

TEST_F(SignIn, ACancelledSignInLeavesThePageClosed) {
    window->web1()->Navigate(server.url("/members"));
    ASSERT_TRUE(waitFor([&] { return !dialogs->messages().isEmpty(); }));
    settle(800);
    EXPECT_NE(window->web1()->LocationName(), "Inside");
    EXPECT_EQ(dialogs->messages().size(), 1);
}
