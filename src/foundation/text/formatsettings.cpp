/*
 * Writes floating-point numbers and currency amounts as text and reads them back, with separators
 * given by the caller. For writing, a value is first turned into decimal digits with an exponent,
 * then rounded there and laid out in fixed, general, scientific or currency form, so the layouts
 * share one rounding. For reading, a common grammar splits the text into parts. Currency is
 * handled as a whole number of ten-thousandths and does not pass through binary floating point.
 * The readers set their result only on success.
 */
#include "foundation/text/formatsettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <iterator>
#include <string>
#include <string_view>

namespace orv {

namespace {

class SystemClock : public Clock {
public:
    QDate today() const override { return QDate::currentDate(); }
};

FormatSettings makePolish() {
    FormatSettings fs;
    fs.shortMonthNames = {QStringLiteral("sty"), QStringLiteral("lut"), QStringLiteral("mar"), QStringLiteral("kwi"), QStringLiteral("maj"), QStringLiteral("cze"),
                          QStringLiteral("lip"), QStringLiteral("sie"), QStringLiteral("wrz"), QStringLiteral("paź"), QStringLiteral("lis"), QStringLiteral("gru")};
    fs.longMonthNames = {QStringLiteral("styczeń"),  QStringLiteral("luty"),     QStringLiteral("marzec"),      QStringLiteral("kwiecień"),
                         QStringLiteral("maj"),      QStringLiteral("czerwiec"), QStringLiteral("lipiec"),      QStringLiteral("sierpień"),
                         QStringLiteral("wrzesień"), QStringLiteral("październik"), QStringLiteral("listopad"), QStringLiteral("grudzień")};
    // Sunday comes first, at index 0. QDate::dayOfWeek() counts Monday as 1 and Sunday as 7, so
    // its value modulo 7 is the index here.
    fs.shortDayNames = {QStringLiteral("N"), QStringLiteral("Pn"), QStringLiteral("Wt"), QStringLiteral("Śr"), QStringLiteral("Cz"), QStringLiteral("Pt"), QStringLiteral("So")};
    fs.longDayNames = {QStringLiteral("niedziela"), QStringLiteral("poniedziałek"), QStringLiteral("wtorek"), QStringLiteral("środa"),
                       QStringLiteral("czwartek"),  QStringLiteral("piątek"),       QStringLiteral("sobota")};
    return fs;
}

// A decimal expansion: value = 0.d1 d2 ... x 10^exp, no leading or
// trailing zeros in `d`; an empty `d` is zero (its sign is dropped).
struct Digits {
    // The sign also serves infinities, while "nan" tells a NaN from them; both have "finite" false
    // and no digits.
    bool negative = false;
    std::string d;
    int exp = 0;
    bool finite = true;
    bool nan = false;
};

// Restores the rule that digits do not end in zero. The exponent counts from the front and so
// stays, except for zero, which also loses its sign: -0.001 cut to two decimals prints without a
// minus.
void stripTrailingZeros(Digits& r) {
    while (!r.d.empty() && r.d.back() == '0')
        r.d.pop_back();
    if (r.d.empty()) {
        r.negative = false;
        r.exp = 0;
    }
}

// Takes the digits from the scientific text. 1234.5 is written as 1.2345 with zeros and "e+03",
// which gives the digits "12345" and exponent 4, that is 0.12345 x 10^4.
Digits digitsOf(long double x) {
    Digits r;
    if (std::isnan(x)) {
        r.finite = false;
        r.nan = true;
        return r;
    }
    r.negative = std::signbit(x);
    if (std::isinf(x)) {
        r.finite = false;
        return r;
    }
    // Also catches negative zero, whose sign bit was just read, and returns a plain zero.
    if (x == 0)
        return Digits{};
    char buf[64];
    // 18 significant digits, as the platform takes them from an extended
    // value: a decimal typed with up to 18 digits comes back exactly, so a
    // half at the rounding place stays a half whatever its binary error.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 17);
    std::string s(buf, res.ptr);
    const auto e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            r.d.push_back(s[i]);
    // The scientific form has one digit before the point and Digits has none, hence the 1 added.
    r.exp = std::stoi(s.substr(e + 1)) + 1;
    stripTrailingZeros(r);
    return r;
}

// The raw amount counts ten-thousandths, so the point lies four digits from the right. Raw 12345
// is 1.2345 with exponent 1; raw 5 is 0.0005 with exponent -3.
Digits digitsOf(Currency c) {
    Digits r;
    const int64_t raw = c.raw();
    r.negative = raw < 0;
    // Negated as unsigned, because the lowest int64_t has no positive counterpart.
    const uint64_t u = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    r.d = std::to_string(u);
    r.exp = int(r.d.size()) - 4;
    if (u == 0)
        r.d.clear();
    // No leading zeros: to_string gives none for u > 0.
    stripTrailingZeros(r);
    return r;
}

// Keeps at most maxSig significant digits and at most maxDec decimals,
// rounding half away from zero.
void roundDigits(Digits& r, int maxSig, int maxDec) {
    if (!r.finite || r.d.empty())
        return;
    // The exponent plus the decimals is the count of digits up to the last decimal wanted. For
    // 0.0456 at two decimals that is -1 + 2 = 1, so "4" is kept and the 5 after it raises it:
    // 0.05.
    const long long keepLL = std::min<long long>(maxSig, (long long)r.exp + maxDec);
    if (keepLL >= (long long)r.d.size())
        return;
    const int keep = int(keepLL);
    // The first digit lies at least two places past the last one kept, so the value is under a
    // tenth of that place and becomes zero: 0.0006 at two decimals.
    if (keep < 0) {
        r = Digits{};
        return;
    }
    // Zero kept digits still round: 0.006 at two decimals keeps none, the 6 rounds up, and the
    // carry below makes 0.01.
    const bool up = r.d[size_t(keep)] >= '5';
    r.d.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && r.d[size_t(i)] == '9') {
            r.d[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++r.d[size_t(i)];
        } else {
            // Every kept digit was a nine, so the number grows by one place: 9.99 at one decimal
            // turns from "99" into "100" with exponent 2, which is 10.
            r.d.insert(r.d.begin(), '1');
            ++r.exp;
        }
    }
    stripTrailingZeros(r);
}

QString nonFinite(const Digits& r) {
    if (r.nan)
        return QStringLiteral("NAN");
    return r.negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The unsigned fixed text of r with `decimals` digits, the integer part
// grouped in threes by th (none when null). Written into a text of its
// final size, with room for `before` characters in front and `after`
// behind it that the caller fills: every amount a document reads is
// formatted this way.
QString fixedBody(const Digits& r, int decimals, QChar dec, QChar th, qsizetype before = 0, qsizetype after = 0) {
    // Digits beyond "decimals" are dropped, not rounded, and no sign is written, so the caller
    // rounds first and adds the sign.
    const int nd = int(r.d.size());
    const int intLen = r.exp <= 0 ? 1 : r.exp;
    const bool grouped = !th.isNull() && intLen > 3;
    const int decLen = decimals > 0 ? decimals : 0;
    // The size must match what is written below exactly. 1234567.5 with two decimals takes 7
    // digits, 2 group separators, the decimal separator and 2 decimals: 12 characters.
    QString out(before + qsizetype(intLen) + (grouped ? (intLen - 1) / 3 : 0) + (decLen > 0 ? 1 + decLen : 0) + after,
                Qt::Uninitialized);
    QChar* p = out.data() + before;
    // Any place outside the stored digits is a zero, before them as well as after. 0.05 has the
    // digit "5" and exponent -1, so the first decimal asks for index -1 and gets "0".
    const auto digit = [&r, nd](int idx) { return idx >= 0 && idx < nd ? QChar(r.d[size_t(idx)]) : QChar(u'0'); };
    if (r.exp <= 0) {
        *p++ = u'0';
    } else {
        for (int i = 0; i < intLen; ++i) {
            // A separator goes in where the digits still to come form whole groups of three.
            if (grouped && i > 0 && (intLen - i) % 3 == 0)
                *p++ = th;
            *p++ = digit(i);
        }
    }
    if (decLen > 0) {
        *p++ = dec;
        for (int i = 0; i < decLen; ++i)
            *p++ = digit(r.exp + i);
    }
    return out;
}

// Pads the digits to minDigits and the exponent to expDigits; longer ones are not cut. 1234.5 with
// 7, 4 and a plus sign gives "1.234500E+0003".
QString scientific(const Digits& r, QChar dec, int minDigits, int expDigits, bool plusSign) {
    QString out = r.negative ? QStringLiteral("-") : QString();
    std::string m = r.d.empty() ? std::string("0") : r.d;
    while (int(m.size()) < minDigits)
        m.push_back('0');
    out += QChar(m[0]);
    if (m.size() > 1) {
        out += dec;
        out += QString::fromLatin1(m.data() + 1, qsizetype(m.size() - 1));
    }
    // One digit now stands before the point, so the exponent is one less than in Digits.
    const int e = r.d.empty() ? 0 : r.exp - 1;
    out += u'E';
    if (e < 0)
        out += u'-';
    else if (plusSign)
        out += u'+';
    out += QString::number(std::abs(e)).rightJustified(expDigits, u'0');
    return out;
}

QString general(Digits r, int precision, QChar dec) {
    if (!r.finite)
        return nonFinite(r);
    // The decimals limit is far beyond the smallest exponent of an extended value, so only the
    // significant digits count here.
    roundDigits(r, precision, 9999);
    if (r.d.empty())
        return QStringLiteral("0");
    // 0.0001 has exponent -3 and stays fixed, while 0.00001 gives "1E-5". At precision 15, 10^15
    // has exponent 16 and gives "1E15".
    if (r.exp > precision || r.exp < -3)
        return scientific(r, dec, 0, 0, false);
    const int decimals = std::max(0, int(r.d.size()) - r.exp);
    return (r.negative ? QStringLiteral("-") : QString()) + fixedBody(r, decimals, dec, QChar());
}

QString fixedOrGeneral(Digits r, int precision, int digits, QChar dec, QChar th) {
    if (!r.finite)
        return nonFinite(r);
    // With more integer digits than the precision, fixed text would show zeros as if they were
    // known digits, so the general form takes over.
    if (r.exp > precision)
        return general(r, precision, dec);
    roundDigits(r, precision, digits);
    return (r.negative ? QStringLiteral("-") : QString()) + fixedBody(r, digits, dec, th);
}

// What stands before and after the digits in each currency format, "$"
// for the symbol.
struct Around {
    std::u16string_view before, after;
};
// Indexed by the currency format code, so the order of both tables matters. Negative code 8 with
// the symbol "zł" puts "-" in front and " zł" behind.
constexpr Around kPositiveForms[] = {{u"$", u""}, {u"", u"$"}, {u"$ ", u""}, {u"", u" $"}};
constexpr Around kNegativeForms[] = {{u"($", u")"}, {u"-$", u""},   {u"$-", u""},   {u"$", u"-"},
                                     {u"(", u"$)"}, {u"-", u"$"},   {u"", u"-$"},   {u"", u"$-"},
                                     {u"-", u" $"}, {u"-$ ", u""},  {u"", u" $-"},  {u"$ ", u"-"},
                                     {u"$ -", u""}, {u"", u"- $"},  {u"($ ", u")"}, {u"(", u" $)"}};

// Must count just what writeAround writes, because the text is allotted from this length: " $"
// with "zł" takes 3 characters.
qsizetype aroundLength(std::u16string_view part, qsizetype symbol) {
    qsizetype n = 0;
    for (const char16_t c : part)
        n += c == u'$' ? symbol : 1;
    return n;
}

QChar* writeAround(QChar* p, std::u16string_view part, const QString& symbol) {
    for (const char16_t c : part) {
        if (c == u'$') {
            std::copy(symbol.cbegin(), symbol.cend(), p);
            p += symbol.size();
        } else {
            *p++ = QChar(c);
        }
    }
    return p;
}

QString currencyText(Digits r, int digits, const CurrencyTextFormat& f) {
    if (!r.finite)
        return nonFinite(r);
    // Comes before the sign is looked at: an amount that rounds to zero loses its minus and takes
    // the positive form.
    roundDigits(r, 18, digits);
    // As unsigned, a negative code turns into a large one, so a single comparison sends every code
    // outside the table to form 0.
    const unsigned code = unsigned(r.negative ? f.negCurrFormat : f.currencyFormat);
    const Around& around = r.negative ? kNegativeForms[code < std::size(kNegativeForms) ? code : 0]
                                      : kPositiveForms[code < std::size(kPositiveForms) ? code : 0];
    const QString& s = f.symbol;
    const qsizetype before = aroundLength(around.before, s.size());
    const qsizetype after = aroundLength(around.after, s.size());
    QString out = fixedBody(r, std::max(0, digits), f.decimalSeparator, f.thousandSeparator, before, after);
    writeAround(out.data(), around.before, s);
    writeAround(out.data() + (out.size() - after), around.after, s);
    return out;
}

// The number grammar of tryStrToFloat. Fills the parts on success.
struct NumberParts {
    // Digits as typed, leading zeros included; the exponent is the one written after "E", or 0.
    bool negative = false;
    std::string intDigits, fracDigits;
    long long exponent = 0;
};

// Only the plain space counts; a tab or a no-break space makes the number unreadable.
bool isBlank(QChar c) { return c == u' '; }

// The blanks around a number dropped (n becomes its end) and its sign
// read: answers where its digits begin.
qsizetype numberStart(QStringView t, qsizetype& n, bool& negative) {
    qsizetype i = 0;
    n = t.size();
    while (i < n && isBlank(t[i]))
        ++i;
    while (n > i && isBlank(t[n - 1]))
        --n;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    return i;
}

// Appends to p, which must be fresh, and may leave it half filled on failure. ",5" and "5," are
// numbers when the comma is the separator, but "," alone is not.
bool parseNumber(QStringView t, QChar dec, NumberParts& p) {
    qsizetype n = 0;
    qsizetype i = numberStart(t, n, p.negative);
    while (i < n && t[i] >= u'0' && t[i] <= u'9')
        p.intDigits.push_back(char(t[i++].unicode()));
    if (i < n && t[i] == dec) {
        ++i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9')
            p.fracDigits.push_back(char(t[i++].unicode()));
    }
    if (p.intDigits.empty() && p.fracDigits.empty())
        return false;
    if (i < n && (t[i] == u'E' || t[i] == u'e')) {
        ++i;
        bool eneg = false;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            eneg = t[i] == u'-';
            ++i;
        }
        const qsizetype start = i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') {
            // Stops growing at six digits so that a long exponent cannot overflow; the rest is
            // still consumed, and the value is far out of range either way.
            if (p.exponent < 100000)
                p.exponent = p.exponent * 10 + (t[i].unicode() - u'0');
            ++i;
        }
        if (i == start)
            return false;
        if (eneg)
            p.exponent = -p.exponent;
    }
    // Anything left over fails the whole text, such as a group separator in "1 234".
    return i == n;
}

