/*
 * Checks how RegistryAccess turns registry calls into operations on a RegistryStore, which keeps
 * its keys in a database inside a temporary test environment. The tests call regRead, regWrite,
 * regEnum and regDelete and look at the outcome through the store, so that the checking itself
 * creates no key. Tables cover the conversion from stored types to QVariant, the expansion of
 * environment variables and the values a write accepts or refuses. Further tests fix the limits on
 * listing and deleting and the side effect that opening a missing key creates it.
 */
#include <gtest/gtest.h>

#include "library/object/RegistryAccess.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/TestEnvironment.h"
#include "tw30plus/TidewakeL.h"

namespace tw::library {
namespace {

using tw::platform::RegistryStore;
using tw30plus::HKEY_CLASSES_ROOT;
using tw30plus::HKEY_CURRENT_USER;
namespace reg = tw::platform;

// RegistryAccess puts this root before the caller's path by default. Tests that go to the store
// directly must add it themselves.
const QString kVendor = QStringLiteral("Software\\Halvorn");

// Bytes are shown as hex because they need not be readable text. An invalid QVariant has no type
// name, hence the fallback.
std::string show(const QVariant& v) {
    return QStringLiteral("%1(%2)")
        .arg(QString::fromLatin1(v.typeName() ? v.typeName() : "invalid"),
             v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                 : v.toString())
        .toStdString();
}

// Same type and same value: a number must not come back as text, nor text as bytes.
void expectSame(const QVariant& actual, const QVariant& expected) {
    // The type is compared separately because QVariant's equality converts between numeric types:
    // an int 2 equals a double 2.0. The strings need no such care about null, since QString()
    // equals QString("").
    EXPECT_EQ(actual.typeId(), expected.typeId()) << show(actual) << " vs " << show(expected);
    EXPECT_EQ(actual, expected) << show(actual) << " vs " << show(expected);
}

class RegistryAccessTest : public ::testing::Test {
protected:
    // Returns the raw type and bytes. Reading through regRead instead would convert the value and
    // create a missing key, which would spoil a later check with exists().
    std::optional<reg::RegValue> stored(const QString& path, const QString& name) {
        return store.queryValue(HKEY_CURRENT_USER, kVendor + path, name);
    }
    bool exists(const QString& path) { return store.keyExists(HKEY_CURRENT_USER, kVendor + path); }
    // The path starts with a backslash, as it is appended to kVendor. Numbers are padded to four
    // digits so that alphabetical order is also numeric order: k0002 comes before k0010.
    void makeKeys(const QString& path, int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(store.createKey(
                HKEY_CURRENT_USER,
                kVendor + path + QStringLiteral("\\k%1").arg(i, 4, 10, QChar('0'))));
        }
    }

