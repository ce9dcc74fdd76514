/*
 * Appends variants, compares points and joins point lists.
 */
#include "foundation/containers/arraytypes.h"

namespace orv {

void AddVariant(const QVariant& V, TVariants& Arr)
{
    Arr.append(V);
}

bool SamePoint(const QPoint& P1, const QPoint& P2)
{
    return P1.x() == P2.x() && P1.y() == P2.y();
}

void ConcatPoints(const TPoints& A, const TPoints& B, TPoints& C)
{
    // Built aside, because filling C directly would destroy an input that is the same list.
    TPoints result;
    result.reserve(A.size() + B.size());
    result.append(A);
    result.append(B);
    C = std::move(result);
}

} // namespace orv
