#include "formmodel/engine/calcqueue.h"

#include <algorithm>

namespace orv {

void TCalcQueue::Add(TFormulField* field, const QString& key) {
    if (!key.isEmpty())
        m_items.append({key, field});
}

void TCalcQueue::Sort() {
    // Left-padded numeric keys then come in numeric order, " " first.
    std::stable_sort(m_items.begin(), m_items.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
}

} // namespace orv
