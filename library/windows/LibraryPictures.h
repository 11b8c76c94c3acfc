#pragma once
// The pictures carried inside the library, Qt resources under ":/tw30plus.dll/custom/".
#include "platform/pictures/ResourcePicture.h"

namespace tw::library {

const tw::platform::ResourcePicture& libraryPictures();

}  // namespace tw::library
