#include "formmodel/boxes/fieldconvert.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/layout/sourceelement.h"
#include "foundation/errors/errors.h"
#include "foundation/money/rounding.h"

#include "foundation/dates/datetext.h"
#include "foundation/dates/daynumber.h"

#include <QVarLengthArray>

#include <cmath>

namespace orv {

namespace {

constexpr QChar kNoBreakSpace(0x00A0);

bool isBlankChar(QChar c) { return c == u' ' || c == kNoBreakSpace; }

// Separators in effect: equal separators mean no thousands separator.
struct Seps {
    QChar dec;
    QChar th;
};

Seps readingSeps(bool sysValues, const TNumberFormat& f) {
    if (sysValues)
        return {u'.', QChar()};
    return {f.decSeparator, f.thSeparator == f.decSeparator ? QChar() : f.thSeparator};
}

// Blanks and the thousands separator out; a "," or "." just before the
// last `decimal` characters becomes the decimal separator, so 12.50 and
// 12,50 read alike. `at` is the separator's position, or -1. Made in a
// buffer of its own: every amount a document reads comes through here.
struct Normalised {
    QVarLengthArray<QChar, 64> chars;
    qsizetype at = -1;
    QStringView view() const { return QStringView(chars.constData(), chars.size()); }
};

Normalised normalise(QStringView text, uint8_t decimal, const Seps& s) {
    Normalised n;
    const bool dropTh = !s.th.isNull() && !isBlankChar(s.th);
    n.chars.reserve(text.size());
    for (const QChar c : text)
        if (!isBlankChar(c) && !(dropTh && c == s.th))
            n.chars.append(c);
    const qsizetype size = n.chars.size();
    if (decimal != 0 && size > decimal) {
        const qsizetype at = size - decimal - 1;
        const QChar c = n.chars[at];
        if ((c == u',' || c == u'.') && s.th != u',' && s.th != u'.') {
            n.chars[at] = s.dec;
            n.at = at;
        }
    }
    return n;
}

QString trimRight(QString s) {
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

CurrencyTextFormat currencyFormat(const TNumberFormat& f) {
    CurrencyTextFormat c;
    c.decimalSeparator = f.decSeparator;
    c.thousandSeparator = f.thSeparator == f.decSeparator ? QChar(u' ') : f.thSeparator;
    c.currencyFormat = f.currFormat;
    c.negCurrFormat = f.negCurrFormat;
    return c;
}

// Digits after the decimal separator in a general-form text.
int fractionDigits(const QString& g, QChar dec) {
    const qsizetype p = g.indexOf(dec);
    if (p < 0)
        return 0;
    qsizetype e = g.indexOf(u'E', p);
    if (e < 0)
        e = g.size();
    return int(e - p - 1);
}

} // namespace

bool textToCurrency(const QString& text, bool sysValues, uint8_t decimal, const TNumberFormat& f,
                    Currency& value) {
    value = Currency();
    if (text.isEmpty())
        return true;
    const Seps s = readingSeps(sysValues, f);
    Currency c;
    if (!tryStrToCurr(normalise(text, decimal, s).view(), c, s.dec))
        return false;
    value = c;
    return true;
}

bool textToFloat(const QString& text, bool sysValues, uint8_t decimal, const TNumberFormat& f,
                 long double& value) {
    value = 0;
    if (text.isEmpty())
        return true;
    const Seps s = readingSeps(sysValues, f);
    long double x = 0;
    if (!tryStrToFloat(normalise(text, decimal, s).view(), x, s.dec))
        return false;
    value = x;
    return true;
}

bool textToNumber(const QString& text, uint8_t decimal, const TNumberFormat& f, int& value) {
    value = 0;
    if (text.isEmpty())
        return true;
    const Normalised t = normalise(text, decimal, readingSeps(false, f));
    QStringView whole = t.view();
    if (t.at >= 0) {
        int fraction = 0;
        if (tryStrToInt(whole.mid(t.at + 1), fraction))
            whole.truncate(t.at);
    }
    int n = 0;
    if (!tryStrToInt(whole, n))
        return false;
    value = n;
    return true;
}

bool textToDate(const QString& text, const TDateSpec& spec, double& dayNumber) {
    dayNumber = 0;
    if (text.isEmpty())
        return true;
    const Clock& clock = spec.clock ? *spec.clock : systemClock();
    const QChar sep = spec.separator.isNull() ? QChar(u'-') : spec.separator;
    QString format = spec.format;
    QString t = text;
    int replaced = 0;
    for (QChar& c : t) {
        if (c < u'0' || c > u'9') {
            c = sep;
            ++replaced;
        }
    }
    // A month and year typed into a day-month-year box: the first day.
    QString up = format.toUpper();
    if (replaced == 1 && up.contains(u"YY")) {
        t = QStringLiteral("01") + sep + t;
        if (up.contains(u"DD") && !up.contains(u"MM"))
            format = QStringLiteral("MM-") + format;
        else if (!up.contains(u"DD"))
            format = QStringLiteral("dd-") + format;
        up = format.toUpper();
    }
    QDate d;
    auto read = [&](const QString& s, const QString& fmt) {
        return tryStrToDate(s, d, fmt, sep, clock, spec.twoDigitYearWindow);
    };
    bool ok = t.size() != 4 && read(t, format);
    if (!ok) {
        if (up == u"YYYY" || up == u"YY") {
            ok = read(t + QStringLiteral("-01-01"), format + QStringLiteral("-MM-dd"));
        } else if (up == u"MM" || up == u"DD") {
            int n = 0;
            if (tryStrToInt(t, n) && n >= 1 && n <= (up == u"MM" ? 12 : 31)) {
                d = up == u"MM" ? QDate(1, n, 1) : QDate(1, 1, n);
                ok = true;
            }
        }
    }
    if (!ok)
        ok = read(t, (up == u"YYYY" || up == u"YY") ? spec.editFormat : format);
    if (!ok) {
        QString shortYear = format;
        const qsizetype p = shortYear.indexOf(u"yyyy", 0, Qt::CaseInsensitive);
        if (p >= 0)
            shortYear.replace(p, 4, QStringLiteral("yy"));
        ok = read(t, shortYear);
    }
    if (ok) {
        dayNumber = dayNumberFromDate(d);
        return true;
    }
    int n = 0;
    if (tryStrToInt(t, n) && dateFromDayNumber(n).isValid()) {
        dayNumber = n;
        return true;
    }
    return false;
}

bool textToBits(const QString& text, TBits& bits) {
    bits.reset();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'1') {
            if (i < 256)
                bits.set(size_t(i));
        } else if (c != u'0') {
            return false;
        }
    }
    return true;
}

