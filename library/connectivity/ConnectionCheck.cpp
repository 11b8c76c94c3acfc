/*
 * Decides whether to offer online surfing: ConnectCheck tests the connection first, lets mayAsk
 * judge the stored value, and only then asks, storing valueToStore's number before it returns the
 * answer.
 */
#include "library/connectivity/ConnectionCheck.h"

#include "library/object/LibraryState.h"
#include "library/object/RegistryAccess.h"

namespace tw::library {

namespace {

constexpr qint32 kRegDword = 4;

}  // namespace

QString ConnectionCheck::valueName() { return QStringLiteral("Connection Check"); }

QString ConnectionCheck::message() {
    const QChar lf(10);
    return QStringLiteral("An Internet connection has been detected.") + lf +
           QStringLiteral("Would you like to switch your browser to") + lf +
           QStringLiteral("Online Surfing mode?");
}

bool ConnectionCheck::mayAsk(const QVariant& stored) {
    // Only a stored number counts; text (a missing key reads as text) means ask.
    if (stored.typeId() != QMetaType::Int) return true;
    // Numbers other than 1 and 2, such as the 0 stored when no box was ticked, still allow the
    // question.
    const int value = stored.toInt();
    return value != 1 && value != 2;
}

qint32 ConnectionCheck::valueToStore(const Answer& answer) {
    if (answer.notThisSession) return 1;
    if (answer.never) return 2;
    return 0;
}

bool ConnectionCheck::ConnectCheck(RegistryAccess& registry, const IsConnected& connected,
                                   const Ask& ask) {
    if (!connected()) return false;
    const QString key = LibraryState::instance().profileKey();
    if (!mayAsk(registry.regRead(key, valueName()))) return false;
    const Answer answer = ask(message());
    // Written after Yes and No alike. It has to be stored as a number, because mayAsk ignores
    // text.
    registry.regWrite(key, valueName(), valueToStore(answer), kRegDword);
    return answer.yes;
}

}  // namespace tw::library
