#pragma once
// Appends what the windows do ("window-shown", "document-complete <address>", "closed")
// to the file named by $TIDEWAKE_EVENTS, so benchmarks and end-to-end tests can follow a
// real process. Does nothing when the variable is not set.
#include <QString>

namespace tw::browser {

void recordEvent(const QString& event, const QString& argument = QString());

}  // namespace tw::browser
