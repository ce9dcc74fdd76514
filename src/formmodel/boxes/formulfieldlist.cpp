#include "formmodel/boxes/formulfieldlist.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace orv {

namespace {

QString upperKey(const QString& s) { return s.toUpper(); }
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

// The code units of a key, "symbol<joiner>subSymbol" when joined, read in place.
struct TFormulFieldList::KeyText {
    const QChar* symbol;
    qsizetype symbolSize;
    const QChar* subSymbol;
    qsizetype size;
    char16_t joiner;
    KeyText(const QString& sym, const QString& sub, char16_t join)
        : symbol(sym.constData()), symbolSize(sym.size()), subSymbol(sub.constData()),
          size(join ? sym.size() + 1 + sub.size() : sym.size()), joiner(join) {}
    char16_t operator[](qsizetype i) const {
        if (i < symbolSize)
            return upper(symbol[i].unicode());
        return i == symbolSize ? joiner : upper(subSymbol[i - symbolSize - 1].unicode());
    }
    bool operator==(const KeyText& other) const {
        if (size != other.size)
            return false;
        for (qsizetype i = 0; i < size; ++i)
            if ((*this)[i] != other[i])
                return false;
        return true;
    }
    uint32_t hash() const {
        size_t h = foldKey(0, symbol, symbolSize);
        if (joiner)
            h = foldKey(h * 31 + joiner, subSymbol, size - symbolSize - 1);
        return finishKey(h);
    }
    // The hash of a key is the text's code units, upper-cased, folded one by
    // one and mixed at the end; a joined key goes on from its symbol's fold.
    static size_t foldKey(size_t h, const QChar* text, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i)
            h = h * 31 + upper(text[i].unicode());
        return h;
    }
    static uint32_t finishKey(size_t h) { return uint32_t(::qHash(h, QHashSeed::globalSeed())); }
};

namespace {
const QString& noText() {
    static const QString none;
    return none;
}
} // namespace

// The external symbol as set, else the symbol with its sub-symbol after
// "\": the text the box's ExtSymbol() answers, without building it.
TFormulFieldList::KeyText TFormulFieldList::keyOf(const Entry& e, Chain chain) {
    const TFormulField& f = *e.box;
    switch (chain) {
    case kBySymbol: return KeyText(f.Symbol(), noText(), 0);
    case kBySubSymbol: return KeyText(f.Symbol(), f.SubSymbol(), u'!');
    default:
        if (!f.ExtSymbolOrg().isEmpty())
            return KeyText(f.ExtSymbolOrg(), noText(), 0);
        return f.SubSymbol().isEmpty() ? KeyText(f.Symbol(), noText(), 0)
                                       : KeyText(f.Symbol(), f.SubSymbol(), u'\\');
    }
}

// One change of a list being filled: a box added, or one entered anew.
struct TFormulFieldList::FillStep {
    QString symbol, subSymbol, ext; // held, so their blocks stay these texts
    int tabIndex = 0, subTabIndex = 0;
    Slot slot = -1;
    bool reindex = false;
    bool direct = true; // no table grew: each chain is linked as noted
    uint32_t hashes[kChains] = {};
    int32_t bucket[kChains] = {-1, -1, -1}; // -1: not in the chain
    Slot older[kChains] = {-1, -1, -1};     // the head it went before, -1 for a new key
};

struct TFormulFieldList::TFillNote {
    size_t bucketsAtStart[kChains] = {};
    std::vector<FillStep> steps;
};

namespace {
// The same characters for certain: the same block of a counted text,
// which cannot change while the note shares it.
bool sameText(const QString& text, const QString& noted) {
    return text.size() == noted.size() &&
           (text.isEmpty() || (text.constData() == noted.constData() && noted.capacity() > 0));
}
} // namespace

