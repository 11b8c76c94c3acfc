// twupdate: brings the installed Tidewake components up to date. Takes no arguments.
#include <QApplication>

#include "update/UpdateInventory.h"
#include "update/cRegistry.h"
#include "update/frmMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("twupdate"));
    tw::update::cRegistry registry;
    const tw::update::UpdateInventory inventory =
        tw::update::UpdateInventory::load(registry, QCoreApplication::applicationDirPath());
    if (!tw::update::frmMain::checkInventory(inventory)) return 1;
    tw::update::frmMain window(inventory);
    window.show();
    return app.exec();
}
