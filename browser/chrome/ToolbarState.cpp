/*
 * Checks a layout text digit by digit and falls back to a built-in default when it does not fit.
 */
#include "browser/chrome/ToolbarState.h"

namespace tw::browser {

const QString ToolbarState::defaultState = QStringLiteral("111111111111111210135711");

bool ToolbarState::isValid(const QString& state) {
    if (state.size() != 24) return false;
    // One element more than the digits, so that positions count from 1.
    int digit[25] = {};
    for (int pos = 1; pos <= 24; ++pos) {
        const QChar c = state.at(pos - 1);
        if (c < '0' || c > '9') return false;
        digit[pos] = c.digitValue();
    }
    auto within = [&](int from, int to, int max) {
        for (int pos = from; pos <= to; ++pos) {
            if (digit[pos] > max) return false;
        }
        return true;
    };
    // The limit of 7 also keeps the band index below within seen.
    if (!within(1, 15, 1) || !within(16, 16, 2) || !within(17, 18, 1) || !within(19, 22, 7) ||
        !within(23, 24, 1)) {
        return false;
    }
    // Each band named once.
    bool seen[4] = {};
    for (int pos = 19; pos <= 22; ++pos) {
        // Halving maps 0 to 7 onto bands 0 to 3: the default's 1, 3, 5, 7 give 0, 1, 2, 3, while 2
        // and 3 would clash on band 1.
        const int band = digit[pos] / 2;
        if (seen[band]) return false;
        seen[band] = true;
    }
    return true;
}

QString ToolbarState::validOrDefault(const QString& state) { return isValid(state) ? state : defaultState; }

}  // namespace tw::browser
