#pragma once
// Appends what the windows do ("window-shown", "document-complete <address>", "closed")
// to the file named by $TIDEWAKE_EVENTS, so benchmarks and end-to-end tests can follow a
// real process. Does nothing when the variable is not set.
#include <QString>

namespace tw::browser {

void recordEvent(const QString& event, const QString& argument = QString());

// Marks a step of the start as "step <name> <ms> <cpu ms>": milliseconds since the first
// mark (main's), and the processor time the main thread has used, so a profile of the start
// needs no debugger. Does nothing when the variable is not set.
void recordStep(const char* name);

}  // namespace tw::browser
