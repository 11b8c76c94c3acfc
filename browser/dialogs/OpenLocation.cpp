/*
 * Runs the dialog modally, seeded with the kept addresses, folder and filter, and updates these
 * only on "ok"; a cancelled dialog leaves them as they were.
 */
#include "browser/dialogs/OpenLocation.h"

#include "browser/dialogs/frmOpen.h"

namespace tw::browser {

QString OpenLocation::run(QWidget* window) {
    frmOpen dialog(window);
    dialog.init(window, folder_, filter_);
    dialog.fillList(opened_.entries());
    dialog.exec();
    if (dialog.resultText() != QLatin1String("ok")) return QString();
    folder_ = dialog.getfolder();
    filter_ = dialog.getfilter();
    const QString address = dialog.address();
    remember(address);
    return address;
}

}  // namespace tw::browser
