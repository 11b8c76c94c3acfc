#pragma once
// The per-user settings tree as an SQLite database (schema in docs/ARCHITECTURE.md).
// Key paths compare without regard to letter case; every operation is one transaction,
// so several processes can share the file.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct sqlite3;

namespace tw::platform {

enum RegType : qint32 {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_DWORD_BIG_ENDIAN = 5,
    REG_LINK = 6,
    REG_MULTI_SZ = 7,
    REG_QWORD = 11,
};

struct RegValue {
    qint32 type = REG_NONE;
    QByteArray data;
};

class RegistryStore {
public:
    // $TIDEWAKE_REGISTRY, else $XDG_CONFIG_HOME/halvorn/registry.sqlite3.
    static QString defaultPath();

    explicit RegistryStore(const QString& path = defaultPath());
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }

    // Longest key name the store accepts, as the system registry limits it.
    static constexpr int maxKeyNameLength = 255;
    // The key path with empty names dropped: no leading, trailing or doubled backslash.
    static QString normalizeKeyPath(const QString& keyPath);

    // Creates the key (and any missing parents) unless it exists. `created` tells whether
    // this call made it. False when the database cannot be written.
    bool createKey(qint32 root, const QString& keyPath, bool* created = nullptr);
    bool keyExists(qint32 root, const QString& keyPath);

    // Create-or-open the key, then read one value. An existing key is read without the
    // write lock; a missing one is created under it after a second look, so the answer is
    // that of one transaction. `created` as above; no value when the key was created or
    // holds no such value; `failed` when the database could not be read or written.
    std::optional<RegValue> openAndQuery(qint32 root, const QString& keyPath, const QString& name,
                                         bool* created, bool* failed = nullptr);
    // Reads a value of an existing key without creating anything.
    std::optional<RegValue> queryValue(qint32 root, const QString& keyPath, const QString& name);
    // Create-or-open the key and store the value, in one transaction.
    bool setValue(qint32 root, const QString& keyPath, const QString& name, qint32 type,
                  const QByteArray& data);
    bool deleteValue(qint32 root, const QString& keyPath, const QString& name);

    // Direct sub-key names in case-insensitive alphabetical order; no value when the key
    // does not exist. An empty keyPath lists the top-level keys of the root.
    std::optional<QStringList> subKeys(qint32 root, const QString& keyPath);
    // Create-or-open the key, then list its sub-keys, the same way as openAndQuery.
    std::optional<QStringList> openAndListSubKeys(qint32 root, const QString& keyPath,
                                                  bool* created);
    // Create-or-open the key, then list its value names in the order of sub-keys.
    std::optional<QStringList> openAndListValueNames(qint32 root, const QString& keyPath,
                                                     bool* created);
    // Deletes one key that has no sub-keys (its values go with it). False when the key is
    // missing or still has sub-keys, as the system registry refuses those.
    bool deleteLeafKey(qint32 root, const QString& keyPath);

private:
    using Lister = std::function<std::optional<QStringList>(qint64 keyId, const QString& path)>;
    std::optional<QStringList> openAndList(qint32 root, const QString& keyPath, bool* created,
                                           const Lister& list);
    // Opens the database unless it is open; a store that could not be opened (for example
    // an unwritable folder) tries again at the next operation.
    bool ensureOpen();

    QString path_;
    sqlite3* db_ = nullptr;
};

}  // namespace tw::platform
