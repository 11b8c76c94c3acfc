/*
 * Checks two line-based text formats, one for bookmark records and one for links, against exact
 * bytes in both directions. The reading tests put small bodies behind a fixed header and compare
 * the records that come out. The writing tests compare whole files, and a round trip joins the
 * two. In both formats one key opens a new record, lev for bookmarks and nme for links, and the
 * lines after it fill that record. Index 0 of a list has a special role, so several lists here
 * start with an empty record.
 */
#include <gtest/gtest.h>

#include "browser/bookmarks/Qdf3Format.h"
#include "browser/links/Qdf4Format.h"

using namespace tw::browser;

namespace {
// Ends with the empty fifth line, so a test can append its body directly.
const QByteArray kHeader =
    "Halvorn Tidewake Browser <User Bookmarks for Anna>\r\nformat=qdf3\r\nparam=\r\ntag=\r\n\r\n";

// The level comes first because it opens the record in the file. The comment and the date text may
// be left out, as most cases do not use them.
BookmarkRecord rec(qint16 lev, const QString& ttl, const QString& url, const QString& com = {},
                   const QString& dat = {}) {
    BookmarkRecord r;
    r.lev = lev;
    r.ttl = ttl;
    r.url = url;
    r.com = com;
    r.dat = dat;
    return r;
}
}  // namespace

