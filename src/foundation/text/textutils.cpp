/*
 * Turns strings into new strings: every routine takes its input by const reference or pointer and
 * returns a result, with no state kept between calls. Most are one scan or one search, and a
 * search that finds nothing is handled as a case of its own. 8-bit input and the code page upper
 * case lean on the codec for code page 1250. The XML routines share one scanner that finds the
 * next forbidden character, so reporting and removing agree on what is forbidden.
 */
#include "foundation/text/textutils.h"

#include "foundation/text/textcodec.h"

#include <cstdlib>
#include <cstring>

namespace orv {

QString NameOfPair(const QString& s)
{
    // Only the first "=" divides, so "a=b=c" gives the name "a" here and the value "b=c" in
    // ValueOfPair.
    const qsizetype eq = s.indexOf(u'=');
    return eq < 0 ? s : s.left(eq);
}

QString ValueOfPair(const QString& s)
{
    const qsizetype eq = s.indexOf(u'=');
    return eq < 0 ? QString() : s.mid(eq + 1);
}

QString PadLeftChar(QChar c, const QString& s, int len)
{
    if (s.length() >= len)
        return s;
    // The fill goes before everything, a sign included: "-5" padded with zeros to 4 becomes
    // "00-5".
    return QString(len - s.length(), c) + s;
}

QString PadLeftZeros(const QString& s, int len)
{
    return PadLeftChar(u'0', s, len);
}

QString PadLeftWide(const QString& s, int len)
{
    return PadLeftChar(u' ', s, len);
}

QString PWideToStr(const char16_t* s)
{
    return s ? QString::fromUtf16(s) : QString();
}

QString PAnsiToStr(const char* s)
{
    return s ? fromCp1250(QByteArrayView(s, static_cast<qsizetype>(std::strlen(s)))) : QString();
}

QString StripBlanks(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        // Tabs and line breaks are kept; just U+0020 and U+00A0 go.
        if (c != u' ' && c != QChar(0x00A0))
            out.append(c);
    }
    return out;
}

QString RemoveChar(const QString& s, QChar c)
{
    QString out = s;
    out.remove(c);
    return out;
}

QString ShortenText(const QString& s, int limit, const QString& suffix)
{
    if (s.length() <= limit)
        return s;
    // With limit 10 and suffix "..." a longer text keeps 7 characters. A suffix longer than the
    // limit is still added whole, so the result then exceeds the limit.
    const qsizetype keep = qMax<qsizetype>(0, limit - suffix.length());
    return s.left(keep) + suffix;
}

QString RemoveTexts(const QString& s, const QStringList& texts)
{
    QString out = s;
    for (const QString& t : texts) {
        // An empty text would match at every position, so it is skipped. Each removal works on the
        // result of the one before, so pieces joined by it can match a later text.
        if (!t.isEmpty())
            out.remove(t, Qt::CaseInsensitive);
    }
    return out;
}

QString TrimLowChars(const QString& s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    // Both ends stop at the first character from "1" upwards, and what lies between stays:
    // "100,50" becomes "100,5".
    while (first < last && s.at(first).unicode() < u'1')
        ++first;
    while (last > first && s.at(last - 1).unicode() < u'1')
        --last;
    return s.mid(first, last - first);
}

QString WideUpperCaseFull(const QString& s)
{
    return s.toUpper();
}

QString WideAnsiUpperCase(const QString& s)
{
    QString out = s;
    for (QChar& c : out) {
        // QChar::toUpper maps one character to one, so the length never changes, unlike in
        // WideUpperCaseFull.
        const QChar upper = c.toUpper();
        if (upper != c && isCp1250Encodable(QStringView(&c, 1)) && isCp1250Encodable(QStringView(&upper, 1)))
            c = upper;
    }
    return out;
}

QString UrlWithoutAnchor(const QString& s)
{
    const qsizetype hash = s.indexOf(u'#');
    if (hash < 0)
        return s;
    const qsizetype query = s.indexOf(u'?');
    // A "?" before the "#" cuts the text there: "a?x=1#b" gives "a", and UrlAnchor then gives an
    // empty anchor.
    return s.left(query >= 0 && query < hash ? query : hash);
}

QString UrlAnchor(const QString& s)
{
    const qsizetype hash = s.indexOf(u'#');
    if (hash < 0)
        return {};
    const qsizetype query = s.indexOf(u'?');
    if (query >= 0 && query < hash)
        return {};
    const qsizetype end = s.indexOf(u'?', hash + 1);
    // For "page.htm#part?x=1" hash is 8 and end is 13, so 13 - 8 - 1 = 4 characters are taken.
    // Without a later "?" the length -1 means up to the end.
    return s.mid(hash + 1, end < 0 ? -1 : end - hash - 1);
}

