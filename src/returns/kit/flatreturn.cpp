// The shared rules of the returns taxed at a flat rate.
#include "returns/kit/flatreturn.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/engine/taxidcheck.h"
#include "formmodel/layout/sourceelement.h"
#include "formmodel/rules/aliases.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/idformat.h"
#include "foundation/dates/daynumber.h"
#include "foundation/money/rounding.h"

#include <QDate>

namespace orv {

namespace {

// Highest annex number that RefreshPZG looks for. PrzeniesZPZG compares with its own 10 and its
// message names that number too, so they have to change together.
constexpr int kMaxPZG = 10;

QString nr(TPITFormulCalc& pf, int n) { return pf.NrPolaTx(n); }

// Letter case and outer spaces do not matter. An empty country counts as not Poland, so the checks
// tied to it wait until one is typed.
bool polska(TPITFormulCalc& pf) { return pf.GetTekst(10).trimmed().toUpper() == QStringLiteral("POLSKA"); }

// Reports an amount in the box that no annex accounts for: 500 typed against an annex sum of 0
// raises the error, while two zeros pass silently.
void komunikatPZG(TPITFormulCalc& pf, int box, const QString& word, Currency zPZG) {
    if (Zerowa(zPZG) && !Zerowa(pf.GetKwota(box))) {
        pf.Blad1(QStringLiteral("Do poz.") + nr(pf, box) + QStringLiteral(" zostanie przeniesiona kwota ") + word +
                 QStringLiteral(" z załącznika(-ów) PIT/ZG. ") + QStringLiteral("Proszę wpisać kwotę ") + word +
                 QStringLiteral(" w załączniku(-ach) PIT/ZG."));
        pf.SetNieDajBleduNiezgodnosci(true);
    }
}

// With annexes joined, the first one's date leads and replaces a different one here; an annex
// without a date stands for 1 January 2014. Without annexes only an empty box is filled, so a
// wrong year typed by the user stays and is reported.
void rokPodatkowy(TFlatRateReturnCalc& pf) {
    const double styczen = dayNumberFromDate(QDate(2014, 1, 1));
    const double biezacy = pf.GetDataCzas(4);
    if (pf.jestpzg) {
        // RefreshPZG turns jestpzg on only together with at least one alias in the list, so
        // first() has an element to return.
        const double zPZG = pf.GetDataCzasEx(pf.pzgPolaczone.first(), 2);
        const double docelowy = zPZG == 0 ? styczen : zPZG;
        if (docelowy != biezacy)
            pf.SetWynikData(docelowy);
    } else if (biezacy == 0) {
        pf.SetWynikData(styczen);
    }
    const int rok = pf.Data_Rok(4);
    if (rok != 0 && rok != 2014)
        pf.Blad1(QStringLiteral("W poz.") + nr(pf, 4) + QStringLiteral(" wpisano nieprawidłowy rok. Formularz służy do "
                                                                      "rozliczenia ") +
                 QStringLiteral("2014") + QStringLiteral(" roku."));
    else if (rok == 0)
        pf.Blad0(QStringLiteral("Brak roku w poz.") + nr(pf, 4) + u'.');
}

} // namespace

// Rebuilds the annex state from nothing, so it can be called again after any change. An alias that
// exists but does not pass TakEx sets jestAliaspzg alone; PrzeniesZPZG relies on that difference.
// With aliases 1 and 3 present and only 3 passing, ilepzg is 1.
void RefreshPZG(TPITFormulCalc& pf, TPZGAnnexes& z, const QString& pattern) {
    z.pitzg = pattern;
    z.jestAliaspzg = false;
    z.ilepzg = 0;
    z.pzgPolaczone.clear();
    // Every number is looked at: an annex after a gap counts as well.
    for (int n = 1; n <= kMaxPZG; ++n) {
        const QString a = InsertAliasNumber(pattern, n);
        if (!pf.CzyJestAliasSubForm(a))
            continue;
        z.jestAliaspzg = true;
        if (pf.TakEx(a, 0, TBits())) {
            ++z.ilepzg;
            z.pzgPolaczone.append(a);
        }
    }
    z.jestpzg = z.ilepzg > 0;
    z.ilepzg_real = z.ilepzg;
}

Currency SumaPZG(TPITFormulCalc& pf, const TPZGAnnexes& z, int pzgBox) {
    Currency s;
    for (const QString& alias : std::as_const(z.pzgPolaczone))
        s += pf.GetKwotaEx(alias, pzgBox);
    return s;
}

// Carries the annex total into box, with three other outcomes. Without a joined annex the result
// is zero if an alias exists, and otherwise the box is left as it is. A larger typed amount is
// kept when more than ten annexes are declared.
void PrzeniesZPZG(TFlatRateReturnCalc& pf, int box, int pzgBox, const QString& word, int countBox) {
    if (!pf.jestpzg) {
        if (pf.jestAliaspzg)
            pf.SetWynikKwotaNZ(Currency());
        return;
    }
    pf.SetNiePokazujBleduPola(true);
    const Currency suma = SumaPZG(pf, pzgBox);
    // Both conditions are needed. With 12 annexes declared and a sum of 700, a typed 900 stays,
    // but a typed 600 is replaced by 700.
    if (pf.GetNumer(countBox) > 10 && Przekracza(pf.GetKwota(box), suma)) {
        // The typed amount covers annexes beyond the tenth: it is kept, and
        // the user is told rather than it being replaced.
        pf.SetNieDajBleduNiezgodnosci(true);
        pf.Info0(QStringLiteral("W poz.") + nr(pf, countBox) +
                 QStringLiteral(" wpisano więcej niż 10 załączników PIT/ZG. Kwota w poz.") + nr(pf, box) +
                 QStringLiteral(" nie została zastąpiona sumą kwot z dołączonych załączników PIT/ZG (") +
                 pf.KwotaNaTekst(suma) + QStringLiteral(" zł); proszę sprawdzić, czy obejmuje wszystkie załączniki."));
        return;
    }
    // The message depends on the amount now in the box, so it comes before the result that
    // replaces it.
    komunikatPZG(pf, box, word, suma);
    pf.SetWynikKwotaNZ(suma);
}

// Works out the tax still due, or with forDue false the overpayment, for parts A and B separately
// and then joins them. A part with nothing typed counts as zero.
Currency RoznicaZryczaltowanego(const TZryczaltowany& z, bool forDue) {
    auto czesc = [forDue](bool wpisano, Currency podatek, Currency zaplacony9, Currency zaplacony10) {
        if (!wpisano)
            return Currency();
        // When the first payment is above the tax, its excess is left out and only the second
        // payment counts. Tax 100 with payments 130 and 20 gives -20 due or 20 overpaid; payments
        // 60 and 10 give 30 due.
        if (zaplacony9 > podatek)
            return forDue ? -zaplacony10 : zaplacony10;
        return forDue ? podatek - (zaplacony9 + zaplacony10) : (zaplacony9 + zaplacony10) - podatek;
    };
    const Currency b = czesc(z.bTyped, z.bTax, z.bPaid9, z.bPaid10);
    // Only part A is rounded to whole units before the sum; part B goes in as calculated.
    const Currency a = RoundHalfAwayCurr(0, czesc(z.aTyped, z.aTax, z.aPaid9, z.aPaid10));
    // NieUjemna is applied to the sum and not to each part, so -20 in one part still lowers 50 in
    // the other to 30.
    return NieUjemna(a + b);
}

// Adds the two payments, each counted up to its own tax: 120 paid against a tax of 100 enters as
// 100. The typed boxes keep their amounts and the user is told of the correction.
void ZaplaconyArt30a9(TPITFormulCalc& pf, const TBoxyZryczaltowane& b) {
    // Emptiness is tested, not value: a typed zero goes through the sum below.
    if (pf.GetPuste(uint16_t(b.paid9B)) && pf.GetPuste(uint16_t(b.paid9A))) {
        pf.SetWynikKwotaNZ(Currency());
        return;
    }
    Currency suma;
    for (const auto& [zaplacony, podatek] : {std::pair{b.paid9B, b.taxB}, std::pair{b.paid9A, b.taxA}}) {
        Currency k = pf.GetKwota(zaplacony);
        if (Przekracza(k, pf.GetKwota(podatek))) {
            k = pf.GetKwota(podatek);
            pf.Info0(QStringLiteral("Przy obliczaniu wartości w poz.") + nr(pf, b.paid9) +
                     QStringLiteral(" skorygowano kwotę z poz.") + nr(pf, zaplacony) +
                     QStringLiteral(" do wysokości kwoty z poz.") + nr(pf, podatek) + u'.');
            pf.SetNumerPolaOstBledu(zaplacony);
        }
        suma += k;
    }
    pf.SetWynikKwota(suma);
}

// Sets the result from the separate parts and compares it with the plain difference of the total
// boxes. Where the footnote made a difference the matching flag goes up; otherwise the flag is
// cleared and the note box closed. NotaPrzypisu reads these flags, so it has to run afterwards.
void RoznicaZPrzypisem(TFlatRateReturnCalc& pf, const TBoxyZryczaltowane& b, bool forDue) {
    auto K = [&pf](int n) { return pf.GetKwota(n); };
    auto typed = [&pf](std::initializer_list<int> boxes) {
        for (int n : boxes)
            if (!pf.GetPuste(uint16_t(n)))
                return true;
        return false;
    };
    // The values are positional, all of A before B, followed by the two typed marks in the same
    // order.
    const TZryczaltowany z{K(b.taxA), K(b.paid9A), K(b.paid10A), K(b.taxB), K(b.paid9B), K(b.paid10B),
                           typed({b.taxA, b.paid9A, b.paid10A}), typed({b.taxB, b.paid9B, b.paid10B})};
    const Currency wynik = RoznicaZryczaltowanego(z, forDue);
    pf.SetWynikKwota(wynik);
    const Currency roznica = forDue ? K(b.tax) - (K(b.paid9) + K(b.paid10)) : (K(b.paid9) + K(b.paid10)) - K(b.tax);
    const Currency prosta = NieUjemna(RoundHalfAwayCurr(0, roznica));
    const int box = forDue ? b.due : b.over;
    bool& flaga = forDue ? pf.jest_RoznicaPomZryczPodAPodZaplZaGranica : pf.jest_RoznicaPomPodZaplZaGranicaAZryczPod;
    const Currency wBoxie = K(box);
    // The two Przekracza calls together mean that the box differs from the plain amount. With
    // wynik 30 and prosta 50, a box of 30 raises the flag and a box of 50 does not.
    if (!Przekracza(wBoxie, wynik) && (Przekracza(wBoxie, prosta) || Przekracza(prosta, wBoxie))) {
        pf.Info0(QStringLiteral("Kwota w poz.") + nr(pf, box) + QStringLiteral(" została obliczona z uwzględnieniem przypisu ") +
                 QLatin1String(b.przypis) + QStringLiteral(") - szczegóły w tekście pomocy dołączonym do pola."));
        flaga = true;
        return;
    }
    flaga = false;
    ZamknijNotePrzypisu(pf, forDue ? b.noteDue : b.noteOver);
}

// Empties the note box, locks it against typing, keeps it out of saving and removes its error. A
// form without that box is left untouched.
void ZamknijNotePrzypisu(TPITFormulCalc& pf, int box) {
    TFormulField* nota = pf.GetDajPole(box);
    if (!nota)
        return;
    pf.SetTekst(box, QString());
    nota->SetNoEdit(true);
    // The layout element behind the field carries its own NoEdit, so both are set when it exists.
    if (nota->Source())
        nota->Source()->NoEdit = true;
    nota->NoCalc = false;
    nota->NoSave = true;
    nota->ResetError();
    nota->SetErrorText(QString());
}

// Gives the footnote sentence for the box whose flag is up, or an empty text when neither is. If
// both are up, the due box is named.
QString NotaPrzypisu(TFlatRateReturnCalc& pf, const TBoxyZryczaltowane& b) {
    int box = 0;
    if (pf.jest_RoznicaPomZryczPodAPodZaplZaGranica)
        box = b.due;
    else if (pf.jest_RoznicaPomPodZaplZaGranicaAZryczPod)
        box = b.over;
    if (!box)
        return {};
    return QStringLiteral("Kwotę w poz.") + nr(pf, box) + QStringLiteral(" obliczono z zastosowaniem przypisu ") +
           QLatin1String(b.przypis) + QStringLiteral(").");
}

// Checks one identification box per call. Cases that return are finished; those that break go on
// to the common test for an empty box at the end. Errors about missing entries wait for the full
// check (pelne), while box 1, the year and the post code are looked at on every call.
void IdentyfikacjaZeznania(TFlatRateReturnCalc& pf, int n, bool taxpayers, const QString& noCountry) {
    const bool pelne = pf.SprawdzanieBledow();
    const bool pusty = pf.GetPuste(uint16_t(n));
    switch (n) {
    case 1:
        CheckTaxIdFieldWithMarks(&pf, 1, 9, taxpayers ? QStringLiteral("podatnika") : QStringLiteral("małżonka"), true,
                                 101, 102);
        return;
    case 4: rokPodatkowy(pf); return;
    case 5: UrzadSpozaWykazu(pf, 5); break;
    case 6:
        if (pelne && !pf.Tak(6, {1, 2}))
            pf.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + nr(pf, 6) + u'.');
        return;
    case 9:
        if (pusty) {
            // A date typed by the user stays; only an empty box 9 is filled from the number in box
            // 1.
            const QString data = PESELBirthDateText(pf.GetTekst(1).trimmed(), QStringLiteral("dd-mm-yyyy"));
            if (!data.isEmpty())
                pf.SetTekst(9, data);
        }
        break;
    case 10:
        if (pelne && pusty)
            pf.Blad0(noCountry);
        return;
    case 11:
    case 12:
    case 13:
        // These address boxes are required only when the country is Poland.
        if (pelne && pusty && polska(pf))
            pf.Blad0(QStringLiteral("Nie wypełniono poz.") + nr(pf, n) + u'.');
        return;
    case 18:
        if (!pusty && polska(pf) && !IsValidPostCode(pf.GetTekst(18)))
            pf.Blad0(QStringLiteral("Niepoprawny kod pocztowy w poz.") + nr(pf, 18) + u'.');
        break;
    default: break;
    }
    // Emptiness is read again instead of using pusty, because case 9 may have just filled its box.
    // Boxes 7, 8, 15 and 17 have no case of their own and arrive through default.
    if ((n == 5 || n == 7 || n == 8 || n == 9 || n == 15 || n == 17 || n == 18) && pelne && pf.GetPuste(uint16_t(n)))
        pf.Blad0(QStringLiteral("Nie wypełniono poz.") + nr(pf, n) + u'.');
}

} // namespace orv

