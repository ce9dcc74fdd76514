/*
 * Checks how a form's box turns typed text into a value and a value into shown text, and how it
 * reads and writes the system form. Two tables run through a box of a small document: one sets
 * text and looks at the value and error, the other sets a value and looks at the text. The rest
 * compares the conversion functions with slower ways of getting the same answer, over many texts
 * and amounts drawn from fixed seeds, so a failure comes back on the next run. Amounts are counted
 * in ten-thousandths of a złoty throughout: 12,50 is 125000.
 */
#include "boxtestdoc.h"
#include "../../support/seededamount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

using namespace orv;
using orv::test::BoxDoc;
using orv::test::seededAmount;
using orv::test::typedText;

namespace {

// --- typed text to value ---------------------------------------------------------

struct ReadCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    TDataType type;
    uint8_t decimal;
    char16_t th;         // document thousands separator
    // Empty leaves the box with the date format it has by itself.
    const char* format;  // shown date format
    const char* text;
    // Refused text is kept as typed, so the user can correct it; an accepted date is rewritten in
    // the shown form.
    const char* value;   // the value text kept by the box
    // Amounts appear here in ten-thousandths, dates as year-month-day whatever the shown format;
    // refused amounts and numbers give 0.
    const char* typed;   // typedText of the box
    TFormulError error;
};

class TextToValue : public ::testing::TestWithParam<ReadCase> {};

// The separator and the format are set before the text, because SetValue reads the text by the
// settings in force at that moment.
TEST_P(TextToValue, DerivesTypedValueAndError) {
    const auto& c = GetParam();
    BoxDoc d;
    d.doc.DefThSeparator = QChar(c.th);
    TFormulField* f = d.box(QStringLiteral("1"), c.type, c.decimal);
    // Looks at the first character: an empty string ends at once and skips the block.
    if (*c.format) {
        // A box reads by its own shown format only with a definition element.
        f->SetSource(&d.element);
        f->DateFormatVisible = f->DateFormat = QString::fromUtf8(c.format);
    }
    f->SetValue(QString::fromUtf8(c.text));
    EXPECT_EQ(f->ValueText(), QString::fromUtf8(c.value));
    EXPECT_EQ(typedText(f), QString::fromUtf8(c.typed));
    EXPECT_EQ(f->Error(), c.error);
}

