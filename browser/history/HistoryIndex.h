#pragma once
// Where each URL of a history file sits, so that recording a visit need not search the
// whole file. One index per file path lives for the life of the process; it is checked
// against the file on every use and brought up to date from the file itself:
//  - a different file (replaced by a rewrite) or one changed in place: read again whole;
//  - a file that only grew: the appended records are read (a revisit elsewhere blanks the
//    old record and appends the new one, so the later record of a URL is the live one).
// A hit is confirmed against the record before it is trusted.
//
// Used only while the file's lock is held.
#include <sys/types.h>

#include <QHash>
#include <QString>
#include <optional>

namespace tw::browser {

class HistoryIndex {
public:
    HistoryIndex() = default;
    ~HistoryIndex();
    HistoryIndex(const HistoryIndex&) = delete;
    HistoryIndex& operator=(const HistoryIndex&) = delete;

    static HistoryIndex& forPath(const QString& path);

    // `fd` is the history file opened for reading and writing. Reading the file may find a URL
    // twice (a visit cut short between writing its new record and blanking the old one): the
    // earlier record is blanked then. False on a read or write error.
    bool refresh(int fd);
    // The record number (0 is the header) of the live record for `key` (historyUrlKey), if any.
    std::optional<qint64> find(const QString& key) const;
    void remember(const QString& key, qint64 record);
    void forget(const QString& key);
    // Takes note of the file as it is after this process changed it.
    void noteWritten(int fd);
    void clear();

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        qint64 modified = 0;  // not the status-change time: making the file read-only moves it
        bool operator==(const Identity&) const = default;
    };
    static bool identify(int fd, Identity& out);
    bool scan(int fd, qint64 from, qint64 to);

    void pin(int fd);

    int pinned_ = -1;  // the file the index was read from, held open
    Identity seen_;
    qint64 records_ = 0;  // records read so far, the header included
    QHash<QString, qint64> where_;
};

}  // namespace tw::browser
