#pragma once
// The program's own pictures, Qt resources under ":/tidewake/".
#include "platform/pictures/ResourcePicture.h"

namespace tw::browser {

const tw::platform::ResourcePicture& programPictures();

}  // namespace tw::browser
