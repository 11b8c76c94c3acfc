#include "browser/commands/CommandDispatcher.h"

#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include "browser/commands/CommandLoads.h"
#include "browser/commands/CommandTarget.h"
#include "browser/commands/InternalCommand.h"
#include "browser/navigation/AddressEntry.h"
#include "browser/program/Module1.h"
#include "browser/program/RuntimeError.h"
#include "browser/program/WindowCaption.h"
#include "platform/dialogs/Dialogs.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using namespace tw::platform;

namespace {
ProgramStarter& starter() {
    static ProgramStarter start = [](const QString& program, const QStringList& arguments) {
        // Never through a shell: the argument names a program and its arguments only.
        return QProcess::startDetached(program, arguments);
    };
    return start;
}

void info(const QString& text, const QString& title = QStringLiteral("Tidewake III")) {
    Dialogs::instance().messageBox(text, vbInformation, title);
}

// The path fitted into 2400 twips in the window's font, its end giving way.
QString shortPath(const QString& path) {
    bool shortened = false;
    return shortenCaption(QGuiApplication::font(), QGuiApplication::primaryScreen(), path,
                          shortened, 2400, false);
}

void fileNotFound(const QString& path) {
    const QString& br = module1().lineBreak;
    info(QStringLiteral("This file was not found:") + br + br + shortPath(path) + br + br +
             QStringLiteral("Unable to complete action."),
         QStringLiteral("Tidewake III - Error"));
}

// The desktop's own settings programs stand for the system's Internet options and
// synchronisation tools; the first one installed is started.
void startSettingsProgram(const QList<QStringList>& candidates) {
    for (const QStringList& candidate : candidates) {
        const QString program = QStandardPaths::findExecutable(candidate.front());
        if (!program.isEmpty()) {
            starter()(program, candidate.mid(1));
            return;
        }
    }
    fileNotFound(QStringLiteral("/usr/bin/") + candidates.front().front());
}

// The current page's address without its last part (its file name).
QString pageFolder(const QString& address) {
    const int slash = address.lastIndexOf('/');
    return slash >= 0 ? address.left(slash + 1) : address;
}

void runTicCommand(const QString& word, const QString& argument, CommandTarget& target) {
    Module1& m = module1();
    TidewakeL* lib = m.libraryObject;
    const QString& br = m.lineBreak;
    if (word == QLatin1String("test")) {
        info(QStringLiteral("test ok"));
    } else if (word == QLatin1String("nav.main") || word == QLatin1String("surf.to")) {
        if (commandMayLoad(argument, CommandView::MainView)) target.navigate(argument);
    } else if (word == QLatin1String("nav.main2")) {
        if (commandMayLoad(argument, CommandView::MainView)) target.navigate(argument);
        target.hideSidePanel();
    } else if (word == QLatin1String("nav.home")) {
        target.navigate(m.mainSiteUrl);
    } else if (word == QLatin1String("nav.search")) {
        target.navigate(m.searchSiteUrl);
    } else if (word == QLatin1String("nav.err")) {
        target.navigate(lib->GetUrl(QStringLiteral("main")) + QStringLiteral("err_codes/") +
                        argument + QStringLiteral("#nb"));
    } else if (word == QLatin1String("nav.back.main")) {
        target.pressBack();
    } else if (word == QLatin1String("do.websearch")) {
        target.navigate(searchUrl(m.searchSiteUrl, argument));
    } else if (word == QLatin1String("reload.main")) {
        target.refresh(0);
    } else if (word == QLatin1String("reload2.main")) {
        bool ok = false;
        const int level = argument.trimmed().toInt(&ok);
        if (!ok) throw BrowserError({13, QStringLiteral("Type mismatch"), QStringLiteral("TWBR")});
        target.refresh(level);
    } else if (word == QLatin1String("refresh.main")) {
        target.redraw();
    } else if (word == QLatin1String("nav.winfo")) {
        const QString address = pageFolder(target.currentAddress()) + argument;
        if (commandMayLoad(address, CommandView::SidePanel)) {
            target.showInSidePanel(address, QStringLiteral("Web Info"), QString(),
                                   QStringLiteral("normal"));
        }
    } else if (word == QLatin1String("nav.side")) {
        if (commandMayLoad(argument, CommandView::SidePanel))
            target.showInSidePanel(argument, QStringLiteral("Web Info"), QString(), QString());
    } else if (word == QLatin1String("hide.side")) {
        target.hideSidePanel();
    } else if (word == QLatin1String("winfo.activate")) {
        const int view = argument.trimmed().toInt();
        if (view >= 1 && view <= 4) target.activateSideView(view);
    } else if (word == QLatin1String("bookmarks.addnew")) {
        target.addCurrentPageToBookmarks(true);
    } else if (word == QLatin1String("bookmarks.addnew.noprompt")) {
        target.addCurrentPageToBookmarks(false);
    } else if (word == QLatin1String("surf.shell")) {
        if (argument.trimmed().isEmpty()) return;
        const int answer = Dialogs::instance().messageBox(
            QStringLiteral("The following application will be executed: ") + br + argument + br +
                QStringLiteral("Continue?"),
            vbYesNo | vbQuestion, QStringLiteral("External window application execution request"));
        if (answer != vbYes) return;
        const QStringList parts = QProcess::splitCommand(argument);
        if (!parts.isEmpty()) starter()(parts.front(), parts.mid(1));
    } else if (word == QLatin1String("surf.shell.noprompt")) {
        // Running programs without asking is not offered.
    } else if (word == QLatin1String("msg.display")) {
        info(argument,
             QStringLiteral("Tidewake III:''This page asked me to display this message''"));
    } else if (word == QLatin1String("icq.form.display")) {
        target.openMessageWindow();
    } else if (word == QLatin1String("translate.page") ||
               word == QLatin1String("translate.frame")) {
        info(QStringLiteral("Internal translation commands not ready."));
    } else if (word == QLatin1String("browser.update")) {
        target.navigate(lib->GetUrl(QStringLiteral("update")) + m.appVersion + QStringLiteral("/"));
    } else if (word == QLatin1String("browserurl.channel")) {
        target.navigate(QStringLiteral("http://") + argument + QStringLiteral(".") +
                        lib->GetUrl(QStringLiteral("base")));
    } else if (word == QLatin1String("bug.report")) {
        lib->BugReport();
    } else if (word == QLatin1String("browser_ver.history")) {
        const QString file = m.appPath + QStringLiteral("Whatsnew.txt");
        if (QFileInfo::exists(file)) {
            target.showInSidePanel(QUrl::fromLocalFile(file).toString(),
                                   QStringLiteral("Version History"), QStringLiteral(" "),
                                   QStringLiteral("big"));
        } else {
            lib->DisplayMessage(QStringLiteral("version history file not found"));
        }
    } else if (word == QLatin1String("version")) {
        info(QStringLiteral("Tidewake Internal Commands") + br + QStringLiteral("Version1.1"));
    } else if (word == QLatin1String("list")) {
        info(QStringLiteral("This feature is not yet ready."));
    } else if (word == QLatin1String("options.showinternet")) {
        startSettingsProgram({{QStringLiteral("gnome-control-center"), QStringLiteral("network")},
                              {QStringLiteral("systemsettings"), QStringLiteral("kcm_proxy")},
                              {QStringLiteral("xfce4-settings-manager")}});
    } else if (word == QLatin1String("options.showsyncronize") ||
               word == QLatin1String("options.showsynchronize")) {
        startSettingsProgram(
            {{QStringLiteral("gnome-control-center"), QStringLiteral("online-accounts")},
             {QStringLiteral("systemsettings"), QStringLiteral("kcm_kaccounts")}});
    }
    // "options.showtidewake" and unknown words do nothing.
}
}  // namespace

