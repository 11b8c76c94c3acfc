#pragma once
// The object page scripts of trusted pages reach as "external" over the web channel.
#include <QObject>

namespace tw::platform {

class cBrowser;

class PageBridge : public QObject {
    Q_OBJECT
public:
    explicit PageBridge(cBrowser* owner);

public slots:
    // external.addbookmark(address, title) and any other command word.
    void addbookmark(const QString& address, const QString& title);
    void command(const QString& name, const QString& argument1, const QString& argument2);

private:
    cBrowser* owner_;
};

}  // namespace tw::platform
