#pragma once
#include <QString>

namespace tw::browser {

// The engine's canonical form of an address, with backslashes turned into slashes;
// empty when the address cannot be made canonical.
QString canonicalUrl(const QString& address);

// The connection-state texts 0 to 11; empty for others.
QString connectionStateText(int state);
// The icon-list picture of a connection state (1 resolving, 3 downloading, 4 connected);
// 0 when the state has none.
int connectionStatePicture(int state);

}  // namespace tw::browser
