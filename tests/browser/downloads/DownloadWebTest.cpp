// Downloads from a local server through a real browser window: the save question, progress,
// cancel, names that exist, downloads cut short, and the window's status picture.
#include <QDir>
#include <QLabel>
#include <QTreeWidget>

#include "browser/downloads/DownloadFolder.h"
#include "browser/downloads/DownloadManager.h"
#include "browser/downloads/frmDownloads.h"
#include "platform/dialogs/RecordingDesktopHandoff.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WebWindowFixture.h"

using namespace tw::browser;
using tw::test::readAll;
using tw::test::writeAll;

namespace {
// Makes test bytes in which a lost or shifted piece shows. The i / 251 term breaks the 256-byte
// period of i * 7: byte 0 is 0, but byte 256 is (1792 + 1) & 0xff = 1, and byte 65536 is 5, so
// even a missing 64 KB piece changes the content.
QByteArray payload(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// Sets up a server with three downloads that behave differently, then opens a browser window on
// it. The tests queue their answers to the dialogs first, start a download with download(), and
// then watch the item, the folder and the download window.
class Downloads : public WebWindowFixture {
protected:
    void SetUp() override {
        // Calls StartupFixture's set-up by name because the window is started further down, once
        // the routes exist.
        StartupFixture::SetUp();
        // The manager is one instance for the whole process, so ended downloads of an earlier test
        // would still be listed.
        downloads().list().clearEnded();
        big = payload(3 * 1024 * 1024);
        tw::test::LocalHttpServer::Response slow{200, "application/octet-stream", big};
        // 3 MB in pieces of 64 KB makes 48 pieces; at 40 ms each the transfer takes about two
        // seconds, long enough to see it running.
        slow.pieceSize = 64 * 1024;
        slow.pieceDelayMs = 40;
        slow.headers = "Content-Disposition: attachment; filename=\"big.bin\"\r\n";
        server.route("/big.bin", slow);
        tw::test::LocalHttpServer::Response stalled{200, "application/octet-stream", big};
        // Sends 256 KB and then nothing more, so this download stays unfinished until a test
        // cancels it.
        stalled.stallAfter = 256 * 1024;
        stalled.headers = "Content-Disposition: attachment; filename=\"stall.bin\"\r\n";
        server.route("/stall.bin", stalled);
        tw::test::LocalHttpServer::Response cut{200, "application/octet-stream", big};
        // The connection ends after 100 KB of the 3 MB body.
        cut.closeAfter = 100 * 1024;
        cut.headers = "Content-Disposition: attachment; filename=\"cut.bin\"\r\n";
        server.route("/cut.bin", cut);
        server.page("/a", "Page A");
        startWindow();
        folder = DownloadFolder::path();
    }

    static DownloadManager& downloads() { return DownloadManager::instance(); }

    // Starts the download of `path` and waits until it is listed.
    DownloadItem* download(const QString& path) {
        // The count is taken before navigating, because a longer list is the sign that the
        // download has started. The newest item is expected at the back. If none appears in time
        // the result is null, so callers must check it before use.
        const qsizetype before = downloads().list().items().size();
        window->web1()->Navigate(server.url(path));
        if (!waitFor([&] { return downloads().list().items().size() > before; })) return nullptr;
        return downloads().list().items().back();
    }

    QStringList filesInFolder() const {
        // The pattern ends in a star so that "big.bin.twpart" is found as well as "big.bin" and
        // "big (2).bin".
        return QDir(folder).entryList({"*.bin*"}, QDir::Files | QDir::Hidden);
    }

    QByteArray big;
    QString folder;
};
}  // namespace

TEST_F(Downloads, ALargeDownloadShowsProgressAndEndsUnderItsName) {
    const QString target = folder + "/big.bin";
    // The answer has to be queued before the navigation, since the save question comes up while
    // download() is waiting.
    dialogs->answerText(target);
    DownloadItem* item = download("/big.bin");
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(dialogs->messages().isEmpty());
    EXPECT_EQ(dialogs->messages().front().kind, "save");
    // The question proposes the download folder plus the name from the server's header.
    EXPECT_EQ(dialogs->messages().front().text, target);

    int steps = 0;
    // Counts just the reports strictly between nothing and everything, so the final report alone
    // cannot satisfy the check. Reports sent before this connection are missed, which is why the
    // test asks for no more than two.
    QObject::connect(item, &DownloadItem::changed, [&] {
        if (item->running() && item->received() > 0 && item->received() < big.size()) ++steps;
    });
    auto* panel1 = window->findChild<QLabel*>("Status1_panel1");
    ASSERT_NE(panel1, nullptr);
    // The picture is sampled during the wait, as it has to be seen while the item is still
    // running.
    bool pictureWhileRunning = false;
    ASSERT_TRUE(waitFor([&] {
        if (item->running() && !panel1->pixmap().isNull()) pictureWhileRunning = true;
        return !item->running();
    }));
    EXPECT_EQ(item->state(), DownloadItem::Completed) << item->stateText().toStdString();
    EXPECT_GE(steps, 2);
    EXPECT_TRUE(pictureWhileRunning);
    EXPECT_EQ(readAll(target), big);
    EXPECT_EQ(filesInFolder(), QStringList{"big.bin"});

    // The download window lists it, done, with Open and Show in Folder handed to the desktop.
    frmDownloads* list = downloads().window();
    EXPECT_TRUE(list->isVisible());
    QTreeWidgetItem* row = list->rowOf(item);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(frmDownloads::colName), "big.bin");
    EXPECT_EQ(row->text(frmDownloads::colState), "Done");
    // 3 * 1024 * 1024 bytes divided by 1024 is 3072 KB.
    EXPECT_EQ(row->text(frmDownloads::colAmount), "3072.00 KB of 3072.00 KB");
    // Has to exist before the two clicks, whose addresses it collects in order.
    tw::platform::RecordingDesktopHandoff handoff;
    // The commands work on the current row, so the row is selected first.
    list->listView()->setCurrentItem(row);
    list->cmdOpen_Click();
    list->cmdFolder_Click();
    EXPECT_EQ(handoff.opened(),
              (QList<QUrl>{QUrl::fromLocalFile(target), QUrl::fromLocalFile(folder)}));
}

