#pragma once
// Gives a finished file its final name, but only if nothing has that name yet: a file that
// appeared under it meanwhile is never replaced.
#include <QString>

namespace tw::platform {

class ExclusiveRename {
public:
    enum Result { Done, NameTaken, Failed };
    static Result rename(const QString& from, const QString& to);
};

}  // namespace tw::platform
