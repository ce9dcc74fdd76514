#pragma once
// Dynamic arrays of values and of points, and their small routines.
#include <QList>
#include <QPoint>
#include <QVariant>

namespace orv {

using TVariants = QList<QVariant>;
using TPoints = QList<QPoint>;

void AddVariant(const QVariant& V, TVariants& Arr);
bool SamePoint(const QPoint& P1, const QPoint& P2);
// C gets the points of A followed by those of B; C may be A or B.
void ConcatPoints(const TPoints& A, const TPoints& B, TPoints& C);

} // namespace orv
