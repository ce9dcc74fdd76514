#pragma once
// The open documents of a window, sorted by document ID (compared without
// regard to case, an ID kept once), and a scratch list of documents that
// refuses a document it already holds. Neither owns its documents.
#include <QString>
#include <QVector>

#include <initializer_list>

namespace orv {

class TFormulData;

class TFormulDataList {
public:
    TFormulDataList() = default;
    // The documents stay; they forget this list.
    ~TFormulDataList();
    TFormulDataList(const TFormulDataList&) = delete;
    TFormulDataList& operator=(const TFormulDataList&) = delete;
    // Enters each document (as Add).
    TFormulDataList& operator=(std::initializer_list<TFormulData*> docs) {
        for (TFormulData* d : docs)
            Add(d);
        return *this;
    }

    // -1 for none; else the position of the document (or of the one
    // already entered under its ID).
    int Add(TFormulData* d);
    void RemoveData(TFormulData* d);
    TFormulData* DataByID(const QString& id) const;
    TFormulData* DataByAlias(const QString& alias) const;
    TFormulData* DataBySymbol(const QString& symbol) const;
    TFormulData* DataBySymbolAlias(const QString& symbol, const QString& alias) const;
    int IndexOf(const TFormulData* d) const;
    TFormulData* FormulData(int i) const { return m_items[i]; }
    int Count() const { return int(m_items.size()); }
    void append(TFormulData* d) { Add(d); }
    // Drops the entry of a document without touching it (a document going away).
    void removeAll(TFormulData* d) { m_items.removeAll(d); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    // First position whose ID is not below id.
    qsizetype lowerBound(const QString& id) const;
    QVector<TFormulData*> m_items;
};

class TTempFormulList {
public:
    // -1 for none or a document already listed, else its position.
    int Add(TFormulData* d);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    TFormulData* FormulData(int i) const { return m_items[i]; }

private:
    QVector<TFormulData*> m_items;
};

} // namespace orv
