#include "library/object/RegistryAccess.h"

#include <QtEndian>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/registry/RegistryStore.h"
#include "platform/text/AnsiText.h"
#include "tw30plus/TidewakeL.h"

namespace tw::library {

using tw::platform::RegistryStore;
using tw::platform::RegValue;

namespace {

// regEnum lists indexes 0..1024.
constexpr qsizetype kEnumLimit = 1025;
// regDelete reads indexes 0..2048 of each key; the end of the list must come within them.
constexpr qsizetype kDeleteListReads = 2049;

bool isRootHandle(qint32 winKey) {
    return winKey == tw30plus::HKEY_CLASSES_ROOT || winKey == tw30plus::HKEY_CURRENT_USER ||
           winKey == tw30plus::HKEY_LOCAL_MACHINE || winKey == tw30plus::HKEY_USERS;
}

struct Target {
    qint32 root;
    QString path;
};

// Where a call works; nothing when it names no root key. Caller paths begin with a
// backslash and are appended to the vendor root as they stand.
std::optional<Target> resolve(const QString& vendorRoot, const QString& path, bool doDefault,
                              qint32 winKey) {
    if (doDefault) return Target{tw30plus::HKEY_CURRENT_USER, vendorRoot + path};
    if (!isRootHandle(winKey)) return std::nullopt;
    return Target{winKey, path};
}

QString textUpToNul(const QByteArray& data) {
    const qsizetype end = data.indexOf('\0');
    return tw::platform::decodeAnsi(end < 0 ? data : data.left(end));
}

// %NAME% becomes the variable's value; a reference to an unset variable, an empty name
// and an unpaired percent sign stay as they are.
QString expandEnvironment(const QString& text) {
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), i);
        if (open < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, open - i);
        const qsizetype close = text.indexOf(QLatin1Char('%'), open + 1);
        if (close < 0) {
            out += text.mid(open);
            break;
        }
        const QString name = text.mid(open + 1, close - open - 1);
        const QByteArray localName = name.toLocal8Bit();
        if (!name.isEmpty() && !name.contains(QLatin1Char('=')) &&
            qEnvironmentVariableIsSet(localName.constData())) {
            out += qEnvironmentVariable(localName.constData());
        } else {
            out += text.mid(open, close - open + 1);
        }
        i = close + 1;
    }
    return out;
}

// The four bytes of a number value; shorter data fills the low-order end, longer data
// does not fit the number and fails the read.
std::optional<std::array<uchar, 4>> numberBytes(const QByteArray& data) {
    if (data.size() > 4) return std::nullopt;
    std::array<uchar, 4> bytes{};
    for (qsizetype i = 0; i < data.size(); ++i) bytes[i] = static_cast<uchar>(data.at(i));
    return bytes;
}

QVariant convertValue(const RegValue& value) {
    switch (value.type) {
        case tw::platform::REG_SZ:
        case tw::platform::REG_MULTI_SZ:  // its first string ends at the first NUL
            return textUpToNul(value.data);
        case tw::platform::REG_EXPAND_SZ:
            return expandEnvironment(textUpToNul(value.data));
        case tw::platform::REG_DWORD: {
            const auto bytes = numberBytes(value.data);
            if (!bytes) return QString();
            return QVariant::fromValue(qFromLittleEndian<qint32>(bytes->data()));
        }
        case tw::platform::REG_DWORD_BIG_ENDIAN: {
            const auto bytes = numberBytes(value.data);
            if (!bytes) return QString();
            return QVariant::fromValue(qFromBigEndian<qint32>(bytes->data()));
        }
        case tw::platform::REG_BINARY:
            return value.data;
        default:
            return QString();
    }
}

std::optional<qint32> fromWide(qint64 value) {
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()) {
        return std::nullopt;
    }
    return static_cast<qint32>(value);
}

// Fractions round half to even, as the automation conversion to a 32-bit number does.
std::optional<qint32> fromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = std::nearbyint(value);
    if (rounded < -2147483648.0 || rounded > 2147483647.0) return std::nullopt;
    return static_cast<qint32>(rounded);
}

// The automation conversion to a 32-bit signed number: an empty Variant is 0, True is -1,
// text must read as a number, and anything out of range does not convert.
std::optional<qint32> toInt32(const QVariant& data) {
    switch (data.typeId()) {
        case QMetaType::UnknownType:
            return 0;
        case QMetaType::Bool:
            return data.toBool() ? -1 : 0;
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
            return fromWide(data.toLongLong());
        case QMetaType::UChar:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong value = data.toULongLong();
            if (value > static_cast<qulonglong>(std::numeric_limits<qint32>::max())) {
                return std::nullopt;
            }
            return static_cast<qint32>(value);
        }
        case QMetaType::Float:
        case QMetaType::Double:
            return fromDouble(data.toDouble());
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            const QString text = data.toString().trimmed();
            if (text.isEmpty()) return std::nullopt;
            bool ok = false;
            const qint64 whole = text.toLongLong(&ok);
            if (ok) return fromWide(whole);
            const double real = text.toDouble(&ok);
            if (ok) return fromDouble(real);
            return std::nullopt;
        }
        default: {
            bool ok = false;
            const qint64 value = data.toLongLong(&ok);
            if (ok) return fromWide(value);
            return std::nullopt;
        }
    }
}

