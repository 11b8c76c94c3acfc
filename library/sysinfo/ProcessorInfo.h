#pragma once
// The processors as the system's processor report (/proc/cpuinfo) describes them: how many
// there are and the processor type code of the x86 family they belong to.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace tw::library {

class ProcessorInfo {
public:
    qint32 count = 0;
    // 386, 486 or 586 for x86 processors of family 3, 4 or 5 and later; 0 for others.
    qint32 type = 0;

    static ProcessorInfo parse(const QByteArray& cpuinfo);
    // "Intel 386", "Intel 486", "Intel Pentium", "MIPS R4000", "DEC Alpha 21064",
    // else "(unknown)".
    static QString processorName(qint32 type);
};

}  // namespace tw::library
