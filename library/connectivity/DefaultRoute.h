#pragma once
// Whether the machine has a default route, read from the kernel's route tables: the sign
// that an Internet connection is configured, whether or not it is up at this moment.
#include <QByteArray>
#include <QString>

namespace tw::library {

class DefaultRoute {
public:
    // The folder holding the tables "route" and "ipv6_route": /proc/net, or
    // $TIDEWAKE_ROUTE_TABLES when set, so that tests can hand in tables of their own.
    static QString tablesFolder();
    // True when $TIDEWAKE_ROUTE_TABLES names the tables.
    static bool tablesOverridden();

    // True when either table in `folder` holds a default route that is up.
    static bool exists(const QString& folder = tablesFolder());

    // One table each, as the kernel writes them. A default route has the destination
    // 0.0.0.0 (or ::), the up flag, and is not a reject route (one that only refuses).
    static bool ipv4TableHasDefault(const QByteArray& table);
    static bool ipv6TableHasDefault(const QByteArray& table);
};

}  // namespace tw::library
