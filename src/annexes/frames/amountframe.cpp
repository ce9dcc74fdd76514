/*
 * Holds the editor's state between Load and Save: the amount text, a flag that it was changed, and
 * two pairs of exclusive choices. Load fills them from the document, Click and SetKwota alter
 * them, and Save writes them back.
 */
#include "annexes/frames/amountframe.h"

#include "formmodel/engine/formulcalc.h"

namespace orv {

void TKwotaUSPPresenter::Load(TPITFormulCalc& calc) {
    m_kwota = calc.WzorTekst(5);
    m_kwotaZmieniona = false;
    const QString pw = calc.GetTekst(900), tks = calc.GetTekst(901);
    // Any other stored code, an empty one included, leaves both options of the pair unchecked.
    m_przelew = pw == QStringLiteral("1");
    m_wplata = pw == QStringLiteral("2");
    m_rodz1 = tks == QStringLiteral("0");
    m_rodz2 = tks == QStringLiteral("1");
}

void TKwotaUSPPresenter::Click(Control c) {
    auto para = [](bool& ten, bool& drugi) {
        ten = !ten;
        if (ten)
            drugi = false;
    };
    switch (c) {
    case c_Przelew: para(m_przelew, m_wplata); break;
    case c_Wplata: para(m_wplata, m_przelew); break;
    case c_rodz1: para(m_rodz1, m_rodz2); break;
    case c_rodz2: para(m_rodz2, m_rodz1); break;
    }
}

void TKwotaUSPPresenter::SetKwota(const QString& text) {
    m_kwota = text;
    m_kwotaZmieniona = true;
}

bool TKwotaUSPPresenter::Checked(Control c) const {
    switch (c) {
    case c_Przelew: return m_przelew;
    case c_Wplata: return m_wplata;
    case c_rodz1: return m_rodz1;
    case c_rodz2: return m_rodz2;
    }
    return false;
}

// The choices are written before the amount, so they stay in the document even when the editor
// refuses the amount.
bool TKwotaUSPPresenter::Save(TPITFormulCalc& calc, IFieldEditorSeam& editor) {
    // An empty pair writes nothing: after a transfer is unchecked, box 900 still holds "1".
    if (m_przelew)
        calc.SetTekst(900, QStringLiteral("1"));
    else if (m_wplata)
        calc.SetTekst(900, QStringLiteral("2"));
    if (m_rodz1)
        calc.SetTekst(901, QStringLiteral("0"));
    else if (m_rodz2)
        calc.SetTekst(901, QStringLiteral("1"));
    if (!m_kwotaZmieniona) {
        // Only the choices changed: they are saved and the order follows.
        calc.CalcAll(nullptr, false, false, true, false);
        return true;
    }
    // A refused amount stays to be saved: the next save must not pass it
    // over as unchanged.
    const bool zapisano = editor.UpdateField(m_kwota, QStringLiteral("5"), QString());
    if (zapisano)
        m_kwotaZmieniona = false;
    return zapisano;
}

} // namespace orv
