/*
 * Calls registerOne for each message in turn, repeating a failed one at once before moving on.
 */
#include "platform/bus/MessageRegistration.h"

namespace tw::platform {

MessageRegistration::Result MessageRegistration::run(
    const std::function<bool(BusMessage)>& registerOne) {
    Result result;
    for (BusMessage message : kBusMessages) {
        bool done = false;
        while (!done) {
            ++result.attempts;
            done = registerOne(message);
            result.registered[static_cast<int>(message)] = done;
            // If the first name fails six times, the last succeeds on try ten: all four are
            // registered, yet exhausted is true.
            if (result.attempts >= kMaxAttempts) {
                result.exhausted = true;
                return result;
            }
        }
    }
    return result;
}

}  // namespace tw::platform
