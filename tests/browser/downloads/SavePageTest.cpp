// Save Page As in a real window: one question, in the download folder, and the page saved in
// the form its name asks for, listed as done.
#include <QDir>

#include "browser/downloads/DownloadFolder.h"
#include "browser/downloads/DownloadManager.h"
#include "platform/webview/EngineCommands.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;
using tw::test::readAll;

namespace {

class SavePage : public WebWindowFixture {
protected:
    // The page is given to the server before the window starts. The download manager is one shared
    // instance, so entries that ended earlier are cleared from its list first.
    void SetUp() override {
        StartupFixture::SetUp();
        downloads().list().clearEnded();
        server.page("/a", "Page A", "<p>saved words</p><img src=\"/pic.png\">");
        startWindow();
        folder = DownloadFolder::path();
    }

    static DownloadManager& downloads() { return DownloadManager::instance(); }

    QString folder;
};

}  // namespace

TEST_F(SavePage, OneQuestionInTheDownloadFolderAndTheFileInEachForm) {
    struct Row {
        const char* name;
        const char* mark;  // found only in that form
    };
    const Row rows[] = {{"a.htm", "<p>saved words</p>"}, {"a.mht", "multipart/related"}};
    ASSERT_TRUE(go(server.url("/a")));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString target = folder + "/" + row.name;
        // A file left at the target would take the name, and could also pass for the result when
        // it is read back.
        QFile::remove(target);
        dialogs->clear();
        // The answer is laid ready before the command runs, because the question comes up while
        // the command is being carried out.
        dialogs->answerText(target);
        // The second row finds the first row's entry still listed, so the wait looks for growth
        // and not for a fixed size.
        const qsizetype before = downloads().list().items().size();
        tw::platform::EngineCommands commands(window->web1(), window);
        ASSERT_TRUE(commands.exec(71, tw::platform::EngineCommands::doDefault));
        ASSERT_TRUE(waitFor([&] {
            // The size is compared first, so back() is not called on an empty list.
            return downloads().list().items().size() > before &&
                   !downloads().list().items().back()->running();
        }));
        settle();
        // Checked again after settling: a second entry for the same save, arriving late, would
        // make it before + 2.
        ASSERT_EQ(downloads().list().items().size(), before + 1);
        DownloadItem* item = downloads().list().items().back();
        EXPECT_EQ(item->state(), DownloadItem::Completed) << item->stateText().toStdString();
        EXPECT_EQ(item->finalPath(), target);
        ASSERT_EQ(dialogs->messages().size(), 1);
        EXPECT_EQ(dialogs->messages().front().kind, "save");
        // The question's text begins with the path it proposes, which must lie in the download
        // folder.
        EXPECT_TRUE(dialogs->messages().front().text.startsWith(folder + "/"))
            << dialogs->messages().front().text.toStdString();
        EXPECT_TRUE(readAll(target).contains(row.mark)) << readAll(target).left(200).toStdString();
    }
}
