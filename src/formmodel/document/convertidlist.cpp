/*
 * Keeps the renamed IDs as pairs in the order they were added; a translation takes the first
 * match, so for one saved ID the earliest pair wins.
 */
#include "formmodel/document/convertidlist.h"

namespace orv {

void TConvertIdList::Add(const QString& savedId, const QString& newId) { m_pairs.append({savedId, newId}); }

QString TConvertIdList::Translate(const QString& id) const {
    for (const auto& [saved, renamed] : m_pairs)
        if (saved.compare(id, Qt::CaseInsensitive) == 0)
            return renamed;
    return id;
}

QStringList TConvertIdList::Lines() const {
    QStringList lines;
    for (const auto& [saved, renamed] : m_pairs)
        lines << saved + u'=' + renamed;
    return lines;
}

} // namespace orv