void TFormulFieldList::NoteFill() {
    leaveNotes();
    if (!m_entries.empty() || !m_items.empty() || !m_freeSlots.empty())
        return;
    m_noting = std::make_shared<TFillNote>();
    for (int c = 0; c < kChains; ++c)
        m_noting->bucketsAtStart[c] = m_heads[c].buckets.size();
}

std::shared_ptr<const TFormulFieldList::TFillNote> TFormulFieldList::TakeFillNote() {
    m_noteStep = nullptr;
    return std::exchange(m_noting, nullptr);
}

void TFormulFieldList::FollowFill(std::shared_ptr<const TFillNote> note) {
    leaveNotes();
    if (!note || !m_entries.empty() || !m_items.empty() || !m_freeSlots.empty())
        return;
    for (int c = 0; c < kChains; ++c)
        if (m_heads[c].buckets.size() != note->bucketsAtStart[c] || m_heads[c].count != 0)
            return;
    m_following = std::move(note);
    m_followAt = 0;
}

// Any change but the noted ones ends noting and following.
void TFormulFieldList::leaveNotes() {
    m_noting.reset();
    m_noteStep = nullptr;
    m_following.reset();
}

TFormulFieldList::FillStep& TFormulFieldList::noteStep(const TFormulField* box, Slot slot, bool reindex) {
    FillStep& n = m_noting->steps.emplace_back();
    n.symbol = box->Symbol();
    n.subSymbol = box->SubSymbol();
    n.ext = box->ExtSymbolOrg();
    n.tabIndex = box->TabIndex;
    n.subTabIndex = box->SubTabIndex;
    n.slot = slot;
    n.reindex = reindex;
    return n;
}

const TFormulFieldList::FillStep* TFormulFieldList::followed(const TFormulField* box, bool reindex) {
    if (!m_following)
        return nullptr;
    if (m_followAt < m_following->steps.size()) {
        const FillStep& s = m_following->steps[m_followAt];
        if (s.reindex == reindex && (!reindex || s.slot == box->m_listSlot) && s.tabIndex == box->TabIndex &&
            s.subTabIndex == box->SubTabIndex && sameText(box->Symbol(), s.symbol) &&
            sameText(box->SubSymbol(), s.subSymbol) && sameText(box->ExtSymbolOrg(), s.ext)) {
            ++m_followAt;
            return &s;
        }
    }
    m_following.reset();
    return nullptr;
}

size_t TFormulFieldList::findBucket(Chain chain, const KeyText& key, uint32_t hash) const {
    const std::vector<Bucket>& b = m_heads[chain].buckets;
    if (b.empty())
        return size_t(-1);
    const size_t mask = b.size() - 1;
    for (size_t i = hash & mask; b[i].used(); i = (i + 1) & mask)
        if (b[i].mayHold(hash) && hashOf(chain, b[i]) == hash &&
            keyOf(m_entries[size_t(b[i].slot())], chain) == key)
            return i;
    return size_t(-1);
}

TFormulFieldList::Slot TFormulFieldList::headSlot(Chain chain, const KeyText& key) const {
    const size_t at = findBucket(chain, key, key.hash());
    return at == size_t(-1) ? -1 : m_heads[chain].buckets[at].slot();
}

TFormulField* TFormulFieldList::head(Chain chain, const KeyText& key) const {
    const Slot s = headSlot(chain, key);
    return s < 0 ? nullptr : m_entries[size_t(s)].box;
}

void TFormulFieldList::growHeads(Chain chain, size_t wanted) {
    Heads& h = m_heads[chain];
    // At most half full, so probes stay short.
    size_t size = h.buckets.empty() ? 16 : h.buckets.size();
    while (size < 2 * wanted)
        size *= 2;
    if (size == h.buckets.size())
        return;
    std::vector<Bucket> old = std::move(h.buckets);
    h.buckets.assign(size, Bucket{});
    const size_t mask = size - 1;
    for (const Bucket& b : old) {
        if (!b.used())
            continue;
        size_t i = hashOf(chain, b) & mask;
        while (h.buckets[i].used())
            i = (i + 1) & mask;
        h.buckets[i] = b;
    }
}

