/*
 * Implements the lifetime of reference-counted objects and the parent and child links built on it.
 * A registered child sits in its parent's list and holds one reference on it, so a parent outlives
 * such children. Error queries start at an object and continue up its chain of parents.
 */
#include "foundation/containers/refcounted.h"

#include "foundation/errors/listerror.h"

namespace orv {

TWekt3LibInterfacedObject::~TWekt3LibInterfacedObject()
{
    FIsDestroyed = true;
    Q_ASSERT_X(FRefCount.load() == 0, "TWekt3LibInterfacedObject", "destroyed while referenced");
}

int TWekt3LibInterfacedObject::_AddRef()
{
    return ++FRefCount;
}

int TWekt3LibInterfacedObject::_Release()
{
    // During destruction the count is left alone, so a late release cannot start a second delete.
    if (FIsDestroyed)
        return FRefCount.load();
    const int count = --FRefCount;
    // The exchange lets just one caller delete. The count was copied beforehand because members
    // are gone after the delete.
    if (count == 0 && !FIsDestroyed.exchange(true))
        delete this;
    return count;
}

int TWekt3AutoObjectNoCOM::GetIDsOfNames(const QStringList&, QList<int>&)
{
    return kS_OK;
}

int TWekt3AutoObjectNoCOM::GetTypeInfo(int, int)
{
    return kS_OK;
}

int TWekt3AutoObjectNoCOM::GetTypeInfoCount(int&)
{
    return kS_OK;
}

int TWekt3AutoObjectNoCOM::Invoke(int, const QVariantList&, QVariant&)
{
    return kS_OK;
}

// With noParentRef the parent is still stored and used by the error methods, so it must outlive
// this object without being held.
TWekt3MainObjectNOCOM::TWekt3MainObjectNOCOM(TWekt3MainObjectNOCOM* Parent, bool noParentRef)
    : FParent(Parent), noParentRef(noParentRef)
{
    if (FParent && !noParentRef)
        FParent->AddObj(this);
}

TWekt3MainObjectNOCOM::~TWekt3MainObjectNOCOM()
{
    FErrors.clear();
    // May free the parent: this child's reference may have been its last.
    if (FParent && !noParentRef)
        FParent->RemoveObj(this);
    FObjList.clear();
}

int TWekt3MainObjectNOCOM::AddObj(TWekt3LibInterfacedObject* obj)
{
    // The list stores plain pointers and owns no child. The index returned shifts when an earlier
    // child is removed.
    FObjList.append(obj);
    _AddRef();
    return ObjectCount() - 1;
}

void TWekt3MainObjectNOCOM::RemoveObj(TWekt3LibInterfacedObject* obj)
{
    // A release without the matching AddObj would free this object early.
    if (!FObjList.removeOne(obj))
        return;
    _Release();
}

TWekt3LibInterfacedObject* TWekt3MainObjectNOCOM::GetObjects(int Index) const
{
    if (Index < 0 || Index >= ObjectCount())
        raiseListIndexError(Index);
    return FObjList.at(Index);
}

void TWekt3MainObjectNOCOM::AddError(int ErrID, const QStringList& Params)
{
    // Number 7 with the texts "a" and "b" gives "7=a b"; without texts it gives "7=". Get_Errors
    // relies on the number standing before the first "=".
    const QString line = QString::number(ErrID) + u'=' + Params.join(u' ');
    if (!FErrors.contains(line, Qt::CaseInsensitive))
        FErrors.append(line);
}

void TWekt3MainObjectNOCOM::AddError(int ErrID)
{
    AddError(ErrID, {});
}

int TWekt3MainObjectNOCOM::ErrorCount()
{
    return static_cast<int>(FErrors.size()) + (FParent ? FParent->ErrorCount() : 0);
}

// Clears the whole parent chain, so siblings lose the shared parent lines too.
void TWekt3MainObjectNOCOM::ErrorsClear()
{
    FErrors.clear();
    if (FParent)
        FParent->ErrorsClear();
}

int TWekt3MainObjectNOCOM::Get_Errors(int Index)
{
    if (Index < 0 || Index >= ErrorCount())
        return 0;
    const int own = static_cast<int>(FErrors.size());
    // With 2 own lines, index 3 is the parent's index 1. FParent cannot be null here, since
    // without a parent the range check above has already refused such an index.
    if (Index >= own)
        return FParent->Get_Errors(Index - own);
    bool ok = false;
    const int number = FErrors.at(Index).section(u'=', 0, 0).toInt(&ok);
    return ok ? number : 0;
}

} // namespace orv
