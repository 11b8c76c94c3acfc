#pragma once
// The object behind the "external" of trusted documents, reached over the web channel.
#include <QObject>

namespace tw::platform {

class cBrowser;

class PageBridge : public QObject {
    Q_OBJECT
public:
    explicit PageBridge(cBrowser* owner);

public slots:
    // external.addbookmark(address, title) and any other command word; `from` is the address
    // of the calling document as its own script world sees it.
    void addbookmark(const QString& from, const QString& address, const QString& title);
    void command(const QString& from, const QString& name, const QString& argument1, const QString& argument2);

private:
    bool callerTrusted(const QString& from) const;
    cBrowser* owner_;
};

}  // namespace tw::platform
