#pragma once
// Drawing layers of a form's pages: the layers a document's definition
// names, the set of layers a page shows, and named layer corrections (an
// INI text whose sections each name the layers to show and the position
// corrections of elements).
#include "foundation/containers/integerlist.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace orv {

class TFormulData;

// Layer names (sorted, compared without regard to case) with their ids.
class TLayerList {
public:
    explicit TLayerList(TFormulData* data = nullptr);
    TFormulData* FormulData() const { return FFormulData; }
    void SetFormulData(TFormulData* data);
    // Names and ids of the elements with a non-zero id and a name; a name
    // met again keeps its first id.
    void Refresh();
    int Count() const { return int(m_names.size()); }
    QString GetLayerName(int index) const;
    void SetLayerName(int index, const QString& name);
    int GetLayerId(int index) const;
    void SetLayerId(int index, int id);
    // 0 for an unknown name.
    int GetLayerIdByName(const QString& name) const;

private:
    int find(const QString& name) const; // -1 when absent
    TFormulData* FFormulData = nullptr;
    QStringList m_names; // sorted case-insensitively
    QVector<int> m_ids;
};

// The ids of the layers to show.
class TActiveLayers : public TIntegerList {
public:
    TActiveLayers() { SetDuplicates(dupIgnore); }
    bool IsId(int layerId) const;
    void DeleteLayer(int layerId);
};

class TLayersCorrects {
public:
    // Takes the text, replacing the former one.
    void LoadFromStrings(const QStringList& lines);
    int Count() const { return int(Sections.size()); }
    QString GetCorrectName(int index) const;
    // "caption" of the section, else its "nazwa".
    QString GetCorrectCaption(int index) const;
    // The layers of the section ("2" when it names none; empty for a value
    // that is no list of integers). The same list object at every call.
    const TIntegerList& GetIdLayers(int index);
    // -1 when absent; compared without regard to case.
    int IndexOf(const QString& correctName) const;
    // Every line of a section, as the page panels take their corrections.
    QStringList SectionLines(int index) const;
    QString ReadString(const QString& section, const QString& key, const QString& def) const;

    QStringList Sections;

private:
    int sectionIndex(const QString& name) const;
    QVector<QStringList> m_lines; // per section, "key=value" lines in text order
    TIntegerList IdLayersList;
};

} // namespace orv