// A comma or point counts as the decimal mark when exactly as many characters follow it as the box
// has decimals: with two, "12.50" reads and "12.5" does not. A number box drops such a fraction,
// so "12,99" gives 12 but "12,9" is an error. Bare digits in a day box are a day number: 40000 is
// 06-07-2009, and "2014" falls in 1905, while a box showing only the year takes it as the year. Of
// the two-digit years, 14 becomes 2014 and 25 becomes 1925.
const ReadCase kReadCases[] = {
    {"amount_comma", dt_Currency, 2, u' ', "", "12,50", "12,50", "125000", fe_none},
    {"amount_point_before_two_digits", dt_Currency, 2, u' ', "", "12.50", "12.50", "125000", fe_none},
    {"amount_point_elsewhere_is_bad", dt_Currency, 2, u' ', "", "12.5", "12.5", "0", fe_TextNotValid},
    {"amount_grouped_by_blanks", dt_Currency, 2, u' ', "", "1 234,56", "1 234,56", "12345600", fe_none},
    {"amount_grouped_by_no_break_space", dt_Currency, 2, u' ', "", "1\u00a0234,56", "1\u00a0234,56", "12345600",
     fe_none},
    {"amount_dots_with_blank_separator", dt_Currency, 2, u' ', "", "1.234.567,89", "1.234.567,89", "0",
     fe_TextNotValid},
    {"amount_dots_with_dot_separator", dt_Currency, 2, u'.', "", "1.234.567,89", "1.234.567,89", "12345678900",
     fe_none},
    {"amount_negative_read_as_is", dt_Currency, 2, u' ', "", "-5", "-5", "-50000", fe_none},
    {"amount_empty", dt_Currency, 2, u' ', "", "", "", "0", fe_none},
    {"amount_letters", dt_Currency, 2, u' ', "", "abc", "abc", "0", fe_TextNotValid},
    {"amount_too_large", dt_Currency, 2, u' ', "", "1000000000000000", "1000000000000000", "0", fe_TextNotValid},
    {"percent", dt_Percent, 2, u' ', "", "19,5", "19,5", "19.5", fe_none},
    {"float_exponent", dt_Float, 10, u' ', "", "1,5E3", "1,5E3", "1500", fe_none},
    {"number_fraction_dropped", dt_Number, 2, u' ', "", "12,99", "12,99", "12", fe_none},
    {"number_grouped", dt_Number, 2, u' ', "", "1 000", "1 000", "1000", fe_none},
    {"number_fraction_of_one_digit_is_bad", dt_Number, 2, u' ', "", "12,9", "12,9", "0", fe_TextNotValid},
    {"number_over_32_bits", dt_Number, 0, u' ', "", "2147483648", "2147483648", "0", fe_TextNotValid},
    {"date_points", dt_Date, 2, u' ', "", "1.2.2014", "01-02-2014", "2014-02-01", fe_none},
    {"date_two_digit_year_14", dt_Date, 2, u' ', "", "1-2-14", "01-02-2014", "2014-02-01", fe_none},
    {"date_two_digit_year_25", dt_Date, 2, u' ', "", "1-2-25", "01-02-1925", "1925-02-01", fe_none},
    {"date_month_and_year_in_day_box", dt_Date, 2, u' ', "", "12.14", "01-12-2014", "2014-12-01", fe_none},
    {"date_day_number", dt_Date, 2, u' ', "", "40000", "06-07-2009", "2009-07-06", fe_none},
    {"date_four_digits_are_a_day_number", dt_Date, 2, u' ', "", "2014", "06-07-1905", "1905-07-06", fe_none},
    {"date_month_year_box", dt_Date, 2, u' ', "mm-yyyy", "12.2014", "12-2014", "2014-12-01", fe_none},
    {"date_year_box", dt_Date, 2, u' ', "yyyy", "2014", "2014", "2014-01-01", fe_none},
    {"date_bad_day", dt_Date, 2, u' ', "", "31.02.2014", "31.02.2014", "", fe_DateNotValid},
    {"date_empty", dt_Date, 2, u' ', "", "", "", "", fe_none},
    {"bits", dt_Bits, 2, u' ', "", "0101", "0101", "0101", fe_none},
    {"bits_stop_at_other_character", dt_Bits, 2, u' ', "", "01x1", "01x1", "01", fe_TextNotValid},
};

// Names the tests after the cases, so a failure shows the case by name and not by its index.
INSTANTIATE_TEST_SUITE_P(Table, TextToValue, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- typed value to text ---------------------------------------------------------

struct WriteCase {
    const char* name;
    TDataType type;
    uint8_t decimal;
    // The unit to round to, such as 10 or 100; 0 rounds by the number of decimals.
    double floatRound;
    bool truncDec, roundToUp, nullVisible;
    long double value; // amount in złoty, decimal, number or day number
    const char* text;
};

class ValueToText : public ::testing::TestWithParam<WriteCase> {};

// The rounding settings have to be in place before the value is set, since the text is made from
// them. Each case must also leave the box without an error.
TEST_P(ValueToText, RoundsAndFormats) {
    const auto& c = GetParam();
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), c.type, c.decimal);
    f->FloatRound = c.floatRound;
    f->TruncDec = c.truncDec;
    f->RoundToUp = c.roundToUp;
    // One column drives both settings, so a row need not know which of them its type of box obeys.
    f->NullVisible = c.nullVisible;
    f->NumNullVisible = c.nullVisible;
    switch (c.type) {
    case dt_Currency: f->SetAsCurrency(Currency::fromLongDouble(c.value)); break;
    case dt_Number: f->SetAsNumber(int(c.value)); break;
    case dt_Date: f->SetAsDate(double(c.value)); break;
    // Percent and float boxes share this way in.
    default: f->SetAsFloat(c.value); break;
    }
    EXPECT_EQ(f->ValueText(), QString::fromUtf8(c.text));
    EXPECT_EQ(f->Error(), fe_none);
}