// An amount in plain digits, the form nearly every amount is read in: no
// exponent, at most four decimals and 18 digits from the first one that is
// not zero. Read straight into the raw amount, which then needs neither
// rounding nor a range check; anything else answers false and is read in
// full.
bool plainAmount(QStringView t, QChar dec, Currency& value) {
    qsizetype n = 0;
    bool negative = false;
    qsizetype i = numberStart(t, n, negative);
    uint64_t u = 0;
    int digits = 0, decimals = 0;
    bool any = false;
    // Zeros before the first other digit are taken but not counted. The 19th counted digit answers
    // false, and u still fits at that point.
    const auto take = [&](QChar c) {
        any = true;
        if (u == 0 && c == u'0')
            return true;
        u = u * 10 + unsigned(c.unicode() - u'0');
        return ++digits <= 18;
    };
    for (; i < n && t[i] >= u'0' && t[i] <= u'9'; ++i)
        if (!take(t[i]))
            return false;
    if (i < n && t[i] == dec) {
        for (++i; i < n && t[i] >= u'0' && t[i] <= u'9'; ++i)
            if (++decimals > 4 || !take(t[i]))
                return false;
    }
    // Scaling to four decimals adds digits too, so they are counted in. At most 18 digits lie
    // below the int64_t limit, which makes a range check needless.
    if (!any || i != n || digits + (4 - decimals) > 18)
        return false;
    // "12,5" is read as 125 with one decimal; three more tens give raw 125000, which is 12.5000.
    for (int k = decimals; k < 4; ++k)
        u *= 10;
    value = Currency::fromRaw(negative ? -int64_t(u) : int64_t(u));
    return true;
}

} // namespace

