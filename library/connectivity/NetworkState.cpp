#include "library/connectivity/NetworkState.h"

#include <QCoreApplication>
#include <QNetworkInformation>

#include "library/connectivity/DefaultRoute.h"

namespace tw::library {

namespace {

// The network service's view; loaded once per process, and only when the route tables
// alone did not answer.
QNetworkInformation* networkInformation() {
    static bool tried = false;
    if (!tried && QCoreApplication::instance()) {
        tried = true;
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    }
    return QNetworkInformation::instance();
}

}  // namespace

bool NetworkState::IsConnected() {
    if (DefaultRoute::exists()) return true;
    if (DefaultRoute::tablesOverridden()) return false;
    const QNetworkInformation* info = networkInformation();
    if (!info) return false;
    const auto reachability = info->reachability();
    return reachability == QNetworkInformation::Reachability::Online ||
           reachability == QNetworkInformation::Reachability::Site;
}

}  // namespace tw::library
