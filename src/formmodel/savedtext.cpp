/*
 * Converts values between memory and saved-document text, and keeps the program-wide font
 * defaults. SplitItems undoes what QuoteItem writes: a quoted item keeps its blanks, commas and
 * control characters, and its doubled quotes become single again. The line-break pair swaps CR LF
 * for one mark character and back. The text functions hold no state; the font defaults are shared
 * and pass through a lock.
 */
#include "formmodel/savedtext.h"

#include <mutex>

namespace orv {

namespace {
constexpr QChar kLineBreakMark(0x02D9);

bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// Guards every read and write of the defaults, which are handed over as whole copies.
std::mutex g_fontLock;
TDocFontDefaults& fontDefaults() {
    static TDocFontDefaults d;
    return d;
}
} // namespace

QString EscapeLineBreaks(const QString& s) {
    QString out = s;
    out.replace(QLatin1String("\r\n"), QString(kLineBreakMark));
    return out;
}

QString UnescapeLineBreaks(const QString& s) {
    QString out = s;
    out.replace(kLineBreakMark, QLatin1String("\r\n"));
    return out;
}

// The item a"b becomes "a""b". An empty item stays bare and is read back from the gap between two
// commas.
QString QuoteItem(const QString& item) {
    bool quote = false;
    for (QChar c : item)
        if (c == u' ' || c == u',' || c == u'"' || isControl(c)) {
            quote = true;
            break;
        }
    if (!quote)
        return item;
    QString out = item;
    out.replace(u'"', QLatin1String("\"\""));
    return u'"' + out + u'"';
}

QStringList SplitItems(const QString& s) {
    QStringList items;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && s[i] == u' ')
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (s[i] == u'"') {
            ++i;
            while (i < n) {
                if (s[i] == u'"') {
                    // Two quotes in a row stand for one inside the item; a single one closes it.
                    // Without a closing quote the item takes the rest of the text.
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
            while (i < n && s[i] != u',' && s[i] != u' ' && !isControl(s[i]))
                item += s[i++];
        }
        items << item;
        // Whatever ends the item (blanks, control characters, junk after a
        // closing quote) is passed over up to the next comma.
        while (i < n && s[i] != u',' && (s[i] == u' ' || isControl(s[i])))
            ++i;
        if (i < n && s[i] == u',') {
            ++i;
            skipBlanks();
            // A comma at the end announces one more, empty item: "a," gives "a" and "", while an
            // empty text gives no items.
            if (i >= n)
                items << QString();
        }
    }
    return items;
}

void SetDocFontDefaults(const TDocFontDefaults& d) {
    std::lock_guard lock(g_fontLock);
    fontDefaults() = d;
}

TDocFontDefaults DocFontDefaults() {
    std::lock_guard lock(g_fontLock);
    return fontDefaults();
}

} // namespace orv
