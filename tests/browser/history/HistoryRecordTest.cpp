/*
 * Pins down the history file format: how a record is laid out, what the header looks like, how
 * dates become numbers and how texts are cut and decoded. The tests work on bytes in memory,
 * without a file. Records are encoded and compared with hand-made bytes, or built by rawRecord and
 * decoded, so both directions are checked on their own and not just against each other.
 */
#include <gtest/gtest.h>

#include "browser/history/HistoryDate.h"
#include "browser/history/HistoryRecord.h"
#include "tests/browser/history/HistoryTestSupport.h"

using namespace tw::browser;
using tw::test::rawRecord;

// The fields follow each other without gaps: address 255 bytes, title 96, two doubles of 8 and a
// 4-byte count, together 371.
TEST(HistoryRecord, LayoutByteForByte) {
    HistoryRecord r;
    r.url = "http://a.example/";
    r.title = "A";
    r.firstVisit = 1.5;
    r.lastVisit = 2.25;
    // Four different bytes make the byte order visible: little-endian gives 04 03 02 01.
    r.visits = 0x01020304;
    // The address is 17 bytes long, and 238 spaces fill its field up to 255.
    QByteArray expected(17 + 238, ' ');
    expected.replace(0, 17, "http://a.example/");
    expected += QByteArray("A") + QByteArray(95, ' ');
    expected += QByteArray::fromHex("000000000000f83f");  // 1.5
    expected += QByteArray::fromHex("0000000000000240");  // 2.25
    expected += QByteArray::fromHex("04030201");
    ASSERT_EQ(expected.size(), 371);
    EXPECT_EQ(r.encode().toHex(), expected.toHex());

    const HistoryRecord back = HistoryRecord::decode(expected.constData());
    EXPECT_EQ(back.url, r.url);
    EXPECT_EQ(back.title, r.title);
    EXPECT_EQ(back.firstVisit, 1.5);
    EXPECT_EQ(back.lastVisit, 2.25);
    EXPECT_EQ(back.visits, 0x01020304);
}

// The header has the shape of a record: the text stands in the address field, the title is blank
// and the numbers are zero.
TEST(HistoryRecord, Header) {
    const QByteArray h = HistoryRecord::header();
    const QByteArray text = "Tidewake Browser History File version 1.00.00";
    EXPECT_EQ(h.size(), 371);
    EXPECT_EQ(h.left(255), text + QByteArray(255 - text.size(), ' '));
    EXPECT_EQ(h.mid(255, 96), QByteArray(96, ' '));
    EXPECT_EQ(h.mid(351), QByteArray(20, '\0'));  // dates 0.0, visits 0
    EXPECT_TRUE(HistoryRecord::isHeader(h.constData()));
    // Exact case only.
    QByteArray lower = h;
    lower[0] = 't';
    EXPECT_FALSE(HistoryRecord::isHeader(lower.constData()));
}

// Day 0 is 30 December 1899 and the fraction is the time of day. Before day 0 the fraction still
// counts forward from midnight: 29 December at 6:00 is day -1 with a quarter added to its size, so
// -1.25 and not -0.75.
TEST(HistoryDate, DaysSinceTheEpoch) {
    struct Case {
        QDateTime when;
        double days;
    };
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1899, 12, 31), QTime(12, 0)), 1.5},
        {QDateTime(QDate(1900, 1, 1), QTime(18, 0)), 2.75},
        {QDateTime(QDate(2000, 1, 1), QTime(6, 0)), 36526.25},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(toHistoryDate(c.when), c.days) << c.when.toString().toStdString();
        EXPECT_EQ(fromHistoryDate(c.days), c.when) << c.days;
    }
    // Numbers that no date can stand for give an invalid date.
    EXPECT_FALSE(fromHistoryDate(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_FALSE(fromHistoryDate(1e300).isValid());
}

// The title field holds 96 bytes, and a character that does not fit whole is dropped whole. 95
// letters plus a two-byte character would need 97 bytes, so 95 letters remain; 92 letters plus a
// four-byte one fill the field exactly.
TEST(HistoryRecord, TextsFitTheirFieldsAtCharacterBoundaries) {
    const QString e = QString::fromUtf8("\xc3\xa9");              // two bytes
    const QString smile = QString::fromUtf8("\xf0\x9f\x98\x80");  // four bytes, two UTF-16 units
    struct Case {
        QString title;
        QString stored;
    };
    const Case cases[] = {
        {QString(96, 'a'), QString(96, 'a')},
        {QString(100, 'a'), QString(96, 'a')},
        {e.repeated(60), e.repeated(48)},
        {QString(95, 'a') + e, QString(95, 'a')},
        {QString(94, 'a') + e + "b", QString(94, 'a') + e},
        {QString(93, 'a') + smile, QString(93, 'a')},
        {QString(92, 'a') + smile + "z", QString(92, 'a') + smile},
    };
    for (const Case& c : cases) {
        HistoryRecord r;
        r.url = "http://x.example/";
        r.title = c.title;
        const QByteArray bytes = r.encode();
        ASSERT_EQ(bytes.size(), 371);
        EXPECT_EQ(HistoryRecord::decode(bytes.constData()).title, c.stored);
        // Bytes 351 to 358 hold the first visit, which is 0.0 here, so a title running over its
        // field would show in them.
        EXPECT_EQ(bytes.mid(351, 8), QByteArray(8, '\0'));  // the date after it is untouched
    }
    HistoryRecord longUrl;
    // 17 bytes plus 200 two-byte characters make 417, well over the 255 of the field.
    // storedUrlForm must predict exactly what can be read back.
    longUrl.url = "http://x.example/" + e.repeated(200);
    const QString stored = HistoryRecord::decode(longUrl.encode().constData()).url;
    EXPECT_EQ(stored, storedUrlForm(longUrl.url));
    EXPECT_LE(stored.toUtf8().size(), 255);
}

// Bytes that are not valid UTF-8 are read as Windows-1252: a lone e9 is an accented e and 80 is
// the euro sign.
TEST(HistoryRecord, OlderInstallationsReadAsWindows1252) {
    struct Case {
        QByteArray field;
        QString text;
    };
    const Case cases[] = {
        {"http://caf\xe9.example/", QString::fromUtf8("http://caf\xc3\xa9.example/")},
        {"\x93Quoted\x94 \x80 5",
         QString::fromUtf8("\xe2\x80\x9cQuoted\xe2\x80\x9d \xe2\x82\xac 5")},
        {"caf\xc3\xa9", QString::fromUtf8("caf\xc3\xa9")},  // valid UTF-8 stays UTF-8
    };
    for (const Case& c : cases) {
        // The same bytes go into both fields, so the address and the title are shown to decode
        // alike.
        const QByteArray r = rawRecord(c.field, c.field, 1, 2, 1);
        EXPECT_EQ(HistoryRecord::urlOf(r.constData()), c.text);
        EXPECT_EQ(HistoryRecord::titleOf(r.constData()), c.text);
    }
}
