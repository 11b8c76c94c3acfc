#pragma once
// A system install keeps its programs read-only in one folder for every user. Each user gets
// a program folder of their own on first start: links to those programs beside the user's
// data files (history, default bookmarks and links, temporary pages), recorded as the
// installation. A package upgrade replaces the programs behind the links and never touches
// the user's files; a removal leaves them.
#include <QString>

namespace tw::setup {

class UserProgramFolder {
public:
    // The folder a program started from `programFolder` keeps the user's files in: that
    // folder itself, or for a system install the user's own folder, made when needed.
    // Empty with `error` set when it cannot be made.
    static QString forProgram(const QString& programFolder, QString* error);

    // Whether `userFolder` links every program of `systemFolder` and is the recorded
    // installation, so nothing needs doing at this start.
    static bool isReady(const QString& systemFolder, const QString& userFolder);

    // Makes `userFolder` (or mends it after an upgrade brought new programs, or over a folder
    // installed by copying). Returns the folder, absolute and ending in "/", or an empty
    // text with `error` set.
    static QString prepare(const QString& systemFolder, const QString& userFolder, QString* error);
};

}  // namespace tw::setup