const Clock& systemClock() {
    static const SystemClock clock;
    return clock;
}

const FormatSettings& polishFormatSettings() {
    static const FormatSettings fs = makePolish();
    return fs;
}

FormatSettings GetLocalFormatSettings() {
    return polishFormatSettings();
}

QString floatToStrGeneral(long double x, int precision, QChar decimalSeparator) {
    return general(digitsOf(x), std::clamp(precision, 1, 18), decimalSeparator);
}

// Fifteen digits hide the binary error of a double: 0.1 + 0.2 prints as 0.3.
QString floatToStr(long double x, const FormatSettings& fs) {
    return floatToStrGeneral(x, 15, fs.decimalSeparator);
}

QString floatToStrFixed(long double x, int precision, int digits, QChar decimalSeparator) {
    return fixedOrGeneral(digitsOf(x), std::clamp(precision, 1, 18), std::clamp(digits, 0, 18),
                          decimalSeparator, QChar());
}

// A raw amount has at most 19 digits, 15 of them before the point, so precision 19 cuts nothing
// and the exponent form is not reached.
QString currToStrFixed(Currency c, int digits, QChar decimalSeparator) {
    return fixedOrGeneral(digitsOf(c), 19, std::clamp(digits, 0, 18), decimalSeparator, QChar());
}

