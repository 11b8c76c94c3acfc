// The options dialog's rules without its widgets: the check list and its bits, the checks of
// a page, the days to keep, the program list and the page texts.
#include <gtest/gtest.h>

#include "browser/dialogs/OptionsModel.h"

using tw::browser::OptionsModel;
using tw::browser::OptionsValues;
using Problem = OptionsModel::Problem;

namespace {

// The text has to match exactly; -1 means there is no such entry. The looked-up position is used
// instead of a fixed one, so a test does not depend on the order of the list.
int entryOf(const QString& text) {
    const auto& list = OptionsModel::checkList();
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].text == text) return i;
    }
    return -1;
}

}  // namespace

TEST(OptionsModel, AllDownloadEntriesShowCheckedWhenTheirBitsAreSet) {
    OptionsValues v;
    // 0x7fffffff sets every bit except the sign, and so stays clear of -1, which stands for never
    // set. A ticked entry means a set bit, whether it is worded as Disable or as Show.
    v.downloadCtrl = 0x7fffffff;
    // With no host bits set, the host entries show whether the two values are kept apart.
    v.hostInfo = 0;
    const auto& list = OptionsModel::checkList();
    ASSERT_EQ(list.size(), 19);
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].kind == OptionsModel::Kind::DownloadFlag) {
            EXPECT_TRUE(OptionsModel::checked(v, i)) << list[i].text.toStdString();
        }
        if (list[i].kind == OptionsModel::Kind::HostFlag) {
            EXPECT_FALSE(OptionsModel::checked(v, i)) << list[i].text.toStdString();
        }
    }
}

TEST(OptionsModel, UncheckingOneEntryClearsOnlyItsBit) {
    struct Case {
        const char* text;
        qint32 download;
        qint32 host;
    };
    // Each entry reaches one bit of one value. Starting from 128 | 16 = 144, the flat scroll bars
    // leave 16 and the script entry leaves 128, while the download value stays whole; the first
    // three rows are the reverse.
    const Case cases[] = {
        {"Disable Java", 0x7fffffff & ~256, 128 | 16},
        {"Show pictures", 0x7fffffff & ~16, 128 | 16},
        {"Do not perform any client pull operations", 0x7fffffff & ~0x20000000, 128 | 16},
        {"Always use flat scroll bars", 0x7fffffff, 16},
        {"Do not execute any script when loading pages", 0x7fffffff, 128},
    };
    for (const Case& c : cases) {
        OptionsValues v;
        v.downloadCtrl = 0x7fffffff;
        v.hostInfo = 128 | 16;
        const int entry = entryOf(QString::fromLatin1(c.text));
        ASSERT_GE(entry, 0) << c.text;
        OptionsModel::setChecked(v, entry, false);
        EXPECT_EQ(v.downloadCtrl, c.download) << c.text;
        EXPECT_EQ(v.hostInfo, c.host) << c.text;
        OptionsModel::setChecked(v, entry, true);
        EXPECT_EQ(v.downloadCtrl, 0x7fffffff) << c.text;
        EXPECT_EQ(v.hostInfo, 128 | 16) << c.text;
    }
    // Popups are kept in a bool of their own. [Browsing] is a heading: ticking it has no effect
    // and it reads as unticked.
    OptionsValues v;
    OptionsModel::setChecked(v, entryOf("Allow PopUp Windows"), true);
    OptionsModel::setChecked(v, entryOf("[Browsing]"), true);
    EXPECT_TRUE(v.allowPopups);
    EXPECT_FALSE(OptionsModel::checked(v, entryOf("[Browsing]")));
}

