// The links file reader on arbitrary bytes; what it read is written and read again.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "browser/links/Qdf4Format.h"

using namespace tw::browser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<LinkRecord> links = Qdf4Format::read(bytes);
    if (links.isEmpty()) abort();
    // Written, index 0 comes back as an empty link 1 in front of the others.
    const QList<LinkRecord> back =
        Qdf4Format::read(Qdf4Format::write(links, QStringLiteral("u"), false));
    if (back.size() != links.size() + 1) abort();
    return 0;
}
