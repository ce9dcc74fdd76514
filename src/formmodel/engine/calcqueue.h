#pragma once
// The order in which a calculator calculates boxes: key texts with their
// boxes. The whole-form entry of the default order is " " with no box.
#include <QString>
#include <QVector>

#include <vector>

namespace orv {

class TFormulField;

class TCalcQueue {
public:
    // Nothing for an empty key.
    void Add(TFormulField* field, const QString& key);
    // The box under its own symbol (nothing when that is empty). An order
    // of such entries only keeps its boxes: a set of many documents holds
    // one order per document.
    void AddBySymbol(TFormulField* field);
    int Count() const { return int(m_fields.size()); }
    const QString& Key(int i) const;
    TFormulField* Field(int i) const { return m_fields[size_t(i)]; }
    void SetField(int i, TFormulField* f);
    void Clear() {
        m_fields.clear();
        m_keys.clear();
    }
    // Room for n entries, so that a known order grows no further; Squeeze
    // gives back what it did not need.
    void Reserve(int n) { m_fields.reserve(size_t(n)); }
    void Squeeze() {
        m_fields.shrink_to_fit();
        m_keys.squeeze();
    }
    // Keys compared without regard to case; equal keys keep their order.
    void Sort();

private:
    // The keys of the entries, once one was given apart from its box.
    void keepKeys();
    std::vector<TFormulField*> m_fields;
    QVector<QString> m_keys; // empty while every key is its box's symbol
};

} // namespace orv
