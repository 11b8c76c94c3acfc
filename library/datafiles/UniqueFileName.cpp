#include "library/datafiles/UniqueFileName.h"

#include "library/datafiles/FileExtension.h"
#include "library/datafiles/FileProbe.h"

namespace tw::library {

QString UniqueFileName::getUniqueFileName(const QString& filename, const QString& id) {
    return getUniqueFileName(filename, id, &FileProbe::isTaken);
}

QString UniqueFileName::getUniqueFileName(const QString& filename, const QString& id,
                                          const TakenTest& taken) {
    const QString first = filename + id;
    if (!taken(first)) return first;
    for (int n = 0; n <= kLastNumber; ++n) {
        const QString candidate = numberedName(filename, id, n);
        if (!taken(candidate)) return candidate;
    }
    return QString();
}

QString UniqueFileName::numberedName(const QString& filename, const QString& id, int n) {
    // Only the file's own name is split and lower-cased: a dot in a folder name is no
    // extension, and on a case-sensitive file system the folder must keep its case for the
    // new file to land beside the old one.
    const qsizetype slash = filename.lastIndexOf(QLatin1Char('/'));
    const QString folder = filename.left(slash + 1);
    const QString name = filename.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return filename + QString::number(n) + QLatin1Char('.') + id;

    // As if the whole text were trimmed: blanks leave the end of the base and both ends of
    // the extension, and the start of the base only when no folder comes before it.
    QString base = name.left(dot);
    while (base.endsWith(QLatin1Char(' '))) base.chop(1);
    if (folder.isEmpty()) base = FileExtension::trimBlanks(base);
    return folder + base.toLower() + QString::number(n) + QLatin1Char('.') +
           FileExtension::getExtension(name) + id;
}

}  // namespace tw::library
