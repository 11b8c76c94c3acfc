#pragma once
// A volume's label and serial number, from the links the system keeps for every volume it
// recognises (/dev/disk/by-label, /dev/disk/by-uuid): each link's name is the label or
// identifier, its target the device.
#include <QString>
#include <QtGlobal>

namespace tw::library {

class VolumeId {
public:
    // The name of the link in `folder` that leads to `device`, with the "\x20" escapes of
    // the link names decoded; empty when none does.
    static QString nameFor(const QString& device, const QString& folder);
    // The 32-bit serial number in a volume identifier: FAT "1A2B-3C4D" whole, NTFS's 16
    // digits by their last 8, any other identifier by its first 8 digits.
    static bool serialFromUuid(const QString& uuid, quint32& serial);
    // Undoes the "\xNN" escapes of a link name.
    static QString decodeLinkName(const QString& name);
};

}  // namespace tw::library
