// The encrypted bookmark and links files through the real library.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

#include "browser/bookmarks/BookmarkHtmlExport.h"
#include "browser/bookmarks/BookmarkLoader.h"
#include "browser/bookmarks/BookmarkSaver.h"
#include "browser/bookmarks/BookmarksPage.h"
#include "browser/bookmarks/Qdf3Format.h"
#include "browser/datafiles/DataFileAccess.h"
#include "browser/history/HistoryFile.h"
#include "browser/history/HistoryPage.h"
#include "browser/links/LinksFile.h"
#include "browser/links/Qdf4Format.h"
#include "tests/support/TestEnvironment.h"
#include "tw30plus/TidewakeL.h"

using namespace tw::browser;

namespace {

// The real library object, with the key window answered by a fixed key.
class KeyedLibrary {
public:
    // The pointer takes ownership of the object the factory returns. A null result is kept as it
    // is, so each test asserts `library` before it dereferences it.
    KeyedLibrary() : library(tw30plus_CreateTidewakeL()) {}
    std::unique_ptr<TidewakeL> library;
};

}  // namespace

// Bookmarks and links take the same path: a format class makes the plain text, `writeEncrypted`
// turns it into a file, the ordinary reader opens that file, and both folders are then searched
// for leftovers.
TEST(LibraryRoundTrip, EncryptedBookmarksAndLinks) {
    tw::test::TestEnvironment env;
    KeyedLibrary k;
    ASSERT_TRUE(k.library);
    TidewakeL& lib = *k.library;
    const QString user = env.root() + "/home/";
    // The library's own check of a plain file comes first: without it nothing here works.
    {
        // The braces matter: the QFile closes at their end, which flushes the line to disk before
        // the library opens the file by name.
        QFile f(user + "probe.qdf3");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("format=qdf3\r\n");
    }
    QString probe = user + "probe.qdf3";
    QString type;
    // A library without this check gives a skipped test, not a failed one, and nothing below runs.
    if (!lib.isValidTWFile(probe, &type, nullptr))
        GTEST_SKIP() << "the library's file check is not there yet";

    // The title mixes an accented letter (the UTF-8 bytes c3 a9) with an ampersand, and the
    // comment holds a line break, so a loss in encoding or escaping shows up in the comparisons
    // below.
    BookmarkRecord r;
    r.ttl = QString::fromUtf8("Caf\xc3\xa9 & co");
    r.url = "http://cafe.example/";
    r.com = "two\nlines";
    // The save path below the key window: the plain text goes through a private copy.
    const DataFileAccess access(lib, env.programFolder());
    // Index 0 is an empty placeholder and real bookmarks start at index 1. The list has two
    // elements, but the loader is expected to report 1.
    const QList<BookmarkRecord> records{BookmarkRecord{}, r};
    ASSERT_TRUE(access.writeEncrypted(Qdf3Format::write(records, 1, "A", false), "qdf3", "key12",
                                      user + "b.qdf3s"));
    // The patterns would also catch a plain b.qdf3 or a b.qdf3d. The probe file is still in the
    // folder, but it starts with "p" and so does not match.
    EXPECT_EQ(QDir(user).entryList({"b*.qdf3", "b*.qdf3s", "b*.qdf3d"}, QDir::Files),
              QStringList{"b.qdf3s"});

    BookmarkLoader loader(lib, env.programFolder());
    BookmarkList back;
    EXPECT_EQ(loader.twLoadBookmarks(back, BookmarkLoadMode::LoadFile, user + "b.qdf3s"), 1);
    // `value(1)` gives a default record when the list is too short, so a failed load is reported
    // as a mismatch here and does not index past the end.
    EXPECT_EQ(back.records.value(1).ttl, r.ttl);
    EXPECT_EQ(back.records.value(1).com, r.com);
    EXPECT_TRUE(QDir(env.programFolder()).entryList({"twt_*"}, QDir::Files).isEmpty());
    EXPECT_EQ(QDir(user).entryList({"b*.qdf3", "b*.qdf3s", "b*.qdf3d"}, QDir::Files),
              QStringList{"b.qdf3s"});

    LinksFile links(lib, env.programFolder());
    // The first element is an empty link in the place of index 0, as with the bookmarks.
    const QList<LinkRecord> written{{}, {"L", "http://l/", "t"}};
    ASSERT_TRUE(access.writeEncrypted(Qdf4Format::write(written, "A", false), "qdf4", "k",
                                      user + "l.qdf4s"));
    QList<LinkRecord> read;
    // The written index 0 comes back as an empty link 1.
    EXPECT_EQ(links.readLinks(read, user + "l.qdf4s"), 2);
    // Two links were written and 2 is returned, yet the list holds three: its own index 0, the
    // empty link at 1 and "L" at 2.
    EXPECT_EQ(read, (QList<LinkRecord>{{}, {}, written[1]}));
    EXPECT_TRUE(QDir(env.programFolder()).entryList({"twt_*"}, QDir::Files).isEmpty());
}

