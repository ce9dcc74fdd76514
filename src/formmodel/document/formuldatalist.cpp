/*
 * Keeps documents sorted by ID without regard to case, so a search by ID is binary, while searches
 * by alias or symbol scan and answer the first match in ID order. List and document refer to each
 * other: Add sets the document's FormulDataList, and RemoveData and the destructor clear it. The
 * sorting holds only while the ID of an entered document stays the same, so a change of ID goes
 * through removal and a new Add.
 */
#include "formmodel/document/formuldatalist.h"

#include "formmodel/document/formuldata.h"

#include <algorithm>

namespace orv {

// A document that outlives the list would otherwise call RemoveData on freed memory when it
// changes its ID or list.
TFormulDataList::~TFormulDataList() {
    for (TFormulData* d : std::as_const(m_items))
        d->FormulDataList = nullptr;
}

qsizetype TFormulDataList::lowerBound(const QString& id) const {
    const auto it = std::lower_bound(m_items.begin(), m_items.end(), id, [](const TFormulData* d, const QString& k) {
        return d->ID.compare(k, Qt::CaseInsensitive) < 0;
    });
    return it - m_items.begin();
}

// With "A1" and "C3" entered, "b2" goes in at 1, while another document with ID "a1" is not
// entered and gets 0. That test comes before the old list is left, so a refused document stays
// where it was.
int TFormulDataList::Add(TFormulData* d) {
    if (!d)
        return -1;
    const qsizetype at = lowerBound(d->ID);
    if (at < m_items.size() && m_items[at]->ID.compare(d->ID, Qt::CaseInsensitive) == 0)
        return int(at);
    if (d->FormulDataList && d->FormulDataList != this)
        d->FormulDataList->RemoveData(d);
    m_items.insert(at, d);
    d->FormulDataList = this;
    return int(at);
}

void TFormulDataList::RemoveData(TFormulData* d) {
    if (!d)
        return;
    const int i = IndexOf(d);
    if (i < 0)
        return;
    m_items.remove(i);
    if (d->FormulDataList == this)
        d->FormulDataList = nullptr;
}

// The lower bound may be the end or the next higher ID, so both are ruled out before answering.
TFormulData* TFormulDataList::DataByID(const QString& id) const {
    const qsizetype at = lowerBound(id);
    if (at < m_items.size() && m_items[at]->ID.compare(id, Qt::CaseInsensitive) == 0)
        return m_items[at];
    return nullptr;
}

// A document without an alias of its own is found by its ProjectSymbol, which AliasSymbol falls
// back to.
TFormulData* TFormulDataList::DataByAlias(const QString& alias) const {
    for (TFormulData* d : m_items)
        if (d->AliasSymbol().compare(alias, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

TFormulData* TFormulDataList::DataBySymbol(const QString& symbol) const {
    for (TFormulData* d : m_items)
        if (d->ProjectSymbol.compare(symbol, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

TFormulData* TFormulDataList::DataBySymbolAlias(const QString& symbol, const QString& alias) const {
    for (TFormulData* d : m_items)
        if (d->ProjectSymbol.compare(symbol, Qt::CaseInsensitive) == 0 &&
            d->AliasSymbol().compare(alias, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

int TFormulDataList::IndexOf(const TFormulData* d) const {
    // By pointer: the ID of a listed document may have been written directly.
    return int(m_items.indexOf(const_cast<TFormulData*>(d)));
}

// Keeps the order of adding, and answers a repeated document with -1 rather than its position.
int TTempFormulList::Add(TFormulData* d) {
    if (!d || m_items.contains(d))
        return -1;
    m_items.append(d);
    return int(m_items.size()) - 1;
}

} // namespace orv
