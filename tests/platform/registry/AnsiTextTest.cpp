/*
 * Checks the conversion between byte strings and QString in both directions. Decoding reads the
 * bytes as UTF-8 when the whole sequence is valid and otherwise as Windows-1252, one character per
 * byte. Encoding writes UTF-8, with a variant that cuts the result to a byte limit. Two tables
 * feed parameterized tests that compare the result with the expected text or bytes.
 */
#include <gtest/gtest.h>

#include "platform/text/AnsiText.h"

namespace tw::platform {
namespace {

// Builds the text from UTF-16 code units, so that invisible control characters stand in the table
// as numbers.
QString chars(std::initializer_list<char16_t> codes) {
    QString text;
    for (const char16_t c : codes) text.append(QChar(c));
    return text;
}

struct DecodeCase {
    // Becomes part of the test's name, so it must be unique within the table and use letters,
    // digits or underscores.
    const char* label;
    QByteArray bytes;
    QString text;
};

class DecodeAnsi : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeAnsi, ReadsUtf8ElseWindows1252) {
    EXPECT_EQ(decodeAnsi(GetParam().bytes), GetParam().text);
}

// In the surrogate row ED, A0 and 80 become U+00ED, U+00A0 and U+20AC: three bytes, three
// characters.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeAnsi,
    ::testing::Values(
        DecodeCase{"Ascii", "Main", "Main"},
        DecodeCase{"Utf8", "caf\xC3\xA9 \xE2\x82\xAC", QString::fromUtf8("café €")},
        DecodeCase{"Utf8FourBytes", "\xF0\x9F\x98\x80", QString::fromUtf8("😀")},
        DecodeCase{"Latin1Byte", "caf\xE9", QString::fromUtf8("café")},
        DecodeCase{"EuroSign", "\x80", QString(QChar(0x20AC))},
        DecodeCase{"QuotesAndDashes", "\x93x\x94\x96\x97",
                   QString::fromUtf16(u"\u201Cx\u201D\u2013\u2014")},
        DecodeCase{"LastOfTable", "\x9F", QString(QChar(0x0178))},
        DecodeCase{"UnassignedByteKeepsItsCode", "\x81\x8D\x8F\x90\x9D",
                   chars({0x81, 0x8D, 0x8F, 0x90, 0x9D})},
        // One invalid sequence makes the whole text 1252, also its UTF-8-looking part.
        DecodeCase{"MixedIsWindows1252", "\xC3\xA9\xE9", QString::fromUtf8("Ã©é")},
        DecodeCase{"OverlongIsInvalid", "\xC0\xAF", QString::fromUtf8("À¯")},
        DecodeCase{"EncodedSurrogateIsInvalid", "\xED\xA0\x80", chars({0xED, 0xA0, 0x20AC})},
        DecodeCase{"AboveUnicodeIsInvalid", "\xF4\x90\x80\x80",
                   chars({0xF4, 0x90, 0x20AC, 0x20AC})},
        DecodeCase{"TruncatedIsInvalid", "a\xE2\x82", QString::fromUtf16(u"a\u00E2\u201A")}),
    [](const auto& info) { return std::string(info.param.label); });

struct FitCase {
    const char* label;
    QString text;
    int maxBytes;
    QByteArray expected;
};

class EncodeAnsiFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(EncodeAnsiFitting, CutsAtACharacterBoundary) {
    EXPECT_EQ(encodeAnsiFitting(GetParam().text, GetParam().maxBytes), GetParam().expected);
}

// The limit counts bytes, not characters: "a😀" needs 1 + 4 = 5, so with 4 the whole emoji goes and
// "a" remains. Zero and negative limits give an empty result.
INSTANTIATE_TEST_SUITE_P(
    Table, EncodeAnsiFitting,
    ::testing::Values(FitCase{"FitsWhole", "abc", 3, "abc"}, FitCase{"CutAscii", "abc", 2, "ab"},
                      FitCase{"TwoByteCharacterNotSplit", QString::fromUtf8("aé"), 2, "a"},
                      FitCase{"TwoByteCharacterFits", QString::fromUtf8("aé"), 3, "a\xC3\xA9"},
                      FitCase{"SurrogatePairNotSplit", QString::fromUtf8("a😀"), 4, "a"},
                      FitCase{"SurrogatePairFits", QString::fromUtf8("a😀"), 5, "a\xF0\x9F\x98\x80"},
                      FitCase{"Zero", "abc", 0, ""}, FitCase{"Negative", "abc", -1, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(EncodeAnsi, WritesUtf8) {
    EXPECT_EQ(encodeAnsi(QString::fromUtf8("Ärger €")), QByteArray("\xC3\x84rger \xE2\x82\xAC"));
}

}  // namespace
}  // namespace tw::platform
