/*
 * Keeps name/value entries ordered by case-insensitive name, so that every access by name is a
 * bisection in lowerBound. Add is the one place that inserts, which keeps the order intact and
 * each name unique. Access by index goes through checkIndex first. Reading or writing a value,
 * IsKey and Clear leave their outcome in FStatus, while IndexOf, Names and Delete do not touch it.
 */
#include "foundation/containers/variantlist.h"

#include "foundation/errors/listerror.h"

namespace orv {

qsizetype TVariantList::lowerBound(const QString& Name, bool& found) const
{
    qsizetype l = 0;
    qsizetype h = FItems.size();
    while (l < h) {
        const qsizetype m = l + (h - l) / 2;
        if (QString::compare(FItems.at(m).name, Name, Qt::CaseInsensitive) < 0)
            l = m + 1;
        else
            h = m;
    }
    // l equals size() when every name sorts before the one sought, so the bounds test has to come
    // before the element is read.
    found = l < FItems.size() && QString::compare(FItems.at(l).name, Name, Qt::CaseInsensitive) == 0;
    return l;
}

void TVariantList::checkIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        raiseListIndexError(Index);
}

int TVariantList::Add(const QString& Name, const QVariant& V)
{
    bool found = false;
    const qsizetype i = lowerBound(Name, found);
    // Only the value is replaced; the stored spelling stays. After Add("Abc", 1), Add("ABC", 2)
    // leaves one entry named "Abc" holding 2.
    if (found)
        FItems[i].v = V;
    else
        FItems.insert(i, TRVariantList{Name, V});
    FStatus = svl_OK;
    return static_cast<int>(i);
}

QVariant TVariantList::GetVariantByName(const QString& Name)
{
    bool found = false;
    const qsizetype i = lowerBound(Name, found);
    FStatus = found ? svl_OK : svl_NoKey;
    return found ? FItems.at(i).v : QVariant();
}

void TVariantList::SetVariantByName(const QString& Name, const QVariant& Value)
{
    Add(Name, Value);
}

const QVariant& TVariantList::GetVariants(int Index)
{
    checkIndex(Index);
    FStatus = svl_OK;
    return FItems.at(Index).v;
}

void TVariantList::SetVariants(int Index, const QVariant& Value)
{
    checkIndex(Index);
    FItems[Index].v = Value;
    FStatus = svl_OK;
}

bool TVariantList::IsKey(const QString& Key)
{
    const bool found = IndexOf(Key) >= 0;
    FStatus = found ? svl_OK : svl_NoKey;
    return found;
}

int TVariantList::IndexOf(const QString& Name) const
{
    bool found = false;
    const qsizetype i = lowerBound(Name, found);
    return found ? static_cast<int>(i) : -1;
}

void TVariantList::Delete(int Index)
{
    checkIndex(Index);
    FItems.removeAt(Index);
}

void TVariantList::Clear()
{
    FItems.clear();
    FStatus = svl_OK;
}

const QString& TVariantList::Names(int Index) const
{
    checkIndex(Index);
    return FItems.at(Index).name;
}

bool TVariantList::IsNull(const QVariant& V)
{
    return V.isNull();
}

} // namespace orv
