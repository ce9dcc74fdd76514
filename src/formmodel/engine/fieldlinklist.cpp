#include "formmodel/engine/fieldlinklist.h"

namespace orv {

int TFieldLinkList::Add(const QString& fieldLongSymbol, const QString& linkSymbol) {
    const int i = int(m_lines.size());
    m_lines.append({fieldLongSymbol, linkSymbol});
    m_byLink.insert(linkSymbol.toUpper(), m_byLink.value(linkSymbol.toUpper(), i));
    m_byLong.insert(fieldLongSymbol.toUpper(), m_byLong.value(fieldLongSymbol.toUpper(), i));
    return i;
}

void TFieldLinkList::Clear() {
    m_lines.clear();
    m_byLink.clear();
    m_byLong.clear();
}

QString TFieldLinkList::LinkSymbolByLongSymbol(const QString& longSymbol) const {
    const int i = m_byLong.value(longSymbol.toUpper(), -1);
    return i < 0 ? QString() : m_lines[i].second;
}

QString TFieldLinkList::LongSymbolByLinkSymbol(const QString& linkSymbol) const {
    return LongSymbolByUpperLinkSymbol(linkSymbol.toUpper());
}

QString TFieldLinkList::LongSymbolByUpperLinkSymbol(const QString& upperLinkSymbol) const {
    const int i = m_byLink.value(upperLinkSymbol, -1);
    return i < 0 ? QString() : m_lines[i].first;
}

} // namespace orv