    // The order of these members matters: env supplies the path that store opens, and access keeps
    // a pointer to store. Destruction runs in reverse, so access goes first and the environment
    // last.
    test::TestEnvironment env;
    RegistryStore store{env.registryPath()};
    RegistryAccess access{&store};
};

// The first read finds no key, returns the missing-key marker and creates the key together with
// its parents. The second read therefore finds the key but no value and returns an empty string.
// isMissing() accepts both answers, but neither a single space nor the number 0.
TEST_F(RegistryAccessTest, AMissingKeyReadsAsOneNulAndExistsAfterwards) {
    const QVariant first = access.regRead("\\TidewakeBrowser\\Users\\Anna", "Bookmark File");
    expectSame(first, RegistryAccess::missingKey());
    EXPECT_EQ(first.toString().size(), 1);
    EXPECT_TRUE(exists("\\TidewakeBrowser\\Users\\Anna"));
    EXPECT_TRUE(exists("\\TidewakeBrowser\\Users"));
    const QVariant second = access.regRead("\\TidewakeBrowser\\Users\\Anna", "Bookmark File");
    expectSame(second, QString(""));
    EXPECT_TRUE(RegistryAccess::isMissing(first));
    EXPECT_TRUE(RegistryAccess::isMissing(second));
    EXPECT_FALSE(RegistryAccess::isMissing(QString(" ")));
    EXPECT_FALSE(RegistryAccess::isMissing(0));
}

TEST_F(RegistryAccessTest, PathsAreTheVendorRootPlusTheCallersPath) {
    // The root and the path are simply joined, which is why the caller's path begins with a
    // backslash.
    ASSERT_TRUE(access.regWrite("\\TidewakeBrowser\\Main", "App Name", "tidewake"));
    EXPECT_TRUE(store.queryValue(HKEY_CURRENT_USER, "Software\\Halvorn\\TidewakeBrowser\\Main",
                                 "App Name"));
    // Without the vendor root the path is taken as it stands under the given root.
    ASSERT_TRUE(access.regWrite("Software\\Other", "v", "1", 1, false, HKEY_CURRENT_USER));
    EXPECT_TRUE(store.queryValue(HKEY_CURRENT_USER, "Software\\Other", "v"));
    // An empty value name is allowed; in the registry it stands for the key's default value. The
    // read uses another letter case and must still find the key, and the same path under the
    // current user must stay absent.
    ASSERT_TRUE(access.regWrite(".htm", "", "NEtFileTidewakeBrowser", 1, false, HKEY_CLASSES_ROOT));
    expectSame(access.regRead(".HTM", "", false, HKEY_CLASSES_ROOT),
               QString("NEtFileTidewakeBrowser"));
    EXPECT_FALSE(store.keyExists(HKEY_CURRENT_USER, ".htm"));
}

TEST_F(RegistryAccessTest, EmptyNamesInACallersPathAreDropped) {
    ASSERT_TRUE(access.regWrite("\\Norm\\\\A\\", "v", "x"));
    expectSame(access.regRead("\\Norm\\A", "v"), QString("x"));
    QStringList names;
    ASSERT_TRUE(access.regEnum("\\Norm", names));
    EXPECT_EQ(names, QStringList{"A"});
    // Removes Norm together with A, although the path ends in a backslash.
    EXPECT_TRUE(access.regDelete("\\Norm\\"));
    EXPECT_FALSE(exists("\\Norm"));
}

TEST_F(RegistryAccessTest, KeyAndValueNamesIgnoreLetterCase) {
    ASSERT_TRUE(access.regWrite("\\TidewakeBrowser\\Main", "Current User", "Anna"));
    expectSame(access.regRead("\\TIDEWAKEBROWSER\\main", "CURRENT USER"), QString("Anna"));
    QStringList names;
    ASSERT_TRUE(access.regEnum("\\tidewakebrowser", names));
    // The name comes back as it was spelled when the key was created, not as a later caller
    // spelled it.
    EXPECT_EQ(names, QStringList{"Main"});
}

struct ReadCase {
    const char* label;
    qint32 type;
    QByteArray data;
    QVariant expected;
};

// Joins the fixture with the table parameter, so each row runs against a fresh database.
class RegistryReadTest : public RegistryAccessTest,
                         public ::testing::WithParamInterface<ReadCase> {};

TEST_P(RegistryReadTest, ConvertsByStoredType) {
    const ReadCase& c = GetParam();
    // Written through the store because regWrite refuses several of these types.
    ASSERT_TRUE(store.setValue(HKEY_CURRENT_USER, kVendor + "\\Types", "value", c.type, c.data));
    expectSame(access.regRead("\\Types", "value"), c.expected);
}

// Lengths are given explicitly so that zero bytes, including the terminator, are part of the data.
// A DWORD is little-endian: 02 01 00 00 is 2 + 1 * 256 = 258, while the big-endian row holds the
// same number as 00 00 01 02. Missing high bytes count as zero, so the single byte 07 gives 7, but
// eight bytes are too many and read as an empty string. The types without a conversion also read
// as an empty string, not as an error.
INSTANTIATE_TEST_SUITE_P(
    Table, RegistryReadTest,
    ::testing::Values(
        ReadCase{"Text", reg::REG_SZ, QByteArray("abc", 4), QString("abc")},
        ReadCase{"TextEndsAtFirstNul", reg::REG_SZ, QByteArray("abc\0def", 8), QString("abc")},
        ReadCase{"TextWithoutNul", reg::REG_SZ, "abc", QString("abc")},
        ReadCase{"TextUtf8", reg::REG_SZ, QByteArray("caf\xC3\xA9", 6), QString::fromUtf8("café")},
        ReadCase{"TextWindows1252", reg::REG_SZ, QByteArray("caf\xE9 \x80", 7),
                 QString::fromUtf8("café €")},
        ReadCase{"MultiTextFirstString", reg::REG_MULTI_SZ, QByteArray("first\0second\0\0", 15),
                 QString("first")},
        ReadCase{"Number", reg::REG_DWORD, QByteArray("\x02\x01\x00\x00", 4), QVariant(258)},
        ReadCase{"NegativeNumber", reg::REG_DWORD, QByteArray(4, '\xFF'), QVariant(-1)},
        ReadCase{"ShortNumber", reg::REG_DWORD, QByteArray("\x07", 1), QVariant(7)},
        ReadCase{"NumberTooLong", reg::REG_DWORD, QByteArray(8, '\1'), QString()},
        ReadCase{"BigEndianNumber", reg::REG_DWORD_BIG_ENDIAN, QByteArray("\x00\x00\x01\x02", 4),
                 QVariant(258)},
        ReadCase{"Binary", reg::REG_BINARY, QByteArray("\x00\x01\xFF", 3),
                 QVariant(QByteArray("\x00\x01\xFF", 3))},
        ReadCase{"EmptyBinary", reg::REG_BINARY, QByteArray(), QVariant(QByteArray())},
        ReadCase{"NoType", reg::REG_NONE, "x", QString()},
        ReadCase{"Link", reg::REG_LINK, "x", QString()},
        ReadCase{"Number64", reg::REG_QWORD, QByteArray(8, '\1'), QString()}),
    [](const auto& info) { return std::string(info.param.label); });

struct ExpandCase {
    const char* label;
    const char* stored;
    const char* expected;
};

class RegistryExpandTest : public RegistryAccessTest,
                           public ::testing::WithParamInterface<ExpandCase> {};

TEST_P(RegistryExpandTest, ExpandsSetVariablesOnly) {
    env.setEnv("TW_REG_DIR", "/opt/tide");
    env.setEnv("TW_REG_EMPTY", "");
    // The variable must not be inherited from the shell that runs the tests.
    qunsetenv("TW_REG_UNSET");
    QByteArray data(GetParam().stored);
    // The constructor stops at the terminator and leaves it out, so it is added to store the text
    // with its closing NUL.
    data.append('\0');
    ASSERT_TRUE(
        store.setValue(HKEY_CURRENT_USER, kVendor + "\\Expand", "v", reg::REG_EXPAND_SZ, data));
    expectSame(access.regRead("\\Expand", "v"), QString(GetParam().expected));
}

// An unset reference stays as written and uses up its closing percent sign. In the UnsetThenText
// row the rest, "TW_REG_DIR%", thus has no opening sign and is not expanded, although that
// variable is set. A variable that is set but empty does vanish: "a%TW_REG_EMPTY%b" gives "ab".
INSTANTIATE_TEST_SUITE_P(
    Table, RegistryExpandTest,
    ::testing::Values(ExpandCase{"Set", "%TW_REG_DIR%\\bin", "/opt/tide\\bin"},
                      ExpandCase{"Twice", "%TW_REG_DIR%:%TW_REG_DIR%", "/opt/tide:/opt/tide"},
                      ExpandCase{"SetButEmpty", "a%TW_REG_EMPTY%b", "ab"},
                      ExpandCase{"Unset", "%TW_REG_UNSET%\\bin", "%TW_REG_UNSET%\\bin"},
                      ExpandCase{"UnsetThenText", "%TW_REG_UNSET%TW_REG_DIR%",
                                 "%TW_REG_UNSET%TW_REG_DIR%"},
                      ExpandCase{"EmptyName", "100%% sure", "100%% sure"},
                      ExpandCase{"Unpaired", "50% off", "50% off"},
                      ExpandCase{"Plain", "no references", "no references"}),
    [](const auto& info) { return std::string(info.param.label); });

struct WriteCase {
    const char* label;
    qint32 datatype;
    QVariant data;
    // The expected return value of regWrite. When it is false, the fields below are not looked at,
    // so refused rows leave them empty.
    bool stored;
    qint32 type;
    QByteArray bytes;
    QVariant readBack;
};

class RegistryWriteTest : public RegistryAccessTest,
                          public ::testing::WithParamInterface<WriteCase> {};

TEST_P(RegistryWriteTest, StoresTheThreeTypesOnly) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(access.regWrite("\\Write", "value", c.data, c.datatype), c.stored);
    // Looked up in the store, because a regRead here would create the key and make the check below
    // meaningless.
    const auto value = stored("\\Write", "value");
    // Must stop the test on a mismatch, since the value is dereferenced further down.
    ASSERT_EQ(value.has_value(), c.stored);
    if (!c.stored) {
        // The key is opened before the data is looked at, as a read would.
        EXPECT_TRUE(exists("\\Write"));
        return;
    }
    EXPECT_EQ(value->type, c.type);
    // Compared as hex so that a failure prints readable bytes.
    EXPECT_EQ(value->data.toHex(), c.bytes.toHex());
    expectSame(access.regRead("\\Write", "value"), c.readBack);
}

