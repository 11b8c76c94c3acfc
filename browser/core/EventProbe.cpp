#include "browser/core/EventProbe.h"

#include <QFile>

namespace tw::browser {

void recordEvent(const QString& event, const QString& argument) {
    static const QString path = qEnvironmentVariable("TIDEWAKE_EVENTS");
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::WriteOnly)) return;
    QByteArray line = event.toUtf8();
    if (!argument.isEmpty()) line += ' ' + argument.toUtf8();
    file.write(line + '\n');
}

}  // namespace tw::browser
