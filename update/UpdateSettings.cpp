/*
 * Supplies the updater's settings from compiled-in values, letting environment variables replace
 * the server and the public key.
 */
#include "update/UpdateSettings.h"

#include <QtGlobal>

#include "BuildSettings.h"

namespace tw::update {

namespace {

QString setting(const char* variable, const char* built) {
    // Trimming makes a variable that holds only spaces count as unset.
    const QString value = qEnvironmentVariable(variable).trimmed();
    return value.isEmpty() ? QString::fromUtf8(built) : value;
}

}  // namespace

QString UpdateSettings::serverName() {
    return setting("TIDEWAKE_UPDATE_SERVER", tw::build::updateServer);
}

QString UpdateSettings::manifestUrl() {
    // Built on serverName, so a server override moves the manifest address as well.
    return QString::fromUtf8(tw::build::updateScheme) + QStringLiteral("://") + serverName() +
           QStringLiteral("/browser/updchk.qdf");
}

QString UpdateSettings::publicKey() {
    return setting("TIDEWAKE_UPDATE_PUBLIC_KEY", tw::build::updatePublicKey);
}

QString UpdateSettings::bugAddress() { return QString::fromUtf8(tw::build::bugEmail); }

}  // namespace tw::update