namespace orv {

namespace {

// Marks box n with "01" when the identifier in box 1 is of the given kind. If either box of the
// pair is filled nothing is set, so a mark already made is not contradicted.
void znacznikIdentyfikatora(TPITFormulCalc& pf, int n, int para, uint8_t rodzaj) {
    if (!pf.GetPuste(uint16_t(n)) || !pf.GetPuste(uint16_t(para)))
        return;
    pf.SetWynikTekst(TaxIdKind(pf.GetTekst(1)) == rodzaj ? QStringLiteral("01") : QString());
}

} // namespace

// True tells the caller that the box was dealt with here, even if no text changed; false leaves it
// to other rules.
bool FormatujIdentyfikacje(TPITFormulCalc& pf, int n) {
    switch (n) {
    case 1:
        if (TaxIdKind(pf.GetTekst(1)) == 2)
            pf.SetWynikTekst(FormatNIP(pf.GetTekst(1), 0));
        return true;
    case 101: znacznikIdentyfikatora(pf, 101, 102, 3); return true;
    case 102: znacznikIdentyfikatora(pf, 102, 101, 2); return true;
    case 600: {
        const QString t = pf.GetTekst(600);
        // The line breaks after the sixteenth character: 26 characters become lines of 16 and 10.
        if (!t.isEmpty())
            pf.SetWynikTekst(t.left(16) + u'\n' + t.mid(16));
        return true;
    }
    default: return false;
    }
}

// Null means that the hook does not concern this field. Otherwise it announces its own chooser or
// opens it.
void* OPPChooserHook(int id, TPITFormulCalc* calc, TFormulField* field, int krsBox, int nameBox) {
    if (!field)
        return nullptr;
    const int n = field->Symbol().toInt();
    if (n != krsBox && n != nameBox)
        return nullptr;
    switch (id) {
    case kHookOwnChooser: return HookHandled();
    case kHookChoose: {
        QString nazwa, krs;
        // Both boxes are written before CalcAll, so the calculation sees name and number together.
        // A cancelled choice changes nothing but still counts as handled.
        if (calc && ChooseOPP(nazwa, krs)) {
            calc->SetTekst(nameBox, nazwa);
            calc->SetTekst(krsBox, krs);
            calc->CalcAll(field, false, false, true, false);
        }
        return HookHandled();
    }
    default: return nullptr;
    }
}

} // namespace orv

namespace orv {

// Sets up the links and number formats of the form; the prefix keeps the taxpayer's linked boxes
// apart from the other person's. Boxes that the form lacks are skipped.
void CreateFlatReturnLinks(TPITFormulCalc& pf, bool taxpayers, std::initializer_list<int> bRows,
                           std::initializer_list<int> aRows, int wholeBox) {
    const QString prefix = taxpayers ? QStringLiteral("1") : QStringLiteral("2");
    pf.AddLinksEx({1}, true, {QStringLiteral("NIP_PESEL")}, prefix);
    pf.AddLinks({4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, prefix);
    // The two row groups differ only in RoundToUp, which is on for bRows and off for aRows.
    for (const bool b : {true, false})
        for (int n : b ? bRows : aRows)
            if (TFormulField* f = pf.GetDajPole(n)) {
                f->Decimal = 2;
                f->RoundToUp = b;
            }
    // This comes after the rows, so a box listed there as well ends up with no decimals.
    if (TFormulField* f = pf.GetDajPole(wholeBox))
        f->Decimal = 0;
    if (TFormulField* f = pf.GetDajPole(600))
        f->NoUpperCase = true;
}

} // namespace orv
