#pragma once
// How system information is written: texts from the system cleaned, folders with a closing
// "/", numbers with thousands separators, volume serial numbers as "1A2B-3C4D".
#include <QString>
#include <QtGlobal>

namespace tw::library {

class SysInfoFormat {
public:
    // Blanks at both ends removed, then everything from the first NUL on cut off.
    static QString cleanApiString(const QString& text);
    // The cleaned folder with a closing "/" (never a second one); empty stays empty.
    static QString folder(const QString& text);
    // Plain decimal digits with "," before every group of three from the right.
    static QString formatThousands(qint64 number);
    // Eight upper-case hexadecimal digits with leading zeros, "-" after the fourth.
    static QString serialNumber(quint32 serial);
};

}  // namespace tw::library
