#pragma once
// Writing what the user typed into a box, by the box's type: a one-line
// text box keeps the first line; amounts, percents and floats are worked
// out as arithmetic (the typed text stays on the box as its formula and
// comes back the next time the box is edited); a date is read by the box
// itself; check boxes and numbers take the value as it is.
//
// A malformed expression is kept as typed with an error on the box; an
// amount beyond the range asks whether to correct it (through UserPrompts).
#include <QString>
#include <QVariant>

namespace orv {

class TFormulField;

// False only when the user chose to correct a too-large amount: the
// editor stays open with the text, the box keeps its value and formula.
bool WriteTypedValue(TFormulField& field, const QVariant& value);

// The text up to the first line break (CR LF, LF or CR).
QString FirstLine(const QString& text);

} // namespace orv
