#pragma once
// Golden cases: small text files of typed boxes, a "calc" line, the
// expected boxes and "end".
//
//   # comment
//   form PIT37_20                    a return (alias = project symbol)
//   form PIT37_20_M PIT37_20         a return under another alias
//   annex PITO_Z1 PITO_20 PIT37_20   an annex attached to a return
//   link PIT37_20 PIT37_20_M         the couple's returns
//   6 = 01                           typed into the first form
//   PITO_Z1:48 = 600                 typed into another document
//   calc [full] [once]               calculate the set (with the full check;
//                                    once: one full calculation, no test after)
//   126 = 3 970                      expected amount ("" for empty)
//   PIT37_20_M:141 ~ 001             expected text
//   138 # 1                          expected number
//   message 438 W poz.38 kwotę ...   expected message on the box (0: document)
//   forbid 182 W poz.182 skorygowano a message that must not be on the box
//   forbid errors                    no error anywhere in the set (notes and
//                                    informations may stay)
//   end
//
// A case also fails when the calculation put its failure message (a routine
// threw) or its "never settled" message on a document.
#include <QString>
#include <QStringList>

namespace orv::test {

// Runs the case; an empty list means it passed, else one line per failure.
QStringList RunGoldenCase(const QString& text);

} // namespace orv::test
