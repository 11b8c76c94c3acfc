/*
 * Compares the HTML page made from a history file byte for byte, and checks its file name,
 * permissions and escaping. Each test has its own TestEnvironment and fills a history file through
 * addHistoryEntry or with raw bytes. generateHistoryPage then turns that file into a page in the
 * program folder. The expected text is a fixed head, the entries and a fixed tail, so a changed
 * space or line end anywhere fails the test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "browser/history/History.h"
#include "browser/history/HistoryPage.h"
#include "browser/history/HistoryRecord.h"
#include "tests/browser/history/HistoryTestSupport.h"
#include "tests/support/TestEnvironment.h"

using namespace tw::browser;
using namespace tw::test;

namespace {

const QString kBlank = "res://tw30plus.dll/blank.htm";

// Holds the page up to the opened list, with CRLF line ends; kTail closes the list. The user name
// Anna is part of it, so it fits just the pages made for that name.
const char kHead[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<title>TidewakeBrowser History</title>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
    "\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "a:active {color: #00CC00; text-decoration: none;  cursor: default}\r\n"
    "a {color: #000099; text-decoration: none;  cursor: default}\r\n"
    "a:hover {color: #3333FF; text-decoration: underline;  cursor: hand}\r\n"
    "\r\n"
    "body {\r\n"
    " scrollbar-face-color: #A7D3F6;\r\n"
    " scrollbar-shadow-color: #3333cc;\r\n"
    " scrollbar-highlight-color: white;\r\n"
    " scrollbar-3dlight-color: white;\r\n"
    " scrollbar-darkshadow-color: white;\r\n"
    " scrollbar-track-color: white;\r\n"
    " scrollbar-arrow-color: green\r\n"
    "}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "\r\n"
    "</head>\r\n"
    "<body bgcolor=\"white\" text=\"#0000FF\" link=\"#000000\" vlink=\"#00CC00\" "
    "alink=\"#5B5B5B\"\r\n"
    "      background=\"res://tw30plus.dll/custom/rid_wilogo\"oncontextmenu=\"return false\">\r\n"
    "\r\n"
    "Tidewake History for Anna<br><br>\r\n"
    "\r\n"
    "<font style=\"font: 8pt/11pt verdana\" face=\"Verdana, Arial, Helvetica, sans-serif\">\r\n"
    "\r\n"
    "<ol>\r\n";

const char kTail[] =
    "</ol>\r\n"
    "\r\n"
    "</body>\r\n"
    "</html>\r\n";

class HistoryPage : public ::testing::Test {
protected:
    TestEnvironment env;
    // Initialised from env, which therefore has to be declared first.
    QString file = env.programFolder() + "twh_Anna.dat";

    // Makes a new page file on each call and returns its bytes.
    QByteArray page() {
        const QString path = generateHistoryPage(file, env.programFolder(), "Anna");
        EXPECT_FALSE(path.isEmpty());
        return readBytes(path);
    }
};

}  // namespace

TEST_F(HistoryPage, EmptyHistory) {
    const QByteArray expected = QByteArray(kHead) +
                                "  There are presently no History links. Please try \r\n"
                                "  again after you have visited a few pages.\r\n" +
                                kTail;
    EXPECT_EQ(page(), expected);  // no file yet: made empty on the way
    // Only entries without a title: still empty.
    ASSERT_TRUE(addHistoryEntry(file, "http://a.example/", "   ", kBlank));
    EXPECT_EQ(page(), expected);
}

TEST_F(HistoryPage, EntriesNewestFirstEscapedAndInUtf8) {
    // The oldest entry is written raw in Windows-1252, where e9 is an accented e and 93 and 94 are
    // curly quotes. The page must show them as UTF-8, and last, because newer entries come first.
    writeBytes(file, HistoryRecord::header() +
                         rawRecord("http://old.example/", "Caf\xe9 \x93menu\x94", 1, 1, 1));
    ASSERT_TRUE(
        addHistoryEntry(file, "http://a.example/?x=1&y=\"2\"", "<b>Fish & Chips</b>", kBlank));
    ASSERT_TRUE(addHistoryEntry(file, "http://untitled.example/", "", kBlank));
    // A hostile address must not break out of its attribute. The attribute is in double quotes, so
    // angle brackets and double quotes are escaped while the apostrophe may stay.
    ASSERT_TRUE(addHistoryEntry(file, "http://b.example/'><script>x()</script>", "B", kBlank));
    const QByteArray expected =
        QByteArray(kHead) +
        "  <li> <a href=\"http://b.example/'&gt;&lt;script&gt;x()&lt;/script&gt;\">B</a><br>\r\n"
        "  <li> <a href=\"http://a.example/?x=1&amp;y=&quot;2&quot;\">&lt;b&gt;Fish &amp; "
        "Chips&lt;/b&gt;</a><br>\r\n"
        "  <li> <a href=\"http://old.example/\">Caf\xc3\xa9 "
        "\xe2\x80\x9cmenu\xe2\x80\x9d</a><br>\r\n" +
        kTail;
    EXPECT_EQ(page(), expected);
}

TEST_F(HistoryPage, EachPageGetsAFreshReadOnlyName) {
    const QString first = generateHistoryPage(file, env.programFolder(), "Anna");
    const QString second = generateHistoryPage(file, env.programFolder(), "Anna");
    EXPECT_EQ(first, env.programFolder() + "twt_hst00000.htm");
    // The first page still exists, so the second call takes the next number and does not write
    // over it.
    EXPECT_EQ(second, env.programFolder() + "twt_hst00001.htm");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(first).constData(), &st), 0);
    // The mask 0222 covers the write bits of owner, group and others; none may be set.
    EXPECT_EQ(st.st_mode & 0222, 0u);
    // No folder to write into: no page.
    EXPECT_TRUE(generateHistoryPage(file, env.root() + "/missing/", "Anna").isEmpty());
}

TEST_F(HistoryPage, UserNameIsEscaped) {
    const QString path = generateHistoryPage(file, env.programFolder(), "<Ann & Bo>");
    EXPECT_TRUE(readBytes(path).contains("Tidewake History for &lt;Ann &amp; Bo&gt;<br><br>\r\n"));
}