QString WrapToLines(const QString& s, int n)
{
    if (n <= 1)
        return s;
    QString out = s;
    // The intended line length comes from the original size and is not recomputed as breaks
    // lengthen the text. "aaa bbb ccc ddd" in 2 lines has t = 7, and the blank at 7 becomes the
    // break.
    const qsizetype t = out.size() / n;
    qsizetype lineStart = 0;
    for (int b = 1; b < n; ++b) {
        const qsizetype target = lineStart + t;
        if (target >= out.size() - 1)
            break;
        qsizetype p = out.lastIndexOf(u' ', target);
        // A blank before lineStart belongs to a line already finished and must not be broken
        // again.
        if (p < lineStart)
            p = -1;
        qsizetype q = out.indexOf(u' ', (p < 0 ? target : p) + 1);
        // A long word right after an early blank: look further on, so the
        // line does not end far too short.
        while (p >= 0 && q >= 0 && q - p > t && p - lineStart < t / 3 * 2) {
            p = q;
            q = out.indexOf(u' ', p + 1);
        }
        qsizetype at;
        if (p < 0 && q < 0)
            break;
        if (p < 0)
            at = q;
        else if (q < 0)
            at = p;
        else
            at = std::abs(q - target) < std::abs(target - p) ? q : p;
        out.replace(at, 1, QStringLiteral("\r\n"));
        // The next line begins after the two characters CR LF that replaced one blank.
        lineStart = at + 2;
    }
    return out;
}

namespace {

// Replaces the first of the given patterns that occurs (case-insensitive).
void replaceFirstOf(QString& text, std::initializer_list<const char*> patterns, const QString& by)
{
    // List order decides, not position in the text, so the longer pattern must come first: trying
    // "d" before "dd" would leave a stray "d".
    for (const char* p : patterns) {
        const qsizetype at = text.indexOf(QLatin1String(p), 0, Qt::CaseInsensitive);
        if (at >= 0) {
            text.replace(at, qsizetype(std::strlen(p)), by);
            return;
        }
    }
}

} // namespace

QString DateFormatHint(const QString& format, const QString& sep)
{
    QString out = format;
    if (!sep.isEmpty()) {
        for (QChar& c : out) {
            const char16_t l = c.toLower().unicode();
            if (l != u'd' && l != u'm' && l != u'y')
                c = sep.at(0);
        }
    }
    // The inserted words hold none of the letters searched for after them, so a later step cannot
    // hit an earlier word.
    replaceFirstOf(out, {"dd", "d"}, QStringLiteral("dzień"));
    replaceFirstOf(out, {"mm", "m"}, QStringLiteral("miesiąc"));
    replaceFirstOf(out, {"yyyy", "yy", "y"}, QStringLiteral("rok"));
    return out;
}

// The platform's comma text: blanks before and after an item are
// separators too, "," ends an item, "" inside a quoted item is one quote,
// and a "," at the very end adds an empty item. A NUL ends the text, as
// it ends the platform's null-terminated one.
QStringList SplitCommaText(const QString& text)
{
    // The text a "b ""c""", gives three items: a, then b "c", then an empty one. A closing quote
    // needs no separator after it, so "a"b gives a and b.
    QStringList items;
    qsizetype p = 0;
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    const qsizetype n = nul < 0 ? text.size() : nul;
    auto skipBlanks = [&] {
        while (p < n && (text.at(p).unicode() >= 1 && text.at(p).unicode() <= ' '))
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
            // Only a comma that is the very last character adds the empty item; "a, " gives just
            // "a".
            if (p + 1 == n)
                items.append(QString());
            ++p;
            skipBlanks();
        }
    }
    return items;
}

QStringList SplitTextLines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    // One empty piece at most is dropped: "a\n\n" gives "a" and an empty line, while an empty text
    // gives no lines.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

bool IsXmlForbiddenChar(char32_t c) {
    if (c < 0x20)
        return c != 0x09 && c != 0x0A && c != 0x0D;
    return (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF;
}

namespace {
// Position and code of the first forbidden character from i on; -1 when none.
qsizetype nextForbidden(const QString& text, qsizetype i, char32_t& code) {
    for (; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // A proper pair is stepped over whole; its halves tested singly would both count as
        // forbidden.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (IsXmlForbiddenChar(u)) {
            code = u;
            return i;
        }
    }
    return -1;
}
} // namespace

QString FirstXmlForbiddenChar(const QString& text) {
    char32_t code = 0;
    if (nextForbidden(text, 0, code) < 0)
        return {};
    return QStringLiteral("U+") + QStringLiteral("%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
}

QString WithoutXmlForbiddenChars(const QString& text) {
    QString out;
    char32_t code = 0;
    qsizetype from = 0;
    bool any = false;
    // Copies the stretch before each hit and resumes one past it: with U+0002 at index 1 of three
    // characters, index 0 is copied and from becomes 2. Text without a hit is returned as it came.
    for (qsizetype at; (at = nextForbidden(text, from, code)) >= 0; from = at + 1) {
        out += QStringView(text).mid(from, at - from);
        any = true;
    }
    return any ? out + text.mid(from) : text;
}

} // namespace orv
