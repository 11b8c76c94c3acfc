/*
 * Finds the best keyboard in a text report of input devices and, independently of that, words
 * keyboard type codes. parse gathers the handler flag and two bit maps of a device while reading
 * its lines, then judges the device at the blank line that ends its block.
 */
#include "library/sysinfo/KeyboardInfo.h"

#include <QList>

namespace tw::library {

namespace {

// Key codes of F1 to F24.
constexpr int kFunctionKeys[] = {59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  87,  88,
                                 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194};
// Number of the bit in the EV map that marks a device whose held keys repeat.
constexpr int kEventRepeat = 20;
// The report writes its bit maps in words of the kernel's long.
constexpr int kWordBits = int(sizeof(long) * 8);

// The bit map of a "B: NAME=hex hex ..." line, lowest word last.
QList<quint64> bitmap(const QByteArray& value) {
    QList<quint64> words;
    for (const QByteArray& word : value.simplified().split(' ')) {
        bool ok = false;
        const quint64 bits = word.toULongLong(&ok, 16);
        // An unreadable word counts as 0 but keeps its place, so the bits of the words above it
        // keep their numbers.
        words.prepend(ok ? bits : 0);
    }
    return words;
}

// With a 64-bit long, key 87 is bit 23 of word 1; with a 32-bit long, bit 23 of word 2. Bits
// beyond the last word count as not set.
bool hasBit(const QList<quint64>& words, int bit) {
    const qsizetype index = bit / kWordBits;
    return index < words.size() && ((words.at(index) >> (bit % kWordBits)) & 1u);
}

}  // namespace

KeyboardInfo KeyboardInfo::parse(const QByteArray& devices) {
    KeyboardInfo best;
    // Each device is a block of lines; a blank line ends it.
    const QList<QByteArray> lines = (devices + "\n\n").split('\n');
    bool keyboardHandler = false;
    QList<quint64> events;
    QList<quint64> keys;
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        // The new lines appended to the report close its last block too. Further blank lines find
        // the state cleared and do nothing.
        if (line.isEmpty()) {
            if (keyboardHandler && hasBit(events, kEventRepeat)) {
                int count = 0;
                for (int code : kFunctionKeys) count += hasBit(keys, code) ? 1 : 0;
                // The first keyboard is taken even with no function keys; on equal counts the
                // earlier one stays.
                if (!best.found || count > best.functionKeys) {
                    best.found = true;
                    best.functionKeys = quint8(count);
                }
            }
            // Without this reset a device lacking one of the lines would inherit it from the
            // device before.
            keyboardHandler = false;
            events.clear();
            keys.clear();
        } else if (line.startsWith("H: Handlers=")) {
            // Compares whole words, so the handler must be exactly "kbd".
            keyboardHandler = line.mid(12).split(' ').contains("kbd");
        } else if (line.startsWith("B: EV=")) {
            events = bitmap(line.mid(6));
        } else if (line.startsWith("B: KEY=")) {
            keys = bitmap(line.mid(7));
        }
    }
    return best;
}

QString KeyboardInfo::typeName(int code) {
    switch (code) {
        case 1:
            return QStringLiteral("IBM PC/XT or compatible (83 key)");
        case 2:
            return QStringLiteral("Olivetti \"ico\" (102 key)");
        case 3:
            return QStringLiteral("IBM PC/AT or compatible (84 key)");
        case 4:
            return QStringLiteral("IBM enhanced (101 or 102 key)");
        case 5:
            return QStringLiteral("Nokia 1050 or compatible");
        case 6:
            return QStringLiteral("Nokia 9140 or compatible");
        case 7:
            return QStringLiteral("Japanese");
        default:
            return QString();
    }
}

}  // namespace tw::library
