#pragma once
// A browser process in a test: private settings tree with the library registered, the
// scripted dialogs, and the program-wide state reset.
#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/TestEnvironment.h"

namespace tw::browser {
class frmBrowser;
}

// Another running copy of the program, as the running copies see it: a held lock file.
class OtherCopy {
public:
    OtherCopy();
    ~OtherCopy();

private:
    int fd_ = -1;
    QString path_;
};

class StartupFixture : public ::testing::Test {
protected:
    static const QString kMain;         // "Software\Halvorn\TidewakeBrowser\Main"
    static const QString kDefaultUser;  // "Software\Halvorn\TidewakeBrowser\Users\Default"
    static const QString kComponents;

    void SetUp() override;
    void TearDown() override;

    // Values written straight into the store, as setup or an earlier run left them.
    void setText(const QString& key, const QString& name, const QString& text);
    void setNumber(const QString& key, const QString& name, qint32 number);
    // What the store holds now; no value when missing.
    std::optional<QString> text(const QString& key, const QString& name);
    std::optional<qint32> number(const QString& key, const QString& name);
    QStringList valueNames(const QString& key);

    // Starts the first window and waits until its start page has loaded.
    tw::browser::frmBrowser* startFirstWindow();
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 30000);
    // Navigates `window` and waits until it has recorded the page and is at rest.
    static bool navigateAndWait(tw::browser::frmBrowser* window, const QString& address);
    void closeAllWindows();

    std::unique_ptr<tw::test::TestEnvironment> env;
    std::unique_ptr<tw::platform::ScriptedDialogs> dialogs;
    std::unique_ptr<tw::platform::RegistryStore> store;
    int endedWith = -1;
};
