#pragma once
// A first browser window over pages of a local server, with the program's search service
// pointed at it.
#include <QObject>

#include "browser/core/frmBrowser.h"
#include "platform/webview/cBrowser.h"
#include "tests/core/StartupFixture.h"
#include "tests/support/LocalHttpServer.h"

class WebWindowFixture : public StartupFixture {
protected:
    // Call after the server's pages are set up.
    void startWindow() {
        setText(kMain, "App Path", env->programFolder());
        env->setEnv("TIDEWAKE_SEARCH_URL", server.url("/find/"));
        window = startFirstWindow();
        ASSERT_NE(window, nullptr);
    }

    // Navigates and waits until the window has recorded the page.
    bool go(const QString& address) {
        bool done = false;
        QObject guard;
        QObject::connect(window, &tw::browser::frmBrowser::pageRecorded, &guard,
                         [&](const QString&, const QString&) { done = true; });
        window->navigate(address);
        return waitFor([&] { return done; }) && waitFor([&] { return !window->web1()->Busy(); });
    }

    void settle(int ms = 300) {
        waitFor([] { return false; }, ms);
    }

    tw::test::LocalHttpServer server;
    tw::browser::frmBrowser* window = nullptr;
};
