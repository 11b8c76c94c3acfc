/*
 * Whole-file reads and writes for tests, where an unreadable file looks the same as an empty one.
 */
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>

namespace tw::test {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed assertion returns from this helper only; the calling test runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList eventLines(const QString& eventsFile) {
    return QString::fromUtf8(readAll(eventsFile)).split('\n', Qt::SkipEmptyParts);
}

}  // namespace tw::test
