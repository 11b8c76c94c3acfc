/*
 * Checks the texts and calculations behind the library's windows without opening one. The mail
 * tests build a mailto address from recipient, user, version and description, then parse it again
 * to see that each part arrives unchanged. The remaining tests cover the failure texts, the pages
 * and scroll range of the product window, and the position of a dragged window.
 */
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "library/windows/AboutPages.h"
#include "library/windows/BugReport.h"
#include "library/windows/WindowDrag.h"

using tw::library::AboutPages;
using tw::library::BugReport;
using tw::library::WindowDrag;

namespace {

// Decodes fully, so the tests compare what a mail program would show rather than the percent
// codes.
QString body(const QUrl& mail) {
    return QUrlQuery(mail).queryItemValue("body", QUrl::FullyDecoded);
}

TEST(BugReportAddress, LineBreaksArriveAsCrLfAfterTheVersionTag) {
    // The description mixes "\n" and "\r\n"; both must arrive as one CR LF, %0D%0A. The outer
    // spaces are dropped and an empty line separates the version tag from the text.
    const QUrl mail = BugReport::mailAddress("bugs@tidewake.example", "Anna", "3.00.0012",
                                             "  It crashed.\nThen again.\r\nBye  ");
    EXPECT_EQ(mail.toString(QUrl::FullyEncoded),
              "mailto:bugs@tidewake.example?subject=Bug%20Report%20for%20Tidewake%20Browser%20"
              "from%20Anna&body=%5B3.00.0012%5D%0D%0A%0D%0AIt%20crashed.%0D%0AThen%20again."
              "%0D%0ABye");
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), "bugs@tidewake.example");
}

TEST(BugReportAddress, DescriptionArrivesAsTyped) {
    // The typed text holds characters with a meaning of their own in an address. An unencoded '&'
    // would end the body and start a new item, '#' would cut off the rest, and a typed "%0D%0A"
    // would turn into a real line break.
    const struct {
        const char* typed;
        const char* body;
    } cases[] = {
        {"     ", "[v]\r\n\r\n"},  // only spaces: nothing after the tag
        {"a&cc=evil@x.example&body=b", "[v]\r\n\r\na&cc=evil@x.example&body=b"},
        {"100% #1 ?x=y", "[v]\r\n\r\n100% #1 ?x=y"},
        {"%0D%0A stays", "[v]\r\n\r\n%0D%0A stays"},
        {"\n\nlines\n", "[v]\r\n\r\n\r\n\r\nlines\r\n"},  // only spaces are trimmed
        {"Grüße ✓", "[v]\r\n\r\nGrüße ✓"},
    };
    for (const auto& c : cases) {
        const QUrl mail =
            BugReport::mailAddress("b@x.example", "O'Brien & Co", "v", QString::fromUtf8(c.typed));
        ASSERT_TRUE(mail.isValid()) << c.typed;
        EXPECT_EQ(body(mail), QString::fromUtf8(c.body)) << c.typed;
        // The user name goes through the same encoding, so its '&' must not end the subject.
        EXPECT_EQ(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded),
                  "Bug Report for Tidewake Browser from O'Brien & Co");
        // The "cc=" typed in one of the cases has to stay inside the body.
        EXPECT_FALSE(QUrlQuery(mail).hasQueryItem("cc"));
    }
}

TEST(BugReportTexts, FailureTellsWhereToMail) {
    EXPECT_EQ(BugReport::failureMessage("b@x.example"),
              "An error has occurred while attempting to activate your default\r\n"
              "email program. Please copy your bug information to your email\r\n"
              "program and mail it to:\r\n\r\n  b@x.example\r\n\r\nThank you.");
    // The address is appended to the user's own text, after an empty line, so it goes along when
    // the text is copied into a mail program.
    EXPECT_EQ(BugReport::withAddressNote("text", "b@x.example"),
              "text\r\n\r\n(mail this to:  b@x.example)");
    EXPECT_EQ(BugReport::caption("Tidewake Browser"), "Tidewake Browser - Bug Report");
    const QString label = BugReport::instructions();
    EXPECT_TRUE(
        label.startsWith("In the box below, please give a description of the bug you "
                         "found.\r\n\r\n Helpful information would include what you were "
                         "doing when you found the bug, what"));
    EXPECT_TRUE(
        label.contains(" is send it.\r\n\r\nThanks for helping the Tidewake Development Team!"));
    EXPECT_TRUE(label.endsWith("Team!"));
}

TEST(AboutTexts, PagesAndScrollRange) {
    EXPECT_EQ(AboutPages::firstPage("Tidewake Browser", "3.00.0012"),
              "Tidewake Browser Internet Browser\r\nVersion: 3.00.0012\r\n");
    const QStringList lines = AboutPages::secondPageLines("Tidewake Browser");
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[1], QString(49, '-'));
    EXPECT_TRUE(lines[6].startsWith("Please report any bugs to  "));
    EXPECT_TRUE(lines[9].startsWith("More info can be found at  http"));
    // Ten lines with a maximum of 2: at the end the page holds the third to the tenth line, eight
    // in all.
    EXPECT_EQ(AboutPages::scrollMaximum(lines), 2);
    // Scrolled to the end, the page starts with the third line (empty).
    const QString last = AboutPages::secondPage(lines, 2);
    EXPECT_TRUE(last.startsWith("\r\n\r\n\r\n\r\nPlease report"));
    EXPECT_TRUE(last.endsWith(lines[9] + "\r\n"));
    // Every line is closed by its own CR LF, the last one included.
    EXPECT_EQ(AboutPages::secondPage(lines, 0).count("\r\n"), 10);
    EXPECT_EQ(AboutPages::libraryTitle(), "Tidewake tw30plus");
    EXPECT_TRUE(AboutPages::libraryVersion("3.00.0012", QDateTime::currentDateTime())
                    .startsWith("3.00.0012 [built: "));
}

TEST(AboutTexts, DraggedWindowStaysOnTheScreen) {
    const QSize screen(1000, 800);
    const struct {
        // The new position is the window's plus the mouse's minus the point where it was pressed:
        // 100 + 30 - 10 = 120 across and 100 + 15 - 10 = 105 down. In the second case 5 + 10 - 50
        // = -35 is raised to 0. In the last, 700 + 500 - 10 = 1190 is kept although the screen is
        // 1000 wide.
        QPoint window, pressed, mouse, moved;
    } cases[] = {
        {{100, 100}, {10, 10}, {30, 15}, {120, 105}},
        {{5, 5}, {50, 50}, {10, 20}, {0, 0}},            // never off the left or top
        {{990, 790}, {10, 10}, {0, 0}, {980, 780}},      // already past the edge: pulled back
        {{700, 100}, {10, 10}, {500, 10}, {1190, 100}},  // may go past by dragging
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowDrag::moved(c.window, c.pressed, c.mouse, screen, 20), c.moved);
    }
}

}  // namespace
