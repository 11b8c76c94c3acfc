// The two creation functions the programs find with dlopen/dlsym; everything else in
// the library stays hidden.
#include "library/object/SysInfoLObject.h"
#include "library/object/TidewakeLObject.h"

extern "C" {

__attribute__((visibility("default"))) TidewakeL* tw30plus_CreateTidewakeL() {
    return new tw::library::TidewakeLObject();
}

__attribute__((visibility("default"))) SysInfoL* tw30plus_CreateSysInfoL() {
    return new tw::library::SysInfoLObject();
}
}