// Halves go away from zero: 1234,5 gives 1 235 and -2,5 gives -3. Cutting goes towards zero, so
// -1059,9 cut to tens is -1 050,00. Rounding to hundreds works on the quotient: 149,99 is below
// one and a half hundreds and gives 100,00, while 150 reaches it and gives 200,00. With 10
// decimals nothing is rounded and no zeros are added, so 1234,5678 stays as it is. Zero is shown
// as an empty text unless the box is told to show it.
const WriteCase kWriteCases[] = {
    {"amount_grouped", dt_Currency, 2, 0, false, false, false, 1234567.891L, "1 234 567,89"},
    {"amount_negative_format_8", dt_Currency, 2, 0, false, false, false, -1234.5L, "-1 234,50"},
    {"amount_zero_empty", dt_Currency, 2, 0, false, false, false, 0, ""},
    {"amount_zero_visible", dt_Currency, 2, 0, false, false, true, 0, "0,00"},
    {"amount_half_away", dt_Currency, 0, 0, false, false, false, 1234.5L, "1 235"},
    {"amount_minus_half_away", dt_Currency, 0, 0, false, false, false, -2.5L, "-3"},
    {"amount_truncated", dt_Currency, 0, 0, true, false, false, 1234.99L, "1 234"},
    {"amount_rounded_up", dt_Currency, 0, 0, false, true, false, 1234.01L, "1 235"},
    // 0,53 as an extended value times 100 lies just below 53: the cut
    // works on the amount itself, so a whole grosz is never lost
    {"amount_whole_grosz_survives_the_cut", dt_Currency, 2, 0, true, false, false, 0.53L, "0,53"},
    {"amount_cut_to_grosz", dt_Currency, 2, 0, true, false, false, 1.0599L, "1,05"},
    {"amount_cut_to_tens", dt_Currency, 2, 10, true, false, false, -1059.9L, "-1 050,00"},
    {"amount_cut_below_the_fourth_place_keeps_it", dt_Currency, 6, 0, true, false, false, 1.0599L, "1,059900"},
    {"amount_to_hundreds_down", dt_Currency, 2, 100, false, false, false, 149.99L, "100,00"},
    {"amount_to_hundreds_up", dt_Currency, 2, 100, false, false, false, 150, "200,00"},
    {"amount_no_rounding_keeps_digits", dt_Currency, 10, 0, false, false, false, 1234.5678L, "1 234,5678"},
    {"percent_two_places", dt_Percent, 2, 0, false, false, false, 19.005L, "19,01"},
    // 0,53 times 100 lies just below 53 in binary: the cut keeps 0,53
    {"percent_cut_keeps_a_value_of_its_decimals", dt_Percent, 2, 0, true, false, false, 0.53L, "0,53"},
    {"percent_cut_keeps_a_negative_value_of_its_decimals", dt_Percent, 2, 0, true, false, false, -1.17L, "-1,17"},
    {"percent_cut_drops_further_decimals", dt_Percent, 2, 0, true, false, false, 1.0599L, "1,05"},
    {"float_cut_of_seventeen_digits", dt_Float, 2, 0, true, false, false, 0.52999999999999999L, "0,52"},
    {"float_no_rounding", dt_Float, 10, 0, false, false, false, 0.125L, "0,125"},
    {"number_grouped", dt_Number, 2, 0, false, false, false, 1234567, "1 234 567"},
    {"number_zero_empty", dt_Number, 2, 0, false, false, false, 0, ""},
    {"number_zero_visible", dt_Number, 2, 0, false, false, true, 0, "0"},
    {"date", dt_Date, 2, 0, false, false, false, 40000, "06-07-2009"},
    {"date_zero_empty", dt_Date, 2, 0, false, false, false, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, ValueToText, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValueToText, NoRoundingWithoutThousandsSeparatorIsTheGeneralForm) {
    BoxDoc d;
    // A null character means no grouping at all.
    d.doc.DefThSeparator = QChar();
    TFormulField* f = d.box(QStringLiteral("1"), dt_Float, 10);
    f->SetAsFloat(1234.5678L);
    EXPECT_EQ(f->ValueText(), QStringLiteral("1234,5678"));
}

TEST(ValueToText, EqualSeparatorsGroupWithABlank) {
    BoxDoc d;
    // The same mark as the decimal one would make 1,234,00 ambiguous, so the groups are parted by
    // a blank instead.
    d.doc.DefThSeparator = u',';
    TFormulField* f = d.box(QStringLiteral("1"), dt_Currency, 2);
    f->SetAsCurrency(Currency::fromZl(1234));
    EXPECT_EQ(f->ValueText(), QStringLiteral("1 234,00"));
}

TEST(ValueToText, RoundingOverflowMarksOnlyThatBox) {
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), dt_Float, 2);
    TFormulField* g = d.box(QStringLiteral("2"), dt_Float, 2);
    // Gives the box a text first, to show that a failed write marks the error but leaves the
    // earlier text standing.
    f->SetValue(QStringLiteral("5"));
    // Two decimals scale it to 1e32, while a signed 64-bit integer ends near 9.2e18.
    f->SetAsFloat(1e30L); // the scaled value leaves 64 bits
    EXPECT_EQ(f->Error(), fe_FloatNotValid);
    EXPECT_EQ(f->ValueText(), QStringLiteral("5"));
    // The second box shares the document with the failed one and must still convert as usual.
    g->SetAsFloat(2.5L);
    EXPECT_EQ(g->ValueText(), QStringLiteral("2,50"));

    // Rounding the largest amount up to whole złoty leaves the amount range.
    TFormulField* a = d.box(QStringLiteral("3"), dt_Currency, 0);
    // The largest amount is 922337203685477,5807 zł; rounded to ...478 zł it would need
    // 9223372036854780000 ten-thousandths, more than the type holds. This box had no text before,
    // so it stays empty.
    a->SetAsCurrency(Currency::fromRaw(INT64_MAX));
    EXPECT_EQ(a->Error(), fe_CurrNotValid);
    EXPECT_EQ(a->ValueText(), QString());
}

