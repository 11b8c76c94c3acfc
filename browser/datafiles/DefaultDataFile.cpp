/*
 * Puts a missing bookmark or links file in place from the copy built into the program.
 * ensureDefaultDataFile cuts the path down to a name, looks up that name's resource and writes it
 * through DataFileAccess::replaceFile. The retry count and the standard report are shared by all
 * callers in the process, with no locking.
 */
#include "browser/datafiles/DefaultDataFile.h"

#include <QFile>

#include "browser/datafiles/DataFileAccess.h"
#include "browser/datafiles/PathUtil.h"

// Resources of a static library must be registered by name, outside any namespace.
static void initDefaultsResource() { Q_INIT_RESOURCE(defaults); }

namespace tw::browser {

namespace {
int retries = 0;
}

int DefaultDataFile::retryCounter() { return retries; }
void DefaultDataFile::resetRetryCounter() { retries = 0; }

QString DefaultDataFile::failureMessage(const QString& shownName) {
    return QStringLiteral(
               "An unexpected error has occurred. The\nfollowing file was not found:\n\n") +
           shownName;
}

QByteArray DefaultDataFile::resourceBytes(const QString& resourceType, const QString& name) {
    // The static's initializer registers the resources once, before the first lookup.
    static const bool registered = (initDefaultsResource(), true);
    Q_UNUSED(registered);
    QFile resource(QStringLiteral(":/") + resourceType + QLatin1Char('/') + name);
    if (!resource.open(QIODevice::ReadOnly)) return QByteArray();
    return resource.readAll();
}

namespace {
DefaultDataFile::FailureReport& standardReport() {
    static DefaultDataFile::FailureReport report;
    return report;
}
}  // namespace

void DefaultDataFile::setStandardReport(FailureReport report) {
    standardReport() = std::move(report);
}

const QString DefaultDataFile::bookmarksName = QStringLiteral("twbmk_Tidewake.hvn");
const QString DefaultDataFile::linksName = QStringLiteral("twlnk_Tidewake.hvn");

bool DefaultDataFile::ensureDefaultDataFile(const QString& appPath, const QString& path,
                                            const QString& resourceType,
                                            const FailureReport& report) {
    QString name = path;
    const qsizetype at = path.indexOf(appPath, 0, Qt::CaseInsensitive);
    // Whatever follows appPath is the name, so appPath must end with its separator: "/p/" and
    // "/p/twlnk_Tidewake.hvn" give "twlnk_Tidewake.hvn". The folder matches in any letter case,
    // the name only exactly.
    if (at >= 0) name = path.mid(at + appPath.size());
    // True here means there is no default to supply, not that the file exists.
    if (name != bookmarksName && name != linksName) return true;
    const QString target = appPath + name;
    for (;;) {
        if (pathExists(target)) return true;
        const QByteArray bytes = resourceBytes(resourceType, name);
        // Empty bytes stand for a resource that could not be opened, so no empty file is written.
        if (!bytes.isEmpty() && DataFileAccess::replaceFile(target, bytes)) {
            retries = 0;
            return true;
        }
        ++retries;
        // Counting from 0, the first failure makes 1 and tries again; the second makes 2 and
        // reports.
        if (retries < 2) continue;
        if (report) {
            report(target);
        } else if (standardReport()) {
            standardReport()(target);
        }
        return false;
    }
}

}  // namespace tw::browser
