/*
 * Writes, removes and follows the registry entries that lead from a prog id to a library file.
 * Registering and unregistering both loop over kClasses, so a class added to that table is covered
 * by both. Lookup goes from the prog id to the class id and from there to the path under
 * InprocServer32.
 */
#include "platform/com/ComRegistration.h"

#include <QFileInfo>
#include <array>

#include "platform/registry/RegistryStore.h"
#include "platform/text/AnsiText.h"
#include "tw30plus/TidewakeL.h"

namespace tw::platform {

namespace {

// className becomes the default value of the class key; the two ids form the key paths.
struct ClassEntry {
    const char* className;
    const char* classId;
    const char* progId;
};

constexpr std::array<ClassEntry, 2> kClasses{{
    {"TidewakeL", tw30plus::CLSID_TidewakeL, tw30plus::PROGID_TidewakeL},
    {"SysInfoL", tw30plus::CLSID_SysInfoL, tw30plus::PROGID_SysInfoL},
}};

const QString kDefault;  // the default value of a key has the empty name

QString classKey(const QString& classId) { return QStringLiteral("CLSID\\") + classId; }

QString readString(RegistryStore& store, const QString& keyPath, const QString& name) {
    const auto value = store.queryValue(tw30plus::HKEY_CLASSES_ROOT, keyPath, name);
    // A missing value and one that is not a string both read as empty, so callers need only one
    // test. Variables in a REG_EXPAND_SZ value are not expanded.
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return {};
    return ComRegistration::decodeString(value->data);
}

bool writeString(RegistryStore& store, const QString& keyPath, const QString& name,
                 const QString& text) {
    return store.setValue(tw30plus::HKEY_CLASSES_ROOT, keyPath, name, REG_SZ,
                          ComRegistration::encodeString(text));
}

// A key that is already gone counts as removed.
bool removeKey(RegistryStore& store, const QString& keyPath) {
    if (!store.keyExists(tw30plus::HKEY_CLASSES_ROOT, keyPath)) return true;
    return store.deleteLeafKey(tw30plus::HKEY_CLASSES_ROOT, keyPath);
}

}  // namespace

QByteArray ComRegistration::encodeString(const QString& text) {
    // The NUL counts towards the stored length: "ab" becomes three bytes.
    QByteArray data = encodeAnsi(text);
    data.append('\0');
    return data;
}

QString ComRegistration::decodeString(const QByteArray& data) {
    // Only NULs at the end are cut, however many there are, and data without one is taken whole.
    qsizetype end = data.size();
    while (end > 0 && data.at(end - 1) == '\0') --end;
    return decodeAnsi(data.left(end));
}

bool ComRegistration::registerLibrary(RegistryStore& store, const QString& libraryFile) {
    // A relative path would depend on the current directory of whichever process reads it later.
    const QString path = QFileInfo(libraryFile).absoluteFilePath();
    bool ok = store.isOpen();
    for (const ClassEntry& entry : kClasses) {
        const QString classId = QString::fromLatin1(entry.classId);
        const QString progId = QString::fromLatin1(entry.progId);
        const QString key = classKey(classId);
        // Once a write fails, the && skips all later ones; values written before that stay in the
        // store.
        ok = ok && writeString(store, key, kDefault, QString::fromLatin1(entry.className));
        ok = ok && writeString(store, key + "\\InprocServer32", kDefault, path);
        ok = ok && writeString(store, key + "\\InprocServer32", QStringLiteral("ThreadingModel"),
                               QStringLiteral("Apartment"));
        ok = ok && writeString(store, key + "\\ProgID", kDefault, progId);
        ok = ok && writeString(store, progId + "\\CLSID", kDefault, classId);
    }
    return ok;
}

bool ComRegistration::unregisterLibrary(RegistryStore& store) {
    bool ok = store.isOpen();
    for (const ClassEntry& entry : kClasses) {
        const QString key = classKey(QString::fromLatin1(entry.classId));
        const QString progId = QString::fromLatin1(entry.progId);
        // Leaves first: a key with sub-keys cannot be removed.
        ok = removeKey(store, key + "\\InprocServer32") && ok;
        ok = removeKey(store, key + "\\ProgID") && ok;
        ok = removeKey(store, key) && ok;
        ok = removeKey(store, progId + "\\CLSID") && ok;
        ok = removeKey(store, progId) && ok;
    }
    return ok;
}

QString ComRegistration::classIdFor(RegistryStore& store, const QString& progId) {
    if (progId.isEmpty()) return {};
    // The id becomes part of a key path in libraryFor, so blanks around it would make that lookup
    // miss.
    return readString(store, progId + "\\CLSID", kDefault).trimmed();
}

QString ComRegistration::libraryFor(RegistryStore& store, const QString& progId) {
    const QString classId = classIdFor(store, progId);
    if (classId.isEmpty()) return {};
    return readString(store, classKey(classId) + "\\InprocServer32", kDefault);
}

}  // namespace tw::platform
