/*
 * Cuts a name at its last dot and normalises the piece, so comparisons ignore case and outer
 * blanks.
 */
#include "library/datafiles/FileExtension.h"

namespace tw::library {

QString FileExtension::getExtension(const QString& filename, bool file) {
    // Folders are searched too: "/a.b/c" gives "b/c", which is why numberedName cuts the folder
    // off first.
    const qsizetype dot = filename.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return file ? filename : QString();
    const QString part = file ? filename.left(dot) : filename.mid(dot + 1);
    return trimBlanks(part).toLower();
}

QString FileExtension::trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' ')) ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.mid(begin, end - begin);
}

}  // namespace tw::library
