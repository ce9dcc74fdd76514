#pragma once
// The check boxes of a bits box, kept by their index.
#include <cstddef>
#include <iterator>
#include <vector>

namespace orv {

class TFormulField;

// Ordered as the index written with three places as text orders them
// ("0-5" before "000", "1000" before "999"), as the box lists have always
// come; among equal indexes the box joined last comes first. The number is
// kept, not the text: a bits box takes its check boxes on every document
// made, and a text for each cost more than the rest of joining.
class TCheckBoxMap {
    struct Item {
        int index;
        TFormulField* box;
    };

public:
    // By place, not by address: a box joining while the boxes are walked
    // moves them, and a walk must not read freed room.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TFormulField*;
        using difference_type = std::ptrdiff_t;
        using pointer = TFormulField* const*;
        using reference = TFormulField* const&;
        const_iterator() = default;
        reference operator*() const { return m_map->m_items[m_at].box; }
        const_iterator& operator++() {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++m_at;
            return was;
        }
        // Any place at or past the last box is the end, so a walk over boxes
        // that went meanwhile stops without reading past them.
        bool operator==(const const_iterator& other) const {
            const bool atEnd = !m_map || m_at >= m_map->m_items.size();
            const bool otherAtEnd = !other.m_map || other.m_at >= other.m_map->m_items.size();
            return atEnd || otherAtEnd ? atEnd == otherAtEnd : m_at == other.m_at;
        }

    private:
        friend class TCheckBoxMap;
        const_iterator(const TCheckBoxMap* map, size_t at) : m_map(map), m_at(at) {}
        const TCheckBoxMap* m_map = nullptr;
        size_t m_at = 0;
    };

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_items.size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    std::ptrdiff_t size() const { return std::ptrdiff_t(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    TFormulField* at(std::ptrdiff_t i) const { return m_items[size_t(i)].box; }
    void clear() { m_items.clear(); }
    // Before the boxes of an equal index.
    void insert(int index, TFormulField* box);
    void removeAll(const TFormulField* box);
    // Whether index a's text orders before index b's.
    static bool indexBefore(int a, int b);

private:
    std::vector<Item> m_items;
};

} // namespace orv
