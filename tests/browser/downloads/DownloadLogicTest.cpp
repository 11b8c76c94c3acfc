// Download names and the end of a download's file: never a partial file under the final
// name, never a file replaced without the user's word.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "browser/downloads/DownloadFileNames.h"
#include "browser/downloads/DownloadItem.h"
#include "browser/downloads/DownloadList.h"
#include "tests/support/TestFiles.h"

using namespace tw::browser;
using tw::test::readAll;
using tw::test::writeAll;

// The table pairs a suggested name with the name that must come of it. Folder parts and leading
// dots go, control characters become "_" one for one, invisible formatting characters vanish, and
// a suggestion with nothing left becomes "download". The loop below then holds every row to the
// same length limit.
TEST(DownloadFileNames, ServerSuggestionsBecomePlainNames) {
    // The limit counts bytes of UTF-8, not characters, so the long rows use one, three and four
    // bytes a character. With ".pdf", 196 letters make exactly 200. 65 euro signs make 195 + 4 =
    // 199, and one more would make 202. "a", 48 faces and ".txt" make 1 + 192 + 4 = 197, and a
    // 49th face would make 201.
    const QString stem300(300, QLatin1Char('a'));
    const QString euros(150, QChar(0x20ac));                // three bytes each
    const QString face = QString::fromUcs4(U"\U0001F600");  // four bytes, a surrogate pair
    const struct {
        QString suggested;
        QString name;
    } cases[] = {
        {"report.pdf", "report.pdf"},
        {"../../.config/autostart/evil.desktop", "evil.desktop"},
        {"..\\..\\boot.ini", "boot.ini"},
        {".bashrc", "bashrc"},
        {"...", "download"},
        {"", "download"},
        {"  ", "download"},
        {"a\nb\tc.txt", "a_b_c.txt"},
        {QString::fromUtf8("a\u0085b\u007f.txt"), "a_b_.txt"},
        // Shown as "invoicehs.txt", saved as a shell script.
        {QString::fromUtf8("invoice\u202etxt.sh"), "invoicetxt.sh"},
        {QString::fromUtf8("\u2067re\u200bport\u200d\u00ad\u061c\u200e.pdf\ufeff\u2069"),
         "report.pdf"},
        {QString::fromUcs4(U"photo\U000E0001\U000E0065\U000E006E.jpg"), "photo.jpg"},
        {QString::fromUtf8("\u200b.bashrc"), "bashrc"},
        {QString::fromUcs4(U"\u202e\u200b\ufeff\U000E0001"), "download"},
        {stem300 + ".pdf", stem300.left(196) + ".pdf"},
        {euros + ".pdf", euros.left(65) + ".pdf"},
        {"a" + face.repeated(100) + ".txt", "a" + face.repeated(48) + ".txt"},
        // What follows the last dot here is text, not an extension: the end goes.
        {"Chapter 1." + stem300, "Chapter 1." + stem300.left(190)},
    };
    for (const auto& c : cases) {
        const QString name = DownloadFileNames::safeName(c.suggested);
        EXPECT_EQ(name.toStdString(), c.name.toStdString()) << c.suggested.toStdString();
        EXPECT_LE(name.toUtf8().size(), 200) << c.suggested.toStdString();
        // A cut through the middle of a surrogate pair would not survive the trip through UTF-8: a
        // lone half comes back as a replacement character.
        EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name) << "whole characters only";
    }
    // Two bytes a character and no extension: 800 bytes go in, so at most 100 characters may stay.
    EXPECT_LE(DownloadFileNames::safeName(QString(400, QChar(0x00e9))).toUtf8().size(), 200);
}

TEST(DownloadFileNames, FreeNamesAreNumberedBeforeTheExtension) {
    QStringList taken = {"/d/report.pdf", "/d/report (2).pdf", "/d/archive.tar.gz", "/d/notes",
                         "/d/x.bin.twpart"};
    // The check for a taken path is handed in, so the numbering is tested against this list
    // without touching a disk.
    auto isTaken = [&](const QString& p) { return taken.contains(p); };
    EXPECT_EQ(DownloadFileNames::freePath("/d/free.txt", isTaken), "/d/free.txt");
    // Numbers begin at 2. The plain name and "(2)" are both taken, which makes 3 the first free
    // one.
    EXPECT_EQ(DownloadFileNames::freePath("/d/report.pdf", isTaken), "/d/report (3).pdf");
    EXPECT_EQ(DownloadFileNames::freePath("/d/archive.tar.gz", isTaken), "/d/archive (2).tar.gz");
    EXPECT_EQ(DownloadFileNames::freePath("/d/notes", isTaken), "/d/notes (2)");
    EXPECT_EQ(DownloadFileNames::partialPath("/d/y.bin", isTaken), "/d/y.bin.twpart");
    // Here "x.bin" is free and its partial name is taken. The number still goes before ".bin", so
    // ".twpart" stays at the end.
    EXPECT_EQ(DownloadFileNames::partialPath("/d/x.bin", isTaken), "/d/x (2).bin.twpart");
}

