/*
 * Keeps a registry-like tree of keys and typed values in one SQLite database that several
 * processes may use at once. Keys are rows holding a root number and a full backslash-separated
 * path; values refer to their key by id. Each public operation opens the database if needed,
 * normalises the path and does its work in one transaction through the helpers of the unnamed
 * namespace. Keys are inserted together with their missing parents and deleted only when they have
 * no sub-keys, so each parent below the root has a row of its own, which the listing of direct
 * sub-keys relies on.
 */
#include "platform/registry/RegistryStore.h"

#include <errno.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tw::platform {

namespace {

// A writer of another process holds the database for a few milliseconds at most; waiting
// this long only matters when that process hangs.
constexpr int kBusyTimeoutMs = 10000;
constexpr int kSchemaVersion = 1;
const QChar kSeparator = QLatin1Char('\\');

// Owns one prepared statement. A failed prepare leaves stmt_ null and step() then returns
// SQLITE_ERROR, so callers may bind first and check only the result of the step. Parameters count
// from 1, columns from 0, and columns may be read only after a step that returned SQLITE_ROW.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }

    void bind(int index, qint64 value) { sqlite3_bind_int64(stmt_, index, value); }
    void bind(int index, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once; `utf8` is gone when this method
        // returns, before the statement is stepped.
        sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
    }
    void bindBlob(int index, const QByteArray& data) {
        // A non-null pointer keeps an empty value a zero-length blob rather than NULL.
        static const char kEmpty = 0;
        sqlite3_bind_blob(stmt_, index, data.isEmpty() ? &kEmpty : data.constData(),
                          static_cast<int>(data.size()), SQLITE_TRANSIENT);
    }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return ok() ? sqlite3_step(stmt_) : SQLITE_ERROR; }

    qint64 int64(int column) const { return sqlite3_column_int64(stmt_, column); }
    QString text(int column) const {
        // The text is fetched before its length, because sqlite3_column_text may convert the
        // column and the byte count must be that of the UTF-8 form.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return QString::fromUtf8(p, sqlite3_column_bytes(stmt_, column));
    }
    QByteArray blob(int column) const {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        const int size = sqlite3_column_bytes(stmt_, column);
        // SQLite returns a null pointer for a zero-length blob, so an empty value and NULL both
        // come back as an empty array.
        return p && size > 0 ? QByteArray(p, size) : QByteArray();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// One transaction; rolled back unless committed. Writers start with BEGIN IMMEDIATE so
// that two processes queue for the write lock instead of failing on an upgrade.
class Transaction {
public:
    Transaction(sqlite3* db, bool write)
        : db_(db), active_(exec(db, write ? "BEGIN IMMEDIATE" : "BEGIN")) {}
    ~Transaction() {
        // This covers each early return of the callers: a change that was not committed is undone
        // when the object goes out of scope. If BEGIN itself failed there is nothing to undo.
        if (active_) exec(db_, "ROLLBACK");
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool ok() const { return active_; }
    bool commit() {
        if (!active_) return false;
        // Cleared first, so the destructor does not roll back a second time. A COMMIT that fails
        // can leave the transaction open, and the explicit ROLLBACK below ends it so that the
        // connection can begin another.
        active_ = false;
        if (exec(db_, "COMMIT")) return true;
        exec(db_, "ROLLBACK");
        return false;
    }

private:
    sqlite3* db_;
    bool active_;
};

struct KeyRow {
    qint64 id = 0;
    QString path;  // as stored: the letter case of the call that created each name
};

enum class Lookup { Found, Missing, Error };

// The path column compares with NOCASE, so "SOFTWARE" finds a row stored as "Software", and `row`
// receives the stored spelling. NOCASE folds ASCII letters only; other letters must match exactly.
// `row` is left alone unless the result is Found.
Lookup findKey(sqlite3* db, qint32 root, const QString& path, KeyRow* row) {
    Statement s(db, "SELECT id, path FROM keys WHERE root = ?1 AND path = ?2");
    if (!s.ok()) return Lookup::Error;
    s.bind(1, root);
    s.bind(2, path);
    switch (s.step()) {
        case SQLITE_ROW:
            row->id = s.int64(0);
            row->path = s.text(1);
            return Lookup::Found;
        case SQLITE_DONE:
            return Lookup::Missing;
        default:
            return Lookup::Error;
    }
}

// The length counts UTF-16 units, as QString does. Backslashes need no test, since the names come
// from splitting at them.
bool validKeyName(const QString& name) {
    return !name.isEmpty() && name.size() <= RegistryStore::maxKeyNameLength &&
           !name.contains(QChar(0));
}

// Creates the missing keys along `path` (already normalised). An empty path is the root:
// it always exists, and gets a row only when it is to hold values.
bool ensureKey(sqlite3* db, qint32 root, const QString& path, KeyRow* row, bool* created) {
    *created = false;
    // Looking up the whole path first spares existing keys the walk through their parents. The
    // caller must hold a write transaction, so that no other process can add a key between a
    // lookup and its insert, and so that a failure halfway takes back the parents already made.
    switch (findKey(db, root, path, row)) {
        case Lookup::Found:
            return true;
        case Lookup::Error:
            return false;
        case Lookup::Missing:
            break;
    }
    if (path.isEmpty()) {
        Statement insert(db, "INSERT INTO keys(root, path) VALUES(?1, '')");
        insert.bind(1, root);
        if (insert.step() != SQLITE_DONE) return false;
        row->id = sqlite3_last_insert_rowid(db);
        row->path.clear();
        return true;
    }
    const QStringList names = path.split(kSeparator);
    // All names are checked before the first insert.
    if (!std::all_of(names.cbegin(), names.cend(), validKeyName)) return false;
    QString parent;
    for (const QString& name : names) {
        // The parent's stored spelling is carried on. With "Software" stored and "SOFTWARE\New"
        // asked for, the first lookup sets `parent` to "Software" and the second name is inserted
        // as "Software\New".
        const QString candidate = parent.isEmpty() ? name : parent + kSeparator + name;
        KeyRow existing;
        switch (findKey(db, root, candidate, &existing)) {
            case Lookup::Found:
                parent = existing.path;
                *row = existing;
                continue;
            case Lookup::Error:
                return false;
            case Lookup::Missing:
                break;
        }
        Statement insert(db, "INSERT INTO keys(root, path) VALUES(?1, ?2)");
        insert.bind(1, root);
        insert.bind(2, candidate);
        if (insert.step() != SQLITE_DONE) return false;
        // The id column is an INTEGER PRIMARY KEY, so the row id of the insert is the key's id.
        row->id = sqlite3_last_insert_rowid(db);
        row->path = candidate;
        parent = candidate;
    }
    *created = true;
    return true;
}

// Windows orders sub-keys by their upper-case form.
bool keyNameLess(const QString& a, const QString& b) {
    // Upper case matters for characters between the two letter ranges: "abc" comes before "a_b",
    // since "B" (66) is less than "_" (95), though "b" (98) is not. Names with equal upper-case
    // forms are ordered by their exact spelling, which keeps the result the same from call to
    // call.
    const int c = QString::compare(a.toUpper(), b.toUpper(), Qt::CaseSensitive);
    return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// Names of the direct sub-keys of an existing key, given by its stored path.
std::optional<QStringList> listChildren(sqlite3* db, qint32 root, const QString& path) {
    QStringList names;
    // Direct sub-keys of the root are the paths without a backslash; the root's own row, if it has
    // one, has an empty path and is left out.
    if (path.isEmpty()) {
        Statement s(db,
                    "SELECT path FROM keys WHERE root = ?1 AND path <> '' "
                    "AND instr(path, '\\') = 0");
        s.bind(1, root);
        int rc;
        while ((rc = s.step()) == SQLITE_ROW) names.append(s.text(0));
        if (rc != SQLITE_DONE) return std::nullopt;
    } else {
        // Under NOCASE every path below `path` sorts between "path\" and "path]", the
        // backslash's successor; the index on (root, path) serves the range.
        Statement s(db, "SELECT path FROM keys WHERE root = ?1 AND path >= ?2 AND path < ?3");
        s.bind(1, root);
        s.bind(2, path + kSeparator);
        s.bind(3, path + QLatin1Char(']'));
        int rc;
        while ((rc = s.step()) == SQLITE_ROW) {
            // The range holds all levels below the key. For "Software", the row "Software\App"
            // leaves "App" and is kept, while "Software\App\Sub" leaves "App\Sub" and is dropped.
            const QString rest = s.text(0).mid(path.size() + 1);
            if (!rest.isEmpty() && !rest.contains(kSeparator)) names.append(rest);
        }
        // Ending on anything but SQLITE_DONE means the list may be incomplete, so it is given up;
        // an empty list is a valid answer and differs from nullopt.
        if (rc != SQLITE_DONE) return std::nullopt;
    }
    std::sort(names.begin(), names.end(), keyNameLess);
    return names;
}

// Value names of one key, in the order sub-keys are listed.
std::optional<QStringList> listValueNames(sqlite3* db, qint64 keyId) {
    QStringList names;
    Statement s(db, "SELECT name FROM vals WHERE key_id = ?1");
    s.bind(1, keyId);
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) names.append(s.text(0));
    if (rc != SQLITE_DONE) return std::nullopt;
    std::sort(names.begin(), names.end(), keyNameLess);
    return names;
}

// Uses the same range as listChildren but stops at the first row. `path` must not be empty: the
// range would then run from "\" to "]" and miss a key such as "Software". False is also returned
// on an error, so the caller has to look at `error` too.
bool hasChildren(sqlite3* db, qint32 root, const QString& path, bool* error) {
    Statement s(db, "SELECT 1 FROM keys WHERE root = ?1 AND path >= ?2 AND path < ?3 LIMIT 1");
    s.bind(1, root);
    s.bind(2, path + kSeparator);
    s.bind(3, path + QLatin1Char(']'));
    const int rc = s.step();
    *error = rc != SQLITE_ROW && rc != SQLITE_DONE;
    return rc == SQLITE_ROW;
}

enum class ValueLookup { Found, Missing, Error };

ValueLookup readValue(sqlite3* db, qint64 keyId, const QString& name, RegValue* value) {
    Statement s(db, "SELECT type, data FROM vals WHERE key_id = ?1 AND name = ?2");
    if (!s.ok()) return ValueLookup::Error;
    s.bind(1, keyId);
    s.bind(2, name);
    switch (s.step()) {
        case SQLITE_ROW:
            value->type = static_cast<qint32>(s.int64(0));
            value->data = s.blob(1);
            return ValueLookup::Found;
        case SQLITE_DONE:
            return ValueLookup::Missing;
        default:
            return ValueLookup::Error;
    }
}

// Like mkdir -p, but every folder it makes is private to the user.
bool makePrivateFolders(const QString& folder) {
    if (folder.isEmpty() || QFileInfo(folder).isDir()) return true;
    const QString parent = QFileInfo(folder).absolutePath();
    // The recursion ends at a folder that exists, or at the top, where a folder is its own parent.
    // Folders that already exist keep their mode.
    if (parent != folder && !makePrivateFolders(parent)) return false;
    // EEXIST is accepted because another process may have made the folder since the check above.
    return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || errno == EEXIST;
}

// The database file is made here rather than by SQLite, so that it is private from its
// first byte; SQLite gives its -wal and -shm files the mode of the database file.
bool createPrivateFile(const QByteArray& file) {
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // O_EXCL makes the open fail on an existing database, which is then used as it is, with its
    // mode unchanged.
    if (fd < 0) return errno == EEXIST;
    // The umask can take bits away from the mode given to open; fchmod sets exactly 0600.
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

bool setJournalModeWal(sqlite3* db) {
    // Two processes opening a new database at once may race for the switch to WAL.
    for (int attempt = 0; attempt < 100; ++attempt) {
        Statement s(db, "PRAGMA journal_mode = WAL");
        const int rc = s.step();
        if (rc == SQLITE_ROW)
            return s.text(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) return false;
        // With 100 attempts the pauses add up to about 5 seconds before the method gives up.
        sqlite3_sleep(50);
    }
    return false;
}

bool prepareSchema(sqlite3* db) {
    // The version is read under the write lock. When two processes open a new database together,
    // the second waits here, then reads version 1 and makes no tables.
    Transaction t(db, true);
    if (!t.ok()) return false;
    qint64 version = -1;
    {
        Statement s(db, "PRAGMA user_version");
        if (s.step() != SQLITE_ROW) return false;
        version = s.int64(0);
    }
    if (version == 0) {
        // A new database has user_version 0. Tables and version number are written in the same
        // transaction, so a process killed in between leaves neither. NOCASE in the UNIQUE and
        // PRIMARY KEY constraints keeps two names that differ only in ASCII case from existing
        // side by side.
        if (!exec(db,
                  "CREATE TABLE IF NOT EXISTS keys(id INTEGER PRIMARY KEY, root INTEGER NOT NULL,"
                  " path TEXT NOT NULL COLLATE NOCASE, UNIQUE(root, path));"
                  "CREATE TABLE IF NOT EXISTS vals(key_id INTEGER NOT NULL REFERENCES keys(id)"
                  " ON DELETE CASCADE, name TEXT NOT NULL COLLATE NOCASE,"
                  " type INTEGER NOT NULL, data BLOB, PRIMARY KEY(key_id, name));"
                  "PRAGMA user_version = 1;")) {
            return false;
        }
    }
    static_assert(kSchemaVersion == 1, "a new schema version needs its upgrade step here");
    return t.commit();
}

}  // namespace

QString RegistryStore::defaultPath() {
    const QString explicitPath = qEnvironmentVariable("TIDEWAKE_REGISTRY");
    if (!explicitPath.isEmpty()) return explicitPath;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Relative values are invalid by the XDG rules and are ignored.
    if (config.isEmpty() || QDir::isRelativePath(config)) config = QDir::homePath() + "/.config";
    return config + "/halvorn/registry.sqlite3";
}

QString RegistryStore::normalizeKeyPath(const QString& keyPath) {
    // Leading, trailing and doubled separators vanish: "\Software\\App\" becomes "Software\App",
    // and "\" alone becomes the empty path of the root. The letter case is kept.
    return keyPath.split(kSeparator, Qt::SkipEmptyParts).join(kSeparator);
}

// A failure to open is not reported here; each operation calls ensureOpen() again and so retries.
RegistryStore::RegistryStore(const QString& path) : path_(path) { ensureOpen(); }

RegistryStore::~RegistryStore() { sqlite3_close_v2(db_); }

bool RegistryStore::ensureOpen() {
    if (db_) return true;
    if (path_.isEmpty()) return false;
    const QString absolute = QFileInfo(path_).absoluteFilePath();
    if (!makePrivateFolders(QFileInfo(absolute).absolutePath())) return false;
    const QByteArray file = QFile::encodeName(absolute);
    if (!createPrivateFile(file)) return false;

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand out a connection even when it fails, and that has to be closed
        // as well.
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // NORMAL in WAL mode: a committed transaction survives a killed process; only a power
    // loss may take the last ones back.
    if (!exec(db, "PRAGMA foreign_keys = ON") || !setJournalModeWal(db) ||
        !exec(db, "PRAGMA synchronous = NORMAL") || !prepareSchema(db)) {
        sqlite3_close_v2(db);
        return false;
    }
    // Stored only once the whole set-up has succeeded, so a non-null db_ always means a usable
    // schema.
    db_ = db;
    return true;
}

bool RegistryStore::createKey(qint32 root, const QString& keyPath, bool* created) {
    if (created) *created = false;
    if (!ensureOpen()) return false;
    const QString path = normalizeKeyPath(keyPath);
    // The root counts as existing without a row, so nothing is written and `created` stays false.
    if (path.isEmpty()) return true;
    Transaction t(db_, true);
    if (!t.ok()) return false;
    KeyRow row;
    bool made = false;
    if (!ensureKey(db_, root, path, &row, &made) || !t.commit()) return false;
    // Reported only after the commit; a key that was rolled back is never announced as created.
    if (created) *created = made;
    return true;
}

// False means missing or not readable; the two cannot be told apart here.
bool RegistryStore::keyExists(qint32 root, const QString& keyPath) {
    if (!ensureOpen()) return false;
    const QString path = normalizeKeyPath(keyPath);
    if (path.isEmpty()) return true;
    Transaction t(db_, false);
    if (!t.ok()) return false;
    KeyRow row;
    const bool found = findKey(db_, root, path, &row) == Lookup::Found;
    t.commit();
    return found;
}

// Reads a value and creates the key if it is missing. An empty result with `failed` false means
// that the key is there but has no such value; with `failed` true nothing is known about it.
std::optional<RegValue> RegistryStore::openAndQuery(qint32 root, const QString& keyPath,
                                                    const QString& name, bool* created,
                                                    bool* failed) {
    if (created) *created = false;
    if (failed) *failed = false;
    auto fail = [failed]() -> std::optional<RegValue> {
        if (failed) *failed = true;
        return std::nullopt;
    };
    if (!ensureOpen()) return fail();
    const QString path = normalizeKeyPath(keyPath);
    KeyRow row;
    RegValue value;

    // Most keys exist: read without taking the write lock that other processes wait for.
    {
        // The block ends this transaction before the write transaction begins, as SQLite does not
        // allow one BEGIN inside another.
        Transaction t(db_, false);
        if (!t.ok()) return fail();
        const Lookup found = findKey(db_, root, path, &row);
        if (found == Lookup::Error) return fail();
        // A root without a row has no values, so it is answered here and no row is made for it.
        if (found == Lookup::Found || path.isEmpty()) {
            const ValueLookup v = found == Lookup::Found ? readValue(db_, row.id, name, &value)
                                                         : ValueLookup::Missing;
            if (v == ValueLookup::Error || !t.commit()) return fail();
            if (v == ValueLookup::Missing) return std::nullopt;
            return value;
        }
    }

    // The key is missing: create it, unless another process did so in the meantime.
    Transaction t(db_, true);
    if (!t.ok()) return fail();
    bool made = false;
    if (!ensureKey(db_, root, path, &row, &made)) return fail();
    ValueLookup v = ValueLookup::Missing;
    // `made` is false when another process created the key between the two transactions, and it
    // may already have stored the value. A key made just now has none.
    if (!made) v = readValue(db_, row.id, name, &value);
    if (v == ValueLookup::Error || !t.commit()) return fail();
    if (created) *created = made;
    if (v == ValueLookup::Missing) return std::nullopt;
    return value;
}

std::optional<RegValue> RegistryStore::queryValue(qint32 root, const QString& keyPath,
                                                  const QString& name) {
    if (!ensureOpen()) return std::nullopt;
    const QString path = normalizeKeyPath(keyPath);
    Transaction t(db_, false);
    if (!t.ok()) return std::nullopt;
    KeyRow row;
    // Unlike openAndQuery, this creates nothing. The root has a row only once a value has been set
    // on it; before that the lookup ends here.
    if (findKey(db_, root, path, &row) != Lookup::Found) return std::nullopt;
    RegValue value;
    if (readValue(db_, row.id, name, &value) != ValueLookup::Found) return std::nullopt;
    t.commit();
    return value;
}

bool RegistryStore::setValue(qint32 root, const QString& keyPath, const QString& name, qint32 type,
                             const QByteArray& data) {
    if (!ensureOpen()) return false;
    const QString path = normalizeKeyPath(keyPath);
    Transaction t(db_, true);
    if (!t.ok()) return false;
    KeyRow row;
    bool made = false;
    if (!ensureKey(db_, root, path, &row, &made)) return false;
    // On a conflict only type and data change: setting "WIDTH" when "Width" exists keeps the name
    // "Width". If this step fails, the rollback also removes keys that ensureKey has just made.
    Statement s(db_,
                "INSERT INTO vals(key_id, name, type, data) VALUES(?1, ?2, ?3, ?4) "
                "ON CONFLICT(key_id, name) DO UPDATE SET type = excluded.type, "
                "data = excluded.data");
    s.bind(1, row.id);
    s.bind(2, name);
    s.bind(3, type);
    s.bindBlob(4, data);
    if (s.step() != SQLITE_DONE) return false;
    return t.commit();
}

bool RegistryStore::deleteValue(qint32 root, const QString& keyPath, const QString& name) {
    if (!ensureOpen()) return false;
    const QString path = normalizeKeyPath(keyPath);
    Transaction t(db_, true);
    if (!t.ok()) return false;
    KeyRow row;
    if (findKey(db_, root, path, &row) != Lookup::Found) return false;
    Statement s(db_, "DELETE FROM vals WHERE key_id = ?1 AND name = ?2");
    s.bind(1, row.id);
    s.bind(2, name);
    if (s.step() != SQLITE_DONE) return false;
    const bool deleted = sqlite3_changes(db_) > 0;
    // The commit stands first so that the transaction is closed by it even when no row matched.
    // The result is true only if a value was really removed.
    return t.commit() && deleted;
}

std::optional<QStringList> RegistryStore::subKeys(qint32 root, const QString& keyPath) {
    if (!ensureOpen()) return std::nullopt;
    const QString path = normalizeKeyPath(keyPath);
    Transaction t(db_, false);
    if (!t.ok()) return std::nullopt;
    KeyRow row;
    // For the root the lookup is skipped, and the still empty row.path makes listChildren return
    // the top-level keys.
    if (!path.isEmpty() && findKey(db_, root, path, &row) != Lookup::Found) return std::nullopt;
    auto names = listChildren(db_, root, row.path);
    if (!names || !t.commit()) return std::nullopt;
    return names;
}

std::optional<QStringList> RegistryStore::openAndListSubKeys(qint32 root, const QString& keyPath,
                                                             bool* created) {
    return openAndList(root, keyPath, created, [this, root](qint64, const QString& path) {
        return listChildren(db_, root, path);
    });
}

std::optional<QStringList> RegistryStore::openAndListValueNames(qint32 root, const QString& keyPath,
                                                                bool* created) {
    return openAndList(root, keyPath, created,
                       [this](qint64 keyId, const QString&) { return listValueNames(db_, keyId); });
}

// Works in two steps like openAndQuery: a read transaction for the usual case of an existing key,
// then a write transaction that creates a missing one. `list` runs inside the open transaction, so
// it sees the same state as the lookup.
std::optional<QStringList> RegistryStore::openAndList(qint32 root, const QString& keyPath,
                                                      bool* created, const Lister& list) {
    if (created) *created = false;
    if (!ensureOpen()) return std::nullopt;
    const QString path = normalizeKeyPath(keyPath);
    KeyRow row;
    {
        Transaction t(db_, false);
        if (!t.ok()) return std::nullopt;
        const Lookup found = path.isEmpty() ? Lookup::Found : findKey(db_, root, path, &row);
        if (found == Lookup::Error) return std::nullopt;
        if (found == Lookup::Found) {
            auto names = list(row.id, row.path);
            if (!names || !t.commit()) return std::nullopt;
            return names;
        }
    }
    Transaction t(db_, true);
    if (!t.ok()) return std::nullopt;
    bool made = false;
    if (!ensureKey(db_, root, path, &row, &made)) return std::nullopt;
    std::optional<QStringList> names = QStringList();
    // A key made just now has neither sub-keys nor values, so the empty list stands. If another
    // process was quicker, its key is listed as usual.
    if (!made) names = list(row.id, row.path);
    if (!names || !t.commit()) return std::nullopt;
    if (created) *created = made;
    return names;
}

bool RegistryStore::deleteLeafKey(qint32 root, const QString& keyPath) {
    if (!ensureOpen()) return false;
    const QString path = normalizeKeyPath(keyPath);
    if (path.isEmpty()) return false;  // the root cannot be deleted
    // The write lock is held from the check for sub-keys to the delete, so no other process can
    // add a sub-key in between and lose its parent.
    Transaction t(db_, true);
    if (!t.ok()) return false;
    KeyRow row;
    if (findKey(db_, root, path, &row) != Lookup::Found) return false;
    bool error = false;
    // hasChildren must run before `error` is read; || guarantees that order. An error refuses the
    // delete just as a sub-key does.
    if (hasChildren(db_, root, row.path, &error) || error) return false;
    // The key's values go with it through ON DELETE CASCADE.
    Statement s(db_, "DELETE FROM keys WHERE id = ?1");
    s.bind(1, row.id);
    if (s.step() != SQLITE_DONE) return false;
    return t.commit();
}

}  // namespace tw::platform
