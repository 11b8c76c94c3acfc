#include "library/connectivity/DefaultRoute.h"

#include <QFile>
#include <QList>

namespace tw::library {

namespace {

constexpr quint32 kRouteUp = 0x0001;
constexpr quint32 kRouteReject = 0x0200;

const char kOverride[] = "TIDEWAKE_ROUTE_TABLES";

QByteArray readTable(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return QByteArray();
    // Files under /proc report no size: read until the end.
    return in.readAll();
}

bool isUsable(const QByteArray& flagsHex) {
    bool ok = false;
    const quint32 flags = flagsHex.toUInt(&ok, 16);
    return ok && (flags & kRouteUp) && !(flags & kRouteReject);
}

bool allZero(const QByteArray& hex) {
    if (hex.isEmpty()) return false;
    for (const char c : hex) {
        if (c != '0') return false;
    }
    return true;
}

}  // namespace

QString DefaultRoute::tablesFolder() {
    const QString folder = qEnvironmentVariable(kOverride);
    return folder.isEmpty() ? QStringLiteral("/proc/net") : folder;
}

bool DefaultRoute::tablesOverridden() { return !qEnvironmentVariable(kOverride).isEmpty(); }

bool DefaultRoute::exists(const QString& folder) {
    return ipv4TableHasDefault(readTable(folder + QStringLiteral("/route"))) ||
           ipv6TableHasDefault(readTable(folder + QStringLiteral("/ipv6_route")));
}

bool DefaultRoute::ipv4TableHasDefault(const QByteArray& table) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT, after a
    // heading line; addresses and flags in hexadecimal.
    const QList<QByteArray> lines = table.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        if (fields.size() < 8) continue;
        if (fields.at(1).size() == 8 && allZero(fields.at(1)) && isUsable(fields.at(3))) {
            return true;
        }
    }
    return false;
}

bool DefaultRoute::ipv6TableHasDefault(const QByteArray& table) {
    // Destination, prefix length, source, prefix length, next hop, metric, reference
    // count, use, flags, device; no heading line.
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 10) continue;
        if (fields.at(0).size() == 32 && allZero(fields.at(0)) && isUsable(fields.at(8))) {
            return true;
        }
    }
    return false;
}

}  // namespace tw::library
