#pragma once
// Registers the four message names in their fixed order. A name that fails is tried again;
// every try of every name draws on one budget of ten, and the tenth try ends the
// registration as a failure even when it succeeded.
#include <array>
#include <functional>

#include "platform/bus/BusMessage.h"

namespace tw::platform {

class MessageRegistration {
public:
    static constexpr int kMaxAttempts = 10;

    struct Result {
        std::array<bool, 4> registered{};  // indexed by BusMessage
        int attempts = 0;
        bool exhausted = false;  // the budget ran out: report "Couldn't register messages."

        bool isRegistered(BusMessage m) const { return registered[static_cast<int>(m)]; }
    };

    static Result run(const std::function<bool(BusMessage)>& registerOne);
};

}  // namespace tw::platform
