/*
 * Gives the web views a pair of callbacks, one to look up a stored answer and one to keep a new
 * one. Both fetch module1() at each call, so they follow the profile that is current then, and
 * both do nothing while the library object or the user key is not set.
 */
#include "browser/program/PermissionSettings.h"

#include <QVariant>

#include "browser/program/Module1.h"
#include "platform/webview/SitePermissions.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

QString PermissionSettings::keyFor(const QString& userKey, const QString& origin) {
    return userKey + QStringLiteral("\\Permissions\\") + origin;
}

void PermissionSettings::install() {
    tw::platform::SitePermissions::setStore(
        {[](const QString& origin, const QString& permission) -> std::optional<bool> {
             const Module1& m = module1();
             if (!m.libraryObject || m.userKey.isEmpty()) return std::nullopt;
             const QVariant kept = m.libraryObject->regRead(keyFor(m.userKey, origin), permission);
             // Only a stored integer is an answer; anything else gives nothing, which differs from
             // a refusal (0).
             if (kept.typeId() != QMetaType::Int) return std::nullopt;
             return kept.toInt() != 0;
         },
         [](const QString& origin, const QString& permission, bool allowed) {
             const Module1& m = module1();
             if (!m.libraryObject || m.userKey.isEmpty()) return;
             m.libraryObject->regWrite(keyFor(m.userKey, origin), permission, allowed ? 1 : 0, 4);
         }});
}

}  // namespace tw::browser
