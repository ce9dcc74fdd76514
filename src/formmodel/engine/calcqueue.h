#pragma once
// The order in which a calculator calculates boxes: key texts with their
// boxes. The whole-form entry of the default order is " " with no box.
#include <QString>
#include <QVector>

#include <utility>

namespace orv {

class TFormulField;

class TCalcQueue {
public:
    // Nothing for an empty key.
    void Add(TFormulField* field, const QString& key);
    int Count() const { return int(m_items.size()); }
    const QString& Key(int i) const { return m_items[i].first; }
    TFormulField* Field(int i) const { return m_items[i].second; }
    void SetField(int i, TFormulField* f) { m_items[i].second = f; }
    void Clear() { m_items.clear(); }
    // Room for n entries, so that a known order grows no further; Squeeze
    // gives back what it did not need.
    void Reserve(int n) { m_items.reserve(n); }
    void Squeeze() { m_items.squeeze(); }
    // Keys compared without regard to case; equal keys keep their order.
    void Sort();

private:
    QVector<std::pair<QString, TFormulField*>> m_items;
};

} // namespace orv
