#pragma once
// The ICQ web pager request: the service's address and the sending progress.
#include <QString>

namespace tw::browser {

namespace IcqMessage {

// $TIDEWAKE_ICQ_URL when set, else the build setting (scheme and host, no trailing slash).
QString serviceBase();

// The request that sends `body` to `number`. Each value is percent-encoded, so a typed "&"
// or "#" stays part of its own field.
QString sendAddress(const QString& base, const QString& nick, const QString& email,
                    const QString& subject, const QString& body, const QString& number);

// The percentage the progress strip shows: 0 to 100, 0 without a maximum.
int progressPercent(int progress, int maximum);

}  // namespace IcqMessage

}  // namespace tw::browser
