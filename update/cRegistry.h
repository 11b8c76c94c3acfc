#pragma once
// The update program's own registry access. It reads the same settings store as the
// browser, with the browser's rules, but under a vendor root of its own choosing, and
// never loads the browser's library.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "library/RegistryAccess.h"

namespace tw::update {

class cRegistry {
public:
    // Uses the process's store unless one is given.
    explicit cRegistry(tw::platform::RegistryStore* store = nullptr) : access_(store) {}

    // Prefixed to every path read or written with doDefault.
    QString RootKey() const { return access_.vendorRoot(); }
    void setRootKey(const QString& root) { access_.setVendorRoot(root); }

    QVariant RegRead(const QString& subkey, const QString& kname, bool doDefault = true,
                     qint32 winKey = 0) {
        return access_.regRead(subkey, kname, doDefault, winKey);
    }
    bool RegWrite(const QString& subkey, const QString& kname, const QVariant& data,
                  qint32 datatype = 1, bool doDefault = true, qint32 winKey = 0) {
        return access_.regWrite(subkey, kname, data, datatype, doDefault, winKey);
    }
    bool RegEnumKeys(const QString& sKey, QStringList& arr, bool doDefault = true,
                     qint32 winKey = 0) {
        return access_.regEnum(sKey, arr, doDefault, winKey);
    }
    bool RegEnumValues(const QString& sKey, QStringList& arr, bool doDefault = true,
                       qint32 winKey = 0) {
        return access_.regEnumValues(sKey, arr, doDefault, winKey);
    }
    bool RegDelete(const QString& sKey, bool doDefault = true) {
        return access_.regDelete(sKey, doDefault);
    }

private:
    tw::library::RegistryAccess access_;
};

}  // namespace tw::update
