#pragma once
// Where the verified setup program goes: beside the browser, under its own name or, when
// that is taken, the first free numbered name (setup.exe, setup0.exe, setup1.exe, ...).
#include <QString>

namespace tw::update {

class SetupPlacement {
public:
    static constexpr int kMaxNumber = 32000;

    // folder (ending in "/") + fileName, or the first free base + n + "." + extension for
    // n below 32000; "" when every name is taken.
    static QString target(const QString& folder, const QString& fileName);

    // Copies `source` to `target` so that the target name never holds a partial file, and
    // makes the copy runnable by its owner only. False when anything fails.
    static bool place(const QString& source, const QString& target);
};

}  // namespace tw::update
