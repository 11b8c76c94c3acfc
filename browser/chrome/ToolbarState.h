#pragma once
// The 24-digit text that holds a window's toolbar and band layout.
#include <QString>

namespace tw::browser {

class ToolbarState {
public:
    static const QString defaultState;  // "111111111111111210135711"
    static bool isValid(const QString& state);
    // `state` when valid, else the default.
    static QString validOrDefault(const QString& state);
};

}  // namespace tw::browser
