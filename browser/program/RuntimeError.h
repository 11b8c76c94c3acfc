#pragma once
// A run-time error as handlers catch it: number, description and where it came from.
#include <QString>
#include <exception>
#include <stdexcept>

#include "tw30plus/ComError.h"

namespace tw::browser {

struct RuntimeError {
    qint32 number = 0;
    QString description;
    QString source = QStringLiteral("TWBR");

    static RuntimeError from(const tw30plus::ComError& e) {
        return {e.number(), e.description(), QStringLiteral("tw30plus")};
    }
    // An error of the browser's or the library's own keeps its number however it was caught.
    static RuntimeError from(const std::exception& e);
};

// Thrown by the browser's own operations when a step fails and a handler should report it.
class BrowserError : public std::runtime_error {
public:
    explicit BrowserError(RuntimeError error)
        : std::runtime_error(error.description.toStdString()), error_(std::move(error)) {}
    const RuntimeError& error() const { return error_; }

private:
    RuntimeError error_;
};

inline RuntimeError RuntimeError::from(const std::exception& e) {
    if (const auto* own = dynamic_cast<const BrowserError*>(&e)) return own->error();
    if (const auto* library = dynamic_cast<const tw30plus::ComError*>(&e)) return from(*library);
    // 5: invalid procedure call or argument, the number a failed operation reports.
    return {5, QString::fromLocal8Bit(e.what()), QStringLiteral("TWBR")};
}

}  // namespace tw::browser
