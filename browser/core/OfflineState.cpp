#include "browser/core/OfflineState.h"

#include <QString>

#include "tw30plus/TidewakeL.h"

namespace tw::browser {

void setGlobalOffline(TidewakeL& library, bool offline) {
    // Where the library reads the state (IsGlobalOffline): a number, not under the vendor key.
    library.regWrite(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet "
                                    "Settings"),
                     QStringLiteral("GlobalUserOffline"), offline ? 1 : 0, 4, false,
                     tw30plus::HKEY_CURRENT_USER);
}

}  // namespace tw::browser