// The automation conversion to text: an empty Variant is "", Booleans read "True" and
// "False"; values without a text form do not convert.
std::optional<QString> toText(const QVariant& data) {
    switch (data.typeId()) {
        case QMetaType::UnknownType:
            return QString();
        case QMetaType::Bool:
            return data.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::QString:
            return data.toString();
        case QMetaType::QByteArray:
            return tw::platform::decodeAnsi(data.toByteArray());
        default:
            if (!data.canConvert<QString>()) return std::nullopt;
            return data.toString();
    }
}

}  // namespace

RegistryAccess::RegistryAccess(RegistryStore* store)
    : store_(store),
      ownsStore_(store == nullptr),
      vendorRoot_(QStringLiteral("Software\\Halvorn")) {}

RegistryAccess::~RegistryAccess() {
    if (ownsStore_) delete store_;
}

RegistryStore& RegistryAccess::store() {
    if (!store_) store_ = new RegistryStore(RegistryStore::defaultPath());
    return *store_;
}

QString RegistryAccess::missingKey() { return QString(1, QChar(0)); }

bool RegistryAccess::isMissing(const QVariant& value) {
    if (!value.isValid()) return true;
    if (value.typeId() != QMetaType::QString) return false;
    const QString text = value.toString();
    return text.isEmpty() || text == missingKey();
}

QString RegistryAccess::presentText(const QVariant& value) {
    const QString text = value.toString().trimmed();
    return text == missingKey() ? QString() : text;
}

QVariant RegistryAccess::regRead(const QString& subkey, const QString& kname, bool doDefault,
                                 qint32 winKey) {
    const auto target = resolve(vendorRoot_, subkey, doDefault, winKey);
    if (!target) return QString();
    bool created = false;
    bool failed = false;
    const auto value = store().openAndQuery(target->root, target->path, kname, &created, &failed);
    if (failed) return QString();
    if (created) return missingKey();
    if (!value) return QString();
    return convertValue(*value);
}

bool RegistryAccess::regWrite(const QString& subkey, const QString& kname, const QVariant& data,
                              qint32 datatype, bool doDefault, qint32 winKey) {
    const auto target = resolve(vendorRoot_, subkey, doDefault, winKey);
    if (!target) return false;

    qint32 type = tw::platform::REG_NONE;
    QByteArray bytes;
    bool accepted = false;
    switch (datatype) {
        case tw::platform::REG_SZ:
            if (const auto text = toText(data)) {
                type = tw::platform::REG_SZ;
                bytes = tw::platform::encodeAnsi(*text);
                bytes.append('\0');
                accepted = true;
            }
            break;
        case tw::platform::REG_DWORD:
            if (const auto number = toInt32(data)) {
                type = tw::platform::REG_DWORD;
                bytes.resize(4);
                qToLittleEndian<qint32>(*number, bytes.data());
                accepted = true;
            }
            break;
        case tw::platform::REG_BINARY:
            if (data.typeId() == QMetaType::QByteArray) {
                type = tw::platform::REG_BINARY;
                bytes = data.toByteArray();
                accepted = true;
            }
            break;
        default:
            break;
    }
    if (!accepted) {
        // The key is opened (and so created) before the data is looked at; only the
        // value is refused.
        store().createKey(target->root, target->path);
        return false;
    }
    return store().setValue(target->root, target->path, kname, type, bytes);
}

bool RegistryAccess::regEnum(const QString& sKey, QStringList& arr, bool doDefault, qint32 winKey) {
    return enumerate(sKey, arr, doDefault, winKey, false);
}

bool RegistryAccess::regEnumValues(const QString& sKey, QStringList& arr, bool doDefault,
                                   qint32 winKey) {
    return enumerate(sKey, arr, doDefault, winKey, true);
}

bool RegistryAccess::enumerate(const QString& sKey, QStringList& arr, bool doDefault, qint32 winKey,
                               bool values) {
    const auto target = resolve(vendorRoot_, sKey, doDefault, winKey);
    if (!target) return false;
    bool created = false;
    const auto names = values ? store().openAndListValueNames(target->root, target->path, &created)
                              : store().openAndListSubKeys(target->root, target->path, &created);
    if (!names || created) return false;
    // Nothing to list leaves the caller's array as it was.
    if (!names->isEmpty()) arr = names->mid(0, kEnumLimit);
    return true;
}

bool RegistryAccess::regDelete(const QString& sKey, bool doDefault) {
    constexpr qint32 root = tw30plus::HKEY_CURRENT_USER;
    const QString full = RegistryStore::normalizeKeyPath(doDefault ? vendorRoot_ + sKey : sKey);
    if (full.isEmpty()) return false;  // the root key itself cannot be deleted

    // Breadth-first list of every key below, then deletion from the end: each key goes
    // after all keys below it, as the store refuses a key that still has sub-keys.
    QStringList work{full};
    // Takes its path by value: the path may be an element of the list it grows.
    auto listInto = [&](const QString keyPath) {
        const auto names = store().subKeys(root, keyPath);
        if (!names) return false;
        for (qsizetype i = 0; i < names->size() && i < kDeleteListReads; ++i) {
            work.append(keyPath + QLatin1Char('\\') + names->at(i));
        }
        return names->size() < kDeleteListReads;
    };
    // The named key's own listing is not checked: a missing key fails at its deletion.
    listInto(full);
    for (qsizetype i = 1; i < work.size(); ++i) {
        if (!listInto(work.at(i))) return false;
    }
    for (qsizetype i = work.size() - 1; i >= 0; --i) {
        if (!store().deleteLeafKey(root, work.at(i))) return false;
    }
    return true;
}

}  // namespace tw::library
