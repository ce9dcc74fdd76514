#pragma once
// The alias table of a set: lines "A_<alias>=<project symbol>" and
// "opis_<alias>=<caption>" in definition order. The sequence of aliases
// is fixed the first time it is asked for.
#include <QString>
#include <QStringList>

#include <optional>

namespace orv {

// The alias with its first "%n" or "%N" replaced by n.
QString InsertAliasNumber(const QString& pattern, int n);

class TAliases {
public:
    QStringList List;

    int Add(const QString& s);
    // Copies the lines; nothing for none.
    void Assign(const TAliases* aliases);
    void Assign(const QStringList& lines) { List = lines; }
    bool IsProjectSymbol(const QString& projectSymbol) const;
    void GetAliases(const QString& projectSymbol, QStringList& aliasList) const;
    QString GetProjectSymbol(const QString& alias) const;
    QString GetCaption(const QString& alias) const;
    // Position in the sequence counted from 1, 0 when absent.
    int SeqAlias(const QString& alias) const;
    int Count() const { return int(aliasSeq().size()); }
    QString AliasSymbol(int i) const { return aliasSeq().value(i); }

private:
    const QStringList& aliasSeq() const;
    mutable std::optional<QStringList> m_aliasSeq;
};


} // namespace orv
