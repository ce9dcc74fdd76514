/*
 * Owns form boxes and finds them by symbol, sub-symbol, external symbol, number or Tab order.
 * m_items holds ownership and list order; beside it stand sorted vectors of key and box pairs and
 * an array addressed by small numeric symbols, which enter and leave keep in step. The keys are
 * copies taken on entry, so a box whose symbol or Tab index changes stays under its old key until
 * Reindex is called. Case does not matter in symbols, because stored and sought keys both pass
 * through keyOf.
 */
#include "formmodel/formulfieldlist.h"

#include <algorithm>

namespace orv {

namespace {

QString keyOf(const QString& s) { return s.toUpper(); }
QString subKey(const QString& symbol, const QString& subSymbol) {
    return keyOf(symbol + u'!' + subSymbol);
}
bool hasTabKey(const TFormulField* f) { return f->TabIndex > 0 || f->SubTabIndex > 0; }
bool usable(const TFormulField* f) { return !f->NoEdit() && !f->Hidden; }

} // namespace

TFormulFieldList::~TFormulFieldList() { DestroyFields(); }

// Padding to four places makes text order match numeric order for 0 to 9999, with the sub-index
// breaking ties. Unpadded, box 10 would sort before box 2.
QString TFormulFieldList::TabKey(int tabIndex, int subTabIndex) {
    return QString::number(tabIndex).rightJustified(4, u' ') +
           QString::number(subTabIndex).rightJustified(4, u' ');
}

void TFormulFieldList::insert(Index& index, const QString& key, TFormulField* box) {
    // lower_bound stops at the first equal key, so the new box goes to the head of its run, and
    // lookups that take r.first return the box entered last.
    auto it = std::lower_bound(index.begin(), index.end(), key,
                               [](const auto& e, const QString& k) { return e.first < k; });
    index.insert(it, {key, box});
}

// Matches by pointer over the whole index, because the symbol may have changed since the box was
// entered and its present key could miss the old entry.
void TFormulFieldList::remove(Index& index, const TFormulField* box) {
    index.erase(std::remove_if(index.begin(), index.end(), [box](const auto& e) { return e.second == box; }),
                index.end());
}

std::pair<size_t, size_t> TFormulFieldList::range(const Index& index, const QString& key) {
    auto r = std::equal_range(index.begin(), index.end(), std::pair<QString, TFormulField*>{key, nullptr},
                              [](const auto& a, const auto& b) { return a.first < b.first; });
    return {size_t(r.first - index.begin()), size_t(r.second - index.begin())};
}

// Turns a plain decimal symbol into an array position, or gives -1. Leading zeros are refused
// because "07" and "7" are different symbols and must not share a slot; "0" itself is accepted.
// With at most five digits n stays within 99999 and cannot overflow.
int TFormulFieldList::numberKey(const QString& symbol, const QString& subSymbol) {
    const qsizetype len = symbol.size();
    if (!subSymbol.isEmpty() || len == 0 || len > 5 || (len > 1 && symbol[0] == u'0'))
        return -1;
    int n = 0;
    for (QChar c : symbol) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n <= kMaxNumberKey ? n : -1;
}

// A later box of the same key stands before the earlier ones in the
// sub-symbol index; the number index follows it, so it takes the new box
// and, when that box leaves, whichever the sub-symbol index finds next.
void TFormulFieldList::leaveNumber(const TFormulField* box) {
    int n = numberKey(box->Symbol(), box->SubSymbol());
    if (n < 0 || size_t(n) >= m_byNumber.size() || m_byNumber[size_t(n)] != box) {
        // Symbol changed since the box was entered: find it by pointer.
        const auto it = std::find(m_byNumber.begin(), m_byNumber.end(), box);
        if (it == m_byNumber.end())
            return;
        n = int(it - m_byNumber.begin());
    }
    const auto r = range(m_bySubSymbol, subKey(QString::number(n), QString()));
    m_byNumber[size_t(n)] = r.first < r.second ? m_bySubSymbol[r.first].second : nullptr;
}

TFormulField* TFormulFieldList::FieldByNumber(int n) const {
    // FieldBySymbol calls back here only for text that numberKey accepts, and it refuses these
    // numbers, so the two do not recurse.
    if (n < 0 || n > kMaxNumberKey)
        return FieldBySymbol(QString::number(n), QString(), true);
    return size_t(n) < m_byNumber.size() ? m_byNumber[size_t(n)] : nullptr;
}

void TFormulFieldList::enter(TFormulField* box) {
    if (const int n = numberKey(box->Symbol(), box->SubSymbol()); n >= 0) {
        if (size_t(n) >= m_byNumber.size())
            m_byNumber.resize(size_t(n) + 1, nullptr);
        m_byNumber[size_t(n)] = box;
    }
    insert(m_bySymbol, keyOf(box->Symbol()), box);
    if (!box->Symbol().isEmpty() || !box->SubSymbol().isEmpty())
        insert(m_bySubSymbol, subKey(box->Symbol(), box->SubSymbol()), box);
    const QString ext = box->ExtSymbol();
    if (!ext.isEmpty())
        insert(m_byExt, keyOf(ext), box);
    if (hasTabKey(box))
        insert(m_byTab, TabKey(box->TabIndex, box->SubTabIndex), box);
}

void TFormulFieldList::leave(TFormulField* box) {
    remove(m_bySymbol, box);
    remove(m_bySubSymbol, box);
    remove(m_byExt, box);
    remove(m_byTab, box);
    // leaveNumber refills the slot from m_bySubSymbol, so the box must be gone from there first,
    // or it would be put straight back.
    leaveNumber(box);
}

int TFormulFieldList::Add(std::unique_ptr<TFormulField> box) {
    if (!box || m_members.contains(box.get()))
        return -1;
    enter(box.get());
    m_members.insert(box.get());
    m_items.push_back(std::move(box));
    return int(m_items.size()) - 1;
}

int TFormulFieldList::IndexOf(const TFormulField* box) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == box)
            return int(i);
    return -1;
}