QString floatToStrNumber(long double x, int digits, QChar decimalSeparator, QChar thousandSeparator) {
    return fixedOrGeneral(digitsOf(x), 18, std::clamp(digits, 0, 18), decimalSeparator,
                          thousandSeparator);
}

// The precision is both the rounding limit and the least number of digits shown, so short values
// are filled with zeros.
QString floatToStrExponent(long double x, int precision, int expDigits, QChar decimalSeparator) {
    Digits r = digitsOf(x);
    if (!r.finite)
        return nonFinite(r);
    precision = std::clamp(precision, 1, 18);
    roundDigits(r, precision, 9999);
    return scientific(r, decimalSeparator, precision, std::clamp(expDigits, 0, 4), true);
}

QString floatToStrCurrency(long double x, int digits, const CurrencyTextFormat& f) {
    return currencyText(digitsOf(x), std::clamp(digits, 0, 18), f);
}

QString currToStrCurrency(Currency c, int digits, const CurrencyTextFormat& f) {
    return currencyText(digitsOf(c), std::clamp(digits, 0, 18), f);
}

QString currToStrGeneral(Currency c, int precision, QChar decimalSeparator) {
    return general(digitsOf(c), std::clamp(precision, 1, 19), decimalSeparator);
}

// The exponents of non-zero amounts run from -3 to 15, inside the limits of the general form, so
// no amount is written with an "E".
QString currToStr(Currency c, const FormatSettings& fs) {
    return currToStrGeneral(c, 19, fs.decimalSeparator);
}

