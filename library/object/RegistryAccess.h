#pragma once
// regRead, regWrite, regEnum and regDelete of the library object over the settings store.
// Nothing is cached between calls: each call opens the store's key afresh.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tw::platform {
class RegistryStore;
}

namespace tw::library {

class RegistryAccess {
public:
    // Uses the process's store (RegistryStore::defaultPath()) unless one is given.
    explicit RegistryAccess(tw::platform::RegistryStore* store = nullptr);
    ~RegistryAccess();
    RegistryAccess(const RegistryAccess&) = delete;
    RegistryAccess& operator=(const RegistryAccess&) = delete;

    QVariant regRead(const QString& subkey, const QString& kname, bool doDefault = true,
                     qint32 winKey = 0);
    bool regWrite(const QString& subkey, const QString& kname, const QVariant& data,
                  qint32 datatype = 1, bool doDefault = true, qint32 winKey = 0);
    bool regEnum(const QString& sKey, QStringList& arr, bool doDefault = true, qint32 winKey = 0);
    bool regDelete(const QString& sKey, bool doDefault = true);
    // Lists the value names of a key the way regEnum lists its sub-keys.
    bool regEnumValues(const QString& sKey, QStringList& arr, bool doDefault = true,
                       qint32 winKey = 0);

    // The key that doDefault paths are appended to; "Software\Halvorn" unless changed.
    const QString& vendorRoot() const { return vendorRoot_; }
    void setVendorRoot(const QString& root) { vendorRoot_ = root; }

    // The one-character text holding U+0000 that regRead gives for a key that did not exist.
    static QString missingKey();
    // True for the empty text and for missingKey().
    static bool isMissing(const QVariant& value);
    // The value's text trimmed, empty for a missing key.
    static QString presentText(const QVariant& value);

private:
    // The given store, or the process's own, opened at the first call.
    tw::platform::RegistryStore& store();

    bool enumerate(const QString& sKey, QStringList& arr, bool doDefault, qint32 winKey,
                   bool values);

    tw::platform::RegistryStore* store_;
    bool ownsStore_;
    QString vendorRoot_;
};

}  // namespace tw::library
