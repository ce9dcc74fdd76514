#include "formmodel/boxes/formulfieldlist.h"

#include <algorithm>

namespace orv {

namespace {

QString keyOf(const QString& s) { return s.toUpper(); }
QString subKey(const QString& symbol, const QString& subSymbol) {
    QString key;
    key.reserve(symbol.size() + 1 + subSymbol.size());
    key += symbol;
    key += u'!';
    key += subSymbol;
    return std::move(key).toUpper();
}
bool hasTabKey(const TFormulField* f) { return f->TabIndex > 0 || f->SubTabIndex > 0; }
bool usable(const TFormulField* f) { return !f->NoEdit() && !f->Hidden; }

// The first box entered under the key (the one added last), or none.
template <class Index>
TFormulField* firstWithKey(const Index& index, const QString& key) {
    const auto it = index.lower_bound(key);
    return it != index.end() && it->first == key ? it->second : nullptr;
}

} // namespace

TFormulFieldList::~TFormulFieldList() { DestroyFields(); }

QString TFormulFieldList::TabKey(int tabIndex, int subTabIndex) {
    // Each number right-justified to four places, longer ones kept whole.
    QString key;
    key.reserve(8);
    const auto part = [&key](int n) {
        char digits[12];
        int len = 0;
        const bool negative = n < 0;
        unsigned u = negative ? 0u - unsigned(n) : unsigned(n);
        do {
            digits[len++] = char('0' + u % 10);
            u /= 10;
        } while (u);
        if (negative)
            digits[len++] = '-';
        for (int i = len; i < 4; ++i)
            key += u' ';
        while (len > 0)
            key += QLatin1Char(digits[--len]);
    };
    part(tabIndex);
    part(subTabIndex);
    return key;
}

TFormulFieldList::Index::iterator TFormulFieldList::insert(Index& index, const QString& key, TFormulField* box) {
    // just before the first equal key: the box added last is found first
    return index.emplace_hint(index.lower_bound(key), key, box);
}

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

TFormulField* TFormulFieldList::FieldByNumber(int n) const {
    if (n < 0 || n > kMaxNumberKey)
        return FieldBySymbol(QString::number(n), QString(), true);
    return size_t(n) < m_byNumber.size() ? m_byNumber[size_t(n)] : nullptr;
}

void TFormulFieldList::enter(TFormulField* box) {
    Entries e;
    e.bySubSymbol = m_bySubSymbol.end();
    e.byExt = m_byExt.end();
    e.byTab = m_byTab.end();
    if (const int n = numberKey(box->Symbol(), box->SubSymbol()); n >= 0) {
        if (size_t(n) >= m_byNumber.size())
            m_byNumber.resize(size_t(n) + 1, nullptr);
        m_byNumber[size_t(n)] = box; // entered last, found first
        e.number = n;
    }
    e.bySymbol = insert(m_bySymbol, keyOf(box->Symbol()), box);
    if (!box->Symbol().isEmpty() || !box->SubSymbol().isEmpty())
        e.bySubSymbol = insert(m_bySubSymbol, subKey(box->Symbol(), box->SubSymbol()), box);
    const QString ext = box->ExtSymbol();
    if (!ext.isEmpty())
        e.byExt = insert(m_byExt, keyOf(ext), box);
    if (hasTabKey(box))
        e.byTab = insert(m_byTab, TabKey(box->TabIndex, box->SubTabIndex), box);
    m_entries.insert(box, e);
}

void TFormulFieldList::leave(const TFormulField* box) {
    const auto it = m_entries.constFind(box);
    if (it == m_entries.constEnd())
        return;
    m_bySymbol.erase(it->bySymbol);
    if (it->bySubSymbol != m_bySubSymbol.end())
        m_bySubSymbol.erase(it->bySubSymbol);
    if (it->byExt != m_byExt.end())
        m_byExt.erase(it->byExt);
    if (it->byTab != m_byTab.end())
        m_byTab.erase(it->byTab);
    // The number index follows the sub-symbol index: whichever box it now
    // finds first under that number.
    if (const int n = it->number; n >= 0 && m_byNumber[size_t(n)] == box)
        m_byNumber[size_t(n)] = firstWithKey(m_bySubSymbol, subKey(QString::number(n), QString()));
    m_entries.erase(it);
}

int TFormulFieldList::Add(std::unique_ptr<TFormulField> box) {
    if (!box || m_entries.contains(box.get()))
        return -1;
    enter(box.get());
    m_items.push_back(std::move(box));
    return int(m_items.size()) - 1;
}

int TFormulFieldList::IndexOf(const TFormulField* box) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == box)
            return int(i);
    return -1;
}

