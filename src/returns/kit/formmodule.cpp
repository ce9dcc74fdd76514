/*
 * Holds the process-wide tables behind the return modules and the rules that several returns
 * share. A module's description is entered once into the engine's registry, and its edit hook goes
 * into a table kept here beside the frame factory and the organisation chooser; one mutex guards
 * all three, and calls into what they hold run after it is released. The rules keep no state of
 * their own: they read and write boxes through the calculator passed in, and most write either to
 * the box being calculated or to a box named by number. Rules that start a calculation outside the
 * set's own run bracket it with BeginCalc and EndCalc.
 */
#include "returns/kit/formmodule.h"

#include "formmodel/boxes/defaultparams.h"
#include "formmodel/engine/calcmanager.h"
#include "formmodel/engine/fieldfunctions.h"
#include "formmodel/engine/scopeexit.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/idformat.h"
#include "formmodel/rules/usadr.h"
#include "foundation/platform/userprompts.h"

#include <QHash>
#include <QRegularExpression>

#include <mutex>

namespace orv {

namespace {

const char16_t kOk[] = u"ok";

// Filled while the program starts, read on the user-interface thread.
struct ModuleTables {
    // Taken for every access to the members below. The mutex is not recursive, so no code may call
    // back into this table while holding it. The two pointers are not owned: whoever installs an
    // object keeps it alive as long as it is installed.
    std::mutex lock;
    QHash<QString, TInfoProc> hooks;          // upper-cased project symbol
    IFieldFrameFactory* frames = nullptr;
    IOPPChooserPrompt* chooser = nullptr;
};

// A function-local static is built on first use, so a registration made from another unit's static
// initialiser finds the table ready whatever the order of initialisation.
ModuleTables& tables() {
    static ModuleTables t;
    return t;
}

} // namespace

// Only the address matters, as a non-null marker. The const_cast is there to fit the void* type;
// the text is constant and must be neither written to nor freed.
void* HookHandled() { return const_cast<char16_t*>(kOk); }

std::atomic<bool> IdleReadsLeftOut{true};

void SetFieldFrameFactory(IFieldFrameFactory* factory) {
    std::lock_guard g(tables().lock);
    tables().frames = factory;
}

void* CreateFieldFrame(const QString& frameClass, void* owner, TPITFormulCalc* calc, void* editManager,
                       TFormulField* field) {
    // The pointer is copied under the lock and used after it, so a factory that itself calls a
    // function of this table does not deadlock.
    IFieldFrameFactory* f = nullptr;
    {
        std::lock_guard g(tables().lock);
        f = tables().frames;
    }
    return f ? f->CreateFieldFrame(frameClass, owner, calc, editManager, field) : nullptr;
}

void SetOPPChooserPrompt(IOPPChooserPrompt* prompt) {
    std::lock_guard g(tables().lock);
    tables().chooser = prompt;
}

bool ChooseOPP(QString& name, QString& krs) {
    IOPPChooserPrompt* c = nullptr;
    {
        std::lock_guard g(tables().lock);
        c = tables().chooser;
    }
    return c && c->ChooseOPP(name, krs);
}

// Asks the module for its symbol first, since everything else is keyed by it. A module without
// InfoProcOld or with an empty symbol is refused before anything has been entered.
bool RegisterReturnModule(const TFormModuleDef& def, TPITUnitManager& registry) {
    if (!def.InfoProcOld)
        return false;
    const QString symbol = def.InfoProcOld(kInfoProjectSymbol, nullptr, 0).toString();
    if (symbol.isEmpty())
        return false;
    QString fileName = def.InfoProcOld(kInfoFileName, nullptr, 0).toString();
    if (fileName.isEmpty())
        fileName = symbol;
    // A negative index means that the registry refused the module. Leaving here, before the hook
    // is stored, keeps a duplicate from replacing the hook of the module registered first.
    if (registry.Add(symbol, fileName, def.Obliczenia, def.Formatowanie, def.InfoProcOld, def.FormulCalcClass,
                     def.AutoWchodzenieWPodpola, def.OdstepPrzedGroszami) < 0)
        return false;
    if (def.InfoProc) {
        std::lock_guard g(tables().lock);
        tables().hooks.insert(symbol.toUpper(), def.InfoProc);
    }
    return true;
}

// The key is upper-cased here as at registration, so the letter case of the symbol does not
// matter. An unknown symbol gives an empty function, which must be tested before it is called.
TInfoProc ReturnModuleEditHook(const QString& projectSymbol) {
    std::lock_guard g(tables().lock);
    return tables().hooks.value(projectSymbol.toUpper());
}

// Walks a copy of the table, so the callback may look up or register hooks without blocking on the
// lock. The copy is cheap because QHash shares its data until one side changes. The symbols arrive
// upper-cased and in no particular order.
void ForEachReturnModuleEditHook(const std::function<void(const QString&, const TInfoProc&)>& take) {
    QHash<QString, TInfoProc> hooks;
    {
        std::lock_guard g(tables().lock);
        hooks = tables().hooks;
    }
    for (auto it = hooks.cbegin(); it != hooks.cend(); ++it)
        take(it.key(), it.value());
}

void RegisterModuleCallback(const QString& projectSymbol, const QString& name, TModuleCallback callback) {
    FieldFunctions().Register(
        projectSymbol, name,
        [callback](TPytanieDoProg host, int, int nrPola, const TProcPytanieDoProg& answer, int) {
            // The host takes the address of the request text, so the text needs a named variable
            // that lives through the call. A missing host, a null answer or an empty callback
            // makes the script call do nothing.
            const QString gpf = QStringLiteral("GPF");
            auto* calc = host ? reinterpret_cast<TPITFormulCalc*>(host(0, &gpf, answer)) : nullptr;
            if (calc && callback)
                callback(*calc, nrPola);
        });
}

QVariant ModuleInfoAnswer(const TModuleInfo& info, uint8_t code) {
    switch (code) {
    case kInfoProjectSymbol: return QString::fromLatin1(info.ProjectSymbol);
    case kInfoFileName: return QString::fromLatin1(info.FileName ? info.FileName : info.ProjectSymbol);
    case kInfoFamily: return QString::fromLatin1(info.Family);
    case kInfoCaption: return QString::fromUtf8(info.Caption);
    case kInfoTopicGroup: return QStringLiteral("01. US - Urząd skarbowy");
    case kInfoTopicSubgroup: return QStringLiteral("Podatek dochodowy - PIT\\Deklaracje");
    case kInfoRank: return info.Rank;
    // Without a short caption the answer is an invalid QVariant, the same as for an unknown code,
    // so a caller can tell it from an empty text.
    case kInfoShortCaption2: return info.ShortCaption ? QVariant(QString::fromUtf8(info.ShortCaption)) : QVariant();
    default: return {};
    }
}

void AddDefaultParams(const QString& projectSymbol, std::span<const int> boxes,
                      const QVector<TParamRec>& params) {
    for (int n : boxes)
        programDefFields().Add(projectSymbol, QString::number(n), QString(), params);
}

// Marks outside the range of the set are dropped silently instead of reaching set() with a bad
// position.
TBits Znaczniki(std::initializer_list<int> marks) {
    TBits b;
    for (int m : marks)
        if (m >= 0 && m < int(b.size()))
            b.set(size_t(m));
    return b;
}

// The name and the KRS number are both written before the recalculation, so the rules see the pair
// together. A cancelled choice changes no box but still counts as handled.
void* ChooseOPPIntoBoxes(TPITFormulCalc* calc, TFormulField* field, int nameBox, int krsBox) {
    QString nazwa, krs;
    if (calc && ChooseOPP(nazwa, krs)) {
        calc->SetTekst(nameBox, nazwa);
        calc->SetTekst(krsBox, krs);
        // Outside a calculation of the set: bracketed, so that the pass
        // lists and the alias cache end with it.
        calc->BeginCalc();
        // Declared right after BeginCalc so that EndCalc runs on every way out, an exception from
        // CalcAll included.
        ScopeExit end{[calc] { calc->EndCalc(); }};
        calc->CalcAll(field, false, false, true, false);
    }
    return HookHandled();
}

// Does nothing when either mark of the pair is filled, so a mark set by the user also keeps the
// other from appearing. Otherwise the box being calculated gets "01" or is emptied, which lets the
// mark follow a change of identifier.
void ZnacznikIdentyfikatora(TPITFormulCalc& pf, int n, int para, int identyfikator, uint8_t rodzaj) {
    if (!pf.GetPuste(uint16_t(n)) || !pf.GetPuste(uint16_t(para)))
        return;
    pf.SetWynikTekst(TaxIdKind(pf.GetTekst(identyfikator)) == rodzaj ? QStringLiteral("01") : QString());
}

// With the pair 101 and 102 over box 1, a PESEL gives "01" in 101 and nothing in 102, and a NIP
// the reverse. Any n other than pierwszy is treated as the second mark, so callers pass only the
// two boxes of the pair.
void ZnacznikiParyIdentyfikatora(TPITFormulCalc& pf, int n, int pierwszy, int identyfikator) {
    if (n == pierwszy)
        ZnacznikIdentyfikatora(pf, n, pierwszy + 1, identyfikator, kTaxIdPESEL);
    else
        ZnacznikIdentyfikatora(pf, n, pierwszy, identyfikator, kTaxIdNIP);
}

void FormatujIdentyfikacjeZalacznika(TPITFormulCalc& pf, uint16_t nrPola) {
    switch (nrPola) {
    case 1:
        if (TaxIdKind(pf.GetTekst(1)) == 2)
            pf.SetWynikTekst(FormatNIP(pf.GetTekst(1), 0));
        break;
    case 101:
    case 102: ZnacznikiParyIdentyfikatora(pf, nrPola, 101, 1); break;
    default: break;
    }
}

// Also changes the box, not just tests it: "1234,00" is stored as "1234" and gives false.
// "1234,50" stays and gives true, as the third character from the end is a comma. "1234,5" gives
// false, and so does ",50", which has fewer than four characters.
bool ZaliczkaZGroszami(TPITFormulCalc& pf, int n) {
    const QString t = pf.GetTekst(n);
    if (t.endsWith(QStringLiteral(",00"))) {
        pf.SetTekst(n, t.left(t.size() - 3));
        return false;
    }
    return t.size() >= 4 && t.at(t.size() - 3) == u',';
}

void ZaliczkaZGroszamiOstrzezenie(TPITFormulCalc& pf, int n) {
    if (ZaliczkaZGroszami(pf, n))
        pf.Blad1(QStringLiteral("Uwaga! Zgodnie z ustawą kwoty zaliczek należy wpisywać zaokrąglone do pełnych "
                                "złotych. Program umożliwia wpisanie kwot zaliczek także z groszami (dla "
                                "przypadku gdy zostały naliczone niezgodnie z ustawą!). UWAGA! System ") +
                 u'"' + QStringLiteral("e-Deklaracje") + u'"' +
                 QStringLiteral(" przyjmuje tylko kwoty zaliczek zaokrąglone do pełnych zł!"));
}

// Goes from the cheap tests to the dear one: the name as typed, then an office code among its
// words, and last a walk through the whole directory. An empty box is not reported.
void UrzadSpozaWykazu(TPITFormulCalc& pf, int n) {
    QString name = pf.GetTekst(n).trimmed();
    // A non-breaking space, common in pasted text, would otherwise keep words joined in the split
    // below and survive the removal of blanks in the comparison.
    name.replace(QChar(0x00A0), u' ');
    if (name.isEmpty() || !TaxOfficeCodeByName(name).isEmpty())
        return;
    // Anchored at both ends, so only a word of exactly four digits counts; "12345" or "00-950" is
    // not tried as a code.
    static const QRegularExpression code(QStringLiteral("^\\d{4}$"));
    for (const QString& word : name.split(u' ', Qt::SkipEmptyParts))
        if (code.match(word).hasMatch() && IsTaxOfficeCode(word))
            return;
    auto key = [](QString s) { return s.remove(u' ').toUpper(); };
    const QString typed = key(name);
    // The part before the last "=" of a line is compared, so a label that contains "=" itself
    // stays whole.
    for (const QString& line : TaxOfficeCodeMap())
        if (key(line.section(u'=', 0, -2)) == typed)
            return;
    pf.Blad1(QStringLiteral("W poz.") + pf.NrPolaTx(n) +
             QStringLiteral(" wpisano urząd, którego nie ma w wykazie urzędów skarbowych. Przy wysyłaniu zeznania program "
                            "wyświetli listę urzędów do wyboru."));
}

// A text of 32 characters becomes two lines of 16; one of 16 or fewer is left untouched.
void FormatujNumerReferencyjny(TPITFormulCalc& pf, int n) {
    const QString t = pf.GetTekst(n);
    if (t.size() > 16)
        pf.SetWynikTekst(t.left(16) + u'\n' + t.mid(16));
}

} // namespace orv

