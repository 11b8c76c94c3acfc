/*
 * Tests how data files are sealed, checked and wiped. Sealing leaves the plain file alone and
 * writes a neighbour with "s" added to its name. Checking such a file deciphers it into a
 * neighbour ending in "d" and changes the caller's name variable to that copy. Many tests
 * therefore look at the variable after the call, and at the folder's listing to show that nothing
 * else was left. The expected bytes are worked out by a helper here and not by the cipher under
 * test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstring>

#include "BuildSettings.h"
#include "library/datafiles/DataFileCheck.h"
#include "library/datafiles/EncryptedFile.h"
#include "library/datafiles/EnvelopeCipher.h"
#include "library/datafiles/FileExtension.h"
#include "library/datafiles/FileWiper.h"
#include "library/datafiles/UniqueFileName.h"
#include "tests/support/TestEnvironment.h"

using tw::library::DataFileCheck;
using tw::library::EncryptedFile;
using tw::library::EnvelopeCipher;
using tw::library::FileExtension;
using tw::library::FileWiper;
using tw::library::UniqueFileName;

namespace {

const QString kFixtures = QStringLiteral(TW_FIXTURES_DIR "/crypt/");

class FileCrypt : public ::testing::Test {
protected:
    // Only puts the name together; the folder comes into being with the first write().
    QString path(const QString& name) const { return env.root() + "/files/" + name; }
    QString write(const QString& name, const QByteArray& bytes) const {
        // Missing folders are made as well, so names such as "Data/Book.QDF3" can be used
        // directly. The file is closed on return and can be read by the code under test.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }
    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static mode_t modeOf(const QString& file) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        // The mask keeps the permission bits and drops the file type, so the result can be
        // compared with 0600.
        return st.st_mode & 07777;
    }
    QStringList filesInFolder() const {
        // Hidden files are included so that a leftover with a leading dot would show. Sorting by
        // name lets the tests compare whole lists.
        return QDir(env.root() + "/files").entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    tw::test::TestEnvironment env;
};

// The bytes an encrypted file must hold, worked out here from the format's description.
QByteArray envelopeOf(const QByteArray& extension, const QByteArray& key, const QByteArray& plain) {
    // The result is a tag of 10 bytes, a key field of 32 and the enciphered content. The fixed
    // string is indexed by key position, so it must be at least as long as the key.
    const QByteArray fixed(tw::build::envelopeKey);
    // The tag is padded with blanks or cut to ten bytes: "qdf3" gives "hvnqdf3" and three blanks,
    // "qdf3longer" gives "hvnqdf3lon".
    QByteArray out = ("hvn" + extension).leftJustified(10, ' ', true);
    QByteArray field;
    for (int i = 0; i < key.size(); ++i) field += char(uchar(key[i]) ^ 0x80 ^ uchar(fixed[i]));
    // The padding is plain blanks and is not enciphered, which is why a key must not encipher to a
    // blank at either end.
    out += field.leftJustified(32, ' ');
    for (int i = 0; i < plain.size(); ++i) {
        // The key repeats over the content, so it must not be empty here.
        out += char(uchar(plain[i]) ^ 0x80 ^ uchar(key[i % key.size()]));
    }
    return out;
}

QByteArray patterned(int size) {
    QByteArray bytes(size, '\0');
    // The values start 11, 48, 85 and repeat only after 256 bytes, so content shifted by a few
    // bytes would not pass as equal.
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 37 + 11) & 0xFF);
    return bytes;
}

// The last dot counts even when it stands in a folder name, so "/data.d/file" gives "d/file". With
// a dot, both parts come back trimmed and in lower case. Without one, the extension is empty and
// the name keeps its case.
TEST(FileExtensionTest, SplitsAtTheLastDotOfTheWholeText) {
    struct Case {
        const char* filename;
        const char* extension;
        const char* base;
    } cases[] = {
        {"C:\\Data\\Book.QDF3", "qdf3", "c:\\data\\book"},
        {"README", "", "README"},
        {"/home/Anna/links.Qdf4S", "qdf4s", "/home/anna/links"},
        {" Book .QDF3 ", "qdf3", "book"},
        {"/data.d/file", "d/file", "/data"},
        {"x.", "", "x"},
        {"archive.tar.gz", "gz", "archive.tar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filename);
        EXPECT_EQ(FileExtension::getExtension(c.filename), QString(c.extension));
        // With true as second argument the function gives the part before the dot.
        EXPECT_EQ(FileExtension::getExtension(c.filename, true), QString(c.base));
    }
}

TEST_F(FileCrypt, UniqueNamesCountUpAndKeepTheFolderCase) {
    const QString original = write("Data/Book.QDF3", "x");
    // The first candidate is the name as given with the suffix added, so its case is kept.
    EXPECT_EQ(UniqueFileName::getUniqueFileName(original, "s"), original + "s");

    write("Data/Book.QDF3s", "taken");
    // Numbered names are put together from the split name and so are in lower case: "Book.QDF3"
    // becomes "book0.qdf3s". The folder must stay "Data", since another case would be another
    // folder.
    EXPECT_EQ(UniqueFileName::getUniqueFileName(original, "s"), path("Data/book0.qdf3s"));

    // A folder, an unreadable file and a dangling link all hold their names.
    QDir().mkpath(path("Data/book0.qdf3s"));
    chmod(QFile::encodeName(write("Data/book1.qdf3s", "secret")).constData(), 0);
    // QFile::exists() follows links and reports false for a dangling one, so the name search needs
    // a test that sees the link itself.
    ASSERT_EQ(symlink("/nonexistent/target", QFile::encodeName(path("Data/book2.qdf3s"))), 0);
    EXPECT_EQ(UniqueFileName::getUniqueFileName(original, "s"), path("Data/book3.qdf3s"));

    const QString bare = write("Data/NOTES", "x");
    write("Data/NOTESd", "taken");
    // A name without an extension gets the number, a dot and then the suffix, and keeps its upper
    // case.
    EXPECT_EQ(UniqueFileName::getUniqueFileName(bare, "d"), path("Data/NOTES0.d"));
}

TEST(UniqueFileNameTest, TriesNumbersUpTo31998ThenGivesUp) {
    QStringList tried;
    // This stands in for the look at the disk: true means the name is taken. It also records the
    // names in the order they are tried.
    const auto allTaken = [&](const QString& name) {
        tried.append(name);
        return true;
    };
    EXPECT_EQ(UniqueFileName::getUniqueFileName("x.qdf3", "s", allTaken), QString());
    EXPECT_EQ(tried.first(), QString("x.qdf3s"));
    EXPECT_EQ(tried.at(1), QString("x0.qdf3s"));
    EXPECT_EQ(tried.last(), QString("x31998.qdf3s"));

    // Every name but the last is taken, which shows that number 31998 is itself still offered.
    const auto freeAtLast = [](const QString& name) { return name != "x31998.qdf3s"; };
    EXPECT_EQ(UniqueFileName::getUniqueFileName("x.qdf3", "s", freeAtLast),
              QString("x31998.qdf3s"));
}

TEST(EnvelopeCipherTest, CipherUndoesItselfAndRunsOnAcrossChunks) {
    const QByteArray key = "ab";
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end.
    QByteArray data("\x00\xff\x41", 3);
    EnvelopeCipher::apply(data, key);
    // Each byte is combined with 0x80 and the key byte: 0x00 with "a" (0x61) gives 0xe1, 0xff with
    // "b" (0x62) gives 0x1d, and 0x41 with "a" again gives 0xa0.
    EXPECT_EQ(data, QByteArray("\xe1\x1d\xa0"));
    EnvelopeCipher::apply(data, key);
    EXPECT_EQ(data, QByteArray("\x00\xff\x41", 3));

    const QByteArray plain = patterned(300);
    QByteArray whole = plain;
    EnvelopeCipher::apply(whole, "Key12");
    QByteArray chunked;
    for (int at = 0; at < plain.size(); at += 128) {
        QByteArray chunk = plain.mid(at, 128);
        // The offset tells the cipher where in the key to go on. With a key of 5 bytes the second
        // chunk starts at 128, which is key position 3; starting again at 0 would give other
        // bytes.
        EnvelopeCipher::apply(chunk, "Key12", at);
        chunked += chunk;
    }
    EXPECT_EQ(chunked, whole);
}

TEST(EnvelopeCipherTest, KeysThatCannotBeReadBackAreRefused) {
    const QByteArray fixed(tw::build::envelopeKey);
    // A first byte that enciphers to a blank would be taken for padding.
    const QByteArray blankFirst = QByteArray(1, char(uchar(fixed[0]) ^ 0xA0)) + "bc";
    // 0xA0 combined with 0x80 is 0x20, a blank. This third key byte would thus look like padding
    // and be lost when the key is read back.
    const QByteArray blankLast = "ab" + QByteArray(1, char(uchar(fixed[2]) ^ 0xA0));
    // A key may fill the 32 bytes of the field but not exceed them. Length is counted in bytes,
    // and bytes outside ASCII are allowed.
    struct Case {
        QByteArray key;
        bool usable;
    } cases[] = {
        {"a", true},        {QByteArray(32, 'k'), true}, {QByteArray(33, 'k'), false},
        {"", false},        {"M\xc3\xbcller", true},     {blankFirst, false},
        {blankLast, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toHex().constData());
        EXPECT_EQ(EnvelopeCipher::isUsableKey(c.key), c.usable);
        if (c.usable) {
            // A usable key must come back from its field unchanged, with the padding removed.
            EXPECT_EQ(EnvelopeCipher::keyFromField(EnvelopeCipher::keyFieldFor(c.key)), c.key);
        }
    }
    // Blanks around a typed key are dropped, those inside it are kept.
    EXPECT_EQ(EnvelopeCipher::keyBytes("  two words "), QByteArray("two words"));
}

TEST_F(FileCrypt, EncryptedFilesHoldTheEnvelopeByteForByte) {
    struct Case {
        const char* name;
        int size;
        const char* key;
        const char* output;
        QByteArray tagExtension;
    } cases[] = {
        {"a.qdf3", 300, "Anna5", "a.qdf3s", "qdf3"},
        {"b.qdf4", 1, "k", "b.qdf4s", "qdf4"},
        {"c.qdf3", 128, "abcdefghijklmnopqrstuvwxyz012345", "c.qdf3s", "qdf3"},
        {"d.qdf3", 129, "  padded key  ", "d.qdf3s", "qdf3"},
        {"E.QDF3", 127, "xyz", "E.QDF3s", "qdf3"},
        {"f.qdf3longer", 10, "xyz", "f.qdf3longers", "qdf3longer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray plain = patterned(c.size);
        QString filename = write(c.name, plain);
        ASSERT_TRUE(EncryptedFile::encryptToFile(c.key, filename));
        EXPECT_EQ(filename, path(c.name));
        // The plain file must still be there with its content, as sealing does not remove it.
        EXPECT_EQ(read(filename), plain);
        const QByteArray encrypted = read(path(c.output));
        // 42 is the tag of 10 bytes and the key field of 32. The content keeps its length.
        EXPECT_EQ(encrypted.size(), 42 + c.size);
        // The tag holds the extension in lower case, though the output's name keeps the case:
        // "E.QDF3" gives "E.QDF3s" with the tag "hvnqdf3".
        EXPECT_EQ(encrypted.left(10),
                  (QByteArray("hvn") + c.tagExtension).leftJustified(10, ' ', true));
        // The key is trimmed before use, so "  padded key  " seals as "padded key".
        EXPECT_EQ(encrypted, envelopeOf(c.tagExtension, QByteArray(c.key).trimmed(), plain));
        EXPECT_EQ(modeOf(path(c.output)), 0600u);
    }
}

TEST_F(FileCrypt, ReadsFilesOfOtherInstallations) {
    struct Case {
        const char* encrypted;
        const char* plain;
        const char* type;
    } cases[] = {
        {"golden.qdf3s", "golden.qdf3", "qdf3"},
        // Its key was typed as Windows-1252 text: the key travels as bytes.
        {"legacy.qdf4s", "legacy.qdf4", "qdf4"},
    };
    if (QByteArray(tw::build::envelopeKey) != "tidewake.example/envelope/key/01") {
        GTEST_SKIP() << "the fixtures are made with the default fixed key string";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encrypted);
        // The sample is copied first, so that the deciphered file is written beside the copy and
        // not among the fixtures.
        QString filename = write(c.encrypted, read(kFixtures + c.encrypted));
        QString type;
        qint32 ercd = 0;
        ASSERT_TRUE(DataFileCheck::isValidTWFile(filename, &type, &ercd));
        EXPECT_EQ(type, QString(c.type));
        EXPECT_EQ(ercd, -2);
        // The variable now names the deciphered copy, so this compares its content with the plain
        // sample.
        EXPECT_EQ(read(filename), read(kFixtures + c.plain));
    }
}

TEST_F(FileCrypt, EncryptedFileValidatesIntoAPrivateWorkingCopy) {
    struct Case {
        const char* name;
        const char* type;
        const char* copy;
    } cases[] = {
        {"x.qdf3", "qdf3", "x.qdf3d"},
        {"links.qdf4", "qdf4", "links.qdf4d"},
    };
    // The copy's mode must not depend on the process's umask.
    const mode_t oldMask = umask(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The format line comes early because the check looks for it only in the first lines. The
        // bytes after it show that the rest is carried over unchanged.
        const QByteArray plain = "header\r\nformat=" + QByteArray(c.type) + "\r\n" + patterned(300);
        QString filename = write(c.name, plain);
        ASSERT_TRUE(EncryptedFile::encryptToFile("Anna5", filename));
        QString encrypted = filename + "s";
        QString type;
        qint32 ercd = 0;
        ASSERT_TRUE(DataFileCheck::isValidTWFile(encrypted, &type, &ercd));
        EXPECT_EQ(type, QString(c.type));
        // The code -2 tells the caller that the file was sealed and that the name now stands for a
        // working copy. A plain valid file gives 0.
        EXPECT_EQ(ercd, -2);
        EXPECT_EQ(encrypted, path(c.copy));
        EXPECT_EQ(read(encrypted), plain);
        EXPECT_EQ(modeOf(encrypted), 0600u);
        EXPECT_EQ(modeOf(filename + "s"), 0600u);
    }
    // The mask belongs to the whole process, so it is put back for the tests that follow.
    umask(oldMask);
}

TEST_F(FileCrypt, ExistingEncryptedFileIsNeverOverwritten) {
    QString filename = write("x.qdf3", "format=qdf3\r\n");
    write("x.qdf3s", "older encrypted file");
    ASSERT_TRUE(EncryptedFile::encryptToFile("key", filename));
    EXPECT_EQ(read(path("x.qdf3s")), QByteArray("older encrypted file"));
    // The new file takes the next free name. Its size is the envelope's 42 bytes and the 13 of
    // "format=qdf3" with its line end.
    EXPECT_EQ(read(path("x0.qdf3s")).size(), 42 + 13);
    EXPECT_EQ(filesInFolder(), QStringList({"x.qdf3", "x.qdf3s", "x0.qdf3s"}));
}

// A changed file is written back under the key its encrypted file holds, never asked for;
// a sealed file of another kind, or none, gives no key.
TEST_F(FileCrypt, EncryptLikeTakesTheKeyOfTheEncryptedFile) {
    QString first = write("x.qdf3", "format=qdf3\r\nlev=1\r\n");
    // This refusal must leave the name in `first`, because the next call uses it.
    EXPECT_FALSE(EncryptedFile::encryptToFileLike(path("missing.qdf3s"), first));
    ASSERT_TRUE(EncryptedFile::encryptToFile("Anna5", first));
    const QByteArray changed = "format=qdf3\r\nlev=1\r\nlev=2\r\n";
    QString next = write("changed.qdf3", changed);
    ASSERT_TRUE(EncryptedFile::encryptToFileLike(path("x.qdf3s"), next));
    // No key was passed for this file, so equal bytes show that "Anna5" was read from the key
    // field of x.qdf3s.
    EXPECT_EQ(read(path("changed.qdf3s")), envelopeOf("qdf3", "Anna5", changed));

    QString links = write("l.qdf4", "format=qdf4\r\n");
    // The tag of x.qdf3s says qdf3 and the new file is a qdf4, so its key is not used and no
    // output appears.
    EXPECT_FALSE(EncryptedFile::encryptToFileLike(path("x.qdf3s"), links));
    EXPECT_FALSE(QFile::exists(path("l.qdf4s")));
}

TEST_F(FileCrypt, EncryptRefusesWhatItCannotDo) {
    struct Case {
        const char* name;
        const char* key;
        bool create;
        // A file that is empty or missing clears the caller's name. An unusable key leaves it, so
        // the caller can try again with another key.
        bool emptiesName;
    } cases[] = {
        {"empty.qdf3", "key", true, true},
        {"missing.qdf3", "key", false, true},
        {"blank.qdf3", "   ", true, false},
        {"long.qdf3", "123456789012345678901234567890123", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString filename = path(c.name);
        if (c.create) write(c.name, QByteArray(c.name) == "empty.qdf3" ? "" : "format=qdf3\r\n");
        EXPECT_FALSE(EncryptedFile::encryptToFile(c.key, filename));
        EXPECT_EQ(filename.isEmpty(), c.emptiesName);
        EXPECT_FALSE(QFile::exists(path(c.name) + "s"));
    }
    // Nothing half-written stays behind.
    EXPECT_EQ(filesInFolder(), QStringList({"blank.qdf3", "empty.qdf3", "long.qdf3"}));
}

TEST_F(FileCrypt, WrongKeyGivesOtherBytesAndABrokenKeyFieldNoFile) {
    const QByteArray plain = "head\r\nformat=qdf3\r\nlev=1\r\n";
    QString filename = write("x.qdf3", plain);
    ASSERT_TRUE(EncryptedFile::encryptToFile("right", filename));

    // The key is not checked by decryption itself.
    QString copy = path("x.qdf3s");
    // Any usable key deciphers to something, so success here says nothing about the key. Only the
    // check for a format line can reject the result.
    ASSERT_TRUE(EncryptedFile::decryptFromFile(QStringLiteral("wrong"), copy));
    EXPECT_EQ(copy, path("x.qdf3d"));
    EXPECT_NE(read(copy), plain);
    // The copy has to go, or it would appear in the folder listing at the end.
    ASSERT_TRUE(FileWiper::wipe(copy));

    // A damaged key field deciphers into bytes without a format line: no working copy stays.
    QByteArray damaged = read(path("x.qdf3s"));
    // Byte 12 lies in the key field, which starts at 10, and holds the third key byte. With a key
    // of five bytes, every fifth content byte from index 2 then comes out with one bit changed:
    // "format=" reads "fnrmat<".
    damaged[12] = char(damaged[12] ^ 0x01);
    QString encrypted = write("y.qdf3s", damaged);
    QString type;
    qint32 ercd = 0;
    EXPECT_FALSE(DataFileCheck::isValidTWFile(encrypted, &type, &ercd));
    EXPECT_FALSE(QFile::exists(path("y.qdf3d")));
    EXPECT_EQ(filesInFolder(), QStringList({"x.qdf3", "x.qdf3s", "y.qdf3s"}));
}

TEST_F(FileCrypt, WrongTagRejectsTheFileAndEmptiesTheName) {
    // The tag says qdf4 while the name says qdf3. The content names qdf3 correctly, so the refusal
    // comes from the tag alone.
    QString filename = write("x.qdf3s", envelopeOf("qdf4", "key", "format=qdf3\r\n"));
    // The starting value shows that a refusal clears the type and does not leave the caller's old
    // one.
    QString type = "stale";
    EXPECT_FALSE(DataFileCheck::isValidTWFile(filename, &type));
    EXPECT_EQ(filename, QString());
    EXPECT_EQ(type, QString());
    EXPECT_EQ(filesInFolder(), QStringList({"x.qdf3s"}));
}

TEST_F(FileCrypt, FileCheckResultCodes) {
    write("empty.qdf3", "");
    write("plain.qdf3", "format=qdf3\r\n");
    QDir().mkpath(path("folder.qdf3"));
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.qdf3")).constData(), 0600), 0);
    struct Case {
        QString filename;
        bool valid;
        // The code tells the failures apart: -1 for an empty file, 53 for a missing file, 76 for a
        // missing folder and 75 for something that is not a regular file.
        qint32 ercd;
    } cases[] = {
        {path("plain.qdf3"), true, 0},
        {path("empty.qdf3"), false, -1},
        {path("missing.qdf3"), false, 53},
        {path("nofolder/missing.qdf3"), false, 76},
        {path("folder.qdf3"), false, 75},
        // A pipe is not a file; the check must not wait for a writer.
        {path("pipe.qdf3"), false, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filename.toStdString());
        QString filename = c.filename;
        qint32 ercd = 12345;
        // The type may be left out by passing a null pointer.
        EXPECT_EQ(DataFileCheck::isValidTWFile(filename, nullptr, &ercd), c.valid);
        EXPECT_EQ(ercd, c.ercd);
    }
}

TEST_F(FileCrypt, FormatLineDecidesValidityAndType) {
    // A format line after these fifteen is the sixteenth and still counts. With one blank line
    // more it is the seventeenth and is not found.
    QByteArray fifteenLines;
    for (int i = 0; i < 15; ++i) fifteenLines += "line\r\n";
    // A carriage return ends a line, a line feed alone does not. The first format line decides,
    // even if a later one would fit. For a known extension the type reported is the extension's as
    // soon as a format line is found, even when the two disagree. A .hvn name says nothing about
    // the type, so there it is taken from the line, and values such as qdf, qdf0 and qdf10 are
    // refused.
    struct Case {
        const char* name;
        QByteArray content;
        bool valid;
        const char* type;
    } cases[] = {
        {"x.qdf4", "Header\r\nformat=qdf4\r\nparam=\r\n", true, "qdf4"},
        {"x.qdf3", "Header\r\nformat=qdf4\r\nparam=\r\n", false, "qdf3"},
        {"x.qdf3", "Header\r\n  FORMAT=  QDF3  \r\n", true, "qdf3"},
        {"x.qdf3", "Header\r\nparam=\r\n", false, ""},
        {"x.qdf3", "format=qdf5\r\nformat=qdf3\r\n", false, "qdf3"},
        {"x.qdf3", fifteenLines + "format=qdf3\r\n", true, "qdf3"},
        {"x.qdf3", fifteenLines + "\r\nformat=qdf3\r\n", false, ""},
        {"x.qdf3", "Header\rformat=qdf3", true, "qdf3"},
        {"x.qdf3", "Header\nformat=qdf3\n", false, ""},
        {"x.qdf3", "Header\r\nformat=qdf3\nparam=\r\n", false, "qdf3"},
        {"x.qdf3d", "Header\r\nformat=qdf3\r\n", true, "qdf3"},
        {"x.qdf", "format=qdf\r\n", true, "qdf"},
        {"x.txt", "format=txt\r\n", false, ""},
        {"y.hvn", "Header\r\nformat=qdf3\r\n", true, "qdf3"},
        {"y.HVN", "format=QDF4\r\n", true, "qdf4"},
        {"y.hvn", "Header\r\nFormat = qdf3\r\n", false, ""},
        {"y.hvn", "format=qdf10\r\n", false, ""},
        {"y.hvn", "format=qdf0\r\n", false, ""},
        {"y.hvn", "format=qdf\r\n", false, ""},
        {"y.hvn", fifteenLines + "\r\nformat=qdf3\r\n", false, ""},
        {"y.hvn", "format=" + QByteArray(5000, 'q') + "\r\n", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.content.left(60).toStdString());
        QString filename = write(c.name, c.content);
        QString type = "stale";
        qint32 ercd = 99;
        EXPECT_EQ(DataFileCheck::isValidTWFile(filename, &type, &ercd), c.valid);
        EXPECT_EQ(type, QString(c.type));
        // The code is 0 even when the format is wrong, because the file itself could be read.
        // Callers must look at the return value for validity.
        EXPECT_EQ(ercd, 0);
        EXPECT_EQ(filename, path(c.name));
        // Many cases share a name, so each one starts without the file of the case before.
        QFile::remove(path(c.name));
    }
}

TEST_F(FileCrypt, WipeOverwritesWholeBlocksAndDeletes) {
    struct Case {
        int size;
        int overwritten;
    } cases[] = {{0, 4096}, {1, 4096}, {4096, 8192}, {4097, 8192}};
    // The length written is the next multiple of 4096 above the size, so a full block gets another
    // one: 4096 bytes become 8192, and an empty file still gets 4096.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const QString file = write("w.qdf3", QByteArray(c.size, 'A'));
        // A second name for the same file shows what the wipe left in it.
        const QString witness = path("witness");
        ASSERT_EQ(link(QFile::encodeName(file).constData(), QFile::encodeName(witness).constData()),
                  0);
        EXPECT_TRUE(FileWiper::wipe(file));
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(read(witness), QByteArray(c.overwritten, '\0'));
        // link() fails on a name that exists, so the second name must be free for the next case.
        QFile::remove(witness);
    }
}

TEST_F(FileCrypt, WipeHandlesReadOnlyFilesLinksAndMissingFiles) {
    const QString readOnly = write("ro.qdf3", "secret");
    // The owner may only read this file, so wiping it has to get past the missing write
    // permission.
    ASSERT_EQ(chmod(QFile::encodeName(readOnly).constData(), 0400), 0);
    EXPECT_TRUE(FileWiper::wipe(readOnly));
    EXPECT_FALSE(QFile::exists(readOnly));

    // A link is removed; the file it points to is not touched.
    const QString target = write("target.qdf3", "keep me");
    const QString link = path("link.qdf3");
    ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
              0);
    // The result is false although the link is gone, because no content was overwritten.
    EXPECT_FALSE(FileWiper::wipe(link));
    // isSymLink() looks at the link itself and not at the file it leads to.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read(target), QByteArray("keep me"));

    EXPECT_FALSE(FileWiper::wipe(path("missing.qdf3")));
    // An empty name is refused in the same way as a missing file.
    EXPECT_FALSE(FileWiper::wipe(QString()));
}

}  // namespace
