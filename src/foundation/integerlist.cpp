/*
 * Converts a sorted list of integers to comma text and back. Reading empties the list, splits the
 * text and passes each item through the strict conversion, which reports failure by its result;
 * the list turns that into an exception.
 */
#include "integerlist.h"

#include "numtext.h"
#include "textutils.h"

#include <QStringList>

#include <limits>

namespace orv {
bool StrictTextToInt(QStringView text, int& value)
{
    qsizetype p = 0;
    while (p < text.size() && text.at(p) == u' ')
        ++p;
    bool negative = false;
    if (p < text.size() && (text.at(p) == u'-' || text.at(p) == u'+')) {
        negative = text.at(p) == u'-';
        ++p;
    }
    int base = 10;
    if (p < text.size() && (text.at(p) == u'$' || text.at(p) == u'x' || text.at(p) == u'X')) {
        base = 16;
        ++p;
    } else if (p + 1 < text.size() && text.at(p) == u'0' && (text.at(p + 1) == u'x' || text.at(p + 1) == u'X')) {
        base = 16;
        p += 2;
    }
    // A sign or prefix alone, such as "-" or "$", has no digits and fails.
    if (p >= text.size())
        return false;
    // Hexadecimal texts may fill all 32 bits; decimal ones keep the sign.
    const qint64 limit = base == 16 ? 0xFFFFFFFFLL : qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    qint64 v = 0;
    for (; p < text.size(); ++p) {
        const int d = HexDigitValue(text.at(p));
        // The base test refuses A to F in a decimal text; a trailing blank fails here too.
        if (d < 0 || d >= base)
            return false;
        v = v * base + d;
        // Testing after each digit keeps v within 32 bits before the next multiplication, so a
        // long text cannot overflow the 64-bit v.
        if (v > limit)
            return false;
    }
    // The 32 bits are read as a signed number: "$FFFFFFFF" becomes -1.
    if (base == 16)
        v = static_cast<qint32>(static_cast<quint32>(v));
    // Negating in 64 bits lets "-2147483648" through, whose positive half would not fit an int.
    value = static_cast<int>(negative ? -v : v);
    return true;
}

int TIntegerList::Compare(const int& item1, const int& item2) const
{
    return compareValues(item1, item2);
}

QString TIntegerList::CommaText() const
{
    QStringList parts;
    parts.reserve(Count());
    for (const int v : List())
        parts.append(QString::number(v));
    return parts.join(u',');
}

void TIntegerList::SetCommaText(const QString& text)
{
    Clear();
    for (const QString& item : SplitCommaText(text)) {
        int value = 0;
        if (!StrictTextToInt(item, value))
            throw EConvertError(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą.").arg(item));
        Add(value);
    }
}

} // namespace orv
