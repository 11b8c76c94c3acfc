#pragma once
// The text the message window shows: long texts are cut so the window stays one line.
#include <QString>

namespace tw::library {

class MessageText {
public:
    static constexpr int kMaxLength = 51;
    static constexpr int kKeptLength = 48;
    // Up to 51 characters unchanged; longer ones cut to 48 characters and "...".
    static QString forDisplay(const QString& text);
};

}  // namespace tw::library