namespace orv {

// The spouse's identifier is box 2 on the taxpayer's return and box 1 on the spouse's own, and
// both get the name NIP_PESEL with prefix "2". Box 10 is in none of the lists, so it is not linked
// here. linkSpouse has no effect on the spouse's return.
void LinkReturnIdentification(TPITFormulCalc& calc, bool taxpayersReturn, bool linkSpouse) {
    const QString nipPesel = QStringLiteral("NIP_PESEL");
    const QString wlasny = taxpayersReturn ? QStringLiteral("1") : QStringLiteral("2");
    calc.AddLinksEx({1}, true, {nipPesel}, wlasny);
    calc.AddLinks({9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}, wlasny);
    if (taxpayersReturn && linkSpouse) {
        calc.AddLinksEx({2}, true, {nipPesel}, QStringLiteral("2"));
        calc.AddLinks({24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36}, QStringLiteral("2"));
    }
}

} // namespace orv

namespace orv {

void AskCopyAddressToSpouse(TPITFormulCalc& calc) {
    const int odp = userPrompts().messageBox({QStringLiteral("Czy przepisać dane adresowe podatnika do danych "
                                                             "adresowych małżonka?"),
                                              QStringLiteral("Pytanie o adres małżonka"), mb::YesNo | mb::IconQuestion,
                                              true});
    if (odp != id::Yes)
        return;
    // Box 27 takes box 14 and so on up to 36, which takes 23. The two ranges do not overlap, so
    // the order of copying is free. Empty boxes are copied too and clear what the spouse's box
    // held.
    for (int n = 27; n <= 36; ++n)
        calc.SetTekst(n, calc.GetTekst(n - 13));
    // Outside a calculation of the set: bracketed, so that the pass lists
    // and the alias cache end with it.
    calc.BeginCalc();
    ScopeExit end{[&calc] { calc.EndCalc(); }};
    calc.CalcAll(nullptr, false, false, true, false);
}

} // namespace orv

