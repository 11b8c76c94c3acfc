#pragma once
// The bookmark file of the Netscape family, as other browsers export it too: a line-based
// reading of its DT/DL/HR lines. Files with bare LF line ends are read through a copy with
// CR LF line ends in the program folder.
#include <QByteArray>
#include <QList>
#include <QString>

namespace tw::browser {

class WorkProgress;

class NetscapeBookmarkFile {
public:
    struct Entry {
        enum Type { Item, Separator, ListOpen, ListClose };
        Type type = Item;
        QString title;
        QString url;       // empty for a folder
        QString comment;   // the item's description (DD), its lines joined by LF
        qint64 added = 0;  // ADD_DATE: seconds since 1970, 0 when there is none
    };

    struct Reformatted {
        bool ok = false;   // false: the file could not be read or no copy name was free
        QString readPath;  // the file to read: the user's file or the copy
        bool copied = false;
    };
    // Reads `path`; when it has LF but no CR LF line ends, writes a copy with CR LF line
    // ends to a new "twt_bmk" file of `programFolder` and names that copy.
    // A file that changes while it is read is not read. `progress` hears of the bytes read.
    static Reformatted reformatNetscapeFile(const QString& path, const QString& programFolder,
                                            WorkProgress* progress = nullptr);

    // The entries of the file's bytes in file order; `lines` becomes the number of
    // non-empty lines. Titles, addresses and descriptions have their character references
    // decoded. `progress` hears of the bytes parsed now and then; a cancel is not heard.
    static QList<Entry> parse(const QByteArray& bytes, qint32* lines = nullptr,
                              WorkProgress* progress = nullptr);

    // "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&nbsp;" and numeric references decoded;
    // anything else is kept as it stands.
    static QString decodeEntities(const QString& text);

    // The message shown the first time a copy is made.
    static QString reformatNotice();
    static QString loadFailedMessage();
};

}  // namespace tw::browser
