#pragma once
// Checks of tax-identifier boxes (NIP and PESEL) with their messages, and
// the formatting of identifiers, shared by the form modules. Messages go
// to the calculator as Blad0 unless stated; Label names whose identifier
// it is ("podatnika", "małżonka").
#include <QString>

namespace orv {

class TPITFormulCalc;

// Kind 1 recognises NIP or PESEL by shape, 2 is a NIP, 3 a PESEL; 0 boxes are none.
void CheckTaxIdField(TPITFormulCalc* calc, int idBox, int birthBox, const QString& label, bool required, int kind);
void CheckTaxIdFieldWithMarks(TPITFormulCalc* calc, int idBox, int birthBox, const QString& label, bool required,
                              int nipMarkBox, int peselMarkBox);
void CheckPESELField(TPITFormulCalc* calc, int peselBox, int birthBox, const QString& label, int x);
// The birth date of a valid PESEL in the format with "-"; empty otherwise.
void PESELBirthDateText(const QString& text, const QString& format, QString& result);
void FormatNIPText(const QString& text, int& status, int kind, QString& result);
void FormatNIP(const QString& text, int kind, QString& result);
void StripIdSeparators(const QString& text, int& status, QString& result);

} // namespace orv
