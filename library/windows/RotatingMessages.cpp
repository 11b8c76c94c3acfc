/*
 * Builds a fixed list of bracketed texts and draws one at random, with the contact address filled
 * in from UrlTable.
 */
#include "library/windows/RotatingMessages.h"

#include <QRandomGenerator>

#include "library/object/UrlTable.h"

namespace tw::library {

// The list is built anew on each call, so the contact address is looked up even when CurrentMsg()
// draws another text.
QStringList RotatingMessages::all() {
    return {
        QStringLiteral("[Welcome to Tidewake Browser III!]"),
        QStringLiteral("[Surf the Net in full screen. Press the Full Screen Button now!]"),
        QStringLiteral("[Press GoWake and surf the Net...]"),
        QStringLiteral("[All trademarks belong to their respective owners]"),
        QStringLiteral("[Tidewake is the best... Forget the rest!]"),
        QStringLiteral("[Contact us: ") + UrlTable::GetUrl(QStringLiteral("contact")) +
            QStringLiteral("]"),
        QStringLiteral("[Thank you for choosing Tidewake for your default browser!]"),
        QStringLiteral(
            "[It will have taken over 2880 hours for a single person to make Tidewake! Believe "
            "me]"),
        QStringLiteral(
            "[Our thanks to all the hackers who helped us make this!... Just kidding!!!]"),
        QStringLiteral("[]"),
    };
}

QString RotatingMessages::CurrentMsg() {
    // The system-seeded generator: re-seeding from the clock on each call would repeat
    // the same text for calls within one clock tick.
    const QStringList texts = all();
    // bounded(10) yields 0 to 9, so the index fits as long as the list is not empty; the limit
    // follows the list when texts are added.
    return texts.at(QRandomGenerator::global()->bounded(static_cast<int>(texts.size())));
}

}  // namespace tw::library
