/*
 * Holds boxes in calculation order beside a parallel list of keys, which stays empty while each
 * key is the box's own symbol. Add, SetField and Sort fill that list through keepKeys before they
 * change anything, because afterwards a key may no longer follow from its box.
 */
#include "formmodel/engine/calcqueue.h"

#include "formmodel/boxes/formulfield.h"

#include <algorithm>
#include <numeric>

namespace orv {

void TCalcQueue::keepKeys() {
    if (m_keys.size() == qsizetype(m_fields.size()))
        return;
    m_keys.reserve(qsizetype(m_fields.capacity()));
    for (TFormulField* f : m_fields)
        m_keys.append(f->Symbol());
}

void TCalcQueue::Add(TFormulField* field, const QString& key) {
    if (key.isEmpty())
        return;
    // Must come before the push: run after it, keepKeys would also read the symbol of the new box,
    // which may be null.
    keepKeys();
    m_fields.push_back(field);
    m_keys.append(key);
}

void TCalcQueue::AddBySymbol(TFormulField* field) {
    if (!field || field->Symbol().isEmpty())
        return;
    m_fields.push_back(field);
    // Once keys are kept, both lists have to grow together.
    if (!m_keys.isEmpty())
        m_keys.append(field->Symbol());
}

const QString& TCalcQueue::Key(int i) const {
    return m_keys.isEmpty() ? m_fields[size_t(i)]->Symbol() : m_keys[i];
}

void TCalcQueue::SetField(int i, TFormulField* f) {
    // The entry keeps its old key, and so its place in a later Sort, when its box is replaced.
    keepKeys();
    m_fields[size_t(i)] = f;
}

void TCalcQueue::Sort() {
    keepKeys();
    // Left-padded numeric keys then come in numeric order, " " first.
    std::vector<int> order(m_fields.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_keys[a].compare(m_keys[b], Qt::CaseInsensitive) < 0; });
    std::vector<TFormulField*> fields;
    QVector<QString> keys;
    fields.reserve(m_fields.size());
    keys.reserve(m_keys.size());
    for (int i : order) {
        fields.push_back(m_fields[size_t(i)]);
        keys.append(m_keys[i]);
    }
    m_fields = std::move(fields);
    m_keys = std::move(keys);
}

} // namespace orv