QString floatToText(long double x, uint8_t decimal, const TNumberFormat& f) {
    const CurrencyTextFormat cf = currencyFormat(f);
    if (decimal == kNoRoundingDecimal) {
        const QString g = floatToStrGeneral(x, 18, f.decSeparator);
        if (f.thSeparator.isNull())
            return g;
        return trimRight(floatToStrCurrency(x, fractionDigits(g, f.decSeparator), cf));
    }
    return trimRight(floatToStrCurrency(x, decimal, cf));
}

QString currencyToText(Currency c, uint8_t decimal, const TNumberFormat& f) {
    const CurrencyTextFormat cf = currencyFormat(f);
    if (decimal == kNoRoundingDecimal) {
        const QString g = currToStrGeneral(c, 18, f.decSeparator);
        if (f.thSeparator.isNull())
            return g;
        return trimRight(currToStrCurrency(c, fractionDigits(g, f.decSeparator), cf));
    }
    return trimRight(currToStrCurrency(c, decimal, cf));
}

// The text is the amount's digits, grouped and signed by the form. Reading
// drops blanks and the thousands separator and takes a sign in front only,
// so the digits come back when every digit of c is shown (at most 18, no
// decimal cut off), the group mark is one reading drops (a blank, or a
// separator that is no digit, sign or decimal separator), the decimal
// separator is one reading keeps ("," or ".") and a negative amount is
// written with its sign in front. The general form (decimal 10) is left to
// reading.
bool currencyTextReadsBack(Currency c, uint8_t decimal, const TNumberFormat& f) {
    if (decimal == kNoRoundingDecimal)
        return false;
    const QChar dec = f.decSeparator;
    if (dec != u',' && dec != u'.')
        return false;
    const QChar th = f.thSeparator;
    if (th != dec && !th.isNull() && ((th >= u'0' && th <= u'9') || th == u'-'))
        return false;
    const int64_t raw = c.raw();
    if (raw < 0) {
        switch (f.negCurrFormat) {
        case 1: case 2: case 5: case 8: case 9: case 12: break;
        default: return false;
        }
    }
    constexpr int64_t kEighteenDigits = 1'000'000'000'000'000'000;
    if (raw <= -kEighteenDigits || raw >= kEighteenDigits)
        return false;
    static constexpr int64_t kCut[] = {10000, 1000, 100, 10};
    return decimal >= 4 || raw % kCut[decimal] == 0;
}

