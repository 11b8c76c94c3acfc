#pragma once
// The program-wide state every browser window of the process shares.
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class QMainWindow;

#include "browser/program/AfterFirstPage.h"
#include "browser/program/WindowList.h"

class TidewakeL;

namespace tw::platform {
class InstanceLock;
}

namespace tw::browser {

struct Module1 {
    TidewakeL* libraryObject = nullptr;
    QString appPath;
    QString appVersion;
    QString userKey;
    QString defaultBookmarkFile, linksFile, historyFile;
    QString startPage;
    QString netscapeBmkPath;
    qint32 historyDays = 0;
    QDateTime historyCutoff;
    bool useAutoUpdate = false, useNetscapeBmks = false, useHeadlines = false, allowPopups = false;
    qint32 downloadCtrl = 0, hostInfo = 0;
    QString blankPage, goHomePage, webInfoPage, webInfoPage2, webInfoLogo;
    QString mainSiteUrl, homeSiteUrl, searchSiteUrl;
    QString localHelpUrl;
    const QString lineBreak = QStringLiteral("\n");
    QString msgText;
    QMainWindow* currentBrowser = nullptr;
    WindowList windowList;
    bool startupPending = false;
    // What the start leaves until the first page is up.
    AfterFirstPage afterFirstPage;
    bool exiting = false;
    bool forceSave = false;
    bool webInfoVisible = false;
    qint16 errorCount = 0;

    // The folder of the running program with a trailing "/", and its file name.
    QString programFolder;
    QString programName = QStringLiteral("tidewake");
    // The text after the program name, as a shortcut would write it.
    QString commandLine;
    // Ends the process at once with the code; tests replace it to watch.
    std::function<void(int)> endProcess;
    // This process's mark among the running copies of the program.
    std::shared_ptr<tw::platform::InstanceLock> instanceLock;

    // Whether another copy of the program runs for this user.
    bool otherCopyRunning() const;
    // The current profile's name: the last part of `userKey`.
    QString profileName() const { return userKey.section(QLatin1Char('\\'), -1); }
};

Module1& module1();
// Back to a freshly started process (tests).
void resetModule1();

}  // namespace tw::browser
