/*
 * Decides whether to offer an update run, asks the user, and starts twupdate on a yes. The
 * periodic path first reads the stored stamp and gives up while it is 30 days old or less, or when
 * a system install supplies the updater; a request by the user skips those tests. Both paths then
 * share one question and one start. The stamp written afterwards sets when the periodic question
 * may return.
 */
#include "browser/program/AutoUpdateCheck.h"

#include <QFileInfo>
#include <QProcess>

#include "browser/program/Module1.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/SystemInstall.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

namespace {

const QString kLastAutoUpdate = QStringLiteral("Last AutoUpdate");
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

}  // namespace

QString autoUpdateStamp(const QDateTime& when) { return when.toString(kStampFormat); }

// Counts calendar dates, not 24-hour spans: 23:59 to 00:01 the next day is 1. An unreadable value
// gives 31, the first count past the caller's limit of 30, so it leads to the question, while an
// empty one gives 0 and keeps the periodic check quiet.
qint64 daysSinceAutoUpdate(const QString& stored, const QDateTime& now) {
    const QString text = stored.trimmed();
    if (text.isEmpty()) return 0;
    QDateTime when = QDateTime::fromString(text, kStampFormat);
    if (!when.isValid()) when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid()) when = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    if (!when.isValid()) return 31;
    return when.date().daysTo(now.date());
}

bool autoUpdateCheck(bool askUser) {
    Module1& m = module1();
    TidewakeL* lib = m.libraryObject;
    if (!lib) return false;
    const QDateTime now = QDateTime::currentDateTime();
    if (!askUser) {
        const QVariant stored = lib->regRead(m.userKey, kLastAutoUpdate);
        QString text = stored.toString();
        // A lone null character counts as no value; left in, it would fail to parse and come back
        // as 31 days.
        if (text == QString(QChar(0))) text.clear();
        if (daysSinceAutoUpdate(text, now) <= 30) return false;
        // The package manager brings a system install's updates; its update program would
        // only say so, so the periodic question is not asked at all.
        const QFileInfo updater(m.appPath + QStringLiteral("twupdate"));
        if (updater.exists() &&
            tw::platform::SystemInstall::isSystemFolder(updater.canonicalPath()))
            return false;
    }
    const QString question =
        askUser
            ? QStringLiteral("Would you like Tidewake Browser to run it's AutoUpdate feature?")
            : QStringLiteral("Tidewake Browser has determined that it is time to run AutoUpdate.") +
                  m.lineBreak + m.lineBreak +
                  QStringLiteral(
                      "Click Yes to run AutoUpdate or No to disable AutoUpdate checking") +
                  m.lineBreak + QStringLiteral("for another 30 days.");
    auto& dialogs = tw::platform::Dialogs::instance();
    const int answer = dialogs.messageBox(
        question, tw::platform::vbYesNo | tw::platform::vbQuestion, QStringLiteral("Tidewake III"));
    bool started = false;
    if (answer == tw::platform::vbYes) {
        const QString program = m.appPath + QStringLiteral("twupdate");
        if (QFileInfo(program).isFile()) {
            // Started directly, without a shell, and without arguments.
            started = QProcess::startDetached(program, QStringList());
            // Stamped only after a successful start, so a failed start or a missing program leaves
            // the old stamp and the periodic question can come again.
            if (started) lib->regWrite(m.userKey, kLastAutoUpdate, autoUpdateStamp(now));
        } else {
            dialogs.messageBox(
                QStringLiteral("An error has occurred. The AutoUpdate program cannot be found.") +
                    m.lineBreak + QStringLiteral("Please reinstall Tidewake or visit ") +
                    m.mainSiteUrl + QStringLiteral("."),
                tw::platform::vbExclamation, QStringLiteral("Tidewake III - Error"));
        }
    } else if (!askUser) {
        // Declining the periodic question restarts the count: a No on 1 March keeps it quiet
        // through 31 March (30 days) and lets it return on 1 April (31). Declining a check the
        // user asked for changes nothing.
        lib->regWrite(m.userKey, kLastAutoUpdate, autoUpdateStamp(now));
    }
    m.msgText.clear();
    return started;
}

}  // namespace tw::browser
