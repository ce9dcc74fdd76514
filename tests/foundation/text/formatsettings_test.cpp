/*
 * Checks how numbers, amounts and dates are written and read in Polish form. Tables fix single
 * cases, while the random tests compare the library with slow versions kept here: roundedAmount
 * turns a raw amount into digits, point and sign, fixedBodyByDigits writes them out, and
 * placedByCode sets sign and symbol around them. A raw amount counts ten-thousandths, so
 * fromRaw(12345) is 1,2345, and fromGrosz(150) is 1,50. Writing an amount rounds halves away from
 * zero, but reading one rounds them to even, so the two kinds of expected value must not be mixed.
 */
#include "foundation/dates/datetext.h"
#include "foundation/text/formatsettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

using namespace orv;

namespace {

// The no-break space looks like a blank in a failure message but does not compare equal to one.
const QChar kNbsp(0x00A0);

// One row of the general form: precision is the count of significant digits, and expected is UTF-8
// text with a decimal comma.
struct GeneralCase {
    const char* name;
    long double x;
    int precision;
    const char* expected;
};

class GeneralForm : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralForm, WritesShortestFixedOrScientific) {
    const auto& c = GetParam();
    EXPECT_EQ(floatToStrGeneral(c.x, c.precision, u','), QString::fromUtf8(c.expected));
}

