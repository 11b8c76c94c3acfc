#pragma once
// The short texts the browser rotates through its status bar.
#include <QString>
#include <QStringList>

namespace tw::library {

class RotatingMessages {
public:
    // All ten texts, in their fixed order.
    static QStringList all();
    // One of them, each equally likely.
    static QString CurrentMsg();
};

}  // namespace tw::library
