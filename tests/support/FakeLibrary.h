#pragma once
// A small stand-in for the library object: the file check, the envelope and the wipe that
// the bookmark and links files go through, kept plain so the tests can run without the
// shared library. Everything else is inert.
#include <QStringList>

#include "tw30plus/TidewakeL.h"

namespace tw::test {

class FakeLibrary : public TidewakeL {
public:
    QString userName = QStringLiteral("Anna");
    QString key = QStringLiteral("secret");  // what the key window "types"
    QString homeUrl = QStringLiteral("http://home.tidewake.example/");
    QStringList wiped;             // files wiped, in order
    QStringList checked;           // files given to the file check
    QList<QStringList> regWrites;  // subkey, name, value

    void About(const QString&, const QString&, const QString&) override {}
    QString GetUrl(const QString& k) override { return k == "home" ? homeUrl : QString(); }
    bool BeTheDefaultBrowser() override { return false; }
    bool CheckDefaultBrowser() override { return false; }
    bool encryptToFile(const QString& key, QString& filename) override;
    bool decryptFromFile(const QString& key, QString& filename) override;
    QString getExtension(const QString& filename, bool file = false) override;
    bool isValidTWFile(QString& filename, QString* twType, qint32* ercd) override;
    bool wipe(const QString& filename) override;
    QString getEncKey() override { return key; }
    QVariant regRead(const QString&, const QString&, bool, qint32) override { return {}; }
    bool regWrite(const QString& subkey, const QString& name, const QVariant& data, qint32, bool,
                  qint32) override {
        regWrites.append({subkey, name, data.toString()});
        return true;
    }
    void Init(const QString&, const QString&, const QString&, const QString&) override {}
    qint32 Profiles() override { return 0; }
    void Splash(const QString&, qint32) override {}
    bool IsDefaultBrowser() override { return false; }
    QString CurrentMsg() override { return {}; }
    void DisplayMessage(const QString&) override {}
    QString UserName() override { return userName; }
    QString getUniqueFileName(const QString& filename, const QString& id) override;
    bool IsConnected() override { return false; }
    qint64 MMoney() const override { return 0; }
    void setMMoney(qint64) override {}
    qint64 CCurrency() const override { return 0; }
    void setCCurrency(qint64) override {}
    bool ConnectCheck() override { return false; }
    bool regEnum(const QString&, QStringList&, bool, qint32) override { return false; }
    bool regDelete(const QString&, bool) override { return false; }
    QString Version() override { return QStringLiteral("3.00.0000"); }
    bool ProfileExists(const QString&) override { return false; }
    qint32 GetComponents(QVariant&) override { return 0; }
    void BugReport() override {}
    bool IsGlobalOffline() override { return false; }
    bool encryptToFileLike(const QString& sealedFile, QString& filename) override;

    static QByteArray cipher(const QByteArray& bytes, const QByteArray& key, qint64 start = 0);
    static const QByteArray kFixedKey;
};

}  // namespace tw::test
