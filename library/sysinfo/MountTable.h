#pragma once
// The system's mount table (/proc/self/mounts): which file system is mounted where.
#include <QByteArray>
#include <QList>
#include <QString>

namespace tw::library {

class MountTable {
public:
    struct Mount {
        QString device;      // "/dev/sda1", "server:/export", "tmpfs"
        QString mountPoint;  // "/", "/media/usb stick"
        QString type;        // "ext4", "nfs4", "iso9660"
    };

    // The entries of a mount table text in order. Names have their octal escapes ("\040"
    // for a blank) decoded; lines without three fields are skipped.
    static QList<Mount> parse(const QByteArray& text);
    // The table in `path`; empty when it cannot be read.
    static QList<Mount> read(const QString& path);
    // The mount whose point is `root` ("/media/usb/" and "/media/usb" name the same),
    // the last one when several are stacked there; nullptr when none is.
    static const Mount* find(const QList<Mount>& mounts, const QString& root);
};

}  // namespace tw::library
