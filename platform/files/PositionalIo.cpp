/*
 * Loops over pread and pwrite until the whole size is transferred, without using the descriptor's
 * own position.
 */
#include "platform/files/PositionalIo.h"

#include <unistd.h>

#include <cerrno>

namespace tw::platform {

bool readAt(int fd, char* data, qint64 size, qint64 offset) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, static_cast<size_t>(size), offset);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended before `size` bytes were read; the part already read stays in
        // `data`.
        if (n <= 0) return false;
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

bool writeAt(int fd, const char* data, qint64 size, qint64 offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, static_cast<size_t>(size), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

}  // namespace tw::platform
