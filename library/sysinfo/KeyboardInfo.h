#pragma once
// The keyboard as the system's input-device report (/proc/bus/input/devices) describes it:
// whether one is attached and how many function keys it has.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace tw::library {

class KeyboardInfo {
public:
    bool found = false;
    quint8 functionKeys = 0;

    // The keyboard with the most function keys among the devices that repeat keys and feed
    // the console's keyboard handler.
    static KeyboardInfo parse(const QByteArray& devices);
    // The text of a keyboard type code ("IBM enhanced (101 or 102 key)" for 4); "" for a
    // code the table does not name.
    static QString typeName(int code);
};

}  // namespace tw::library