TEST(Qdf3Read, LinesKeysAndLevels) {
    struct Case {
        const char* name;
        QByteArray body;
        QList<BookmarkRecord> expected;
    };
    // Blanks around the line go before it is split at "=", so "Ttl= A b " keeps the blank in front
    // of A and loses the one after b. Levels are read as decimal numbers and halves go to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4. A CR ends a line with or without an LF behind it,
    // but a lone LF belongs to the value.
    const Case cases[] = {
        {"capital key, blanks around",
         "  LEV=2  \r\nTtl= A b \r\n",
         {rec(2, " A b", "")}},  // the value is the rest of the line
        {"not a number is level 1", "lev=abc\r\n", {rec(1, "", "")}},
        {"2.6 rounds up", "lev=2.6\r\n", {rec(3, "", "")}},
        {"2.5 goes to the even 2", "lev=2.5\r\n", {rec(2, "", "")}},
        {"3.5 goes to the even 4", "lev=3.5\r\n", {rec(4, "", "")}},
        {"blank inside the value", "lev= 7\r\n", {rec(7, "", "")}},
        {"exponent", "lev=1e1\r\n", {rec(10, "", "")}},
        {"negative half", "lev=-0.5\r\n", {rec(0, "", "")}},
        {"second ttl wins", "lev=1\r\nttl=one\r\nttl=two\r\n", {rec(1, "two", "")}},
        {"lone LF stays in the value", "lev=1\r\ncom=a\nb\r\n", {rec(1, "", "", "a\nb")}},
        {"lone CR ends a line", "lev=1\rttl=t\rurl=u\r", {rec(1, "t", "u")}},
        {"no final line end", "lev=1\r\nurl=<folder>", {rec(1, "", "<folder>")}},
        {"fields before the first record are dropped", "ttl=stray\r\nlev=1\r\n", {rec(1, "", "")}},
        {"other keys ignored",
         "lev=1\r\nxyz=1\r\nformat=qdf3\r\ndat=d\r\n",
         {rec(1, "", "", "", "d")}},
        {"empty lines anywhere", "\r\n\r\nlev=1\r\n\r\nttl=x\r\n", {rec(1, "x", "")}},
        {"Windows-1252 bytes",
         "lev=1\r\nttl=caf\xe9 \x93q\x94\r\n",
         {rec(1, QString::fromUtf8("caf\xc3\xa9 \xe2\x80\x9cq\xe2\x80\x9d"), "")}},
        {"UTF-8 kept",
         "lev=1\r\nttl=caf\xc3\xa9\r\n",
         {rec(1, QString::fromUtf8("caf\xc3\xa9"), "")}},
    };
    for (const Case& c : cases) {
        QList<BookmarkRecord> got;
        ASSERT_TRUE(Qdf3Format::read(kHeader + c.body, got)) << c.name;
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// A level is held in a qint16, which ends at 32767, and 1e400 is beyond even a double. Such a
// level fails the whole read, whereas "abc" above merely counts as level 1.
TEST(Qdf3Read, LevelsBeyondSixteenBitsCannotBeRead) {
    QList<BookmarkRecord> got;
    EXPECT_FALSE(Qdf3Format::read(kHeader + "lev=40000\r\n", got));
    EXPECT_FALSE(Qdf3Format::read(kHeader + "lev=1e400\r\n", got));
}

TEST(Qdf3Write, ExactShape) {
    struct Case {
        const char* name;
        QList<BookmarkRecord> records;
        bool alternate;
        QByteArray expected;
    };
    // The writer turns CR and CR LF inside a value into LF. A lone CR would end the line when read
    // back, so "a\rurl=evil" would give a title "a" and a separate url line. As an LF it stays
    // part of the title.
    const Case cases[] = {
        {"empty list: the five header lines", {}, false, kHeader},
        {"alternate header",
         {},
         true,
         "Halvorn Tidewake Browser <User Bookmarks for Anna> (alternate "
         "file)\r\nformat=qdf3\r\nparam=\r\ntag=\r\n\r\n"},
        {"no com and dat lines when empty, ttl always",
         {rec(1, "", "http://a/")},
         false,
         kHeader + "lev=1\r\nttl=\r\nurl=http://a/\r\n"},
        {"all fields",
         {rec(12, "T", "<folder>", "c\nd", "2001")},
         false,
         kHeader + "lev=12\r\nttl=T\r\nurl=<folder>\r\ncom=c\nd\r\ndat=2001\r\n"},
        {"a CR never reaches the file",
         {rec(1, "a\rurl=evil", "u", "x\r\ny")},
         false,
         kHeader + "lev=1\r\nttl=a\nurl=evil\r\nurl=u\r\ncom=x\ny\r\n"},
    };
    for (const Case& c : cases) {
        // The record at index 0 is a filler. Writing starts from index 1, so no expected text has
        // a trace of it.
        QList<BookmarkRecord> records{BookmarkRecord{}};
        records.append(c.records);
        EXPECT_EQ(Qdf3Format::write(records, 1, "Anna", c.alternate), c.expected) << c.name;
    }
}

TEST(Qdf3Write, ReadBackGivesTheSameRecords) {
    // Covers what could be lost on the way: characters outside ASCII and outside the 16-bit range,
    // doubled blanks, line feeds in a comment, and an empty title.
    QList<BookmarkRecord> records{
        BookmarkRecord{}, rec(1, QString::fromUtf8("Bj\xc3\xb6rk  & <b>"), "<folder>"),
        rec(2, "inner  spaces", "http://a/?x=1&y=2", "multi\nline\ncomment", "d1"),
        rec(2, "", "<separator>"), rec(1, "\xf0\x9f\x8c\x8a", "u")};
    // Starts with the filler too, because read() appends and the filler itself was never written.
    QList<BookmarkRecord> back{BookmarkRecord{}};
    ASSERT_TRUE(Qdf3Format::read(Qdf3Format::write(records, 1, "Anna", false), back));
    EXPECT_EQ(back, records);
}

TEST(Qdf4Read, KeysInAnyCaseAndStrayFields) {
    // Each nme line opens a link, even an empty one. Index 0 is kept for fields that come before
    // the first nme, so three nme lines give 1 + 3 = 4 links. The stray url is kept there, while
    // the bookmark format drops such fields.
    const QByteArray file =
        "Halvorn Tidewake Browser <User Links for Anna>\r\nformat=qdf4\r\nparam=\r\ntag=\r\n\r\n"
        "url=stray\r\nNME=One\r\nUrl=http://one/\r\n  tip=first  \r\nnme=\r\nnme=Two\r\n";
    const QList<LinkRecord> links = Qdf4Format::read(file);
    ASSERT_EQ(links.size(), 4);
    EXPECT_EQ(links[0], (LinkRecord{"", "stray", ""}));
    EXPECT_EQ(links[1], (LinkRecord{"One", "http://one/", "first"}));
    EXPECT_EQ(links[2], (LinkRecord{"", "", ""}));
    EXPECT_EQ(links[3], (LinkRecord{"Two", "", ""}));
}

TEST(Qdf4Write, IndexZeroIsAlwaysAnEmptyRecord) {
    // The values at index 0 are filled in only to show that they do not reach the file: three
    // empty lines are written in their place.
    const QList<LinkRecord> links{{"ignored", "x", "y"}, {"A", "http://a/", "tip a"}};
    EXPECT_EQ(Qdf4Format::write(links, "Bob", true),
              QByteArray("Halvorn Tidewake Browser <User Links for Bob> (alternate file)\r\n"
                         "format=qdf4\r\nparam=\r\ntag=\r\n\r\n"
                         "nme=\r\nurl=\r\ntip=\r\nnme=A\r\nurl=http://a/\r\ntip=tip a\r\n"));
}

TEST(Qdf4Write, EachRewriteOfAReadListAddsOneEmptyRecord) {
    // A list read from a file that starts with an empty record has an empty link 1, which
    // is written again behind the empty index 0.
    QList<LinkRecord> links{{}, {"A", "http://a/", ""}};
    QByteArray file = Qdf4Format::write(links, "Bob", false);
    for (int round = 1; round <= 2; ++round) {
        links = Qdf4Format::read(file);
        // The first file holds two nme lines, and reading puts the empty index 0 before them: 3
        // links. Written again that makes three nme lines, so the second round reads 4.
        EXPECT_EQ(links.size(), 2 + round);
        for (int i = 1; i <= round; ++i) EXPECT_EQ(links[i], LinkRecord{});
        EXPECT_EQ(links.last().name, "A");
        file = Qdf4Format::write(links, "Bob", false);
    }
}
