#pragma once
// Class registration of libtw30plus.so under HKEY_CLASSES_ROOT of the settings tree:
// "CLSID\{clsid}" with its InprocServer32 and ProgID sub-keys, and "<ProgID>\CLSID".
// Programs find the library file through the prog id, as class creation does.
#include <QString>

namespace tw::platform {

class RegistryStore;

class ComRegistration {
public:
    // Registers TidewakeL and SysInfoL as served by `libraryFile` (made absolute).
    // Re-registering replaces the earlier values. False when a value could not be written.
    static bool registerLibrary(RegistryStore& store, const QString& libraryFile);
    // Removes what registerLibrary wrote. False when a key could not be removed; keys that
    // are already gone count as removed.
    static bool unregisterLibrary(RegistryStore& store);

    // The library file registered for `progId` (prog id -> class id -> InprocServer32);
    // empty when any link of that chain is missing.
    static QString libraryFor(RegistryStore& store, const QString& progId);
    // The class id registered for `progId`, braces included; empty when not registered.
    static QString classIdFor(RegistryStore& store, const QString& progId);

    // REG_SZ as stored: the text and one NUL byte.
    static QByteArray encodeString(const QString& text);
    // Reads REG_SZ and REG_EXPAND_SZ data, dropping the terminating NULs.
    static QString decodeString(const QByteArray& data);
};

}  // namespace tw::platform
