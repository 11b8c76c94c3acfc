// The download-control boxes of the options: -1 (never set) shows the engine's defaults and
// stays -1 until a box changes, and a change writes only its own bit.
#include <gtest/gtest.h>

#include "browser/dialogs/OptionsModel.h"
#include "platform/webview/EngineFlags.h"

using tw::browser::OptionsModel;
using tw::browser::OptionsValues;
using tw::platform::EngineFlags;

namespace {

int entryOf(const QString& text) {
    const auto& list = OptionsModel::checkList();
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].text == text) return i;
    }
    return -1;
}

struct Box {
    const char* text;
    qint32 bit;
    bool shownForUnset;
};

// Every download-control box, and what it shows when nothing was ever set.
const Box kBoxes[] = {
    {"Don't display frames", 4096, false},
    {"Do not perform any client pull operations", 0x20000000, false},
    {"Disable Java", 256, false},
    {"Do not run any scripts", 128, false},
    {"Do not run ActiveX controls", 512, false},
    {"Do not download ActiveX controls", 1024, false},
    {"Play sounds in web pages", 64, true},
    {"Play videos in web pages", 32, true},
    {"Show pictures", 16, true},
};

// What OK does: every box is written back as it is shown, `changed` toggled.
qint32 okAfterToggling(qint32 stored, int changed) {
    OptionsValues v;
    v.downloadCtrl = stored;
    const OptionsValues shown = v;
    const auto& list = OptionsModel::checkList();
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].kind != OptionsModel::Kind::DownloadFlag) continue;
        const bool on = OptionsModel::checked(shown, i);
        OptionsModel::setChecked(v, i, i == changed ? !on : on);
    }
    return v.downloadCtrl;
}

}  // namespace

TEST(DownloadControl, NeverSetShowsTheEngineDefaults) {
    OptionsValues v;
    v.downloadCtrl = -1;
    for (const Box& b : kBoxes) {
        const int entry = entryOf(QString::fromLatin1(b.text));
        ASSERT_GE(entry, 0) << b.text;
        EXPECT_EQ(OptionsModel::checked(v, entry), b.shownForUnset) << b.text;
    }
    // Nothing touched: OK keeps "never set".
    EXPECT_EQ(okAfterToggling(-1, -1), -1);
}

TEST(DownloadControl, OneBoxChangesOnlyItsBit) {
    for (const Box& b : kBoxes) {
        const int entry = entryOf(QString::fromLatin1(b.text));
        ASSERT_GE(entry, 0) << b.text;
        // From never set: the value becomes explicit, the other bits being the defaults.
        const qint32 fromUnset = okAfterToggling(-1, entry);
        EXPECT_EQ(fromUnset, EngineFlags::kDefaults ^ b.bit) << b.text;
        for (const Box& other : kBoxes) {
            if (other.bit == b.bit) continue;
            OptionsValues after;
            after.downloadCtrl = fromUnset;
            EXPECT_EQ(OptionsModel::checked(after, entryOf(QString::fromLatin1(other.text))),
                      other.shownForUnset)
                << b.text << " touched, " << other.text << " changed";
        }
        // Toggled back, the defaults hold again, now written out.
        EXPECT_EQ(okAfterToggling(fromUnset, entry), EngineFlags::kDefaults) << b.text;

        // From explicit values: set and cleared, nothing else moves.
        const qint32 others = 0x7fffffff & ~b.bit;
        EXPECT_EQ(okAfterToggling(others, entry), others | b.bit) << b.text;
        EXPECT_EQ(okAfterToggling(others | b.bit, entry), others) << b.text;
        EXPECT_EQ(okAfterToggling(b.bit, entry), 0) << b.text;
        EXPECT_EQ(okAfterToggling(0, entry), b.bit) << b.text;
    }
}

TEST(DownloadControl, TheEngineReadsNeverSetAsItsDefaults) {
    EXPECT_EQ(EngineFlags::inForce(-1), EngineFlags::kDefaults);
    EXPECT_EQ(EngineFlags::inForce(-1) & EngineFlags::kNoScripts, 0);
    EXPECT_EQ(EngineFlags::inForce(-1) & EngineFlags::kNoFrames, 0);
    EXPECT_NE(EngineFlags::inForce(-1) & EngineFlags::kPictures, 0);
    EXPECT_EQ(EngineFlags::inForce(0), 0);
    EXPECT_EQ(EngineFlags::inForce(-1 & ~4096), -1 & ~4096);
}
