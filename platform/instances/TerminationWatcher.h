#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal, so the program can close its windows
// and save, as it does when the user closes them.
#include <QObject>

class QSocketNotifier;

namespace tw::platform {

class TerminationWatcher : public QObject {
    Q_OBJECT
public:
    explicit TerminationWatcher(QObject* parent = nullptr);
    ~TerminationWatcher() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tw::platform
