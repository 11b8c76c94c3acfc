#pragma once
// The plain-text drive report: one block of lines per drive, each line ending in CR LF,
// each block beginning with an empty line.
#include <QString>
#include <QtGlobal>

namespace tw::library {

class DriveReport {
public:
    struct Drive {
        QString root;
        QString type;
        qint64 total = 0;  // 0: no disk loaded
        qint64 free = 0;
        QString label;
        QString serial;
    };

    static QString block(const Drive& drive);
};

}  // namespace tw::library
