// Address box decisions, internal command parsing, the command line and the page lists.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "browser/commands/CommandTrust.h"
#include "browser/commands/InternalCommand.h"
#include "browser/navigation/AddressEntry.h"
#include "browser/navigation/BackForwardList.h"
#include "browser/navigation/PageLists.h"
#include "browser/navigation/UrlCanonical.h"
#include "browser/program/CommandLine.h"
#include "browser/program/RuntimeError.h"
#include "platform/text/CaptionFit.h"

using namespace tw::browser;

namespace {
const QString kGoHome = "res://tw30plus.dll/gohome.htm";
// The two literals join into one text, so the blank before the closing quote of the first is part
// of the expected message.
const QString kSearchMessage =
    "Whatever you type will be a Tidefinder query (to disable mode press backspace or select URL "
    "mode)";
}  // namespace

// The decision is plain data, so the table can check what the address box would show without a
// window. An empty entry stands for the home address passed as the second argument and switches to
// URL mode.
TEST(AddressEntry, TypedTexts) {
    struct Case {
        QString text;
        bool goWake;
        // nullopt demands that the decision carries no value for that field. This differs from an
        // empty text: the search rows expect a box text that is set and empty.
        std::optional<QString> label, status, caption, box;
        std::optional<AddressMode> mode;
    };
    // The rows fix how each word is matched. "tic:" counts only in lower case here, so "TIC:test"
    // is reported as a place to go to. "find" and "go" count in either case but only as the whole
    // text, so "go now" is an ordinary entry, while "?" needs only to come first, as in
    // "?weather". "mp3" sets no field and does not press GoWake.
    const Case cases[] = {
        {"", true, "Location:", std::nullopt, "Tidewake Browser", kGoHome, UrlMode},
        {"tic:test", true, "Executed:", "Executed internal command: tic:test", std::nullopt,
         std::nullopt, std::nullopt},
        {"TIC:test", true, "Going to:", "Going to: TIC:test", std::nullopt, std::nullopt,
         std::nullopt},
        {"about:blank", false, ">>Tell me", "Tell me about:blank", std::nullopt, std::nullopt,
         std::nullopt},
        {"About us", false, ">>Tell me", "Tell me About us", std::nullopt, std::nullopt,
         std::nullopt},
        {"?", false, ">>Search:", kSearchMessage, "Tidewake Browser: ''Search mode activated''", "",
         SearchMode},
        {"?weather", false, ">>Search:", kSearchMessage,
         "Tidewake Browser: ''Search mode activated''", "", SearchMode},
        {"find", false, ">>Search:", kSearchMessage, "Tidewake Browser: ''Search mode activated''",
         "", SearchMode},
        {"FIND", false, ">>Search:", kSearchMessage, "Tidewake Browser: ''Search mode activated''",
         "", SearchMode},
        {"Go", false, ">>Search:", kSearchMessage, "Tidewake Browser: ''Search mode activated''",
         "", SearchMode},
        {"go now", true, "Going to:", "Going to: go now", std::nullopt, std::nullopt, std::nullopt},
        {"mp3", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"MP3", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"http://a.example/", true, "Going to:", "Going to: http://a.example/", std::nullopt,
         std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const AddressDecision d = decideAddressEntry(c.text, kGoHome);
        const std::string name = c.text.toStdString();
        EXPECT_EQ(d.pressGoWake, c.goWake) << name;
        EXPECT_EQ(d.label, c.label) << name;
        EXPECT_EQ(d.status, c.status) << name;
        EXPECT_EQ(d.caption, c.caption) << name;
        EXPECT_EQ(d.boxText, c.box) << name;
        EXPECT_EQ(d.mode, c.mode) << name;
    }
}

// URL mode hands the text back unchanged. Search mode puts a fixed path and query behind a site
// that ends in a slash, with the words percent-encoded: "fish & chips #1" becomes
// "fish%20%26%20chips%20%231". A bare & would end the parameter early, and a bare # would start
// the fragment.
TEST(AddressEntry, SearchQueriesAreEncoded) {
    const QString site = "http://search.example/";
    EXPECT_EQ(goWakeTarget("x.example", UrlMode, site), "x.example");
    const QString url = goWakeTarget("fish & chips #1", SearchMode, site);
    EXPECT_TRUE(url.startsWith(site + "search/search/SearchResults?e.SearchList.nodeId=1282902"));
    EXPECT_TRUE(url.contains("&e.searchQuery=fish%20%26%20chips%20%231&e.searchIdx=0"))
        << url.toStdString();
}

TEST(InternalCommand, Recognition) {
    struct Case {
        QString address;
        bool command;
        int prefix;
    };
    // The prefix is the length up to and including the colon, so "ticwebinfo:" gives 11 and
    // "ticmain:" gives 8. Plain "tic:" gives 0 and is still a command, so a caller has to go by
    // the return value and not by the prefix. Letter case does not matter, but a leading blank
    // does.
    const Case cases[] = {
        {"tic:test", true, 0},
        {"TIC:test", true, 0},
        {"ticwebinfo:a.htm", true, 11},
        {"TicSurfTo:http://x/", true, 10},
        {"ticmain:x", true, 8},
        {"ticicq:", true, 7},
        {"tic", false, 0},
        {"ticket:1", false, 0},
        {"http://tic:8/", false, 0},
        {" tic:test", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at 0 for each row, so a refused address passes whether the function writes 0 or
        // leaves the variable alone.
        int prefix = 0;
        EXPECT_EQ(isInternalCommand(c.address, prefix), c.command) << c.address.toStdString();
        EXPECT_EQ(prefix, c.prefix) << c.address.toStdString();
    }
}

// The second argument of parseTic picks the part: 1 is the word before the bracket, 2 is the text
// inside it, and 0 is everything after "tic:". The result is in lower case, the argument included,
// so an address passed this way loses its capitals.
TEST(InternalCommand, ParseTic) {
    struct Case {
        QString address;
        QString word, argument;
    };
    // The argument runs from the first "(" to the first ")" after it. "a(b)c)" therefore gives
    // "b", and the second "(" in "(hello there, (you)" is kept as text. Another prefix, as in
    // "ticmain:x", yields two empty parts and no error.
    const Case cases[] = {
        {"tic:test", "test", ""},
        {"TIC:Surf.To(HTTP://A.Example/X)", "surf.to", "http://a.example/x"},
        {"tic:msg.display(hello there, (you)", "msg.display", "hello there, (you"},
        {"tic:nav.main", "nav.main", ""},
        {"tic:a(b)c)", "a", "b"},
        {"ticmain:x", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseTic(c.address, 1), c.word) << c.address.toStdString();
        EXPECT_EQ(parseTic(c.address, 2), c.argument) << c.address.toStdString();
    }
    EXPECT_EQ(parseTic("tic:Nav.Main(X)", 0), "nav.main(x)");
    // A "(" without ")" is an error only when the argument is asked for.
    EXPECT_EQ(parseTic("tic:nav.main(x", 1), "nav.main");
    EXPECT_THROW(parseTic("tic:nav.main(x", 2), BrowserError);
    // A ")" that comes before the "(" does not close it, so this fails like a missing one.
    EXPECT_THROW(parseTic("tic:a)b(c", 2), BrowserError);
}

TEST(CommandLine, Cases) {
    struct Case {
        QString line;
        QString startUrl;
        std::optional<QString> toolbar;
        QString currentUser;  // written "Current User", empty for none
    };
    const QString state = "111111111111111210135711";
    // A state one digit shorter or longer than the 24 of `state` is dropped, and the address
    // behind the short one is still used. The first of two -u switches wins. A switch with an
    // empty value is not taken as a switch, so the line stays whole as the start address. An
    // unknown profile is removed from the line without becoming the current user.
    const Case cases[] = {
        {"", "", std::nullopt, ""},
        {"x.example", "x.example", std::nullopt, ""},
        {"-u \"x.htm\" -p \"Anna\"", "x.htm", std::nullopt, "Anna"},
        {"-p \"Anna\" -u \"x.htm\"", "x.htm", std::nullopt, "Anna"},
        {"-P \"Nobody\" y.example", "y.example", std::nullopt, ""},
        {"-p \"\" rest", "-p \"\" rest", std::nullopt, ""},
        {"-p \"Anna", "", std::nullopt, ""},
        // The profile value runs to the next quote; what is left is a bare address.
        {"-p \"Anna -u \"x.htm\"", "x.htm\"", std::nullopt, ""},
        {"-t " + state, "", state, ""},
        {"-t " + state + " z.example", "z.example", state, ""},
        {"-t 11111111111111121013571 z.example", "z.example", std::nullopt, ""},
        {"-t 1111111111111112101357111", "", std::nullopt, ""},
        {"-u \"a.example\" -u \"b.example\"", "a.example", std::nullopt, ""},
        {"-u \"\" c.example", "-u \"\" c.example", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        QString written;
        // The hooks take the place of the stored profiles: only "Anna" exists, and `written`
        // records the name the parser would make current.
        CommandLineHooks hooks;
        hooks.profileExists = [](const QString& name) { return name == "Anna"; };
        hooks.setCurrentUser = [&](const QString& name) { written = name; };
        const CommandLineResult r = parseCommandLine(c.line, hooks);
        EXPECT_EQ(r.startUrl, c.startUrl) << c.line.toStdString();
        EXPECT_EQ(r.toolbarState, c.toolbar) << c.line.toStdString();
        EXPECT_EQ(written, c.currentUser) << c.line.toStdString();
        EXPECT_FALSE(r.endProcess);
    }
}

// The manager's result decides what follows: 0 ends the process and 1 lets the start go on. The
// counter makes the first call return 0 and the second 1. Even when the start goes on, the
// "x.example" behind the switch is not used as the start address.
TEST(CommandLine, ProfileManager) {
    CommandLineHooks hooks;
    int shown = 0;
    hooks.openProfileManager = [&] { return ++shown == 1 ? 0 : 1; };
    EXPECT_TRUE(parseCommandLine("-TidewakeProfiles", hooks).endProcess);
    const CommandLineResult r = parseCommandLine("-tidewakeprofiles x.example", hooks);
    EXPECT_FALSE(r.endProcess);
    EXPECT_EQ(r.startUrl, "");
}

// The value after -p or -u is put in quotes, because the parser looks for the closing quote to
// find its end. A value that already has quotes gets no second pair, so "-p" keeps naming Anna and
// not a quoted Anna.
TEST(CommandLine, JoinArguments) {
    EXPECT_EQ(joinArguments({"-p", "Anna", "-u", "http://x.example/"}),
              "-p \"Anna\" -u \"http://x.example/\"");
    EXPECT_EQ(joinArguments({"-p", "\"Anna\""}), "-p \"Anna\"");
    EXPECT_EQ(joinArguments({"-U", "a b", "rest"}), "-U \"a b\" rest");
    EXPECT_EQ(joinArguments({}), "");
}

// What the desktop hands over as one argument (a link clicked in another program) stays
// one address: no blank, quote or dash inside it can become a switch.
TEST(CommandLine, OneArgumentNeverBecomesASwitch) {
    const QString state = "111111111111111210135711";
    struct Case {
        QStringList arguments;
        QString startUrl;
    };
    // A quote inside an address arrives as %22 and so cannot open or close a switch value. Blanks
    // stay as they are, and a value given after -u keeps its "-t" as plain text.
    const Case cases[] = {
        {{"http://e.example/?q= -TidewakeProfiles"}, "http://e.example/?q= -TidewakeProfiles"},
        {{"http://e.example/ -t " + state}, "http://e.example/ -t " + state},
        {{"x.example -u \"tic:surf.shell(sh)\""}, "x.example -u %22tic:surf.shell(sh)%22"},
        {{"x.example -p \"Anna\""}, "x.example -p %22Anna%22"},
        {{"http://e.example/a-p"}, "http://e.example/a-p"},
        {{"-u", "y -t " + state}, "y -t " + state},
    };
    for (const Case& c : cases) {
        int managerShown = 0;
        QString written;
        CommandLineHooks hooks;
        // These hooks are as permissive as possible: the manager lets the start go on and each
        // profile name exists. A switch recognised by mistake would then show up in the counter or
        // in `written`.
        hooks.openProfileManager = [&] { return ++managerShown; };
        hooks.profileExists = [](const QString&) { return true; };
        hooks.setCurrentUser = [&](const QString& name) { written = name; };
        // Joining and parsing are tested as a pair, since the parser sees only one line and has to
        // rely on joinArguments for where an argument began.
        const QString line = joinArguments(c.arguments);
        const CommandLineResult r = parseCommandLine(line, hooks);
        EXPECT_EQ(r.startUrl, c.startUrl) << line.toStdString();
        EXPECT_EQ(r.toolbarState, std::nullopt) << line.toStdString();
        EXPECT_EQ(managerShown, 0) << line.toStdString();
        EXPECT_EQ(written, "") << line.toStdString();
    }
    // Inside a line, a switch counts only where an argument begins.
    CommandLineHooks hooks;
    EXPECT_EQ(parseCommandLine("a.example/x-t " + state, hooks).toolbarState, std::nullopt);
    EXPECT_EQ(parseCommandLine("a.example -t " + state, hooks).toolbarState, state);
}

// Positions count from 1. An address already in the list moves the position there and adds no
// entry, and the stored title stays, so "ignored" never replaces "B". The forward part begins with
// the nearest page: from position 2 it holds C, then D.
TEST(BackForwardList, GoingBackKeepsTheForwardPart) {
    BackForwardList list;
    for (QString a : {"a", "b", "c", "d"}) list.update("http://" + a + "/", a.toUpper());
    EXPECT_EQ(list.position(), 4);
    EXPECT_EQ(list.backTooltip(), "Back to: C");
    EXPECT_EQ(list.forwardTooltip(), "Navigate Forward");
    list.update("http://b/", "ignored");
    EXPECT_EQ(list.position(), 2);
    ASSERT_EQ(list.forwardPart().size(), 2);
    EXPECT_EQ(list.forwardPart()[0].title, "C");
    EXPECT_EQ(list.entry(2).title, "B");
    // A new page goes after the last filled entry; the pages ahead stay.
    list.update("http://e/", "");
    // The position goes from 2 to 5, behind D, not to 3. With no title given, the address serves
    // as the title.
    EXPECT_EQ(list.position(), 5);
    EXPECT_EQ(list.entry(5).title, "http://e/");
    EXPECT_EQ(list.backPart().size(), 4);
}

// The list holds ten pages, so the eleventh pushes out the first and page 2 becomes entry 1. Nine
// pages then lie behind the position, but the back part offers only five, nearest first, beginning
// with page 10.
TEST(BackForwardList, ElevenPagesShiftTheList) {
    BackForwardList list;
    for (int i = 1; i <= 11; ++i) list.update(QString("http://p%1/").arg(i), QString::number(i));
    EXPECT_EQ(list.position(), 10);
    EXPECT_EQ(list.entry(1).title, "2");
    EXPECT_EQ(list.entry(10).title, "11");
    EXPECT_EQ(list.backPart().size(), 5);
    EXPECT_EQ(list.backPart().front().title, "10");
    EXPECT_TRUE(list.forwardPart().isEmpty());
}

TEST(PageLists, RecentAddressesAndPages) {
    // The newest address comes first and 15 are kept: after a0 to a15 the oldest, a0, is gone.
    // Adding a5 again moves it to the front without a second copy.
    RecentAddressList addresses;
    for (int i = 0; i < 16; ++i) addresses.add(QString("http://a%1/").arg(i));
    EXPECT_EQ(addresses.entries().size(), 15);
    EXPECT_EQ(addresses.entries().front(), "http://a15/");
    EXPECT_EQ(addresses.entries().back(), "http://a1/");
    addresses.add("http://a5/");
    EXPECT_EQ(addresses.entries().front(), "http://a5/");
    EXPECT_EQ(addresses.entries().count("http://a5/"), 1);

    RecentPages pages;
    pages.add("http://x/", "X");
    pages.add("http://y/", "Y");
    // The address matches in spite of its capitals, so no third entry appears and the title stays
    // "X". current() is an index from 0 into entries(), unlike the positions of BackForwardList.
    pages.add("HTTP://X/", "other");
    EXPECT_EQ(pages.entries().size(), 2);
    EXPECT_EQ(pages.current(), 1);
    EXPECT_EQ(pages.entries()[1].title, "X");
}

TEST(ShortenCaption, MiddleAndEndForms) {
    const auto shortenCaption = [](const QString& text, bool& shortened, int maxWidth, bool middle,
                                   const tw::platform::CaptionWidth& width) {
        return tw::platform::fitCaption(text, shortened, maxWidth, middle, width,
                                        tw::platform::CaptionRule::WholeTwips);
    };
    // Every character 100 twips wide.
    const auto width = [](const QString& t) { return 100.0 * t.size(); };
    // Starts as true so that the check below proves the function clears the flag when the text
    // fits.
    bool shortened = true;
    EXPECT_EQ(shortenCaption("short", shortened, 2400, true, width), "short");
    EXPECT_FALSE(shortened);
    const QString longText = "  abcdefghijklmnopqrstuvwxyz0123456789  ";
    // Blanks at both ends go first, which leaves 36 characters or 3600 twips. The limit of 2400
    // allows 24 characters, split into 12 from the front and 12 from the end. The dots come on top
    // of the limit, and the end form does the same with 10 characters and the dots for 1000.
    EXPECT_EQ(shortenCaption(longText, shortened, 2400, true, width),
              "abcdefghijkl...yz0123456789");
    EXPECT_TRUE(shortened);
    EXPECT_EQ(shortenCaption(longText, shortened, 1000, false, width), "abcdefghij...");
    // The flag is still true from the call before, so this also shows that an empty text clears
    // it, even at width 0.
    EXPECT_EQ(shortenCaption("", shortened, 0, false, width), "");
    EXPECT_FALSE(shortened);
}

TEST(UrlCanonical, FormsAndStates) {
    EXPECT_EQ(canonicalUrl("http://A.Example/a b"), "http://a.example/a%20b");
    // A backslash in a file address is escaped as a character of the name, not turned into a
    // slash.
    EXPECT_EQ(canonicalUrl("file:///tmp\\x"), "file:///tmp%5Cx");
    EXPECT_EQ(canonicalUrl(""), "");
    EXPECT_EQ(connectionStateText(3), "Target found. Downloading...");
    EXPECT_EQ(connectionStateText(10), "Disconected");
    EXPECT_EQ(connectionStateText(12), "");
    // Indexed by state from 0 to 12. Only states 1, 3 and 4 have a picture, and the rest give 0.
    const int pictures[] = {0, 10, 0, 11, 9, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int state = -1; state <= 12; ++state) {
        // The loop begins at -1 to cover a state below the range, which must give 0 and must not
        // index the array.
        EXPECT_EQ(connectionStatePicture(state), state >= 0 ? pictures[state] : 0) << state;
    }
}

TEST(CommandTrust, LibraryPagesAndTheProductSiteOverHttpsOnly) {
    const QString site = "http://www.tidewake.example/browser";
    struct Case {
        const char* source;
        bool trusted;
    };
    // The site is given with http, yet a source on it counts only over https. The host is compared
    // whole and without regard to case, so a longer name that merely begins with it is refused.
    // Port 443 is the https default and equals no port, while 8443 differs. A user name in the
    // address is refused too.
    const Case cases[] = {
        {"res://tw30plus.dll/", true},
        {"res://tw30plus.dll/gohome.htm", true},
        {"res://other.dll/", false},
        {"https://www.tidewake.example/", true},
        {"https://WWW.Tidewake.Example:443/browser/x", true},
        {"http://www.tidewake.example/", false},
        {"https://www.tidewake.example:8443/", false},
        {"https://tidewake.example/", false},
        {"https://www.tidewake.example.evil.example/", false},
        {"https://user@www.tidewake.example/", false},
        {"file:///home/u/gohome.htm", false},
        {"tic:test", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isTrustedCommandSource(QUrl(c.source), site), c.trusted) << c.source;
    }
    // A port in the table is the site's port.
    EXPECT_TRUE(isTrustedCommandSource(QUrl("https://www.tidewake.example:8443/"),
                                       "http://www.tidewake.example:8443/"));
    // With no site configured, no https page can match.
    EXPECT_FALSE(isTrustedCommandSource(QUrl("https://www.tidewake.example/"), ""));
}

// The catch takes a plain std::exception, so RuntimeError::from has to find the concrete type at
// run time. BrowserError and ComError keep their own number and source, and an exception of
// another type is reported as number 5 from "TWBR".
TEST(RuntimeErrors, CaughtAsAnyExceptionTheyKeepTheirNumber) {
    const struct {
        std::function<void()> raise;
        qint32 number;
        QString source;
    } cases[] = {
        {[] {
             throw BrowserError({53, "File not found", "TWBR"});
         },
         53, "TWBR"},
        {[] { throw tw30plus::ComError(tw30plus::kErrPictureMissing, "gone"); },
         tw30plus::kErrPictureMissing, "tw30plus"},
        {[] { throw std::runtime_error("other"); }, 5, "TWBR"},
    };
    for (const auto& c : cases) {
        try {
            c.raise();
            // Reached only when raise() returns without throwing, which would otherwise let the
            // row pass unchecked.
            ADD_FAILURE();
        } catch (const std::exception& e) {
            const RuntimeError error = RuntimeError::from(e);
            EXPECT_EQ(error.number, c.number);
            EXPECT_EQ(error.source, c.source);
        }
    }
}
