#pragma once
// What a setup program carries, told in its payload and in the update manifest made for it:
// the version of each component and the release serial, a number that grows with every
// release so that an older release can never be passed off as a newer one.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace tw::setup {

struct SetupRelease {
    // Component name ("tidewake", "tw30plus", ...) and its version text, in settings order.
    QList<QPair<QString, QString>> versions;
    qint64 serial = 0;

    QString version(const QString& component) const;

    // "name=value" lines; the serial under "serial".
    QByteArray toText() const;
    // Nothing when the text has no positive serial or no browser version.
    static std::optional<SetupRelease> fromText(const QByteArray& text);
};

}  // namespace tw::setup
