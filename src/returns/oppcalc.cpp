/*
 * Connects the organisation rules to the document's data and to the program's message boxes. The
 * two callbacks are registered by script name under a project symbol; each makes its own prompts
 * object and ignores the calculator and box it is handed.
 */
#include "returns/oppcalc.h"

#include "returns/formmodule.h"

#include "foundation/formatsettings.h"
#include "foundation/shellopen.h"
#include "foundation/userprompts.h"

namespace orv {

QString TOPPCalcAdapter::ProjectSymbol() const {
    return m_calc.FormulData() ? m_calc.FormulData()->ProjectSymbol : QString();
}

QDate TOPPCalcAdapter::Today() const {
    const TFormulData* d = m_calc.FormulData();
    // A clock set on the document takes precedence over the system clock.
    return (d && d->clock() ? *d->clock() : systemClock()).today();
}

bool TOPPUserPrompts::AskYesNo(const QString& caption, const QString& text) {
    // Any answer but Yes counts as a refusal.
    return userPrompts().messageBox({text, caption, mb::YesNo | mb::IconQuestion, true}) == id::Yes;
}

void TOPPUserPrompts::ShowInformation(const QString& caption, const QString& text) {
    userPrompts().messageBox({text, caption, mb::Ok | mb::IconInformation, true});
}

void TOPPUserPrompts::OpenWebPage(const QString& url) { ShellOpen(url); }

void RegisterOPPCallbacks(const QString& projectSymbol) {
    RegisterModuleCallback(projectSymbol, QStringLiteral("PytanieOPP"), [](TPITFormulCalc&, int) {
        TOPPUserPrompts prompts;
        PytanieOPP(prompts);
    });
    RegisterModuleCallback(projectSymbol, QStringLiteral("InfoCelSzczegolowyProc"), [](TPITFormulCalc&, int) {
        TOPPUserPrompts prompts;
        InfoCelSzczegolowyProc(prompts);
    });
}

} // namespace orv
