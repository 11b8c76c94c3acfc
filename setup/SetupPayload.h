#pragma once
// The programs a setup program carries: appended to the setup program itself as a
// compressed archive, so that one file downloaded by the update wizard is the whole update.
// After the carried files comes a trailer that finds them and guards them with a CRC-32;
// a file without that trailer carries nothing.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tw::setup {

class SetupPayload {
public:
    struct Entry {
        QString name;
        quint32 mode = 0;  // permission bits
        QByteArray data;
    };

    // Writes `headProgram` followed by `files` of `sourceDir` and the release text
    // `release` (what the carried files are: their versions and release serial) to `out`.
    static bool write(const QString& headProgram, const QString& sourceDir,
                      const QStringList& files, const QByteArray& release, const QString& out,
                      QString* error);

    // Reads what `program` carries: nothing when it has no payload; `error` set when it has
    // one that is damaged.
    static std::optional<SetupPayload> read(const QString& program, QString* error);

    // Writes every carried file into `folder` (which must exist) with its mode, synced.
    bool extract(const QString& folder, QString* error) const;

    const QByteArray& release() const { return release_; }
    QStringList names() const;

    // A carried name is a plain file name of the program folder.
    static bool isSafeName(const QString& name);

private:
    QByteArray release_;
    QList<Entry> entries_;
};

}  // namespace tw::setup