namespace orv {

namespace {
// The return's own test passes, still to come, reach its attachment and
// test it against the final state of the set, which the annex's own test
// passes here would only test against a state the return then changes on.
bool testedByReturnLater(const TPITFormulCalc& calc, TCustomFormulCalc& annex) {
    const TFormulCalcManager* m = calc.CalcManager();
    const TFormulData* doc = annex.FormulData();
    // The annex's test is left to the return only when both belong to one manager, the return
    // still has test passes ahead, the annex is attached to it and is on neither of the two
    // CalcOTE lists. If any of this fails, or a manager or document is null, the annex is tested
    // in its own calculation.
    return m && m == annex.CalcManager() && m->LeaveAnnexTestToMain && m->TestPassesAhead.contains(&calc) && doc &&
           doc->MainDatas().contains(calc.FormulData()) && !m->CalcOTEList.contains(&annex) &&
           !m->CalcOTEVList.contains(&annex);
}
} // namespace

void CalcAttachedFirst(TPITFormulCalc& calc, const QString& alias) {
    if (calc.CzyTest())
        return;
    auto* other = calc.GetCalcByAlias(alias);
    // The IsCalcAll test stops endless recursion when two documents each ask for the other to be
    // calculated first.
    if (!other || other == &calc || other->IsCalcAll)
        return;
    TFormulCalcManager* m = other->CalcManager();
    if (m)
        m->TestLeftToMain = testedByReturnLater(calc, *other);
    // The flag is meant for the one nested calculation below. Clearing it on scope exit, also
    // after an exception, keeps it from silencing the tests of documents calculated later.
    ScopeExit reset{[m] {
        if (m)
            m->TestLeftToMain = false;
    }};
    other->CalcAll(nullptr, false, calc.SprawdzanieBledow(), true, false);
}

} // namespace orv

