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

char16_t upper(char16_t c) {
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c;
    return char16_t(QChar::toUpper(c));
}

// The code units of a key, "symbol!subSymbol" when joined, read in place.
struct KeyText {
    const QChar* symbol;
    qsizetype symbolSize;
    const QChar* subSymbol;
    qsizetype size;
    KeyText(const QString& sym, const QString& sub, bool joined)
        : symbol(sym.constData()), symbolSize(sym.size()), subSymbol(sub.constData()),
          size(joined ? sym.size() + 1 + sub.size() : sym.size()) {}
    char16_t operator[](qsizetype i) const {
        if (i < symbolSize)
            return upper(symbol[i].unicode());
        return i == symbolSize ? u'!' : upper(subSymbol[i - symbolSize - 1].unicode());
    }
};

bool plainTab(int n) { return n >= 0 && n <= 9999; }

// The order of the padded Tab keys; for numbers of up to four digits that
// is the order of the numbers, so only others build the texts.
int tabCompare(int tabA, int subA, int tabB, int subB) {
    if (plainTab(tabA) && plainTab(subA) && plainTab(tabB) && plainTab(subB)) {
        if (tabA != tabB)
            return tabA < tabB ? -1 : 1;
        return subA == subB ? 0 : subA < subB ? -1 : 1;
    }
    return TFormulFieldList::TabKey(tabA, subA).compare(TFormulFieldList::TabKey(tabB, subB));
}

} // namespace