// The box goes to the head of its runs again, so among boxes of equal key it becomes the one
// returned, even if nothing in it changed. Its place in m_items stays the same.
void TFormulFieldList::Reindex(TFormulField* box) {
    if (!m_members.contains(box))
        return;
    leave(box);
    enter(box);
}

void TFormulFieldList::Delete(int i) {
    if (i < 0 || i >= Count())
        return;
    // The indexes hold bare pointers, so the box leaves them before erase frees it. Later boxes
    // move down one position.
    leave(m_items[size_t(i)].get());
    m_members.remove(m_items[size_t(i)].get());
    m_items.erase(m_items.begin() + i);
}

void TFormulFieldList::DestroyFields() {
    // The indexes go first, so a symbol lookup made while boxes are being freed finds nothing
    // rather than a freed box.
    m_bySymbol.clear();
    m_bySubSymbol.clear();
    m_byExt.clear();
    m_byTab.clear();
    m_byNumber.clear();
    m_members.clear();
    // Boxes unhook from each other while they are freed; free them one by
    // one so every pointer they follow is still alive or already cleared.
    while (!m_items.empty())
        m_items.pop_back();
}

void TFormulFieldList::DataClear() {
    for (auto& f : m_items)
        f->Clear();
}

void TFormulFieldList::ChangedClear() {
    for (auto& f : m_items) {
        f->Changed = false;
        f->IsValueChanged = false;
    }
}

