#pragma once
// The 1% rules served by the engine: a calculator seen through IOPPCalc,
// the user reached through UserPrompts and the desktop's browser, and the
// two field functions the modules name for the 1% boxes.
#include "formmodel/rules/r2014opp.h"

namespace orv {

class TPITFormulCalc;
class TFieldFunctionRegistry;

// Box access, results and messages of the calculator, and its document's
// "today" (the system clock when the document has none).
class TCalcOPPAdapter : public IOPPCalc {
public:
    explicit TCalcOPPAdapter(TPITFormulCalc& calc) : m_calc(calc) {}

    Currency Kwota(int box) const override;
    QString Tekst(int box) const override;
    bool Tak(int box, int mark) const override;
    void SetKwota(int box, Currency value) override;
    void SetTekst(int box, const QString& text) override;
    void WynikTekst(const QString& text) override;
    void WynikKwotaNZ(Currency value) override;
    void Blad0(const QString& text) override;
    void Blad1(const QString& text) override;
    void Info0(const QString& text) override;
    bool SprawdzanieBledow() const override;
    QString NrPolaTx(int box) const override;
    QString KwotaNaTekst(Currency value) const override;
    QString ProjectSymbol() const override;
    QDate Today() const override;

private:
    TPITFormulCalc& m_calc;
};

// Questions through the program's message boxes, owned by the document's
// window when the field function found one; pages open in the browser.
class TUserOPPPrompts : public IOPPPrompts {
public:
    explicit TUserOPPPrompts(bool ownedByWindow) : m_ownedByWindow(ownedByWindow) {}

    bool AskYesNo(const QString& caption, const QString& text) override;
    void ShowInformation(const QString& caption, const QString& text) override;
    void OpenWebPage(const QString& url) override;

private:
    bool m_ownedByWindow;
};

// "PytanieOPP" and "InfoCelSzczegolowyProc" as global field functions of
// the program.
void RegisterOPPFieldFunctions(TFieldFunctionRegistry& registry);

} // namespace orv
