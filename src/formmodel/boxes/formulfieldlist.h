#pragma once
// The boxes of a document, found by symbol, by symbol and sub-symbol, by
// external symbol and by Tab key through hashed indexes. Keys compare
// without regard to case; among equal keys the box added last comes first,
// so look-ups find it. The list owns its boxes.
#include "formmodel/boxes/formulfield.h"

#include <cstdint>
#include <memory>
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
    // Room for that many more boxes: a document entering its boxes in one
    // go grows its indexes once.
    void Reserve(int more);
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

    // How this list is filled from empty, noted so that another empty list
    // whose boxes come with the very same key texts in the same order is
    // filled the same way without hashing and probing for each box. The
    // note holds those texts: a box's key that is the same text block is
    // the same key. Any other change, or a box with other keys, ends the
    // following, and the list goes on the usual way.
    struct TFillNote;
    // Start on an empty list, after its Reserve.
    void NoteFill();
    std::shared_ptr<const TFillNote> TakeFillNote();
    void FollowFill(std::shared_ptr<const TFillNote> note);
    void EndFollowing() { m_following.reset(); }

    // "   3   1" for Tab index 3 and sub-index 1.
    static QString TabKey(int tabIndex, int subTabIndex);

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    // Boxes are entered in a table of slots, one per box, and the slot's
    // number is kept in the box: entering, leaving and membership need no
    // per-box allocation. Keys are read in place from the box's symbols: a
    // box whose keys change is entered anew (Reindex) before it is looked
    // up, and it leaves by the hashes it was entered under.
    using Slot = int32_t;
    enum Chain { kBySymbol, kBySubSymbol, kByExt, kChains };
    // Each key leads to the box entered last under it; the boxes of one key
    // are chained from the newest to the oldest, so entering, leaving and
    // finding cost the same whatever number of boxes share the key.
    struct Link {
        Slot newer = -1;
        Slot older = -1;
    };
    // What a box was entered under, so it leaves by those hashes and Tab
    // keys even after they changed on the box.
    struct Entry {
        TFormulField* box = nullptr; // none for a free slot
        Link links[kChains];
        quint64 sequence = 0;   // order of entry: later ones stand first among equals
        uint32_t hashes[kChains] = {};
        int tabIndex = 0, subTabIndex = 0;
        int number = -1;        // its place in m_byNumber, -1 for none
        bool in[kChains] = {};
        bool inTab = false;
    };
    // A key's text, compared and hashed without regard to case: a symbol,
    // or a symbol, a joining character and a sub-symbol.
    struct KeyText;
    static KeyText keyOf(const Entry& e, Chain chain);
    // The heads of one chain: an open-addressed table of slots under the
    // hash of their key. A bucket holds the slot and the top byte of the
    // hash, so a probe past other keys rarely reads their slots; the full
    // hash and the key are read from the slot.
    struct Bucket {
        static constexpr uint32_t kFree = ~0u;
        static constexpr uint32_t kSlotBits = 0x00FFFFFFu;
        uint32_t bits = kFree;
        Bucket() = default;
        Bucket(Slot s, uint32_t hash) : bits(uint32_t(s) | (hash & ~kSlotBits)) {}
        bool used() const { return bits != kFree; }
        Slot slot() const { return Slot(bits & kSlotBits); }
        bool mayHold(uint32_t hash) const { return ((bits ^ hash) & ~kSlotBits) == 0; }
    };
    // Slots a bucket can name (far above what a document's input allows).
    static constexpr size_t kMaxSlots = Bucket::kSlotBits;
    struct Heads {
        std::vector<Bucket> buckets; // a power of two in size, or empty
        size_t count = 0;
        // At most half full with one key more; else the buckets grow first.
        bool roomForOneMore() const { return 2 * (count + 1) <= buckets.size(); }
    };
    size_t findBucket(Chain chain, const KeyText& key, uint32_t hash) const; // npos for none
    Slot headSlot(Chain chain, const KeyText& key) const;
    TFormulField* head(Chain chain, const KeyText& key) const;
    uint32_t hashOf(Chain chain, const Bucket& b) const { return m_entries[size_t(b.slot())].hashes[chain]; }
    void insertBucket(Chain chain, uint32_t hash, Slot slot);
    void eraseBucket(Chain chain, size_t at);
    void growHeads(Chain chain, size_t wanted);
    // The Tab order and the sub-symbol order are views sorted on first use
    // after a change; exact look-ups never need them.
    struct TabSlot {
        int tabIndex, subTabIndex;
        quint64 sequence;
        TFormulField* box;
    };
    struct SubSlot {
        QString key;
        quint64 sequence;
        TFormulField* box;
    };
    static bool tabLess(const TabSlot& a, const TabSlot& b);
    // Enters the slot in the chain under the hash of its key there.
    void link(Chain chain, Slot slot, uint32_t hash);
    struct FillStep;
    // The noted step this box follows, or none (and the following ends).
    const FillStep* followed(const TFormulField* box, bool reindex);
    FillStep& noteStep(const TFormulField* box, Slot slot, bool reindex);
    void leaveNotes();
    // The slot that heads the key afterwards when it headed it, else -2.
    Slot unlink(Chain chain, Slot slot);
    Slot slotOf(const TFormulField* box) const;
    const Entry* entryOf(const TFormulField* box) const;
    void enter(TFormulField* box, bool adding = false);
    void enterTab(Entry& e, const TFormulField* box);
    void leave(const TFormulField* box);
    const std::vector<TabSlot>& tabOrder() const;
    const std::vector<SubSlot>& subOrder() const;
    // The place of a box in the Tab order, size() for none.
    size_t tabPlace(const TFormulField* field) const;
    // The number a symbol is the plain text of (no sign, no leading zero,
    // at most kMaxNumberKey), -1 when it is none or there is a sub-symbol.
    static int numberKey(const QString& symbol, const QString& subSymbol);
    static constexpr int kMaxNumberKey = 0xFFFF;

    std::vector<std::unique_ptr<TFormulField>> m_items;
    std::vector<Entry> m_entries;
    std::vector<Slot> m_freeSlots;
    Heads m_heads[kChains];
    quint64 m_sequence = 0;
    mutable std::vector<TabSlot> m_tabOrder;
    mutable std::vector<SubSlot> m_subOrder;
    mutable bool m_tabDirty = false, m_subDirty = false;
    // By number: the box the sub-symbol index finds first for that key.
    std::vector<TFormulField*> m_byNumber;
    std::shared_ptr<TFillNote> m_noting;
    FillStep* m_noteStep = nullptr; // the step link notes into
    std::shared_ptr<const TFillNote> m_following;
    size_t m_followAt = 0;
};

} // namespace orv
