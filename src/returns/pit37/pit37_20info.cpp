// PIT-37 formatting of typed texts, the information routine, the edit
// hook, the script callbacks and the registration of the module.
#include "returns/pit37/pit37_20.h"
#include "returns/pit37/pit37_20tables.h"
#include "returns/kit/returninfo.h"

#include "formmodel/engine/calcopp.h"
#include "formmodel/boxes/defaultparams.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/idformat.h"
#include "formmodel/rules/oppsettings.h"
#include "formmodel/rules/usadr.h"
#include "foundation/platform/userprompts.h"

namespace orv {

// Connects the PIT-37 module to the engine: it formats typed texts, answers information requests,
// opens help prompts and registers all of this under one symbol. RegisterPIT37_20 fills the module
// definition first and adds default parameters and callbacks only once that is accepted. The
// callbacks are found by name, so the strings that skrypt returns must equal those registered at
// the end. Formatting and information share the same table of organisation boxes.
const char kPIT37Symbol[] = "PIT37_20";

namespace {

using namespace pit37;

// The taxpayer's advances 41, 46, 51, 56, 63 and their sum 67, the same boxes plus 31 for the
// spouse, and box 127. The list drives both the warning and the default parameters.
const int kPolaZaliczek[] = {41, 46, 51, 56, 63, 67, 72, 77, 82, 87, 94, 98, 127};

bool poleZaliczki(int n) { return std::find(std::begin(kPolaZaliczek), std::end(kPolaZaliczek), n) != std::end(kPolaZaliczek); }

void formatujZaliczke(TPITFormulCalc& pf, int n) {
    // Sums 67 and 98 are passed to the helper too but give no warning, since the grosze in them
    // come from boxes that have already been reported.
    if (ZaliczkaZGroszami(pf, n) && n != 67 && n != 98) {
        pf.Blad1(QStringLiteral("Uwaga! Zgodnie z ustawą kwoty zaliczek należy wpisywać zaokrąglone do pełnych złotych. "
                                "Program umożliwia wpisanie kwot zaliczek także z groszami (dla przypadku gdy kwoty "
                                "zostały naliczone niezgodnie z ustawą!) UWAGA! System ") +
                 u'"' + QStringLiteral("e-Deklaracje") + u'"' +
                 QStringLiteral(" przyjmuje tylko kwoty zaliczek zaokrąglone do pełnych zł!"));
    }
}

const TModuleInfo kModul{kPIT37Symbol, nullptr, "PIT37",
                         "PIT-37(20)(za 2014) Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) "
                         "w roku podatkowym",
                         "PIT-37", 200};

const TOPPBoxes kPolaOPP{731, 131, 132, 126, 332, 134, 133};

// The organisation boxes are answered by the shared routine.
QString skrypt(TPolaFormulPIT37_20& pf, uint16_t n) {
    // The flags are refreshed before box 6 is read. Without square 2 or 3 the answer is an empty
    // name, so no callback is offered.
    if (n >= 27 && n <= 36) {
        RefreshModuleVarsPIT37_20(pf);
        return pf.Tak(6, {2, 3}) ? QStringLiteral("CzyAdresMalzonka") : QString();
    }
    switch (n) {
    case 438: return QStringLiteral("InfoKosztySP_pod");
    case 448:
    // 454 stands ahead of 448 to 453 in the Tab order, so the group can be entered at either box;
    // 485 and 479 mirror this for the spouse.
    case 454: return QStringLiteral("InfoKosztyDzialOsob_pod");
    case 469: return QStringLiteral("InfoKosztySP_mal");
    case 479:
    case 485: return QStringLiteral("InfoKosztyDzialOsob_mal");
    default: return {};
    }
}

QString opis(TPolaFormulPIT37_20& pf) { return ReturnCaption(pf, "PIT-37", 5, {11, 12, 24, 25}); }

QVector<uint16_t> kolejnoscPoruszania(TPolaFormulPIT37_20& pf) {
    // The same three conditions form the number given to ZmianaKolPoruszania on the call for box
    // 0; a new condition has to be added in both places.
    return KolejnoscPoruszania(pf.Tak(6, {1, 4}), pf.Tak(6, {4}), pf.Tak(6, {3}));
}

const TEditorFrame kRamki[] = {{38, 69, "TFrame_KosztySPFieldPIT37"}, {48, 79, "TFrame_KosztyDzialOsobField"}};

// The codes this return answers with.
const TReturnInfoTable<TPolaFormulPIT37_20>& infoTable() {
    // Built on the first call and kept for the life of the program. Designated initialisers must
    // follow the order in which the struct declares its members.
    static const TReturnInfoTable<TPolaFormulPIT37_20> info{
        .Module = kModul, .Caption = opis, .CalcOrder = KolejnoscObliczen, .TabOrderFor = kolejnoscPoruszania,
        .OfficeBoxes = {9, 244}, .SubFields = TabPodpol, .FieldFunction = skrypt, .OPP = kPolaOPP,
        .Refresh = RefreshModuleVarsPIT37_20};
    return info;
}

void uwaga(const QString& tekst) {
    userPrompts().messageBox({tekst, QStringLiteral("UWAGA!"), mb::Ok | mb::IconWarning, true});
}

void informacjaOKosztach(const char* rodzaj, const char* pole) {
    // rodzaj carries Polish letters and needs UTF-8 decoding; pole is plain digits, for which
    // Latin-1 is enough.
    uwaga(QStringLiteral("Ze względu na różne limity kosztów ") + QString::fromUtf8(rodzaj) +
          QStringLiteral(", należy zwrócić uwagę, aby kwotę kosztów wpisać poniżej w odpowiednie podpole poz.") +
          QLatin1String(pole) + QStringLiteral(". "));
}

} // namespace

void FormatowaniePIT37_20(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul) {
    if (!polaFormul)
        return;
    TPITFormulCalc& pf = *polaFormul;
    const int n = nrPola;
    // Advances are finished here, so neither the organisation boxes nor the switch sees them.
    if (poleZaliczki(n)) {
        formatujZaliczke(pf, n);
        return;
    }
    if (FormatujPolaOPP(pf, n, kPolaOPP))
        return;
    switch (n) {
    case 1:
    case 2:
        // Only kind 2 is rewritten by FormatNIP; any other identifier stays as typed.
        if (TaxIdKind(pf.GetTekst(n)) == 2)
            pf.SetWynikTekst(FormatNIP(pf.GetTekst(n), 0));
        break;
    case 144:
    case 145:
        // Whatever is entered is replaced by a single space, while an empty box stays empty.
        if (!pf.GetTekst(n).isEmpty())
            pf.SetWynikTekst(QStringLiteral(" "));
        break;
    case 201:
    // 201 and 202 are the marks tied to box 1, 203 and 204 those tied to box 2, as in the
    // CheckTaxIdFieldWithMarks calls.
    case 202: ZnacznikiParyIdentyfikatora(pf, n, 201, 1); break;
    case 203:
    case 204: ZnacznikiParyIdentyfikatora(pf, n, 203, 2); break;
    case 600: FormatujNumerReferencyjny(pf, 600); break;
    default: break;
    }
    (void)nrPolaZmienianego;
}

QVariant InfoProcOldPIT37_20(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola) {
    return ReturnInfoAnswer(infoTable(), Nr, PolaFormul, NrPola);
}

void* InfoProcPIT37_20(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager,
                       TFormulField* field) {
    return ReturnEditHook(id, formulWindow, formulCalc, editManager, field, kRamki, 731, 131);
}

void CzyAdresMalzonka(TPITFormulCalc& calc, int) {
    auto* pf = dynamic_cast<TPolaFormulPIT37_20*>(&calc);
    // The callback signature is shared by all modules, so an object of another return type is
    // ignored.
    if (!pf)
        return;
    RefreshModuleVarsPIT37_20(*pf);
    AskCopyAddressToSpouse(*pf);
}

void InfoKosztySP_pod(TPITFormulCalc&, int) { informacjaOKosztach("ze stosunku pracy", "38"); }
void InfoKosztySP_mal(TPITFormulCalc&, int) { informacjaOKosztach("ze stosunku pracy", "69"); }
void InfoKosztyDzialOsob_pod(TPITFormulCalc&, int) { informacjaOKosztach("z działalności wykon. osobiście", "48"); }
void InfoKosztyDzialOsob_mal(TPITFormulCalc&, int) { informacjaOKosztach("z działalności wykon. osobiście", "79"); }

// The layout gives the advances whole złoty; they are kept to the grosz.
void AddDefFieldsPIT37_20() {
    // With 2 decimals and a rounding step of 0.01, an advance of 123.45 stays 123.45 rather than
    // becoming 123.
    AddDefaultParams(QString::fromLatin1(kPIT37Symbol), kPolaZaliczek,
                     {{QStringLiteral("DECIMAL"), QVariant(2)}, {QStringLiteral("ROUND"), QVariant(0.01)}});
}

bool RegisterPIT37_20() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaPIT37_20;
    def.Formatowanie = FormatowaniePIT37_20;
    def.InfoProcOld = InfoProcOldPIT37_20;
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulPIT37_20>;
    def.InfoProc = InfoProcPIT37_20;
    // A refused definition leaves no default parameters or callbacks behind.
    if (!RegisterReturnModule(def))
        return false;
    AddDefFieldsPIT37_20();
    const QString s = QString::fromLatin1(kPIT37Symbol);
    RegisterModuleCallback(s, QStringLiteral("CzyAdresMalzonka"), CzyAdresMalzonka);
    RegisterModuleCallback(s, QStringLiteral("InfoKosztySP_pod"), InfoKosztySP_pod);
    RegisterModuleCallback(s, QStringLiteral("InfoKosztySP_mal"), InfoKosztySP_mal);
    RegisterModuleCallback(s, QStringLiteral("InfoKosztyDzialOsob_pod"), InfoKosztyDzialOsob_pod);
    RegisterModuleCallback(s, QStringLiteral("InfoKosztyDzialOsob_mal"), InfoKosztyDzialOsob_mal);
    return true;
}

} // namespace orv
