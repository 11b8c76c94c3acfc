/*
 * Checks the text of the desktop launcher, first the quoting of a single Exec argument and then
 * the finished entry, where a program path with a space gets the same quotes.
 */
#include <gtest/gtest.h>

#include "platform/desktop/DesktopEntry.h"
#include "platform/desktop/DesktopLauncher.h"

using tw::platform::DesktopEntry;
using tw::platform::DesktopLauncher;

namespace {

TEST(DesktopLauncherTest, QuotesExecArgumentsByTheDesktopEntryRules) {
    // Right column as it stands in the file: quoting first, then the string escapes, so a
    // literal backslash inside quotes takes four.
    const struct {
        const char* argument;
        // A dollar sign becomes \$ by quoting and \\$ in the file. A percent sign is doubled but
        // needs no quotes, and an empty argument is written as a bare pair of quotes.
        const char* inFile;
        bool alwaysQuote = false;
    } cases[] = {
        {"/opt/tw/tidewake", "/opt/tw/tidewake"},
        {"/home/a b/tidewake", "\"/home/a b/tidewake\""},
        {"/x/it's", "\"/x/it's\""},
        {"/x/$HOME/`id`", "\"/x/\\\\$HOME/\\\\`id\\\\`\""},
        {"/x/say \"hi\"", "\"/x/say \\\\\"hi\\\\\"\""},
        {"/x/back\\slash", "\"/x/back\\\\\\\\slash\""},
        {"/x/100%/tidewake", "/x/100%%/tidewake"},
        {"/x/a;b&c|d", "\"/x/a;b&c|d\""},
        {"/x/tab\there", "\"/x/tab\\there\""},
        {"Anna", "\"Anna\"", true},
        {"", "\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopEntry::quoteExecArgument(QString::fromUtf8(c.argument), c.alwaysQuote),
                  QString::fromUtf8(c.inFile))
            << c.argument;
    }
}

TEST(DesktopLauncherTest, LauncherStartsTheProgramWithTheAddress) {
    const QString text = DesktopLauncher::contents("/p q/tidewake", "web-browser");
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    // %u stays outside the quotes, and the line breaks on both sides make this match the whole
    // line.
    EXPECT_TRUE(text.contains("\nExec=\"/p q/tidewake\" %u\n"));
    EXPECT_TRUE(text.contains("\nIcon=web-browser\n"));
    EXPECT_TRUE(text.contains("\nCategories=Network;WebBrowser;\n"));
}

}  // namespace