void TFormulFieldList::insertBucket(Chain chain, uint32_t hash, Slot slot) {
    Heads& h = m_heads[chain];
    if (!h.roomForOneMore())
        growHeads(chain, h.count + 1);
    const size_t mask = h.buckets.size() - 1;
    size_t i = hash & mask;
    while (h.buckets[i].used())
        i = (i + 1) & mask;
    h.buckets[i] = Bucket(slot, hash);
    ++h.count;
}

// Linear probing without tombstones: the buckets after the freed one move
// back where their probe allows it.
void TFormulFieldList::eraseBucket(Chain chain, size_t at) {
    Heads& h = m_heads[chain];
    const size_t mask = h.buckets.size() - 1;
    size_t hole = at;
    for (size_t j = (at + 1) & mask; h.buckets[j].used(); j = (j + 1) & mask) {
        const size_t home = hashOf(chain, h.buckets[j]) & mask;
        const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (stays)
            continue;
        h.buckets[hole] = h.buckets[j];
        hole = j;
    }
    h.buckets[hole] = Bucket{};
    --h.count;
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

TFormulFieldList::Slot TFormulFieldList::slotOf(const TFormulField* box) const {
    const Slot s = box ? box->m_listSlot : -1;
    return s >= 0 && size_t(s) < m_entries.size() && m_entries[size_t(s)].box == box ? s : -1;
}

const TFormulFieldList::Entry* TFormulFieldList::entryOf(const TFormulField* box) const {
    const Slot s = slotOf(box);
    return s < 0 ? nullptr : &m_entries[size_t(s)];
}

// One probe finds the head of the key, or else the free bucket a new key
// takes: the bucket insertBucket would choose, since probing for it starts
// at the same place and stops at the first free one.
void TFormulFieldList::link(Chain chain, Slot slot, uint32_t hash) {
    Entry& e = m_entries[size_t(slot)];
    e.hashes[chain] = hash;
    e.in[chain] = true;
    Heads& h = m_heads[chain];
    if (!h.buckets.empty()) {
        const size_t mask = h.buckets.size() - 1;
        size_t i = hash & mask;
        for (; h.buckets[i].used(); i = (i + 1) & mask) {
            Bucket& b = h.buckets[i];
            if (!b.mayHold(hash) || hashOf(chain, b) != hash ||
                !(keyOf(m_entries[size_t(b.slot())], chain) == keyOf(e, chain)))
                continue;
            if (m_noteStep) {
                m_noteStep->bucket[chain] = int32_t(i);
                m_noteStep->older[chain] = b.slot();
            }
            e.links[chain] = Link{-1, b.slot()};
            m_entries[size_t(b.slot())].links[chain].newer = slot;
            b = Bucket(slot, hash);
            return;
        }
        e.links[chain] = Link{};
        if (h.roomForOneMore()) {
            if (m_noteStep)
                m_noteStep->bucket[chain] = int32_t(i);
            h.buckets[i] = Bucket(slot, hash);
            ++h.count;
            return;
        }
    }
    if (m_noteStep)
        m_noteStep->direct = false;
    e.links[chain] = Link{};
    insertBucket(chain, hash, slot);
}

TFormulFieldList::Slot TFormulFieldList::unlink(Chain chain, Slot slot) {
    Entry& e = m_entries[size_t(slot)];
    if (!e.in[chain])
        return -2;
    const Link l = e.links[chain];
    Slot newHead = -2;
    if (l.older >= 0)
        m_entries[size_t(l.older)].links[chain].newer = l.newer;
    if (l.newer >= 0) {
        m_entries[size_t(l.newer)].links[chain].older = l.older;
    } else {
        // The head of its key: the older one takes its bucket, or the key
        // goes. The bucket is the one of its hash that names this slot.
        newHead = l.older;
        std::vector<Bucket>& b = m_heads[chain].buckets;
        const size_t mask = b.size() - 1;
        for (size_t i = e.hashes[chain] & mask; b[i].used(); i = (i + 1) & mask) {
            if (b[i].slot() != slot)
                continue;
            if (l.older >= 0)
                b[i] = Bucket(l.older, e.hashes[chain]);
            else
                eraseBucket(chain, i);
            break;
        }
    }
    e.in[chain] = false;
    e.links[chain] = Link{};
    return newHead;
}

// The box is not entered yet (Add checks, Reindex leaves first): it gets
// a fresh slot.
void TFormulFieldList::enter(TFormulField* box, bool adding) {
    const FillStep* step = adding ? followed(box, false) : nullptr;
    if (step && !m_freeSlots.empty()) {
        m_following.reset();
        step = nullptr;
    }
    Slot slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = Slot(m_entries.size());
        // Boxes made on demand after a reserved load come one by one: grow
        // by a quarter, not by doubling, so a set of many documents does
        // not carry half-empty tables.
        if (m_entries.size() == m_entries.capacity())
            m_entries.reserve(m_entries.size() + m_entries.size() / 4 + 16);
        m_entries.emplace_back();
    }
    box->m_listSlot = slot;
    Entry& e = m_entries[size_t(slot)];
    e.box = box;
    e.sequence = ++m_sequence;
    if (const int n = numberKey(box->Symbol(), box->SubSymbol()); n >= 0) {
        if (size_t(n) >= m_byNumber.size())
            m_byNumber.resize(size_t(n) + 1, nullptr);
        m_byNumber[size_t(n)] = box; // entered last, found first
        e.number = n;
    }
    if (step && step->slot == slot && step->direct) {
        // The list stands as the noted one did before this box: each chain
        // takes it where the noted one took its box.
        for (int c = 0; c < kChains; ++c) {
            if (step->bucket[c] < 0)
                continue;
            const Slot older = step->older[c];
            e.hashes[c] = step->hashes[c];
            e.in[c] = true;
            e.links[c] = Link{-1, older};
            Heads& h = m_heads[c];
            if (older >= 0)
                m_entries[size_t(older)].links[c].newer = slot;
            else
                ++h.count;
            h.buckets[size_t(step->bucket[c])] = Bucket(slot, step->hashes[c]);
        }
        if (!box->Symbol().isEmpty() || !box->SubSymbol().isEmpty())
            m_subDirty = true;
        enterTab(e, box);
        return;
    }
    if (step && step->slot != slot)
        m_following.reset();
    FillStep* noting = nullptr;
    if (m_noting && adding) {
        noting = &noteStep(box, slot, false);
        // Slots taken again are not followed.
        noting->direct = m_freeSlots.empty() && size_t(slot) + 1 == m_entries.size();
    }
    m_noteStep = noting;
    // The symbol is folded once for the three keys that begin with it.
    const QString& symbol = box->Symbol();
    const QString& sub = box->SubSymbol();
    const QString& ext = box->ExtSymbolOrg();
    const size_t symbolFold = KeyText::foldKey(0, symbol.constData(), symbol.size());
    const uint32_t symbolHash = KeyText::finishKey(symbolFold);
    const auto joinedHash = [&](char16_t joiner) {
        return KeyText::finishKey(KeyText::foldKey(symbolFold * 31 + joiner, sub.constData(), sub.size()));
    };
    link(kBySymbol, slot, symbolHash);
    const bool named = !symbol.isEmpty() || !sub.isEmpty();
    if (named) {
        link(kBySubSymbol, slot, joinedHash(u'!'));
        m_subDirty = true;
    }
    if (!ext.isEmpty())
        link(kByExt, slot, KeyText::finishKey(KeyText::foldKey(0, ext.constData(), ext.size())));
    else if (named)
        link(kByExt, slot, sub.isEmpty() ? symbolHash : joinedHash(u'\\'));
    if (noting)
        for (int c = 0; c < kChains; ++c)
            noting->hashes[c] = e.hashes[c];
    m_noteStep = nullptr;
    enterTab(e, box);
}

