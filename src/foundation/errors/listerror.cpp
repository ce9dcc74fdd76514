/*
 * Throws EListError, with the index set into a Polish message or with a ready text.
 */
#include "foundation/errors/listerror.h"

namespace orv {

void raiseListIndexError(qsizetype index)
{
    throw EListError(QStringLiteral("Indeks listy poza zakresem (%1).").arg(index));
}

void raiseListError(const QString& message)
{
    throw EListError(message);
}

} // namespace orv
