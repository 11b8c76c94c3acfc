// The question whether to become the default browser comes only from a window that found
// its installation: where it is not installed, the one message says so and nothing asks.
#include <QApplication>
#include <QTimer>

#include "browser/app/frmBrowser.h"
#include "browser/program/Module1.h"
#include "tests/support/StartupFixture.h"

using namespace tw::browser;

namespace {

class StartupQuestionOrder : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // No answer stored: the program asks.
        store->deleteValue(static_cast<qint32>(0x80000001u), kDefaultUser, "Default Browser");
        // The default-browser question is the library's own modal window: noted in the
        // order of the scripted dialogs' messages, and closed.
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !QString(modal->metaObject()->className()).contains("frmDefault")) return;
            order << QString("question after %1 messages").arg(dialogs->messages().size());
            modal->close();
        });
        watch_.start(20);
    }

    QStringList order;
    QTimer watch_;
};

}  // namespace

TEST_F(StartupQuestionOrder, NotInstalledSaysSoWithoutAsking) {
    store->deleteValue(static_cast<qint32>(0x80000001u), kMain, "App Path");
    auto* window = new frmBrowser();
    EXPECT_FALSE(window->Form_Load());
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(
        dialogs->messages()[0].text,
        "Tidewake Browser was not properly installed.\n\nPlease rerun Tidewake Browser setup.");
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(order.isEmpty()) << order.join(", ").toStdString();
    window->deleteLater();
}

// The watch sees the question when there is one.
TEST_F(StartupQuestionOrder, InstalledAsksOnceWithNoMessageBefore) {
    setText(kMain, "App Path", env->programFolder());
    frmBrowser* window = startFirstWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(order, QStringList({"question after 0 messages"}));
}
