/*
 * Fills the program-wide state from the settings tree in steps that build on one another. The
 * installation check hands on the stored path, from which appPath is settled; then the profile
 * gives userKey, and the later reads rely on both. Missing or unusable values give way to
 * defaults, and nothing is written until the installation check has passed. Expiring the history
 * and checking for updates are put off until the first page is up.
 */
#include "browser/program/SettingsLoader.h"

#include <QDateTime>
#include <QThreadPool>

#include "BuildSettings.h"
#include "browser/datafiles/DefaultDataFile.h"
#include "browser/datafiles/PathUtil.h"
#include "browser/history/History.h"
#include "browser/program/AutoUpdateCheck.h"
#include "browser/program/Module1.h"
#include "browser/program/SettingsValue.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::Dialogs;

namespace {
const QString kMainKey = QStringLiteral("\\TidewakeBrowser\\Main");
const QString kComponentsKey = QStringLiteral("\\Components");
const QString kDefaultUserAgent =
    QStringLiteral("Mozilla/4.0 (compatible; TidewakeIII; Win32; TWBR 3.0)");
constexpr int kDefaultHistoryDays = 30;

QString productSite() {
    // The built-in domain serves only when the variable is not set at all.
    const QString domain = qEnvironmentVariable("TIDEWAKE_PRODUCT_DOMAIN",
                                                QString::fromUtf8(tw::build::productDomain));
    return QStringLiteral("http://www.") + domain + QStringLiteral("/browser");
}

// A stored path when it names an existing file or folder, else the fallback.
QString existingPathOr(const QVariant& stored, const QString& fallback) {
    // Missing is tested first, so an empty or one-NUL text never reaches the path test.
    if (isMissingValue(stored)) return fallback;
    const QString path = stored.toString();
    return pathExists(path) ? path : fallback;
}

// The user name goes into a file name: nothing in it may lead out of the folder.
QString fileNamePart(QString text) {
    // A slash would act as a folder separator and a NUL would end the name early in system calls,
    // so "a/b" becomes "a_b".
    text.replace('/', '_');
    text.replace(QChar(0), '_');
    return text;
}
}  // namespace

QString fallbackMainSiteUrl() { return productSite() + "/"; }
QString fallbackHomeSiteUrl() { return productSite() + "/home/"; }
QString fallbackSearchSiteUrl() {
    return qEnvironmentVariable("TIDEWAKE_SEARCH_URL", QString::fromUtf8(tw::build::searchUrl));
}

