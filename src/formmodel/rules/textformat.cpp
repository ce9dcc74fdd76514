/*
 * Rewrites typed-in values into the layout their kind asks for and builds substrings, Roman
 * numerals and packed date codes. FormatujTekst is the entry for the kinds: it cuts the text at
 * 255 characters, sends the front part through formatShort and puts the rest back unchanged. The
 * functions keep no state and reject nothing; input that does not fit a pattern still gives some
 * text or number.
 */
#include "formmodel/rules/textformat.h"

#include "formmodel/rules/identifiers.h"
#include "foundation/text/textcodec.h"

namespace orv {

namespace {

// The routines scan a short string: only its first 255 characters.
constexpr qsizetype kShortStringMax = 255;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QString removeChars(QString s, QStringView chars)
{
    s.removeIf([chars](QChar c) { return chars.contains(c); });
    return s;
}

QString digitsOnly(QString s)
{
    s.removeIf([](QChar c) { return !isDigit(c); });
    return s;
}

// Example: "+48 22 123-45-67" loses the prefix and the space after it, gains a leading 0 and
// becomes "022-1234567". "(22) 1234567" gives "22-1234567". Without a prefix or an opening mark no
// area part is recognised, so "22 123 45 67" becomes "221234567".
QString formatTelephone(QString s)
{
    qsizetype lead = 0;
    while (lead < s.size() && s.at(lead) == u' ')
        ++lead;
    s.remove(0, lead);

    bool international = false;
    const qsizetype plus = s.indexOf(QStringLiteral("+48"));
    if (plus >= 0) {
        s.remove(plus, 3);
        international = true;
        if (!s.isEmpty() && QStringView(u" (-/\\").contains(s.at(0)))
            s.remove(0, 1);
    }

    qsizetype keepUpTo = 0; // characters before this index are kept as typed
    const bool areaMarked = international
        || (!s.isEmpty() && QStringView(u"(-/0[").contains(s.at(0)));
    if (areaMarked) {
        if (international && !s.isEmpty() && s.at(0) >= u'1' && s.at(0) <= u'9')
            s.prepend(u'0');
        if (!s.isEmpty() && QStringView(u"(-[").contains(s.at(0)))
            s.remove(0, 1);
        const QStringView separators(u" )-/\\]");
        qsizetype sep = -1;
        // Each round removes one separator standing second, so the loop ends with the first
        // separator at index 2 or later, or with none.
        for (;;) {
            sep = -1;
            for (qsizetype i = 1; i < s.size(); ++i) {
                if (separators.contains(s.at(i))) {
                    sep = i;
                    break;
                }
            }
            if (sep != 1)
                break;
            s.remove(1, 1); // a separator right after the first character
        }
        if (sep > 0) {
            s[sep] = u'-';
            keepUpTo = sep + 1;
        } else {
            keepUpTo = 1;
        }
    }
    const QString head = s.left(keepUpTo);
    return head + digitsOnly(s.mid(keepUpTo));
}

// "12a" becomes " 12a" and "5/7" becomes "  5/7". The loop must stop after padding, as the added
// spaces are non-digits too. A plain "12" gets no padding.
QString formatHouseNumber(const QString& text)
{
    QString s = TrimmedSpaces(text);
    for (qsizetype i = 0; i < 3 && i < s.size(); ++i) {
        if (!isDigit(s.at(i))) {
            s.prepend(QString(3 - i, u' '));
            break;
        }
    }
    return s;
}

QString formatShort(uint8_t kind, const QString& s)
{
    switch (kind) {
    case kFormatDigitsOnly:
        return digitsOnly(s);
    case kFormatDate: {
        QString out = removeChars(s, u" ");
        out.replace(u'-', u'/');
        out.replace(u'.', u'/');
        return out;
    }
    case kFormatTelephone:
        return formatTelephone(s);
    case kFormatNoSeparators:
        return removeChars(s, u" -./");
    case kFormatHouseNumber:
        return formatHouseNumber(s);
    default:
        return s;
    }
}

} // namespace

QString FormatujTekst(uint8_t kind, const QString& text, bool* ok)
{
    if (ok)
        *ok = true;
    // This kind works on the whole text, not the first 255 characters. The ninth character is
    // tested before spaces go, so typed spaces count towards its position.
    if (kind == kFormatNinthChar) {
        QString s = text;
        if (s.size() > 8 && !isDigit(s.at(8)))
            s.remove(8, 1);
        return removeChars(s, u" ");
    }
    if (kind < kFormatDigitsOnly || kind > kFormatHouseNumber)
        return text;
    return formatShort(kind, text.left(kShortStringMax)) + text.mid(kShortStringMax);
}

// A from of 0 counts as 1, and a to beyond the end returns what is there. From 3 to 5 takes three
// characters starting at index 2.
QString FormatTekst(const QString& s, uint8_t from, uint8_t to)
{
    const QString shortString = fromCp1250(toCp1250(QStringView(s).left(kShortStringMax)));
    const int first = from < 1 ? 1 : from;
    if (to < first || first > shortString.size())
        return {};
    return shortString.mid(first - 1, to - first + 1);
}

// Example: 1994 gives M, then CM, XC and IV. Thousands have no upper form, so 4000 is MMMM.
QString IntToRoman(int n)
{
    if (n < 1)
        return {};
    QString out(n / 1000, u'M');
    n %= 1000;
    // One decimal place: the pattern of nine, five to eight, four, one to three.
    const auto place = [&out](int digit, QChar one, QChar five, QChar ten) {
        if (digit == 9) {
            out += one;
            out += ten;
        } else if (digit >= 5) {
            out += five;
            out += QString(digit - 5, one);
        } else if (digit == 4) {
            out += one;
            out += five;
        } else {
            out += QString(digit, one);
        }
    };
    place(n / 100, u'C', u'D', u'M');
    place(n / 10 % 10, u'X', u'L', u'C');
    place(n % 10, u'I', u'V', u'X');
    return out;
}

// 5 March 2014 gives 2014 * 65536 + 3 * 256 + 5 = 131990277. The parts are not checked, only
// masked to 16 bits.
int32_t MakeDateCode(int year, int month, int day)
{
    const uint32_t high = static_cast<uint32_t>(year) & 0xFFFFu;
    const uint32_t low = static_cast<uint32_t>(month * 256 + day) & 0xFFFFu;
    return static_cast<int32_t>((high << 16) | low);
}

} // namespace orv