// --- system form -----------------------------------------------------------------

TEST(ValueSys, ReadsWithPointAndNoGrouping) {
    BoxDoc d;
    TFormulField* a = d.box(QStringLiteral("1"), dt_Currency, 2);
    // One typed decimal is enough here, and the system form fills up to the box's decimals: "1
    // 234,5" becomes 1234.50, and with three decimals 19,5 becomes 19.500.
    a->SetValue(QStringLiteral("1 234,5"));
    EXPECT_EQ(a->ValueSys(), QStringLiteral("1234.50"));
    a->SetValue(QStringLiteral("-0,5"));
    EXPECT_EQ(a->ValueSys(), QStringLiteral("-0.50"));
    TFormulField* p = d.box(QStringLiteral("2"), dt_Percent, 3);
    p->SetValue(QStringLiteral("19,5"));
    EXPECT_EQ(p->ValueSys(), QStringLiteral("19.500"));
    TFormulField* dt = d.box(QStringLiteral("3"), dt_Date);
    // The system form of a date is its day number in exponent notation with a leading blank, here
    // 40000. An empty date gives an empty text and not the day number 0.
    dt->SetValue(QStringLiteral("06-07-2009"));
    EXPECT_EQ(dt->ValueSys(), QStringLiteral(" 4.00000000000000E+0004"));
    dt->SetValue(QString());
    EXPECT_EQ(dt->ValueSys(), QString());
}

TEST(ValueSys, WritingStoresTypedValueAndShowsItInDisplayForm) {
    BoxDoc d;
    TFormulField* a = d.box(QStringLiteral("1"), dt_Currency, 2);
    a->SetValueSys(QStringLiteral("1234.5"));
    // 1234.5 zł times 10000. The raw value is checked besides the text, since the text could be
    // right after a rounding that the value must not have.
    EXPECT_EQ(a->AsCurrency().raw(), 12345000);
    EXPECT_EQ(a->ValueText(), QStringLiteral("1 234,50"));
    // A comma is accepted too, because it stands exactly two places from the end of the text.
    a->SetValueSys(QStringLiteral("7,25"));
    EXPECT_EQ(a->AsCurrency().raw(), 72500);
    TFormulField* dt = d.box(QStringLiteral("2"), dt_Date);
    // The same text that reading a date produces, leading blank included, so the two directions
    // fit together.
    dt->SetValueSys(QStringLiteral(" 4.00000000000000E+0004"));
    EXPECT_EQ(dt->ValueText(), QStringLiteral("06-07-2009"));
    TFormulField* t = d.box(QStringLiteral("3"), dt_Text);
    t->SetValueSys(QStringLiteral("abc"));
    EXPECT_EQ(t->ValueText(), QStringLiteral("abc"));
}