void TFormulFieldList::enterTab(Entry& e, const TFormulField* box) {
    if (!hasTabKey(box))
        return;
    e.inTab = true;
    e.tabIndex = box->TabIndex;
    e.subTabIndex = box->SubTabIndex;
    m_tabDirty = true;
}

void TFormulFieldList::leave(const TFormulField* box) {
    const Slot slot = slotOf(box);
    if (slot < 0)
        return;
    unlink(kBySymbol, slot);
    const Slot subHead = unlink(kBySubSymbol, slot);
    unlink(kByExt, slot);
    Entry& e = m_entries[size_t(slot)];
    m_tabDirty = m_tabDirty || e.inTab;
    m_subDirty = true;
    // The number index follows the sub-symbol index: whichever box it now
    // finds first under that number.
    if (const int n = e.number; n >= 0 && m_byNumber[size_t(n)] == box)
        m_byNumber[size_t(n)] = subHead >= 0 ? m_entries[size_t(subHead)].box : nullptr;
    e = Entry{};
    m_freeSlots.push_back(slot);
    const_cast<TFormulField*>(box)->m_listSlot = -1;
}

bool TFormulFieldList::tabLess(const TabSlot& a, const TabSlot& b) {
    const int c = tabCompare(a.tabIndex, a.subTabIndex, b.tabIndex, b.subTabIndex);
    return c != 0 ? c < 0 : a.sequence > b.sequence;
}

