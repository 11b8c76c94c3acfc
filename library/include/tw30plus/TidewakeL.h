#pragma once
// Public interface of libtw30plus.so: the library object of the browser and of every
// program of the product. The operations keep their order; programs are built against it.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include "tw30plus/ComError.h"

class TidewakeL {
public:
    virtual ~TidewakeL() = default;

    // Raises tw30plus::ComError when a window's picture or the library file is missing.
    virtual void About(const QString& sKey, const QString& appName = QString(),
                       const QString& appVersion = QString()) = 0;
    virtual QString GetUrl(const QString& sKey) = 0;
    virtual bool BeTheDefaultBrowser() = 0;
    virtual bool CheckDefaultBrowser() = 0;
    virtual bool encryptToFile(const QString& key, QString& filename) = 0;
    virtual bool decryptFromFile(const QString& key, QString& filename) = 0;
    virtual QString getExtension(const QString& filename, bool file = false) = 0;
    virtual bool isValidTWFile(QString& filename, QString* twType = nullptr,
                               qint32* ercd = nullptr) = 0;
    virtual bool wipe(const QString& filename) = 0;
    virtual QString getEncKey() = 0;
    // A REG_SZ, REG_EXPAND_SZ or REG_MULTI_SZ value reads as QString, a number as qint32,
    // REG_BINARY as QByteArray; a key that did not exist reads as the one-character
    // string holding U+0000.
    virtual QVariant regRead(const QString& subkey, const QString& kname, bool doDefault = true,
                             qint32 winKey = 0) = 0;
    virtual bool regWrite(const QString& subkey, const QString& kname, const QVariant& data,
                          qint32 datatype = 1, bool doDefault = true, qint32 winKey = 0) = 0;
    virtual void Init(const QString& appTitle, const QString& appExe, const QString& appPath,
                      const QString& appVersion) = 0;
    virtual qint32 Profiles() = 0;
    // Raises tw30plus::ComError when the splash picture cannot be loaded.
    virtual void Splash(const QString& sAction, qint32 lValue = 0) = 0;
    virtual bool IsDefaultBrowser() = 0;
    virtual QString CurrentMsg() = 0;
    virtual void DisplayMessage(const QString& text) = 0;
    virtual QString UserName() = 0;
    virtual QString getUniqueFileName(const QString& filename, const QString& id) = 0;
    virtual bool IsConnected() = 0;
    // Currency values, in units of 1/10000.
    virtual qint64 MMoney() const = 0;
    virtual void setMMoney(qint64 value) = 0;
    virtual qint64 CCurrency() const = 0;
    virtual void setCCurrency(qint64 value) = 0;
    virtual bool ConnectCheck() = 0;
    // arr holds the names at indexes 0..n; left unchanged when there is nothing to list.
    virtual bool regEnum(const QString& sKey, QStringList& arr, bool doDefault = true,
                         qint32 winKey = 0) = 0;
    virtual bool regDelete(const QString& sKey, bool doDefault = true) = 0;
    virtual QString Version() = 0;
    virtual bool ProfileExists(const QString& sProfile) = 0;
    // vArray receives a QList<QStringList> of two rows: row 0 the names, row 1 the paths.
    virtual qint32 GetComponents(QVariant& vArray) = 0;
    virtual void BugReport() = 0;
    virtual bool IsGlobalOffline() = 0;
    // As encryptToFile, with the key that the encrypted file `sealedFile` holds in its
    // envelope, so a changed data file can be written back under its own key without the
    // user typing it again; the key never leaves the library. False when `sealedFile` is no
    // encrypted file of the same plain kind as `filename`.
    virtual bool encryptToFileLike(const QString& sealedFile, QString& filename) = 0;
};

// Root-key handle values of the settings tree, as signed 32-bit numbers.
namespace tw30plus {
inline constexpr qint32 HKEY_CLASSES_ROOT = static_cast<qint32>(0x80000000u);
inline constexpr qint32 HKEY_CURRENT_USER = static_cast<qint32>(0x80000001u);
inline constexpr qint32 HKEY_LOCAL_MACHINE = static_cast<qint32>(0x80000002u);
inline constexpr qint32 HKEY_USERS = static_cast<qint32>(0x80000003u);

// Class and interface identifiers under which twsetup registers the library.
inline constexpr const char* CLSID_TidewakeL = "{D7F96A03-BA57-4F07-B848-1A32521C4B09}";
inline constexpr const char* IID_TidewakeL = "{6D44F3E8-5632-42AE-804B-4337CA233741}";
inline constexpr const char* PROGID_TidewakeL = "tw30plus.TidewakeL";
inline constexpr const char* PROGID_SysInfoL = "tw30plus.SysInfoL";
inline constexpr const char* CLSID_SysInfoL = "{3B1E7C52-6A0F-4D8B-9E21-7C4D5A6F8B10}";
}  // namespace tw30plus

class SysInfoL;

extern "C" {
TidewakeL* tw30plus_CreateTidewakeL();
SysInfoL* tw30plus_CreateSysInfoL();
}
using tw30plus_CreateTidewakeL_t = TidewakeL* (*)();
using tw30plus_CreateSysInfoL_t = SysInfoL* (*)();
