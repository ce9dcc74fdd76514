#pragma once
// What every return module shares: the edit-hook type and its request ids,
// registration with the two switches, the per-module table of named script
// callbacks, the frame factory and chooser that the user interface plugs
// in, and the small amount helpers of the rules.
//
// Modules know no windows: owner windows, edit managers and frames are
// opaque pointers here; questions go through UserPrompts.
#include "formmodel/boxes/defaultparams.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/engine/formulcalc.h"
#include "formmodel/engine/unitmanager.h"
#include "foundation/money/currency.h"

#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <span>
#include <typeinfo>

namespace orv {

class TFormulField;

// Edit-hook requests of the document window.
enum TEditHookId : int {
    kHookEditorFrame = 1,     // a special editor frame for the box, or null
    kHookOwnChooser = 22,     // non-null: the module has its own chooser
    kHookChoose = 122,        // non-null: the module handled the choice itself
    kHookNoAutoSubFrame = 222 // non-null: no automatic sub-box frame
};

// The answer is a frame, the marker HookHandled(), or null.
using TInfoProc = std::function<void*(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager,
                                      TFormulField* field)>;

// The calculator as the module's own class, as dynamic_cast answers; the
// usual case, a calculator of exactly that class, is told by its type alone
// (the engine asks this for every box it calculates).
template <class T, class Base>
T* ModuleCalc(Base* c) {
    if (c && typeid(*c) == typeid(T))
        return static_cast<T*>(c);
    return dynamic_cast<T*>(c);
}

// The non-null "ok" answer of an edit hook.
void* HookHandled();

// Special-box editor frames are made by the annexes' frames; until a
// factory is installed every request gets none.
class IFieldFrameFactory {
public:
    virtual ~IFieldFrameFactory() = default;
    virtual void* CreateFieldFrame(const QString& frameClass, void* owner, TPITFormulCalc* calc, void* editManager,
                                   TFormulField* field) = 0;
};
void SetFieldFrameFactory(IFieldFrameFactory* factory);
void* CreateFieldFrame(const QString& frameClass, void* owner, TPITFormulCalc* calc, void* editManager,
                       TFormulField* field);

// The organisation chooser, shown by the user interface.
class IOPPChooserPrompt {
public:
    virtual ~IOPPChooserPrompt() = default;
    // True with the chosen organisation; false when cancelled.
    virtual bool ChooseOPP(QString& name, QString& krs) = 0;
};
void SetOPPChooserPrompt(IOPPChooserPrompt* prompt);
// False without an installed chooser.
bool ChooseOPP(QString& name, QString& krs);
// The edit hook's answer to kHookChoose on an organisation box: the chosen
// organisation's name and KRS number go into their boxes and the document
// is recalculated from field.
void* ChooseOPPIntoBoxes(TPITFormulCalc* calc, TFormulField* field, int nameBox, int krsBox);

// One module as it registers.
struct TFormModuleDef {
    TObliczeniaProc Obliczenia;
    TFormatowanieProc Formatowanie;
    TInfoProcOld InfoProcOld;
    TFormulCalcClass FormulCalcClass = nullptr;
    TInfoProc InfoProc; // empty when the module has no edit hook
    bool AutoWchodzenieWPodpola = false;
    bool OdstepPrzedGroszami = false;
};

// Enters the module into the engine's registry (project symbol from code 1,
// file name from code 201 or the symbol) and its edit hook under the symbol.
// False when the symbol is already registered: the first one stays.
bool RegisterReturnModule(const TFormModuleDef& def, TPITUnitManager& registry = PITUnitManager());
// The edit hook registered for a project symbol; empty when none.
TInfoProc ReturnModuleEditHook(const QString& projectSymbol);
// Every registered edit hook, for the document window's hook list (the
// window sits above the modules and takes them over at start-up).
void ForEachReturnModuleEditHook(const std::function<void(const QString& projectSymbol, const TInfoProc&)>& take);

// Script callbacks are registered per project symbol in the engine's
// table of field functions, so two modules may export routines of one
// name and each document reaches its own. The callback gets the calculator
// that the host answers for "GPF".
using TModuleCallback = std::function<void(TPITFormulCalc& calc, int nrPola)>;
void RegisterModuleCallback(const QString& projectSymbol, const QString& name, TModuleCallback callback);

// Amount rules compare with a tolerance of 0.001 zł.
constexpr Currency kAmountTolerance = Currency::fromRaw(10);
inline bool Dodatnia(Currency c) { return c > kAmountTolerance; }
inline bool Przekracza(Currency a, Currency b) { return a - b > kAmountTolerance; }
inline bool Zerowa(Currency c) { return !Dodatnia(c) && !(c < -kAmountTolerance); }
inline Currency NieUjemna(Currency c) { return c < Currency() ? Currency() : c; }
inline Currency Mniejsza(Currency a, Currency b) { return a < b ? a : b; }
TBits Znaczniki(std::initializer_list<int> marks);

// A read of box n now can only give the box's value: the box is missing,
// being calculated or calculated already in this pass, or no calculation
// runs (the engine calculates a box on read only otherwise). A rule that
// does not need an answer may leave out such a read; any other read may
// calculate the box, so it decides the order in which boxes are calculated
// and stays where it is. With IdleReadsLeftOut off every rule reads as
// written (the test that compares both ways turns it off).
extern std::atomic<bool> IdleReadsLeftOut;
inline bool OdczytBezObliczen(const TPITFormulCalc& pf, int n) {
    if (!IdleReadsLeftOut.load(std::memory_order_relaxed))
        return false;
    const TFormulField* f = pf.GetDajPole(n);
    return !f || f->Calculate() || f->IsCalculated() || !pf.Obliczanie();
}

// Formatting of boxes most returns share. A strike-out mark n (its pair
// para) shows "01" while neither is set and the identifier box holds an
// identifier of the kind (TaxIdKind); a mark set by the user stays.
void ZnacznikIdentyfikatora(TPITFormulCalc& pf, int n, int para, int identyfikator, uint8_t rodzaj);
// The pair of such marks over one identifier box: box n is `pierwszy` (set
// while the box holds a PESEL, striking "NIP") or the one after it (set for a
// NIP).
void ZnacznikiParyIdentyfikatora(TPITFormulCalc& pf, int n, int pierwszy, int identyfikator);
// An annex's identification: box 1 written as a NIP with its dashes when it
// holds one, and the strike-out marks 101/102 of that box.
void FormatujIdentyfikacjeZalacznika(TPITFormulCalc& pf, uint16_t nrPola);
// Advances are typed in whole złoty: a trailing ",00" is cut from the box's
// text; true when the text keeps grosze (the module warns in its words).
bool ZaliczkaZGroszami(TPITFormulCalc& pf, int n);
// The same, telling the user that advances with grosze are not taken by the
// e-filing (the wording of PIT-36 and PIT-36L).
void ZaliczkaZGroszamiOstrzezenie(TPITFormulCalc& pf, int n);
// An office typed as free text that the tax-office directory does not know
// (no label of it, letters' case and blanks aside, and no office code in
// it) is said at the box: the send will ask for the office from the list.
void UrzadSpozaWykazu(TPITFormulCalc& pf, int n);
// The e-filing reference number: its first 16 characters on one line.
void FormatujNumerReferencyjny(TPITFormulCalc& pf, int n);

// The work record of one call of a module's calculation routine: the
// calculator, the box being calculated and the box whose change started
// the calculation, with the short readers and messages its rules use.
template <class Calc>
struct TRekBase {
    Calc& pf;
    uint16_t nr;
    uint16_t zm;