namespace orv {

// Only an empty box is filled, so a typed date stays even if it disagrees with the PESEL. When the
// identifier yields no date the box is left empty.
void FillBirthDateFromPESEL(TPITFormulCalc& calc, int box, int idBox) {
    if (!calc.GetPuste(box))
        return;
    const QString data = PESELBirthDateText(calc.GetTekst(idBox).trimmed(), QStringLiteral("dd-mm-yyyy"));
    if (!data.isEmpty())
        calc.SetTekst(box, data);
}

} // namespace orv

namespace orv {

// Runs over all squares each time, so the lock follows the current ticks: with square 2 ticked, 2
// and 3 can be edited and the rest cannot. A square whose symbol is not a number converts to 0 and
// is locked.
void LockFilingMethodSquares(TPITFormulCalc& calc) {
    const bool wspolnie = calc.Tak(6, {2, 3});
    if (TFormulField* f = calc.GetDajPole(6))
        for (int i = 0; i < f->BoolFieldCount(); ++i)
            if (TFormulField* b = f->BoolField(i)) {
                const int znak = b->SubSymbol().toInt();
                b->SetNoEdit(!(wspolnie && (znak == 2 || znak == 3)));
            }
}

} // namespace orv

namespace orv {

void SetNoCalcLinkedFieldForPITD(TPITFormulCalc& calc) {
    static const std::pair<const char*, const char*> senders[] = {
        {"PIT36_20", "325"}, {"PIT36_20_M", "325"}, {"PIT37_20", "141"},
        {"PIT37_20_M", "141"}, {"P28_18", "135"},   {"P28_18_M", "135"}};
    TFormulCalcManager* m = calc.CalcManager();
    bool linked = m && m->StayCalcAll > 0;
    for (const auto& [alias, box] : senders)
        linked = linked || calc.SenderFieldSymbolExt(QLatin1String(alias)) == QLatin1String(box);
    // Set on every call, to false as well, so that a block from an earlier change does not linger.
    calc.SetNoCalcLinkedField(linked);
}

} // namespace orv