bool tryStrToFloat(QStringView text, long double& value, QChar decimalSeparator) {
    NumberParts p;
    if (!parseNumber(text, decimalSeparator, p))
        return false;
    // std::from_chars knows only "." and takes no leading plus, so the text is put together anew:
    // "+,5" with a comma separator becomes "0.5e0".
    std::string s = p.negative ? "-" : "";
    s += p.intDigits.empty() ? "0" : p.intDigits;
    if (!p.fracDigits.empty())
        s += "." + p.fracDigits;
    s += "e" + std::to_string(p.exponent);
    long double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // The same error stands for too large and too small, and the sign of the exponent tells them
    // apart: "1E5000" fails, "1E-5000" reads as zero.
    if (res.ec == std::errc::result_out_of_range) {
        // Below the smallest value reads as zero; above the largest fails.
        if (p.exponent >= 0)
            return false;
        v = 0;
    } else if (res.ec != std::errc() || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

// False from the quick reading means only that the text is not in its simple form, so the full
// reading decides; the value is untouched until then.
bool tryStrToCurr(QStringView text, Currency& value, QChar decimalSeparator) {
    return plainAmount(text, decimalSeparator, value) || tryStrToCurrByParts(text, value, decimalSeparator);
}

bool tryStrToCurrByParts(QStringView text, Currency& value, QChar decimalSeparator) {
    NumberParts p;
    if (!parseNumber(text, decimalSeparator, p))
        return false;
    // The digits without their separator; the count of decimals goes into k below. "12,345678"
    // gives "12345678" and k = -6 + 4 = -2, so two digits have to go.
    std::string m = p.intDigits + p.fracDigits;
    const size_t lead = m.find_first_not_of('0');
    if (lead == std::string::npos) {
        value = Currency();
        return true;
    }
    m.erase(0, lead);
    // value = m x 10^q; raw = m x 10^(q + 4)
    const long long k = p.exponent - (long long)p.fracDigits.size() + 4;
    if (k >= 0) {
        // Checked before the zeros are added, so a huge exponent does not build a huge string.
        if ((long long)m.size() + k > 19)
            return false;
        m.append(size_t(k), '0');
    } else {
        const long long drop = -k;
        // More places to drop than there are digits: the value is under a tenth of the smallest
        // unit and reads as zero.
        if (drop > (long long)m.size()) {
            value = Currency();
            return true;
        }
        const std::string rest = m.substr(m.size() - size_t(drop));
        m.resize(m.size() - size_t(drop));
        if (m.empty())
            m = "0";
        // Ties go to the even neighbour, as the processor rounds.
        const int cmp = rest[0] > '5' ? 1
                        : rest[0] < '5' ? -1
                        : rest.find_first_not_of('0', 1) != std::string::npos ? 1 : 0;
        // "0,00015" leaves "1" with a rest of "5"; 1 is odd, so it becomes 0.0002. "0,00005"
        // leaves "0", which is even, and reads as zero. Formatting differs: it rounds halves away
        // from zero.
        const bool up = cmp > 0 || (cmp == 0 && (m.back() - '0') % 2 == 1);
        if (up) {
            int i = int(m.size()) - 1;
            while (i >= 0 && m[size_t(i)] == '9')
                m[size_t(i--)] = '0';
            if (i >= 0)
                ++m[size_t(i)];
            else
                m.insert(m.begin(), '1');
        }
        if (m.size() > 19)
            return false;
    }
    uint64_t u = 0; // at most 19 digits: fits
    for (char c : m)
        u = u * 10 + unsigned(c - '0');
    // The negative side reaches one unit further, so -922337203685477,5808 is read while the same
    // amount without the minus fails.
    const uint64_t lim = uint64_t(std::numeric_limits<int64_t>::max()) + (p.negative ? 1 : 0);
    if (u > lim)
        return false;
    const int64_t raw = p.negative ? int64_t(uint64_t(0) - uint64_t(u)) : int64_t(u);
    value = Currency::fromRaw(raw);
    return true;
}

// Reads decimal digits, or hexadecimal ones after "$" or "0x", with the sign in front of the
// prefix: "-$10" is -16. Leading blanks are skipped, but trailing ones fail, unlike in the readers
// above.
bool tryStrToInt64(QStringView t, qint64& value) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && isBlank(t[i]))
        ++i;
    bool neg = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        neg = t[i++] == u'-';
    int base = 10;
    if (i < n && t[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Nothing after the sign or the prefix, so "-" and "$" alone are not numbers.
    if (i == n)
        return false;
    uint64_t u = 0;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return false;
        // Tested before multiplying, since an unsigned overflow would wrap silently to a small
        // number.
        if (u > (std::numeric_limits<uint64_t>::max() - uint64_t(d)) / uint64_t(base))
            return false;
        u = u * uint64_t(base) + uint64_t(d);
    }
    // Hexadecimal is not read as a bit pattern: "$FFFFFFFFFFFFFFFF" is above the limit and fails
    // instead of giving -1.
    const uint64_t lim = uint64_t(std::numeric_limits<int64_t>::max()) + (neg ? 1 : 0);
    if (u > lim)
        return false;
    value = neg ? qint64(uint64_t(0) - uint64_t(u)) : qint64(u);
    return true;
}

bool tryStrToInt(QStringView text, int& value) {
    qint64 v = 0;
    // Read in 64 bits first, so a number too wide for int is refused, not cut.
    if (!tryStrToInt64(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    value = int(v);
    return true;
}

} // namespace orv
