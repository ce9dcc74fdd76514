/*
 * Fixes the numeric order of the integer list and converts the list to comma text and back.
 */
#include "foundation/containers/integerlist.h"

#include "foundation/text/numtext.h"
#include "foundation/text/textutils.h"

#include <QStringList>

namespace orv {

int TIntegerList::Compare(const int& item1, const int& item2) const
{
    return compareValues(item1, item2);
}

QString TIntegerList::CommaText() const
{
    QStringList parts;
    parts.reserve(Count());
    for (const int v : List())
        parts.append(QString::number(v));
    return parts.join(u',');
}

void TIntegerList::SetCommaText(const QString& text)
{
    // Cleared before parsing, so a bad item does not bring the old contents back.
    Clear();
    for (const QString& item : SplitCommaText(text))
        Add(StrictTextToInt(item));
}

} // namespace orv
