#pragma once
#include <QString>
#include <QtGlobal>

namespace tw::browser {

// Writes the per-window settings when a window closes (its page's address and the side
// panel's width) and removes the temporary files.
void saveSettings(const QString& currentAddress, qint32 sidePanelWidthTwips, bool force);

}  // namespace tw::browser
