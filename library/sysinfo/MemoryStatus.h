#pragma once
// The memory figures of the system's memory report (/proc/meminfo), in kilobytes: physical
// memory, and virtual memory as physical memory and swap space together.
#include <QByteArray>
#include <QtGlobal>

namespace tw::library {

class MemoryStatus {
public:
    quint8 percentUsed = 0;
    qint32 totalRam = 0;
    qint32 freeRam = 0;
    qint32 totalVirtual = 0;
    qint32 freeVirtual = 0;

    // The figures of a report; all 0 when it names no total. Figures beyond the 32-bit
    // range stay at its top.
    static MemoryStatus parse(const QByteArray& meminfo);
};

}  // namespace tw::library
