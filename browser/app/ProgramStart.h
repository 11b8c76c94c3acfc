#pragma once
// What the first window of the process does to start the program: the command line, the
// library with its splash, the settings and the companion programs, and what is left to do
// once the window stands. Owns whether the splash is up.
#include <QtGlobal>

#include "browser/program/CommandLine.h"

namespace tw::browser {

struct RuntimeError;

class ProgramStart {
public:
    // The command line; the profile switch is read before the settings. The library is made
    // when the command line needs it first.
    static CommandLineResult readCommandLine();
    // False when the process must end (the user was told why); `firstWindow` is the window's
    // handle in the window list.
    bool start(quintptr firstWindow);
    // Once the first window stands: whether this is the default browser.
    static void finish();
    void closeSplash();
    // An error the window load does not catch ends the program with this report.
    static void reportFatal(const RuntimeError& error);
    // A library error ends the load: the splash goes with the report.
    static void reportFatalLibraryError(const RuntimeError& error);

private:
    bool splashUp_ = false;
};

}  // namespace tw::browser
