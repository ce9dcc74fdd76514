/*
 * Rewrites tax identifiers into fixed spellings and turns the birth date of a PESEL into text.
 * FormatNIPText picks the form by kind, and FormatNIP is the same without the status. Digit
 * filtering comes from FormatujTekst and the PESEL checks from identifiers.h; nothing is kept
 * between calls.
 */
#include "formmodel/rules/idformat.h"

#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/textformat.h"

#include <array>

namespace orv {

namespace {

// Digits only, with a dash after each listed digit count that more digits follow.
QString groupDigits(const QString& text, std::array<int, 3> dashesAfter, bool* ok)
{
    const QString digits = FormatujTekst(kFormatDigitsOnly, text, ok);
    QString out;
    out.reserve(digits.size() + 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        out += digits.at(i);
        const int count = int(i) + 1;
        // The size test keeps a dash off the end: with {3, 6, 8}, "1234567890" gives 123-456-78-90
        // but "123" stays 123.
        if (count < digits.size()
            && (count == dashesAfter[0] || count == dashesAfter[1] || count == dashesAfter[2]))
            out += u'-';
    }
    return out;
}

QString foreignId(const QString& text)
{
    QString kept;
    for (QChar c : text.toUpper())
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
            kept += c;
    if (kept.size() <= 10)
        return kept;
    // Past ten characters, letters after the first two are dropped: "DE 123A456789" gives
    // DE123456789.
    QString out = kept.left(2);
    for (QChar c : QStringView(kept).mid(2))
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

// Runs of d, m and y (any case) become the day, month and year.
QString formatDate(QDate date, const QString& format)
{
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i).toLower();
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run).toLower() == c)
            ++run;
        // A single d or m is unpadded; one or two y give two year digits. 5 March 2004 by
        // "d/mm/yy" is 5-03-04.
        if (c == u'd')
            out += run == 1 ? QString::number(date.day()) : QStringLiteral("%1").arg(date.day(), 2, 10, QChar(u'0'));
        else if (c == u'm')
            out += run == 1 ? QString::number(date.month()) : QStringLiteral("%1").arg(date.month(), 2, 10, QChar(u'0'));
        else if (c == u'y')
            out += run <= 2 ? QStringLiteral("%1").arg(date.year() % 100, 2, 10, QChar(u'0'))
                            : QString::number(date.year());
        else
            out += QString(run, c == u'/' ? QChar(u'-') : format.at(i));
        i += run;
    }
    return out;
}

} // namespace

QString FormatNIPText(const QString& text, uint8_t kind, bool* ok)
{
    // Set first because the plain and foreign branches do not write it.
    if (ok)
        *ok = true;
    switch (kind) {
    case kNipPlain: {
        QString s = TrimmedSpaces(text);
        s.remove(u'-');
        return s;
    }
    case kNipForeign:
        return foreignId(text);
    case kNipGroups3322:
        return groupDigits(text, {3, 6, 8}, ok);
    case kNipGroups3223:
        return groupDigits(text, {3, 5, 7}, ok);
    default:
        return FormatujTekst(kFormatDigitsOnly, text, ok);
    }
}

QString FormatNIP(const QString& text, uint8_t kind)
{
    return FormatNIPText(text, kind);
}

QString StripIdSeparators(const QString& text)
{
    return FormatujTekst(kFormatNoSeparators, text);
}

QString PESELBirthDateText(const QString& pesel, const QString& format)
{
    // PESELBirthDate accepts as few as six digits, so the full number is checked before its date
    // is used.
    if (!IsValidPESEL(pesel))
        return {};
    const QDate date = PESELBirthDate(pesel);
    return date.isValid() ? formatDate(date, format) : QString();
}

} // namespace orv
