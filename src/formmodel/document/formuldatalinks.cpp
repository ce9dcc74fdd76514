// Links of a document by alias: attachments and linked documents answered
// in alias order, the searches by alias and the open-document list keys.
#include "formmodel/document/formuldata.h"

#include <QSet>

#include <algorithm>
#include <atomic>

namespace orv {

namespace {
// Bumped by every alias change; 0 is never current, so a new order is made.
std::atomic<quint64> g_aliasGeneration{1};

// The list comes by value and shares its buffer with the caller until the non-const begin()
// detaches it, so a sort never reorders the caller's list. Case is ignored and equal aliases keep
// the order they were attached in: "B", "a", "b" becomes "a", "B", "b".
QVector<TFormulData*> sortedByAlias(QVector<TFormulData*> list) {
    const auto byAlias = [](const TFormulData* a, const TFormulData* b) {
        return a->AliasSymbol().compare(b->AliasSymbol(), Qt::CaseInsensitive) < 0;
    };
    // Mostly in order already: then the shared list is handed out as it is.
    if (!std::is_sorted(list.cbegin(), list.cend(), byAlias))
        std::stable_sort(list.begin(), list.end(), byAlias);
    return list;
}

bool sameAlias(const TFormulData* d, const QString& alias) {
    return d->AliasSymbol().compare(alias, Qt::CaseInsensitive) == 0;
}

// Sets a guard for the lifetime of a search.
struct Guard {
    bool& b;
    explicit Guard(bool& flag) : b(flag) { b = true; }
    // This runs on each return out of a search. A flag left set would make the document answer
    // null to all later searches of that kind.
    ~Guard() { b = false; }
};
} // namespace

// One counter serves all documents, so a single alias change makes each kept order stale; each is
// rebuilt only when it is next asked for.
void TFormulData::AliasesChanged() {
    g_aliasGeneration.fetch_add(1, std::memory_order_relaxed);
}

// Each look-up by index or alias used to sort the list anew, which made a
// return with many annexes quadratic (or worse) to calculate.
const QVector<TFormulData*>& TFormulData::inAliasOrder(const QVector<TFormulData*>& list, AliasOrder& order) {
    // The copy in order.source shares the buffer of the list. A later change to the list must
    // therefore detach to another address, which the pointer test sees; without that copy the list
    // could change in place and the old order would still look current.
    const quint64 now = g_aliasGeneration.load(std::memory_order_relaxed);
    if (order.generation != now || order.source.constData() != list.constData()
        || order.source.size() != list.size()) {
        order.source = list;
        order.sorted = sortedByAlias(list);
        order.generation = now;
    }
    return order.sorted;
}

int TFormulData::IndexOfMainData(const TFormulData* d) const {
    return int(m_mainDatas.indexOf(const_cast<TFormulData*>(d)));
}

void TFormulData::AddSubData(TFormulData* sub) {
    if (!sub || sub == this || m_subDatas.contains(sub))
        return;
    m_subDatas.append(sub);
}

// The entry here goes before the other side is told, so a call back for the same document finds
// nothing and ends.
void TFormulData::RemoveSubData(TFormulData* sub) {
    if (Destroyed || !sub || !m_subDatas.contains(sub))
        return;
    m_subDatas.removeAll(sub);
    sub->RemoveMainData(this);
}

// The index counts in alias order, not in order of attachment, so it can shift when an alias
// changes. An index out of range gives null.
TFormulData* TFormulData::SubData(int i) const { return inAliasOrder(m_subDatas, m_subOrder).value(i); }

int TFormulData::IndexOfSubData(const TFormulData* d) const {
    return int(inAliasOrder(m_subDatas, m_subOrder).indexOf(const_cast<TFormulData*>(d)));
}

TFormulData* TFormulData::LinkedData(int i) const { return inAliasOrder(m_linkedDatas, m_linkedOrder).value(i); }

QVector<TFormulData*> TFormulData::SubDatasByAlias() const { return inAliasOrder(m_subDatas, m_subOrder); }

QVector<TFormulData*> TFormulData::LinkedDatasByAlias() const { return inAliasOrder(m_linkedDatas, m_linkedOrder); }

int TFormulData::IndexOfLinkedData(const TFormulData* d) const {
    return int(inAliasOrder(m_linkedDatas, m_linkedOrder).indexOf(const_cast<TFormulData*>(d)));
}

// Own attachments are tried first, then the other main documents of shared attachments and,
// through them, their attachments. If A and B share S, a search from A tries S, then B, then asks
// B to search; B meets A again through S, and the guard on A ends the circle with null.
TFormulData* TFormulData::SubDataByAlias(const QString& alias, bool withOtherMainData) const {
    if (m_subDatas.isEmpty() || m_searchingSub)
        return nullptr;
    Guard guard(m_searchingSub);
    const QVector<TFormulData*> subs = inAliasOrder(m_subDatas, m_subOrder);
    for (TFormulData* s : subs)
        if (sameAlias(s, alias))
            return s;
    if (!withOtherMainData)
        return nullptr;
    for (TFormulData* s : subs) {
        // With two-way links a single main document is this one, so there is nobody further to
        // ask.
        if (s->m_mainDatas.size() < 2)
            continue;
        for (TFormulData* m : std::as_const(s->m_mainDatas)) {
            if (m == this)
                continue;
            if (sameAlias(m, alias))
                return m;
            if (TFormulData* found = m->SubDataByAlias(alias, true))
                return found;
        }
    }
    return nullptr;
}

// This walks the links as SubDataByAlias walks attachments, but has its own guard flag, so the two
// kinds of search don't block each other. With links A-B and B-C, A finds C through the links of
// B.
TFormulData* TFormulData::LinkedDataByAlias(const QString& alias) const {
    if (m_linkedDatas.isEmpty() || m_searchingLinked)
        return nullptr;
    Guard guard(m_searchingLinked);
    const QVector<TFormulData*> linked = inAliasOrder(m_linkedDatas, m_linkedOrder);
    for (TFormulData* l : linked)
        if (sameAlias(l, alias))
            return l;
    for (TFormulData* l : linked) {
        if (l->m_linkedDatas.size() < 2)
            continue;
        const QVector<TFormulData*> others = inAliasOrder(l->m_linkedDatas, l->m_linkedOrder);
        for (TFormulData* o : others) {
            if (o == this)
                continue;
            if (sameAlias(o, alias))
                return o;
            if (TFormulData* found = o->LinkedDataByAlias(alias))
                return found;
        }
    }
    return nullptr;
}

// Turns the whole group of linked documents into a chain. If A, B and C are all linked to each
// other, the three links become two, A-B and B-C, and LinkedDataByAlias still reaches each of them
// by passing along the chain.
void TFormulData::ReduceLinkedData() {
    QVector<TFormulData*> order;
    QSet<TFormulData*> seen;
    // Depth first, each document once, this one first.
    std::function<void(TFormulData*)> gather = [&](TFormulData* d) {
        if (seen.contains(d))
            return;
        seen.insert(d);
        order.append(d);
        const QVector<TFormulData*> linked = inAliasOrder(d->m_linkedDatas, d->m_linkedOrder);
        for (TFormulData* l : linked)
            gather(l);
    };
    gather(this);
    // Clearing waits until the group is fully gathered, because the walk reads these same lists.
    for (TFormulData* d : std::as_const(order))
        d->m_linkedDatas.clear();
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        order[i]->AddLinkedData(order[i + 1]);
}

// The document leaves the list before its ID changes, as the list finds places by binary search
// and must stay sorted. The list is remembered in a local because RemoveData sets FormulDataList
// to null.
void TFormulData::SetID(const QString& id) {
    if (id == ID)
        return;
    TFormulDataList* list = FormulDataList;
    if (list)
        list->RemoveData(this);
    ID = id;
    if (list)
        list->Add(this);
}

void TFormulData::SetFormulDataList(TFormulDataList* list) {
    if (list == FormulDataList)
        return;
    if (FormulDataList)
        FormulDataList->RemoveData(this);
    if (list)
        list->Add(this);
}

} // namespace orv
