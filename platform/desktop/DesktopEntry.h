#pragma once
// Writing values of freedesktop Desktop Entry files (.desktop): the escapes of a string
// value and the quoting of one argument of an Exec line.
#include <QString>

namespace tw::platform {

class DesktopEntry {
public:
    // The escapes of a string value: backslash, line feed, tab and carriage return.
    static QString escapeStringValue(const QString& text);
    // One Exec argument, quoted by the Desktop Entry rules and escaped as a string value.
    // Quotes are added when a reserved character needs them, or always with `alwaysQuote`.
    static QString quoteExecArgument(const QString& argument, bool alwaysQuote = false);
};

}  // namespace tw::platform
