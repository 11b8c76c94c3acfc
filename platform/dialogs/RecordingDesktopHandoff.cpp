/*
 * Takes the place of the process-wide hand-over service while it exists and answers each call with
 * a preset result.
 */
#include "platform/dialogs/RecordingDesktopHandoff.h"

namespace tw::platform {

RecordingDesktopHandoff::RecordingDesktopHandoff() { DesktopHandoff::install(this); }

// Installing nullptr keeps instance() from returning a destroyed object.
RecordingDesktopHandoff::~RecordingDesktopHandoff() { DesktopHandoff::install(nullptr); }

bool RecordingDesktopHandoff::openUrl(const QUrl& url) {
    opened_.append(url);
    return accept;
}

}  // namespace tw::platform
