/*
 * Builds the library's picture loader on first use and hands every caller the same one.
 */
#include "library/windows/LibraryPictures.h"

namespace tw::library {

const tw::platform::ResourcePicture& libraryPictures() {
    static const tw::platform::ResourcePicture pictures(QStringLiteral(":/tw30plus.dll/custom/"));
    return pictures;
}

}  // namespace tw::library