    Currency K(int n) { return pf.GetKwota(n); }
    QString T(int n) { return pf.GetTekst(n); }
    QString Nr(int n) const { return pf.NrPolaTx(n); }
    QString Kw(Currency c) const { return pf.KwotaNaTekst(c); }
    bool Tak(int n, std::initializer_list<uint8_t> m) { return pf.Tak(n, m); }
    bool Pelne() const { return pf.SprawdzanieBledow(); }
    void Blad0(const QString& s) { pf.Blad0(s); }
    void Blad1(const QString& s) { pf.Blad1(s); }
    void Info0(const QString& s) { pf.Info0(s); }
};

// What a module answers about itself, before any document exists.
struct TModuleInfo {
    const char* ProjectSymbol;  // code 1
    const char* FileName;       // code 201; null: the project symbol
    const char* Family;         // code 2
    const char* Caption;        // code 4 (UTF-8)
    const char* ShortCaption;   // code 202; null: none
    int Rank;                   // code 14
};
// The answer to one of those codes and to the group codes 9 and 13 that
// every return shares; null for any other code (validity 35, 36 included).
QVariant ModuleInfoAnswer(const TModuleInfo& info, uint8_t code);

// Default box parameters of an edition: the same list for each box.
void AddDefaultParams(const QString& projectSymbol, std::span<const int> boxes,
                      const QVector<TParamRec>& params);

} // namespace orv