namespace orv {

namespace {

// Contributions count as paid when the filer's own boxes hold them or one
// of the person's flat-rate returns in the set does.
bool skladkiZaplacone(TPITFormulCalc& pf, Currency wlasne, const QString& m) {
    // The suffix m is empty for the taxpayer's documents and "_M" for the spouse's. For P16A_8 the
    // presence of the document is enough, while the other two need a positive sum in the listed
    // boxes.
    return Dodatnia(wlasne) || pf.CzyJestAlias(QStringLiteral("P16A_8") + m) ||
           Dodatnia(pf.SumaEx(QStringLiteral("P28_18") + m, {163, 199})) ||
           Dodatnia(pf.SumaEx(QStringLiteral("P36L_10") + m, {324, 340}));
}

} // namespace

// The first two cases settle the count and return. Past them no result is written, so a typed
// count stays and only messages follow.
void ZalacznikPITUZ(TPITFormulCalc& pf, const TPITUZRule& b) {
    if (b.jestPUZ) {
        pf.SetWynikNumer(1);
        return;
    }
    if (b.jestAliasPUZ) {
        pf.SetWynikNumer(0);
        return;
    }
    const Currency jeden = Currency::fromZl(1);
    const Currency wlasne = pf.GetKwota(b.own[0]) + pf.GetKwota(b.own[1]);
    const Currency malzonka = pf.GetKwota(b.spouse[0]) + pf.GetKwota(b.spouse[1]);
    if (b.taxpayers && b.jestpo &&
        (skladkiZaplacone(pf, wlasne, QString()) || (b.joint && skladkiZaplacone(pf, malzonka, QStringLiteral("_M"))))) {
        // Box 241 less box 41 of the PIT/O is the relief left over for the first person, 242 less
        // 42 for the second. Without joint filing d2 stays zero and cannot raise the message.
        const Currency d1 = pf.GetKwotaEx(b.pito, 241) - pf.GetKwotaEx(b.pito, 41);
        const Currency d2 = b.joint ? pf.GetKwotaEx(b.pito, 242) - pf.GetKwotaEx(b.pito, 42) : Currency();
        // A remainder of up to 1 zł is passed over. One person's remainder is enough for the
        // message, and a negative one does not lower the sum: 300 and -50 are reported as 300.
        if (d1 - jeden > kAmountTolerance || d2 - jeden > kAmountTolerance)
            pf.Blad0(QStringLiteral("Nie odliczono w całości przysługującej kwoty ulgi na dzieci. Pozostało ") +
                     pf.KwotaNaTekst(NieUjemna(d1) + NieUjemna(d2)) +
                     QStringLiteral(". Warto załączyć i wypełnić załącznik PIT/UZ aby otrzymać zwrot reszty ulgi."));
    } else if (b.spouses && b.jestpo && skladkiZaplacone(pf, wlasne, QStringLiteral("_M"))) {
        // On the spouse's own return the filer's figures are in the first pair of the PIT/O boxes,
        // so 241 and 41 are read here too, while the "_M" documents tell about the contributions.
        const Currency d1 = pf.GetKwotaEx(b.pito, 241) - pf.GetKwotaEx(b.pito, 41);
        if (d1 - jeden > kAmountTolerance)
            pf.Blad0(QStringLiteral("Małżonek nie odliczył w całości przysługującej kwoty ulgi na dzieci. Pozostało ") +
                     pf.KwotaNaTekst(d1) +
                     QStringLiteral(". Warto załączyć i wypełnić załącznik PIT/UZ małżonka aby otrzymał zwrot reszty "
                                    "ulgi."));
    }
    // Checked separately from the hints above, so both kinds of message can appear together. A
    // count of 0 passes without a word.
    const int ile = pf.GetNumer(b.count);
    if (ile >= 2)
        pf.Blad0(QStringLiteral("W poz.") + pf.NrPolaTx(b.count) + QStringLiteral(" wpisano ") + QString::number(ile) +
                 QStringLiteral(". Do zeznania można załączyć tylko jeden PIT/UZ."));
    else if (ile == 1 && pf.GetNumer(b.pitoCount) == 0)
        pf.Blad0(QStringLiteral("W poz.") + pf.NrPolaTx(b.count) + QStringLiteral(" wpisano ") + QString::number(ile) +
                 QStringLiteral(" - załączono PIT/UZ - należy także dołączyć PIT/O lub odłączyć PIT/UZ."));
}

// Speaks only at a filled signature box that is itself being calculated. The spouse's box gets the
// reminder with square 2 of box 6 ticked and the objection with 1, 3 or 4; with no square ticked
// nothing is said.
void SprawdzPodpisy(TPITFormulCalc& pf, int nr, int taxpayerBox, int spouseBox) {
    if ((nr != taxpayerBox && nr != spouseBox) || pf.GetPuste(uint16_t(nr)))
        return;
    if (nr == taxpayerBox)
        pf.Blad1(QStringLiteral("W poz.") + pf.NrPolaTx(taxpayerBox) +
                 QStringLiteral(" podatnik powinien złożyć własnoręczny podpis."));
    else if (pf.Tak(6, {2}))
        pf.Blad1(QStringLiteral("W poz.") + pf.NrPolaTx(spouseBox) +
                 QStringLiteral(" małżonek powinien złożyć własnoręczny podpis."));
    else if (pf.Tak(6, {1, 3, 4}))
        pf.Blad1(QStringLiteral("Nie należy wypełniać poz.") + pf.NrPolaTx(spouseBox) + u'.');
}

} // namespace orv
