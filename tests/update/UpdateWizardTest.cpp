// The update wizard against a real local update server: pages, downloads, checks, Stop and
// Retry, error texts, and the start of a setup stand-in that records its arguments.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/bus/MessageBus.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/files/SystemInstall.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestEnvironment.h"
#include "update/FileCrc32.h"
#include "update/ManifestSigner.h"
#include "update/SetupSignature.h"
#include "update/UpdateErrorReport.h"
#include "update/UpdateInventory.h"
#include "update/cRegistry.h"
#include "update/frmError.h"
#include "update/frmMain.h"
#include "update/uHttp.h"

using namespace tw::update;
using tw::platform::BusMessage;
using tw::test::LocalHttpServer;

namespace {

// Window titles and the titles of the exit and not-installed questions are compared with this.
// Error boxes carry a longer title, which the tests spell out.
const QString kApp = "Tidewake AutoUpdate";

// A file that cannot be opened reads as empty, the same as an empty one. Callers therefore compare
// with known content or assert that the result is not empty.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every component but the browser switched off, the browser at `version`.
QByteArray manifestFor(const QString& server, const QString& version) {
    // The 0 is only a start value. The wizard refuses a manifest whose size differs from its own
    // byte count, so what the tests serve as good is the text returned by the signer, not this
    // one.
    QByteArray m = "[setup]\r\nsize=0\r\nenabled=1\r\nurl=http://" + server.toUtf8() +
                   "/files/twsetup.run\r\n[tidewake]\r\nenabled=1\r\nversion=" + version.toUtf8() +
                   "\r\n";
    // With these five disabled, the version in the tidewake section alone decides whether the
    // wizard offers an update.
    for (const char* s : {"tidesense", "tidepen", "tw30plus", "hvncmctl", "hvnsbtmr"}) {
        m += QByteArray("[") + s + "]\r\nenabled=0\r\n";
    }
    return m;
}

// A closed form may still be among the top-level widgets, so only a visible one counts. Null means
// that no error is on screen, which waitError polls for.
frmError* shownError() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* e = qobject_cast<frmError*>(w); e && e->isVisible()) return e;
    }
    return nullptr;
}

// A server whose body never ends: after its header lines it keeps sending for as long as
// the client reads. It counts what went out and notes when the client hangs up.
class EndlessServer {
public:
    EndlessServer(const QByteArray& headers, bool chunked, const QByteArray& status = "200 OK")
        : headers_(headers), chunked_(chunked), status_(status) {
        // Port 0 lets the system choose a free port, so several of these can run beside the
        // LocalHttpServer. host() gives the port that was chosen.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) accept(socket);
        });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }
    qint64 sent() const { return sent_; }
    bool hungUp() const { return hungUp_; }

private:
    void accept(QTcpSocket* socket) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // peek leaves the bytes in the socket, so a request that arrives in parts is looked at
            // again from its start on the next readyRead. The answer begins only once the blank
            // line after the request headers is there.
            if (!socket->peek(8192).contains("\r\n\r\n")) return;
            // The request is taken out of the buffer so that its blank line cannot start a second
            // answer on the next readyRead.
            socket->readAll();
            socket->write("HTTP/1.1 " + status_ + "\r\nContent-Type: application/octet-stream\r\n" +
                          headers_ + (chunked_ ? "Transfer-Encoding: chunked\r\n" : "") + "\r\n");
            feed(socket);
        });
        // This keeps the body endless: whenever the system has taken bytes, feed tops the queue up
        // again. The count covers everything written, header lines and chunk framing included.
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket](qint64 n) {
            sent_ += n;
            feed(socket);
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { hungUp_ = true; });
    }
    // Queues pieces only until two of them (32768 bytes) are waiting. Without that bound the loop
    // would never return to the event loop and memory would fill up; with it, the sending speed
    // follows the client's reading.
    void feed(QTcpSocket* socket) {
        const QByteArray piece(16384, 'x');
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < 2 * piece.size()) {
            // A chunk starts with its length in hexadecimal: 4000 is 16384, the size of piece. The
            // two have to change together. The closing zero-length chunk is never sent, so the
            // client sees no end.
            socket->write(chunked_ ? "4000\r\n" + piece + "\r\n" : piece);
        }
    }
    QTcpServer server_;
    QByteArray headers_;
    bool chunked_;
    QByteArray status_;
    qint64 sent_ = 0;
    bool hungUp_ = false;
};

// Far below what an endless body would have brought in, far above any limit and buffer.
constexpr qint64 kFarFromEndless = qint64(32) * 1024 * 1024;

// Each test gets a fresh environment, server, key pair and registry entries, with version
// 3.00.0001 installed and 3.00.0002 published. A test then changes what is served, opens the
// wizard and clicks through it. Pages seen here: 1 welcome, 2 before connecting, 3 manifest
// download, 5 its result, 6 setup download, 7 ready to install. Members are destroyed in reverse
// order, so env outlives everything that works inside its folders.
class UpdateWizard : public ::testing::Test {
protected:
    tw::test::TestEnvironment env;
    tw::platform::ScriptedDialogs dialogs;
    LocalHttpServer server;
    QByteArray publicKey, secretKey;
    QByteArray setupProgram = readFile(QStringLiteral(TW_STANDIN_PATH));
    std::unique_ptr<frmMain> wizard;
    // Another process's window, listening for the close-all command.
    std::unique_ptr<tw::platform::MessageBus> browser;
    // Declared after browser, and so destroyed before the object it watches.
    std::unique_ptr<QSignalSpy> arrivals;