QString numberToText(int n, const TNumberFormat& f) {
    const QChar th = f.thSeparator == f.decSeparator ? QChar(u' ') : f.thSeparator;
    return trimRight(floatToStrNumber(n, 0, f.decSeparator, th));
}

QString dateToText(double dayNumber, const QString& format, QChar separator) {
    const QDateTime dt = dateTimeFromDayNumber(dayNumber);
    if (!dt.isValid())
        return QString();
    FormatSettings fs = polishFormatSettings();
    if (!separator.isNull())
        fs.dateSeparator = separator;
    return formatDateTime(format, dt, fs);
}

QString bitsToText(const TBits& bits) {
    int high = -1;
    for (int i = 255; i >= 0; --i) {
        if (bits.test(size_t(i))) {
            high = i;
            break;
        }
    }
    QString s;
    for (int i = 0; i <= high; ++i)
        s += bits.test(size_t(i)) ? u'1' : u'0';
    return s;
}

// --- the box's own conversions ---------------------------------------------
// Separators and formats come from the definition element, else from the
// document's defaults, else from the system's.

TNumberFormat TFormulField::NumberFormat() const {
    if (FSource) {
        TNumberFormat f;
        f.decSeparator = FSource->DecSeparator.isNull() ? QChar(u',') : FSource->DecSeparator;
        f.thSeparator = FSource->ThSeparator;
        f.currFormat = FSource->CurrFormat;
        f.negCurrFormat = FSource->NegCurrFormat;
        return f;
    }
    if (Owner)
        return Owner->DefNumberFormat();
    const FormatSettings& fs = polishFormatSettings();
    return {fs.decimalSeparator, fs.thousandSeparator, fs.currencyFormat, fs.negCurrFormat};
}

TDateSpec TFormulField::DateSpec() const {
    TDateSpec d;
    d.editFormat = DateFormat;
    d.twoDigitYearWindow = polishFormatSettings().twoDigitYearCenturyWindow;
    if (FSource) {
        d.format = DateFormatVisible;
        d.separator = FSource->DateSeparator;
    } else if (Owner) {
        d.format = Owner->OwnerDateFormat();
        d.separator = Owner->OwnerDateSeparator();
    } else {
        d.format = polishFormatSettings().shortDateFormat;
        d.separator = polishFormatSettings().dateSeparator;
    }
    if (Owner)
        d.clock = Owner->clock();
    return d;
}

Currency TFormulField::TextToCurrency(const QString& value, bool sysValues) {
    Currency c;
    if (textToCurrency(value, sysValues, Decimal, NumberFormat(), c))
        SetError(fe_none);
    else
        setError(fe_TextNotValid);
    return c;
}

long double TFormulField::TextToFloat(const QString& value, bool sysValues) {
    long double x = 0;
    if (textToFloat(value, sysValues, Decimal, NumberFormat(), x))
        SetError(fe_none);
    else
        setError(fe_TextNotValid);
    return x;
}

