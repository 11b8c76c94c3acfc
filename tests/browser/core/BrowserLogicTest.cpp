/*
 * Checks the small helpers behind the browser windows: paths and temporary names, the list of
 * window handles, page addresses, stored settings and the toolbar state. Each test stands alone;
 * those that need files make them in a temporary folder that goes away with the test. Larger sets
 * of inputs are tables run by one loop. `pathExists` and `isValidPageUrl` also answer through a
 * reference argument, so both the return value and what is left in that argument are compared.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "browser/toolbars/ToolbarState.h"
#include "browser/core/PageUrl.h"
#include "browser/datafiles/PathUtil.h"
#include "browser/core/SettingsValue.h"
#include "browser/core/WindowList.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;

using tw::test::writeAll;

TEST(PathExists, FilesFoldersAndFailures) {
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    writeAll(root + "full.txt", "x");
    writeAll(root + "empty.txt", "");
    QDir().mkpath(root + "folder");

    // The code says more than found or not found. An empty file exists but gives -1, so a code
    // other than 0 does not mean missing. A missing name in an existing folder gives 53; when the
    // folder part is missing or is itself a file, it is 76. An empty path, or one starting with a
    // tab, is refused with 0.
    struct Case {
        QString path;
        bool exists;
        qint32 code;
    };
    const Case cases[] = {
        {root + "full.txt", true, 0},
        {root + "empty.txt", true, -1},
        {root + "folder", true, 0},
        {root + "folder/", true, 0},
        {root + "missing.txt", false, 53},
        {root + "nofolder/missing.txt", false, 76},
        {root + "full.txt/below", false, 76},
        {QString(), false, 0},
        {QString(QChar(9)) + "tab", false, 0},
    };
    for (const Case& c : cases) {
        // Starts from a value no case expects, so a call that leaves the code unset fails even
        // where 0 is right.
        qint32 code = 12345;
        EXPECT_EQ(pathExists(c.path, code), c.exists) << c.path.toStdString();
        EXPECT_EQ(code, c.code) << c.path.toStdString();
    }
}

TEST(PathExists, UnreadableFileIsAnAccessErrorUnlessRoot) {
    // Mode 0 does not stop root from reading, so the expected error could not arise.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    QTemporaryDir dir;
    const QString path = dir.path() + "/secret";
    writeAll(path, "x");
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0), 0);
    qint32 code = 0;
    EXPECT_FALSE(pathExists(path, code));
    EXPECT_EQ(code, 75);
}

TEST(AddBackslash, AppendsOnlyWhenMissing) {
    EXPECT_EQ(addBackslash("/opt/tw"), "/opt/tw/");
    EXPECT_EQ(addBackslash("/opt/tw/"), "/opt/tw/");
    // An empty path becomes the root folder, so callers have to test for an empty path before
    // calling.
    EXPECT_EQ(addBackslash(""), "/");
}

TEST(MakeTempName, SkipsTakenNumbers) {
    QTemporaryDir dir;
    EXPECT_EQ(makeTempName(dir.path(), "bmk", "tmp"), dir.path() + "/twt_bmk00000.tmp");
    writeAll(dir.path() + "/twt_bmk00000.tmp", "");
    writeAll(dir.path() + "/twt_bmk00001.tmp", "x");
    // The empty file 00000 counts as taken just like 00001, which gives 00002. The folder may be
    // passed with or without its final slash.
    EXPECT_EQ(makeTempName(dir.path() + "/", "bmk", "tmp"), dir.path() + "/twt_bmk00002.tmp");
    // A folder of that name is taken too.
    QDir().mkpath(dir.path() + "/twt_x00000.htm");
    // Numbers are counted separately for each name: "x" starts at 00000 again.
    EXPECT_EQ(makeTempName(dir.path(), "x", "htm"), dir.path() + "/twt_x00001.htm");
}

TEST(WindowList, RegisterAppendUnregister) {
    WindowList list;
    // A new list already holds a 0 at index 0, and it stays there after every window has gone.
    EXPECT_EQ(list.handles(), (QList<quintptr>{0}));
    list.registerFirstWindow(10);
    list.append(20);
    list.append(30);
    list.append(20);
    // 20 was appended twice, and one call is enough to leave no trace of it.
    list.unregisterWindow(20);
    EXPECT_EQ(list.handles(), (QList<quintptr>{0, 10, 30}));
    // An unknown handle changes nothing.
    list.unregisterWindow(99);
    EXPECT_EQ(list.handles(), (QList<quintptr>{0, 10, 30}));
    list.unregisterWindow(10);
    list.unregisterWindow(30);
    EXPECT_EQ(list.handles(), (QList<quintptr>{0}));
}

TEST(IsValidPageUrl, TableOfAddresses) {
    const QString blank = "res://tw30plus.dll/blank.htm";
    QTemporaryDir dir;
    // The mode decides both the verdict and what is left in the address. Mode 0 empties
    // about:blank, modes 1 and 2 leave a refused blank page as it was. The gohome page and a
    // folder address pass in mode 0 but not in the stricter mode listed. In mode 1 the program's
    // own error page is refused, yet the address becomes the part after "#". A control character
    // cuts off the rest.
    struct Case {
        QString address;
        int mode;
        bool valid;
        QString after;
    };
    const Case cases[] = {
        {"  http://a.example/x  ", 0, true, "http://a.example/x"},
        {"", 0, false, ""},
        {"   ", 1, false, ""},
        {"about:blank", 0, false, ""},
        {"ABOUT:BLANK", 1, false, "ABOUT:BLANK"},
        {blank, 0, false, ""},
        {"RES://TW30PLUS.DLL/BLANK.HTM", 2, false, "RES://TW30PLUS.DLL/BLANK.HTM"},
        {"http:///", 0, false, ""},
        {"res://tw30plus.dll/dnserror.htm#http://gone.example/", 1, false, "http://gone.example/"},
        {"res://tw30plus.dll/gohome.htm", 1, false, "res://tw30plus.dll/gohome.htm"},
        {"res://tw30plus.dll/gohome.htm", 0, true, "res://tw30plus.dll/gohome.htm"},
        {"res://shdoclc.dll/dnserror.htm#http://x/", 0, false, ""},
        {"res://shdoclc.dll/dnserror.htm#http://x/", 2, false, "res://shdoclc.dll/dnserror.htm#http://x/"},
        {"file://" + dir.path(), 2, false, "file://" + dir.path()},
        {"file://" + dir.path(), 0, true, "file://" + dir.path()},
        {QString("http://a.example/") + QChar(1) + "tail", 0, true, "http://a.example/"},
        {QString(QChar(0)) + "x", 0, false, QString(QChar(0)) + "x"},
    };
    for (const Case& c : cases) {
        // A working copy, because the call rewrites its argument.
        QString address = c.address;
        EXPECT_EQ(isValidPageUrl(address, c.mode, blank), c.valid) << c.address.toStdString() << " mode " << c.mode;
        EXPECT_EQ(address, c.after) << c.address.toStdString() << " mode " << c.mode;
    }
}

TEST(SettingsValue, MissingNumbersAndSwitches) {
    // A string of a single NUL character counts as missing, just like an empty one; a single space
    // does not.
    const QVariant nul = QString(QChar(0));
    EXPECT_TRUE(isMissingValue(QString()));
    EXPECT_TRUE(isMissingValue(nul));
    EXPECT_FALSE(isMissingValue(0));
    EXPECT_FALSE(isMissingValue(QString(" ")));

    EXPECT_EQ(integerValue(QString(" 12 ")), 12);
    EXPECT_EQ(integerValue(64), 64);
    EXPECT_EQ(integerValue(QString("-3")), -3);
    EXPECT_EQ(integerValue(QString("2.5")), 2);  // half to even
    // Text that is no number gives no value at all, so it stays distinct from a stored 0.
    EXPECT_EQ(integerValue(QString("x")), std::nullopt);
    EXPECT_EQ(integerValue(QString("")), std::nullopt);
    EXPECT_EQ(integerValue(nul), std::nullopt);

    // Off only as the number 0, also when stored as text.
    EXPECT_FALSE(switchOn(0));
    EXPECT_FALSE(switchOn(QString("0")));
    EXPECT_TRUE(switchOn(QString("no")));
    // A missing value reads as on. Code that wants another default has to ask `isMissingValue`
    // first.
    EXPECT_TRUE(switchOn(nul));
    EXPECT_TRUE(switchOn(1));
    EXPECT_TRUE(switchOn(-1));
}

TEST(ToolbarState, Validation) {
    struct Case {
        QString state;
        bool valid;
    };
    // A state has exactly 24 digits. The sixteenth is the appearance, where 0 and 2 pass and 3
    // does not; a 2 in the first place is refused.
    const Case cases[] = {
        {"111111111111111210135711", true},
        {"000000000000000010135700", true},
        {"111111111111111310135711", false},  // appearance 3
        {"111111111111111210115711", false},  // band 0 named twice
        {"111111111111111210135781", false},  // band digit 8
        {"11111111111111121013571", false},   // 23 characters
        {"1111111111111112101357111", false}, // 25 characters
        {"11111111111111121013571x", false},
        {"211111111111111210135711", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ToolbarState::isValid(c.state), c.valid) << c.state.toStdString();
    // One wrong digit discards the whole state in favour of the default; nothing is repaired.
    EXPECT_EQ(ToolbarState::validOrDefault("111111111111111310135711"), ToolbarState::defaultState);
}
