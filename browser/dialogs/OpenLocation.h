#pragma once
// What a window keeps between uses of its open-location dialog: the addresses opened through
// it (newest first, letter case ignored, at most 15), the folder last browsed and the filter.
#include <QString>
#include <QStringList>

#include "browser/navigation/PageLists.h"

class QWidget;

namespace tw::browser {

class OpenLocation {
public:
    // Shows the dialog over `window`; the address to open, or empty when cancelled.
    QString run(QWidget* window);
    // An address the user chose: it goes first in the list.
    void remember(const QString& address) { opened_.add(address); }
    const QStringList& opened() const { return opened_.entries(); }

private:
    RecentAddressList opened_{Qt::CaseInsensitive};
    QString folder_;
    int filter_ = 0;
};

}  // namespace tw::browser
