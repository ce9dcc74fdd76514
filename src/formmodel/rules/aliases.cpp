/*
 * Answers questions about aliases by scanning the text lines held in List. aliasLine splits the
 * "A_" lines for the lookups, while GetCaption matches the "opis_" lines directly. SeqAlias, Count
 * and AliasSymbol work on a sequence that aliasSeq builds once and keeps, so the lines must be
 * complete before the first of these calls; the other lookups read List afresh each time.
 */
#include "formmodel/rules/aliases.h"

namespace orv {

namespace {
// The alias and value of an "A_" line; false for any other line.
bool aliasLine(const QString& line, QString& alias, QString& value) {
    if (!line.startsWith(QLatin1String("A_"), Qt::CaseInsensitive))
        return false;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    // The first "=" ends the alias: "A_PITD=X" has it at 6, so mid(2, 4) gives "PITD". Later "="
    // signs stay in the value.
    alias = line.mid(2, eq - 2);
    value = line.mid(eq + 1);
    return true;
}
} // namespace

// Returns the index in List counted from 0, which also counts "opis_" lines and so is not a
// position in the alias sequence.
int TAliases::Add(const QString& s) {
    List.append(s);
    return int(List.size()) - 1;
}

void TAliases::Assign(const TAliases* aliases) {
    if (aliases)
        List = aliases->List;
}

bool TAliases::IsProjectSymbol(const QString& projectSymbol) const {
    QString a, v;
    for (const QString& line : List)
        if (aliasLine(line, a, v) && v.compare(projectSymbol, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Appends to aliasList without clearing it, so results of several calls can be gathered in one
// list.
void TAliases::GetAliases(const QString& projectSymbol, QStringList& aliasList) const {
    QString a, v;
    for (const QString& line : List)
        if (aliasLine(line, a, v) && v.compare(projectSymbol, Qt::CaseInsensitive) == 0)
            aliasList.append(a);
}

// The first line with this alias wins when it occurs twice.
QString TAliases::GetProjectSymbol(const QString& alias) const {
    QString a, v;
    for (const QString& line : List)
        if (aliasLine(line, a, v) && a.compare(alias, Qt::CaseInsensitive) == 0)
            return v;
    return QString();
}

QString TAliases::GetCaption(const QString& alias) const {
    // The "=" belongs to the searched prefix, so that "PITZ" does not pick up the line of "PITZG".
    const QString name = QStringLiteral("opis_") + alias + u'=';
    for (const QString& line : List)
        if (line.startsWith(name, Qt::CaseInsensitive))
            return line.mid(name.size());
    return QString();
}

const QStringList& TAliases::aliasSeq() const {
    // Built even when there are no aliases; the optional then holds an empty list and the scan is
    // not repeated.
    if (!m_aliasSeq) {
        QStringList seq;
        QString a, v;
        for (const QString& line : List)
            if (aliasLine(line, a, v))
                seq.append(a);
        m_aliasSeq = seq;
    }
    return *m_aliasSeq;
}

int TAliases::SeqAlias(const QString& alias) const {
    const QStringList& seq = aliasSeq();
    for (qsizetype i = 0; i < seq.size(); ++i)
        if (seq[i].compare(alias, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return 0;
}

QString InsertAliasNumber(const QString& pattern, int n) {
    // "n" has no case form but "N", so a plain scan finds what a search
    // without regard to case would; the text is built once.
    const QChar* p = pattern.constData();
    const qsizetype size = pattern.size();
    for (qsizetype at = 0; at + 1 < size; ++at) {
        if (p[at] != u'%' || (p[at + 1] != u'n' && p[at + 1] != u'N'))
            continue;
        const QString number = QString::number(n);
        QString s;
        s.reserve(size - 2 + number.size());
        // For "PITO_Z%n" and 3, at is 6: the six characters before the mark, "3", then the rest,
        // here empty. A later mark is left alone.
        s.append(p, at).append(number).append(p + at + 2, size - at - 2);
        return s;
    }
    return pattern;
}

} // namespace orv
