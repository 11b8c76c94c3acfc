#pragma once
// Reads initialisation files (sections in square brackets, key=value lines) with the
// rules of the system's private-profile reader: sections and keys compare without regard
// to letter case, the first of several equal names counts, values lose surrounding blanks
// and one pair of matching quotes, and a value is cut at 254 characters.
#include <QByteArray>
#include <QString>

namespace tw::platform {

class PrivateProfile {
public:
    static constexpr int kMaxValueLength = 254;
    // The error number a reader reports when the file cannot be read.
    static constexpr int kFileNotFound = 53;

    // Reads the file once; a missing or unreadable file reads every key as "".
    explicit PrivateProfile(const QString& path);
    static PrivateProfile fromBytes(const QByteArray& bytes);

    // The value, or "" when the section or key is missing. `error` becomes 53 when the
    // file could not be read, else 0. `maxLength` below 0 keeps the whole value.
    QString GetPrivateProfileString(const QString& section, const QString& key,
                                    int* error = nullptr, int maxLength = kMaxValueLength) const;

private:
    PrivateProfile() = default;
    bool readable_ = false;
    QString text_;
};

}  // namespace tw::platform
