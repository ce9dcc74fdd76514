#pragma once
// The definition container of a form edition made from its source: an F3I
// container with an information block, the DIG layout text and the help
// page. The header lines mark the definition as the program's own ("U=1").
#include "formlayout/formsource.h"

#include <QByteArray>
#include <QStringList>

namespace orv::layout {

inline const QString kFormatVersion = QStringLiteral("V_1.0.0");

// ".DIG_V_1.0.0#U=1#D=<date>#S=<symbol>##"
QString DigHeader(const FormSource& src);
// The layout text below the header: document attributes, alias table, help
// index, the pages' elements and the sub-box list.
QStringList DigLayoutLines(const FormSource& src);
// The help page (HTML): a short paragraph per section with its anchor.
QStringList HelpPageLines(const FormSource& src);
// The whole container as stored.
QByteArray BuildDefinition(const FormSource& src);

} // namespace orv::layout
