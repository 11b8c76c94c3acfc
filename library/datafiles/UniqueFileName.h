#pragma once
// A free name for a new file next to an existing one: x.qdf3 with id "s" gives x.qdf3s,
// or x0.qdf3s, x1.qdf3s, ... when that is taken.
#include <QString>
#include <functional>

namespace tw::library {

class UniqueFileName {
public:
    using TakenTest = std::function<bool(const QString&)>;

    // The highest number tried before giving up with the empty text.
    static constexpr int kLastNumber = 31998;

    static QString getUniqueFileName(const QString& filename, const QString& id);
    // The same with another test of "the name is taken" (the file system's by default).
    static QString getUniqueFileName(const QString& filename, const QString& id,
                                     const TakenTest& taken);
    // The numbered candidate n: base + n + "." + extension + id, where base and extension
    // come from the file's name, trimmed and in lower case; its folder keeps its case.
    static QString numberedName(const QString& filename, const QString& id, int n);
};

}  // namespace tw::library
