#pragma once
// What an internal command may load. A command's argument may be a page's own text, so it
// never becomes a script run in the document the target view shows (a library page in the
// side panel is trusted), and it never puts a local document into the side panel.
#include <QString>

namespace tw::browser {

enum class CommandView { MainView, SidePanel };

// The scheme as the engine reads `address` (lower case; blanks and control characters around
// it and line breaks or tabs inside it do not hide it), or empty when it has none.
QString engineScheme(const QString& address);
bool isScriptAddress(const QString& address);
bool commandMayLoad(const QString& address, CommandView view);

}  // namespace tw::browser
