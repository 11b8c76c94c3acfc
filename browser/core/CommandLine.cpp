#include "browser/core/CommandLine.h"

namespace tw::browser {

namespace {
enum class QuotedSwitch { NotFound, Taken, EmptyValue, Stop };

// Finds `name` + " \"" once. Taken: `value` holds the quoted text and the switch is cut
// out of `line`; EmptyValue: the line is left as it is; Stop: no closing quote and no blank.
QuotedSwitch takeQuoted(QString& line, const QString& name, QString& value) {
    const int at = line.indexOf(name + QStringLiteral(" \""), 0, Qt::CaseInsensitive);
    if (at < 0) return QuotedSwitch::NotFound;
    const int start = at + int(name.size()) + 2;
    const int close = line.indexOf('"', start);
    if (close >= 0) {
        value = line.mid(start, close - start);
        if (value.isEmpty()) return QuotedSwitch::EmptyValue;
        line = line.left(at) + line.mid(close + 1).trimmed();
        return QuotedSwitch::Taken;
    }
    const int blank = line.indexOf(' ', start);
    if (blank < 0) return QuotedSwitch::Stop;
    line = line.left(at) + line.mid(blank + 1);
    return QuotedSwitch::NotFound;
}
}  // namespace

CommandLineResult parseCommandLine(const QString& commandLine, const CommandLineHooks& hooks) {
    CommandLineResult result;
    QString line = commandLine.trimmed();
    if (line.isEmpty()) return result;

    // 1. Profile manager first.
    if (line.contains(QStringLiteral("-TidewakeProfiles"), Qt::CaseInsensitive)) {
        if (!hooks.openProfileManager || hooks.openProfileManager() == 0) {
            result.endProcess = true;
            return result;
        }
        line.clear();
    }

    // 2. Profile.
    QString profile;
    switch (takeQuoted(line, QStringLiteral("-p"), profile)) {
        case QuotedSwitch::Taken:
            if (hooks.profileExists && hooks.profileExists(profile) && hooks.setCurrentUser) {
                hooks.setCurrentUser(profile);
            }
            break;
        case QuotedSwitch::Stop: return result;
        default: break;
    }

    // 3. Address.
    bool addressGiven = false;
    QString address;
    switch (takeQuoted(line, QStringLiteral("-u"), address)) {
        case QuotedSwitch::Taken:
            result.startUrl = address;
            addressGiven = true;
            break;
        case QuotedSwitch::Stop: return result;
        default: break;
    }

    // 4. Toolbar state.
    const int t = line.indexOf(QStringLiteral("-t "), 0, Qt::CaseInsensitive);
    if (t >= 0) {
        const int blank = line.indexOf(' ', t + 3);
        const QString token = (blank < 0 ? line.mid(t + 3) : line.mid(t + 3, blank - t - 3)).trimmed();
        if (token.size() == 24) result.toolbarState = token;
        line = line.left(t) + (blank < 0 ? QString() : line.mid(blank));
    }

    // 5. A bare address.
    if (!addressGiven && !line.trimmed().isEmpty()) result.startUrl = line.trimmed();
    return result;
}

QString joinArguments(const QStringList& arguments) {
    QStringList parts;
    bool quoteNext = false;
    for (const QString& arg : arguments) {
        if (quoteNext && !arg.startsWith('"')) {
            parts << '"' + arg + '"';
        } else {
            parts << arg;
        }
        quoteNext = arg.compare(QLatin1String("-p"), Qt::CaseInsensitive) == 0 ||
                    arg.compare(QLatin1String("-u"), Qt::CaseInsensitive) == 0;
    }
    return parts.join(' ');
}

}  // namespace tw::browser
