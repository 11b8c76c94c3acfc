#pragma once
// Whether a command may run now: a page command number, or one of the texts
// "add to bookmarks", "add to links", "find in page", "find next", "edit bookmarks".
#include <QVariant>

namespace tw::browser {

class MenuState;

class CommandAllowed {
public:
    static constexpr int kEnabledBit = 2;
    static bool test(const QVariant& command, const MenuState& state);
};

}  // namespace tw::browser
