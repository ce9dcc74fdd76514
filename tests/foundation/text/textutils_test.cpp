/*
 * Fixes the behaviour of small text helpers: splitting pairs and URLs, padding, shortening,
 * removing and trimming characters, upper-casing, wrapping to lines and describing date patterns.
 * The tests share no state, and the expected texts settle the edge cases, such as empty input or a
 * missing separator.
 */
#include "foundation/text/textutils.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

struct PairCase {
    const char* text;
    const char* name;
    const char* value;
};

// "abc" and "key=" both give an empty value, so ValueOfPair alone cannot tell a missing = from an
// empty value.
TEST(NameValuePair, SplitsAtFirstEquals)
{
    const PairCase cases[] = {
        {"a=b=c", "a", "b=c"},
        {"abc", "abc", ""},
        {"=x", "", "x"},
        {"key=", "key", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameOfPair(QString::fromUtf8(c.text)), QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(ValueOfPair(QString::fromUtf8(c.text)), QString::fromUtf8(c.value)) << c.text;
    }
}

TEST(PadLeft, FillsToLengthAndLeavesLongerTexts)
{
    EXPECT_EQ(PadLeftZeros("7", 3), "007");
    EXPECT_EQ(PadLeftZeros("1234", 3), "1234");
    EXPECT_EQ(PadLeftWide("ab", 4), "  ab");
    EXPECT_EQ(PadLeftChar(u'*', QString(), 2), "**");
    EXPECT_EQ(PadLeftWide("ab", -5), "ab");
}

TEST(NullTerminated, NullGivesEmptyAnd8BitIsCodePage1250)
{
    EXPECT_TRUE(PAnsiToStr(nullptr).isEmpty());
    EXPECT_TRUE(PWideToStr(nullptr).isEmpty());
    // The literal is split before the d, which is a hex digit and would otherwise be read as part
    // of the \xF3 escape.
    EXPECT_EQ(PAnsiToStr("\xB3\xF3" "d\x9F"), QString::fromUtf8("łódź"));
    EXPECT_EQ(PWideToStr(u"żółw"), QString::fromUtf8("żółw"));
}

TEST(StripBlanks, RemovesBlanksAndNonBreakingSpaces)
{
    EXPECT_EQ(StripBlanks(QString::fromUtf8("1 234\u00A0567 zł")), QString::fromUtf8("1234567zł"));
    EXPECT_EQ(RemoveChar("1.234.567", u'.'), "1234567");
}

TEST(ShortenText, CutsToLimitIncludingSuffix)
{
    // The suffix counts towards the limit: 5 less 3 dots leaves 2 letters.
    EXPECT_EQ(ShortenText("abcdefgh", 5, "..."), "ab...");
    EXPECT_EQ(ShortenText("abcde", 5, "..."), "abcde");
    EXPECT_EQ(ShortenText("abc", 5, "..."), "abc");
    // A suffix longer than the limit leaves only the suffix.
    EXPECT_EQ(ShortenText("abcdef", 2, "..."), "...");
}

TEST(RemoveTexts, CaseInsensitiveInListOrder)
{
    // The entries are applied one after another. "ma " takes out "MA ", then "KOTA" goes and
    // leaves two blanks; the last "ma" has no blank after it and stays.
    EXPECT_EQ(RemoveTexts("Ala MA kota ma", {"ma ", "KOTA"}), "Ala  ma");
    // An empty entry removes nothing (and must not loop).
    EXPECT_EQ(RemoveTexts("abc", {QString()}), "abc");
}

// Trimming works on both ends and ignores the meaning of a number: 100 becomes 1 and a minus sign
// is lost, while the inner 0 of 105 and the comma in 12,50 stay.
TEST(TrimLowChars, TrimsControlsPunctuationAndZeros)
{
    EXPECT_EQ(TrimLowChars("0,00"), "");
    EXPECT_EQ(TrimLowChars(" 105 "), "105");
    EXPECT_EQ(TrimLowChars("100"), "1");
    EXPECT_EQ(TrimLowChars("\t007\r\n"), "7");
    EXPECT_EQ(TrimLowChars(QString::fromUtf8("-12,50 zł")), QString::fromUtf8("12,50 zł"));
}

TEST(UpperCase, FullMappingAndCodePage1250Rules)
{
    EXPECT_EQ(WideUpperCaseFull(QString::fromUtf8("straße żółć")), QString::fromUtf8("STRASSE ŻÓŁĆ"));
    // ß and µ have no upper case in code page 1250; characters outside it
    // are kept as they are.
    EXPECT_EQ(WideAnsiUpperCase(QString::fromUtf8("straße żółć µ я")), QString::fromUtf8("STRAßE ŻÓŁĆ µ я"));
}

struct UrlCase {
    const char* url;
    const char* withoutAnchor;
    const char* anchor;
};

// A # after the ? is not an anchor, yet the text is still cut at the ?. With no # at all, the
// query stays in the address.
TEST(UrlAnchor, SplitsAtHashAndQuery)
{
    const UrlCase cases[] = {
        {"a.htm#b?c", "a.htm", "b"},
        {"a.htm?x#b", "a.htm", ""},
        {"a.htm?x", "a.htm?x", ""},
        {"a.htm#b", "a.htm", "b"},
        {"#top", "", "top"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlWithoutAnchor(c.url), c.withoutAnchor) << c.url;
        EXPECT_EQ(UrlAnchor(c.url), c.anchor) << c.url;
    }
}

TEST(WrapToLines, BreaksAtBlankNearestToEqualLengths)
{
    EXPECT_EQ(WrapToLines("ala ma kota", 2), "ala ma\r\nkota");
    // A third of 26 characters is about 8, so the blank at 9 is nearest. Half of the 16 left is 8,
    // and the blank at 11 is nearer than the one at 4.
    EXPECT_EQ(WrapToLines("jeden dwa trzy cztery piec", 3), "jeden dwa\r\ntrzy cztery\r\npiec");
    EXPECT_EQ(WrapToLines("ala ma kota", 1), "ala ma kota");
    EXPECT_EQ(WrapToLines("bezspacji", 3), "bezspacji");
}

TEST(WrapToLines, LongWordAfterEarlyBlankMovesBreakOn)
{
    // Target 9: the blanks at 2 and 16 are equally far, but breaking at 2
    // would leave a line of two letters.
    EXPECT_EQ(WrapToLines("ab cdefghijklmnop q", 2), "ab cdefghijklmnop\r\nq");
}

// The second argument replaces the separators of the pattern, and an empty one keeps them. A run
// of one letter gives one word, whatever its length.
TEST(DateFormatHint, NamesTheParts)
{
    EXPECT_EQ(DateFormatHint("dd.mm.yyyy", "."), QString::fromUtf8("dzień.miesiąc.rok"));
    EXPECT_EQ(DateFormatHint("yyyy/mm/dd", "-"), QString::fromUtf8("rok-miesiąc-dzień"));
    EXPECT_EQ(DateFormatHint("d.m.yy", ""), QString::fromUtf8("dzień.miesiąc.rok"));
    // Upper-case letters of the pattern are parts too, not separators.
    EXPECT_EQ(DateFormatHint("dd-MM-yyyy", "."), QString::fromUtf8("dzień.miesiąc.rok"));
}

} // namespace
