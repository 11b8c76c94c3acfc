/*
 * Stores the settings of a closing window, then clears the program folder of temporary files. A
 * failed store is thrown by write(), caught in saveSettings() and shown in a message box, after
 * which the remaining stores and the clean-up are skipped. Whether anything happens depends on the
 * forceSave flag in Module1, the force argument and the other open windows.
 */
#include "browser/program/SettingsSaver.h"

#include <QDir>
#include <QFile>

#include "browser/navigation/PageUrl.h"
#include "browser/program/CompanionPrograms.h"
#include "browser/program/Module1.h"
#include "browser/program/OpenWindows.h"
#include "browser/program/RuntimeError.h"
#include "browser/program/SettingsValue.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/TempFileClaims.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

namespace {
// A setting that could not be stored is an error the user must hear of.
void write(const QString& key, const QString& name, const QVariant& data, qint32 type) {
    TidewakeL* lib = module1().libraryObject;
    if (!lib->regWrite(key, name, data, type)) {
        throw BrowserError({75, QStringLiteral("Could not save the setting \"%1\".").arg(name),
                            QStringLiteral("tw30plus")});
    }
}
}  // namespace

void saveSettings(const QString& currentAddress, qint32 sidePanelWidthTwips, bool force) {
    Module1& m = module1();
    const bool forced = m.forceSave;
    // forceSave overrides both tests. Without it, even force does not save while another copy runs
    // and this process has other windows open.
    if (!forced) {
        if (m.otherCopyRunning() && OpenWindows::countOthers() > 0) return;
        if (!force) return;
    }
    // The flag counts for one save only: it is cleared before the writes, so a failure does not
    // carry it over to the next window.
    m.forceSave = false;
    if (!m.libraryObject) return;

    try {
        QString address = currentAddress;
        // An address that fails the test leaves the stored last page as it was.
        if (isValidPageUrl(address, 0, m.blankPage)) {
            write(m.userKey, QStringLiteral("User LastPage"), address, 1);
        }
        write(m.userKey, QStringLiteral("DizUzar Last Width"), sidePanelWidthTwips, 4);
        write(m.userKey, QStringLiteral("DizUzar Visible"), m.webInfoVisible ? 1 : 0, 4);
        const std::optional<qint32> check =
            integerValue(m.libraryObject->regRead(m.userKey, QStringLiteral("Connection Check")));
        // Only 2 survives; a stored 1 or a missing value becomes 0.
        write(m.userKey, QStringLiteral("Connection Check"), (check && *check == 2) ? 2 : 0, 4);
        QStringList programs;
        CompanionPrograms::instance().runApps(*m.libraryObject, m.userKey, true, programs, 1);
    } catch (const BrowserError& e) {
        const RuntimeError& err = e.error();
        tw::platform::Dialogs::instance().messageBox(
            err.source + err.description + QString::number(err.number), tw::platform::vbOKOnly,
            QStringLiteral("TWBR"));
        return;
    }

    // Temporary files of every window of the program; one that a running copy still uses
    // (this one included) stays.
    const QDir folder(m.appPath);
    for (const QString& name :
         folder.entryList({QStringLiteral("twt_*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        tw::platform::TempFileClaims::removeUnlessInUse(folder.filePath(name));
    }
}

}  // namespace tw::browser