namespace orv {

// Links the identification boxes of a scale return across its set: box 1,
// the office 9 and the filer's data 11-23 under prefix "1" on the
// taxpayer's return ("2" on the spouse's own return); box 2 and the
// spouse's data 24-36 under "2" when the taxpayer's return carries them.
void LinkReturnIdentification(TPITFormulCalc& calc, bool taxpayersReturn, bool linkSpouse);

} // namespace orv

namespace orv {

// Asks whether the taxpayer's address (boxes 14-23) is the spouse's too
// (27-36); copies it and recalculates on yes.
void AskCopyAddressToSpouse(TPITFormulCalc& calc);

} // namespace orv

namespace orv {

// Calculates the document of alias in full before its boxes are carried,
// except in test-only passes (there it is final already) and while it
// calculates itself.
void CalcAttachedFirst(TPITFormulCalc& calc, const QString& alias);

} // namespace orv

namespace orv {

// An empty birth-date box takes the date that the PESEL in idBox gives.
void FillBirthDateFromPESEL(TPITFormulCalc& calc, int box, int idBox);

} // namespace orv

namespace orv {

// Box 6 of a scale return: squares 2 and 3 stay editable while one of them
// is ticked; otherwise the set decides the filing method and no square is
// editable.
void LockFilingMethodSquares(TPITFormulCalc& calc);

} // namespace orv

namespace orv {

// The boxes that tell which return of a couple carries the PIT/D (PIT-36
// 325, PIT-37 141, PIT-28 135) write each other; while the manager
// calculates every document, or the change came from one of them, linked
// boxes are not carried, so the two sides do not undo each other.
void SetNoCalcLinkedFieldForPITD(TPITFormulCalc& calc);

} // namespace orv

namespace orv {

// The PIT/UZ count of a scale return (PIT-36 313, PIT-37 136): 1 with the
// annex attached, 0 when it is only named; otherwise the hint that the
// child relief of the first PIT/O was not used up while contributions were
// paid, and the checks of a typed count against the PIT/O count.
struct TPITUZRule {
    int count, pitoCount;              // the two boxes of counts
    int own[2], spouse[2];             // the contributions of the filer, of the spouse's column
    bool jestPUZ, jestAliasPUZ;        // PIT/UZ attached, named
    bool taxpayers, spouses, joint;    // the return acts as the taxpayer's, as the spouse's; joint filing
    bool jestpo;                       // a PIT/O is attached
    QString pito;                      // its alias
};
void ZalacznikPITUZ(TPITFormulCalc& calc, const TPITUZRule& rule);

// The signature boxes of a scale return: the taxpayer's and the spouse's
// own hand, and no spouse's signature outside joint filing.
void SprawdzPodpisy(TPITFormulCalc& calc, int nr, int taxpayerBox, int spouseBox);

} // namespace orv
