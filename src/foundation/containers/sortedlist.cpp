/*
 * Supplies the Polish texts with which the two list classes refuse a duplicate under dupError.
 */
#include "foundation/containers/sortedlist.h"

namespace orv {

QString sortedListDuplicateMessage()
{
    return QStringLiteral("Powtórzony element w posortowanej liście.");
}

QString wekt3ListDuplicateMessage()
{
    return QStringLiteral("Powtórzony element listy.");
}

} // namespace orv
