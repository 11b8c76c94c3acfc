// The browser's file-system helpers: existence and its errors, folder paths, temporary names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "browser/datafiles/PathUtil.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;

using tw::test::writeAll;

// Tests the path helpers on real files in temporary folders that remove themselves. pathExists()
// answers twice, with its return value and with a code, and the two are independent: an empty file
// exists yet gives -1. A missing name in an existing folder gives 53, while a missing folder, or a
// file used as one, gives 76.
TEST(PathExists, FilesFoldersAndFailures) {
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    writeAll(root + "full.txt", "x");
    writeAll(root + "empty.txt", "");
    QDir().mkpath(root + "folder");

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
        // No case expects this value, so a call that leaves the code unset fails.
        qint32 code = 12345;
        EXPECT_EQ(pathExists(c.path, code), c.exists) << c.path.toStdString();
        EXPECT_EQ(code, c.code) << c.path.toStdString();
    }
}

TEST(PathExists, UnreadableFileIsAnAccessErrorUnlessRoot) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    QTemporaryDir dir;
    const QString path = dir.path() + "/secret";
    writeAll(path, "x");
    // Mode 0 takes the owner's rights too; the file is there, but the answer is false with code
    // 75.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0), 0);
    qint32 code = 0;
    EXPECT_FALSE(pathExists(path, code));
    EXPECT_EQ(code, 75);
}

TEST(AddBackslash, AppendsOnlyWhenMissing) {
    EXPECT_EQ(addBackslash("/opt/tw"), "/opt/tw/");
    EXPECT_EQ(addBackslash("/opt/tw/"), "/opt/tw/");
    // An empty path becomes the root folder rather than staying empty.
    EXPECT_EQ(addBackslash(""), "/");
}

// The number counts up from 00000 to the first free name, so with 00000 and 00001 present the
// result is 00002. An empty file counts as taken, and the folder may come with or without its last
// slash.
TEST(MakeTempName, SkipsTakenNumbers) {
    QTemporaryDir dir;
    EXPECT_EQ(makeTempName(dir.path(), "bmk", "tmp"), dir.path() + "/twt_bmk00000.tmp");
    writeAll(dir.path() + "/twt_bmk00000.tmp", "");
    writeAll(dir.path() + "/twt_bmk00001.tmp", "x");
    EXPECT_EQ(makeTempName(dir.path() + "/", "bmk", "tmp"), dir.path() + "/twt_bmk00002.tmp");
    // A folder of that name is taken too.
    QDir().mkpath(dir.path() + "/twt_x00000.htm");
    EXPECT_EQ(makeTempName(dir.path(), "x", "htm"), dir.path() + "/twt_x00001.htm");
}
