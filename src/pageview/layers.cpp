/*
 * Collects the named layers of a document's elements and reads named layer corrections from
 * INI-style text. The layer list scans the document's elements into two parallel lists, names and
 * ids, where one index addresses both; name lookups are binary searches over the names. The
 * corrections keep section names and their "key=value" lines in parallel the same way, and the
 * caption and layer-id getters go through one string lookup. Index getters answer a bad index with
 * an empty or zero value instead of failing.
 */
#include "pageview/layers.h"

#include "formmodel/document/formuldata.h"

#include <algorithm>

namespace orv {

// Only stores the pointer; the list stays empty until Refresh runs.
TLayerList::TLayerList(TFormulData* data) : FFormulData(data) {}

void TLayerList::SetFormulData(TFormulData* data) {
    // The same pointer returns early without rereading, so after the document's elements change,
    // call Refresh directly.
    if (data == FFormulData)
        return;
    FFormulData = data;
    Refresh();
}

int TLayerList::find(const QString& name) const {
    // The comparison must order names exactly as the one in Refresh does, or the binary search
    // misses entries.
    const auto it = std::lower_bound(m_names.begin(), m_names.end(), name, [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    if (it != m_names.end() && QString::compare(*it, name, Qt::CaseInsensitive) == 0)
        return int(it - m_names.begin());
    return -1;
}

void TLayerList::Refresh() {
    m_names.clear();
    m_ids.clear();
    if (!FFormulData)
        return;
    for (const auto& e : FFormulData->ElementList) {
        if (e->LayerId == 0 || e->LayerName.isEmpty() || find(e->LayerName) >= 0)
            continue;
        // The insertion point keeps the names sorted for the next find: with "Back" and "Stamp"
        // present, "front" goes in at 1, and its id at 1 too.
        const auto it = std::lower_bound(m_names.begin(), m_names.end(), e->LayerName,
                                         [](const QString& a, const QString& b) {
                                             return QString::compare(a, b, Qt::CaseInsensitive) < 0;
                                         });
        const int at = int(it - m_names.begin());
        m_names.insert(at, e->LayerName);
        m_ids.insert(at, e->LayerId);
    }
}

QString TLayerList::GetLayerName(int index) const {
    return index >= 0 && index < Count() ? m_names[index] : QString();
}
void TLayerList::SetLayerName(int index, const QString& name) {
    if (index >= 0 && index < Count())
        m_names[index] = name;
}
int TLayerList::GetLayerId(int index) const { return index >= 0 && index < Count() ? m_ids[index] : 0; }
void TLayerList::SetLayerId(int index, int id) {
    if (index >= 0 && index < Count())
        m_ids[index] = id;
}
int TLayerList::GetLayerIdByName(const QString& name) const {
    const int i = find(name);
    return i < 0 ? 0 : m_ids[i];
}

bool TActiveLayers::IsId(int layerId) const {
    int i = 0;
    return Find(layerId, i);
}

void TActiveLayers::DeleteLayer(int layerId) {
    int i = 0;
    if (Find(layerId, i))
        Delete(i);
}

void TLayersCorrects::LoadFromStrings(const QStringList& lines) {
    Sections.clear();
    m_lines.clear();
    int current = -1;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // A repeated header, in whatever case, reopens the earlier section, so its lines are
            // appended there.
            current = sectionIndex(name);
            if (current < 0) {
                Sections.append(name);
                m_lines.append(QStringList());
                current = int(Sections.size()) - 1;
            }
            continue;
        }
        // Lines before the first header are dropped; the '=' test guarantees that ReadString finds
        // a separator in each stored line.
        if (current >= 0 && line.contains(u'='))
            m_lines[current].append(line);
    }
}

int TLayersCorrects::sectionIndex(const QString& name) const {
    for (int i = 0; i < Sections.size(); ++i)
        if (QString::compare(Sections[i], name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TLayersCorrects::GetCorrectName(int index) const {
    return index >= 0 && index < Count() ? Sections[index] : QString();
}

QString TLayersCorrects::ReadString(const QString& section, const QString& key, const QString& def) const {
    const int s = sectionIndex(section);
    if (s < 0)
        return def;
    for (const QString& line : m_lines[s]) {
        // Splits at the first '=', so "a = b=c" gives key "a" and value "b=c"; the first matching
        // key wins.
        const int eq = int(line.indexOf(u'='));
        if (QString::compare(line.left(eq).trimmed(), key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return def;
}

QString TLayersCorrects::GetCorrectCaption(int index) const {
    const QString name = GetCorrectName(index);
    // "nazwa" serves only as the default, so a present but empty "caption=" still wins.
    return ReadString(name, QStringLiteral("caption"), ReadString(name, QStringLiteral("nazwa"), QString()));
}

// The next call overwrites the returned list, so copy it if it must outlast that.
const TIntegerList& TLayersCorrects::GetIdLayers(int index) {
    IdLayersList.Clear();
    const QString v = ReadString(GetCorrectName(index), QStringLiteral("IdLayers"), QStringLiteral("2"));
    try {
        IdLayersList.SetCommaText(v);
    } catch (...) {
        // not a list of integers: no layer
        IdLayersList.Clear();
    }
    return IdLayersList;
}

int TLayersCorrects::IndexOf(const QString& correctName) const { return sectionIndex(correctName); }

QStringList TLayersCorrects::SectionLines(int index) const {
    return index >= 0 && index < Count() ? m_lines[index] : QStringList();
}

} // namespace orv
