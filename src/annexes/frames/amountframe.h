#pragma once
// The logic of the payment order's amount editor over boxes 5 and 6,
// without its widgets: the amount, transfer or cash payment, and the kind
// of the amount in words (which matters only for cash).
#include "annexes/frames/fieldeditorseam.h"

#include <QString>

namespace orv {

class TPITFormulCalc;

class TKwotaUSPPresenter {
public:
    enum Control { c_Przelew, c_Wplata, c_rodz1, c_rodz2 };

    void Load(TPITFormulCalc& calc);
    // A click checks one of a pair and unchecks the other; unchecking the
    // checked one leaves the pair empty (the next load brings it back).
    void Click(Control c);
    void SetKwota(const QString& text);

    bool Checked(Control c) const;
    // The words options only for a cash payment.
    bool WordsEnabled() const { return m_wplata; }
    const QString& Kwota() const { return m_kwota; }
    // "Dalej >": the control that gets the focus before the next box.
    Control NextFocus() const { return WordsEnabled() ? c_rodz2 : c_Wplata; }

    // Boxes 900 and 901 written directly; a typed amount through the
    // editor, else the document recalculated. True when saved.
    bool Save(TPITFormulCalc& calc, IFieldEditorSeam& editor);

private:
    QString m_kwota;
    bool m_kwotaZmieniona = false;
    bool m_przelew = false, m_wplata = false, m_rodz1 = false, m_rodz2 = false;
};

} // namespace orv
