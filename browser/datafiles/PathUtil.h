#pragma once
// File-system helpers of the browser program.
#include <QString>

namespace tw::browser {

// True for an existing file or folder. errorCode: 0, -1 for an empty file, or the
// run-time error number of the failed open (53 file not found, 76 path not found,
// 75 path/file access error, 52 bad file name).
bool pathExists(const QString& path, qint32& errorCode);
bool pathExists(const QString& path);
// `path` with the folder separator appended unless it already ends in one.
QString addBackslash(const QString& path);
// folder + "twt_" + tag + five digits + "." + extension: the first free one of 0..32000,
// empty text when all are taken.
QString makeTempName(const QString& folder, const QString& tag, const QString& extension);

}  // namespace tw::browser