    // The order matters: the environment and the key pair come before publish, which signs with
    // secretKey and writes the server's address into the manifest. A fatal failure in here keeps
    // the test body from running.
    void SetUp() override {
        ASSERT_FALSE(setupProgram.isEmpty());
        ASSERT_TRUE(QDir().mkpath(tmp()));
        // Temporary files are steered into a folder of the test's own, so that tmpEmpty can tell
        // whether a download left something behind.
        env.setEnv("TMPDIR", tmp());
        QDir().mkpath(env.root() + "/routes");
        env.setEnv("TIDEWAKE_ROUTE_TABLES", env.root() + "/routes");  // no connection configured
        env.setEnv("TIDEWAKE_UPDATE_SERVER", serverName());
        env.setEnv("TW_STANDIN_RECORD", record());
        SetupSignature::generateKeyPair(publicKey, secretKey);
        env.setEnv("TIDEWAKE_UPDATE_PUBLIC_KEY", QString::fromLatin1(publicKey.toHex()));
        cRegistry reg;
        reg.setRootKey("Software\\Halvorn");
        reg.RegWrite("\\TidewakeBrowser\\Main", "App Version", "3.00.0001");
        reg.RegWrite("\\TidewakeBrowser\\Main", "App Path", env.programFolder());
        publish(manifestFor(serverName(), "3.00.0002"), setupProgram);

        browser = std::make_unique<tw::platform::MessageBus>(QDBusConnection::sessionBus(), 4242);
        // The listener is in place before any wizard opens, so closeCommands can count from the
        // first command on.
        ASSERT_TRUE(browser->listen(BusMessage::General));
        arrivals = std::make_unique<QSignalSpy>(browser.get(), &tw::platform::MessageBus::arrived);
    }
    // The error form and the wizard go while server, dialogs and env still exist. The event pass
    // and the explicit DeferredDelete delivery then finish off objects handed to deleteLater, so
    // that no window is left for shownError to find in the next test.
    void TearDown() override {
        if (QWidget* e = shownError()) e->close();
        wizard.reset();
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString tmp() const { return env.root() + "/tmp"; }
    QString record() const { return env.root() + "/standin.txt"; }
    QString serverName() const { return server.base().mid(QStringLiteral("http://").size()); }

    // Serves the manifest, signed for `setup`, and the setup program.
    void publish(const QByteArray& manifest, const QByteArray& setup, const QByteArray& key = {}) {
        // This copy lies beside tmp(), not in it, so it does not disturb tmpEmpty.
        const QString setupPath = env.root() + "/published.run";
        QFile f(setupPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(setup);
        // The signer reads the file by its path, so the buffered bytes have to be on disk before
        // sign is called.
        f.close();
        QString error;
        const QByteArray signedManifest =
            ManifestSigner::sign(manifest, setupPath, key.isEmpty() ? secretKey : key, &error);
        // An ASSERT leaves only the function it stands in. If signing fails, publish returns with
        // the test marked as failed, but a calling test body runs on.
        ASSERT_FALSE(signedManifest.isEmpty()) << error.toStdString();
        serveManifest(signedManifest);
        server.route("/files/twsetup.run", {200, "application/octet-stream", setup});
    }
    void serveManifest(const QByteArray& manifest) {
        server.route("/browser/updchk.qdf", {200, "text/plain", manifest});
    }

    void open() {
        cRegistry reg;
        // The new wizard is built before the assignment destroys the old one. Loops that open
        // several therefore call wizard.reset() first, so that the old one has cleaned up before
        // the next starts.
        wizard = std::make_unique<frmMain>(UpdateInventory::load(reg));
        wizard->show();
    }
    void next() { wizard->Cmd(1)->click(); }
    // The page number alone is not enough: the two progress titles and an empty title are ruled
    // out, so a page counts only once it shows its outcome. Events are processed while waiting,
    // which is what lets the downloads advance. False means that the time ran out.
    bool waitPage(int page, int ms = 20000) {
        return QTest::qWaitFor(
            [&] {
                return wizard->page() == page && !wizard->pageTitle().isEmpty() &&
                       wizard->pageTitle() != "Checking for Updates..." &&
                       wizard->pageTitle() != "Downloading Updates...";
            },
            ms);
    }
    // From the welcome page to the manifest's result page.
    void checkManifest() {
        open();
        next();
        next();
        ASSERT_TRUE(waitPage(5)) << wizard->statusLine().toStdString();
    }
    // Returns a null string if no error form shows up in time, which then fails the caller's
    // comparison. The text is taken before closing so that it does not depend on the form
    // outliving close(). Closing also keeps a second call, as after Retry, from finding the same
    // form again.
    QString waitError(int ms = 20000) {
        if (!QTest::qWaitFor([] { return shownError() != nullptr; }, ms)) return QString();
        frmError* e = shownError();
        const QString text = e->errorText();
        e->close();
        return text;
    }
    // Counts over everything that has arrived since SetUp, not since the last call. A full update
    // therefore gives 1 after the manifest check and 2 after Install. Pending events are processed
    // first so that commands already on their way are counted.
    int closeCommands() {
        QCoreApplication::processEvents();
        int n = 0;
        for (const auto& args : *arrivals) {
            if (args[0].value<BusMessage>() == BusMessage::General && args[1].toInt() == 1000) ++n;
        }
        return n;
    }
    // Hidden files are listed too, so a partial download under a dotted name would show up.
    // Subfolders are not looked at.
    bool tmpEmpty() const {
        return QDir(tmp()).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
    }
    QStringList programFiles() const {
        return QDir(env.programFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

}  // namespace

TEST_F(UpdateWizard, WelcomeAndConnectPagesAndCancel) {
    open();
    EXPECT_EQ(wizard->windowTitle(), kApp);
    EXPECT_EQ(wizard->pageTitle(), "Welcome to the Tidewake AutoUpdate Wizard");
    // Texts are matched letter for letter, line breaks included, so a change of wording in the
    // wizard has to be made here as well.
    EXPECT_TRUE(wizard->pageText().startsWith(
        "This program will update your version of the Tidewake Browser.\r\n\r\n"));
    EXPECT_TRUE(wizard->pageText().contains(
        "\r\n\r\nTidewake AutoUpdate requires you to be connected to the Internet. If you are not "
        "connected, please stop and do so now.\r\n\r\nClick Next to continue with the Update."));
    EXPECT_FALSE(wizard->Cmd(0)->isEnabled());
    EXPECT_EQ(wizard->Cmd(0)->text(), "&Previous");
    next();
    EXPECT_EQ(wizard->pageTitle(), "Preparing to Connect...");
    EXPECT_TRUE(
        wizard->pageText().startsWith("Next, Tidewake AutoUpdate will attempt to connect to " +
                                      serverName() + " to retrieve update information.\r\n\r\n"));
    EXPECT_TRUE(wizard->pageText().endsWith(
        "\r\n\r\n\r\n\r\n\r\nWARNING!   An Internet connection has not been detected. If this is "
        "acurate, "
        "you should start your Internet connection before attempting to continue.\r\n\r\n"));

    // Page 2 asks before leaving; No keeps the wizard.
    dialogs.answer(tw::platform::vbNo);
    // close() returns false when the wizard refuses to go, here because the question was answered
    // with No.
    EXPECT_FALSE(wizard->close());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Tidewake AutoUpdate has not completed.\r\n\r\nAre you sure you want to exit "
              "Tidewake AutoUpdate?");
    EXPECT_EQ(dialogs.messages()[0].style, 4 + 32 + 256);
    // Back on page 1, Cancel closes without a question.
    wizard->Cmd(0)->click();
    EXPECT_EQ(wizard->page(), 1);
    dialogs.clear();
    wizard->Cmd(2)->click();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(closeCommands(), 0);
}

TEST_F(UpdateWizard, UpToDate) {
    // Republishes the very version SetUp installed, so equal versions must count as up to date,
    // not as an update.
    publish(manifestFor(serverName(), "3.00.0001"), setupProgram);
    checkManifest();
    EXPECT_EQ(closeCommands(), 1) << "browser windows are asked to close before the check";
    EXPECT_EQ(wizard->pageTitle(), "Tidewake is up to date!");
    EXPECT_TRUE(wizard->pageText().startsWith(
        "Congratulations!\r\n\r\nYou currently have all the latest versions"));
    EXPECT_FALSE(wizard->Cmd(1)->isEnabled());
    EXPECT_EQ(wizard->Cmd(2)->text(), "Finished");
    wizard->Cmd(2)->click();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(tmpEmpty()) << "the manifest is deleted when the wizard goes";
}

TEST_F(UpdateWizard, UpdateDownloadedVerifiedAndStarted) {
    checkManifest();
    EXPECT_EQ(wizard->pageTitle(), "Updates Available");
    EXPECT_TRUE(wizard->pageText().contains(
        "can be updated.\r\n\r\ntidewake\r\n\r\n\r\nClick Next if you wish"));
    next();
    ASSERT_TRUE(waitPage(7)) << wizard->statusLine().toStdString();
    EXPECT_EQ(wizard->pageTitle(), "Ready to Install the Updates");
    EXPECT_EQ(wizard->Cmd(1)->text(), "Install");
    // programFolder() already ends in a separator. The verified program is put there before
    // Install is clicked, and the next two checks show that it is complete and has not yet been
    // run.
    const QString placed = env.programFolder() + "twsetup.run";
    EXPECT_EQ(wizard->downloadList()[1].placedPath, placed);
    EXPECT_EQ(readFile(placed), setupProgram);
    EXPECT_FALSE(QFile::exists(record())) << "nothing runs before Install";

    next();
    EXPECT_FALSE(wizard->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record()); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return readFile(record()) == "started 0\n"; }, 5000))
        << "started without arguments: " << readFile(record()).toStdString();
    EXPECT_EQ(closeCommands(), 2) << "and again before the setup program starts";
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(UpdateWizard, SetupTakenAwayBeforeInstall) {
    checkManifest();
    next();
    ASSERT_TRUE(waitPage(7));
    // Removes the program between the finished download and Install, so the wizard has to look for
    // the file again when it is about to start it.
    QFile::remove(wizard->downloadList()[1].placedPath);
    next();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(
        dialogs.messages()[0].text,
        "The Tidewake AutoUpdate file was not found on disk\r\nand may have been deleted since it "
        "was downloaded.\r\n\r\nPlease rerun Tidewake AutoUpdate.");
    EXPECT_EQ(dialogs.messages()[0].title, "Tidewake AutoUpdate - Error");
    EXPECT_FALSE(wizard->isVisible());
}

TEST_F(UpdateWizard, CorruptManifestOffersTheDownloadAgain) {
    QByteArray good = ManifestSigner::sign(manifestFor(serverName(), "3.00.0002"),
                                           QStringLiteral(TW_STANDIN_PATH), secretKey);
    // Three kinds of damage: a size one byte too large, an end cut off by 40 bytes, and bytes that
    // are no manifest at all. The last needs an explicit length because its first byte is zero and
    // a plain C string would end there. The 11 are two leading bytes, seven letters, 0xff and the
    // literal's own closing zero.
    const QByteArray variants[] = {
        ManifestSigner::withValue(good, "setup", "size", QString::number(good.size() + 1)),
        good.left(good.size() - 40),
        QByteArray("\x00\x01garbage\xff", 11),
    };
    for (const QByteArray& manifest : variants) {
        serveManifest(manifest);
        checkManifest();
        EXPECT_EQ(wizard->pageTitle(), "Update Error");
        EXPECT_TRUE(
            wizard->pageText().startsWith("An error has occurred while attempting to read the "
                                          "Tidewake AutoUpdate file. It may have "
                                          "been corrupted during download."));
        // Next fetches the manifest again rather than going on to the download.
        serveManifest(good);
        // Page 5 is already showing, so waiting for it proves little by itself. One more request
        // for the manifest shows that Next really fetched it again.
        const int before = server.requests().count("/browser/updchk.qdf");
        next();
        ASSERT_TRUE(waitPage(5));
        EXPECT_EQ(server.requests().count("/browser/updchk.qdf"), before + 1);
        EXPECT_EQ(wizard->pageTitle(), "Updates Available");
        wizard.reset();
    }
}

TEST_F(UpdateWizard, RefusedSetupProgramsNeverRun) {
    QByteArray otherPublic, otherSecret;
    SetupSignature::generateKeyPair(otherPublic, otherSecret);
    const QByteArray manifest = manifestFor(serverName(), "3.00.0002");
    const QString standIn = QStringLiteral(TW_STANDIN_PATH);
    // 700 is the serial number signed into this manifest. The replay case sets the last accepted
    // serial to 701, so the same good manifest counts as older than what was seen before.
    const QByteArray good = ManifestSigner::sign(manifest, standIn, secretKey, nullptr, 700);
    const QByteArray tampered = setupProgram + "tampered";
    const QString tamperedPath = env.root() + "/tampered.run";
    {
        // The inner block closes the file before its checksum and signature are taken from the
        // path.
        QFile f(tamperedPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tampered);
    }
    // Makes the size fit again after an edit, so that a case fails for the reason it names and not
    // for a wrong length. Writing the number can itself change the length: 1000 bytes holding
    // "999" become 1001 once "1000" is written, the second pass writes "1001", and the third
    // changes nothing.
    auto resized = [](QByteArray m) {
        for (int i = 0; i < 3; ++i)
            m = ManifestSigner::withValue(m, "setup", "size", QString::number(m.size()));
        return m;
    };
    const QString updateError = "Update Error";
    // A text equal to updateError means that the manifest is refused on page 5. Any other text
    // means that the manifest passes and the refusal comes after the setup download. Only the
    // first row is of that second kind: its manifest is properly signed, but for the tampered
    // file, while the plain one is served. The version edit needs no resizing, as 0002 and 0009
    // are equally long.
    struct Case {
        const char* why;
        QByteArray manifest;
        QByteArray served;
        QString text;  // the download's error, or the manifest's page
        qint64 lastSerial = 0;
    } cases[] = {
        {"signed for another file", ManifestSigner::sign(manifest, tamperedPath, secretKey),
         setupProgram, "The downloaded file was corrupt."},
        {"file swapped, crc made to fit",
         resized(ManifestSigner::withValue(good, "setup", "crc",
                                           FileCrc32::text(*FileCrc32::of(tamperedPath)))),
         tampered, updateError},
        {"signed with another key", ManifestSigner::sign(manifest, standIn, otherSecret),
         setupProgram, updateError},
        {"not signed", resized(ManifestSigner::withValue(good, "setup", "signature", "")),
         setupProgram, updateError},
        {"newer versions written over an older release",
         QByteArray(good).replace("version=3.00.0002", "version=3.00.0009"), setupProgram,
         updateError},
        {"an older release replayed", good, setupProgram, updateError, 701},
    };
    cRegistry reg;
    reg.setRootKey("Software\\Halvorn");
    for (const Case& c : cases) {
        // Written anew for each case, so that no serial from an earlier case decides a later one.
        reg.RegWrite("\\TidewakeBrowser\\Main", "Update Serial", QString::number(c.lastSerial));
        serveManifest(c.manifest);
        server.route("/files/twsetup.run", {200, "application/octet-stream", c.served});
        checkManifest();
        if (c.text == updateError) {
            EXPECT_EQ(wizard->pageTitle(), updateError) << c.why;
            EXPECT_TRUE(wizard->Cmd(1)->isEnabled()) << c.why;
        } else {
            ASSERT_EQ(wizard->pageTitle(), "Updates Available") << c.why;
            next();
            EXPECT_EQ(waitError(), c.text) << c.why;
            EXPECT_EQ(wizard->page(), 6) << c.why;
            EXPECT_TRUE(wizard->cmdRetry()->isEnabled()) << c.why;
            EXPECT_EQ(wizard->statusLine(), "Download stopped") << c.why;
        }
        EXPECT_TRUE(programFiles().isEmpty())
            << c.why << ": " << programFiles().join(",").toStdString();
        // The manifest's temporary file goes with the wizard, so the folder is checked only after
        // the reset.
        wizard.reset();
        EXPECT_TRUE(tmpEmpty()) << c.why;
    }
    EXPECT_FALSE(QFile::exists(record()));
}

TEST_F(UpdateWizard, SlowDownloadStoppedAndRetried) {
    // The padding makes the body much longer than the 50000 bytes after which the server stalls,
    // so the download cannot end while the buttons are tried. The program is signed with its
    // padding, since the retry has to pass the checks.
    QByteArray big = setupProgram + QByteArray(200000, '\0');
    publish(manifestFor(serverName(), "3.00.0002"), big);
    LocalHttpServer::Response slow{200, "application/octet-stream", big};
    slow.stallAfter = 50000;
    server.route("/files/twsetup.run", slow);
    checkManifest();
    next();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->progressValue() > 0; }, 20000))
        << wizard->statusLine().toStdString() << " " << wizard->downloadValue(0).toStdString()
        << " " << server.requests().join(",").toStdString();
    EXPECT_EQ(wizard->statusLine(), "Downloading twsetup.run");
    // The total is the body size in units of 1024 bytes with two decimals; 204800 bytes would read
    // "200.00 KB".
    EXPECT_TRUE(wizard->downloadValue(0).endsWith(
        " KB of " + QString::number(big.size() / 1024.0, 'f', 2) + " KB"))
        << wizard->downloadValue(0).toStdString();
    EXPECT_TRUE(wizard->downloadValue(3).endsWith(" Kbps"));

    // No keeps the download going; Yes stops it.
    dialogs.answer(tw::platform::vbNo);
    wizard->cmdStop()->click();
    EXPECT_TRUE(wizard->cmdStop()->isEnabled());
    dialogs.answer(tw::platform::vbYes);
    wizard->cmdStop()->click();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].text, "Are you sure you want to stop this download?");
    EXPECT_EQ(wizard->statusLine(), "Download stopped");
    EXPECT_EQ(wizard->progressValue(), 0);
    EXPECT_TRUE(wizard->downloadValue(0).isEmpty());
    EXPECT_FALSE(wizard->cmdStop()->isEnabled());
    EXPECT_TRUE(wizard->cmdRetry()->isEnabled());
    EXPECT_TRUE(wizard->Cmd(2)->isEnabled());
    // The wizard is still open here, so Stop itself has to remove the partial file, not the
    // destructor.
    EXPECT_TRUE(tmpEmpty()) << "Stop leaves nothing behind";
    EXPECT_TRUE(programFiles().isEmpty());

    // The stalling answer has to be replaced before Retry is clicked, or the second download would
    // stop at the same place.
    server.route("/files/twsetup.run", {200, "application/octet-stream", big});
    wizard->cmdRetry()->click();
    ASSERT_TRUE(waitPage(7));
    EXPECT_EQ(readFile(env.programFolder() + "twsetup.run"), big);
}