TEST(OptionsModel, PageChecks) {
    struct Case {
        int page;
        bool keep;
        const char* days;
        bool netscape;
        const char* path;
        Problem expected;
    };
    // Only the given page is checked: Settings passes with days and path both empty, and Advanced
    // passes without days. Zero is judged by number, so 000 is DaysZero, and blanks count as
    // missing.
    const Case cases[] = {
        {OptionsModel::General, true, "", false, "", Problem::DaysMissing},
        {OptionsModel::General, true, "  ", false, "", Problem::DaysMissing},
        {OptionsModel::General, true, "0", false, "", Problem::DaysZero},
        {OptionsModel::General, true, "000", false, "", Problem::DaysZero},
        {OptionsModel::General, true, "30", false, "", Problem::None},
        {OptionsModel::General, false, "", false, "", Problem::None},
        {OptionsModel::Advanced, true, "", true, "/no/such/file.htm", Problem::NetscapeFileMissing},
        {OptionsModel::Advanced, true, "", true, "/exists.htm", Problem::None},
        {OptionsModel::Advanced, true, "", false, "/no/such/file.htm", Problem::None},
        {OptionsModel::Settings, true, "", true, "", Problem::None},
    };
    for (const Case& c : cases) {
        OptionsValues v;
        v.keepHistory = c.keep;
        v.historyDays = QString::fromLatin1(c.days);
        v.useNetscapeBmks = c.netscape;
        v.netscapeBmkPath = QString::fromLatin1(c.path);
        // Existence is asked of the passed function, so the rows need no file on disk.
        EXPECT_EQ(
            OptionsModel::validate(c.page, v, [](const QString& p) { return p == "/exists.htm"; }),
            c.expected)
            << c.page << " " << c.days << " " << c.path;
    }
}

TEST(OptionsModel, DaysToSave) {
    struct Case {
        bool keep;
        const char* days;
        qint32 expected;
    };
    // Not keeping gives 0 whatever the days say, and no days while keeping gives 365. 99999999999
    // does not fit in 32 bits and ends at the largest value, 2147483647.
    const Case cases[] = {{false, "30", 0},
                          {true, "", 365},
                          {true, "0", 0},
                          {true, "45", 45},
                          {true, "99999999999", 0x7fffffff}};
    for (const Case& c : cases) {
        OptionsValues v;
        v.keepHistory = c.keep;
        v.historyDays = QString::fromLatin1(c.days);
        EXPECT_EQ(OptionsModel::historyDaysToSave(v), c.expected) << c.days;
    }
}

TEST(OptionsModel, AtMostThreeProgramsEachOnce) {
    OptionsValues v;
    EXPECT_TRUE(OptionsModel::addProgram(v, "/bin/a"));
    // The duplicate is turned down with one program listed, /bin/d because three are; neither
    // changes the list.
    EXPECT_FALSE(OptionsModel::addProgram(v, "/bin/a"));
    EXPECT_TRUE(OptionsModel::addProgram(v, "/bin/b"));
    EXPECT_TRUE(OptionsModel::addProgram(v, "/bin/c"));
    EXPECT_FALSE(OptionsModel::addProgram(v, "/bin/d"));
    EXPECT_EQ(v.programs, QStringList({"/bin/a", "/bin/b", "/bin/c"}));
}

TEST(OptionsModel, PageTexts) {
    EXPECT_EQ(OptionsModel::infoText(OptionsModel::Settings),
              "This page allows you to set various Browser related options.");
    EXPECT_EQ(OptionsModel::infoText(OptionsModel::Security),
              "On this page you can set options related to Tidewake Security.");
    EXPECT_TRUE(OptionsModel::infoText(OptionsModel::General)
                    .startsWith("On this page you can adjust the Browser's Home Page and History "
                                "settings.\n"));
    // There are five pages, 0 to 4, so 9 gets the fallback text.
    EXPECT_EQ(OptionsModel::infoText(9), "No Info available.");
    // The order is that of the page numbers: Settings is 2 and Advanced 4 in the dialog.
    EXPECT_EQ(OptionsModel::pageNames(),
              QStringList({"General", "Appearance", "Settings", "Security", "Advanced"}));
}
