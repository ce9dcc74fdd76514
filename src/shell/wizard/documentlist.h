#pragma once
// TDocumentList: what the new-declaration wizard hands back, one record per
// document to create, returns before their annexes. An annex names its
// returns by their index in the same list.
#include <QString>
#include <QVector>

#include <initializer_list>
#include <vector>

namespace orv {

class TFormulData;

using TIntegers = QVector<int>;

struct TRDocumentList {
    QString Alias;      // with the copy number filled in (PITO_Z2)
    QString FileName;   // project symbol of the edition to create
    TIntegers MainFormuls;
    // Set by whoever creates the documents, never by the wizard.
    TFormulData* MainData = nullptr;
    TFormulData* FormulData = nullptr;
};

class TDocumentList {
public:
    int Add(const QString& alias, const QString& fileName, const TIntegers& mainFormuls = {});
    int Add(const QString& alias, const QString& fileName, std::initializer_list<int> mainFormuls);
    // A copy of the record's alias, file name and main indexes; -1 for none.
    int Add(const TRDocumentList* rec);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    // Alias, file name and main indexes; the document fields stay empty.
    void Assign(const TDocumentList& source);

    const TRDocumentList& GetItems(int index) const { return m_items[size_t(index)]; }
    QString GetAliases(int index) const { return GetItems(index).Alias; }
    QString GetFileNames(int index) const { return GetItems(index).FileName; }
    int AliasMainCount(int index) const { return int(GetItems(index).MainFormuls.size()); }
    int GetIdMains(int index, int index2) const;
    TFormulData* GetMainDatas(int index) const { return GetItems(index).MainData; }
    void SetMainDatas(int index, TFormulData* d) { m_items[size_t(index)].MainData = d; }
    TFormulData* GetFormulDatas(int index) const { return GetItems(index).FormulData; }
    void SetFormulDatas(int index, TFormulData* d) { m_items[size_t(index)].FormulData = d; }
    TFormulData* MainDataById(int id) const;
    // First index not below at whose alias is alias (case counts); -1 when none.
    int IndexOfAlias(const QString& alias, int at = 0) const;
    int IndexOfMainData(const TFormulData* md) const;

private:
    std::vector<TRDocumentList> m_items;
};

} // namespace orv
