/*
 * Keeps the wizard's records in the order they were added, so the index returned by Add serves as
 * the id by which annexes refer to their returns. Document pointers are filled in later and are
 * not owned here.
 */
#include "shell/wizard/documentlist.h"

namespace orv {

int TDocumentList::Add(const QString& alias, const QString& fileName, const TIntegers& mainFormuls)
{
    // The record is completed before the vector can grow, so the arguments may refer to a record
    // of this same list.
    TRDocumentList r;
    r.Alias = alias;
    r.FileName = fileName;
    r.MainFormuls = mainFormuls;
    m_items.push_back(std::move(r));
    return Count() - 1;
}

int TDocumentList::Add(const QString& alias, const QString& fileName, std::initializer_list<int> mainFormuls)
{
    return Add(alias, fileName, TIntegers(mainFormuls));
}

int TDocumentList::Add(const TRDocumentList* rec)
{
    if (!rec)
        return -1;
    return Add(rec->Alias, rec->FileName, rec->MainFormuls);
}

void TDocumentList::Assign(const TDocumentList& source)
{
    // Clearing first would otherwise destroy the very records to be copied.
    if (&source == this)
        return;
    Clear();
    for (const TRDocumentList& r : source.m_items)
        Add(&r);
}

int TDocumentList::GetIdMains(int index, int index2) const
{
    const TIntegers& m = GetItems(index).MainFormuls;
    // Only `index2` is checked; `index` must be a valid record.
    return index2 >= 0 && index2 < m.size() ? m[index2] : -1;
}

TFormulData* TDocumentList::MainDataById(int id) const
{
    // Null means either an id out of range, such as -1, or a record whose document has not been
    // set yet.
    return id >= 0 && id < Count() ? GetItems(id).MainData : nullptr;
}

int TDocumentList::IndexOfAlias(const QString& alias, int at) const
{
    for (int i = qMax(at, 0); i < Count(); ++i)
        if (m_items[size_t(i)].Alias == alias)
            return i;
    return -1;
}

int TDocumentList::IndexOfMainData(const TFormulData* md) const
{
    // Passing null finds the first record without a main document.
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)].MainData == md)
            return i;
    return -1;
}

} // namespace orv
