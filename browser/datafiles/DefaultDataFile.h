#pragma once
// The default bookmark and links files of the program folder, written from the program's
// own resources when they are missing.
#include <QString>
#include <functional>

namespace tw::browser {

class DefaultDataFile {
public:
    // The names of the two default files in the program folder, and their paths.
    static const QString bookmarksName;
    static const QString linksName;
    static QString bookmarksPath(const QString& appPath) { return appPath + bookmarksName; }
    static QString linksPath(const QString& appPath) { return appPath + linksName; }

    // Told the file name when the file cannot be written; the caller shows the message.
    using FailureReport = std::function<void(const QString& fileName)>;

    // True when `path` is not one of the two default files, or when the file exists or
    // could be written. A failed write is tried again while the retry counter (shared by
    // every call, reset by each successful write) is below 2.
    static bool ensureDefaultDataFile(const QString& appPath, const QString& path,
                                      const QString& resourceType,
                                      const FailureReport& report = {});

    // The report used when a call names none; the program installs one that tells the user.
    static void setStandardReport(FailureReport report);

    static int retryCounter();
    static void resetRetryCounter();
    // The message for a file that could not be written; `shownName` is already shortened.
    static QString failureMessage(const QString& shownName);
    // The bytes of a default file as carried in the program (empty when there is none).
    static QByteArray resourceBytes(const QString& resourceType, const QString& name);
};

}  // namespace tw::browser
