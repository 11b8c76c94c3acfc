#include "browser/program/CommandLine.h"

namespace tw::browser {

namespace {
enum class QuotedSwitch { NotFound, Taken, EmptyValue, Stop };

// A switch counts only where an argument begins: at the start or after a blank, and not
// inside a quoted value, so an address or a name can never smuggle one in.
int findSwitch(const QString& line, const QString& text) {
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted || (i > 0 && line[i - 1] != ' ')) continue;
        if (QStringView(line).mid(i).startsWith(text, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

// Finds `name` + " \"" once. Taken: `value` holds the quoted text and the switch is cut
// out of `line`; EmptyValue: the line is left as it is; Stop: no closing quote and no blank.
QuotedSwitch takeQuoted(QString& line, const QString& name, QString& value) {
    const int at = findSwitch(line, name + QStringLiteral(" \""));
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
    const QString profilesSwitch = QStringLiteral("-TidewakeProfiles");
    const int profiles = findSwitch(line, profilesSwitch);
    const int afterProfiles = profiles + int(profilesSwitch.size());
    if (profiles >= 0 && (afterProfiles == line.size() || line[afterProfiles] == ' ')) {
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
        case QuotedSwitch::Stop:
            return result;
        default:
            break;
    }

    // 3. Address.
    bool addressGiven = false;
    QString address;
    switch (takeQuoted(line, QStringLiteral("-u"), address)) {
        case QuotedSwitch::Taken:
            result.startUrl = address;
            addressGiven = true;
            break;
        case QuotedSwitch::Stop:
            return result;
        default:
            break;
    }

    // 4. Toolbar state.
    const int t = findSwitch(line, QStringLiteral("-t "));
    if (t >= 0) {
        const int blank = line.indexOf(' ', t + 3);
        const QString token =
            (blank < 0 ? line.mid(t + 3) : line.mid(t + 3, blank - t - 3)).trimmed();
        if (token.size() == 24) result.toolbarState = token;
        line = line.left(t) + (blank < 0 ? QString() : line.mid(blank));
    }

    // 5. A bare address; one that had to be quoted comes back without its quotes.
    QString rest = line.trimmed();
    if (rest.size() >= 2 && rest.startsWith('"') && rest.endsWith('"') && rest.count('"') == 2) {
        rest = rest.mid(1, rest.size() - 2);
    }
    if (!addressGiven && !rest.isEmpty()) result.startUrl = rest;
    return result;
}

QString joinArguments(const QStringList& arguments) {
    QStringList parts;
    bool quoteNext = false;
    for (const QString& arg : arguments) {
        // The line has no escapes: a quote inside a value would end it early, and in an
        // address it means the same escaped.
        const QString value = QString(arg).replace('"', QStringLiteral("%22"));
        if (quoteNext) {
            // A shortcut's value that still carries its quotes stays as written.
            parts << (arg.startsWith('"') ? arg : '"' + value + '"');
        } else if (arg.contains(' ') || arg.contains('"') || arg.contains('\t')) {
            // One argument stays one value: its blanks never start a switch.
            parts << '"' + value + '"';
        } else {
            parts << arg;
        }
        quoteNext = arg.compare(QLatin1String("-p"), Qt::CaseInsensitive) == 0 ||
                    arg.compare(QLatin1String("-u"), Qt::CaseInsensitive) == 0;
    }
    return parts.join(' ');
}

}  // namespace tw::browser
