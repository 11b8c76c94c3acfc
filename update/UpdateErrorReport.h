#pragma once
// The update program's last resort for a fault its own steps did not expect: tells the
// user where it happened and asks whether to go on; after more than three it quits.
#include <QString>
#include <exception>

class QWidget;

namespace tw::update {

class UpdateErrorReport {
public:
    // True when the program should go on; false when it must end (the user said No, or
    // too many faults came before this one).
    bool report(const QString& code, int number, const QString& description,
                QWidget* parent = nullptr);
    int handled() const { return handled_; }

    // The number that names the fault: a system error's own code, ENOMEM for exhausted
    // memory, else the last system error of the failed step (0 when there was none).
    static int numberOf(const std::exception& e);

private:
    int handled_ = 0;
};

}  // namespace tw::update