void TFormulFieldList::Reindex(TFormulField* box) {
    if (!m_entries.contains(box))
        return;
    leave(box);
    enter(box);
}

void TFormulFieldList::Delete(int i) {
    if (i < 0 || i >= Count())
        return;
    leave(m_items[size_t(i)].get());
    m_items.erase(m_items.begin() + i);
}

void TFormulFieldList::DestroyFields() {
    m_bySymbol.clear();
    m_bySubSymbol.clear();
    m_byExt.clear();
    m_byTab.clear();
    m_byNumber.clear();
    m_entries.clear();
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

TFormulField* TFormulFieldList::FieldBySymbol(const QString& symbol, const QString& subSymbol,
                                              bool useSubSymbol, bool first, bool toEdit) const {
    const int number = useSubSymbol ? numberKey(symbol, subSymbol) : -1;
    TFormulField* found = number >= 0                              ? FieldByNumber(number)
                          : !subSymbol.isEmpty() || useSubSymbol ? firstWithKey(m_bySubSymbol, subKey(symbol, subSymbol))
                                                                 : firstWithKey(m_bySymbol, keyOf(symbol));
    if (first && found && !found->SubSymbol().isEmpty()) {
        const QString prefix = keyOf(symbol) + u'!';
        const auto it = m_bySubSymbol.lower_bound(prefix);
        if (it != m_bySubSymbol.end() && it->first.startsWith(prefix))
            found = it->second;
    }
    if (toEdit && found && !usable(found)) {
        const auto [lo, hi] = m_bySymbol.equal_range(keyOf(symbol));
        auto at = lo;
        while (at != hi && at->second != found)
            ++at;
        if (at != hi) {
            for (auto i = at; i != lo;) {
                found = (--i)->second;
                if (usable(found))
                    return found;
            }
            for (auto i = std::next(at); i != hi; ++i) {
                found = i->second;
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
    const auto [lo, hi] = m_bySymbol.equal_range(keyOf(symbol));
    for (auto i = lo; i != hi; ++i) {
        TFormulField* f = i->second;
        if (!subSymbol.isEmpty() && f->SubSymbol().compare(subSymbol, Qt::CaseInsensitive) != 0)
            continue;
        fields->append(f);
        any = true;
    }
    return any;
}

TFormulField* TFormulFieldList::FieldByExtSymbol(const QString& extSymbol) const {
    return firstWithKey(m_byExt, keyOf(extSymbol));
}

TFormulField* TFormulFieldList::FieldByLongSymbol(const QString& longSymbol) const {
    QString symbol, subSymbol;
    SplitLongSymbol(longSymbol, symbol, subSymbol);
    return FieldBySymbol(symbol, subSymbol, true);
}

// The place of a box in the Tab index. Of several boxes with one key the
// box itself is taken, not the first of them: landing on the first would
// send Tab from the second box back to the second box for ever. A box
// whose Tab keys changed since it was entered counts by its present keys.
std::optional<TFormulFieldList::Index::const_iterator> TFormulFieldList::tabPlace(const TFormulField* field) const {
    const QString key = TabKey(field->TabIndex, field->SubTabIndex);
    const auto own = m_entries.constFind(field);
    if (own != m_entries.constEnd() && own->byTab != m_byTab.end() && own->byTab->first == key)
        return Index::const_iterator(own->byTab);
    const auto it = m_byTab.lower_bound(key);
    if (it != m_byTab.end() && it->first == key)
        return it;
    return std::nullopt;
}

TFormulField* TFormulFieldList::NextFieldByTab(const TFormulField* field) const {
    if (!field) {
        if (!m_byTab.empty())
            return m_byTab.begin()->second;
        return m_items.empty() ? nullptr : m_items.front().get();
    }
    if (field->TabIndex == 0)
        return nullptr;
    const auto at = tabPlace(field);
    if (!at)
        return nullptr;
    const auto next = std::next(*at);
    return next == m_byTab.end() ? nullptr : next->second;
}

TFormulField* TFormulFieldList::PrevFieldByTab(const TFormulField* field) const {
    if (!field) {
        if (!m_byTab.empty())
            return std::prev(m_byTab.end())->second;
        return m_items.empty() ? nullptr : m_items.back().get();
    }
    if (!hasTabKey(field))
        return nullptr;
    const auto at = tabPlace(field);
    if (!at || *at == m_byTab.begin())
        return nullptr;
    return std::prev(*at)->second;
}

} // namespace orv
