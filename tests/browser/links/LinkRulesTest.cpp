// The links bar's rules: naming a new link and the link editor's fields, without any window.
#include <gtest/gtest.h>

#include "browser/links/LinkEditorModel.h"
#include "browser/links/LinkNaming.h"
#include "tests/support/TestEnvironment.h"

using namespace tw::browser;

// Covers the two ways a text is shortened: tooltips are cut by character count, while link names
// are cut by measured width through a function the caller passes in.
TEST(AddToLinksRules, TooltipAndName) {
    tw::test::TestEnvironment env;
    const QString forty = QString(40, 'a');
    // One character past the limit: 41 characters become the first 37 plus three dots, which is 40
    // again, while a text of exactly 40 stays whole.
    const QString fortyOne = QString(40, 'a') + 'b';
    EXPECT_EQ(LinkNaming::tooltipFor(forty), forty);
    EXPECT_EQ(LinkNaming::tooltipFor(fortyOne), QString(37, 'a') + "...");
    // 100 twips a character: 2000 twips hold 20, so 10 from each end.
    const auto width = [](const QString& t) { return t.size() * 100.0; };
    // The text has 32 characters, so it measures 3200 twips and is too wide for a name. The
    // tooltip keeps it whole because it is under 41 characters.
    const LinkRecord link =
        LinkNaming::newLink("Harbour tides and currents today", "http://h.example/", width);
    EXPECT_EQ(link.name, "Harbour ti...ents today");
    EXPECT_EQ(link.tooltip, "Harbour tides and currents today");
    EXPECT_EQ(link.address, "http://h.example/");
    EXPECT_EQ(LinkNaming::newLink("Short", "x", width).name, "Short");
}

TEST(LinkEditorRules, ValidationMessages) {
    tw::test::TestEnvironment env;
    LinkEditorModel model;
    // With two links stored, position 3 is the slot just after the last one and is accepted, while
    // 4 is reported as invalid.
    model.links = {{"A", "http://a.example/", ""}, {"B", "http://b.example/", ""}};
    struct Case {
        QString name, url, position, trimmedPosition;
        QStringList failed;
    };
    const Case cases[] = {
        {"N", "U", " 3 ", "3", {}},
        {" ", "U", "1", "1", {"Link Name"}},
        {"N", "", "4", "4", {"Link URL", "Link Bar Position"}},
        {"N", "U", "0", "0", {"Link Bar Position"}},
        {"N", "U", "00", "00", {"Link Bar Position"}},
        {"", " ", "", "", {"Link Name", "Link URL", "Link Bar Position"}},
    };
    for (const Case& c : cases) {
        // invalidFields trims the position in place, so it gets a copy of its own: " 3 " must come
        // back as "3".
        QString position = c.position;
        EXPECT_EQ(model.invalidFields(c.name, c.url, position), c.failed)
            << c.position.toStdString();
        EXPECT_EQ(position, c.trimmedPosition);
    }
    EXPECT_EQ(LinkEditorModel::invalidMessage({"Link Name", "Link Bar Position"}),
              "You have entered invalid values for the\nfollowing fields:\n\nLink Name\nLink Bar "
              "Position\n\n"
              "Please correct this data.");
}

TEST(LinkEditorRules, UpdateMovesAndDeleteCompacts) {
    tw::test::TestEnvironment env;
    LinkEditorModel model;
    model.links = {{"A", "a", ""}, {"B", "b", ""}, {"C", "c", ""}};
    // Indexes count from 0 and positions from 1: moving index 0 to position 3 returns the new
    // index 2.
    EXPECT_EQ(model.update(0, {"A2", "a", ""}, 3), 2);
    EXPECT_EQ(model.entries(), (QStringList{"1. B", "2. C", "3. A2"}));
    // Index -1 adds a link instead of replacing one, so the list grows from three entries to four.
    EXPECT_EQ(model.update(-1, {"N", "n", ""}, 1), 0);
    EXPECT_EQ(model.entries(), (QStringList{"1. N", "2. B", "3. C", "4. A2"}));
    model.remove(1);
    EXPECT_EQ(model.entries(), (QStringList{"1. N", "2. C", "3. A2"}));
}
