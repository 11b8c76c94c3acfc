#pragma once
// The update manifest of a release, before it is signed: every component section with its
// switch and announced version, and the address of the one setup program that carries them.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace tw::update {

class ReleaseManifest {
public:
    // `versions` names the components the release brings (section, version); the others are
    // switched off. The size and the signature are the signer's work.
    static QByteArray make(const QString& setupUrl, const QList<QPair<QString, QString>>& versions);

    // The setup program's address beside the manifest's: the manifest's folder + `fileName`.
    static QString setupUrlBeside(const QString& manifestUrl, const QString& fileName);
};

}  // namespace tw::update