const std::vector<TFormulFieldList::TabSlot>& TFormulFieldList::tabOrder() const {
    if (m_tabDirty) {
        m_tabOrder.clear();
        for (const Entry& e : m_entries)
            if (e.box && e.inTab)
                m_tabOrder.push_back(TabSlot{e.tabIndex, e.subTabIndex, e.sequence, e.box});
        std::sort(m_tabOrder.begin(), m_tabOrder.end(), tabLess);
        m_tabDirty = false;
    }
    return m_tabOrder;
}

const std::vector<TFormulFieldList::SubSlot>& TFormulFieldList::subOrder() const {
    if (m_subDirty) {
        m_subOrder.clear();
        for (const Entry& e : m_entries)
            if (e.box && e.in[kBySubSymbol])
                m_subOrder.push_back(SubSlot{subKey(e.box->Symbol(), e.box->SubSymbol()), e.sequence, e.box});
        std::sort(m_subOrder.begin(), m_subOrder.end(), [](const SubSlot& a, const SubSlot& b) {
            const int c = a.key.compare(b.key);
            return c != 0 ? c < 0 : a.sequence > b.sequence;
        });
        m_subDirty = false;
    }
    return m_subOrder;
}

int TFormulFieldList::Add(std::unique_ptr<TFormulField> box) {
    if (!box || slotOf(box.get()) >= 0 || (m_freeSlots.empty() && m_entries.size() >= kMaxSlots))
        return -1;
    enter(box.get(), true);
    // Grown by a quarter, as the slots are (see enter).
    if (m_items.size() == m_items.capacity())
        m_items.reserve(m_items.size() + m_items.size() / 4 + 16);
    m_items.push_back(std::move(box));
    return int(m_items.size()) - 1;
}

void TFormulFieldList::Reserve(int more) {
    if (more <= 0)
        return;
    leaveNotes();
    const qsizetype n = qsizetype(m_items.size()) + more;
    m_items.reserve(size_t(n));
    m_entries.reserve(size_t(n));
    for (int c = 0; c < kChains; ++c)
        growHeads(Chain(c), size_t(n));
}

int TFormulFieldList::IndexOf(const TFormulField* box) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == box)
            return int(i);
    return -1;
}

