/*
 * Checks RegistryStore, which keeps registry keys and values in an SQLite file, at the level of
 * raw types and bytes. Most tests work through the store's own methods; sqliteAnswer() opens the
 * same file on a separate connection to check the layout that other programs rely on. The
 * remaining tests cover where the file lies, its permissions, letter case and order of names, and
 * two stores sharing one file. Methods that only look leave a missing key missing, while the
 * openAnd... methods create it and report that.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QFile>

#include "platform/registry/RegistryStore.h"
#include "tests/support/TestEnvironment.h"

namespace tw::platform {
namespace {

// Roots are signed 32-bit numbers, so this one is -2147483647, the form in which the SQL further
// down names it.
constexpr qint32 kCurrentUser = static_cast<qint32>(0x80000001u);
constexpr qint32 kClassesRoot = static_cast<qint32>(0x80000000u);

// Returns the permission bits without the file type. A file that cannot be examined gives -1,
// which equals no expected mode.
int modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 07777);
}

// Runs one query on the database file the way an outside tool would.
QString sqliteAnswer(const QString& file, const char* sql) {
    // Returns the first column of the first row as text. If opening or preparing fails or there is
    // no row, the answer stays empty and the caller's comparison fails.
    sqlite3* db = nullptr;
    QString answer;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        // Must come before the close, which SQLite refuses while a statement is still open.
        // Finalizing a null statement does nothing.
        sqlite3_finalize(stmt);
    }
    // Also needed when opening failed, because SQLite usually hands out a handle even then.
    sqlite3_close(db);
    return answer;
}

class RegistryStoreTest : public ::testing::Test {
protected:
    // Declared before the store, which takes its path from it and must be closed before the
    // environment goes away.
    test::TestEnvironment env;
    RegistryStore store{env.registryPath()};
};

TEST(RegistryStorePath, FollowsEnvironment) {
    test::TestEnvironment env;
    EXPECT_EQ(RegistryStore::defaultPath(), env.registryPath());
    // Removes one source of the path at a time: the variable naming the file itself wins, then the
    // configuration folder, then .config in the home folder.
    env.setEnv("TIDEWAKE_REGISTRY", QString());
    EXPECT_EQ(RegistryStore::defaultPath(), env.root() + "/config/halvorn/registry.sqlite3");
    env.setEnv("XDG_CONFIG_HOME", QString());
    EXPECT_EQ(RegistryStore::defaultPath(), env.home() + "/.config/halvorn/registry.sqlite3");
}

TEST(RegistryStoreFile, IsPrivateToTheUser) {
    test::TestEnvironment env;
    const QString folder = env.root() + "/made/here";
    const QString file = folder + "/registry.sqlite3";
    // Under this mask new files would normally be 0644 and folders 0755, so the stricter modes
    // checked below must come from the store. The mask belongs to the whole process and is put
    // back at the end.
    const mode_t previous = ::umask(022);
    {
        RegistryStore store(file);
        ASSERT_TRUE(store.isOpen());
        // A write makes sure the log has been started before the files are examined.
        ASSERT_TRUE(store.setValue(kCurrentUser, "Software\\Halvorn", "x", REG_SZ, "1"));
        // The write-ahead log and its index exist while the store is open.
        for (const QString& f : {file, file + "-wal", file + "-shm"}) {
            EXPECT_EQ(modeOf(f), 0600) << f.toStdString();
        }
        // Both folders were missing and had to be made along with the file.
        EXPECT_EQ(modeOf(folder), 0700);
        EXPECT_EQ(modeOf(env.root() + "/made"), 0700);
    }
    ::umask(previous);
}

TEST_F(RegistryStoreTest, OutsideToolsReadTheDocumentedLayout) {
    ASSERT_TRUE(store.setValue(kCurrentUser, "Software\\Halvorn\\TidewakeBrowser\\Main", "App Name",
                               REG_SZ, QByteArray("tidewake", 9)));
    const QString file = env.registryPath();
    EXPECT_EQ(sqliteAnswer(file, "PRAGMA user_version"), "1");
    // Write-ahead logging is recorded in the file itself, so a separate connection sees it too.
    EXPECT_EQ(sqliteAnswer(file, "PRAGMA journal_mode"), "wal");
    // The lower-case names find entries stored in mixed case on a connection that sets up nothing
    // special, so ignoring case is part of the file's layout. The hex is "tidewake" with its
    // closing NUL, nine bytes, followed by type 1.
    EXPECT_EQ(sqliteAnswer(file,
                           "SELECT hex(v.data) || ' ' || v.type FROM vals v JOIN keys k "
                           "ON k.id = v.key_id WHERE k.root = -2147483647 AND "
                           "k.path = 'software\\halvorn\\tidewakebrowser\\main' "
                           "AND v.name = 'app name'"),
              "7469646577616B6500 1");
    // Creating a key made its parents, each under its own full path.
    EXPECT_EQ(sqliteAnswer(file,
                           "SELECT group_concat(path, '|') FROM "
                           "(SELECT path FROM keys ORDER BY path)"),
              "Software|Software\\Halvorn|Software\\Halvorn\\TidewakeBrowser|"
              "Software\\Halvorn\\TidewakeBrowser\\Main");
}

TEST_F(RegistryStoreTest, NamesIgnoreLetterCaseAndKeepTheFirstSpelling) {
    bool created = false;
    ASSERT_TRUE(store.createKey(kCurrentUser, "Software\\Vendor\\Key", &created));
    EXPECT_TRUE(created);
    ASSERT_TRUE(store.createKey(kCurrentUser, "SOFTWARE\\vendor\\KEY", &created));
    EXPECT_FALSE(created);
    ASSERT_TRUE(store.setValue(kCurrentUser, "software\\VENDOR\\key", "Name", REG_SZ, "a"));
    // Replaces the value written as "Name" rather than adding a second one.
    ASSERT_TRUE(store.setValue(kCurrentUser, "Software\\Vendor\\Key", "NAME", REG_SZ, "b"));
    const auto value = store.queryValue(kCurrentUser, "SOFTWARE\\VENDOR\\KEY", "name");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->data, "b");
    EXPECT_EQ(store.subKeys(kCurrentUser, "software\\vendor"), QStringList{"Key"});
    // Roots are separate trees.
    EXPECT_FALSE(store.keyExists(kClassesRoot, "Software\\Vendor\\Key"));
}

TEST_F(RegistryStoreTest, SubKeysComeInAlphabeticalOrderIgnoringCase) {
    for (const char* name : {"beta", "Zeta", "_x", "ALPHA2", "gamma", "Alpha"}) {
        ASSERT_TRUE(store.createKey(kCurrentUser, QString("Order\\") + name));
    }
    // A key two levels down must not appear in the listing.
    ASSERT_TRUE(store.createKey(kCurrentUser, "Order\\beta\\deeper"));
    // Windows compares the upper-case forms, so "_" sorts after the letters.
    const QStringList expected{"Alpha", "ALPHA2", "beta", "gamma", "Zeta", "_x"};
    // "_" is 0x5F, above "Z" at 0x5A but below "a" at 0x61. Comparing lower-case forms would put
    // "_x" first instead of last.
    EXPECT_EQ(store.subKeys(kCurrentUser, "Order"), expected);
    EXPECT_EQ(store.subKeys(kCurrentUser, ""), QStringList{"Order"});
    // A missing key gives no list at all, which differs from the empty list of a key without
    // sub-keys, and asking does not create it.
    EXPECT_FALSE(store.subKeys(kCurrentUser, "Nowhere"));
    EXPECT_FALSE(store.keyExists(kCurrentUser, "Nowhere"));
}

TEST_F(RegistryStoreTest, EmptyNamesInAPathAreDropped) {
    ASSERT_TRUE(store.createKey(kCurrentUser, "\\Norm\\\\A\\"));
    EXPECT_EQ(store.subKeys(kCurrentUser, "Norm"), QStringList{"A"});
    EXPECT_EQ(store.subKeys(kCurrentUser, ""), QStringList{"Norm"});
    EXPECT_EQ(RegistryStore::normalizeKeyPath("\\a\\\\b\\"), "a\\b");
}

TEST_F(RegistryStoreTest, KeyNamesLongerThanTheSystemAllowsAreRefused) {
    const QString longest(RegistryStore::maxKeyNameLength, QLatin1Char('k'));
    // The limit applies to a single name, not to the path: this path is longer than the limit and
    // is accepted.
    EXPECT_TRUE(store.createKey(kCurrentUser, "Names\\" + longest));
    EXPECT_FALSE(store.createKey(kCurrentUser, "Names\\" + longest + "k"));
    EXPECT_EQ(store.subKeys(kCurrentUser, "Names"), QStringList{longest});
}

TEST_F(RegistryStoreTest, CreateOrOpenReportsWhetherTheKeyWasMade) {
    bool created = false;
    // Starts as true so that the check below proves the store cleared it.
    bool failed = true;
    // No value comes back because the key was only just made. The two flags tell this apart from
    // an existing key without the value and from a failing database.
    EXPECT_FALSE(store.openAndQuery(kCurrentUser, "Fresh", "v", &created, &failed));
    EXPECT_TRUE(created);
    EXPECT_FALSE(failed);
    ASSERT_TRUE(store.setValue(kCurrentUser, "Fresh", "v", REG_DWORD, QByteArray(4, '\1')));
    const auto value = store.openAndQuery(kCurrentUser, "Fresh", "v", &created, &failed);
    EXPECT_FALSE(created);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, REG_DWORD);

    const auto listed = store.openAndListSubKeys(kCurrentUser, "Fresh\\List", &created);
    EXPECT_TRUE(created);
    // The new key yields an empty list, not a missing one.
    EXPECT_EQ(listed, QStringList());
    EXPECT_EQ(store.openAndListSubKeys(kCurrentUser, "Fresh", &created), QStringList{"List"});
    EXPECT_FALSE(created);
}

TEST_F(RegistryStoreTest, TheRootHoldsValuesButCannotBeDeleted) {
    ASSERT_TRUE(store.setValue(kCurrentUser, "", "top", REG_SZ, "t"));
    ASSERT_TRUE(store.queryValue(kCurrentUser, "", "top"));
    EXPECT_TRUE(store.keyExists(kCurrentUser, ""));
    EXPECT_EQ(store.subKeys(kCurrentUser, ""), QStringList());
    EXPECT_FALSE(store.deleteLeafKey(kCurrentUser, ""));
}

TEST_F(RegistryStoreTest, DeletingALeafTakesItsValuesAndRefusesKeysWithSubKeys) {
    ASSERT_TRUE(store.setValue(kCurrentUser, "Tree\\Leaf", "v", REG_SZ, "1"));
    ASSERT_TRUE(store.setValue(kCurrentUser, "Tree", "v", REG_SZ, "1"));
    // The store deletes one key at a time, so a caller must remove a branch from the bottom up.
    // The refused call leaves the values of Tree in place.
    EXPECT_FALSE(store.deleteLeafKey(kCurrentUser, "Tree"));
    EXPECT_TRUE(store.queryValue(kCurrentUser, "Tree", "v"));
    EXPECT_TRUE(store.deleteLeafKey(kCurrentUser, "TREE\\LEAF"));
    EXPECT_FALSE(store.deleteLeafKey(kCurrentUser, "Tree\\Leaf"));
    // The values of a deleted key go with it; a new key of that name starts empty.
    ASSERT_TRUE(store.createKey(kCurrentUser, "Tree\\Leaf"));
    EXPECT_FALSE(store.queryValue(kCurrentUser, "Tree\\Leaf", "v"));
    // Counts the rows directly, since values left behind by the deleted key would not show under
    // the new one. The remaining row belongs to Tree.
    EXPECT_EQ(sqliteAnswer(env.registryPath(), "SELECT count(*) FROM vals"), "1");
}

TEST_F(RegistryStoreTest, AnotherConnectionSeesChangesAtItsNextCall) {
    // A second connection to the same file. Neither store may answer from an outdated copy after
    // the other has written.
    RegistryStore other(env.registryPath());
    ASSERT_TRUE(store.setValue(kCurrentUser, "Shared", "v", REG_SZ, "first"));
    ASSERT_TRUE(other.queryValue(kCurrentUser, "Shared", "v"));
    EXPECT_EQ(other.queryValue(kCurrentUser, "Shared", "v")->data, "first");
    ASSERT_TRUE(other.setValue(kCurrentUser, "Shared", "v", REG_SZ, "second"));
    EXPECT_EQ(store.queryValue(kCurrentUser, "Shared", "v")->data, "second");
    EXPECT_TRUE(other.deleteValue(kCurrentUser, "Shared", "v"));
    EXPECT_FALSE(store.queryValue(kCurrentUser, "Shared", "v"));
    // The value is already gone, and deleting nothing counts as failure.
    EXPECT_FALSE(store.deleteValue(kCurrentUser, "Shared", "v"));
}

TEST(RegistryStoreOpen, AnUnusableLocationFailsEveryOperation) {
    test::TestEnvironment env;
    QFile blocker(env.root() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of this path is a regular file, so neither the folder nor the database can be
    // made. The constructor does not report this by itself; isOpen() does.
    RegistryStore store(env.root() + "/file/registry.sqlite3");
    EXPECT_FALSE(store.isOpen());
    EXPECT_FALSE(store.createKey(kCurrentUser, "A"));
    EXPECT_FALSE(store.setValue(kCurrentUser, "A", "v", REG_SZ, "1"));
    bool failed = false;
    // The missing result alone looks like an absent value; the flag marks it as an error. The
    // created pointer may be null.
    EXPECT_FALSE(store.openAndQuery(kCurrentUser, "A", "v", nullptr, &failed));
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace tw::platform