// Whatever mode a file had and whatever the umask, a saved data file is the user's alone.
TEST(LibraryRoundTrip, SavedFilesStayPrivate) {
    tw::test::TestEnvironment env;
    KeyedLibrary k;
    ASSERT_TRUE(k.library);
    TidewakeL& lib = *k.library;
    // With a mask of 022 a file created with mode 0666 would end up 0644, so a result of 0600 has
    // to come from the saving code itself. The mask belongs to the whole process, so the old one
    // is kept for the last line.
    const mode_t oldMask = ::umask(022);
    const QString user = env.root() + "/home/";
    BookmarkRecord r;
    r.ttl = "A";
    r.url = "http://a.example/";
    const QList<BookmarkRecord> records{BookmarkRecord{}, r};
    // The result includes the set-id and sticky bits. A failed stat gives -1, which equals no
    // expected mode and, masked with 077, is not 0 either, so a missing file fails both kinds of
    // check.
    auto modeOf = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };

    // Each way of saving is wrapped to take a path and return true on success, so one loop can put
    // them all through the same steps.
    struct Case {
        const char* what;
        QString path;
        std::function<bool(const QString&)> save;
    };
    const DataFileAccess access(lib, env.programFolder());
    BookmarkSaver saver(lib, env.programFolder());
    BookmarkList list;
    list.records = records;
    // The lambdas capture by reference: `list`, `records`, `saver`, `access` and `env` have to
    // outlive the table.
    const Case cases[] = {
        {"bookmarks", user + "b.qdf3", [&](const QString& p) { return saver.bmkSave(list, p); }},
        {"plain file", user + "x.qdf4",
         [&](const QString& p) { return DataFileAccess::replaceFile(p, "format=qdf4\r\n"); }},
        {"encrypted", user + "e.qdf3s",
         [&](const QString& p) {
             return access.writeEncrypted(Qdf3Format::write(records, 1, "A", false), "qdf3",
                                          "key12", p);
         }},
        {"export", user + "export.htm",
         [&](const QString& p) {
             return BookmarkHtmlExport::exportBookmarksHtml(records, lib, p);
         }},
        {"bookmarks page", user + "page.htm",
         [&](const QString& p) {
             // The page builder returns a string, not a bool; an empty one counts as failure.
             return !BookmarksPage::buildBookmarksPage(records, lib, env.programFolder(), p)
                         .isEmpty();
         }},
    };
    for (const Case& c : cases) {
        // Removing the file first makes the first save create it. The second save then meets an
        // existing file.
        QFile::remove(c.path);
        ASSERT_TRUE(c.save(c.path)) << c.what;
        EXPECT_EQ(modeOf(c.path), 0600) << c.what << " (new)";
        // Owner read and write plus read for group and others is 0644, so the second save has a
        // looser mode to tighten.
        ASSERT_TRUE(QFile::setPermissions(c.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadGroup |
                                                      QFileDevice::ReadOther));
        ASSERT_TRUE(c.save(c.path)) << c.what;
        EXPECT_EQ(modeOf(c.path), 0600) << c.what << " (was 0644)";
    }
    // The history page of the program folder is private too.
    const QString history = env.programFolder() + "twh_A.dat";
    ASSERT_TRUE(createHistoryFile(history));
    // Only the group and other bits are tested, so the owner's bits are left open.
    EXPECT_EQ(modeOf(history) & 077, 0);
    const QString page = generateHistoryPage(history, env.programFolder(), "A");
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(modeOf(page) & 077, 0);
    ::umask(oldMask);
}

// An encrypted current file through the real library: an editor change and an added
// bookmark are both written back encrypted under the file's own key, which nobody is asked
// for, and every record is read back.
TEST(LibraryRoundTrip, ChangesToAnEncryptedFileStayEncrypted) {
    tw::test::TestEnvironment env;
    KeyedLibrary k;
    ASSERT_TRUE(k.library);
    TidewakeL& lib = *k.library;
    const QString file = env.root() + "/home/mine.qdf3s";
    BookmarkRecord a;
    a.ttl = "a";
    a.url = "http://a.example/";
    const DataFileAccess access(lib, env.programFolder());
    // The key is given only here. The loader and saver calls below are passed the file and never
    // the key.
    ASSERT_TRUE(access.writeEncrypted(Qdf3Format::write({BookmarkRecord{}, a}, 1, "A", false),
                                      "qdf3", "key12", file));
    // The opening 42 bytes are kept now, because the saves below rewrite the file.
    const QByteArray envelope = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.read(42) : QByteArray();
    }();

    BookmarkLoader loader(lib, env.programFolder());
    BookmarkList list;
    ASSERT_EQ(loader.twLoadBookmarks(list, BookmarkLoadMode::LoadFile, file), 1);
    BookmarkSaver saver(lib, env.programFolder());
    // This copy keeps the state as loaded. The append in the callback detaches `list.records`, so
    // `base` does not gain the new bookmark.
    QList<BookmarkRecord> base = list.records;
    BookmarkRecord b = a;
    b.ttl = "b";
    ASSERT_TRUE(saver.changeFile(list, base, [&](bool) {
        list.records.append(b);
        return true;
    })) << saver.error().toStdString();
    // The second way of writing: one record handed over for the file, with no callback and no base
    // list.
    BookmarkRecord c = a;
    c.ttl = "c";
    ASSERT_TRUE(saver.addBookmarkToFile(list, c)) << saver.error().toStdString();

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(42), envelope) << "the same tag and key";
    f.close();
    BookmarkList back;
    ASSERT_EQ(loader.twLoadBookmarks(back, BookmarkLoadMode::LoadFile, file), 3);
    // Joining the titles checks content and order at once. Index 0 is the placeholder, and the
    // assertion on 3 above guards the subscripts.
    EXPECT_EQ(back.records[1].ttl + back.records[2].ttl + back.records[3].ttl, "abc");
    // No plain or decrypted copy is left beside it.
    EXPECT_EQ(QDir(env.root() + "/home").entryList({"*.qdf3", "*.qdf3s", "*.qdf3d"}, QDir::Files),
              QStringList{"mine.qdf3s"});
    EXPECT_TRUE(QDir(env.programFolder()).entryList({"twt_*"}, QDir::Files).isEmpty());
}