int TFormulField::TextToNumber(const QString& value) {
    int n = 0;
    if (textToNumber(value, Decimal, NumberFormat(), n))
        SetError(fe_none);
    else
        setError(fe_TextNotValid);
    return n;
}

double TFormulField::TextToDate(const QString& value) {
    double d = 0;
    if (textToDate(value, DateSpec(), d))
        SetError(fe_none);
    else
        setError(fe_DateNotValid);
    return d;
}

TBits TFormulField::TextToBits(const QString& value) {
    TBits bits;
    SetError(fe_none);
    if (!textToBits(value, bits))
        setError(fe_TextNotValid);
    return bits;
}

namespace {
// Decimal 10 on the element (or, without one, on the box) selects the
// general number form.
uint8_t textDecimal(const TFormulField& f) {
    if (f.Source() && f.Source()->Decimal == kNoRoundingDecimal)
        return kNoRoundingDecimal;
    return f.Decimal;
}
} // namespace

QString TFormulField::FloatToText(long double x) const { return floatToText(x, textDecimal(*this), NumberFormat()); }

QString TFormulField::CurrencyToText(Currency c) const {
    return currencyToText(c, textDecimal(*this), NumberFormat());
}

QString TFormulField::currencyText(Currency c, bool& readsBack) const {
    const uint8_t decimal = textDecimal(*this);
    const TNumberFormat f = NumberFormat();
    // Reading goes by the box's own decimal.
    readsBack = decimal == Decimal && currencyTextReadsBack(c, decimal, f);
    return currencyToText(c, decimal, f);
}

QString TFormulField::NumberToText(int n) const { return numberToText(n, NumberFormat()); }

QString TFormulField::DateToText(double d) const {
    QChar sep = FSource ? FSource->DateSeparator : QChar();
    if (sep.isNull())
        sep = Owner ? Owner->OwnerDateSeparator() : polishFormatSettings().dateSeparator;
    return dateToText(d, DateFormatVisible, sep);
}

namespace {
// The rounding exponent of a box, or a value above 9 for none.
int roundingExponent(const TFormulField& f) {
    if (f.Decimal == kNoRoundingDecimal)
        return 99;
    return OrderOfMagnitude(f.Decimal, f.FloatRound);
}

// The cut to decimals has no pre-rounding, and 0,53 times 100 lies just
// below 53 in binary. A scaled value within the binary error of a whole
// number (far below the 18 digits a decimal can be typed with) is that
// number; everything else is cut as it stands.
long double cutDecimals(int e, long double x) {
    if (e < 0 && e >= -18) {
        const long double f = std::pow(10.0L, -e);
        const long double y = x * f;
        const long double n = std::nearbyint(y);
        if (n != 0 && std::fabs(n) < 9e18L && std::fabs(y - n) <= std::fabs(n) * 1e-18L)
            return n / f;
    }
    return RoundTrunc(e, x);
}
} // namespace

bool TFormulField::RoundCurrency(Currency& c) {
    const int e = roundingExponent(*this);
    if (e > 9)
        return true;
    try {
        const long double x = c.toLongDouble();
        if (TruncDec)
            // The cut has no pre-rounding, and the extended copy of 0,53
            // times 100 lies just below 53: cut the amount itself. An amount
            // has four decimals, so a cut below them keeps it as it is.
            c = e <= -4 ? c : c.rounded(Round::TowardZero, e);
        else
            c = RoundToUp ? RoundUpToCurr(e, x) : RoundHalfToCurr(e, x);
    } catch (const EInvalidOp&) {
        setError(fe_CurrNotValid);
        return false;
    }
    return true;
}

bool TFormulField::RoundFloat(long double& x) {
    const int e = roundingExponent(*this);
    if (e > 9)
        return true;
    try {
        x = TruncDec ? cutDecimals(e, x) : RoundToUp ? RoundUp(e, x) : RoundHalf(e, x);
    } catch (const EInvalidOp&) {
        setError(fe_FloatNotValid);
        return false;
    }
    return true;
}

} // namespace orv