bool TFormulFieldList::NoCaseKey::operator==(const NoCaseKey& other) const noexcept {
    const KeyText a(symbol, subSymbol, joined), b(other.symbol, other.subSymbol, other.joined);
    if (a.size != b.size)
        return false;
    for (qsizetype i = 0; i < a.size; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

size_t TFormulFieldList::NoCaseKey::hash(size_t seed) const noexcept {
    const KeyText text(symbol, subSymbol, joined);
    size_t h = 0;
    for (qsizetype i = 0; i < text.size; ++i)
        h = h * 31 + text[i];
    return ::qHash(h, seed);
}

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

const TFormulFieldList::Entries* TFormulFieldList::entriesOf(const TFormulField* box) const {
    const auto it = m_entries.constFind(box);
    return it == m_entries.constEnd() ? nullptr : &*it;
}

void TFormulFieldList::link(Chain chain, TFormulField* box, Entries& e) {
    TFormulField*& head = m_heads[chain][e.keys[chain]];
    e.links[chain] = Link{nullptr, head};
    if (head)
        m_entries.find(head)->links[chain].newer = box;
    head = box;
    e.in[chain] = true;
}

void TFormulFieldList::unlink(Chain chain, const Entries& e) {
    if (!e.in[chain])
        return;
    const Link l = e.links[chain];
    if (l.older)
        m_entries.find(l.older)->links[chain].newer = l.newer;
    if (l.newer)
        m_entries.find(l.newer)->links[chain].older = l.older;
    else if (l.older)
        m_heads[chain][e.keys[chain]] = l.older;
    else
        m_heads[chain].remove(e.keys[chain]);
}

// The box is not entered yet (Add checks, Reindex leaves first): its
// entries start out as new.
void TFormulFieldList::enter(TFormulField* box) {
    Entries& e = m_entries[box];
    e.sequence = ++m_sequence;
    if (const int n = numberKey(box->Symbol(), box->SubSymbol()); n >= 0) {
        if (size_t(n) >= m_byNumber.size())
            m_byNumber.resize(size_t(n) + 1, nullptr);
        m_byNumber[size_t(n)] = box; // entered last, found first
        e.number = n;
    }
    // The keys are filled in place: they start out empty.
    e.keys[kBySymbol].symbol = box->Symbol();
    link(kBySymbol, box, e);
    if (!box->Symbol().isEmpty() || !box->SubSymbol().isEmpty()) {
        NoCaseKey& key = e.keys[kBySubSymbol];
        key.symbol = box->Symbol();
        key.subSymbol = box->SubSymbol();
        key.joined = true;
        link(kBySubSymbol, box, e);
        m_subDirty = true;
    }
    if (QString ext = box->ExtSymbol(); !ext.isEmpty()) {
        e.keys[kByExt].symbol = std::move(ext);
        link(kByExt, box, e);
    }
    if (hasTabKey(box)) {
        e.inTab = true;
        e.tabIndex = box->TabIndex;
        e.subTabIndex = box->SubTabIndex;
        m_tabDirty = true;
    }
}

void TFormulFieldList::leave(const TFormulField* box) {
    const auto it = m_entries.constFind(box);
    if (it == m_entries.constEnd())
        return;
    const Entries e = *it;
    for (int c = 0; c < kChains; ++c)
        unlink(Chain(c), e);
    m_tabDirty = m_tabDirty || e.inTab;
    m_subDirty = m_subDirty || e.in[kBySubSymbol];
    m_entries.remove(box);
    // The number index follows the sub-symbol index: whichever box it now
    // finds first under that number.
    if (const int n = e.number; n >= 0 && m_byNumber[size_t(n)] == box)
        m_byNumber[size_t(n)] = m_heads[kBySubSymbol].value(e.keys[kBySubSymbol], nullptr);
}

bool TFormulFieldList::tabLess(const TabSlot& a, const TabSlot& b) {
    const int c = tabCompare(a.tabIndex, a.subTabIndex, b.tabIndex, b.subTabIndex);
    return c != 0 ? c < 0 : a.sequence > b.sequence;
}

const std::vector<TFormulFieldList::TabSlot>& TFormulFieldList::tabOrder() const {
    if (m_tabDirty) {
        m_tabOrder.clear();
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
            if (it->inTab)
                m_tabOrder.push_back(TabSlot{it->tabIndex, it->subTabIndex, it->sequence,
                                             const_cast<TFormulField*>(it.key())});
        std::sort(m_tabOrder.begin(), m_tabOrder.end(), tabLess);
        m_tabDirty = false;
    }
    return m_tabOrder;
}

const std::vector<TFormulFieldList::SubSlot>& TFormulFieldList::subOrder() const {
    if (m_subDirty) {
        m_subOrder.clear();
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
            if (it->in[kBySubSymbol])
                m_subOrder.push_back(SubSlot{subKey(it->keys[kBySubSymbol].symbol, it->keys[kBySubSymbol].subSymbol),
                                             it->sequence, const_cast<TFormulField*>(it.key())});
        std::sort(m_subOrder.begin(), m_subOrder.end(), [](const SubSlot& a, const SubSlot& b) {
            const int c = a.key.compare(b.key);
            return c != 0 ? c < 0 : a.sequence > b.sequence;
        });
        m_subDirty = false;
    }
    return m_subOrder;
}

int TFormulFieldList::Add(std::unique_ptr<TFormulField> box) {
    if (!box || m_entries.contains(box.get()))
        return -1;
    enter(box.get());
    m_items.push_back(std::move(box));
    return int(m_items.size()) - 1;
}

void TFormulFieldList::Reserve(int more) {
    if (more <= 0)
        return;
    const qsizetype n = qsizetype(m_items.size()) + more;
    m_items.reserve(size_t(n));
    m_entries.reserve(n);
    for (Heads& heads : m_heads)
        heads.reserve(n);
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
    for (Heads& heads : m_heads)
        heads.clear();
    m_tabOrder.clear();
    m_subOrder.clear();
    m_tabDirty = m_subDirty = false;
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
    TFormulField* found = number >= 0 ? FieldByNumber(number)
                          : !subSymbol.isEmpty() || useSubSymbol
                              ? m_heads[kBySubSymbol].value(NoCaseKey{symbol, subSymbol, true}, nullptr)
                              : m_heads[kBySymbol].value(NoCaseKey{symbol, QString(), false}, nullptr);
    if (first && found && !found->SubSymbol().isEmpty()) {
        const QString prefix = keyOf(symbol) + u'!';
        const auto& order = subOrder();
        const auto it = std::lower_bound(order.begin(), order.end(), prefix,
                                         [](const SubSlot& slot, const QString& key) { return slot.key < key; });
        if (it != order.end() && it->key.startsWith(prefix))
            found = it->box;
    }
    if (toEdit && found && !usable(found)) {
        // Among the boxes of the symbol: the nearer newer ones first, then the older ones.
        const Entries* at = entriesOf(found);
        if (at && at->keys[kBySymbol] == NoCaseKey{symbol, QString(), false}) {
            for (TFormulField* i = at->links[kBySymbol].newer; i; i = entriesOf(i)->links[kBySymbol].newer) {
                found = i;
                if (usable(found))
                    return found;
            }
            for (TFormulField* i = at->links[kBySymbol].older; i; i = entriesOf(i)->links[kBySymbol].older) {
                found = i;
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
    for (TFormulField* f = m_heads[kBySymbol].value(NoCaseKey{symbol, QString(), false}, nullptr); f;
         f = entriesOf(f)->links[kBySymbol].older) {
        if (!subSymbol.isEmpty() && f->SubSymbol().compare(subSymbol, Qt::CaseInsensitive) != 0)
            continue;
        fields->append(f);
        any = true;
    }
    return any;
}

TFormulField* TFormulFieldList::FieldByExtSymbol(const QString& extSymbol) const {
    return m_heads[kByExt].value(NoCaseKey{extSymbol, QString(), false}, nullptr);
}

TFormulField* TFormulFieldList::FieldByLongSymbol(const QString& longSymbol) const {
    QString symbol, subSymbol;
    SplitLongSymbol(longSymbol, symbol, subSymbol);
    return FieldBySymbol(symbol, subSymbol, true);
}

// The place of a box in the Tab order. Of several boxes with one key the
// box itself is taken, not the first of them: landing on the first would
// send Tab from the second box back to the second box for ever. A box
// whose Tab keys changed since it was entered counts by its present keys.
size_t TFormulFieldList::tabPlace(const TFormulField* field) const {
    const auto& order = tabOrder();
    const Entries* own = entriesOf(field);
    const bool asEntered = own && own->inTab && own->tabIndex == field->TabIndex &&
                           own->subTabIndex == field->SubTabIndex;
    // Later entries stand first among equal keys: the newest possible one
    // finds the first of the key.
    const TabSlot probe{field->TabIndex, field->SubTabIndex, asEntered ? own->sequence : ~quint64(0), nullptr};
    const auto it = std::lower_bound(order.begin(), order.end(), probe, tabLess);
    if (it == order.end() || tabCompare(it->tabIndex, it->subTabIndex, field->TabIndex, field->SubTabIndex) != 0)
        return order.size();
    return size_t(it - order.begin());
}

TFormulField* TFormulFieldList::NextFieldByTab(const TFormulField* field) const {
    const auto& order = tabOrder();
    if (!field) {
        if (!order.empty())
            return order.front().box;
        return m_items.empty() ? nullptr : m_items.front().get();
    }
    if (field->TabIndex == 0)
        return nullptr;
    const size_t at = tabPlace(field);
    return at + 1 < order.size() ? order[at + 1].box : nullptr;
}

TFormulField* TFormulFieldList::PrevFieldByTab(const TFormulField* field) const {
    const auto& order = tabOrder();
    if (!field) {
        if (!order.empty())
            return order.back().box;
        return m_items.empty() ? nullptr : m_items.back().get();
    }
    if (!hasTabKey(field))
        return nullptr;
    const size_t at = tabPlace(field);
    return at < order.size() && at > 0 ? order[at - 1].box : nullptr;
}

} // namespace orv