namespace {
// Without "App Path" the installation is broken: false after telling the user.
bool checkInstallation(Module1& m, TidewakeL* lib, QVariant& storedPath) {
    // The value also goes out through storedPath, which spares followProgramFolder() a second
    // read.
    storedPath = lib->regRead(kMainKey, QStringLiteral("App Path"));
    if (!isMissingValue(storedPath)) return true;
    Dialogs::instance().messageBox(
        QStringLiteral("Tidewake Browser was not properly installed.") + m.lineBreak + m.lineBreak +
            QStringLiteral("Please rerun Tidewake Browser setup."),
        tw::platform::vbCritical, QStringLiteral("Tidewake III - Error"));
    // A failed unload is swallowed: the message has been shown, and the false must still reach the
    // caller.
    try {
        lib->Splash(QStringLiteral("Unload"));
    } catch (const tw30plus::ComError&) {
    }
    return false;
}

// Follows the program when it was moved. This file system tells letter case apart, so the
// folder is written as it is, not lower-cased.
void followProgramFolder(Module1& m, TidewakeL* lib, const QVariant& storedPath) {
    // Both paths pass through addBackslash() so that they are compared in the same form.
    const QString actual = addBackslash(m.programFolder);
    m.appPath = addBackslash(storedPath.toString());
    // The stored path stays only when it exists and matches the actual folder apart from letter
    // case. Otherwise the actual folder replaces it, here and in the settings, so the next start
    // finds the new place.
    if (!(pathExists(m.appPath) && m.appPath.compare(actual, Qt::CaseInsensitive) == 0)) {
        m.appPath = actual;
        lib->regWrite(kMainKey, QStringLiteral("App Path"), m.appPath);
    }
}

void readProfile(Module1& m, TidewakeL* lib) {
    const QVariant currentUser = lib->regRead(kMainKey, QStringLiteral("Current User"));
    const QString profile =
        isMissingValue(currentUser) ? QString() : currentUser.toString().trimmed();
    // The per-user reads that follow use this key, so it must be set before them. A missing name
    // or one of blanks only leads to the "Default" profile.
    m.userKey = QStringLiteral("\\TidewakeBrowser\\Users\\") +
                (profile.isEmpty() ? QStringLiteral("Default") : profile);
}

void readDataFilePaths(Module1& m, TidewakeL* lib) {
    // Needs userKey for the lookup and appPath for the fallback, so both must be settled by now.
    m.defaultBookmarkFile =
        existingPathOr(lib->regRead(m.userKey, QStringLiteral("User Bookmarks File")),
                       DefaultDataFile::bookmarksPath(m.appPath));
    m.linksFile = existingPathOr(lib->regRead(m.userKey, QStringLiteral("User Links File")),
                                 DefaultDataFile::linksPath(m.appPath));
}

// The library's own pages the window shows.
void setLibraryPages(Module1& m) {
    // Must run before readStartPage(), which copies blankPage or goHomePage into startPage.
    m.blankPage = QStringLiteral("res://tw30plus.dll/blank.htm");
    m.goHomePage = QStringLiteral("res://tw30plus.dll/gohome.htm");
    m.webInfoPage = QStringLiteral("res://tw30plus.dll/twwinfo.htm");
    m.webInfoPage2 = QStringLiteral("res://tw30plus.dll/twwinfo2.htm");
    m.webInfoLogo = QStringLiteral("res://tw30plus.dll/custom/rid_wilogo");
}

void readStartPage(Module1& m, TidewakeL* lib) {
    const std::optional<qint32> startType =
        integerValue(lib->regRead(m.userKey, QStringLiteral("User StartPage Type")));
    // Without a readable type no stored page is looked at, not even a "User HomePage" that exists.
    if (!startType) {
        m.startPage = m.goHomePage;
        return;
    }
    QString chosen;
    switch (*startType) {
        case 1:
            chosen = lib->regRead(m.userKey, QStringLiteral("User LastPage")).toString();
            break;
        case 2:
            chosen = m.blankPage;
            break;
        // Any number other than 1 or 2 means the stored home page.
        default:
            chosen = lib->regRead(m.userKey, QStringLiteral("User HomePage")).toString();
            break;
    }
    if (chosen == QString(QChar(0))) chosen.clear();
    // Fewer than two characters after trimming count as no page, so "" or " x " gives goHomePage.
    // A longer text is kept as stored, outer blanks included.
    m.startPage = chosen.trimmed().size() < 2 ? m.goHomePage : chosen;
}

void readHistoryExpiry(Module1& m, TidewakeL* lib) {
    const std::optional<qint32> days =
        integerValue(lib->regRead(m.userKey, QStringLiteral("History Expiry")));
    // A missing, unreadable or negative count gives 30 days. Zero is accepted and puts the cutoff
    // at the present moment.
    m.historyDays = (!days || *days < 0) ? kDefaultHistoryDays : *days;
    m.historyCutoff = QDateTime::currentDateTime().addDays(-m.historyDays);
}

void readSwitches(Module1& m, TidewakeL* lib) {
    // These switches are on when nothing is stored, since switchOn() is false only for a numeric
    // zero. Popups, for instance, stay allowed until a 0 is written.
    m.useAutoUpdate = switchOn(lib->regRead(m.userKey, QStringLiteral("Use AutoUpdate")));
    m.useNetscapeBmks = switchOn(lib->regRead(m.userKey, QStringLiteral("Use Netscape Bmks")));
    m.useHeadlines = switchOn(lib->regRead(m.userKey, QStringLiteral("Use Headlines")));
    m.allowPopups = switchOn(lib->regRead(m.userKey, QStringLiteral("Allow Popups")));
    m.netscapeBmkPath =
        existingPathOr(lib->regRead(m.userKey, QStringLiteral("Netscape Bmk Path")), QString());
    // The fallbacks here and for hostInfo apply only when no whole number can be read; a stored 0
    // is kept as 0.
    m.downloadCtrl =
        integerValue(lib->regRead(m.userKey, QStringLiteral("Download Ctrl"))).value_or(-1);
    m.hostInfo = integerValue(lib->regRead(m.userKey, QStringLiteral("Host Info"))).value_or(128);
}

void recordInstallation(Module1& m, TidewakeL* lib) {
    // Written again at every successful load, so the entries follow the versions now running.
    lib->regWrite(kMainKey, QStringLiteral("App Version"), m.appVersion);
    lib->regWrite(kComponentsKey, QStringLiteral("tidewake"), m.appVersion);
    lib->regWrite(kComponentsKey, QStringLiteral("tw30plus"), lib->Version());
    lib->regWrite(kComponentsKey, QStringLiteral("hvncmctl"),
                  tw::platform::cBrowser::hvnCmCtlVersion());
    lib->regWrite(kComponentsKey, QStringLiteral("hvnsbtmr"),
                  QString::fromUtf8(tw::build::sbTmrVersion));
    lib->regWrite(kMainKey, QStringLiteral("LastTimeDate"),
                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    lib->regWrite(kMainKey, QStringLiteral("App Name"), m.programName);
}
}  // namespace

bool loadSettings() {
    Module1& m = module1();
    TidewakeL* lib = m.libraryObject;
    QVariant storedPath;
    // On false module1() has not been filled, so the caller must not go on to use its paths or
    // keys.
    if (!checkInstallation(m, lib, storedPath)) return false;
    followProgramFolder(m, lib, storedPath);
    readProfile(m, lib);
    readDataFilePaths(m, lib);
    setLibraryPages(m);
    readStartPage(m, lib);
    readHistoryExpiry(m, lib);
    readSwitches(m, lib);
    recordInstallation(m, lib);
    // The user name "a/b" gives the file twh_a_b.dat in the program folder.
    m.historyFile =
        m.appPath + QStringLiteral("twh_") + fileNamePart(lib->UserName()) + QStringLiteral(".dat");
    // Comes after followProgramFolder(), because the help address is built from appPath.
    loadUrlKeys();
    // Old history entries expire at every start, and the update reminder comes when it is
    // due: both once the first page is up.
    m.afterFirstPage.run([] {
        // The state is fetched when this runs, not when it was queued. The file name and cutoff
        // are then copied into the task, so the lambda on the pool thread does not read module1()
        // itself while the window's thread may be changing it.
        const Module1& now = module1();
        // The whole file is read and written again: off the window's thread. The history
        // file's lock keeps a visit recorded meanwhile from being lost.
        QThreadPool::globalInstance()->start([file = now.historyFile, cutoff = now.historyCutoff] {
            compactHistory(file, ExpireHistory, cutoff);
        });
        if (now.useAutoUpdate) autoUpdateCheck(false);
    });
    // Set only on the successful path, once all the reads are done.
    m.startupPending = true;
    return true;
}

void loadUrlKeys() {
    Module1& m = module1();
    TidewakeL* lib = m.libraryObject;
    // Without a library object the three addresses start out empty and so take the fallbacks, just
    // as when GetUrl() answers with an empty text.
    m.mainSiteUrl = lib ? lib->GetUrl(QStringLiteral("main")) : QString();
    m.homeSiteUrl = lib ? lib->GetUrl(QStringLiteral("home")) : QString();
    m.searchSiteUrl = lib ? lib->GetUrl(QStringLiteral("search")) : QString();
    if (m.mainSiteUrl.isEmpty()) m.mainSiteUrl = fallbackMainSiteUrl();
    if (m.homeSiteUrl.isEmpty()) m.homeSiteUrl = fallbackHomeSiteUrl();
    if (m.searchSiteUrl.isEmpty()) m.searchSiteUrl = fallbackSearchSiteUrl();
    // Addresses use forward slashes, so an appPath of "C:\tw\" gives "C:/tw/help/index.html".
    m.localHelpUrl = QString(m.appPath + QStringLiteral("help/index.html")).replace('\\', '/');
}

QString getUserAgent() {
    Module1& m = module1();
    // The library object must be set before this is called; unlike loadUrlKeys(), there is no path
    // without it.
    const QVariant stored = m.libraryObject->regRead(m.userKey, QStringLiteral("UserAgent"));
    // Only a text with something in it replaces the default, and it is returned untrimmed. The
    // one-NUL text needs its own test because trimmed() does not count NUL as a blank, leaving a
    // size of 1.
    if (stored.typeId() == QMetaType::QString && stored.toString().trimmed().size() > 0 &&
        stored.toString() != QString(QChar(0))) {
        return stored.toString();
    }
    return kDefaultUserAgent;
}

}  // namespace tw::browser
