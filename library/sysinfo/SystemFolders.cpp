/*
 * Finds the two folders and passes both through SysInfoFormat::folder for the closing "/".
 */
#include "library/sysinfo/SystemFolders.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "library/sysinfo/SysInfoFormat.h"

namespace tw::library {

QString SystemFolders::TempDir() { return SysInfoFormat::folder(QDir::tempPath()); }

QString SystemFolders::SysDir() {
    Dl_info info{};
    // dladdr names the file that holds a given address, so the function's own address leads to
    // this code's file; it returns 0 on failure.
    if (dladdr(reinterpret_cast<void*>(&SystemFolders::SysDir), &info) == 0 || !info.dli_fname) {
        return QString();
    }
    const QFileInfo file(QFile::decodeName(info.dli_fname));
    return SysInfoFormat::folder(file.absolutePath());
}

}  // namespace tw::library