// Stop and Cancel at every moment of both downloads leave no file behind, and after Stop the
// wizard goes on with Retry. The questions let the download go on meanwhile, as a real
// question's event loop does, so a download may end while the user is asked.
TEST_F(UpdateWizard, StopAndCancelAtEveryMomentLeaveNothingAndCanGoOn) {
    const QByteArray manifest = ManifestSigner::sign(manifestFor(serverName(), "3.00.0002"),
                                                     QStringLiteral(TW_STANDIN_PATH), secretKey);
    ASSERT_FALSE(manifest.isEmpty());
    struct Row {
        const char* why;
        int download;  // 0 the manifest, 1 the setup program
        bool cancel;
        bool endsDuringQuestion;
    } rows[] = {
        {"Stop while the manifest arrives", 0, false, false},
        {"Stop as the manifest ends", 0, false, true},
        {"Cancel while the manifest arrives", 0, true, false},
        {"Cancel as the manifest ends", 0, true, true},
        {"Stop while the setup program arrives", 1, false, false},
        {"Stop as the setup program ends", 1, false, true},
        {"Cancel while the setup program arrives", 1, true, false},
        {"Cancel as the setup program ends", 1, true, true},
    };
    for (const Row& r : rows) {
        const QString path = r.download == 0 ? "/browser/updchk.qdf" : "/files/twsetup.run";
        const QByteArray body = r.download == 0 ? manifest : setupProgram;
        // Both routes are set back for each row, since the row before may have left one of them
        // slow. Only the download under test is slowed afterwards.
        serveManifest(manifest);
        server.route("/files/twsetup.run", {200, "application/octet-stream", setupProgram});
        LocalHttpServer::Response slow{200, "application/octet-stream", body};
        if (r.endsDuringQuestion) {
            // About eight pieces, 100 ms apart, leave time to click after the first progress and
            // still end while the question is open. The lower bound keeps the piece size from
            // becoming 0 for a body under 8 bytes. The other rows stall at half the body and never
            // end by themselves.
            slow.pieceSize = std::max<qsizetype>(1, body.size() / 8);
            slow.pieceDelayMs = 100;
        } else {
            slow.stallAfter = body.size() / 2;
        }
        server.route(path, slow);
        open();
        next();
        next();
        if (r.download == 1) {
            ASSERT_TRUE(waitPage(5)) << r.why;
            next();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->progressValue() > 0; }, 20000)) << r.why;
        const int donePage = r.download == 0 ? 5 : 7;
        bool ended = false;
        // Stands in for the user thinking about the question. waitPage processes events inside the
        // callback, so the download can finish and the wizard can reach its next page before Yes
        // is returned.
        dialogs.onMessage = [&](const tw::platform::ScriptedDialogs::Message&) {
            if (r.endsDuringQuestion) ended = waitPage(donePage);
            return tw::platform::vbYes;
        };
        if (r.cancel) {
            EXPECT_TRUE(wizard->close()) << r.why;
        } else {
            wizard->cmdStop()->click();
        }
        // The callback refers to this pass's row and local variables, so it must not stay set
        // beyond the pass.
        dialogs.onMessage = nullptr;
        // Makes sure that the row really met its moment: without this check, a download that had
        // not ended during the question would pass unnoticed as the simpler case.
        EXPECT_EQ(ended, r.endsDuringQuestion) << r.why;
        EXPECT_TRUE(tmpEmpty()) << r.why;
        // In the last rows the setup download has already reached page 7 when Yes arrives, so a
        // program that was already placed has to be taken away again.
        EXPECT_TRUE(programFiles().isEmpty())
            << r.why << ": " << programFiles().join(",").toStdString();
        if (!r.cancel) {
            // Stop leads back to the page of the download that was stopped, even if the wizard had
            // moved on to page 5 or 7 meanwhile.
            EXPECT_EQ(wizard->page(), r.download == 0 ? 3 : 6) << r.why;
            EXPECT_EQ(wizard->statusLine(), "Download stopped") << r.why;
            EXPECT_TRUE(wizard->Cmd(2)->isEnabled()) << r.why;
            ASSERT_TRUE(wizard->cmdRetry()->isEnabled()) << r.why;
            server.route(path, {200, "application/octet-stream", body});
            wizard->cmdRetry()->click();
            ASSERT_TRUE(waitPage(donePage)) << r.why;
            EXPECT_TRUE(wizard->Cmd(1)->isEnabled()) << r.why;
        } else {
            EXPECT_FALSE(wizard->isVisible()) << r.why;
        }
        wizard.reset();
        // After a retried setup download the program lies in the program folder again. Leaving the
        // wizard without Install has to remove it.
        EXPECT_TRUE(programFiles().isEmpty()) << r.why << ": the wizard left";
        dialogs.clear();
    }
}

