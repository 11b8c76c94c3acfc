/*
 * Starts the program for its first window and reports errors that end it. The command line is read
 * before start, which brings up the library, the splash, the window list, the settings and the
 * companion programs in that order; finish follows once the window stands. The steps share the
 * library object held in Module1, and splashUp_ tells closeSplash whether there is a splash to
 * remove.
 */
#include "browser/app/ProgramStart.h"

#include <QStringList>

#include "browser/datafiles/PathUtil.h"
#include "browser/program/CompanionPrograms.h"
#include "browser/program/DataFileReports.h"
#include "browser/program/LibraryInit.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/RuntimeError.h"
#include "browser/program/SettingsLoader.h"
#include "platform/com/LibraryLoader.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/registry/RegistryStore.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

namespace {
// The library object is created on first use; the command line may be first.
TidewakeL* libraryOnDemand() {
    Module1& m = module1();
    // An existing library object is reused. If creation yields null, callers get null and the next
    // call tries again.
    if (!m.libraryObject) {
        tw::platform::RegistryStore store;
        m.libraryObject = tw::platform::LibraryLoader::createTidewakeL(store);
    }
    return m.libraryObject;
}

// The hooks look up the library when they run, so building them creates nothing.
CommandLineHooks commandLineHooks() {
    CommandLineHooks hooks;
    hooks.openProfileManager = []() -> qint32 {
        Module1& m = module1();
        TidewakeL* lib = libraryOnDemand();
        if (!lib) return 0;
        // Init gives the library its names, folder and version before the profile manager opens.
        lib->Init(QStringLiteral("Tidewake Browser"), m.programName, addBackslash(m.programFolder),
                  m.appVersion);
        return lib->Profiles();
    };
    hooks.profileExists = [](const QString& name) {
        TidewakeL* lib = libraryOnDemand();
        // Without a library, a profile counts as not existing.
        return lib && lib->ProfileExists(name);
    };
    hooks.setCurrentUser = [](const QString& name) {
        if (TidewakeL* lib = libraryOnDemand()) {
            lib->regWrite(QStringLiteral("\\TidewakeBrowser\\Main"), QStringLiteral("Current User"),
                          name);
        }
    };
    return hooks;
}
}  // namespace

CommandLineResult ProgramStart::readCommandLine() {
    return parseCommandLine(module1().commandLine, commandLineHooks());
}

bool ProgramStart::start(quintptr firstWindow) {
    Module1& m = module1();
    installDataFileReports();
    if (!initLibrary()) return false;
    if (!m.otherCopyRunning()) {
        TidewakeL* lib = m.libraryObject;
        lib->Splash(QStringLiteral("Visible"), 0);
        lib->Splash(QStringLiteral("WindowState"), 1);
        lib->Splash(QStringLiteral("Show"), 0);
        lib->Splash(QStringLiteral("WindowState"), 0);
        lib->Splash(QStringLiteral("Refresh"), 0);
        splashUp_ = true;
    }
    m.windowList.registerFirstWindow(firstWindow);
    // On this failure the splash may still be up; splashUp_ is already set, so closeSplash can
    // remove it.
    if (!loadSettings()) return false;
    QStringList programs;
    CompanionPrograms::instance().runApps(*m.libraryObject, m.userKey, true, programs, 0);
    return true;
}

void ProgramStart::finish() {
    Module1& m = module1();
    // The library is used without a null check, so call this only after start has returned true.
    m.libraryObject->CheckDefaultBrowser();
    m.startupPending = false;
}

void ProgramStart::closeSplash() {
    if (!splashUp_) return;
    TidewakeL* lib = module1().libraryObject;
    try {
        lib->Splash(QStringLiteral("Visible"), 0);
        lib->Splash(QStringLiteral("Unload"), 0);
    } catch (const tw30plus::ComError&) {
    }
    // The flag is cleared even after a caught library error, so a second call does nothing.
    splashUp_ = false;
}

void ProgramStart::reportFatal(const RuntimeError& error) {
    // The unsigned cast gives negative numbers their usual eight-digit form: -2147467259 is shown
    // as 80004005.
    const QString hex = QString::number(static_cast<quint32>(error.number), 16);
    tw::platform::Dialogs::instance().messageBox(
        QStringLiteral("Run-time error '%1 (%2)':").arg(error.number).arg(hex) +
            module1().lineBreak + module1().lineBreak + error.description,
        tw::platform::vbCritical, kErrorTitle);
}

void ProgramStart::reportFatalLibraryError(const RuntimeError& error) {
    reportFatal(error);
    Module1& m = module1();
    // The library may be absent if the error arose before it was made. A further library error
    // while unloading is dropped, as the user has already seen the report.
    if (m.libraryObject) {
        try {
            m.libraryObject->Splash(QStringLiteral("Unload"));
        } catch (const tw30plus::ComError&) {
        }
    }
}

}  // namespace tw::browser
