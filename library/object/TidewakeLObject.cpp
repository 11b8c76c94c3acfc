/*
 * Forwards calls on the library interface to the helpers and windows that do the work, handing
 * results back as they come. Calls that touch settings pass the object's own registry_, so they
 * share one store and one vendor root. The texts kept by Init live in LibraryState instead, which
 * the whole process shares: Init through one object changes what Version returns through another.
 */
#include "library/object/TidewakeLObject.h"

#include <QLabel>

#include "library/connectivity/ConnectionCheck.h"
#include "library/connectivity/InternetSettings.h"
#include "library/connectivity/NetworkState.h"
#include "library/connectivity/frmDefault.h"
#include "library/datafiles/DataFileCheck.h"
#include "library/datafiles/EncryptedFile.h"
#include "library/datafiles/FileExtension.h"
#include "library/datafiles/FileWiper.h"
#include "library/datafiles/UniqueFileName.h"
#include "library/defaultbrowser/DefaultBrowser.h"
#include "library/object/ComponentInventory.h"
#include "library/object/LibraryState.h"
#include "library/object/UrlTable.h"
#include "library/object/UserNameResolver.h"
#include "library/profiles/ProfileDirectory.h"
#include "library/profiles/frmProfile.h"
#include "library/windows/MessageText.h"
#include "library/windows/RotatingMessages.h"
#include "library/windows/frmAbout.h"
#include "library/windows/frmAboutTWLib.h"
#include "library/windows/frmBug.h"
#include "library/windows/frmEnKey.h"
#include "library/windows/frmMsg.h"
#include "library/windows/frmSplash.h"

namespace tw::library {

// Sets only the shared line break; texts from an earlier Init survive the creation of a further
// object. The settings store is not opened here but at the first call that needs it.
TidewakeLObject::TidewakeLObject() { LibraryState::instance().markObjectCreated(); }

void TidewakeLObject::About(const QString& sKey, const QString& appName,
                            const QString& appVersion) {
    // The match is exact and case-sensitive: "tidewake" opens no window and raises no error. The
    // name and version are used for the first key only.
    if (sKey == QLatin1String("Tidewake")) {
        frmAbout::About(appName, appVersion);
    } else if (sKey == QLatin1String("TidewakeLibrary")) {
        frmAboutTWLib::About();
    }
}

QString TidewakeLObject::GetUrl(const QString& sKey) { return UrlTable::GetUrl(sKey); }

bool TidewakeLObject::BeTheDefaultBrowser() {
    return DefaultBrowser::BeTheDefaultBrowser(registry_);
}

bool TidewakeLObject::CheckDefaultBrowser() {
    return DefaultBrowser::CheckDefaultBrowser(registry_, &frmDefault::askDefault);
}

// filename is passed on by reference, so the helper can change the caller's own string.
bool TidewakeLObject::encryptToFile(const QString& key, QString& filename) {
    return EncryptedFile::encryptToFile(key, filename);
}

bool TidewakeLObject::decryptFromFile(const QString& key, QString& filename) {
    return EncryptedFile::decryptFromFile(key, filename);
}

bool TidewakeLObject::encryptToFileLike(const QString& sealedFile, QString& filename) {
    return EncryptedFile::encryptToFileLike(sealedFile, filename);
}

QString TidewakeLObject::getExtension(const QString& filename, bool file) {
    return FileExtension::getExtension(filename, file);
}

bool TidewakeLObject::isValidTWFile(QString& filename, QString* twType, qint32* ercd) {
    return DataFileCheck::isValidTWFile(filename, twType, ercd);
}

bool TidewakeLObject::wipe(const QString& filename) { return FileWiper::wipe(filename); }

QString TidewakeLObject::getEncKey() { return frmEnKey::getEncKey(); }

QVariant TidewakeLObject::regRead(const QString& subkey, const QString& kname, bool doDefault,
                                  qint32 winKey) {
    // With doDefault true, "\Main" is read at "Software\Halvorn\Main" under HKEY_CURRENT_USER and
    // winKey is ignored. With it false, winKey must be one of the four root handles; the
    // interface's default of 0 is none of them and gives an empty text.
    return registry_.regRead(subkey, kname, doDefault, winKey);
}

bool TidewakeLObject::regWrite(const QString& subkey, const QString& kname, const QVariant& data,
                               qint32 datatype, bool doDefault, qint32 winKey) {
    // Data that does not fit datatype is refused with false, yet the key is still created. As
    // REG_DWORD, True is stored as -1 and the text "2.5" as 2, since halves round to even.
    return registry_.regWrite(subkey, kname, data, datatype, doDefault, winKey);
}

void TidewakeLObject::Init(const QString& appTitle, const QString& appExe, const QString& appPath,
                           const QString& appVersion) {
    LibraryState::instance().Init(registry_, appTitle, appExe, appPath, appVersion);
}

qint32 TidewakeLObject::Profiles() { return frmProfile::Profiles(registry_); }

void TidewakeLObject::Splash(const QString& sAction, qint32 lValue) {
    frmSplash::Splash(sAction, lValue);
}

bool TidewakeLObject::IsDefaultBrowser() { return DefaultBrowser::IsDefaultBrowser(registry_); }

QString TidewakeLObject::CurrentMsg() { return RotatingMessages::CurrentMsg(); }

void TidewakeLObject::DisplayMessage(const QString& text) {
    // exec() holds the caller until the window is closed, so the window can live on the stack.
    frmMsg window;
    window.Label1->setText(MessageText::forDisplay(text));
    window.exec();
}

QString TidewakeLObject::UserName() { return UserNameResolver::UserName(registry_); }

QString TidewakeLObject::getUniqueFileName(const QString& filename, const QString& id) {
    return UniqueFileName::getUniqueFileName(filename, id);
}

bool TidewakeLObject::IsConnected() { return NetworkState::IsConnected(); }

bool TidewakeLObject::ConnectCheck() {
    return ConnectionCheck::ConnectCheck(registry_, &NetworkState::IsConnected,
                                         &frmDefault::askQuestion);
}

bool TidewakeLObject::regEnum(const QString& sKey, QStringList& arr, bool doDefault,
                              qint32 winKey) {
    // True with no sub-keys leaves arr as it was, so old names in it can pass for results. At most
    // 1025 names are returned.
    return registry_.regEnum(sKey, arr, doDefault, winKey);
}

bool TidewakeLObject::regDelete(const QString& sKey, bool doDefault) {
    // Works under HKEY_CURRENT_USER only and removes the whole subtree, deepest keys first. False
    // can come after some keys are already gone. An empty sKey with doDefault true names the
    // vendor root itself.
    return registry_.regDelete(sKey, doDefault);
}

// Gives the library's own version, not the appVersion handed to Init, and is empty until Init has
// run.
QString TidewakeLObject::Version() { return LibraryState::instance().libVersion(); }

bool TidewakeLObject::ProfileExists(const QString& sProfile) {
    return ProfileDirectory::ProfileExists(registry_, sProfile);
}

qint32 TidewakeLObject::GetComponents(QVariant& vArray) {
    return ComponentInventory::GetComponents(registry_, vArray);
}

void TidewakeLObject::BugReport() { frmBug::display(registry_); }

bool TidewakeLObject::IsGlobalOffline() { return InternetSettings::IsGlobalOffline(registry_); }

}  // namespace tw::library