TEST_F(UpdateWizard, ServerFailuresSayWhy) {
    // Listening on port 0 and closing at once gives an address where nothing listens any more, so
    // the connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString refused = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    struct Case {
        QString server;
        QString text;
    } cases[] = {
        {QString(), "The server answered 404 X: the file could not be downloaded."},
        {refused, "A connection with the server could not be established."},
    };
    server.route("/browser/updchk.qdf", {404, "text/html", "<html>gone</html>"});
    for (const Case& c : cases) {
        // The variable is not set back afterwards, so the row that keeps the local server has to
        // come before the one that names its own.
        if (!c.server.isEmpty()) env.setEnv("TIDEWAKE_UPDATE_SERVER", c.server);
        open();
        next();
        next();
        EXPECT_EQ(waitError(), c.text);
        EXPECT_EQ(wizard->statusLine(), "Download stopped");
        EXPECT_TRUE(wizard->cmdRetry()->isEnabled());
        EXPECT_FALSE(wizard->Cmd(1)->isEnabled());
        EXPECT_TRUE(tmpEmpty());
        // Retry on the checking page fetches the manifest again.
        wizard->cmdRetry()->click();
        EXPECT_EQ(waitError(), c.text);
        wizard.reset();
    }
}

TEST_F(UpdateWizard, CancelDuringADownloadStopsIt) {
    LocalHttpServer::Response slow{200, "application/octet-stream",
                                   setupProgram + QByteArray(100000, 'x')};
    slow.stallAfter = 20000;
    server.route("/files/twsetup.run", slow);
    checkManifest();
    next();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->progressValue() > 0; }, 20000));
    dialogs.answer(tw::platform::vbYes);
    EXPECT_TRUE(wizard->close());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, kApp);
    // close() only hides the window. The test still owns the wizard, so its last state can be
    // read.
    EXPECT_EQ(wizard->statusLine(), "Download stopped");
    EXPECT_TRUE(tmpEmpty());
    EXPECT_TRUE(programFiles().isEmpty());
}

