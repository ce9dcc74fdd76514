#include "integerlist.h"

#include <QStringList>

#include <limits>

namespace orv {
namespace {

bool isBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= ' '; }

// The platform's comma text: blanks before and after an item are
// separators too, "," ends an item, "" inside a quoted item is one quote,
// and a "," at the very end adds an empty item. A NUL ends the text, as
// it ends the platform's null-terminated one.
QStringList splitCommaText(const QString& text)
{
    QStringList items;
    qsizetype p = 0;
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    const qsizetype n = nul < 0 ? text.size() : nul;
    auto skipBlanks = [&] {
        while (p < n && isBlank(text.at(p)))
            ++p;
    };
    skipBlanks();
    while (p < n) {
        QString item;
        if (text.at(p) == u'"') {
            ++p;
            while (p < n) {
                if (text.at(p) == u'"') {
                    if (p + 1 < n && text.at(p + 1) == u'"') {
                        item += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text.at(p++);
            }
        } else {
            const qsizetype start = p;
            while (p < n && text.at(p).unicode() > ' ' && text.at(p) != u',')
                ++p;
            item = text.mid(start, p - start);
        }
        items.append(item);
        skipBlanks();
        if (p < n && text.at(p) == u',') {
            if (p + 1 == n)
                items.append(QString());
            ++p;
            skipBlanks();
        }
    }
    return items;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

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
    if (p >= text.size())
        return false;
    // Hexadecimal texts may fill all 32 bits; decimal ones keep the sign.
    const qint64 limit = base == 16 ? 0xFFFFFFFFLL : qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    qint64 v = 0;
    for (; p < text.size(); ++p) {
        const int d = hexDigit(text.at(p));
        if (d < 0 || d >= base)
            return false;
        v = v * base + d;
        if (v > limit)
            return false;
    }
    if (base == 16)
        v = static_cast<qint32>(static_cast<quint32>(v));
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
    for (const QString& item : splitCommaText(text)) {
        int value = 0;
        if (!StrictTextToInt(item, value))
            throw EConvertError(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą.").arg(item));
        Add(value);
    }
}

} // namespace orv
