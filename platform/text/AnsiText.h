#pragma once
// Text as stored in files and settings: UTF-8 when writing; when reading, bytes that are
// not valid UTF-8 come from older installations and are decoded as Windows-1252.
#include <QByteArray>
#include <QString>

namespace tw::platform {

QString decodeAnsi(const QByteArray& bytes);
QByteArray encodeAnsi(const QString& text);
// The longest prefix of `text` whose UTF-8 form fits `maxBytes`, cut at a character boundary.
QByteArray encodeAnsiFitting(const QString& text, int maxBytes);

}  // namespace tw::platform
