/*
 * Reads the processor report line by line, counting the "processor" lines and keeping the first
 * readable family number, and derives the type code only after the last line. Lines without a name
 * before a colon, such as the blank ones between processors, are passed over.
 */
#include "library/sysinfo/ProcessorInfo.h"

#include <QList>

namespace tw::library {

namespace {

// Name and value of a "name\t: value" line.
bool splitLine(const QByteArray& line, QByteArray& name, QByteArray& value) {
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) return false;
    name = line.left(colon).trimmed();
    value = line.mid(colon + 1).trimmed();
    return true;
}

}  // namespace

ProcessorInfo ProcessorInfo::parse(const QByteArray& cpuinfo) {
    ProcessorInfo info;
    int family = -1;
    bool x86 = false;
    for (const QByteArray& line : cpuinfo.split('\n')) {
        QByteArray name;
        QByteArray value;
        if (!splitLine(line, name, value)) continue;
        if (name == "processor") {
            ++info.count;
        } else if (name == "vendor_id") {
            // Only x86 reports name their maker and a family number together.
            x86 = !value.isEmpty();
        } else if (name == "cpu family" && family < 0) {
            bool ok = false;
            family = value.toInt(&ok);
            // A failed toInt gives 0, which would pass for a family already found; -1 lets a later
            // processor's line supply the number.
            if (!ok) family = -1;
        }
    }
    // Family 6 gives 586, as does everything above 4. A missing family, one below 3, or a report
    // without a vendor leaves the type at 0.
    if (x86 && family >= 3) info.type = family == 3 ? 386 : family == 4 ? 486 : 586;
    return info;
}

QString ProcessorInfo::processorName(qint32 type) {
    switch (type) {
        case 386:
            return QStringLiteral("Intel 386");
        case 486:
            return QStringLiteral("Intel 486");
        case 586:
            return QStringLiteral("Intel Pentium");
        case 4000:
            return QStringLiteral("MIPS R4000");
        case 21064:
            return QStringLiteral("DEC Alpha 21064");
        default:
            return QStringLiteral("(unknown)");
    }
}

}  // namespace tw::library
