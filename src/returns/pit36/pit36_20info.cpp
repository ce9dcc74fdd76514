// PIT-36 formatting of typed texts, the information routine, the edit
// hook and the registration of the module.
#include "returns/pit36/pit36_20.h"
#include "returns/pit36/pit36_20tables.h"
#include "returns/kit/returninfo.h"

#include "formmodel/boxes/defaultparams.h"
#include "formmodel/engine/calcopp.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/idformat.h"
#include "formmodel/rules/oppsettings.h"
#include "formmodel/rules/usadr.h"
#include "foundation/money/rounding.h"
#include "foundation/platform/userprompts.h"

#include <QSet>

namespace orv {

// Supplies the parts of the PIT-36 module that format typed texts, answer queries about the form
// and talk to the user. RegisterPIT36_20 ties them together: it registers the module, then the
// advance-box parameters, then the callbacks under their text names. The field function skrypt
// picks one of those names for a box, so both places must spell a name alike. The callbacks show
// messages, and some of them write boxes and run a full recalculation. The formatter and the
// information routine share one table of OPP boxes.
const char kPIT36Symbol[] = "PIT36_20";

namespace {

using namespace pit36;

// The advance boxes keep grosze though the scale returns give them whole;
// 1181-1183 belong to the edition's parameter list without boxes.
const int kPolaZaliczek[] = {47,  52,  68,  78,  85,  89,  57,  63,  73,  94,   99,   115,
                             125, 132, 136, 104, 110, 120, 139, 140, 196, 1181, 1182, 1183};

const TModuleInfo kModul{kPIT36Symbol, nullptr, "PIT36",
                         "PIT-36(20)(za 2014) Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) "
                         "w roku podatkowym",
                         "PIT-36", 200};

// Read by both the formatter and infoTable. The edit hook gets 728 and 308 as plain numbers, so a
// change to the first two entries has to be repeated there.
const TOPPBoxes kPolaOPP{728, 308, 309, 192, 809, 311, 310};

QString opis(TPolaFormulPIT36_20& pf) { return ReturnCaption(pf, "PIT-36", 5, {11, 12, 24, 25}); }

// Option 4 of box 6 is listed in the first two tests, option 3 only in the last, and option 2 in
// none of them.
QVector<uint16_t> kolejnoscPoruszania(TPolaFormulPIT36_20& pf) {
    return KolejnoscPoruszania(pf.Tak(6, {1, 4}), pf.Tak(6, {4}), pf.Tak(6, {3}));
}

// Income boxes of a column fed by that person's PIT/ZG.
bool zPITZG(TPolaFormulPIT36_20* pf, uint16_t n) {
    static const QSet<uint16_t> podatnika = {43, 44, 48, 49, 53, 54, 64, 65, 69, 70, 74, 75, 79, 80, 81, 82,
                                             381, 382, 383, 444, 453, 471};
    static const QSet<uint16_t> malzonka = {90, 91, 95, 96, 100, 101, 111, 112, 116, 117, 121, 122, 126, 127,
                                            128, 129, 400, 428, 429, 430, 491, 518};
    // A box number alone is not enough: box 43 counts only while pzg.jestpzg is set, and box 90
    // only while pzgm.jestpzg is. A null form gives false.
    return pf && ((pf->pzg.jestpzg && podatnika.contains(n)) || (pf->pzgm.jestpzg && malzonka.contains(n)));
}

// The organisation boxes are answered by the shared routine.
QString skrypt(TPolaFormulPIT36_20& pf, uint16_t n) {
    // Must stay ahead of the switch. Boxes 444, 471, 491 and 518 also have a case there, and while
    // the matching PIT/ZG flag is set the InfoZG message has to win over the cost message.
    if (zPITZG(&pf, n))
        return QStringLiteral("InfoZG");
    if (n >= 27 && n <= 36) {
        // Refreshed before box 6 is tested, as the CzyAdresMalzonka callback also does before it
        // asks. These boxes return here in either case; an empty name means no routine for the
        // box.
        RefreshModuleVarsPIT36_20(pf);
        return pf.Tak(6, {2, 3}) ? QStringLiteral("CzyAdresMalzonka") : QString();
    }
    // Several boxes may share a name, and the callbacks ignore the box number they receive. Box
    // 461 therefore leads to the same question as 161, and that question works on box 161.
    switch (n) {
    case 161:
    case 461:
    case 761:
    case 861: return QStringLiteral("PytaniePIT36_UtrataPrawDoOdliczen_pod");
    case 162:
    case 462:
    case 762:
    case 862: return QStringLiteral("PytaniePIT36_UtrataPrawDoOdliczen_mal");
    case 196: return QStringLiteral("PytaniePIT36_SumaWplaconychZaliczek");
    case 444: return QStringLiteral("InfoPIT36_KosztySP_pod");
    case 465:
    case 471: return QStringLiteral("InfoPIT36_KosztyDzialOsob_pod");
    case 491: return QStringLiteral("InfoPIT36_KosztySP_mal");
    case 512:
    case 518: return QStringLiteral("InfoPIT36_KosztyDzialOsob_mal");
    default: return {};
    }
}

// The first two rows hold the same pairs, 44/91 and 65/112, that the cost messages send the user
// to.
const TEditorFrame kRamki[] = {{44, 91, "TFrame_KosztySPFieldPIT36"},
                               {65, 112, "TFrame_KosztyDzialOsobField"},
                               {174, 175, "TFrame_DochZagrAPIT36"}};

// The codes this return answers with.
const TReturnInfoTable<TPolaFormulPIT36_20>& infoTable() {
    // Built on the first call and shared by later ones. The designated initialisers must keep the
    // order in which the struct declares its members, or the code will not compile.
    static const TReturnInfoTable<TPolaFormulPIT36_20> info{
        .Module = kModul, .Caption = opis, .CalcOrder = KolejnoscObliczen, .TabOrderFor = kolejnoscPoruszania,
        .OfficeBoxes = {9, 352}, .SubFields = TabPodpol, .FieldFunction = skrypt, .OPP = kPolaOPP,
        .Refresh = RefreshModuleVarsPIT36_20};
    return info;
}


// Returns the id of the chosen button; callers that offer only OK drop it.
int pytanie(const QString& tekst, const QString& tytul, unsigned przyciski) {
    return userPrompts().messageBox({tekst, tytul, przyciski, true});
}

// A full calculation after an answer changed the document.
void przelicz(TPITFormulCalc& calc) {
    calc.BeginCalc();
    // The destructor calls EndCalc on every way out, also when CalcAll throws. The guard is
    // created after BeginCalc, so it closes only a calculation that was really begun.
    struct Koniec {
        TPITFormulCalc& c;
        ~Koniec() { c.EndCalc(); }
    } koniec{calc};
    calc.CalcAll(nullptr, false, false, true, false);
}

// Section G: whether the lost deductions of box 161 (162) concern the
// whole revenue of the business or the special production; if not, the
// user works out boxes 163-172 himself (box 1161 / 1162 remembers it).
void utrataPrawDoOdliczen(TPITFormulCalc& calc, int pole, const QString& kogo) {
    const QString tytul = QStringLiteral("Obliczenia w części G");
    QString tekst = QStringLiteral("Przy obliczeniu kwot %s w części G program przyjął,\nże kwota wpisana w poz.") +
                    QString::number(pole) + QStringLiteral(" dotyczy\n") +
                    QStringLiteral("w całości przychodu %s z działalności gospodarczej\n") +
                    QStringLiteral("lub działów spec. prod. rolnej.\n\n") +
                    QStringLiteral("Czy sytuacja %s jest faktycznie zgodna z tym założeniem?");
    // Replaces all three %s at once, so the word passed in has to fit each of the three sentences
    // grammatically.
    tekst.replace(QStringLiteral("%s"), kogo);
    // Box 161 gives marker 1161, and box 162 gives 1162.
    const int m = pole + 1000;
    bool przeliczyc = false;
    if (pytanie(tekst, tytul, mb::YesNo | mb::IconQuestion) == id::Yes) {
        // Read before the marker is cleared on the next line, since afterwards it would always
        // look empty. Confirming an assumption that was already in force changes nothing and needs
        // no recalculation.
        przeliczyc = !calc.GetPuste(m);
        calc.SetTekst(m, QString());
    } else {
        pytanie(QStringLiteral("W takim przypadku należy samodzielnie obliczyć kwoty w polach części G."), tytul,
                mb::Ok | mb::IconInformation);
        // Only the first refusal clears the amounts. On a repeated one the marker is already
        // filled, so the figures the user has entered since then survive.
        if (calc.GetPuste(m)) {
            przeliczyc = true;
            // The step of 2 keeps to one person's column: 161 clears 163, 165, 167, 169 and 171,
            // while 162 clears 164 to 172.
            for (int b = pole + 2; b <= pole + 10; b += 2)
                calc.SetTekst(b, QString());
        }
        calc.SetTekst(m, QStringLiteral("1"));
    }
    // Runs after the marker and the boxes have been updated, so the calculation sees the new
    // state.
    if (przeliczyc)
        przelicz(calc);
}

void sumaWplaconychZaliczek(TPITFormulCalc& calc, int) {
    // The third button, Cancel, is the default, so pressing Enter at once changes nothing. Cancel
    // ends the routine without a further message.
    const int odp = pytanie(QStringLiteral("Czy kwota zaliczek FAKTYCZNIE ZAPŁACONYCH i pobranych przez płatników jest "
                                           "równa kwocie zaliczek NALEŻNYCH?\nJeśli tak, to do poz.") +
                                QStringLiteral("196") + QStringLiteral(" można przenieść kwotę z poz.") +
                                QStringLiteral("193") + QStringLiteral(".\n\n") +
                                QStringLiteral("Czy przenieść tę kwotę?"),
                            QStringLiteral("Kwota w poz.") + QStringLiteral("196"),
                            mb::YesNoCancel | mb::IconQuestion | mb::DefButton3);
    const QString informacja = QStringLiteral("Informacja");
    if (odp == id::Yes) {
        // Written before przelicz so that the recalculation already works with the new amount.
        calc.SetKwota(196, RoundHalfToCurr(0, calc.GetKwota(193).toLongDouble()));
        przelicz(calc);
        pytanie(QStringLiteral("Przeniesiono kwotę z poz.") + QStringLiteral("193") + QStringLiteral(" do poz.") +
                    QStringLiteral("196") + u'.',
                informacja, mb::Ok | mb::IconInformation);
    } else if (odp == id::No) {
        // Box 196 is left as it was; the user only gets advice on how to fill it.
        pytanie(QStringLiteral("Kwotę w poz.") + QStringLiteral("196") +
                    QStringLiteral(" należy wpisać na podstawie faktycznie dokonanych wpłat i dokumentów od płatników."),
                informacja, mb::Ok | mb::IconInformation);
    }
}

void uwaga(const QString& tekst) { pytanie(tekst, QStringLiteral("UWAGA!"), mb::Ok | mb::IconInformation); }

// Ends in "poz." on purpose: the callbacks append the box number and a full stop, for example "44"
// and ".".
const QString kKosztySP = QStringLiteral(
    "Ze względu na różne limity kosztów ze stosunku pracy, należy zwrócić uwagę, aby kwotę kosztów wpisać w "
    "odpowiednie podpole poz.");
const QString kKosztyDzialOsob = QStringLiteral(
    "Ze względu na różne limity kosztów z działalności wykonywanej osobiście, o której mowa w art.13 ustawy, należy "
    "zwrócić uwagę, aby kwotę kosztów wpisać w odpowiednie podpole poz.");

} // namespace

namespace {

// Box 312: which of the boxes 205-208 were worked out with footnote 4.
QString notaPrzypisu4(TPolaFormulPIT36_20& pf) {
    QStringList pola;
    // The order is tied to the box numbers, because entry i stands for box 205 + i. The third
    // flag, at index 2, thus reports box 207.
    const bool flagi[] = {pf.jest_RoznicaPomZryczPodAPodZaplZaGranica_pod, pf.jest_RoznicaPomZryczPodAPodZaplZaGranica_mal,
                          pf.jest_RoznicaPomPodZaplZaGranicaAZryczPod_pod, pf.jest_RoznicaPomPodZaplZaGranicaAZryczPod_mal};
    for (int i = 0; i < 4; ++i)
        if (flagi[i])
            pola << pf.NrPolaTx(205 + i);
    if (pola.isEmpty())
        return {};
    if (pola.size() == 1)
        return QStringLiteral("Kwotę w poz.") + pola.first() + QStringLiteral(" obliczono z zastosowaniem przypisu 4).");
    // Taking the last number off lets the rest be joined with commas: 205, 206 and 208 give "205,
    // 206 i 208". At least two numbers are present here, so the joined part is never empty.
    const QString ostatni = pola.takeLast();
    return QStringLiteral("Kwoty w poz.") + pola.join(QStringLiteral(", ")) + QStringLiteral(" i ") + ostatni +
           QStringLiteral(" obliczono z zastosowaniem przypisu 4).");
}

} // namespace

void FormatowaniePIT36_20(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul) {
    if (!polaFormul)
        return;
    TPITFormulCalc& pf = *polaFormul;
    const int n = nrPola;
    // The shared OPP formatting goes first, and a box it reports as handled never reaches the
    // switch.
    if (FormatujPolaOPP(pf, n, kPolaOPP))
        return;
    switch (n) {
    case 1:
    case 2:
        // Only a text recognised as kind 2 is rewritten as a NIP; other contents stay as typed.
        if (TaxIdKind(pf.GetTekst(n)) == 2)
            pf.SetWynikTekst(FormatNIP(pf.GetTekst(n), 0));
        break;
    // The boxes of this group and the next are all in kPolaZaliczek too, which gives them two
    // decimals and rounding to 0.01.
    case 47: case 52: case 57: case 63: case 68: case 73: case 78: case 85: case 94: case 99: case 104: case 110:
    case 115: case 120: case 125: case 132: case 196: ZaliczkaZGroszamiOstrzezenie(pf, n); break;
    case 89:
    case 136: ZaliczkaZGroszami(pf, n); break;
    // The signature boxes are signed by hand on the printed form. (Boxes
    // 543-629 hold the typed amounts of their rows here, so they keep them.)
    case 328:
    case 329: pf.SetWynikTekst(QStringLiteral(" ")); break;
    case 600:
        // An empty box is skipped, so the formatter is never given an empty number.
        if (!pf.GetPuste(600))
            FormatujNumerReferencyjny(pf, 600);
        break;
    case 312:
        // The note is filled in only while the box is empty, so a text already there is kept. The
        // cast is needed because the footnote flags belong to the PIT-36 class, not to the base
        // calculator.
        if (auto* p36 = dynamic_cast<TPolaFormulPIT36_20*>(&pf); p36 && pf.GetPuste(312))
            pf.SetWynikTekst(notaPrzypisu4(*p36));
        break;
    case 411:
    case 412: ZnacznikiParyIdentyfikatora(pf, n, 411, 1); break;
    case 413:
    case 414: ZnacznikiParyIdentyfikatora(pf, n, 413, 2); break;
    default: break;
    }
    (void)nrPolaZmienianego;
}

QVariant InfoProcOldPIT36_20(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola) {
    return ReturnInfoAnswer(infoTable(), Nr, PolaFormul, NrPola);
}

void* InfoProcPIT36_20(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager,
                       TFormulField* field) {
    return ReturnEditHook(id, formulWindow, formulCalc, editManager, field, kRamki, 728, 308);
}

void AddDefFieldsPIT36_20() {
    AddDefaultParams(QString::fromLatin1(kPIT36Symbol), kPolaZaliczek,
                     {{QStringLiteral("DECIMAL"), QVariant(2)}, {QStringLiteral("ROUND"), QVariant(0.01)}});
}

bool RegisterPIT36_20() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaPIT36_20;
    def.Formatowanie = FormatowaniePIT36_20;
    def.InfoProcOld = InfoProcOldPIT36_20;
    // The callbacks and the box 312 formatting cast the calculator back to this class, so the
    // factory has to create it.
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulPIT36_20>;
    def.InfoProc = InfoProcPIT36_20;
    def.AutoWchodzenieWPodpola = true;
    // On failure nothing further is registered, neither parameters nor callbacks, and the caller
    // gets false.
    if (!RegisterReturnModule(def))
        return false;
    AddDefFieldsPIT36_20();
    RegisterModuleCallback(QString::fromLatin1(kPIT36Symbol), QStringLiteral("CzyAdresMalzonka"),
                           [](TPITFormulCalc& calc, int) {
                               // With a calculator of another class the callback does nothing.
                               if (auto* pf = dynamic_cast<TPolaFormulPIT36_20*>(&calc)) {
                                   RefreshModuleVarsPIT36_20(*pf);
                                   AskCopyAddressToSpouse(*pf);
                               }
                           });
    const QString s = QString::fromLatin1(kPIT36Symbol);
    // The box number is fixed here, not taken from the callback's argument, so the question and
    // its marker stay with 161 whichever box started it.
    RegisterModuleCallback(s, QStringLiteral("PytaniePIT36_UtrataPrawDoOdliczen_pod"),
                           [](TPITFormulCalc& calc, int) { utrataPrawDoOdliczen(calc, 161, QStringLiteral("podatnika")); });
    RegisterModuleCallback(s, QStringLiteral("PytaniePIT36_UtrataPrawDoOdliczen_mal"),
                           [](TPITFormulCalc& calc, int) { utrataPrawDoOdliczen(calc, 162, QStringLiteral("małżonka")); });
    RegisterModuleCallback(s, QStringLiteral("PytaniePIT36_SumaWplaconychZaliczek"), sumaWplaconychZaliczek);
    RegisterModuleCallback(s, QStringLiteral("InfoPIT36_KosztySP_pod"),
                           [](TPITFormulCalc&, int) { uwaga(kKosztySP + QStringLiteral("44") + u'.'); });
    RegisterModuleCallback(s, QStringLiteral("InfoPIT36_KosztySP_mal"),
                           [](TPITFormulCalc&, int) { uwaga(kKosztySP + QStringLiteral("91") + u'.'); });
    RegisterModuleCallback(s, QStringLiteral("InfoPIT36_KosztyDzialOsob_pod"),
                           [](TPITFormulCalc&, int) { uwaga(kKosztyDzialOsob + QStringLiteral("65") + u'.'); });
    RegisterModuleCallback(s, QStringLiteral("InfoZG"), [](TPITFormulCalc&, int) {
        uwaga(QStringLiteral("Przychody i koszty z zagranicy rozliczane metodą \n") + u'"' +
              QStringLiteral("odliczenia podatku zapłaconego za granicą") + u'"' +
              QStringLiteral("\nsą automatycznie przenoszone z załącznika PIT/ZG dołączonego do zestawu formularzy !"));
    });
    RegisterModuleCallback(s, QStringLiteral("InfoPIT36_KosztyDzialOsob_mal"),
                           [](TPITFormulCalc&, int) { uwaga(kKosztyDzialOsob + QStringLiteral("112") + u'.'); });
    return true;
}

} // namespace orv