// --- an amount's shown text read back ------------------------------------------

TNumberFormat seededForm(std::mt19937_64& random) {
    // Besides the usual marks the lists hold ones that clash with the amount itself, such as
    // digits, a minus or an E, and 0 for no mark at all.
    static const char16_t decs[] = {u',', u'.', u' ', u'/', u'0', u'-', 0};
    static const char16_t ths[] = {u' ', 0x00A0, u'.', u',', u'\'', 0, u'1', u'-', u'+', u'E', u'_'};
    TNumberFormat f;
    // One draw in four takes a mark from the list, the others a plain comma or point, so the usual
    // forms stay frequent.
    f.decSeparator = random() % 4 == 0 ? QChar(decs[random() % std::size(decs)]) : QChar(random() % 2 ? u',' : u'.');
    f.thSeparator = QChar(ths[random() % std::size(ths)]);
    // Equal separators have a rule of their own and would seldom come up by chance.
    if (random() % 8 == 0)
        f.thSeparator = f.decSeparator;
    // Gives -1 to 4 here and -1 to 17 for the negative format below.
    f.currFormat = int(random() % 6) - 1;
    f.negCurrFormat = int(random() % 19) - 1;
    return f;
}

TEST(ShownAmountReadBack, AnAmountSaidToReadBackReadsBackAsItself) {
    // The slow way is the oracle: the text made and read again as a typed
    // text is read.
    std::mt19937_64 random(20141231);
    // Two decimals are listed three times to be drawn more often; 255 is the largest value the
    // type can hold.
    static const uint8_t decimals[] = {0, 1, 2, 2, 2, 3, 4, 5, 6, 10, 18, 19, 40, 255};
    int said = 0, notSaidButReads = 0;
    for (int i = 0; i < 60000; ++i) {
        const TNumberFormat f = seededForm(random);
        const uint8_t decimal = decimals[random() % std::size(decimals)];
        const Currency c = seededAmount(random);
        const QString text = currencyToText(c, decimal, f);
        // Starts with a value unlike the usual results, so a reading that claims success without
        // storing anything is noticed.
        Currency read = Currency::fromRaw(12345);
        const bool ok = textToCurrency(text, false, decimal, f, read);
        const QString what = QStringLiteral("%1 decimal %2 dec '%3' th '%4' formats %5/%6 -> \"%7\"")
                                 .arg(c.raw()).arg(decimal).arg(f.decSeparator).arg(f.thSeparator)
                                 .arg(f.currFormat).arg(f.negCurrFormat).arg(text);
        // The promise goes one way. When the function says yes, the text must read back as exactly
        // this amount; when it says no, the text may still read back, and such cases are only
        // counted.
        if (currencyTextReadsBack(c, decimal, f)) {
            ++said;
            ASSERT_TRUE(ok) << what.toStdString();
            ASSERT_EQ(read.raw(), c.raw()) << what.toStdString();
        } else if (ok && read == c) {
            ++notSaidButReads;
        }
    }
    // Most amounts of the usual forms are stored straight.
    EXPECT_GT(said, 10000);
    // The two counts make sure that the loop really met both answers; without them a function that
    // always said no would pass.
    EXPECT_GT(notSaidButReads, 0);
}

