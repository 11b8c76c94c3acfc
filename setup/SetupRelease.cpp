/*
 * Turns a release record into lines of name=value text and back; main.cpp reads a carried
 * payload's release text through it before installing.
 */
#include "setup/SetupRelease.h"

#include <QStringList>

namespace tw::setup {

QString SetupRelease::version(const QString& component) const {
    for (const auto& [name, value] : versions) {
        if (name == component) return value;
    }
    return QString();
}

QByteArray SetupRelease::toText() const {
    QByteArray text = "serial=" + QByteArray::number(serial) + "\n";
    for (const auto& [name, value] : versions) text += (name + '=' + value + '\n').toUtf8();
    return text;
}

std::optional<SetupRelease> SetupRelease::fromText(const QByteArray& text) {
    SetupRelease release;
    for (const QString& line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips blank lines and lines without a name. Only the first "=" splits, so a value may
        // hold more of them.
        if (eq <= 0) continue;
        const QString name = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (name == QLatin1String("serial")) {
            release.serial = value.toLongLong();
        } else {
            release.versions.append({name, value});
        }
    }
    // Text that is no number gives a serial of 0 in toLongLong() and is refused here too.
    if (release.serial <= 0 || release.version(QStringLiteral("tidewake")).isEmpty()) {
        return std::nullopt;
    }
    return release;
}

}  // namespace tw::setup
