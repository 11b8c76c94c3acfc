#pragma once
// A first browser window over pages of a local server, with the program's search service
// pointed at it.
#include <QObject>
#include <QVariant>
#include <QWebEnginePage>

#include "browser/app/frmBrowser.h"
#include "platform/webview/cBrowser.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StartupFixture.h"

class WebWindowFixture : public StartupFixture {
protected:
    // Call after the server's pages are set up.
    void startWindow() {
        setText(kMain, "App Path", env->programFolder());
        env->setEnv("TIDEWAKE_SEARCH_URL", server.url("/find/"));
        window = startFirstWindow();
        ASSERT_NE(window, nullptr);
    }

    bool go(const QString& address) { return navigateAndWait(window, address); }

    // What `script` gives back in the window's page, as text.
    // `view`: another of the window's views (the side panel's, MiniTide's); the main one else.
    QString evaluate(const QString& script, tw::platform::cBrowser* view = nullptr) {
        QString result;
        bool done = false;
        (view ? view : window->web1())->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value.toString();
            done = true;
        });
        waitFor([&] { return done; }, 10000);
        return result;
    }

    void settle(int ms = 300) {
        waitFor([] { return false; }, ms);
    }

    tw::test::LocalHttpServer server;
    tw::browser::frmBrowser* window = nullptr;
};
