// An update from start to end: version A installed with twsetup --prefix, a bundle of version B
// made with `make update-bundle` and served by a local update server, the update wizard taken
// through Next and Install, and the setup program it starts replacing A's programs with B's
// in the same folder. The browser then starts from its menu entry.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "platform/desktop/DesktopLauncher.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "update/ManifestSigner.h"
#include "update/UpdateInventory.h"
#include "update/cRegistry.h"
#include "update/frmError.h"
#include "update/frmMain.h"

using tw::platform::RegistryStore;
using tw::test::LocalHttpServer;
using tw::update::frmMain;

namespace {

// The value is above the largest qint32, so it is written unsigned and cast. The result is the
// negative number -2147483647.
constexpr qint32 kHkcu = static_cast<qint32>(0x80000001u);
const QString kMain = QStringLiteral("Software\\Halvorn\\TidewakeBrowser\\Main");
const QString kVersionB = QStringLiteral("3.01.0000");
// The version is spelled out again here and in the bundle's file name further down. A change of
// kVersionB has to be made in all of these places.
const QString kSetupPath = QStringLiteral("/browser/twsetup-3.01.0000.run");
// None of these names may occur in the stage folder. The test expects staged files to be replaced
// by B's and these to keep their own text.
const QStringList kUserFiles = {"twbmk_Default.qdf3", "twlinks.qdf4", "history.dat"};

// The marker makes an unreadable file differ from an empty one when contents are compared.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The result is true only when the file took every byte. The QFile closes on return, so the bytes
// are written out before a caller starts another program.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Text values may be stored with a closing zero byte, and one such byte is cut off before the
// comparison. A value that does not exist gives the marker, which differs from a stored empty
// text.
QString readText(const QString& key, const QString& name) {
    RegistryStore store;
    const auto v = store.queryValue(kHkcu, key, name);
    if (!v) return QStringLiteral("<missing>");
    QByteArray data = v->data;
    if (data.endsWith('\0')) data.chop(1);
    return QString::fromUtf8(data);
}

// Gives the program's exit code, or -1 when it did not start, ran longer than five minutes or
// crashed. In the first two cases `output` keeps its earlier content.
int runTool(const QString& program, const QStringList& args, QString* output = nullptr) {
    QProcess p;
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    // The bundle is made by a make of its own, not as part of a make that runs the tests.
    for (const char* v : {"MAKEFLAGS", "MFLAGS", "MAKELEVEL", "MAKEOVERRIDES"}) pe.remove(v);
    p.setProcessEnvironment(pe);
    // Error text goes into the same output, so a failed assertion can print it. It also means that
    // the output of keygen, used below as the public key, has to be the key alone.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(300000)) return -1;
    if (output) *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Hidden error windows are passed over, so one that was closed but still exists does not count as
// a new error.
tw::update::frmError* shownError() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* e = qobject_cast<tw::update::frmError*>(w); e && e->isVisible()) return e;
    }
    return nullptr;
}

// Members are destroyed in reverse order, so the wizard goes first and the environment, whose
// folder holds all the paths, goes last.
class UpdateE2E : public ::testing::Test {
protected:
    tw::test::TestEnvironment env;
    tw::platform::ScriptedDialogs dialogs;
    LocalHttpServer server;
    QString prefix, stageB, out, secretKey;
    std::unique_ptr<frmMain> wizard;

    void SetUp() override {
        prefix = env.root() + "/apps/tidewake/";
        stageB = env.root() + "/stage-b";
        out = env.root() + "/release";
        secretKey = env.root() + "/secret.key";
        env.setEnv("TIDEWAKE_UPDATE_SERVER", server.base().mid(QStringLiteral("http://").size()));
        // The folder exists but stays empty, as nothing in the test puts a file there.
        QDir().mkpath(env.root() + "/routes");
        env.setEnv("TIDEWAKE_ROUTE_TABLES", env.root() + "/routes");
    }
    void TearDown() override {
        // An error window left open by a failed assertion is closed before the wizard is
        // destroyed.
        if (QWidget* e = shownError()) e->close();
        wizard.reset();
    }

