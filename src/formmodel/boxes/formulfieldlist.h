#pragma once
// The boxes of a document, found by symbol, by symbol and sub-symbol, by
// external symbol and by Tab key through sorted indexes. Keys compare
// without regard to case; among equal keys the box added last comes first,
// so look-ups find it. The list owns its boxes.
#include "formmodel/boxes/formulfield.h"

#include <QHash>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace orv {

class TFormulFieldList {
public:
    TFormulFieldList() = default;
    ~TFormulFieldList();
    TFormulFieldList(const TFormulFieldList&) = delete;
    TFormulFieldList& operator=(const TFormulFieldList&) = delete;

    // Takes the box; -1 for none, else its position.
    int Add(std::unique_ptr<TFormulField> box);
    int Count() const { return int(m_items.size()); }
    TFormulField* FormulField(int i) const { return m_items[size_t(i)].get(); }
    TFormulField* operator[](int i) const { return FormulField(i); }
    int IndexOf(const TFormulField* box) const;
    // Frees the box at i.
    void Delete(int i);
    // Frees every box and empties the indexes (Clear does the same).
    void DestroyFields();
    void Clear() { DestroyFields(); }
    void DataClear();
    void ChangedClear();
    // Enters the box anew after its symbol, external symbol or Tab keys changed.
    void Reindex(TFormulField* box);

    TFormulField* FieldBySymbol(const QString& symbol, const QString& subSymbol = QString(),
                                bool useSubSymbol = false, bool first = false, bool toEdit = false) const;
    bool FieldsBySymbol(const QString& symbol, const QString& subSymbol,
                        QVector<TFormulField*>* fields) const;
    // FieldBySymbol(QString::number(n), QString(), true) without a text:
    // the engine reads boxes by number thousands of times per calculation.
    TFormulField* FieldByNumber(int n) const;
    TFormulField* FieldByExtSymbol(const QString& extSymbol) const;
    TFormulField* FieldByLongSymbol(const QString& longSymbol) const;
    TFormulField* NextFieldByTab(const TFormulField* field) const;
    TFormulField* PrevFieldByTab(const TFormulField* field) const;

    // "   3   1" for Tab index 3 and sub-index 1.
    static QString TabKey(int tabIndex, int subTabIndex);

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    // Sorted by key; among equal keys the entry made last comes first.
    // Entering and leaving cost a logarithm, so a definition of many
    // thousand boxes is built in time proportional to its size.
    using Index = std::multimap<QString, TFormulField*>;
    // Where a box stands in each index, so it leaves without a search.
    struct Entries {
        Index::iterator bySymbol;
        // The index's end when the box is not in it.
        Index::iterator bySubSymbol, byExt, byTab;
        int number = -1; // its place in m_byNumber, -1 for none
    };
    static Index::iterator insert(Index& index, const QString& key, TFormulField* box);
    void enter(TFormulField* box);
    void leave(const TFormulField* box);
    std::optional<Index::const_iterator> tabPlace(const TFormulField* field) const;
    // The number a symbol is the plain text of (no sign, no leading zero,
    // at most kMaxNumberKey), -1 when it is none or there is a sub-symbol.
    static int numberKey(const QString& symbol, const QString& subSymbol);
    static constexpr int kMaxNumberKey = 0xFFFF;

    std::vector<std::unique_ptr<TFormulField>> m_items;
    QHash<const TFormulField*, Entries> m_entries; // also membership without a scan
    Index m_bySymbol, m_bySubSymbol, m_byExt, m_byTab;
    // By number: the box the sub-symbol index finds first for that key.
    std::vector<TFormulField*> m_byNumber;
};

} // namespace orv