TEST_F(Downloads, CancelledMidwayLeavesNoFile) {
    dialogs->answerText(folder + "/stall.bin");
    DownloadItem* item = download("/stall.bin");
    ASSERT_NE(item, nullptr);
    // Waits for the first bytes, so that the cancel hits a transfer under way and not one that has
    // yet to begin.
    ASSERT_TRUE(waitFor([&] { return item->received() > 0; }));
    frmDownloads* list = downloads().window();
    list->listView()->setCurrentItem(list->rowOf(item));
    list->cmdCancel_Click();
    // Checked without waiting: the cancel must show in the item and its row at once.
    EXPECT_EQ(item->state(), DownloadItem::Cancelled);
    EXPECT_EQ(list->rowOf(item)->text(frmDownloads::colState), "Cancelled");
    // Leaves the engine time to finish stopping, so that a file written or left behind late would
    // still be caught.
    settle(1000);
    EXPECT_TRUE(filesInFolder().isEmpty()) << filesInFolder().join(',').toStdString();
    EXPECT_EQ(downloads().list().runningCount(), 0);
}

TEST_F(Downloads, ADownloadCutShortSaysSoAndLeavesNoFile) {
    dialogs->answerText(folder + "/cut.bin");
    DownloadItem* item = download("/cut.bin");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(waitFor([&] { return !item->running(); }))
        << server.requests().join(' ').toStdString() << " " << item->received();
    EXPECT_EQ(item->state(), DownloadItem::Failed);
    // The text needs a reason after the prefix, and the reason must not speak of cancelling, since
    // the user did not cancel.
    EXPECT_TRUE(item->stateText().startsWith("Failed: ")) << item->stateText().toStdString();
    EXPECT_GT(item->stateText().size(), QString("Failed: ").size());
    EXPECT_FALSE(item->stateText().contains("cancel", Qt::CaseInsensitive))
        << item->stateText().toStdString();
    settle(500);
    EXPECT_TRUE(filesInFolder().isEmpty()) << filesInFolder().join(',').toStdString();
}

// Here the file exists before the download starts, so the user is asked at the start. No keeps the
// old file and leads to a second save question; yes lets the download take the name.
TEST_F(Downloads, AnExistingNameIsReplacedOnlyWhenTheUserSaysSo) {
    const QString target = folder + "/big.bin";
    const struct {
        int answer;
        const char* endsAs;
    } cases[] = {{tw::platform::vbNo, "/big (2).bin"}, {tw::platform::vbYes, "/big.bin"}};
    for (const auto& c : cases) {
        for (const QString& f : filesInFolder()) QFile::remove(folder + '/' + f);
        writeAll(target, "precious");
        // Drops the messages of the case before, so that the positions 0, 1 and 2 below belong to
        // this case.
        dialogs->clear();
        // Answers are queued in the order of the questions: the path, then yes or no to replacing
        // it, and after a no the second path.
        dialogs->answerText(target);
        dialogs->answer(c.answer);
        // Said no: the save question comes again with a free name, which the user takes.
        if (c.answer == tw::platform::vbNo) dialogs->answerText(folder + "/big (2).bin");
        DownloadItem* item = download("/big.bin");
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(waitFor([&] { return !item->running(); }));
        EXPECT_EQ(item->state(), DownloadItem::Completed);
        EXPECT_EQ(item->finalPath(), folder + c.endsAs);
        EXPECT_EQ(readAll(folder + c.endsAs), big);

        const auto& asked = dialogs->messages();
        ASSERT_GE(asked.size(), 2);
        EXPECT_EQ(asked[1].kind, "message");
        EXPECT_TRUE(asked[1].text.contains(target)) << asked[1].text.toStdString();
        EXPECT_EQ(asked[1].title, "Tidewake III");
        if (c.answer == tw::platform::vbNo) {
            ASSERT_EQ(asked.size(), 3);
            EXPECT_EQ(asked[2].kind, "save");
            // The second save question proposes the free numbered name by itself.
            EXPECT_EQ(asked[2].text, folder + "/big (2).bin");
            EXPECT_EQ(readAll(target), "precious");
        }
    }
}

TEST_F(Downloads, NoAnswerToTheSaveQuestionMeansNoDownload) {
    const qsizetype before = downloads().list().items().size();
    window->web1()->Navigate(server.url("/big.bin"));
    // Waiting for the question first matters: without it the checks below could pass before the
    // download was even offered.
    ASSERT_TRUE(waitFor([&] { return !dialogs->messages().isEmpty(); }));
    settle(500);
    EXPECT_EQ(downloads().list().items().size(), before);
    EXPECT_TRUE(filesInFolder().isEmpty());
    // The window goes on browsing.
    ASSERT_TRUE(go(server.url("/a")));
}
