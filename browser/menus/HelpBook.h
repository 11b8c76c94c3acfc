#pragma once
// The help book travels inside the program and is written into the program folder's
// "help" folder when the user opens it: a copy of the program (twsetup) and a package
// install then both have it without installing files of their own, and an updated program
// brings its own pages.
#include <QString>

namespace tw::browser {

class HelpBook {
public:
    // Writes every page that is missing or differs from the program's own under
    // `appPath` + "help/". True when the index page is there afterwards.
    static bool writeOut(const QString& appPath);
};

}  // namespace tw::browser