// The datatypes accepted are 1 for text, 3 for bytes and 4 for a number. Text is stored with its
// closing NUL, so "abc" takes four bytes. Numbers must fit a signed 32-bit integer: 0x80000000 is
// 2147483648, one above the maximum, and is refused. -7 is 0xFFFFFFF9 and is stored as F9 FF FF
// FF. True becomes the text "True" or the number -1, and 2.5 rounds to the even neighbour 2.
// Reading back follows the stored type, so 42 written as text returns as "42".
INSTANTIATE_TEST_SUITE_P(
    Table, RegistryWriteTest,
    ::testing::Values(
        WriteCase{"Text", 1, QString("abc"), true, reg::REG_SZ, QByteArray("abc", 4),
                  QString("abc")},
        WriteCase{"EmptyText", 1, QString(""), true, reg::REG_SZ, QByteArray(1, '\0'), QString()},
        WriteCase{"TextUtf8", 1, QString::fromUtf8("Ärger"), true, reg::REG_SZ,
                  QByteArray("\xC3\x84rger", 7), QString::fromUtf8("Ärger")},
        WriteCase{"NumberAsText", 1, 42, true, reg::REG_SZ, QByteArray("42", 3), QString("42")},
        WriteCase{"BooleanAsText", 1, true, true, reg::REG_SZ, QByteArray("True", 5),
                  QString("True")},
        WriteCase{"NoTextForm", 1, QVariant(QVariantMap{{"a", 1}}), false, 0, {}, {}},
        WriteCase{"Number", 4, 258, true, reg::REG_DWORD, QByteArray("\x02\x01\x00\x00", 4),
                  QVariant(258)},
        WriteCase{"NegativeNumber", 4, -7, true, reg::REG_DWORD, QByteArray("\xF9\xFF\xFF\xFF", 4),
                  QVariant(-7)},
        WriteCase{"NumberFromText", 4, QString(" 64 "), true, reg::REG_DWORD,
                  QByteArray("\x40\x00\x00\x00", 4), QVariant(64)},
        WriteCase{"HalfRoundsToEven", 4, 2.5, true, reg::REG_DWORD,
                  QByteArray("\x02\x00\x00\x00", 4), QVariant(2)},
        WriteCase{"TrueIsMinusOne", 4, true, true, reg::REG_DWORD, QByteArray(4, '\xFF'),
                  QVariant(-1)},
        WriteCase{"TextNotANumber", 4, QString("x"), false, 0, {}, {}},
        WriteCase{"EmptyTextNotANumber", 4, QString(""), false, 0, {}, {}},
        WriteCase{"NumberTooLarge", 4, QVariant(qint64(5000000000LL)), false, 0, {}, {}},
        WriteCase{"UnsignedTooLarge", 4, QVariant(quint32(0x80000000u)), false, 0, {}, {}},
        WriteCase{"Bytes", 3, QVariant(QByteArray("\x00\x01", 2)), true, reg::REG_BINARY,
                  QByteArray("\x00\x01", 2), QVariant(QByteArray("\x00\x01", 2))},
        WriteCase{"TextAsBytes", 3, QString("abc"), false, 0, {}, {}},
        WriteCase{"ExpandTypeRefused", 2, QString("abc"), false, 0, {}, {}},
        WriteCase{"MultiTypeRefused", 7, QString("abc"), false, 0, {}, {}},
        WriteCase{"UnknownTypeRefused", 99, QString("abc"), false, 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RegistryAccessTest, ARefusedWriteKeepsTheOldValue) {
    ASSERT_TRUE(access.regWrite("\\Write", "value", "old"));
    // Plain text is neither bytes (3) nor, here, a number (4), so both writes fail before they
    // touch the stored value.
    EXPECT_FALSE(access.regWrite("\\Write", "value", "new", 3));
    EXPECT_FALSE(access.regWrite("\\Write", "value", "new", 4));
    expectSame(access.regRead("\\Write", "value"), QString("old"));
}

TEST_F(RegistryAccessTest, OnlyTheFourRootKeysCanBeNamed) {
    for (const qint32 winKey : {0, 1, -1, static_cast<qint32>(0x80000004u)}) {
        SCOPED_TRACE(winKey);
        // An unknown root gives the plain empty string, not the missing-key marker.
        expectSame(access.regRead("Software\\X", "v", false, winKey), QString());
        EXPECT_FALSE(access.regWrite("Software\\X", "v", "1", 1, false, winKey));
        QStringList arr{"kept"};
        EXPECT_FALSE(access.regEnum("Software", arr, false, winKey));
        EXPECT_EQ(arr, QStringList{"kept"});
    }
    // Had an unknown root fallen back to the current user, these calls would have created
    // "Software" there.
    EXPECT_EQ(store.subKeys(HKEY_CURRENT_USER, ""), QStringList());
}

TEST_F(RegistryAccessTest, EnumOfAnEmptyKeyKeepsTheArray) {
    ASSERT_TRUE(store.createKey(HKEY_CURRENT_USER, kVendor + "\\Empty"));
    QStringList arr{"kept"};
    // An existing key without sub-keys counts as success, yet the caller's array is not cleared. A
    // caller that needs an empty list must pass one in.
    EXPECT_TRUE(access.regEnum("\\Empty", arr));
    EXPECT_EQ(arr, QStringList{"kept"});
}

TEST_F(RegistryAccessTest, EnumOfAMissingKeyFailsAndCreatesIt) {
    QStringList arr{"kept"};
    // Fails but leaves the key behind with its parents, so the same call made again meets an empty
    // key and succeeds.
    EXPECT_FALSE(access.regEnum("\\TidewakeBrowser\\Users", arr));
    EXPECT_EQ(arr, QStringList{"kept"});
    EXPECT_TRUE(exists("\\TidewakeBrowser\\Users"));
}

TEST_F(RegistryAccessTest, EnumReplacesTheArrayWithTheNamesInOrder) {
    for (const char* name : {"Default", "anna", "Bert"}) {
        // The extra level checks that the listing stops at direct sub-keys.
        ASSERT_TRUE(store.createKey(HKEY_CURRENT_USER, kVendor + "\\Users\\" + name + "\\Deeper"));
    }
    // Longer than the result, so that leftover old entries would show.
    QStringList arr{"1", "2", "3", "4", "5"};
    EXPECT_TRUE(access.regEnum("\\Users", arr));
    EXPECT_EQ(arr, (QStringList{"anna", "Bert", "Default"}));
}

TEST_F(RegistryAccessTest, EnumListsAtMost1025Names) {
    makeKeys("\\Many", 1500);
    QStringList arr;
    // The cut is not reported: the call succeeds, and k0000 to k1024 are the first 1025 of the
    // 1500 names.
    EXPECT_TRUE(access.regEnum("\\Many", arr));
    ASSERT_EQ(arr.size(), 1025);
    EXPECT_EQ(arr.first(), "k0000");
    EXPECT_EQ(arr.last(), "k1024");
}

TEST_F(RegistryAccessTest, DeleteRemovesAKeyWithTwoLevelsBelow) {
    for (const char* path : {"\\Del\\A\\X", "\\Del\\A\\Y", "\\Del\\B", "\\Keep"}) {
        ASSERT_TRUE(access.regWrite(path, "v", "1"));
    }
    ASSERT_TRUE(access.regWrite("\\Del", "v", "1"));
    // Spelled in another letter case than at creation. The key \Del\A was never written itself; it
    // came into being as a parent and must go as well.
    EXPECT_TRUE(access.regDelete("\\DEL"));
    for (const char* path : {"\\Del\\A\\X", "\\Del\\A\\Y", "\\Del\\A", "\\Del\\B", "\\Del"}) {
        EXPECT_FALSE(exists(path)) << path;
    }
    expectSame(access.regRead("\\Keep", "v"), QString("1"));
}

TEST_F(RegistryAccessTest, DeleteOfAMissingKeyFails) {
    // Unlike a read or a listing, a delete does not create the key it fails to find.
    EXPECT_FALSE(access.regDelete("\\Nothing\\Here"));
    EXPECT_FALSE(exists("\\Nothing"));
    // An empty path would name the vendor key, or with false the top of the user's tree; both
    // calls return false.
    EXPECT_FALSE(access.regDelete(""));
    EXPECT_FALSE(access.regDelete("", false));
}

TEST_F(RegistryAccessTest, DeleteWithoutTheVendorRootWorksUnderTheCurrentUser) {
    ASSERT_TRUE(access.regWrite("Software\\Other\\Sub", "v", "1", 1, false, HKEY_CURRENT_USER));
    // The same path under a second root, to show that the delete leaves other roots alone.
    ASSERT_TRUE(access.regWrite("Software\\Other\\Sub", "v", "1", 1, false, HKEY_CLASSES_ROOT));
    EXPECT_TRUE(access.regDelete("Software\\Other", false));
    EXPECT_FALSE(store.keyExists(HKEY_CURRENT_USER, "Software\\Other"));
    EXPECT_TRUE(store.keyExists(HKEY_CLASSES_ROOT, "Software\\Other\\Sub"));
}

TEST_F(RegistryAccessTest, DeleteRefusesABranchWithMoreThan2048SubKeys) {
    makeKeys("\\Big\\Wide", 2049);
    ASSERT_TRUE(access.regWrite("\\Big\\Other", "v", "1"));
    // The refusal must come before anything is removed. Other sorts before Wide, so a delete that
    // noticed the limit on the way would already have taken it.
    EXPECT_FALSE(access.regDelete("\\Big"));
    EXPECT_EQ(store.subKeys(HKEY_CURRENT_USER, kVendor + "\\Big")->size(), 2);
    EXPECT_EQ(store.subKeys(HKEY_CURRENT_USER, kVendor + "\\Big\\Wide")->size(), 2049);
    expectSame(access.regRead("\\Big\\Other", "v"), QString("1"));
    // 2048 sub-keys are still within the limit.
    ASSERT_TRUE(store.deleteLeafKey(HKEY_CURRENT_USER, kVendor + "\\Big\\Wide\\k2048"));
    // Big still has 2050 keys below it, the 2048 in Wide plus Wide and Other. The limit therefore
    // applies to the direct sub-keys of one key, not to the whole branch.
    EXPECT_TRUE(access.regDelete("\\Big"));
    EXPECT_FALSE(exists("\\Big"));
}

TEST(RegistryAccessDefaultStore, UsesTheProcesssDatabase) {
    // Must exist before the RegistryAccess below, which is given no store and finds the database
    // through the environment.
    test::TestEnvironment env;
    {
        RegistryAccess access;
        ASSERT_TRUE(access.regWrite("\\TidewakeBrowser\\Main", "App Version", "3.0.1"));
    }
    // A store of its own on the same file shows that the value reached the database.
    RegistryStore store(env.registryPath());
    const auto value = store.queryValue(HKEY_CURRENT_USER,
                                        "Software\\Halvorn\\TidewakeBrowser\\Main", "App Version");
    ASSERT_TRUE(value);
    // Five characters and the closing NUL make six bytes.
    EXPECT_EQ(value->data, QByteArray("3.0.1", 6));
}

}  // namespace
}  // namespace tw::library
