#pragma once
// The print definition (AFI2) of a form edition, made from the same placed
// elements as its screen layout so the printout and the screen agree.
// Units: the source's 0.1 mm become 0.01 mm. Sheet, shaded areas and frames
// stand on layer "bg", texts and the boxes' values on layer "dt".
#include "formlayout/formsource.h"

#include <QByteArray>
#include <QString>

namespace orv::layout {

// The AFI2 text (UTF-8 with a byte-order mark and an XML declaration).
QByteArray BuildPrintDefinition(const FormSource& src);

} // namespace orv::layout