TEST_F(UpdateWizard, EndlessOrOverlongBodiesAreCorruptAndLeaveNothing) {
    struct Case {
        const char* why;
        bool setup;  // else the manifest
        QByteArray headers;
        bool chunked;
    } cases[] = {
        {"manifest without a length", false, "Connection: close\r\n", false},
        {"manifest in chunks", false, "", true},
        {"setup program longer than announced", true, "Content-Length: 1000\r\n", true},
    };
    for (const Case& c : cases) {
        EndlessServer endless(c.headers, c.chunked);
        if (c.setup) {
            // Only the setup address points to the endless server; the manifest still comes from
            // the local one. In the other rows the wizard asks the endless server for the manifest
            // itself.
            publish(manifestFor(endless.host(), "3.00.0002"), setupProgram);
            checkManifest();
            ASSERT_EQ(wizard->pageTitle(), "Updates Available") << c.why;
            next();
        } else {
            env.setEnv("TIDEWAKE_UPDATE_SERVER", endless.host());
            open();
            next();
            next();
        }
        EXPECT_EQ(waitError(), "The downloaded file was corrupt.") << c.why;
        EXPECT_EQ(wizard->page(), c.setup ? 6 : 3) << c.why;
        EXPECT_EQ(wizard->statusLine(), "Download stopped") << c.why;
        EXPECT_TRUE(wizard->cmdRetry()->isEnabled()) << c.why;
        EXPECT_TRUE(tmpEmpty()) << c.why;
        EXPECT_TRUE(programFiles().isEmpty()) << c.why;
        // The wizard let go rather than take in whatever came.
        EXPECT_TRUE(QTest::qWaitFor([&] { return endless.hungUp(); }, 20000)) << c.why;
        EXPECT_LT(endless.sent(), kFarFromEndless) << c.why;
        wizard.reset();
        // The setup row needs the local server for its manifest, so the address is put back after
        // every pass.
        env.setEnv("TIDEWAKE_UPDATE_SERVER", serverName());
    }
}

