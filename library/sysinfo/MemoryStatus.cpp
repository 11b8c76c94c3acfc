/*
 * Works out memory figures from the text of the kernel's report. parse fetches values by name
 * through field, calculates in 64 bits and narrows to 32 bits only when storing.
 */
#include "library/sysinfo/MemoryStatus.h"

#include <QList>
#include <algorithm>
#include <limits>
#include <optional>

namespace tw::library {

namespace {

// The kilobytes of a "Name:   1234 kB" line of the report.
std::optional<qint64> field(const QList<QByteArray>& lines, const QByteArray& name) {
    for (const QByteArray& line : lines) {
        // The colon makes the name match in full, not as the beginning of a longer one.
        if (!line.startsWith(name + ':')) continue;
        const QList<QByteArray> parts = line.mid(name.size() + 1).simplified().split(' ');
        bool ok = false;
        const qint64 value = parts.value(0).toLongLong(&ok);
        // A malformed or negative number counts as a missing line.
        if (!ok || value < 0) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

qint32 clamped(qint64 kb) {
    return qint32(std::clamp<qint64>(kb, 0, std::numeric_limits<qint32>::max()));
}

}  // namespace

MemoryStatus MemoryStatus::parse(const QByteArray& meminfo) {
    const QList<QByteArray> lines = meminfo.split('\n');
    MemoryStatus status;
    const std::optional<qint64> total = field(lines, "MemTotal");
    // Also keeps the percentage below from dividing by zero.
    if (!total || *total == 0) return status;
    // Older kernels have no estimate of what is available: free memory and caches then.
    std::optional<qint64> available = field(lines, "MemAvailable");
    if (!available) {
        available = field(lines, "MemFree").value_or(0) + field(lines, "Buffers").value_or(0) +
                    field(lines, "Cached").value_or(0);
    }
    // Capping at the total keeps the used share from turning negative.
    const qint64 free = std::min(*available, *total);
    const qint64 swapTotal = field(lines, "SwapTotal").value_or(0);
    const qint64 swapFree = std::min(field(lines, "SwapFree").value_or(0), swapTotal);
    // Adding half the total rounds to the nearest percent: 667 used of 1000 gives (66700 + 500) /
    // 1000 = 67.
    status.percentUsed = quint8((100 * (*total - free) + *total / 2) / *total);
    status.totalRam = clamped(*total);
    status.freeRam = clamped(free);
    status.totalVirtual = clamped(*total + swapTotal);
    status.freeVirtual = clamped(free + swapFree);
    return status;
}

}  // namespace tw::library
