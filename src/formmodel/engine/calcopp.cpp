/*
 * Connects the 1% rules to a calculator, to the user and to the registry of field functions. A
 * rule that works on boxes goes through TCalcOPPAdapter, which forwards to the calculator it holds
 * by reference, so that calculator must outlive it. A rule that only talks to the user gets a
 * TUserOPPPrompts, which promptingFieldFunction builds afresh for each call once it knows whether
 * there is a window.
 */
#include "formmodel/engine/calcopp.h"

#include "formmodel/engine/fieldfunctions.h"
#include "formmodel/engine/formulcalc.h"
#include "foundation/text/formatsettings.h"
#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"

namespace orv {

Currency TCalcOPPAdapter::Kwota(int box) const { return m_calc.GetKwota(box); }
QString TCalcOPPAdapter::Tekst(int box) const { return m_calc.GetTekst(box); }

// The range is tested before the cast: 256 would become 0 in a uint8_t and ask about a different
// check box.
bool TCalcOPPAdapter::Tak(int box, int mark) const {
    // Check boxes are numbered 1..255 within their bits box.
    return mark >= 0 && mark <= 255 && m_calc.Tak(box, {static_cast<uint8_t>(mark)});
}

void TCalcOPPAdapter::SetKwota(int box, Currency value) { m_calc.SetKwota(box, value); }
void TCalcOPPAdapter::SetTekst(int box, const QString& text) { m_calc.SetTekst(box, text); }
void TCalcOPPAdapter::WynikTekst(const QString& text) { m_calc.SetWynikTekst(text); }
void TCalcOPPAdapter::WynikKwotaNZ(Currency value) { m_calc.SetWynikKwotaNZ(value); }
void TCalcOPPAdapter::Blad0(const QString& text) { m_calc.Blad0(text); }
void TCalcOPPAdapter::Blad1(const QString& text) { m_calc.Blad1(text); }
void TCalcOPPAdapter::Info0(const QString& text) { m_calc.Info0(text); }
bool TCalcOPPAdapter::SprawdzanieBledow() const { return m_calc.SprawdzanieBledow(); }
QString TCalcOPPAdapter::NrPolaTx(int box) const { return m_calc.NrPolaTx(box); }
QString TCalcOPPAdapter::KwotaNaTekst(Currency value) const { return m_calc.KwotaNaTekst(value); }

QString TCalcOPPAdapter::ProjectSymbol() const {
    // Without a document the symbol reads as empty instead of failing.
    return m_calc.FormulData() ? m_calc.FormulData()->ProjectSymbol : QString();
}

QDate TCalcOPPAdapter::Today() const {
    const TFormulData* doc = m_calc.FormulData();
    const Clock& clock = doc && doc->clock() ? *doc->clock() : systemClock();
    return clock.today();
}

bool TUserOPPPrompts::AskYesNo(const QString& caption, const QString& text) {
    MessageRequest request{text, caption, mb::YesNo | mb::IconQuestion, m_ownedByWindow};
    // Whatever the message box returns other than Yes counts as a refusal.
    return userPrompts().messageBox(request) == id::Yes;
}

void TUserOPPPrompts::ShowInformation(const QString& caption, const QString& text) {
    MessageRequest request{text, caption, mb::Ok | mb::IconInformation, m_ownedByWindow};
    userPrompts().messageBox(request);
}

void TUserOPPPrompts::OpenWebPage(const QString& url) { ShellOpen(url); }

namespace {

// A field function over a rule that only talks to the user: it asks the
// host for the window that owns its boxes ("GFWH"), none without a host.
TFieldFunction promptingFieldFunction(void (*rule)(IOPPPrompts&)) {
    return [rule](TPytanieDoProg host, int, int, const TProcPytanieDoProg& callback, int) {
        const QString question = QStringLiteral("GFWH");
        const quintptr window = host ? host(0, &question, callback) : 0;
        // Only the fact that a window was found is passed on, not its handle. The prompts live on
        // the stack, so a rule must not keep the reference after it returns.
        TUserOPPPrompts prompts(window != 0);
        rule(prompts);
    };
}

} // namespace

void RegisterOPPFieldFunctions(TFieldFunctionRegistry& registry) {
    // The closure copies just the pointer to the rule, so the registered functions depend on no
    // calculator or document.
    registry.RegisterOwn(QStringLiteral("PytanieOPP"), promptingFieldFunction(&PytanieOPP));
    registry.RegisterOwn(QStringLiteral("InfoCelSzczegolowyProc"), promptingFieldFunction(&InfoCelSzczegolowyProc));
}

} // namespace orv
