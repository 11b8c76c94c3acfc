#pragma once
// Reading and writing the small files a test prepares or checks, and the lines of a
// program's events file ($TIDEWAKE_EVENTS).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tw::test {

// The file's bytes; empty when it cannot be read.
QByteArray readAll(const QString& path);
// Replaces the file with `bytes`; the test fails when it cannot be written.
void writeAll(const QString& path, const QByteArray& bytes);
// The lines a program appended to its events file so far, without empty ones.
QStringList eventLines(const QString& eventsFile);

}  // namespace tw::test