void setProgramStarter(ProgramStarter start) { starter() = std::move(start); }

void runInternalCommand(const QString& address, CommandTarget& target) {
    const QString& br = module1().lineBreak;
    try {
        int prefixLength = 0;
        if (!isInternalCommand(address, prefixLength)) return;
        if (prefixLength > 0) {
            const QString rest = address.mid(prefixLength);
            if (prefixLength == 7) {
                target.openMessageWindow();
            } else if (prefixLength == 10) {
                if (commandMayLoad(rest, CommandView::SidePanel))
                    target.showInSidePanel(rest, rest, rest, QStringLiteral("help"));
            } else if (prefixLength == 11) {
                const QString page = pageFolder(target.currentAddress()) + rest;
                if (commandMayLoad(page, CommandView::SidePanel)) {
                    target.showInSidePanel(page, QStringLiteral("Web Comments"), QString(),
                                           QStringLiteral("help"));
                }
            }
        } else {
            const QString word = parseTic(address, 1);
            const QString argument = parseTic(address, 2);
            target.goingTo();
            runTicCommand(word, argument, target);
        }
    } catch (const std::exception&) {
        Dialogs::instance().messageBox(QStringLiteral("An error occurred while processing the") +
                                           br +
                                           QStringLiteral("Tidewake Internal Commands. They will") +
                                           br + QStringLiteral("not be processed."),
                                       vbExclamation, QStringLiteral("Tidewake III - Error"));
        return;
    }
    target.atRest();
    target.restoreAddressBox();
}

}  // namespace tw::browser
