/*
 * Declares the concrete class that programs reach through a TidewakeL pointer. Each object carries
 * its own settings access and two currency values, while the texts set by Init are kept outside
 * it, for the whole process.
 */
#pragma once
// The library object handed out by tw30plus_CreateTidewakeL.
#include "library/object/RegistryAccess.h"
#include "tw30plus/TidewakeL.h"

namespace tw::library {

// The overrides leave out the interface's default arguments, so these apply only to calls through
// TidewakeL; getExtension(name) on a TidewakeLObject itself does not compile.
class TidewakeLObject : public TidewakeL {
public:
    TidewakeLObject();

    void About(const QString& sKey, const QString& appName, const QString& appVersion) override;
    QString GetUrl(const QString& sKey) override;
    bool BeTheDefaultBrowser() override;
    bool CheckDefaultBrowser() override;
    bool encryptToFile(const QString& key, QString& filename) override;
    bool decryptFromFile(const QString& key, QString& filename) override;
    // Its place here has no effect on callers: the order of virtual functions comes from
    // TidewakeL, where it stands last.
    bool encryptToFileLike(const QString& sealedFile, QString& filename) override;
    QString getExtension(const QString& filename, bool file) override;
    bool isValidTWFile(QString& filename, QString* twType, qint32* ercd) override;
    bool wipe(const QString& filename) override;
    QString getEncKey() override;
    QVariant regRead(const QString& subkey, const QString& kname, bool doDefault,
                     qint32 winKey) override;
    bool regWrite(const QString& subkey, const QString& kname, const QVariant& data,
                  qint32 datatype, bool doDefault, qint32 winKey) override;
    void Init(const QString& appTitle, const QString& appExe, const QString& appPath,
              const QString& appVersion) override;
    qint32 Profiles() override;
    void Splash(const QString& sAction, qint32 lValue) override;
    bool IsDefaultBrowser() override;
    QString CurrentMsg() override;
    void DisplayMessage(const QString& text) override;
    QString UserName() override;
    QString getUniqueFileName(const QString& filename, const QString& id) override;
    bool IsConnected() override;
    // Held as a scaled whole number, so 12.34 is passed and returned as 123400; nothing is
    // converted or checked here.
    qint64 MMoney() const override { return mMoney_; }
    void setMMoney(qint64 value) override { mMoney_ = value; }
    qint64 CCurrency() const override { return cCurrency_; }
    void setCCurrency(qint64 value) override { cCurrency_ = value; }
    bool ConnectCheck() override;
    bool regEnum(const QString& sKey, QStringList& arr, bool doDefault, qint32 winKey) override;
    bool regDelete(const QString& sKey, bool doDefault) override;
    QString Version() override;
    bool ProfileExists(const QString& sProfile) override;
    qint32 GetComponents(QVariant& vArray) override;
    void BugReport() override;
    bool IsGlobalOffline() override;

private:
    // Built without a store, so it opens the process's default one at first use and deletes it
    // with this object. It cannot be copied, and so neither can the library object.
    RegistryAccess registry_;
    qint64 mMoney_ = 0;
    qint64 cCurrency_ = 0;
};

}  // namespace tw::library
