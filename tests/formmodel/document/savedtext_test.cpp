/*
 * Checks the text forms in which a saved document keeps its values: line breaks folded into one
 * character, comma-separated items with quoting, print stamps, and parameter lookups with
 * defaults. Tables of rows drive the parameterised suites. The escape and item rows run in both
 * directions, so a change to the writer or the reader alone fails, while the rows for other
 * writers go through the reader only. A seeded random run compares the item reader with a plain
 * character loop for mixes that the tables leave out.
 */
#include "formmodel/document/savedtext.h"
#include "foundation/dates/daynumber.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Both directions are tested, so a row fits only text that survives the round trip. A plain text
// holding U+02D9 itself would not, since decoding turns that character into CR LF.
struct EscapeRow {
    const char* name;
    QString plain;
    QString stored;
};

class LineBreakEscape : public ::testing::TestWithParam<EscapeRow> {};

TEST_P(LineBreakEscape, EncodesCrLfOnlyAndDecodesBack) {
    const EscapeRow& r = GetParam();
    EXPECT_EQ(EncodeLineBreaks(r.plain), r.stored);
    EXPECT_EQ(DecodeLineBreaks(r.stored), r.plain);
}

const QString dot = QString(QChar(0x02D9));

// In cr_before_crlf the first CR has no LF after it and stays, while the second CR and its LF
// become the dot.
INSTANTIATE_TEST_SUITE_P(
    Rows, LineBreakEscape,
    ::testing::Values(EscapeRow{"none", QStringLiteral("ABC"), QStringLiteral("ABC")},
                      EscapeRow{"crlf", QStringLiteral("UL. A 1\r\n00-001 B"), QStringLiteral("UL. A 1") + dot + "00-001 B"},
                      EscapeRow{"two_in_a_row", QStringLiteral("\r\n\r\n"), dot + dot},
                      EscapeRow{"cr_before_crlf", QStringLiteral("a\r\r\nb"), "a\r" + dot + "b"},
                      EscapeRow{"lone_lf_stays", QStringLiteral("a\nb"), QStringLiteral("a\nb")},
                      EscapeRow{"lone_cr_stays", QStringLiteral("a\rb"), QStringLiteral("a\rb")},
                      EscapeRow{"lf_cr_is_no_pair", QStringLiteral("a\n\rb"), QStringLiteral("a\n\rb")}),
    [](const auto& info) { return std::string(info.param.name); });

struct ItemsRow {
    const char* name;
    QStringList items;
    QString joined;
};

class SavedItems : public ::testing::TestWithParam<ItemsRow> {};

TEST_P(SavedItems, JoinQuotesWhereNeededAndSplitReadsItBack) {
    const ItemsRow& r = GetParam();
    EXPECT_EQ(JoinSavedItems(r.items), r.joined);
    EXPECT_EQ(SplitSavedItems(r.joined), r.items);
}

// A comma, a blank or a quote inside an item forces quotes, an equals sign does not. The amount 1
// 234,56 is quoted for both its blank and its comma. An empty item is kept by the comma after it,
// which is how an attribute can follow a missing value.
INSTANTIATE_TEST_SUITE_P(
    Rows, SavedItems,
    ::testing::Values(
        ItemsRow{"bare", {QStringLiteral("ABC")}, QStringLiteral("ABC")},
        ItemsRow{"amount_with_formula", {QStringLiteral("1 234,56"), QStringLiteral("f=1000+234,56")},
                 QStringLiteral("\"1 234,56\",\"f=1000+234,56\"")},
        ItemsRow{"attributes_bare", {QStringLiteral("2"), QStringLiteral("dt=1"), QStringLiteral("hi=1")},
                 QStringLiteral("2,dt=1,hi=1")},
        ItemsRow{"quote_doubled", {QStringLiteral("say \"hi\"")}, QStringLiteral("\"say \"\"hi\"\"\"")},
        ItemsRow{"leading_blank", {QStringLiteral(" x")}, QStringLiteral("\" x\"")},
        ItemsRow{"tab_is_quoted", {QStringLiteral("a\tb")}, QStringLiteral("\"a\tb\"")},
        ItemsRow{"lone_lf_is_quoted", {QStringLiteral("a\nb")}, QStringLiteral("\"a\nb\"")},
        ItemsRow{"empty_value_before_attribute", {QString(), QStringLiteral("dt=1")}, QStringLiteral(",dt=1")},
        ItemsRow{"non_breaking_space_stays_bare", {QStringLiteral("2\u00A0500")}, QStringLiteral("2\u00A0500")}),
    [](const auto& info) { return std::string(info.param.name); });

