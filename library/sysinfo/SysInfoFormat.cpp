/*
 * Turns raw system values into their written form, without any state. folder builds on
 * cleanApiString, so a text of blanks alone stays empty and does not turn into "/".
 */
#include "library/sysinfo/SysInfoFormat.h"

namespace tw::library {

QString SysInfoFormat::cleanApiString(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype nul = trimmed.indexOf(QChar(0));
    return nul < 0 ? trimmed : trimmed.left(nul);
}

QString SysInfoFormat::folder(const QString& text) {
    QString cleaned = cleanApiString(text);
    if (cleaned.isEmpty()) return cleaned;
    if (!cleaned.endsWith(QLatin1Char('/'))) cleaned += QLatin1Char('/');
    return cleaned;
}

QString SysInfoFormat::formatThousands(qint64 number) {
    const bool negative = number < 0;
    // Digits of the magnitude; the most negative number has no positive twin in qint64.
    QString digits = QString::number(number);
    if (negative) digits.remove(0, 1);
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567. Stopping at 0 avoids a leading comma, as in 123.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString SysInfoFormat::serialNumber(quint32 serial) {
    // Padding to eight digits keeps the split at four right: 0x1A2B gives "0000-1A2B".
    const QString hex = QStringLiteral("%1").arg(serial, 8, 16, QLatin1Char('0')).toUpper();
    return hex.left(4) + QLatin1Char('-') + hex.mid(4);
}

}  // namespace tw::library
