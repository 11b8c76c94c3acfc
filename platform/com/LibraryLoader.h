#pragma once
// Creates the library's objects the way class creation does: looks up the registered
// library file, loads it and calls its factory. The library stays loaded for the rest of
// the process, since its objects and windows live as long as the program.
#include <QString>
#include <QtGlobal>

class TidewakeL;
class SysInfoL;

namespace tw::platform {

class RegistryStore;

class LibraryLoader {
public:
    // nullptr, with the reason in `error`, when the class is not registered, the registered
    // file is missing or cannot be loaded, or it lacks the factory.
    static TidewakeL* createTidewakeL(RegistryStore& store, QString* error = nullptr);
    static SysInfoL* createSysInfoL(RegistryStore& store, QString* error = nullptr);

private:
    static QFunctionPointer resolveFactory(RegistryStore& store, const char* progId,
                                           const char* symbol, QString* error);
};

}  // namespace tw::platform