// Works in up to three steps: a lookup by key, then with first the lowest sub-symbol, then with
// toEdit a usable box of the same symbol. With useSubSymbol an empty sub-symbol matches only boxes
// that have none.
TFormulField* TFormulFieldList::FieldBySymbol(const QString& symbol, const QString& subSymbol,
                                              bool useSubSymbol, bool first, bool toEdit) const {
    TFormulField* found = nullptr;
    if (const int n = useSubSymbol ? numberKey(symbol, subSymbol) : -1; n >= 0) {
        found = FieldByNumber(n);
    } else if (!subSymbol.isEmpty() || useSubSymbol) {
        const auto r = range(m_bySubSymbol, subKey(symbol, subSymbol));
        if (r.first < r.second)
            found = m_bySubSymbol[r.first].second;
    } else {
        const auto r = range(m_bySymbol, keyOf(symbol));
        if (r.first < r.second)
            found = m_bySymbol[r.first].second;
    }
    if (first && found && !found->SubSymbol().isEmpty()) {
        const QString prefix = keyOf(symbol) + u'!';
        // Keys sort as text, so of A!2 and A!1 this yields A!1, but A!10 comes before A!2.
        auto it = std::lower_bound(m_bySubSymbol.begin(), m_bySubSymbol.end(), prefix,
                                   [](const auto& e, const QString& k) { return e.first < k; });
        if (it != m_bySubSymbol.end() && it->first.startsWith(prefix))
            found = it->second;
    }
    if (toEdit && found && !usable(found)) {
        const auto r = range(m_bySymbol, keyOf(symbol));
        size_t at = r.first;
        while (at < r.second && m_bySymbol[at].second != found)
            ++at;
        if (at < r.second) {
            // Boxes before found are tried nearest first, then those after it: in a run a, b, c
            // with b unusable, a and then c. The decrement sits in the test so that the unsigned i
            // cannot pass below r.first. A non-null result may still be unusable when no box of
            // the symbol is usable.
            for (size_t i = at; i-- > r.first;) {
                found = m_bySymbol[i].second;
                if (usable(found))
                    return found;
            }
            for (size_t i = at + 1; i < r.second; ++i) {
                found = m_bySymbol[i].second;
                if (usable(found))
                    return found;
            }
        }
    }
    return found;
}

bool TFormulFieldList::FieldsBySymbol(const QString& symbol, const QString& subSymbol,
                                      QVector<TFormulField*>* fields) const {
    if (!fields)
        return false;
    bool any = false;
    // Appends to whatever fields already holds, the box entered last coming first; an empty
    // sub-symbol takes every box of the symbol.
    const auto r = range(m_bySymbol, keyOf(symbol));
    for (size_t i = r.first; i < r.second; ++i) {
        TFormulField* f = m_bySymbol[i].second;
        if (!subSymbol.isEmpty() && f->SubSymbol().compare(subSymbol, Qt::CaseInsensitive) != 0)
            continue;
        fields->append(f);
        any = true;
    }
    return any;
}

TFormulField* TFormulFieldList::FieldByExtSymbol(const QString& extSymbol) const {
    const auto r = range(m_byExt, keyOf(extSymbol));
    return r.first < r.second ? m_byExt[r.first].second : nullptr;
}

TFormulField* TFormulFieldList::FieldByLongSymbol(const QString& longSymbol) const {
    QString symbol, subSymbol;
    SplitLongSymbol(longSymbol, symbol, subSymbol);
    return FieldBySymbol(symbol, subSymbol, true);
}

// The place of a box in the Tab index. Of several boxes with one key the
// box itself is taken, not the first of them: landing on the first would
// send Tab from the second box back to the second box for ever.
std::optional<size_t> TFormulFieldList::tabPlace(const TFormulField* field) const {
    const auto r = range(m_byTab, TabKey(field->TabIndex, field->SubTabIndex));
    for (size_t i = r.first; i < r.second; ++i)
        if (m_byTab[i].second == field)
            return i;
    if (r.first < r.second)
        return r.first;
    return std::nullopt;
}

// Null asks for the starting box: the first in Tab order, or the first in the list when no box has
// a Tab key. After the last box the result is null, with no return to the start.
TFormulField* TFormulFieldList::NextFieldByTab(const TFormulField* field) const {
    if (!field) {
        if (!m_byTab.empty())
            return m_byTab.front().second;
        return m_items.empty() ? nullptr : m_items.front().get();
    }
    if (field->TabIndex == 0)
        return nullptr;
    const auto at = tabPlace(field);
    if (!at || *at + 1 >= m_byTab.size())
        return nullptr;
    return m_byTab[*at + 1].second;
}

TFormulField* TFormulFieldList::PrevFieldByTab(const TFormulField* field) const {
    if (!field) {
        if (!m_byTab.empty())
            return m_byTab.back().second;
        return m_items.empty() ? nullptr : m_items.back().get();
    }
    if (!hasTabKey(field))
        return nullptr;
    const auto at = tabPlace(field);
    if (!at || *at == 0)
        return nullptr;
    return m_byTab[*at - 1].second;
}

} // namespace orv