namespace {
class DownloadEnd : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.path() + '/' + name; }
    // Hidden files are listed too, so a leftover whose name begins with a dot would also be seen.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    // A download to `name` whose engine has written `bytes` under the partial name.
    DownloadItem* transferred(const QString& name, const QByteArray& bytes, bool replace = false) {
        // The partial path is asked of the item and not put together here, because its name may
        // carry a number.
        auto* item = new DownloadItem(QUrl("http://127.0.0.1/x"), path(name), replace, &owner);
        writeAll(item->partialPath(), bytes);
        return item;
    }
    QTemporaryDir dir;
    // Declared after dir and so destroyed before it: the items' owner is gone before the folder is
    // removed.
    QObject owner;
};
}  // namespace

TEST_F(DownloadEnd, ACompleteFileTakesItsNameAndNothingElseIsLeft) {
    DownloadItem* item = transferred("a.bin", "payload");
    EXPECT_TRUE(item->partialPath().endsWith(".twpart"));
    item->transferCompleted();
    EXPECT_EQ(item->state(), DownloadItem::Completed);
    EXPECT_EQ(readAll(path("a.bin")), "payload");
    EXPECT_EQ(files(), QStringList{"a.bin"});
}

TEST_F(DownloadEnd, AFileThatAppearedMeanwhileIsReplacedOnlyWhenTheUserSaysSo) {
    // Consent given at the start means no question at the end. Without it the user is asked, and a
    // "no" sends the download to the next free name instead of failing it.
    const struct {
        bool agreedAtStart;
        bool answer;
        const char* finalName;
        bool asked;
    } cases[] = {
        {false, false, "a (2).bin", true},
        {false, true, "a.bin", true},
        {true, false, "a.bin", false},
    };
    for (const auto& c : cases) {
        // The rows share one folder. An "a (2).bin" left by the first row would otherwise still be
        // there for the later ones.
        for (const QString& f : files()) QFile::remove(path(f));
        DownloadItem* item = transferred("a.bin", "new", c.agreedAtStart);
        // Written after the item was made, so the name was free at the start and is taken only at
        // the end.
        writeAll(path("a.bin"), "old");
        bool asked = false;
        item->askReplace = [&](const QString& p) {
            asked = true;
            EXPECT_EQ(p, path("a.bin"));
            return c.answer;
        };
        item->transferCompleted();
        EXPECT_EQ(item->state(), DownloadItem::Completed) << c.finalName;
        EXPECT_EQ(asked, c.asked) << c.finalName;
        EXPECT_EQ(item->finalPath(), path(c.finalName));
        EXPECT_EQ(readAll(path(c.finalName)), "new");
        // Applies to the refused row: the file that was in the way must keep its content.
        if (QString(c.finalName) != "a.bin") {
            EXPECT_EQ(readAll(path("a.bin")), "old");
        }
        EXPECT_FALSE(QFile::exists(item->partialPath()));
    }
}

TEST_F(DownloadEnd, FailedAndCancelledDownloadsLeaveNoFile) {
    DownloadItem* failed = transferred("f.bin", "half");
    failed->progressed(4, 100);
    failed->transferFailed("Network error");
    EXPECT_EQ(failed->state(), DownloadItem::Failed);
    EXPECT_EQ(failed->stateText(), "Failed: Network error");
    // A late completion report changes nothing.
    failed->transferCompleted();
    EXPECT_EQ(failed->state(), DownloadItem::Failed);

    DownloadItem* cancelled = transferred("c.bin", "half");
    int stops = 0;
    // Counts how often the engine is told to stop. The second cancel finds the download already
    // ended and must not stop it again.
    cancelled->stopTransfer = [&] { ++stops; };
    cancelled->cancel();
    cancelled->cancel();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(cancelled->state(), DownloadItem::Cancelled);

    // The engine says it completed, but the file is gone: no success without a file.
    DownloadItem* vanished = transferred("v.bin", "x");
    QFile::remove(vanished->partialPath());
    vanished->transferCompleted();
    EXPECT_EQ(vanished->state(), DownloadItem::Failed);

    // One listing for all three downloads: neither a final nor a partial file may remain of any of
    // them.
    EXPECT_TRUE(files().isEmpty()) << files().join(',').toStdString();
}

TEST_F(DownloadEnd, TheListIsActiveFromTheFirstStartToTheLastEnd) {
    DownloadList list;
    QList<bool> activity;
    QObject::connect(&list, &DownloadList::activityChanged,
                     [&](bool running) { activity.append(running); });
    DownloadItem* a = transferred("a.bin", "a");
    DownloadItem* b = transferred("b.bin", "b");
    list.add(a);
    list.add(b);
    EXPECT_EQ(list.runningCount(), 2);
    a->transferCompleted();
    b->cancel();
    // The running count goes 1, 2, 1, 0, yet two signals come, not four: one on leaving zero and
    // one on returning to it. A cancelled download counts as ended just like a completed one.
    EXPECT_EQ(activity, (QList<bool>{true, false}));
    list.clearEnded();
    EXPECT_TRUE(list.items().isEmpty());
}
