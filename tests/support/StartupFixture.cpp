/*
 * Sets up a private settings store and clean program state for each test, and takes them down in
 * reverse dependency order. Tests write settings straight into the store, start a window on them,
 * and read back what the program left. Waiting is done by running the event loop until a condition
 * holds, so windows, pages and timers keep working meanwhile. A held lock file can play the part
 * of a second running copy.
 */
#include "tests/support/StartupFixture.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "browser/app/frmBrowser.h"
#include "browser/program/Module1.h"
#include "platform/com/ComRegistration.h"
#include "platform/instances/InstanceLock.h"
#include "platform/webview/cBrowser.h"

using namespace tw::browser;
using tw::platform::RegistryStore;

namespace {
constexpr qint32 kHkcu = static_cast<qint32>(0x80000001u);
}

// A flock lock belongs to this one opening of the file, so a separate open finds it taken even
// within the same process. O_CLOEXEC keeps started programs from inheriting the descriptor and
// holding the lock on.
OtherCopy::OtherCopy() {
    path_ = QStringLiteral("%1/tidewake-%2.%3.lock")
                .arg(tw::platform::InstanceLock::folder())
                .arg(getuid())
                .arg(999999);
    fd_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX | LOCK_NB);
}

OtherCopy::~OtherCopy() {
    if (fd_ >= 0) {
        ::unlink(QFile::encodeName(path_).constData());
        ::close(fd_);
    }
}

const QString StartupFixture::kMain = QStringLiteral("Software\\Halvorn\\TidewakeBrowser\\Main");
const QString StartupFixture::kDefaultUser =
    QStringLiteral("Software\\Halvorn\\TidewakeBrowser\\Users\\Default");
const QString StartupFixture::kComponents = QStringLiteral("Software\\Halvorn\\Components");

// The environment comes first because the program folder and the store's path are taken from it.
void StartupFixture::SetUp() {
    env = std::make_unique<tw::test::TestEnvironment>();
    resetModule1();
    module1().programFolder = env->programFolder();
    // An attempt to end the process only leaves its exit code in endedWith, and the test runs on.
    module1().endProcess = [this](int code) { endedWith = code; };
    dialogs = std::make_unique<tw::platform::ScriptedDialogs>();
    store = std::make_unique<RegistryStore>(env->registryPath());
    ASSERT_TRUE(tw::platform::ComRegistration::registerLibrary(
        *store, tw::test::stageDir() + "/libtw30plus.so"));
    // The user declined the default-browser offer earlier, so no start waits for an answer.
    setNumber(kDefaultUser, QStringLiteral("Default Browser"), 0);
}

// Windows are closed while the store and environment still exist; the environment goes last
// because the store's file path comes from it.
void StartupFixture::TearDown() {
    closeAllWindows();
    resetModule1();
    dialogs.reset();
    store.reset();
    env.reset();
}

void StartupFixture::closeAllWindows() {
    // The loop walks its own copy of the list, since closing windows may change the set of loaded
    // ones.
    const QList<frmBrowser*> open = frmBrowser::loadedWindows();
    for (frmBrowser* w : open) w->close();
    // Let deferred deletions run, so windows and their pages are gone before the next test.
    for (int i = 0; i < 5; ++i) {
        // processEvents alone does not reliably carry out deferred deletions, so they are sent
        // explicitly. Several rounds are made because one deletion can post another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// Text is stored as UTF-8 with a closing NUL, which text() cuts off again. A failed assertion ends
// only this helper, not the test that called it.
void StartupFixture::setText(const QString& key, const QString& name, const QString& value) {
    ASSERT_TRUE(store->setValue(kHkcu, key, name, tw::platform::REG_SZ, value.toUtf8() + '\0'));
}

// Stores four bytes, lowest first: 258 becomes 02 01 00 00. The unsigned cast lets negative values
// through with their bits unchanged.
void StartupFixture::setNumber(const QString& key, const QString& name, qint32 value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = char((quint32(value) >> (8 * i)) & 0xFF);
    ASSERT_TRUE(store->setValue(kHkcu, key, name, tw::platform::REG_DWORD, bytes));
}

std::optional<QString> StartupFixture::text(const QString& key, const QString& name) {
    const auto v = store->queryValue(kHkcu, key, name);
    if (!v || v->type != tw::platform::REG_SZ) return std::nullopt;
    QByteArray data = v->data;
    const int nul = data.indexOf('\0');
    if (nul >= 0) data.truncate(nul);
    return QString::fromUtf8(data);
}

std::optional<qint32> StartupFixture::number(const QString& key, const QString& name) {
    const auto v = store->queryValue(kHkcu, key, name);
    // A value of another type or length counts as missing, so a test cannot mistake text for a
    // number.
    if (!v || v->type != tw::platform::REG_DWORD || v->data.size() != 4) return std::nullopt;
    quint32 n = 0;
    // Built from the highest byte down: 02 01 00 00 passes through 0, 0 and 1 to 1 * 256 + 2 =
    // 258.
    for (int i = 3; i >= 0; --i) n = (n << 8) | quint8(v->data[i]);
    return qint32(n);
}

// Reads the names over a read-only connection of its own to the store's file, sorted without
// regard to ASCII case. The list is empty when the file cannot be opened or the key has no values.
QStringList StartupFixture::valueNames(const QString& key) {
    QStringList names;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(env->registryPath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db);
        return names;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT v.name FROM vals v JOIN keys k ON k.id = v.key_id "
                       "WHERE k.root = ?1 AND k.path = ?2 ORDER BY v.name COLLATE NOCASE",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kHkcu);
    const QByteArray path = key.toUtf8();
    sqlite3_bind_text(st, 2, path.constData(), int(path.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return names;
}

bool StartupFixture::navigateAndWait(tw::browser::frmBrowser* window, const QString& address) {
    bool done = false;
    // Its destruction on return cuts the connection, so a later signal cannot write to the local
    // flag.
    QObject guard;
    // Connected before navigating, so that a quick page cannot be missed. The two waits that
    // follow each have their own timeout.
    QObject::connect(window, &tw::browser::frmBrowser::pageRecorded, &guard,
                     [&](const QString&, const QString&) { done = true; });
    window->navigate(address);
    return waitFor([&] { return done; }) && waitFor([&] { return !window->web1()->Busy(); });
}

// The condition is tested before the clock, so one that already holds succeeds even with a timeout
// of 0. The short sleep keeps the loop from using a whole processor.
bool StartupFixture::waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

frmBrowser* StartupFixture::startFirstWindow() {
    auto* window = new frmBrowser();
    QObject guard;
    bool loaded = false;
    if (!window->Form_Load()) return nullptr;
    // Only the top document ends the wait; a frame finishing earlier does not.
    QObject::connect(window->web1(), &tw::platform::cBrowser::DocumentComplete, &guard,
                     [&loaded](const QString&, bool top) { loaded = loaded || top; });
    waitFor([&] { return loaded; });
    // Title and status follow the load in the same turn of the event loop.
    QApplication::processEvents();
    // Null means that Form_Load refused or the page did not finish in time, so callers must check
    // the result.
    return loaded ? window : nullptr;
}
