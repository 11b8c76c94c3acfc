#pragma once
// Splits a file name at its extension, the way every data-file operation of the library
// names its files.
#include <QString>

namespace tw::library {

class FileExtension {
public:
    // Searches the whole text for its last ".". With `file` false: the text after it,
    // trimmed and in lower case; with `file` true: the text before it, trimmed and in lower
    // case. Without a dot: the empty text, or `filename` unchanged when `file` is true.
    static QString getExtension(const QString& filename, bool file = false);
    // Removes blanks (only blanks) from both ends.
    static QString trimBlanks(const QString& text);
};

}  // namespace tw::library
