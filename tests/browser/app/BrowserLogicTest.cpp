/*
 * Checks three pieces of browser logic on plain values, with no browser window opened: the list of
 * window handles, the check of a page address, and the reading of settings values. The address
 * check rewrites its argument, so its table holds both the verdict and the text left behind. The
 * settings cases separate a missing value from 0, from a blank and from text that is no number.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "browser/navigation/PageUrl.h"
#include "browser/program/SettingsValue.h"
#include "browser/program/WindowList.h"

using namespace tw::browser;

// The 0 at the front is there from the start and stays when the last window is gone. One call must
// leave no 20 although it was appended twice, and an unknown handle such as 99 changes nothing.
TEST(WindowList, RegisterAppendUnregister) {
    WindowList list;
    EXPECT_EQ(list.handles(), (QList<quintptr>{0}));
    list.registerFirstWindow(10);
    list.append(20);
    list.append(30);
    list.append(20);
    list.unregisterWindow(20);
    EXPECT_EQ(list.handles(), (QList<quintptr>{0, 10, 30}));
    list.unregisterWindow(99);
    EXPECT_EQ(list.handles(), (QList<quintptr>{0, 10, 30}));
    list.unregisterWindow(10);
    list.unregisterWindow(30);
    EXPECT_EQ(list.handles(), (QList<quintptr>{0}));
}

TEST(IsValidPageUrl, TableOfAddresses) {
    const QString blank = "res://tw30plus.dll/blank.htm";
    QTemporaryDir dir;
    struct Case {
        QString address;
        int mode;
        bool valid;
        QString after;
    };
    // The shdoclc.dll address is refused in both of its rows, but mode 0 empties it and mode 2
    // keeps it. QChar(1) cuts off the tail behind it, while a text that starts with QChar(0) is
    // refused and left as it was.
    const Case cases[] = {
        {"  http://a.example/x  ", 0, true, "http://a.example/x"},
        {"", 0, false, ""},
        {"   ", 1, false, ""},
        {"about:blank", 0, false, ""},
        {"ABOUT:BLANK", 1, false, "ABOUT:BLANK"},
        {blank, 0, false, ""},
        {"RES://TW30PLUS.DLL/BLANK.HTM", 2, false, "RES://TW30PLUS.DLL/BLANK.HTM"},
        {"http:///", 0, false, ""},
        {"res://tw30plus.dll/dnserror.htm#http://gone.example/", 1, false, "http://gone.example/"},
        {"res://tw30plus.dll/gohome.htm", 1, false, "res://tw30plus.dll/gohome.htm"},
        {"res://tw30plus.dll/gohome.htm", 0, true, "res://tw30plus.dll/gohome.htm"},
        {"res://shdoclc.dll/dnserror.htm#http://x/", 0, false, ""},
        {"res://shdoclc.dll/dnserror.htm#http://x/", 2, false,
         "res://shdoclc.dll/dnserror.htm#http://x/"},
        {"file://" + dir.path(), 2, false, "file://" + dir.path()},
        {"file://" + dir.path(), 0, true, "file://" + dir.path()},
        {QString("http://a.example/") + QChar(1) + "tail", 0, true, "http://a.example/"},
        {QString(QChar(0)) + "x", 0, false, QString(QChar(0)) + "x"},
    };
    for (const Case& c : cases) {
        // A fresh copy, because the check writes to its argument and the table is const.
        QString address = c.address;
        EXPECT_EQ(isValidPageUrl(address, c.mode, blank), c.valid)
            << c.address.toStdString() << " mode " << c.mode;
        EXPECT_EQ(address, c.after) << c.address.toStdString() << " mode " << c.mode;
    }
}

TEST(SettingsValue, MissingNumbersAndSwitches) {
    const QVariant nul = QString(QChar(0));
    EXPECT_TRUE(isMissingValue(QString()));
    EXPECT_TRUE(isMissingValue(nul));
    EXPECT_FALSE(isMissingValue(0));
    EXPECT_FALSE(isMissingValue(QString(" ")));

    EXPECT_EQ(integerValue(QString(" 12 ")), 12);
    EXPECT_EQ(integerValue(64), 64);
    EXPECT_EQ(integerValue(QString("-3")), -3);
    EXPECT_EQ(integerValue(QString("2.5")), 2);  // half to even
    EXPECT_EQ(integerValue(QString("x")), std::nullopt);
    EXPECT_EQ(integerValue(QString("")), std::nullopt);
    EXPECT_EQ(integerValue(nul), std::nullopt);

    // Off only as the number 0, also when stored as text.
    EXPECT_FALSE(switchOn(0));
    EXPECT_FALSE(switchOn(QString("0")));
    EXPECT_TRUE(switchOn(QString("no")));
    // A missing value counts as on, although integerValue finds no number in it.
    EXPECT_TRUE(switchOn(nul));
    EXPECT_TRUE(switchOn(1));
    EXPECT_TRUE(switchOn(-1));
}
