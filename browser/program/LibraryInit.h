#pragma once

namespace tw::browser {

// Creates the library object through its registration and initialises it. False after
// telling the user the library is not properly registered.
bool initLibrary();

}  // namespace tw::browser
