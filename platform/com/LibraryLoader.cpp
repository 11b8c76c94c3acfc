/*
 * Turns a registered prog id into a live object by looking up its library file, loading it and
 * calling a factory function found by name. resolveFactory does the shared steps, and the two
 * create functions supply the prog id, the symbol and the matching cast. A failed step returns
 * null and puts its reason in error if one was given; success leaves error untouched.
 */
#include "platform/com/LibraryLoader.h"

#include <QFileInfo>
#include <QLibrary>

#include "platform/com/ComRegistration.h"
#include "tw30plus/SysInfoL.h"
#include "tw30plus/TidewakeL.h"

namespace tw::platform {

namespace {

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

}  // namespace

QFunctionPointer LibraryLoader::resolveFactory(RegistryStore& store, const char* progId,
                                               const char* symbol, QString* error) {
    const QString id = QString::fromLatin1(progId);
    const QString file = ComRegistration::libraryFor(store, id);
    if (file.isEmpty()) {
        setError(error, QStringLiteral("%1 is not registered").arg(id));
        return nullptr;
    }
    // Testing the file first gives a stale registration its own message instead of the loader's
    // general one.
    if (!QFileInfo(file).isFile()) {
        setError(error,
                 QStringLiteral("the library registered for %1 does not exist: %2").arg(id, file));
        return nullptr;
    }
    // Never unloaded: QLibrary leaves the library mapped when this object goes away.
    QLibrary library(file);
    if (!library.load()) {
        setError(error, QStringLiteral("cannot load %1: %2").arg(file, library.errorString()));
        return nullptr;
    }
    QFunctionPointer factory = library.resolve(symbol);
    if (!factory) {
        setError(error, QStringLiteral("%1 has no %2").arg(file, QString::fromLatin1(symbol)));
        return nullptr;
    }
    return factory;
}

TidewakeL* LibraryLoader::createTidewakeL(RegistryStore& store, QString* error) {
    QFunctionPointer factory =
        resolveFactory(store, tw30plus::PROGID_TidewakeL, "tw30plus_CreateTidewakeL", error);
    if (!factory) return nullptr;
    // resolve matches the name only, so the typedef must agree with the function the library
    // exports; a mismatch would not be noticed before the call.
    TidewakeL* object = reinterpret_cast<tw30plus_CreateTidewakeL_t>(factory)();
    if (!object) setError(error, QStringLiteral("the library could not create TidewakeL"));
    return object;
}

// This class has its own registration, so it can fail while createTidewakeL succeeds, or the
// reverse.
SysInfoL* LibraryLoader::createSysInfoL(RegistryStore& store, QString* error) {
    QFunctionPointer factory =
        resolveFactory(store, tw30plus::PROGID_SysInfoL, "tw30plus_CreateSysInfoL", error);
    if (!factory) return nullptr;
    SysInfoL* object = reinterpret_cast<tw30plus_CreateSysInfoL_t>(factory)();
    if (!object) setError(error, QStringLiteral("the library could not create SysInfoL"));
    return object;
}

}  // namespace tw::platform