TEST(ShownAmountReadBack, TheFormsOfTheProgramReadTheirAmountsBack) {
    struct Case {
        const char* name;
        // In ten-thousandths of a złoty: 12'345'678'900 is 1 234 567,89.
        int64_t raw;
        uint8_t decimal;
        char16_t dec, th;
        int negFormat;
        bool readsBack;
    } cases[] = {
        {"grosz_grouped_by_blank", 12'345'678'900, 2, u',', u' ', 8, true},
        {"grosz_grouped_by_no_break_space", 12'345'678'900, 2, u',', 0x00A0, 8, true},
        {"whole_zloty", -12'340'000, 0, u',', u' ', 8, true},
        {"point_grouped_by_comma", 12'345'678'900, 2, u'.', u',', 1, true},
        {"equal_separators", 12'345'678'900, 2, u',', u',', 8, true},
        {"four_decimals_shown_with_six", 12'345, 6, u',', u' ', 8, true},
        {"eighteen_digits", 999'999'999'999'999'999, 4, u',', u' ', 8, true},
        // Past eighteen digits the text is rounded; the fifth decimal is cut
        // off below the shown places; a trailing or bracketed minus does not
        // read; a digit as the group mark vanishes with the digits.
        {"nineteen_digits", 1'000'000'000'000'000'001, 4, u',', u' ', 8, false},
        {"decimals_not_shown", 12'345, 2, u',', u' ', 8, false},
        {"minus_after", -10'000, 2, u',', u' ', 3, false},
        {"brackets", -10'000, 2, u',', u' ', 0, false},
        {"digit_as_group_mark", 12'345'678'900, 2, u',', u'1', 8, false},
        {"general_form", 10'000, 10, u',', u' ', 8, false},
    };
    // Only the forecast is tested here, against known answers; the test above checks that a
    // forecast of yes holds true.
    for (const Case& c : cases) {
        TNumberFormat f;
        f.decSeparator = QChar(c.dec);
        f.thSeparator = QChar(c.th);
        f.negCurrFormat = c.negFormat;
        EXPECT_EQ(currencyTextReadsBack(Currency::fromRaw(c.raw), c.decimal, f), c.readsBack) << c.name;
    }
}

// --- typed texts read in a buffer of their own ---------------------------------

// The reading as it was written first, on a copy of the text: the oracle.
namespace copied {
// Both blanks count as grouping, whatever mark the document uses.
bool blank(QChar c) { return c == u' ' || c == QChar(0x00A0); }
struct Seps {
    QChar dec, th;
};
Seps seps(bool sysValues, const TNumberFormat& f) {
    // The system form has a point and no grouping, whatever the document's marks are.
    if (sysValues)
        return {u'.', QChar()};
    // Equal marks leave only the decimal one. Groups are then written with a blank, which
    // normalise removes in any case.
    return {f.decSeparator, f.thSeparator == f.decSeparator ? QChar() : f.thSeparator};
}
// Changes the text in place and returns the position of the decimal mark it recognised, or -1.
// With two decimals "12.50" has its point at 5 - 2 - 1 = 2; it becomes the expected mark and 2 is
// returned. In "12.5" position 1 holds a digit, so the point stays and a reading that expects a
// comma fails.
qsizetype normalise(QString& t, uint8_t decimal, const Seps& s) {
    t.removeIf(blank);
    // A blank mark is already gone by now, and a null one stands for no grouping, so neither is to
    // be removed here.
    if (!s.th.isNull() && !blank(s.th))
        t.remove(s.th);
    // The text must be longer than the number of decimals, or the position worked out below would
    // be negative.
    if (decimal != 0 && t.size() > decimal) {
        const qsizetype at = t.size() - decimal - 1;
        const QChar c = t[at];
        // When the thousands mark is itself a comma or a point, nothing is replaced: the grouping
        // has just been removed, and the decimal mark must then be the document's own.
        if ((c == u',' || c == u'.') && s.th != u',' && s.th != u'.') {
            t[at] = s.dec;
            return at;
        }
    }
    return -1;
}
bool currency(const QString& text, bool sysValues, uint8_t decimal, const TNumberFormat& f, Currency& value) {
    // Set to zero first, so an empty text reads as zero with success, and a failed one also leaves
    // zero behind.
    value = Currency();
    if (text.isEmpty())
        return true;
    const Seps s = seps(sysValues, f);
    // The copy is what makes this version slow: normalise edits the text, and the caller's must
    // stay as it is.
    QString t = text;
    normalise(t, decimal, s);
    Currency c;
    if (!tryStrToCurr(t, c, s.dec))
        return false;
    value = c;
    return true;
}
bool decimalValue(const QString& text, bool sysValues, uint8_t decimal, const TNumberFormat& f, long double& value) {
    value = 0;
    if (text.isEmpty())
        return true;
    const Seps s = seps(sysValues, f);
    QString t = text;
    normalise(t, decimal, s);
    // Read into a variable of its own, so that a failed conversion cannot leave a partial result
    // in value.
    long double x = 0;
    if (!tryStrToFloat(t, x, s.dec))
        return false;
    value = x;
    return true;
}
bool number(const QString& text, uint8_t decimal, const TNumberFormat& f, int& value) {
    value = 0;
    if (text.isEmpty())
        return true;
    QString t = text;
    // Whole numbers have no system form here, so the document's separators are used in every case.
    const qsizetype at = normalise(t, decimal, seps(false, f));
    if (at >= 0) {
        int fraction = 0;
        // The fraction is cut off only if it is a number itself: "12,99" becomes "12", while
        // "12,9x" stays whole and is then refused.
        if (tryStrToInt(QStringView(t).mid(at + 1), fraction))
            t.truncate(at);
    }
    int n = 0;
    if (!tryStrToInt(t, n))
        return false;
    value = n;
    return true;
}
} // namespace copied

TEST(TypedTextReading, EveryTextReadsAsOnACopyOfIt) {
    // Texts of digits, separators, blanks, signs and exponents, some past
    // the buffer's own room, in every pair of separators.
    static const char16_t alphabet[] = {u'0', u'1', u'2', u'5', u'9', u'9', u'0', u'3', u',', u'.', u' ', 0x00A0,
                                        u'-', u'+', u'E', u'e', u'\'', u'x', u'/'};
    static const char16_t seps[] = {u',', u'.', u' ', 0x00A0, u'\'', 0, u'1', u'-', u'E'};
    // 70 and 255 exceed the length of most texts, which tries the case where no decimal mark can
    // be looked for.
    static const uint8_t decimals[] = {0, 1, 2, 2, 3, 4, 6, 10, 18, 70, 255};
    std::mt19937_64 random(1991);
    for (int i = 0; i < 40000; ++i) {
        TNumberFormat f;
        f.decSeparator = random() % 3 ? QChar(random() % 2 ? u',' : u'.') : QChar(seps[random() % std::size(seps)]);
        f.thSeparator = random() % 5 == 0 ? f.decSeparator : QChar(seps[random() % std::size(seps)]);
        const uint8_t decimal = decimals[random() % std::size(decimals)];
        const bool sysValues = random() % 5 == 0;
        QString text;
        // One text in eight may have up to 89 characters, the others up to 23.
        const int length = random() % 8 == 0 ? int(random() % 90) : int(random() % 24);
        for (int k = 0; k < length; ++k)
            text += QChar(alphabet[random() % std::size(alphabet)]);
        // Random characters seldom form an amount, so a third of the texts are real amounts
        // written with the separators just drawn.
        if (random() % 3 == 0)
            text = currToStrCurrency(seededAmount(random), int(random() % 7),
                                     CurrencyTextFormat{f.decSeparator, f.thSeparator, 3, int(random() % 16), {}});
        const std::string what = text.toStdString() + " decimal " + std::to_string(decimal) + " dec " +
                                 QString(f.decSeparator).toStdString() + " th " + QString(f.thSeparator).toStdString();

        Currency c, cOld;
        // Success and value are compared separately, so the value left behind by a refused text
        // has to agree as well.
        ASSERT_EQ(textToCurrency(text, sysValues, decimal, f, c), copied::currency(text, sysValues, decimal, f, cOld))
            << what;
        ASSERT_EQ(c.raw(), cOld.raw()) << what;
        long double x = 0, xOld = 0;
        ASSERT_EQ(textToFloat(text, sysValues, decimal, f, x), copied::decimalValue(text, sysValues, decimal, f, xOld))
            << what;
        // NaN is not equal to itself, so two such results are recognised by that and count as the
        // same.
        ASSERT_TRUE(x == xOld || (x != x && xOld != xOld)) << what;
        int n = 0, nOld = 0;
        ASSERT_EQ(textToNumber(text, decimal, f, n), copied::number(text, decimal, f, nOld)) << what;
        ASSERT_EQ(n, nOld) << what;
    }
}

} // namespace