// Tests uHttp without the wizard around it: exactly 100000 bytes are accepted, 100001 are refused.
// An endless error page is reported by its status instead of as corrupt, yet its connection has to
// be dropped too.
TEST_F(UpdateWizard, ADownloadBringsAtMostItsLimit) {
    constexpr qint64 kLimit = 100000;
    // No full stop here: the signal carries the bare sentence, whereas the text in the error form
    // ends with one.
    const QString corrupt = "The downloaded file was corrupt";
    server.route("/exact.run", {200, "application/octet-stream", QByteArray(kLimit, 'e')});
    server.route("/over.run", {200, "application/octet-stream", QByteArray(kLimit + 1, 'o')});
    EndlessServer endless("Connection: close\r\n", false);
    EndlessServer endlessErrorPage("Connection: close\r\n", false, "404 Not Found");
    const struct {
        QString url;
        QString error;  // none: the file is complete
    } cases[] = {
        {server.url("/exact.run"), QString()},
        {server.url("/over.run"), corrupt},
        {"http://" + endless.host() + "/endless.run", corrupt},
        {"http://" + endlessErrorPage.host() + "/gone.run",
         "The server answered 404 Not Found: the file could not be downloaded"},
    };
    for (const auto& c : cases) {
        uHttp http;
        QSignalSpy completed(&http, &uHttp::DownloadComplete);
        QSignalSpy failed(&http, &uHttp::HTTPError);
        ASSERT_TRUE(http.Download(c.url, "key", kLimit));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !completed.isEmpty() || !failed.isEmpty(); }, 20000))
            << c.url.toStdString();
        if (c.error.isEmpty()) {
            ASSERT_EQ(completed.size(), 1) << c.url.toStdString();
            const QString path = completed[0][2].toString();
            EXPECT_EQ(readFile(path), QByteArray(kLimit, 'e'));
            // A completed download stays on disk for the receiver to use, so the test deletes it
            // before checking that the folder is empty. Failed downloads have to clean up by
            // themselves.
            QFile::remove(path);
        } else {
            ASSERT_EQ(failed.size(), 1) << c.url.toStdString();
            EXPECT_EQ(failed[0][1].toString(), c.error);
            EXPECT_TRUE(completed.isEmpty());
        }
        EXPECT_TRUE(tmpEmpty()) << c.url.toStdString();
    }
    for (const EndlessServer* s : {&endless, &endlessErrorPage}) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return s->hungUp(); }, 20000));
        EXPECT_LT(s->sent(), kFarFromEndless);
    }
}

