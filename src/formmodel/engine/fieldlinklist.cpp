#include "formmodel/engine/fieldlinklist.h"

namespace orv {

QString UpperKey(const QString& s) {
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= u'a' && u <= u'z'))
            return s.toUpper();
    }
    return s;
}

int TFieldLinkList::Add(const QString& fieldLongSymbol, const QString& linkSymbol) {
    const int i = int(m_lines.size());
    m_lines.append({fieldLongSymbol, linkSymbol});
    const QString linkKey = UpperKey(linkSymbol), longKey = UpperKey(fieldLongSymbol);
    m_upperLinks.append(linkKey);
    m_byLink.insert(linkKey, m_byLink.value(linkKey, i));
    m_byLong.insert(longKey, m_byLong.value(longKey, i));
    return i;
}

void TFieldLinkList::Clear() {
    m_lines.clear();
    m_upperLinks.clear();
    m_byLink.clear();
    m_byLong.clear();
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
