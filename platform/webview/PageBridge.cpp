#include "platform/webview/PageBridge.h"

#include "platform/webview/cBrowser.h"

namespace tw::platform {

PageBridge::PageBridge(cBrowser* owner) : QObject(owner), owner_(owner) {}

void PageBridge::addbookmark(const QString& address, const QString& title) {
    emit owner_->ExternalCommand(QStringLiteral("addbookmark"), address, title);
}

void PageBridge::command(const QString& name, const QString& argument1, const QString& argument2) {
    emit owner_->ExternalCommand(name, argument1, argument2);
}

}  // namespace tw::platform
