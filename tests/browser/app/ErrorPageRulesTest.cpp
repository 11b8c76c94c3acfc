// The library's error pages stand for the address that failed: never a page of their own.
#include <gtest/gtest.h>

#include "browser/navigation/PageUrl.h"

using namespace tw::browser;

namespace {
const QString kBlank = "res://tw30plus.dll/blank.htm";
const QString kFailed = "http://gone.example/a?b=1";
}  // namespace

TEST(ErrorPageRules, EveryLibraryErrorPageIsNoPage) {
    const char* const pages[] = {
        "dnserror.htm", "navcancl.htm", "http_403.htm", "http_404.htm", "http_500.htm",
        "offcancl.htm", "framerr.htm",  "repost.htm",   "syntax.htm",   "certerr.htm?problem=201",
        "DNSERROR.HTM"};
    for (const char* page : pages) {
        const QString bare = "res://tw30plus.dll/" + QString::fromLatin1(page);
        const QString withFailed = bare + "#" + kFailed;
        SCOPED_TRACE(withFailed.toStdString());
        EXPECT_TRUE(isLibraryErrorPage(withFailed));
        EXPECT_TRUE(isLibraryErrorPage(bare));
        EXPECT_EQ(shownAddress(withFailed), kFailed);

        // Mode 0 empties it, as it does the old library's pages; mode 2 keeps the text.
        for (const QString& address : {withFailed, bare}) {
            QString plain = address;
            EXPECT_FALSE(isValidPageUrl(plain, 0, kBlank));
            EXPECT_EQ(plain, "");
            QString source = address;
            EXPECT_FALSE(isValidPageUrl(source, 2, kBlank));
            EXPECT_EQ(source, address);
        }
        // After a navigation the failed address stands in for the page.
        QString completed = withFailed;
        EXPECT_FALSE(isValidPageUrl(completed, 1, kBlank));
        EXPECT_EQ(completed, kFailed);
    }
}

TEST(ErrorPageRules, OtherAddressesKeepTheirOwnRules) {
    struct Case {
        QString address;
        bool page;  // mode 0
        QString shown;
    };
    const Case cases[] = {
        // The library's other pages are what they always were.
        {"res://tw30plus.dll/gohome.htm", true, "res://tw30plus.dll/gohome.htm"},
        {"res://tw30plus.dll/gohome.htm#top", true, "res://tw30plus.dll/gohome.htm#top"},
        {"res://tw30plus.dll/twwinfo2.htm", true, "res://tw30plus.dll/twwinfo2.htm"},
        {"res://tw30plus.dll/custom/rid_wilogo", true, "res://tw30plus.dll/custom/rid_wilogo"},
        // An error page's name elsewhere is not the library's error page.
        {"res://other.dll/dnserror.htm#" + kFailed, true,
         "res://other.dll/dnserror.htm#" + kFailed},
        {"res://tw30plus.dll/gifs/dnserror.htm", true, "res://tw30plus.dll/gifs/dnserror.htm"},
        {"res://tw30plus.dll/dnserror.html", true, "res://tw30plus.dll/dnserror.html"},
        {"http://a.example/dnserror.htm#x", true, "http://a.example/dnserror.htm#x"},
        {"http://a.example/page#part", true, "http://a.example/page#part"},
        {"file:///tmp/http_404.htm", true, "file:///tmp/http_404.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_FALSE(isLibraryErrorPage(c.address));
        EXPECT_EQ(shownAddress(c.address), c.shown);
        QString address = c.address;
        EXPECT_EQ(isValidPageUrl(address, 0, kBlank), c.page);
        EXPECT_EQ(address, c.address);
    }
}
