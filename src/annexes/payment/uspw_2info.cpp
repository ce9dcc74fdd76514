// The payment order: the attached return, the settings kept between
// orders, the three layouts' information routines, the edit hook, the
// questions and the registration.
#include "annexes/payment/uspw_2.h"

#include "formmodel/engine/fieldfunctions.h"
#include "formmodel/rules/usadr.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"

#include <atomic>

namespace orv {

// Ties the payment order to the program: it registers three layouts that share one calculator
// class and answers the host's information codes from a small description of each layout. A
// refresh finds the attached return and its kind, which GetNr then uses to translate the order's
// items into boxes of that return. The transfer or cash choice and the kind of words live in
// members, in boxes 900 and 901 and in the program's settings; ReadSettings and ZapiszParam keep
// these in step. The office lookups go through a replaceable directory.
const char kUSP1Symbol[] = "USP1_2";
const char kUSP4Symbol[] = "USP4_2";
const char kUSP5Symbol[] = "USP5_2";

namespace {

// Only the address is held, so a directory set here must outlive its use. Null stands for the
// program's own directory.
std::atomic<const TTaxOfficeDirectory*> g_urzedy{nullptr};

// The names under which the settings are stored. ReadSettings and ZapiszParam share them, and a
// changed name would lose the values already saved.
const QString kParamPW = QStringLiteral("uspw_pw");
const QString kParamTKS = QStringLiteral("uspw_tks");

// Boxes of the return by kind (1 PIT-28 ... 6 PIT-39) for items 1 to 13.
constexpr int kNr[13][6] = {
    {5, 9, 9, 5, 5, 5},          {110, 209, 128, 55, 42, 36}, {7, 11, 11, 7, 7, 7},
    {8, 12, 12, 8, 8, 8},        {14, 18, 18, 999, 14, 14},   {15, 19, 19, 999, 15, 15},
    {16, 20, 20, 999, 16, 16},   {17, 21, 21, 999, 17, 17},   {18, 22, 22, 999, 18, 18},
    {19, 23, 23, 999, 19, 19},   {1, 1, 1, 1, 1, 1},          {4, 5, 5, 4, 4, 4},
    {10, 14, 14, 999, 10, 10}};

// What differs between the layouts; informacja answers everything else alike. opis3 is the answer
// to code 3 and opis4 the caption.
struct TUklad {
    const char* symbol;
    const char* opis3;
    const char* opis4;
    int ranga;
    // Null also leaves the second short caption unanswered, not just the file name.
    const char* plik;     // code 201, null for none
    bool krotkiOpis;      // code 11 "PRZELEW/WPŁATA - ..."
};

const TUklad kUSP1{kUSP1Symbol, "USPW(1 odc.)(2005) Polecenie przelewu/wpłaty na rachunek organu podatkowego",
                   "USPW(1 odc.)(2005) Polecenie przelewu/wpłaty na rachunek organu podatkowego (dla drukarek "
                   "igłowych)",
                   20, "Usp1_2", false};
const TUklad kUSP4{kUSP4Symbol, "USPW(1x4 odc.)(2005)",
                   "USPW(1x4 odc.)(2005) Polecenie przelewu/wpłaty na rachunek organu podatkowego", -20, "Usp4_2",
                   false};
const TUklad kUSP5{kUSP5Symbol, "USPW(1x2 odc.)(2005) Polecenie przelewu/wpłaty podatku",
                   "USPW(1x2 odc.)(2005) Polecenie przelewu/wpłaty na rachunek organu podatkowego", 20, nullptr, true};

// The codes offered for box 10. They must stay within the set "123NPR" that the calculation
// accepts, or a choice from this list would be reported as an error.
TTabWyboruDyn typyIdentyfikatora() {
    return {{QString(), QStringLiteral("Typ identyfikatora osoby"), kCaptionRow},
            {QStringLiteral("N"), QStringLiteral("N - NIP")},
            {QStringLiteral("R"), QStringLiteral("R - REGON")},
            {QStringLiteral("P"), QStringLiteral("P - PESEL")},
            {QStringLiteral("1"), QStringLiteral("1 - Dowód osobisty")},
            {QStringLiteral("2"), QStringLiteral("2 - Paszport")},
            {QStringLiteral("3"), QStringLiteral("3 - Inny dokument potwierdzający tożsamość")}};
}

// Answers in two steps. The codes of the first switch need no calculator, and RegisterUSPW_2
// relies on that when it asks for the symbol with a null one. The later codes read boxes, so
// without a calculator of this class they get an empty answer.
QVariant informacja(const TUklad& u, uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola) {
    switch (Nr) {
    case 0: return QStringLiteral("01");
    case kInfoProjectSymbol: return QString::fromLatin1(u.symbol);
    case kInfoFamily: return QStringLiteral("USPW");
    case 3: return QString::fromUtf8(u.opis3);
    case kInfoCaption: return QString::fromUtf8(u.opis4);
    case 8: return QStringLiteral("USPW");
    case kInfoTopicGroup: return QStringLiteral("01. US - Urząd skarbowy;05. Przelewy, przekazy, dowody wpłaty");
    case kInfoTopicSubgroup: return QStringLiteral("Przelewy;Dowody wplaty");
    case kInfoRank: return u.ranga;
    case 28: return 2;
    case kInfoFileName: return u.plik ? QVariant(QString::fromLatin1(u.plik)) : QVariant();
    case kInfoShortCaption2: return u.plik ? QVariant(QStringLiteral("USPW")) : QVariant();
    default: break;
    }
    auto* pf = dynamic_cast<TPolaformulUSPW_2*>(PolaFormul);
    if (!pf)
        return {};
    switch (Nr) {
    case 10: return int(pf->Data_Rok(14));
    case 12: return int(pf->Data_Mies(14));
    case kInfoDefCaption: {
        // The caption is built from the original texts of the boxes, not the formatted ones, and
        // the flag is put back before the caption is finished. An order for PIT-37 and the period
        // 23R starts "USPW - PIT-37, 23R".
        const bool org = pf->TextOryginalValue;
        pf->TextOryginalValue = true;
        const QString t = u.krotkiOpis ? QStringLiteral("PRZELEW/WPŁATA - ") + pf->GetTekst(12) + u' ' +
                                             pf->GetTekst(11) + u' ' + pf->GetTekst(1) + pf->GetTekst(2)
                                       : QStringLiteral("USPW - ") + pf->GetTekst(12) + QStringLiteral(", ") +
                                             pf->GetTekst(11) + u' ' + pf->GetTekst(1) + pf->GetTekst(2);
        pf->TextOryginalValue = org;
        return pf->TworzOpis(t);
    }
    case kInfoCalcOrder: {
        // The first order comes before its copies on the sheet, which are formatted from its
        // boxes.
        static const QVector<TPITFormulCalc::TRange> tab = {{1, 36},    {801, 805}, {810, 811},
                                                            {101, 136}, {201, 236}, {301, 337}};
        return pf->TworzTabKolejnosci(tab);
    }
    // The cursor skips boxes 2 and 8, the second lines of the office and the payer, and box 4,
    // whose squares are left to the bank.
    case kInfoTabOrder: return pf->TworzTabKolejnosci2({1, 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15});
    case kInfoSelectList:
        if (NrPola == 1)
            return pf->TworzTabWyboru0(TaxOfficeTable().constData(), TaxOfficeTableCount());
        if (NrPola == 3)
            return pf->TworzTabWyboru0(TaxOfficeAccountTable().constData(), TaxOfficeAccountTableCount());
        if (NrPola == 10)
            return pf->TworzTabWyboru(typyIdentyfikatora());
        return {};
    case kInfoRefreshVars: RefreshModuleVarsUSPW_2(*pf); return {};
    default: return {};
    }
}

// Asks the host for its window and its calculator by name. The answers are numbers holding
// addresses, so the calculator is first taken as the base class and only then checked to be a
// payment order. With no host okno is not written, so callers set it to null beforehand.
TPolaformulUSPW_2* kalkulator(TPytanieDoProg host, const TProcPytanieDoProg& callback, void** okno) {
    if (!host)
        return nullptr;
    const QString gfwh = QStringLiteral("GFWH"), gpf = QStringLiteral("GPF");
    *okno = reinterpret_cast<void*>(host(0, &gfwh, callback));
    return dynamic_cast<TPolaformulUSPW_2*>(reinterpret_cast<TPITFormulCalc*>(host(0, &gpf, callback)));
}

} // namespace

// The order of the names must match the columns of kNr and the numbering in jakiPIT: 3 gives
// "PIT-37". A number outside 1 to 6 gives an empty text.
QString SymbolFormularzaUSPW(int jakiPIT) {
    static const char* const symbole[] = {"PIT-28", "PIT-36", "PIT-37", "PIT-36L", "PIT-38", "PIT-39"};
    return jakiPIT >= 1 && jakiPIT <= 6 ? QLatin1String(symbole[jakiPIT - 1]) : QString();
}

void SetUSPWTaxOfficeDirectory(const TTaxOfficeDirectory* directory) { g_urzedy = directory; }

QString USPWAccountByTaxOffice(const QString& office) {
    // Read once into a local, so the test and the call use the same directory even if another
    // thread changes it in between.
    const TTaxOfficeDirectory* d = g_urzedy;
    return d ? d->AccountByTaxOffice(office) : AccountByTaxOffice(office);
}

QString USPWTaxOfficeByAccount(const QString& account) {
    const TTaxOfficeDirectory* d = g_urzedy;
    return d ? d->TaxOfficeByAccount(account) : TaxOfficeByAccount(account);
}

// A choice made in box 4 is stored when the order closes. ZapiszParam clears the flag, so a choice
// already saved is not written again here.
TPolaformulUSPW_2::~TPolaformulUSPW_2() {
    if (zmienioneParametry)
        ZapiszParam();
}

// Items count from 1 and the table from 0: item 2, the amount to pay, for PIT-37 (kind 3) is
// kNr[1][2], box 128. The table itself holds 999 where a return has no such box, as for the
// address items of PIT-36L.
int TPolaformulUSPW_2::GetNr(int nr) const {
    if (!CzyAliasy() || nr < 1 || nr > 13 || jakiPIT < 1 || jakiPIT > 6)
        return 999;
    return kNr[nr - 1][jakiPIT - 1];
}

void TPolaformulUSPW_2::ZapiszParam() {
    ApliParams().SetParam(kParamPW, int(przelewCzyWplata));
    ApliParams().SetParam(kParamTKS, int(typKwotySlownie));
    zmienioneParametry = false;
}

// A value in box 900 or 901 wins over the stored setting, so an existing order keeps its own
// choice. Texts other than the known digits change nothing.
void TPolaformulUSPW_2::ReadSettings() {
    const QString pw = GetTekst(900);
    if (pw == QStringLiteral("1"))
        przelewCzyWplata = 1;
    else if (pw == QStringLiteral("2"))
        przelewCzyWplata = 2;
    else if (pw.isEmpty()) {
        // With the mode unknown the setting fills only the member. Box 900 is written by a later
        // call, which finds the member set: a stored 2 gives the member 2 first and the box "2"
        // next time.
        if (przelewCzyWplata == 0) {
            const int p = ApliParams().GetParam(kParamPW).toInt();
            if (p == 1 || p == 2)
                przelewCzyWplata = uint8_t(p);
        } else {
            SetTekst(900, przelewCzyWplata == 2 ? QStringLiteral("2") : QStringLiteral("1"));
        }
    }
    const QString tks = GetTekst(901);
    if (tks == QStringLiteral("0"))
        typKwotySlownie = 0;
    else if (tks == QStringLiteral("1"))
        typKwotySlownie = 1;
    else if (tks.isEmpty()) {
        // Any stored value but 1 means abbreviated words. Unlike the mode, this one goes into its
        // box at once.
        typKwotySlownie = ApliParams().GetParam(kParamTKS).toInt() == 1 ? 1 : 0;
        SetTekst(901, typKwotySlownie == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// Works once. Without form data linksMade stays false, so a later call can still do it. Boxes
// above 100, the copies and the helper boxes, are closed to typing because the calculation and the
// formatting fill them.
void TPolaformulUSPW_2::CreateLinks() {
    if (linksMade || !FormulData())
        return;
    linksMade = true;
    TFormulFieldList& pola = FormulData()->FieldList;
    for (int i = 0; i < pola.Count(); ++i)
        if (boxNumber(pola[i]->Symbol()) > 100)
            pola[i]->SetNoEdit(true);
}

// Looks for the attached return on the first refresh only, and the first match wins. All names
// without the suffix are tried before those with "_M".
void RefreshModuleVarsUSPW_2(TPolaformulUSPW_2& pf) {
    if (!pf.FirstRefreshModuleVars)
        return;
    pf.jakiPIT = 0;
    pf.pit.clear();
    static const char* const zeznania[] = {"PIT39_6", "PIT38_10", "P36L_10", "PIT37_20", "PIT36_20", "P28_18"};
    for (const QString& osoba : {QString(), QStringLiteral("_M")}) {
        for (int i = 0; i < 6; ++i) {
            const QString a = QLatin1String(zeznania[i]) + osoba;
            if (pf.CzyJestAliasMainForm(a) && pf.TakEx(a, 0, TBits())) {
                pf.pit = a;
                // The list runs from the highest kind down, so its index is turned round:
                // "PIT37_20" at index 3 gives kind 3. A new entry would shift this and the columns
                // of kNr.
                pf.jakiPIT = uint8_t(6 - i);
                return;
            }
        }
    }
}

// The module definition takes a plain function with no place for a layout, so each layout has a
// function of its own that passes its description on.
QVariant InfoProcOldUSP1_2(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola) {
    return informacja(kUSP1, Nr, PolaFormul, NrPola);
}
QVariant InfoProcOldUSP4_2(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola) {
    return informacja(kUSP4, Nr, PolaFormul, NrPola);
}
QVariant InfoProcOldUSP5_2(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola) {
    return informacja(kUSP5, Nr, PolaFormul, NrPola);
}

void* InfoProcUSPW_2(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager,
                     TFormulField* field) {
    // Null means that no special editor comes from here. Only whole boxes 5 and 6 can get one,
    // never a subfield.
    if (id != kHookEditorFrame || !field || !field->SubSymbol().isEmpty())
        return nullptr;
    const QString s = field->Symbol();
    const bool kwota = s == QStringLiteral("5");
    // In transfer mode box 6 is the payer's account, typed in place.
    const bool slownie = s == QStringLiteral("6") && formulCalc &&
                         (formulCalc->GetTekst(900).isEmpty() || formulCalc->GetTekst(900) == QStringLiteral("2"));
    if (!kwota && !slownie)
        return nullptr;
    return CreateFieldFrame(QStringLiteral("TFrame_KwotaUSPField"), formulWindow, formulCalc, editManager, field);
}

void Pytanie1USPW_2(TPytanieDoProg host, int, int, const TProcPytanieDoProg& callback, int) {
    void* okno = nullptr;
    (void)kalkulator(host, callback, &okno);
}

// Asks for the kind of words and applies the answer to the open order at once. Without a window or
// a calculator of this class nothing is asked.
void Pytanie2USPW_2(TPytanieDoProg host, int, int, const TProcPytanieDoProg& callback, int) {
    void* okno = nullptr;
    TPolaformulUSPW_2* pf = kalkulator(host, callback, &okno);
    if (!okno || !pf)
        return;
    // The default button repeats the present choice: Yes when full words are already in use,
    // otherwise No.
    const unsigned domyslny = pf->typKwotySlownie == 1 ? 0u : mb::DefButton2;
    const int odp = userPrompts().messageBox({QStringLiteral("Czy zastosować \"pełną\" kwotę słownie?"),
                                              QStringLiteral("UWAGA !"), mb::YesNo | mb::IconQuestion | domyslny,
                                              true});
    pf->typKwotySlownie = odp == id::Yes ? 1 : 0;
    // The box has to follow the member, since ReadSettings would otherwise take the old value back
    // from box 901.
    pf->SetTekst(901, pf->typKwotySlownie == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    pf->ZapiszParam();
    // The whole order is recalculated, because the amount in words depends on the new choice.
    pf->BeginCalc();
    pf->CalcAll(nullptr, false, false, true, false);
    pf->EndCalc();
}

// Each layout is registered separately, and the result is true when at least one was new. The
// factory makes the calculator class that the routines here expect from their casts.
bool RegisterUSPW_2() {
    bool any = false;
    for (auto info : {InfoProcOldUSP1_2, InfoProcOldUSP4_2, InfoProcOldUSP5_2}) {
        TFormModuleDef def;
        def.Obliczenia = ObliczeniaUSPW_2;
        def.Formatowanie = FormatowanieUSPW_2;
        def.InfoProcOld = info;
        def.FormulCalcClass = &FormulCalcFactory<TPolaformulUSPW_2>;
        def.InfoProc = InfoProcUSPW_2;
        def.AutoWchodzenieWPodpola = false;
        // A layout that is refused also skips its questions, which are registered under the
        // layout's symbol.
        if (!RegisterReturnModule(def))
            continue;
        any = true;
        const QString s = info(kInfoProjectSymbol, nullptr, 0).toString();
        FieldFunctions().Register(s, QStringLiteral("Pytanie1USPW_2"), Pytanie1USPW_2);
        FieldFunctions().Register(s, QStringLiteral("Pytanie2USPW_2"), Pytanie2USPW_2);
    }
    return any;
}

} // namespace orv
