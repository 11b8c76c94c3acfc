// A page's full-screen button: the view alone goes full screen and comes back; the browser
// window keeps its mode.
#include <QTest>
#include <QWebEngineView>

#include "tests/support/WebWindowFixture.h"

namespace {
class PageFullScreen : public WebWindowFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        server.page("/video", "Video",
                    "<button id='b' style='position:fixed;left:0;top:0;width:100%;height:100%'"
                    " onclick='document.documentElement.requestFullscreen()'>full</button>");
        startWindow();
    }
};
}  // namespace

TEST_F(PageFullScreen, TheViewGoesFullScreenAndBackWithoutChangingTheWindow) {
    ASSERT_TRUE(go(server.url("/video")));
    QWebEngineView* view = window->web1()->view();
    const Qt::WindowStates before = window->windowState();
    ASSERT_TRUE(waitFor([&] { return view->focusProxy() != nullptr; }));
    // The page may go full screen only on the user's own click.
    // A click that comes before the page takes input is lost; click again until it counts.
    bool entered = false;
    for (int attempt = 0; attempt < 5 && !entered; ++attempt) {
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
        entered = waitFor([&] { return view->window() != window; }, 3000);
    }
    ASSERT_TRUE(entered);
    EXPECT_EQ(view->window()->objectName(), "pageFullScreen");
    EXPECT_TRUE(view->window()->windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(window->windowState(), before);

    window->web1()->page()->runJavaScript("document.exitFullscreen()");
    ASSERT_TRUE(waitFor([&] { return view->window() == window; }));
    EXPECT_EQ(window->windowState(), before);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(view->isVisible());
    // Still the same page, still working.
    EXPECT_EQ(window->web1()->LocationName(), "Video");
}