    // From the welcome page to the result of the manifest check.
    QString checkManifest() {
        tw::update::cRegistry reg;
        // The inventory is loaded from the registry on each call, so a check made after an
        // installation sees what that installation stored. The new wizard is built before the
        // assignment destroys the one still held.
        wizard = std::make_unique<frmMain>(tw::update::UpdateInventory::load(reg));
        wizard->show();
        // Two clicks lead from the welcome page into the check, and page 5 shows its result. The
        // answer arrives through the event loop, hence the wait. The text returned on a timeout
        // equals none of the titles the test expects.
        wizard->Cmd(1)->click();
        wizard->Cmd(1)->click();
        if (!QTest::qWaitFor([&] { return wizard->page() == 5; }, 30000)) return "<no result>";
        return wizard->pageTitle();
    }
    bool waitReady() {
        // An error window also ends the wait, so a failed download is reported at once and not
        // after two minutes. The second look at the page turns that case into false.
        return QTest::qWaitFor([&] { return wizard->page() == 7 || shownError(); }, 120000) &&
               wizard->page() == 7;
    }
};

}  // namespace

// The steps depend on their order. The altered bundle comes first, while A is still installed and
// can be compared with its stage. The older serial comes after the installation that stores serial
// 2000. The browser is started last, from the updated folder.
TEST_F(UpdateE2E, BundleMadeByMakeUpdatesAPrefixInstallationInPlace) {
    // Version A, in a folder of the user's choice, with the user's data beside it.
    QString output;
    ASSERT_EQ(runTool(tw::test::stageDir() + "/twsetup", {"--prefix", prefix}, &output), 0)
        << output.toStdString();
    // Kept to show later that the refused bundle did not change the stored version.
    const QString versionA = readText(kMain, "App Version");
    for (const QString& name : kUserFiles)
        ASSERT_TRUE(writeFile(prefix + name, "the user's own " + name.toUtf8() + "\r\n"));
    {
        // The user declined the default-browser offer earlier, so the start waits for nothing.
        RegistryStore store;
        // Four zero bytes are the DWORD value 0.
        ASSERT_TRUE(store.setValue(kHkcu, "Software\\Halvorn\\TidewakeBrowser\\Users\\Default",
                                   "Default Browser", tw::platform::REG_DWORD,
                                   QByteArray(4, '\0')));
    }

    // Version B: the same tree, its browser told apart by a few bytes at its end.
    ASSERT_TRUE(QDir().mkpath(stageB));
    // Only the files directly in the stage folder are copied. Subfolders are not entered.
    for (const QString& name : QDir(tw::test::stageDir()).entryList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(tw::test::stageDir() + "/" + name, stageB + "/" + name));
    }
    {
        // Bytes after the end of an executable do not keep it from running, so B differs from A
        // and can still be started. The inner block closes the file, which writes the addition out
        // before make reads it.
        QFile browser(stageB + "/tidewake");
        ASSERT_TRUE(browser.open(QIODevice::Append));
        browser.write("\nversion B\n");
    }
    QString publicKey;
    // The secret key goes to a file for make, and the public key is taken from the tool's output.
    // Trimming removes the line end before it is handed to the wizard.
    ASSERT_EQ(runTool(QStringLiteral(TW_TWSIGN_PATH),
                      {"keygen", secretKey, env.root() + "/public.key"}, &publicKey),
              0);
    env.setEnv("TIDEWAKE_UPDATE_PUBLIC_KEY", publicKey.trimmed());
    // SERIAL is the number that the installation must leave in the registry, and the refusal at
    // the end is measured against it.
    ASSERT_EQ(runTool("make",
                      {"-s", "-C", QStringLiteral(TW_SOURCE_DIR), "update-bundle",
                       "BUILD=" + QStringLiteral(TW_BUILD_DIR), "STAGE=" + stageB,
                       "VERSION=" + kVersionB, "KEY=" + secretKey, "OUT=" + out, "SERIAL=2000"},
                      &output),
              0)
        << output.toStdString();
    const QByteArray manifest = readFile(out + "/updchk.qdf");
    const QByteArray bundle = readFile(out + "/twsetup-3.01.0000.run");
    // A missing file would give only the nine bytes of the marker. The size also keeps the index
    // used for the alteration inside the data.
    ASSERT_GT(bundle.size(), 1000000);
    server.route("/browser/updchk.qdf", {200, "text/plain", manifest});

    // A bundle altered after signing is never run.
    QByteArray altered = bundle;
    // One bit is flipped and the length stays the same, so the file can only be told apart by its
    // content. Writing to `altered` leaves `bundle` as it was for the second round.
    altered[altered.size() - 4096] = static_cast<char>(altered[altered.size() - 4096] ^ 1);
    server.route(kSetupPath, {200, "application/octet-stream", altered});
    // The manifest is untouched, so the update is still offered. The damage can show only once the
    // bundle has been downloaded.
    ASSERT_EQ(checkManifest(), "Updates Available");
    wizard->Cmd(1)->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return shownError() != nullptr; }, 120000));
    EXPECT_EQ(shownError()->errorText(), "The downloaded file was corrupt.");
    shownError()->close();
    EXPECT_EQ(wizard->page(), 6);
    wizard.reset();
    // After the refusal the version, the program and the folder must be as before, with no
    // downloaded *.run file left behind.
    EXPECT_EQ(readText(kMain, "App Version"), versionA);
    EXPECT_EQ(readFile(prefix + "tidewake"), readFile(tw::test::stageDir() + "/tidewake"));
    EXPECT_TRUE(QDir(prefix).entryList({"*.run"}).isEmpty());

    // The bundle as made: Install starts it, and it replaces A with B where A is.
    server.route(kSetupPath, {200, "application/octet-stream", bundle});
    ASSERT_EQ(checkManifest(), "Updates Available");
    wizard->Cmd(1)->click();
    ASSERT_TRUE(waitReady());
    wizard->Cmd(1)->click();  // Install
    EXPECT_FALSE(wizard->isVisible());
    // The setup program is a process of its own, so the test takes the disappearance of its *.run
    // copy as the sign that it has ended. The copy must already be in the folder when the click
    // returns, or the wait would end at once.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QDir(prefix).entryList({"*.run"}).isEmpty(); }, 120000))
        << "the setup program removes its placed copy when it is done";
    EXPECT_EQ(readText(kMain, "App Version"), kVersionB);
    EXPECT_EQ(readText(kMain, "App Path"), prefix);
    EXPECT_EQ(readText(kMain, "Update Serial"), "2000");
    // Comparing with stage B, and not only the version text, shows that the files themselves were
    // replaced.
    for (const QString& name : QDir(stageB).entryList(QDir::Files)) {
        EXPECT_EQ(readFile(prefix + name), readFile(stageB + "/" + name)) << name.toStdString();
    }
    for (const QString& name : kUserFiles) {
        EXPECT_EQ(readFile(prefix + name), "the user's own " + name.toUtf8() + "\r\n")
            << name.toStdString();
    }
    // The whole update has to pass without a message box.
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The same release's manifest signed again with an older serial is refused.
    QFile key(secretKey);
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    QString error;
    // The signature is made with the right key for the same bundle, so the serial is the only
    // reason to refuse: 1999 is below the 2000 stored by the installation.
    const QByteArray replayed = tw::update::ManifestSigner::sign(
        manifest, out + "/twsetup-3.01.0000.run", QByteArray::fromHex(key.readAll().trimmed()),
        &error, 1999);
    ASSERT_FALSE(replayed.isEmpty()) << error.toStdString();
    server.route("/browser/updchk.qdf", {200, "text/plain", replayed});
    EXPECT_EQ(checkManifest(), "Update Error");
    wizard.reset();

    // The menu entry starts B from the same folder.
    const QString entry = readFile(tw::platform::DesktopLauncher::defaultPath());
    // The pattern takes the program from the Exec line, with or without an opening quote, and
    // stops at a quote or a blank. It therefore needs a prefix without blanks. The multiline
    // option lets ^ match at the start of a line inside the entry.
    const QRegularExpressionMatch exec = QRegularExpression(QStringLiteral("^Exec=\"?([^\" ]+)"),
                                                            QRegularExpression::MultilineOption)
                                             .match(entry);
    ASSERT_TRUE(exec.hasMatch()) << entry.toStdString();
    EXPECT_EQ(exec.captured(1), prefix + "tidewake");
    const QString events = env.root() + "/events.log";
    QProcess browser;
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    pe.insert("TIDEWAKE_EVENTS", events);
    browser.setProcessEnvironment(pe);
    browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    browser.start(exec.captured(1), {});
    ASSERT_TRUE(browser.waitForStarted(10000));
    // A browser that ends early also ends the wait, and the check after it then fails without
    // using up the two minutes.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return tw::test::eventLines(events).contains("window-shown") ||
                   browser.state() == QProcess::NotRunning;
        },
        120000));
    EXPECT_TRUE(tw::test::eventLines(events).contains("window-shown"));
    ::kill(static_cast<pid_t>(browser.processId()), SIGTERM);
    // The files are read only after the process has ended, so anything it writes while closing is
    // seen too.
    EXPECT_TRUE(browser.waitForFinished(60000));
    for (const QString& name : kUserFiles) {
        EXPECT_TRUE(readFile(prefix + name).startsWith("the user's own")) << name.toStdString();
    }
}

int main(int argc, char** argv) {
    // Widgets need the application object, so it is made before the first test runs.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
