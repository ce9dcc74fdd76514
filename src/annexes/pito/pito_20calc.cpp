// The PIT/O calculation routine: one work record per call, the steps in
// the order of the form, the header and identification boxes, the entry
// check of the amount boxes and the check of spouse amounts.
#include "annexes/pito/pito_20rules.h"

#include "formmodel/engine/taxidcheck.h"
#include "formmodel/rules/aliases.h"

namespace orv {

using namespace pito;

namespace pito {

const char kDarowiznyWCzesciD[] =
    "Kwoty darowizn należy wpisać w części(-ach) D. Proszę w PIT/O najpierw wypełnić część D!";
const char kOdliczeniaMalzonkaPIT28[] =
    "Nie należy wpisywać odliczeń małżonka, jeśli jest wypełniany PIT-28! Osobny PIT/O należy dołączyć do "
    "oddzielnego zeznania małżonka PIT-28, 36 lub 37!";

QString OdliczeniaMalzonkaOsobno() {
    return QStringLiteral("Nie należy wpisywać odliczeń małżonka, jeśli w zeznaniu PIT-36 lub PIT-37 w poz.") +
           QStringLiteral("6") + QStringLiteral(" nie ") +
           QStringLiteral("zaznaczono kwadratu 2 lub 3. Jeśli małżonek składa osobne zeznanie, ") +
           QStringLiteral("należy wypełnić oddzielny PIT/O i dołączyć do zeznania małżonka.");
}

QString PoleNieWypelniajaPIT28(TRek& r, int n) {
    return QStringLiteral("Poz.") + r.Nr(n) + QStringLiteral(" nie wypełniają podatnicy składający ") +
           QStringLiteral("załącznik PIT/O wraz z zeznaniem PIT-28.");
}

namespace {

// The other spouse's first annex, on either kind of return.
QString drugiPierwszy(TRek& r) {
    // A taxpayer's annex looks for the spouse's and the other way round. The PIT-36/37 alias is
    // tried before the PIT-28 one, so it wins when both are in the set. An empty result means that
    // the other spouse has no first annex.
    static const QString malzonka[] = {QStringLiteral("PITO_M_Z1"), QStringLiteral("PITO_28_MAL_Z1")};
    static const QString podatnika[] = {QStringLiteral("PITO_Z1"), QStringLiteral("PITO_28_Z1")};
    for (const QString& a : r.pf.Podatnika() ? malzonka : podatnika)
        if (r.pf.CzyJestAlias(a))
            return a;
    return {};
}

void wKolejnym(TRek& r, const char* nazwa) {
    r.Blad0(QStringLiteral("W kolejnych załącznikach PIT/O nie należy wypełniać poz.") + r.Nr(r.nr) +
            QStringLiteral(" \"") + QString::fromUtf8(nazwa) + QStringLiteral("\"."));
}

// An empty box 4 counts as the first annex here; a filled one must be above 1 to make this a later
// annex.
bool poziomDalszy(TRek& r) { return r.MaTekst(4) && r.pf.GetNumer(4) > 1; }

// Copies box zPola of the other spouse's first annex into the box being calculated. The taxpayer
// there is the spouse here, so boxes 1, 5, 6 and 7 feed 2, 8, 9 and 10. Without that annex the box
// is left as it stands.
void przepisz(TRek& r, int zPola) {
    const QString a = drugiPierwszy(r);
    if (a.isEmpty())
        return;
    const QString t = r.pf.GetTekstEx(a, zPola);
    if (r.pf.GetDajPole(r.nr) && r.pf.GetDajPole(r.nr)->DataType() == dt_Date)
        r.pf.SetWynikData(r.pf.GetDataCzasEx(a, zPola));
    else
        r.pf.SetWynikTekst(t);
}

} // namespace

void RegulyNaglowka(TRek& r) {
    TPolaFormulPITO_20& pf = r.pf;
    switch (r.nr) {
    case 0: pf.FCzyObliczDochodBezZUS = true; break;
    case 1:
        if (!r.P28())
            CheckTaxIdFieldWithMarks(&pf, 1, 7, pf.ToJestPITO_2 ? QStringLiteral("małżonka") : QStringLiteral("podatnika"),
                                     false, 201, 202);
        break;
    case 2: {
        CheckTaxIdFieldWithMarks(&pf, 2, 10, QStringLiteral("małżonka"), false, 203, 204);
        // Dashes and spaces are dropped before comparing, so 123-456-78-90 equals 1234567890. The
        // test for text keeps two empty boxes from counting as the same number.
        auto goly = [](QString s) { return s.remove(u'-').remove(u' '); };
        if (r.MaTekst(2) && goly(r.T(2)) == goly(r.T(1)))
            r.Blad0(QStringLiteral("Identyfikator podatkowy małżonka jest taki sam, jak numer podatnika. Należy "
                                   "poprawić identyfikator podatkowy podatnika lub małżonka."));
        przepisz(r, 1);
        break;
    }
    case 3:
        if (r.MaTekst(3) && poziomDalszy(r))
            wKolejnym(r, "Rok");
        break;
    case 4: pf.SetWynikNumer(pf.nrPITO); break;
    case 5:
    case 8:
        if (r.MaTekst(r.nr) && poziomDalszy(r))
            wKolejnym(r, "Nazwisko");
        else if (r.nr == 8)
            przepisz(r, 5);
        break;
    case 6:
        if (r.MaTekst(6) && poziomDalszy(r))
            wKolejnym(r, "Imię");
        break;
    case 7:
    case 10:
        if (r.MaTekst(r.nr) && poziomDalszy(r))
            wKolejnym(r, "Data urodzenia");
        else if (r.nr == 10)
            przepisz(r, 7);
        break;
    case 9:
        if (!poziomDalszy(r)) {
            if ((r.MaTekst(6) || r.MaTekst(9)) && r.T(6) == r.T(9))
                r.Blad0(QStringLiteral("Imię małżonka jest takie samo jak imię podatnika?"));
            przepisz(r, 6);
        } else if (r.MaTekst(9)) {
            wKolejnym(r, "Imię");
        }
        break;
    default: break;
    }
}

// Second pass over the header, run after parts D, E, B and C so that it can read their totals. For
// an identification box it reports at most one missing entry, and nothing while r.Pelne() is
// false.
void RegulyNaglowkaDrugie(TRek& r) {
    TPolaFormulPITO_20& pf = r.pf;
    const int n = r.nr;
    if (n == 0) {
        // The Tab order depends only on these; building it is costly, and
        // box 0 runs on every pass.
        const int klucz = (pf.jestP28 ? 1 : 0) | ((pf.jestP36 || pf.jestP37) && !pf.czyPitWspolny ? 2 : 0) |
                          (pf.GetNumer(4) > 1 ? 4 : 0);
        if (klucz != pf.kluczKolejnosci) {
            pf.kluczKolejnosci = klucz;
            pf.ZmianaKolPoruszania();
        }
        // The engine's state is a set of bits split into three flags: 5, for example, sets
        // czyTrwaTwFormul and czyTrwaDolDoGl and clears czyTrwaWpisDanych.
        pf.stanFormul = pf.DajStanFormul();
        pf.czyTrwaTwFormul = pf.stanFormul & 1;
        pf.czyTrwaWpisDanych = pf.stanFormul & 2;
        pf.czyTrwaDolDoGl = pf.stanFormul & 4;
        if (pf.CzyAliasy && pf.nrPITO > 1 && !pf.CzyJestAlias(AliasPITO(pf.PITO, 1)))
            r.Blad1(QStringLiteral("W zestawie brak pierwszego PIT/O. Należy dołączyć pierwszy PIT/O."));
        return;
    }
    if (n == 4) {
        if (pf.CzyAliasy && pf.nrPITO > 0)
            pf.SetWynikNumer(pf.nrPITO);
        return;
    }
    if (!r.Pelne())
        return;
    // Stands before the general exit for later annexes, because an annex that the engine counts as
    // number 1 still needs a year when its box 4 says otherwise.
    if (n == 3 && !r.MaTekst(3) && !(r.Kolejny() && pf.nrPITO != 1)) {
        r.Blad1(QStringLiteral("Brak roku w poz.") + r.Nr(3) + u'.');
        return;
    }
    if (r.Kolejny())
        return;
    if (n >= 5 && n <= 7 && !r.MaTekst(n)) {
        r.Blad0(QStringLiteral("Nie wypełniono danych podatnika w poz.") + r.Nr(n) + u'.');
        return;
    }
    if ((n == 2 || (n >= 8 && n <= 10)) && !r.MaTekst(n)) {
        // In a joint settlement the spouse's data are demanded once box 35 or 49 has an amount or
        // one of boxes 2, 8 and 10 is filled. For the name and date boxes donations in 61 and 81
        // count too; for box 2 they do not.
        const Currency s = n == 2 ? Currency() : r.Suma({61, 81});
        if (r.Wspolny() && (Dodatnia(r.Suma({35, 49}) + s) || r.MaTekst(2) || r.MaTekst(8) || r.MaTekst(10))) {
            r.Blad0(QStringLiteral("Nie wypełniono danych małżonka w poz.") + r.Nr(n) + u'.');
            return;
        }
        const bool inne = n == 2 ? (r.MaTekst(8) || r.MaTekst(9) || r.MaTekst(10))
                                 : (r.MaTekst(2) || r.MaTekst(8) || r.MaTekst(9) || r.MaTekst(10));
        if (inne)
            r.Blad0(QStringLiteral("Nie wpisano danych chociaż wypełniono inne dane małżonka."));
    }
}

// Answers whether parts B and C may calculate the box. Boxes outside the list pass. A listed one
// is held back on a later annex, with a message sending its amount to annex 1.
bool SprawdzWpis(TRek& r) {
    const int n = r.nr;
    const bool wpis = (n >= 19 && n <= 22) || (n >= 27 && n <= 30) || n == 32 || n == 33 || (n >= 36 && n <= 39) ||
                      (n >= 41 && n <= 44) || n == 46 || n == 47 || n == 220 || n == 222 ||
                      (n >= 227 && n <= 230) || n == 233 || n == 237 || n == 239 || n == 241 || n == 242 ||
                      n == 247;
    if (!wpis)
        return true;
    auto naPierwszym = [&] {
        r.Blad1(QStringLiteral("Kwotę odliczenia z poz.") + r.Nr(n) +
                QStringLiteral(" należy wpisać w załączniku PIT/O nr 1."));
        r.pf.SetNieDajBleduNiezgodnosci(true);
    };
    int nrZalacznika = 0; // 0: box 4 not read here
    if (r.P28() && r.MaTekst(n)) {
        // Boxes that PIT-28 filers do not fill get their own message first. The annex number is
        // then not read, so the two messages cannot appear together.
        if (n == 27 || n == 28 || n == 30 || n == 41 || n == 42)
            r.Blad1(PoleNieWypelniajaPIT28(r, n));
        else if ((nrZalacznika = r.NrZalacznika()) >= 2)
            naPierwszym();
    } else if ((nrZalacznika = r.NrZalacznika()) > 1 && !r.P28() && Dodatnia(r.K(n))) {
        naPierwszym();
    }
    // Since box 4 was read above, only this box was read and only messages
    // added: where reading box 4 again would calculate nothing, it would give
    // the same number, and a later annex is one numbered other than 1.
    if (nrZalacznika != 0 && r.m_kolejny < 0 && OdczytBezObliczen(r.pf, 4))
        r.m_kolejny = nrZalacznika != 1 ? 1 : 0;
    return !r.Kolejny();
}

void SprawdzKwotyMalzonka(TRek& r) {
    // Must stay in ascending order: the first and last entries serve as the quick range test
    // before the search.
    static const int pola[] = {220, 222, 226, 228, 230, 233, 237, 239, 242, 244, 247};
    if (r.nr < pola[0] || r.nr > std::end(pola)[-1])
        return;
    if (std::find(std::begin(pola), std::end(pola), r.nr) == std::end(pola))
        return;
    if (r.MaTekst(r.nr) && ((r.P3637() && !r.Wspolny()) || r.P28()) && !r.Kolejny())
        r.Blad1(QStringLiteral("W poz.") + r.Nr(r.nr) + QStringLiteral(" niepotrzebnie wpisano odliczenia małżonka."));
}

} // namespace pito

void ObliczeniaPITO_20(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul) {
    auto* pf = ModuleCalc<TPolaFormulPITO_20>(PolaFormul);
    if (!pf)
        return;
    pf->TextOryginalValue = false;
    TRek r{*pf, NrPola, NrPolaZmienianego};
    if (pf->jestP28) {
        if (NrPola == 0)
            pf->czyPitWspolny = false;
        const double rok = NrPola == 3 ? pf->GetDataCzasEx(pf->pit, 4) : 0;
        // The return's year is copied where the annex number is not above 1; on a later annex
        // RegulyNaglowka objects to a year. An equal date is not written again.
        if (NrPola == 3 && r.NrZalacznika() <= 1 && rok != 0 && rok != pf->GetDataCzas(3))
            pf->SetWynikData(rok);
    } else if (pf->jestP36 || pf->jestP37) {
        if (NrPola == 0) {
            // Marks 2 and 3 in box 6 mean a joint settlement, and so does a box with none of the
            // four marks: an empty box gives true, a lone 1 or 4 gives false.
            const bool jakis = pf->TakEx(pf->pit, 6, Znaczniki({1, 2, 3, 4}));
            pf->czyPitWspolny = pf->TakEx(pf->pit, 6, Znaczniki({2, 3})) || !jakis;
        }
        // An empty year of the return leaves the annex's year as typed.
        const double rok = NrPola == 3 ? pf->GetDataCzasEx(pf->pit, 5) : 0;
        if (NrPola == 3 && r.NrZalacznika() <= 1 && rok != 0 && rok != pf->GetDataCzas(3))
            pf->SetWynikData(rok);
    }
    // One call works out one box, and each routine picks the boxes that concern it. The entry
    // check gates parts B and C alone. The checks for missing data and addresses come after the
    // calculations, so they read the results of this pass.
    RegulyNaglowka(r);
    RegulyCzesciD(r);
    RegulyCzesciE(r);
    if (SprawdzWpis(r)) {
        RegulyCzesciB(r);
        RegulyCzesciC(r);
    }
    RegulyNaglowkaDrugie(r);
    RegulyMiesiecyE(r);
    SprawdzAdresyCzesciD(r);
    SprawdzKwotyMalzonka(r);
}

} // namespace orv
