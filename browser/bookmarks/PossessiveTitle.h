#pragma once
// "<name>'s Bookmarks", or "<name>' Bookmarks" for a name ending in "s".
#include <QString>

namespace tw::browser {

QString possessiveTitle(const QString& userName);

}  // namespace tw::browser
