#pragma once
// The 1% section of a return: the organisation's name, KRS, amount, limit,
// consent and specific-purpose boxes, and the two field functions the
// modules name for them. The rules reach the form through IOPPCalc, which
// the engine's calculator implements and tests fake, and the user through
// IOPPPrompts.
#include "formmodel/rules/r2014.h"

#include "foundation/money/currency.h"

#include <QDate>
#include <QString>

namespace orv {

class IOPPCalc {
public:
    virtual ~IOPPCalc() = default;
    virtual Currency Kwota(int box) const = 0;
    virtual QString Tekst(int box) const = 0;
    virtual bool Tak(int box, int mark) const = 0;
    virtual void SetKwota(int box, Currency value) = 0;
    virtual void SetTekst(int box, const QString& text) = 0;
    // Results of the box being calculated.
    virtual void WynikTekst(const QString& text) = 0;
    virtual void WynikKwotaNZ(Currency value) = 0;
    virtual void Blad0(const QString& text) = 0;
    virtual void Blad1(const QString& text) = 0;
    virtual void Info0(const QString& text) = 0;
    virtual bool SprawdzanieBledow() const = 0;
    virtual QString NrPolaTx(int box) const = 0;
    virtual QString KwotaNaTekst(Currency value) const = 0;
    virtual QString ProjectSymbol() const = 0;
    virtual QDate Today() const = 0;
};

// Boxes of the section as a module passes them (for PIT-37 edition 20:
// 729, 125, 126, 105, 426, 128, 127). LimitBox 0: the form has none.
struct TOPPBoxes {
    int NameBox = 0;
    int KRSBox = 0;
    int AmountBox = 0;
    int TaxBox = 0;
    int LimitBox = 0;
    int ConsentBox = 0;
    int PurposeBox = 0;
};

bool IsBeforeFilingDeadline(const IOPPCalc& calc);

// Formatting pass of the name, KRS and purpose boxes.
void CalcOPPTextField(IOPPCalc& calc, int nrPola, const TOPPBoxes& boxes);
// Calculation and checks, for box 0 and every box of the section. The
// lookups use the given pools, by default the program's.
void CheckOPPFields(IOPPCalc& calc, int nrPola, int sender, const TOPPBoxes& boxes,
                    const TOPPPools& pools = OPPPools());
// The four boxes from firstBox on (street, telephone, fax, e-mail) joined
// into targetBox.
void OPPAddressText(IOPPCalc& calc, int nrPola, int targetBox, int firstBox);

class IOPPPrompts {
public:
    virtual ~IOPPPrompts() = default;
    // A Yes/No question with a question icon, owned by the document's window.
    virtual bool AskYesNo(const QString& caption, const QString& text) = 0;
    virtual void ShowInformation(const QString& caption, const QString& text) = 0;
    virtual void OpenWebPage(const QString& url) = 0;
};

extern const char kOPPWebPage[];

// Field functions named by the modules for the 1% boxes.
void PytanieOPP(IOPPPrompts& prompts);
void InfoCelSzczegolowyProc(IOPPPrompts& prompts);

} // namespace orv