// The rows sit on both sides of each switch. 0,0001 is still fixed while 0,00001 turns scientific,
// and 18 whole digits fit a precision of 18 while 1,5E20 needs 21. The last row has 17 nines,
// which at 15 digits carry all the way up to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, GeneralForm,
    ::testing::Values(GeneralCase{"one_and_half", 1.5L, 15, "1,5"}, GeneralCase{"hundred", 100, 15, "100"},
                      GeneralCase{"zero", 0, 15, "0"}, GeneralCase{"minus", -2.5L, 15, "-2,5"},
                      GeneralCase{"ten_thousandth_fixed", 0.0001L, 15, "0,0001"},
                      GeneralCase{"below_ten_thousandth_scientific", 0.00001L, 15, "1E-5"},
                      GeneralCase{"large_scientific", 1.5e20L, 18, "1,5E20"},
                      GeneralCase{"eighteen_digits_fixed", 123456789012345678.0L, 18, "123456789012345678"},
                      GeneralCase{"third_15_digits", 1.0L / 3, 15, "0,333333333333333"},
                      GeneralCase{"rounds_up_into_next_digit", 0.99999999999999999L, 15, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NegCase {
    int code;
    const char* expected;
};

class NegativeCurrencyFormat : public ::testing::TestWithParam<NegCase> {};

TEST_P(NegativeCurrencyFormat, PlacesSignAndSymbolByCode) {
    // Only the negative code varies here. The amount is below zero, so the code for positive
    // amounts has no say.
    CurrencyTextFormat f;
    f.thousandSeparator = u' ';
    f.negCurrFormat = GetParam().code;
    f.symbol = QStringLiteral("zł");
    EXPECT_EQ(currToStrCurrency(Currency::fromGrosz(-123450), 2, f), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    AllSixteen, NegativeCurrencyFormat,
    ::testing::Values(NegCase{0, "(zł1 234,50)"}, NegCase{1, "-zł1 234,50"}, NegCase{2, "zł-1 234,50"},
                      NegCase{3, "zł1 234,50-"}, NegCase{4, "(1 234,50zł)"}, NegCase{5, "-1 234,50zł"},
                      NegCase{6, "1 234,50-zł"}, NegCase{7, "1 234,50zł-"}, NegCase{8, "-1 234,50 zł"},
                      NegCase{9, "-zł 1 234,50"}, NegCase{10, "1 234,50 zł-"}, NegCase{11, "zł 1 234,50-"},
                      NegCase{12, "zł -1 234,50"}, NegCase{13, "1 234,50- zł"}, NegCase{14, "(zł 1 234,50)"},
                      NegCase{15, "(1 234,50 zł)"}),
    [](const auto& info) { return "code_" + std::to_string(info.param.code); });

// The index in the table is the code: 0 and 1 join the symbol before or after the digits, 2 and 3
// do the same with a blank between.
TEST(CurrencyForm, PositiveFormatsPlaceTheSymbol) {
    CurrencyTextFormat f;
    f.symbol = QStringLiteral("zł");
    const Currency c = Currency::fromGrosz(150);
    const char* expected[] = {"zł1,50", "1,50zł", "zł 1,50", "1,50 zł"};
    for (int code = 0; code < 4; ++code) {
        f.currencyFormat = code;
        EXPECT_EQ(currToStrCurrency(c, 2, f), QString::fromUtf8(expected[code])) << code;
    }
}

TEST(CurrencyForm, GroupsWithTheNoBreakSpaceOfTheDefaults) {
    const FormatSettings& fs = polishFormatSettings();
    CurrencyTextFormat f{fs.decimalSeparator, fs.thousandSeparator, 3, 8, QString()};
    // Raw 12345678910 is 1234567,8910, shown as 1 234 567,89. The blank at the end belongs to code
    // 3, which puts it before the symbol even when the symbol is empty.
    EXPECT_EQ(currToStrCurrency(Currency::fromRaw(12345678910), 2, f),
              QStringLiteral("1") + kNbsp + QStringLiteral("234") + kNbsp + QStringLiteral("567,89 "));
}

TEST(CurrencyForm, RoundsExactHalvesAwayFromZeroAndDropsTheSignOfZero) {
    CurrencyTextFormat f;
    // 0.125 is exact in binary, so this is a true half and goes to 0,13, and its negative to
    // -0,13.
    EXPECT_EQ(floatToStrCurrency(0.125L, 2, f), QStringLiteral("0,13 "));
    EXPECT_EQ(floatToStrCurrency(-0.125L, 2, f), QStringLiteral("-0,13 "));
    EXPECT_EQ(currToStrCurrency(Currency::fromRaw(-1250), 2, f), QStringLiteral("-0,13 "));
    // The sign is decided after rounding: -0,001 becomes 0,00 and must not show as -0,00.
    EXPECT_EQ(floatToStrCurrency(-0.001L, 2, f), QStringLiteral("0,00 "));
    // Rounding carries through every nine into a new digit. No group mark appears because a fresh
    // CurrencyTextFormat has no thousand separator.
    EXPECT_EQ(floatToStrCurrency(999.996L, 2, f), QStringLiteral("1000,00 "));
}

// A typed decimal whose nearest extended value lies just below the half
// still rounds as the half it was typed as (0,065 is 0,06499...9 in
// binary): the digits are taken to 18 places first.
TEST(CurrencyForm, TypedHalvesRoundAwayWhateverTheirBinaryError) {
    CurrencyTextFormat f;
    const std::pair<const char*, const char*> cases[] = {
        {"0,005", "0,01"}, {"0,065", "0,07"}, {"0,095", "0,10"}, {"2,675", "2,68"}, {"0,285", "0,29"}};
    for (const auto& [typed, shown] : cases) {
        long double x = 0;
        // The value is read from text, not written as a literal, so it carries the binary error a
        // typed amount would have.
        ASSERT_TRUE(tryStrToFloat(QString::fromLatin1(typed), x, u','));
        EXPECT_EQ(floatToStrCurrency(x, 2, f), QString::fromLatin1(shown) + u' ') << typed;
        EXPECT_EQ(floatToStrFixed(x, 15, 2, u','), QString::fromLatin1(shown)) << typed;
        EXPECT_EQ(floatToStrFixed(-x, 15, 2, u','), u'-' + QString::fromLatin1(shown)) << typed;
    }
}

TEST(FixedAndExponentForms, WriteSystemTexts) {
    EXPECT_EQ(currToStrFixed(Currency::fromGrosz(123450), 2, u'.'), QStringLiteral("1234.50"));
    EXPECT_EQ(currToStrFixed(Currency::fromGrosz(-50), 2, u'.'), QStringLiteral("-0.50"));
    EXPECT_EQ(floatToStrFixed(19.5L, 18, 4, u'.'), QStringLiteral("19.5000"));
    // The precision of 15 counts the digit before the point, leaving 14 after it; the next
    // argument is the least number of exponent digits, here 0004.
    EXPECT_EQ(floatToStrExponent(40000, 15, 4, u'.'), QStringLiteral("4.00000000000000E+0004"));
    EXPECT_EQ(floatToStrExponent(0.5L, 3, 2, u','), QStringLiteral("5,00E-01"));
    EXPECT_EQ(floatToStrNumber(1234567, 0, u',', u' '), QStringLiteral("1 234 567"));
    // Three digits get no separator, and the minus must not be counted as a fourth.
    EXPECT_EQ(floatToStrNumber(-999, 0, u',', u' '), QStringLiteral("-999"));
    EXPECT_EQ(currToStr(Currency::fromRaw(12345)), QStringLiteral("1,2345"));
    EXPECT_EQ(floatToStr(0.1L), QStringLiteral("0,1"));
}

// The fixed text as it was first written, digit by digit: the oracle for
// the text now written in one go. d holds the significant digits, exp the
// place of the decimal point (as the formatting keeps them).
QString fixedBodyByDigits(const std::string& d, int exp, int decimals, QChar dec, QChar th) {
    QString intPart;
    if (exp <= 0) {
        intPart = QStringLiteral("0");
    } else {
        for (int i = 0; i < exp; ++i)
            intPart += i < int(d.size()) ? QChar(d[size_t(i)]) : QChar(u'0');
    }
    QString out;
    // A null separator means no grouping at all, and up to three digits have nothing to group.
    if (th.isNull() || intPart.size() <= 3) {
        out = intPart;
    } else {
        const int n = int(intPart.size());
        for (int i = 0; i < n; ++i) {
            // A separator goes in wherever a multiple of three digits is left. For 1234567 that is
            // before i = 1 and i = 4, giving 1 234 567; the test i > 0 keeps one from leading
            // 123456.
            if (i > 0 && (n - i) % 3 == 0)
                out += th;
            out += intPart[i];
        }
    }
    if (decimals > 0) {
        out += dec;
        for (int i = 0; i < decimals; ++i) {
            // A negative index stands for a zero between the point and the first digit. With d 5,
            // exp -1 and two decimals the indexes are -1 and 0, which gives 0,05. Places past the
            // end of d are zeros too.
            const int idx = exp + i;
            out += idx >= 0 && idx < int(d.size()) ? QChar(d[size_t(idx)]) : QChar(u'0');
        }
    }
    return out;
}

// An amount rounded half away from zero to `decimals` places, by integer
// arithmetic: its digits, their decimal point and whether it is below zero.
struct RoundedAmount {
    std::string d;
    int exp = 0;
    bool negative = false;
};
// Raw 1250 to two places: the unit is 100, the quotient 12 and the rest 50, which is half the
// unit, so q becomes 13. Two digits less two places put exp at 0, which reads as 0,13.
RoundedAmount roundedAmount(int64_t raw, int decimals) {
    // The magnitude is taken in unsigned arithmetic because the lowest int64_t has no positive
    // counterpart.
    uint64_t q = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    int places = 4;
    // An amount has four decimals of its own, so asking for four or more rounds nothing;
    // fixedBodyByDigits adds the further zeros.
    if (decimals < 4) {
        uint64_t unit = 1;
        for (int i = decimals; i < 4; ++i)
            unit *= 10;
        q = q / unit + (q % unit >= unit / 2 ? 1 : 0);
        places = decimals;
    }
    RoundedAmount r;
    if (q != 0)
        r.d = std::to_string(q);
    r.exp = int(r.d.size()) - places;
    // An amount that rounds to zero loses its sign, as in -0,001 shown with two places.
    r.negative = raw < 0 && q != 0;
    return r;
}

// Amounts of every length and sign in every separator, grouping and
// decimals setting the boxes use, through each form built on the fixed text.
TEST(FixedText, EveryFormWritesTheDigitsAsTheyWereWrittenOneByOne) {
    const QChar decs[] = {u',', u'.'};
    const QChar ths[] = {QChar(), u' ', kNbsp, u'.', u'\''};
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failure
    // repeats. Adding, dropping or moving a draw changes every case after it.
    std::mt19937_64 rng(20141231);
    for (int run = 0; run < 6000; ++run) {
        const int length = int(rng() % 19); // 0 to 18 digits of the raw amount
        int64_t raw = 0;
        for (int i = 0; i < length; ++i)
            raw = raw * 10 + int64_t(rng() % 10);
        // Raw 123456 becomes 120000 or 125000, that is 12 or 12,5. Plain random digits would
        // seldom hit an exact half, where the rounding rule shows when no decimals are asked for.
        if (rng() % 7 == 0)
            raw = raw / 10000 * 10000 + 5000 * int64_t(rng() % 2); // whole amounts and exact halves
        if (rng() % 2)
            raw = -raw;
        const Currency c = Currency::fromRaw(raw);
        const int decimals = int(rng() % 7);
        const QChar dec = decs[rng() % 2];
        const QChar th = ths[rng() % 5];
        const RoundedAmount r = roundedAmount(raw, decimals);
        const QString sign = r.negative ? QStringLiteral("-") : QString();
        const QString grouped = fixedBodyByDigits(r.d, r.exp, decimals, dec, th);
        const QString plain = fixedBodyByDigits(r.d, r.exp, decimals, dec, QChar());
        const std::string what = std::to_string(raw) + " decimals " + std::to_string(decimals) + " th " +
                                 std::to_string(th.unicode());
        EXPECT_EQ(currToStrFixed(c, decimals, dec), sign + plain) << what;
        // Codes 1 and 5 with an empty symbol add nothing but a leading minus, so the result is
        // just sign and grouped digits.
        CurrencyTextFormat bare{dec, th, 1, 5, QString()};
        EXPECT_EQ(currToStrCurrency(c, decimals, bare), sign + grouped) << what;
        // Codes 3 and 8 both put a blank and the symbol at the end, so one expected text serves
        // both signs.
        CurrencyTextFormat zl{dec, th, 3, 8, QStringLiteral("zł")};
        EXPECT_EQ(currToStrCurrency(c, decimals, zl), sign + grouped + QStringLiteral(" zł")) << what;
        if (length <= 17) {
            EXPECT_EQ(floatToStrNumber(c.toLongDouble(), decimals, dec, th), sign + grouped) << what;
        }
        // The general form: every digit the amount has, no trailing zeros.
        const RoundedAmount exact = roundedAmount(raw, 4);
        int fraction = 4;
        // Looks at the last digit when fraction is 4, the one before it at 3, and so on. For 12500
        // it passes two zeros and stops at the 5 with fraction 2, giving 1,25. The first digit of
        // d is never 0, so the loop ends before the index can run off the front.
        while (fraction > 0 && !exact.d.empty() && exact.d[exact.d.size() - size_t(5 - fraction)] == '0')
            --fraction;
        if (exact.d.empty())
            fraction = 0;
        EXPECT_EQ(currToStrGeneral(c, 18, dec),
                  (exact.negative ? QStringLiteral("-") : QString()) +
                      fixedBodyByDigits(exact.d, exact.exp, fraction, dec, QChar()))
            << what;
    }
}

// The sign and symbol placed as the platform's codes place them, written
// out one code at a time: the oracle of the forms made in one text.
QString placedByCode(const QString& n, bool negative, int positive, int negativeCode, const QString& s) {
    if (!negative) {
        switch (positive) {
        case 1: return n + s;
        case 2: return s + u' ' + n;
        case 3: return n + u' ' + s;
        default: return s + n;
        }
    }
    // The bracket codes 0, 4, 14 and 15 show a negative amount without a minus; the others differ
    // in where the minus stands against the digits and the symbol.
    switch (negativeCode) {
    case 1: return u'-' + s + n;
    case 2: return s + u'-' + n;
    case 3: return s + n + u'-';
    case 4: return u'(' + n + s + u')';
    case 5: return u'-' + n + s;
    case 6: return n + u'-' + s;
    case 7: return n + s + u'-';
    case 8: return u'-' + n + u' ' + s;
    case 9: return u'-' + s + u' ' + n;
    case 10: return n + u' ' + s + u'-';
    case 11: return s + u' ' + n + u'-';
    case 12: return s + u' ' + u'-' + n;
    case 13: return n + u'-' + u' ' + s;
    case 14: return u'(' + s + u' ' + n + u')';
    case 15: return u'(' + n + u' ' + s + u')';
    default: return u'(' + s + n + u')';
    }
}

TEST(CurrencyForm, EveryCodeAndSymbolPlacesTheDigitsAsCodeByCode) {
    // The symbol with a blank of its own at the end checks that symbols are written as given,
    // without trimming.
    const QString symbols[] = {QString(), QStringLiteral("zł"), QStringLiteral("$"), QStringLiteral("PLN "),
                               QStringLiteral("\u20ac")};
    const QChar ths[] = {QChar(), u' ', kNbsp, u'.'};
    std::mt19937_64 rng(1410);
    for (int run = 0; run < 8000; ++run) {
        const int length = int(rng() % 19);
        int64_t raw = 0;
        for (int i = 0; i < length; ++i)
            raw = raw * 10 + int64_t(rng() % 10);
        if (rng() % 2)
            raw = -raw;
        const int decimals = int(rng() % 6);
        const QChar th = ths[rng() % 4];
        // Gives -2 to 4, while the known codes are 0 to 3, so codes off both ends are tried too.
        const int positive = int(rng() % 7) - 2;
        // Gives -2 to 18 around the known codes 0 to 15.
        const int negative = int(rng() % 21) - 2;
        const QString& symbol = symbols[rng() % 5];
        const RoundedAmount r = roundedAmount(raw, decimals);
        const QString n = fixedBodyByDigits(r.d, r.exp, decimals, u',', th);
        const CurrencyTextFormat f{u',', th, positive, negative, symbol};
        EXPECT_EQ(currToStrCurrency(Currency::fromRaw(raw), decimals, f),
                  placedByCode(n, r.negative, positive, negative, symbol))
            << raw << " decimals " << decimals << " codes " << positive << '/' << negative;
    }
}

// Plain digits read straight against the reading through the parts.
TEST(AmountReading, PlainAmountsReadAsThroughTheirParts) {
    // Zero is listed more than once, so it is drawn more often than other digits. The x fits no
    // number and makes sure that some texts must be refused.
    static const char16_t alphabet[] = {u'0', u'0', u'1', u'4', u'5', u'9', u'7', u'0', u',', u'.', u' ',
                                        u'-', u'+', u'E', u'e', u'x'};
    static const QChar decs[] = {u',', u'.', u' ', u'0', u'-', u'E'};
    std::mt19937_64 rng(2014);
    int plain = 0;
    for (int run = 0; run < 60000; ++run) {
        // Three runs in four use a comma or a point. The rest draw from the whole list, where a
        // blank, a digit, a minus or an E as separator collides with another part of the number.
        const QChar dec = rng() % 4 ? decs[rng() % 2] : decs[rng() % std::size(decs)];
        QString text;
        // A third of the texts are random characters, mostly to compare refusals; the others are
        // built to look like amounts.
        if (rng() % 3 == 0) {
            const int length = int(rng() % 26);
            for (int i = 0; i < length; ++i)
                text += QChar(alphabet[rng() % std::size(alphabet)]);
        } else {
            // Signs, blanks and leading zeros around 0 to 21 digits with 0 to 6 decimals.
            if (rng() % 4 == 0)
                text += u' ';
            if (rng() % 3 == 0)
                text += rng() % 2 ? u'-' : u'+';
            for (int i = int(rng() % 3); i > 0 && rng() % 2; --i)
                text += u'0';
            // Up to 21 whole digits go past what an amount can hold, so refusal for overflow is
            // compared as well.
            const int digits = int(rng() % 22);
            for (int i = 0; i < digits; ++i)
                text += QChar(u'0' + int(rng() % 10));
            if (rng() % 3) {
                text += dec;
                const int decimals = int(rng() % 7);
                for (int i = 0; i < decimals; ++i)
                    text += QChar(u'0' + int(rng() % 10));
            }
            // The exponent runs from -3 to 3, moving the point either way by a few places.
            if (rng() % 6 == 0)
                text += QStringLiteral("E") + QString::number(int(rng() % 7) - 3);
            if (rng() % 4 == 0)
                text += u' ';
        }
        // Both start from the same odd value and are compared even when reading fails, so a reader
        // that changed its output on a refused text while the other did not would be caught.
        Currency got = Currency::fromRaw(77), expected = Currency::fromRaw(77);
        const bool ok = tryStrToCurr(text, got, dec);
        ASSERT_EQ(ok, tryStrToCurrByParts(text, expected, dec)) << text.toStdString() << " dec " << int(dec.unicode());
        ASSERT_EQ(got.raw(), expected.raw()) << text.toStdString() << " dec " << int(dec.unicode());
        plain += ok ? 1 : 0;
    }
    // Guards the test itself: if nearly every text were refused, the two readers would agree
    // without proving much.
    EXPECT_GT(plain, 20000);
}

TEST(NumberReading, CurrencyIsExactAndRoundsTiesToEven) {
    Currency c;
    ASSERT_TRUE(tryStrToCurr(u"12,5", c, u','));
    EXPECT_EQ(c.raw(), 125000);
    ASSERT_TRUE(tryStrToCurr(u"0,00015", c, u','));
    // 0,00015 is one and a half raw units and goes to the even 2. 0,00025 is two and a half and
    // also goes to 2, while 0,000251 lies past the half and gives 3.
    EXPECT_EQ(c.raw(), 2);
    ASSERT_TRUE(tryStrToCurr(u"0,00025", c, u','));
    EXPECT_EQ(c.raw(), 2);
    ASSERT_TRUE(tryStrToCurr(u"0,000251", c, u','));
    EXPECT_EQ(c.raw(), 3);
    ASSERT_TRUE(tryStrToCurr(u" -1e3 ", c, u','));
    EXPECT_EQ(c.raw(), -10000000);
    ASSERT_TRUE(tryStrToCurr(u"922337203685477,5807", c, u','));
    // The largest amount is the largest int64_t in ten-thousandths. The negative side reaches one
    // unit further, so 5808 reads with a minus and is refused without it.
    EXPECT_EQ(c.raw(), INT64_MAX);
    ASSERT_TRUE(tryStrToCurr(u"-922337203685477,5808", c, u','));
    EXPECT_EQ(c.raw(), INT64_MIN);
    EXPECT_FALSE(tryStrToCurr(u"922337203685477,5808", c, u','));
    EXPECT_FALSE(tryStrToCurr(u"1e400", c, u','));
    // Too small is not an error: the value rounds to zero, whereas 1e400 above is refused.
    ASSERT_TRUE(tryStrToCurr(u"1e-400", c, u','));
    EXPECT_EQ(c.raw(), 0);
}

TEST(NumberReading, RejectsAnythingOutsideTheGrammar) {
    Currency c;
    long double x = 0;
    // Each text breaks one rule: a separator without digits, a second separator, a point where the
    // comma is set, an E without an exponent, a doubled sign or a blank inside. The words inf and
    // nan are refused although the C library's own readers take them.
    for (const char16_t* bad : {u"", u",", u"abc", u"1,2,3", u"1.5", u"1e", u"--1", u"1 2", u"inf", u"nan"}) {
        EXPECT_FALSE(tryStrToCurr(bad, c, u',')) << QString::fromUtf16(bad).toStdString();
        EXPECT_FALSE(tryStrToFloat(bad, x, u',')) << QString::fromUtf16(bad).toStdString();
    }
    ASSERT_TRUE(tryStrToFloat(u"1,5E2", x, u','));
    EXPECT_EQ(x, 150);
    // Digits may be missing before the separator as long as some follow it.
    ASSERT_TRUE(tryStrToFloat(u",5", x, u','));
    EXPECT_EQ(x, 0.5L);
}

TEST(NumberReading, WholeNumbersFitThirtyTwoBits) {
    int n = 0;
    ASSERT_TRUE(tryStrToInt(u"2147483647", n));
    EXPECT_EQ(n, 2147483647);
    ASSERT_TRUE(tryStrToInt(u" -2147483648", n));
    // Written as a subtraction because 2147483648 does not fit an int, so the plain literal with a
    // minus would have a wider type.
    EXPECT_EQ(n, -2147483647 - 1);
    EXPECT_FALSE(tryStrToInt(u"2147483648", n));
    // A leading dollar sign means hexadecimal.
    ASSERT_TRUE(tryStrToInt(u"$FF", n));
    EXPECT_EQ(n, 255);
    EXPECT_FALSE(tryStrToInt(u"12a", n));
    // A blank is accepted in front, as in the case above, but not behind.
    EXPECT_FALSE(tryStrToInt(u"12 ", n));
    EXPECT_FALSE(tryStrToInt(u"99999999999999999999999", n));
}

TEST(DateFormatting, FollowsTheFormatLetters) {
    const FormatSettings& fs = polishFormatSettings();
    const QDate d(2014, 2, 1); // a Saturday
    EXPECT_EQ(formatDate(u"dd-mm-yyyy", d, fs), QStringLiteral("01-02-2014"));
    EXPECT_EQ(formatDate(u"d/m/yy", d, fs), QStringLiteral("1-2-14"));
    EXPECT_EQ(formatDate(u"yyyy", d, fs), QStringLiteral("2014"));
    EXPECT_EQ(formatDate(u"dddd, d mmmm yyyy", d, fs), QStringLiteral("sobota, 1 luty 2014"));
    EXPECT_EQ(formatDate(u"ddd mmm", d, fs), QStringLiteral("So lut"));
    EXPECT_EQ(formatDate(u"'dnia' dd", d, fs), QStringLiteral("dnia 01"));
    EXPECT_EQ(formatDate(u"ddddd", d, fs), QStringLiteral("01-02-2014"));
    // Hour, minute and second all differ, and differ from the month, so a letter read as the wrong
    // part changes the text.
    const QDateTime t(d, QTime(13, 5, 7));
    // Right after the hours mm means minutes, 05 here, although in a date it is the month.
    EXPECT_EQ(formatDateTime(u"hh:mm:ss", t, fs), QStringLiteral("13:05:07"));
    // The am/pm mark turns the hours to the twelve-hour clock, so 13 is written as 1; nn is
    // minutes wherever it stands.
    EXPECT_EQ(formatDateTime(u"h:nn am/pm", t, fs), QStringLiteral("1:05 pm"));
    // A lone c stands for the short date followed by the time.
    EXPECT_EQ(formatDateTime(u"c", t, fs), QStringLiteral("01-02-2014 13:05:07"));
}

struct DateReadCase {
    const char* name;
    const char16_t* text;
    const char16_t* format;
    char16_t sep;
    QDate expected; // invalid: the text does not read
};

class DateReading : public ::testing::TestWithParam<DateReadCase> {};

TEST_P(DateReading, ReadsByOrderAndWindow) {
    const auto& c = GetParam();
    // A fixed day keeps the table true in any year. With a window of 95 the two-digit years start
    // at 2015 - 95 = 1920, so 20 is 1920 and 19 is 2019.
    const FixedClock clock(QDate(2015, 6, 15));
    QDate d;
    const bool ok = tryStrToDate(c.text, d, c.format, c.sep, clock, 95);
    // An invalid expected date stands for a refusal, so one column serves both outcomes, and the
    // date is compared only after a successful read.
    EXPECT_EQ(ok, c.expected.isValid());
    if (ok) {
        EXPECT_EQ(d, c.expected);
    }
}

// Separators, blanks and missing parts each have a row. 1-2 takes its year from the clock, giving
// 1 February 2015. In 40000 the number ends after 4000, and the 0 left over makes the text fail.
INSTANTIATE_TEST_SUITE_P(
    Table, DateReading,
    ::testing::Values(DateReadCase{"dmy", u"1-2-2014", u"dd-mm-yyyy", u'-', QDate(2014, 2, 1)},
                      DateReadCase{"two_digit_14_is_2014", u"1-2-14", u"dd-mm-yyyy", u'-', QDate(2014, 2, 1)},
                      DateReadCase{"two_digit_25_is_1925", u"1-2-25", u"dd-mm-yyyy", u'-', QDate(1925, 2, 1)},
                      DateReadCase{"two_digit_19_is_2019", u"1-2-19", u"dd-mm-yyyy", u'-', QDate(2019, 2, 1)},
                      DateReadCase{"two_digit_20_is_1920", u"1-2-20", u"dd-mm-yyyy", u'-', QDate(1920, 2, 1)},
                      DateReadCase{"day_month_of_this_year", u"1-2", u"dd-mm-yyyy", u'-', QDate(2015, 2, 1)},
                      DateReadCase{"ymd", u"2014-02-01", u"yyyy-MM-dd", u'-', QDate(2014, 2, 1)},
                      DateReadCase{"mdy", u"2/1/2014", u"mm/dd/yyyy", u'/', QDate(2014, 2, 1)},
                      DateReadCase{"blanks_and_trailing_separator", u" 1 - 2 - 2014 - ", u"dd-mm-yyyy", u'-',
                                   QDate(2014, 2, 1)},
                      DateReadCase{"no_such_day", u"31-02-2014", u"dd-mm-yyyy", u'-', QDate()},
                      DateReadCase{"trailing_text", u"1-2-2014x", u"dd-mm-yyyy", u'-', QDate()},
                      DateReadCase{"one_number", u"2014", u"dd-mm-yyyy", u'-', QDate()},
                      DateReadCase{"number_stops_at_four_digits", u"40000", u"dd-mm-yyyy", u'-', QDate()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateReading, OrderComesFromTheFirstDateLetter) {
    EXPECT_EQ(dateOrderOf(u"dd-mm-yyyy"), DateOrder::DMY);
    // Only the first date letter counts, in either case, so MM-YYYY is month first even without a
    // day. A format with no date letter at all falls back to the same order.
    EXPECT_EQ(dateOrderOf(u"MM-YYYY"), DateOrder::MDY);
    EXPECT_EQ(dateOrderOf(u"yyyy-MM-dd"), DateOrder::YMD);
    EXPECT_EQ(dateOrderOf(u"--"), DateOrder::MDY);
}

} // namespace

TEST(LocalFormatSettings, CopyCarriesTheProgramDefaultsAndLeavesThemAlone) {
    FormatSettings fs = GetLocalFormatSettings();
    EXPECT_EQ(fs.decimalSeparator, QChar(u','));
    EXPECT_EQ(fs.shortDateFormat, QStringLiteral("dd-mm-yyyy"));
    EXPECT_EQ(fs.twoDigitYearCenturyWindow, 95);
    EXPECT_EQ(fs.currencyString, QStringLiteral("zł"));
    // Changes the copy only. The two checks below would fail if the function handed out the shared
    // settings themselves, and every later number in the program would then be written with a
    // point.
    fs.decimalSeparator = u'.';
    EXPECT_EQ(GetLocalFormatSettings().decimalSeparator, QChar(u','));
    EXPECT_EQ(polishFormatSettings().decimalSeparator, QChar(u','));
}
