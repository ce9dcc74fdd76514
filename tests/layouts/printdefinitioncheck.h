#pragma once
// Checks of a form's print definition beside its screen layout: it loads
// without a message, every page has its full-sheet element, and every
// visible box of the form is bound to an element of a page.
#include "formmodel/document/formuldata.h"

#include <QByteArray>
#include <QStringList>

namespace orv::test {

QStringList CheckPrintDefinition(const QByteArray& afi2, const TFormulData& doc);

} // namespace orv::test
