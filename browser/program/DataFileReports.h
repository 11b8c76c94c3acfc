#pragma once
// How the plain data-file code tells the user about files it cannot make: a default data
// file that cannot be written, a history file that cannot be created.
namespace tw::browser {

// Installed once, when the program starts.
void installDataFileReports();

}  // namespace tw::browser