struct SplitRow {
    const char* name;
    QString text;
    QStringList items;
};

class SplitOtherWriters : public ::testing::TestWithParam<SplitRow> {};

TEST_P(SplitOtherWriters, ReadsWhatOtherWritersMayProduce) {
    EXPECT_EQ(SplitSavedItems(GetParam().text), GetParam().items);
}

// The first row shows why the writer quotes amounts with blanks: bare, 1 234 reads as two items.
// The last row passes the length 3 explicitly, since the text would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitOtherWriters,
    ::testing::Values(SplitRow{"blank_ends_bare_item", QStringLiteral("1 234"), {"1", "234"}},
                      SplitRow{"blanks_around_commas", QStringLiteral("  a ,  b  "), {"a", "b"}},
                      SplitRow{"empty_between_commas", QStringLiteral("a,,b"), {"a", "", "b"}},
                      SplitRow{"comma_at_end", QStringLiteral("a,"), {"a", ""}},
                      SplitRow{"quoted_simple_item", QStringLiteral("\"a\",b"), {"a", "b"}},
                      SplitRow{"unterminated_quote_runs_to_end", QStringLiteral("\"a,b"), {"a,b"}},
                      SplitRow{"text_after_closing_quote", QStringLiteral("\"a\"b"), {"a", "b"}},
                      SplitRow{"nul_is_a_blank", QString::fromUtf16(u"a\0b", 3), {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The reading a character at a time, as items were read before quoted
// runs were taken whole.
QStringList splitCharByChar(const QString& s) {
    // Each turn of the outer loop takes one item, then skips blanks, at most one comma and blanks
    // again. The comma is optional, so "a"b gives a and then b.
    QStringList items;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && IsSavedBlank(s[i]))
        ++i;
    while (i < n) {
        // Stays null when the quotes enclose nothing. An empty bare item comes from mid() below
        // and is empty but not null, a difference the random test compares.
        QString item;
        if (s[i] == u'"') {
            ++i;
            while (i < n) {
                if (s[i] == u'"') {
                    // Two quotes in a row are one quote of the text and the item goes on; a single
                    // one closes it. Four quotes in a row thus read as an item of one quote.
                    if (i + 1 < n && s[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += s[i++];
            }
        } else {
            // A quote inside a bare item is an ordinary character, so a"b is one item.
            const qsizetype start = i;
            while (i < n && !IsSavedBlank(s[i]) && s[i] != u',')
                ++i;
            item = s.mid(start, i - start);
        }
        items << item;
        while (i < n && IsSavedBlank(s[i]))
            ++i;
        if (i < n && s[i] == u',') {
            // A comma as the very last character still opens an empty item: "a," gives two items.
            // With a blank after the comma this test fails, and "a, " gives one.
            if (i + 1 == n)
                items << QString();
            ++i;
            while (i < n && IsSavedBlank(s[i]))
                ++i;
        }
    }
    return items;
}

TEST(SavedItemsEdge, QuotedRunsReadAsCharacterByCharacterWithNullsWhereItWasNull) {
    // Quotes, doubled quotes, commas and blanks in every mix, up to 12 long.
    const char16_t alphabet[] = {u'"', u'"', u'"', u',', u' ', u'a', u'7', u'\u0142', u'\t', u'='};
    // A fixed seed makes each run try the same texts. The unsigned product wraps modulo 2^32, and
    // the upper bits are used because the low bits of such a generator repeat after short periods.
    quint32 seed = 20141231;
    for (int run = 0; run < 20000; ++run) {
        seed = seed * 1103515245u + 12345u;
        const int length = int((seed >> 16) % 13);
        QString text;
        for (int k = 0; k < length; ++k) {
            seed = seed * 1103515245u + 12345u;
            text += QChar(alphabet[(seed >> 16) % std::size(alphabet)]);
        }
        const QStringList expected = splitCharByChar(text);
        const QStringList got = SplitSavedItems(text);
        ASSERT_EQ(got, expected) << text.toStdString();
        // QString compares null and empty as equal, so the list comparison above cannot see this
        // difference. That comparison also guarantees equal sizes, which keeps expected[k] in
        // range.
        for (qsizetype k = 0; k < got.size(); ++k)
            ASSERT_EQ(got[k].isNull(), expected[k].isNull()) << text.toStdString() << " item " << k;
    }
}

// One empty item leaves no text, and no text reads back as no items, so this list does not survive
// the round trip.
TEST(SavedItemsEdge, EmptyValueAloneIsWrittenAsNothing) {
    EXPECT_EQ(JoinSavedItems({QString()}), QString());
    EXPECT_EQ(SplitSavedItems(QString()), QStringList());
}

TEST(PrintStamp, WritesDateAndTimeLeavingOutMidnight) {
    const double day = dayNumberFromDate(QDate(2015, 4, 20)); // 42114
    EXPECT_EQ(day, 42114);
    // The fraction is the share of 86400 seconds: 14:35:10 is second 52510.
    EXPECT_EQ(StampText(day + (14 * 3600 + 35 * 60 + 10) / 86400.0), QStringLiteral("20-04-2015 14:35:10"));
    EXPECT_EQ(StampText(day), QStringLiteral("20-04-2015"));
    // A time a hair before the full second still shows that second.
    EXPECT_EQ(StampText(day + 9.9999 / 86400.0), QStringLiteral("20-04-2015 00:00:10"));
    // Rounding up here would reach 86400, the next midnight, so the text is held at the last
    // second of the same day.
    EXPECT_EQ(StampText(day + 86399.9 / 86400.0), QStringLiteral("20-04-2015 23:59:59"));
}

TEST(PrintStamp, ReadsItsOwnFormAndRefusesAnythingElse) {
    double t = -1;
    ASSERT_TRUE(ReadStampText(QStringLiteral("21-04-2015 09:02:44"), t));
    EXPECT_DOUBLE_EQ(t, 42115 + (9 * 3600 + 2 * 60 + 44) / 86400.0);
    ASSERT_TRUE(ReadStampText(QStringLiteral("20-04-2015"), t));
    EXPECT_EQ(t, 42114);
    // The reader takes one-digit days, months and hours and a time without seconds, though
    // StampText writes none of these.
    ASSERT_TRUE(ReadStampText(QStringLiteral("1-4-2015 9:02"), t));
    EXPECT_DOUBLE_EQ(t, 42095 + (9 * 3600 + 2 * 60) / 86400.0);
    for (const char* bad : {"", "32-04-2015", "29-02-2015", "20-04-2015 24:00:00", "20-04-2015 10:61",
                            "20.04.2015", "20-04-15", "20-04-2015 ", "2015-04-20", "20-04-2015\n"}) {
        // Reset for each text, so the check below shows that a refusal leaves the caller's value
        // alone.
        t = 7;
        EXPECT_FALSE(ReadStampText(QString::fromUtf8(bad), t)) << bad;
        EXPECT_EQ(t, 7) << bad;
    }
}

TEST(DocParams, FallBackToTheRegisteredDefaultsWithoutAReader) {
    SetDocParamReader(nullptr);
    EXPECT_EQ(ReadDocParam(QStringLiteral("FontNameDoc")).toString(), QStringLiteral("Arial"));
    EXPECT_EQ(ReadDocParam(QStringLiteral("FontStyleDoc")).toInt(), 0);
    // An invalid QVariant means that the reader has no value for the key.
    SetDocParamReader([](const QString& key) -> QVariant {
        return key == u"FontNameDoc" ? QVariant(QStringLiteral("Tahoma")) : QVariant();
    });
    EXPECT_EQ(ReadDocParam(QStringLiteral("FontNameDoc")).toString(), QStringLiteral("Tahoma"));
    EXPECT_EQ(ReadDocParam(QStringLiteral("FontColorDoc")).toInt(), 0);
    // The reader outlives the test unless it is cleared, and later lookups would then see Tahoma.
    SetDocParamReader(nullptr);
}

} // namespace
