#pragma once
// Links of a calculator's boxes to the boxes of other documents: lines of
// a box's long symbol and its link list (the comma text of its prefixed
// link symbols). Two boxes are linked when their link lists are equal.
#include <QHash>
#include <QString>
#include <QVector>

namespace orv {

// The text as QString::toUpper gives it. A text of ASCII without small
// letters (the forms' aliases and box symbols) is that already and is
// handed back shared; the engine makes such keys on every box read.
QString UpperKey(const QString& s);

class TFieldLinkList {
public:
    int Add(const QString& fieldLongSymbol, const QString& linkSymbol);
    void Clear();
    int Count() const { return int(m_lines.size()); }
    bool IsEmpty() const { return m_lines.isEmpty(); }
    QString LinkSymbolByLongSymbol(const QString& longSymbol) const;
    // The line of a box's long symbol, -1 when it has none.
    int IndexByLongSymbol(const QString& longSymbol) const;
    // False only when no line is the box of this symbol and sub-symbol:
    // asked of every box a pass enters, without building its long symbol.
    bool MayHaveLine(const QString& symbol, const QString& subSymbol) const;
    QString LongSymbolByLinkSymbol(const QString& linkSymbol) const;
    // The same for a link symbol already upper-cased (asked of every
    // related document in turn).
    QString LongSymbolByUpperLinkSymbol(const QString& upperLinkSymbol) const;
    const QString& LongSymbols(int i) const { return m_lines[i].first; }
    const QString& LinkSymbols(int i) const { return m_lines[i].second; }
    const QString& UpperLinkSymbols(int i) const { return m_upperLinks[i]; }
    // The indexes keep the old link text: nothing writes lines after adding them.
    void SetLinkSymbols(int i, const QString& s) {
        m_lines[i].second = s;
        m_upperLinks[i] = UpperKey(s);
    }

private:
    QVector<std::pair<QString, QString>> m_lines;
    QVector<QString> m_upperLinks; // per line its link text upper-cased
    QHash<QString, int> m_byLink, m_byLong; // upper-cased keys, first line wins
    // One bit per hash of the ASCII long symbols' keys (see MayHaveLine).
    static constexpr int kFilterWords = 8;
    quint64 m_longFilter[kFilterWords] = {};
};

} // namespace orv
