#pragma once
// The 1% rules of formmodel reach a return's boxes through IOPPCalc; this
// adapter answers it from the calculator of the document.
#include "formmodel/formulcalc.h"
#include "formmodel/r2014opp.h"

namespace orv {

class TOPPCalcAdapter : public IOPPCalc {
public:
    explicit TOPPCalcAdapter(TPITFormulCalc& calc) : m_calc(calc) {}
    Currency Kwota(int box) const override { return m_calc.GetKwota(box); }
    QString Tekst(int box) const override { return m_calc.GetTekst(box); }
    bool Tak(int box, int mark) const override { return m_calc.Tak(box, {uint8_t(mark)}); }
    void SetKwota(int box, Currency value) override { m_calc.SetKwota(box, value); }
    void SetTekst(int box, const QString& text) override { m_calc.SetTekst(box, text); }
    void WynikTekst(const QString& text) override { m_calc.SetWynikTekst(text); }
    void WynikKwotaNZ(Currency value) override { m_calc.SetWynikKwotaNZ(value); }
    void Blad0(const QString& text) override { m_calc.Blad0(text); }
    void Blad1(const QString& text) override { m_calc.Blad1(text); }
    void Info0(const QString& text) override { m_calc.Info0(text); }
    bool SprawdzanieBledow() const override { return m_calc.SprawdzanieBledow(); }
    QString NrPolaTx(int box) const override { return m_calc.NrPolaTx(box); }
    QString KwotaNaTekst(Currency value) const override { return m_calc.KwotaNaTekst(value); }
    QString ProjectSymbol() const override;
    QDate Today() const override;

private:
    TPITFormulCalc& m_calc;
};

// The 1% questions through the program's message boxes and web opener.
class TOPPUserPrompts : public IOPPPrompts {
public:
    bool AskYesNo(const QString& caption, const QString& text) override;
    void ShowInformation(const QString& caption, const QString& text) override;
    void OpenWebPage(const QString& url) override;
};

// Registers PytanieOPP and InfoCelSzczegolowyProc for a return's symbol.
void RegisterOPPCallbacks(const QString& projectSymbol);

} // namespace orv
