#pragma once
// The browser's own titles: of its messages, and its caption when no page names itself.
#include <QString>

namespace tw::browser {

inline const QString kTitle = QStringLiteral("Tidewake III");
inline const QString kErrorTitle = QStringLiteral("Tidewake III - Error");
inline const QString kAppCaption = QStringLiteral("Tidewake Browser");

}  // namespace tw::browser