void TFormulFieldList::Reindex(TFormulField* box) {
    if (slotOf(box) < 0)
        return;
    // Done the usual way; a list following a note stays on it when the
    // noted list entered the same box anew with the same keys.
    followed(box, true);
    if (m_noting)
        noteStep(box, box->m_listSlot, true);
    leave(box);
    enter(box);
}

void TFormulFieldList::Delete(int i) {
    if (i < 0 || i >= Count())
        return;
    leaveNotes();
    leave(m_items[size_t(i)].get());
    m_items.erase(m_items.begin() + i);
}

void TFormulFieldList::DestroyFields() {
    leaveNotes();
    // Every box goes at once: the links among them are cut first, each box's
    // in one step, so no box searches the groups of another one being freed.
    // A box outside the list is told as it is when a single box is freed.
    for (const auto& owned : m_items) {
        TFormulField* f = owned.get();
        if (TFormulField* bits = f->FBitsField; bits && slotOf(bits) < 0)
            bits->RemoveBoolField(f);
        f->FBitsField = nullptr;
        if (TFormulField* main = f->FMainField; main && slotOf(main) < 0)
            main->RemoveSubField(f);
        f->FMainField = nullptr;
        if (!f->m_rare)
            continue;
        for (TFormulField* g : std::as_const(f->m_rare->boolFields))
            if (slotOf(g) < 0)
                g->BitsFieldDestroyed();
        f->m_rare->boolFields.clear();
        for (TFormulField* g : std::as_const(f->m_rare->subFields))
            if (slotOf(g) < 0)
                g->MainFieldDestroyed();
        f->m_rare->subFields.clear();
    }
    for (Heads& heads : m_heads)
        heads = Heads{};
    m_tabOrder.clear();
    m_subOrder.clear();
    m_tabDirty = m_subDirty = false;
    m_byNumber.clear();
    m_entries.clear();
    m_freeSlots.clear();
    // No box points to another any more.
    m_items.clear();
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
                              ? head(kBySubSymbol, KeyText(symbol, subSymbol, u'!'))
                              : head(kBySymbol, KeyText(symbol, noText(), 0));
    if (first && found && !found->SubSymbol().isEmpty()) {
        const QString prefix = upperKey(symbol) + u'!';
        const auto& order = subOrder();
        const auto it = std::lower_bound(order.begin(), order.end(), prefix,
                                         [](const SubSlot& slot, const QString& key) { return slot.key < key; });
        if (it != order.end() && it->key.startsWith(prefix))
            found = it->box;
    }
    if (toEdit && found && !usable(found)) {
        // Among the boxes of the symbol: the nearer newer ones first, then the older ones.
        const Entry* at = entryOf(found);
        if (at && keyOf(*at, kBySymbol) == KeyText(symbol, noText(), 0)) {
            for (Slot i = at->links[kBySymbol].newer; i >= 0; i = m_entries[size_t(i)].links[kBySymbol].newer) {
                found = m_entries[size_t(i)].box;
                if (usable(found))
                    return found;
            }
            for (Slot i = at->links[kBySymbol].older; i >= 0; i = m_entries[size_t(i)].links[kBySymbol].older) {
                found = m_entries[size_t(i)].box;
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
    for (Slot i = headSlot(kBySymbol, KeyText(symbol, noText(), 0)); i >= 0;
         i = m_entries[size_t(i)].links[kBySymbol].older) {
        TFormulField* f = m_entries[size_t(i)].box;
        if (!subSymbol.isEmpty() && f->SubSymbol().compare(subSymbol, Qt::CaseInsensitive) != 0)
            continue;
        fields->append(f);
        any = true;
    }
    return any;
}

TFormulField* TFormulFieldList::FieldByExtSymbol(const QString& extSymbol) const {
    return head(kByExt, KeyText(extSymbol, noText(), 0));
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
    const Entry* own = entryOf(field);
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