TEST_F(UpdateWizard, SigningToolPublishesWhatTheWizardAccepts) {
    const QString tool = QStringLiteral(TW_TWSIGN_PATH);
    const QString secretFile = env.root() + "/secret.key", publicFile = env.root() + "/public.key";
    QProcess keygen;
    keygen.start(tool, {"keygen", secretFile, publicFile});
    ASSERT_TRUE(keygen.waitForFinished(20000));
    ASSERT_EQ(keygen.exitCode(), 0) << keygen.readAllStandardError().toStdString();
    // The mask picks the read rights of the group and of others; both must be off for the secret
    // key.
    EXPECT_EQ(
        QFileInfo(secretFile).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    // An existing key is never overwritten.
    const QByteArray firstKey = readFile(secretFile);
    QProcess again;
    // Names the same secret file but a new public one, so the existing secret key is the reason
    // for the refusal.
    again.start(tool, {"keygen", secretFile, env.root() + "/other.key"});
    ASSERT_TRUE(again.waitForFinished(20000));
    EXPECT_NE(again.exitCode(), 0);
    EXPECT_EQ(readFile(secretFile), firstKey);
    // Replaces the key from SetUp, which did not sign this manifest. The file's text is used as it
    // stands apart from white space around it, so the tool has to write the key in the form the
    // wizard reads.
    env.setEnv("TIDEWAKE_UPDATE_PUBLIC_KEY", QString::fromLatin1(readFile(publicFile).trimmed()));

    const QString manifestFile = env.root() + "/updchk.qdf";
    {
        QFile f(manifestFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(manifestFor(serverName(), "3.00.0002"));
    }
    QProcess sign;
    sign.start(tool, {"sign", secretFile, manifestFile, QStringLiteral(TW_STANDIN_PATH)});
    ASSERT_TRUE(sign.waitForFinished(20000));
    ASSERT_EQ(sign.exitCode(), 0) << sign.readAllStandardError().toStdString();
    // The tool signs the manifest file in place, so the file is read again after it has run.
    serveManifest(readFile(manifestFile));
    server.route("/files/twsetup.run", {200, "application/octet-stream", setupProgram});
    checkManifest();
    next();
    ASSERT_TRUE(waitPage(7));

    QProcess refused;
    refused.start(tool,
                  {"sign", secretFile, env.root() + "/missing", QStringLiteral(TW_STANDIN_PATH)});
    ASSERT_TRUE(refused.waitForFinished(20000));
    EXPECT_NE(refused.exitCode(), 0);
}

// The report names the fault's own number, not always 0 (three faults: a fourth ends the program).
TEST_F(UpdateWizard, LastResortReportGivesTheFaultsNumber) {
    open();
    struct Case {
        std::function<void()> fault;
        QString number;
    } cases[] = {
        {[] { throw std::system_error(ENOENT, std::generic_category(), "open"); }, "2"},
        {[] { throw std::bad_alloc(); }, QString::number(ENOMEM)},
        {[] {
             errno = EACCES;
             throw std::runtime_error("denied");
         },
         QString::number(EACCES)},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        dialogs.answer(tw::platform::vbYes);
        wizard->guarded("0099", c.fault);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].text.contains("The error number is " + c.number + "\r\n"))
            << dialogs.messages()[0].text.toStdString();
    }
}

