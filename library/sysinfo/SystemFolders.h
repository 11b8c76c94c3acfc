#pragma once
// The folders system information names: the temporary folder and the "system folder",
// which here is the folder the library's file was loaded from. Each ends in "/".
#include <QString>

namespace tw::library {

class SystemFolders {
public:
    static QString TempDir();
    // The folder of the file this code was loaded from (the library, or a program the code
    // is linked into); empty when the system cannot say.
    static QString SysDir();
};

}  // namespace tw::library
