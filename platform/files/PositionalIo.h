#pragma once
// Whole reads and writes at a file offset, going on after short transfers and signals.
#include <QtGlobal>

namespace tw::platform {

bool readAt(int fd, char* data, qint64 size, qint64 offset);
bool writeAt(int fd, const char* data, qint64 size, qint64 offset);

}  // namespace tw::platform