// The count belongs to the report object. Three faults answered with Yes return true; the fourth
// shows one closing message instead of the question and returns false, which makes four messages
// in all.
TEST(UpdateErrorReportTest, FourthFaultAfterThreeContinuedEndsTheProgram) {
    tw::platform::ScriptedDialogs dialogs;
    UpdateErrorReport report;
    for (int i = 0; i < 3; ++i) {
        dialogs.answer(tw::platform::vbYes);
        EXPECT_TRUE(report.report("0012", 5, "Invalid procedure call"));
    }
    EXPECT_EQ(
        dialogs.messages()[0].text,
        "An unexpected error has occurred.\r\n\r\nThe error number is 5\r\nThe string describing "
        "this error is:\r\nInvalid procedure call\r\n\r\nThe error occurred in Module h0012\r\n\r\n"
        "Please contact bugs@tidewake.example. Resuming\r\nprogram execution may have "
        "unpredictable results.\r\nDo you want to attemp to continue?");
    EXPECT_EQ(dialogs.messages()[0].style, 4 + 16);
    EXPECT_FALSE(report.report("0012", 5, "Invalid procedure call"));
    ASSERT_EQ(dialogs.messages().size(), 4);
    EXPECT_EQ(dialogs.messages()[3].text,
              "Too many errors, quitting application.\r\nPlease contact bugs@tidewake.example");
    EXPECT_EQ(dialogs.messages()[3].title, "Tidewake AutoUpdate - Error");

    // A fresh report, to show that No ends the program on the very first fault.
    UpdateErrorReport other;
    dialogs.answer(tw::platform::vbNo);
    EXPECT_FALSE(other.report("0002", 1, "x"));
}

TEST_F(UpdateWizard, NotInstalledEndsTheProgram) {
    cRegistry reg;
    reg.setRootKey("Software\\Halvorn");
    // The folder from SetUp is still valid, so the version alone, which lacks the form of
    // 3.00.0001, leads to the refusal.
    reg.RegWrite("\\TidewakeBrowser\\Main", "App Version", "3.0.1");
    EXPECT_FALSE(frmMain::checkInventory(UpdateInventory::load(reg)));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].style, 16);
    EXPECT_EQ(dialogs.messages()[0].title, kApp);

    // Installed, but its folder is gone: no other folder stands in for it.
    reg.RegWrite("\\TidewakeBrowser\\Main", "App Version", "3.00.0001");
    reg.RegWrite("\\TidewakeBrowser\\Main", "App Path", env.root() + "/gone/");
    EXPECT_FALSE(frmMain::checkInventory(UpdateInventory::load(reg)));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].text, UpdateInventory::folderMissingText());
    EXPECT_EQ(dialogs.messages()[1].style, 16);
}

TEST_F(UpdateWizard, SystemInstallLeavesUpdatesToThePackageManager) {
    // A newer version is published, but the programs belong to the package manager.
    publish(manifestFor(serverName(), "9.00.0000"), setupProgram);
    const QString system = env.root() + "/usr/lib/tidewake";
    ASSERT_TRUE(QDir().mkpath(system));
    // The marker is an empty file; that it exists is enough to make the folder count as a system
    // install.
    QFile marker(system + "/" + tw::platform::SystemInstall::markerName());
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();

    cRegistry reg;
    // Built by hand because open() passes no folder to load.
    wizard = std::make_unique<frmMain>(UpdateInventory::load(reg, system));
    wizard->show();
    EXPECT_EQ(wizard->pageTitle(), "Welcome to the Tidewake AutoUpdate Wizard");
    EXPECT_TRUE(wizard->pageText().startsWith(
        "Tidewake was installed by your system's package manager, which also brings its "
        "updates.\r\n\r\n"));
    EXPECT_TRUE(wizard->pageText().contains("sudo apt update && sudo apt upgrade"));
    EXPECT_FALSE(wizard->Cmd(1)->isEnabled());
    wizard->Cmd(2)->click();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Nothing was fetched, placed or started, and no browser window was asked to close.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(closeCommands(), 0);
    EXPECT_FALSE(QFileInfo::exists(record()));
}

int main(int argc, char** argv) {
    // Widgets need an application object, so it is created before any test runs, and all tests
    // share it. This is also why the program has a main of its own instead of the one that comes
    // with GoogleTest.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
