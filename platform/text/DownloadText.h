#pragma once
// The figures and texts of the download page: amounts, rates, durations, and the
// download errors turned into plain words.
#include <QString>

namespace tw::platform {

class DownloadText {
public:
    // "0:07 minutes", "1:05 minutes", "1:02:05 hours".
    static QString duration(qint64 seconds);
    // A number with two decimals: "1.50".
    static QString twoDecimals(double value);

    struct Progress {
        int percent = 0;    // for the progress bar
        QString status;     // "1.50 KB of 10.00 KB"
        QString remaining;  // a duration, or "0.00" once everything arrived
        QString rate;       // "12.00 Kbps"
    };
    // The page's figures after `read` of `expected` bytes arrived in `elapsedSeconds`.
    static Progress progress(double read, double expected, double elapsedSeconds);

    // The platform's description of a failed download as the user reads it. `connected`
    // tells whether an Internet connection is configured.
    static QString userText(const QString& description, bool connected);

    // At most `maxChars` characters: when longer, as many from the start and the end as
    // fit, half each, with "..." between.
    static QString shortenMiddle(const QString& text, int maxChars);
};

}  // namespace tw::platform
