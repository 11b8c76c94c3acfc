/*
 * Reads a mount table in the kernel's text form and looks up mounts by mount point. read passes a
 * file's content to parse, and find searches the resulting list. The pointer find returns leads
 * into the caller's list, which must outlive it and stay unchanged.
 */
#include "library/sysinfo/MountTable.h"

#include <QFile>

namespace tw::library {

namespace {

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// "\ooo" escapes as the kernel writes blanks, tabs, new lines and backslashes in names.
QString decodeField(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size() && isOctal(field.at(i + 1)) &&
            isOctal(field.at(i + 2)) && isOctal(field.at(i + 3))) {
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
            const int value = (field.at(i + 1) - '0') * 64 + (field.at(i + 2) - '0') * 8 +
                              (field.at(i + 3) - '0');
            // Zero and values beyond a byte, such as "\777" = 511, stay as written.
            if (value > 0 && value < 256) {
                out += char(value);
                i += 3;
                continue;
            }
        }
        out += field.at(i);
    }
    return QFile::decodeName(out);
}

QString withoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

}  // namespace

QList<MountTable::Mount> MountTable::parse(const QByteArray& text) {
    QList<Mount> mounts;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3 || fields.at(0).isEmpty()) continue;
        // Decoding comes after splitting; otherwise a blank inside a name would break it into two
        // fields.
        mounts.append(
            {decodeField(fields.at(0)), decodeField(fields.at(1)), decodeField(fields.at(2))});
    }
    return mounts;
}

// A file that cannot be opened gives an empty list, just like an empty table.
QList<MountTable::Mount> MountTable::read(const QString& path) {
    QFile file(path);
    // The kernel's table reports no size, so it is read to its end.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return parse(file.readAll());
}

const MountTable::Mount* MountTable::find(const QList<Mount>& mounts, const QString& root) {
    const QString wanted = withoutTrailingSlash(root);
    if (wanted.isEmpty()) return nullptr;
    // Searches from the end, because a later mount covers an earlier one at the same point.
    for (qsizetype i = mounts.size() - 1; i >= 0; --i) {
        if (withoutTrailingSlash(mounts.at(i).mountPoint) == wanted) return &mounts.at(i);
    }
    return nullptr;
}

}  // namespace tw::library
