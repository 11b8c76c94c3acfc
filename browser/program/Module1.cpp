#include "browser/program/Module1.h"

#include <QCoreApplication>
#include <cstdlib>

#include "platform/instances/InstanceLock.h"

namespace tw::browser {

namespace {
std::unique_ptr<Module1>& storage() {
    static std::unique_ptr<Module1> state;
    return state;
}

void initialise(Module1& m) {
    m.programFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() + '/' : QString();
    m.endProcess = [](int code) {
        // Windows are not closed and nothing is saved: the three start-up failures and
        // the error report's quit end here.
        std::_Exit(code);
    };
}
}  // namespace

bool Module1::otherCopyRunning() const { return instanceLock && instanceLock->countOthers() > 0; }

Module1& module1() {
    auto& state = storage();
    if (!state) {
        state = std::make_unique<Module1>();
        initialise(*state);
    }
    return *state;
}

void resetModule1() {
    storage() = std::make_unique<Module1>();
    initialise(*storage());
}

}  // namespace tw::browser
