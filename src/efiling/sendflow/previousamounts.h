#pragma once
// Last year's income for the authorising data, found in the previous
// edition's data files: one line per return with the amount as a link
// "cmd:KwotaPrzychodu?<amount>" the dialog takes.
#include "foundation/money/currency.h"

#include <QStringList>

namespace orv {

// The HTML of the returns found; empty when none. Unreadable files and
// damaged blocks are passed over.
QString PreviousYearAmountsHtml(const QStringList& files);
// The link's amount ("." decimals, no separators); 0 when it does not read.
Currency LinkAmount(const QString& parameter);

} // namespace orv
