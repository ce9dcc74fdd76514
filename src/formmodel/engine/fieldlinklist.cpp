/*
 * Keeps link lines in the order they were added, with two hashes from upper-cased text to line
 * number and a 512-bit filter that can rule out a box without a hash lookup. Add fills all of them
 * and Clear empties them together. A lookup goes through a hash to the line and gives -1 or an
 * empty string when there is none.
 */
#include "formmodel/engine/fieldlinklist.h"

#include <algorithm>
#include <iterator>

namespace orv {

QString UpperKey(const QString& s) {
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= u'a' && u <= u'z'))
            return s.toUpper();
    }
    return s;
}

namespace {
// FNV-1a over the code units of the parts as UpperKey has them, or -1 when
// a part holds a non-ASCII character (toUpper may do anything there).
struct AsciiUpperHash {
    quint32 h = 2166136261u;
    bool ascii = true;
    void add(QStringView part) {
        if (!ascii)
            return;
        for (const QChar c : part) {
            char16_t u = c.unicode();
            if (u >= 0x80) {
                ascii = false;
                return;
            }
            // Add passes upper-cased text and MayHaveLine raw symbols; folding here gives both the
            // same hash.
            if (u >= u'a' && u <= u'z')
                u = char16_t(u - (u'a' - u'A'));
            h = (h ^ u) * 16777619u;
        }
    }
    int bit(int bits) const { return ascii ? int(h % quint32(bits)) : -1; }
};
} // namespace

int TFieldLinkList::Add(const QString& fieldLongSymbol, const QString& linkSymbol) {
    const int i = int(m_lines.size());
    m_lines.append({fieldLongSymbol, linkSymbol});
    const QString linkKey = UpperKey(linkSymbol), longKey = UpperKey(fieldLongSymbol);
    m_upperLinks.append(linkKey);
    m_byLink.insert(linkKey, m_byLink.value(linkKey, i));
    m_byLong.insert(longKey, m_byLong.value(longKey, i));
    AsciiUpperHash hash;
    // Hashes the upper-cased key, since upper-casing can turn a non-ASCII letter into an ASCII
    // one.
    hash.add(longKey);
    // A key that is not ASCII can never equal the key of an ASCII symbol.
    if (const int b = hash.bit(kFilterWords * 64); b >= 0)
        m_longFilter[b / 64] |= quint64(1) << (b % 64);
    return i;
}

void TFieldLinkList::Clear() {
    m_lines.clear();
    m_upperLinks.clear();
    m_byLink.clear();
    m_byLong.clear();
    std::fill(std::begin(m_longFilter), std::end(m_longFilter), 0);
}

bool TFieldLinkList::MayHaveLine(const QString& symbol, const QString& subSymbol) const {
    if (m_lines.isEmpty())
        return false;
    // The hash of UpperKey(MakeLongSymbol(symbol, subSymbol)), made in place.
    AsciiUpperHash hash;
    hash.add(symbol);
    if (!subSymbol.isEmpty()) {
        hash.add(u"/");
        hash.add(subSymbol);
    }
    const int b = hash.bit(kFilterWords * 64);
    // With -1 the filter cannot tell, and a set bit may come from another symbol, so true only
    // means that a lookup is worth making. Bit 130, for example, is bit 2 of word 2.
    return b < 0 || (m_longFilter[b / 64] >> (b % 64)) & 1;
}

QString TFieldLinkList::LinkSymbolByLongSymbol(const QString& longSymbol) const {
    const int i = IndexByLongSymbol(longSymbol);
    return i < 0 ? QString() : m_lines[i].second;
}

int TFieldLinkList::IndexByLongSymbol(const QString& longSymbol) const {
    return m_byLong.value(UpperKey(longSymbol), -1);
}

QString TFieldLinkList::LongSymbolByLinkSymbol(const QString& linkSymbol) const {
    return LongSymbolByUpperLinkSymbol(UpperKey(linkSymbol));
}

QString TFieldLinkList::LongSymbolByUpperLinkSymbol(const QString& upperLinkSymbol) const {
    const int i = m_byLink.value(upperLinkSymbol, -1);
    return i < 0 ? QString() : m_lines[i].first;
}

} // namespace orv
