#pragma once
// Text from pages and files put into a generated HTML page: "&", "<", ">" and the double
// quote become entities (what every browser's bookmark import decodes again), and inside an
// attribute line breaks become character references so an entry stays on its one line.
#include <QString>

namespace tw::browser {

QString htmlEscape(const QString& text);
QString htmlAttributeEscape(const QString& text);

}  // namespace tw::browser
