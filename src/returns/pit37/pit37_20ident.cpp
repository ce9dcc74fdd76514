// PIT-37 sections A and B: identifiers, the tax year, the filing method,
// the taxpayer's and spouse's data, and the check of spouse amounts on a
// return that is not joint.
#include "returns/pit37/pit37_20rules.h"

#include "formmodel/rules/identifiers.h"
#include "formmodel/engine/taxidcheck.h"
#include "foundation/dates/daynumber.h"

#include <QDate>

#include <array>

namespace orv::pit37 {

namespace {

// Checks and fills the identification boxes of a PIT-37, one box per call, the box being the one
// in TRek::nr. SprawdzIdentyfikacjePIT37 reads box 6 early and, on the call for box 0, stores the
// state flags that Spokoj() consults before address checks run. ObliczDaneIZalacznikiPIT37
// dispatches by box number and hands the boxes it does not list to ObliczZalacznikiPIT37. The two
// spouse checks report amounts that do not fit the filing method marked in box 6. Results and
// messages go through the object that TRek refers to.
QString nieWypelniono(TRek& r, int n) { return QStringLiteral("Nie wypełniono poz.") + r.Nr(n) + u'.'; }

bool polska(TRek& r, int kraj) { return r.T(kraj).trimmed().toUpper() == QStringLiteral("POLSKA"); }

// Takes its own copy, so the text in the box keeps its separators; "123-456" and "123 456" both
// become "123456".
QString bezSeparatorow(QString s) {
    s.remove(u'-');
    s.remove(u' ');
    return s;
}

double pierwszyStycznia2014() { return dayNumberFromDate(QDate(2014, 1, 1)); }

// Misplaced spouse data and bad post codes are reported on any call, missing data only under
// Pelne().
void sprawdzDaneAdresowe(TRek& r) {
    const int n = r.nr;
    const bool pusty = r.pf.GetPuste(n);
    if (n == 2 && !pusty && r.BezMalzonka())
        r.Blad0(QStringLiteral("Wpisano identyfikator podatkowy ") + TaxIdKindName(r.T(2)) +
                QStringLiteral(" małżonka w poz.") + r.Nr(2) +
                QStringLiteral(". Należy usunąć identyfikator podatkowy małżonka lub zaznaczyć kwadrat 2 lub 3 w poz.") +
                QStringLiteral("6") + u'!');
    if (r.Pelne() && pusty) {
        // Boxes 15 to 17 are demanded only when box 14 says POLSKA; the other ranges are demanded
        // for any country.
        const bool podatnika = (n >= 11 && n <= 14) || n == 19 || (n >= 21 && n <= 23);
        const bool adresPL = n >= 15 && n <= 17 && polska(r, 14);
        if (podatnika || adresPL)
            r.Blad0(nieWypelniono(r, n));
    }
    if (n == 22 && !pusty && polska(r, 14) && !IsValidPostCode(r.T(22)))
        r.Blad0(QStringLiteral("Niepoprawny kod pocztowy w poz.") + r.Nr(22) + u'.');
    // The rest concerns the spouse's boxes alone, so the taxpayer's boxes and box 2 stop here.
    if (n < 24 || n > 36)
        return;
    if (!pusty && r.BezMalzonka())
        r.Blad0(QStringLiteral("Wpisano dane małżonka w poz.") + r.Nr(n) +
                QStringLiteral(". Należy zaznaczyć kwadrat 2 lub 3 w poz.") + QStringLiteral("6") +
                QStringLiteral(" lub usunąć dane małżonka!"));
    if (n == 35 && !pusty && r.Tak(6, {2}) && polska(r, 27) && !IsValidPostCode(r.T(35)))
        r.Blad0(QStringLiteral("Niepoprawny kod pocztowy w poz.") + r.Nr(35) + u'.');
    if (!pusty || !r.Pelne())
        return;
    // Square 2 demands the full set, with 28 to 30 added when box 27 says POLSKA; square 3 demands
    // only 24 to 26. An empty box 32 is thus reported under square 2 but not under square 3.
    const bool wymagane2 = (n >= 24 && n <= 27) || n == 32 || (n >= 34 && n <= 36);
    const bool wymagane2PL = n >= 28 && n <= 30 && polska(r, 27);
    if ((r.Tak(6, {2}) && (wymagane2 || wymagane2PL)) || (r.Tak(6, {3}) && n >= 24 && n <= 26))
        r.Blad0(nieWypelniono(r, n));
}

// Box 6: separate returns of a couple are each filed individually.
void sposobOpodatkowania(TRek& r) {
    TPolaFormulPIT37_20& pf = r.pf;
    const QString przed = r.T(6);
    // A PIT-37 or PIT-36 on the other side of the couple, or this return playing the spouse's
    // part, forces square 1 over whatever was marked.
    const bool ustawiony = pf.ToJestP37_2 || pf.JestP37_2 || pf.JestP36_2 || pf.JestP36;
    if (ustawiony)
        pf.SetWynikTak(Znaczniki({1}));
    if (r.T(6) != przed || r.zm == 6) {
        // CreateLinks returns at once while links exist, so they have to be cleared before links
        // for the new filing method can be made.
        pf.ClearLinks();
        pf.CreateLinks();
    }
    // The same seven revenue boxes that box 64 adds up; one non-zero sum is enough to demand a
    // filing method before the full check.
    const Currency przychody = r.K(37) + r.K(42) + r.K(44) + r.K(47) + r.K(57) + r.K(52) + r.K(59);
    if (!ustawiony && !r.JakisSposob() && (r.Pelne() || !przychody.isZero()))
        r.Blad1(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(6) + u'!');
}

void rokPodatkowy(TRek& r) {
    TPolaFormulPIT37_20& pf = r.pf;
    const double biezacy = pf.GetDataCzas(5);
    if (pf.jestpo) {
        // With a PIT/O present its box 3 decides the date, even over a typed one; a zero there
        // means 1 January 2014. Without PIT/O only an empty box 5 is filled.
        const double zPITO = pf.GetDataCzasEx(pf.pito, 3);
        const double docelowy = zPITO == 0 ? pierwszyStycznia2014() : zPITO;
        if (docelowy != biezacy)
            pf.SetWynikData(docelowy);
    } else if (biezacy == 0) {
        pf.SetWynikData(pierwszyStycznia2014());
    }
    // Read after the result is set, so the check sees the new date. Year 0 passes without a
    // message.
    const int rok = pf.Data_Rok(5);
    if (rok != 0 && rok != 2014)
        r.Blad1(QStringLiteral("W poz.") + r.Nr(5) + QStringLiteral(" wpisano nieprawiłowy rok. Formularz służy do "
                                                                   "rozliczenia ") +
                QStringLiteral("2014") + QStringLiteral(" roku."));
}

} // namespace

void SprawdzIdentyfikacjePIT37(TRek& r) {
    TPolaFormulPIT37_20& pf = r.pf;
    // The first read of box 6 in every call: left out only where it can
    // calculate nothing and the box is not one of the spouse's.
    const bool malzonka = r.nr == 95 || r.nr == 96 || r.nr == 97 || r.nr == 98 || r.nr == 104;
    // For a box outside the five, Wspolnie() is called only so that box 6 gets read; the closing
    // test then leaves the flag alone.
    if ((malzonka || !OdczytBezObliczen(pf, 6)) && !r.Wspolnie() && malzonka)
        pf.WszystkieKwotyNZ = true;
    if (r.nr == 0) {
        // Spokoj() works from these three flags, so they are as fresh as the last call for box 0.
        pf.stanFormul = pf.DajStanFormul();
        pf.czyTrwaTwformul = (pf.stanFormul & 1) != 0;
        pf.czyTrwaWpisDanych = (pf.stanFormul & 2) != 0;
        pf.czyTrwaDolDoGl = (pf.stanFormul & 4) != 0;
        // What KolejnoscPoruszania is built from (see the info answer).
        pf.ZmianaKolPoruszania((pf.Tak(6, {1, 4}) ? 1 : 0) | (pf.Tak(6, {4}) ? 2 : 0) | (pf.Tak(6, {3}) ? 4 : 0));
    }
    if (r.nr == 9 && r.Pelne() && pf.GetPuste(9))
        r.Blad0(QStringLiteral("W poz.") + r.Nr(9) + QStringLiteral(" nie wpisano nazwy urzędu."));
    if (r.nr == 9)
        UrzadSpozaWykazu(pf, 9);
    // Address checks wait while the set is being created, filled or connected, when boxes may
    // still be half entered.
    if (r.Spokoj() && (r.nr == 2 || (r.nr >= 11 && r.nr <= 36)))
        sprawdzDaneAdresowe(r);
}

void ObliczDaneIZalacznikiPIT37(TRek& r) {
    switch (r.nr) {
    case 1:
        CheckTaxIdFieldWithMarks(&r.pf, 1, 13,
                                 r.pf.ToJestP37 ? QStringLiteral("podatnika") : QStringLiteral("małżonka"), true, 201,
                                 202);
        break;
    case 2: {
        CheckTaxIdFieldWithMarks(&r.pf, 2, 26, QStringLiteral("małżonka"), r.Wspolnie(), 203, 204);
        // Separators are dropped on both sides, so the same number written in two styles still
        // matches. Two empty boxes raise no error, because id2 must hold something.
        const QString id1 = bezSeparatorow(r.T(1));
        const QString id2 = bezSeparatorow(r.T(2));
        if (!id2.isEmpty() && id1 == id2)
            r.Blad0(QStringLiteral("Identyfikator podatkowy małżonka jest taki sam jak podatnika. Należy poprawić "
                                   "identyfikator podatkowy podatnika lub małżonka."));
        break;
    }
    case 5: rokPodatkowy(r); break;
    case 6: sposobOpodatkowania(r); break;
    case 8:
        if (r.Tak(8, {0, 1}) && r.BezMalzonka())
            r.Blad1(QStringLiteral("Nie należy zaznaczać kwadratu w poz.") + r.Nr(8) + u'.');
        break;
    case 10:
        if (r.Pelne() && !r.Tak(10, {1, 2}))
            r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(10) + u'.');
        break;
    case 13: FillBirthDateFromPESEL(r.pf, 13, 1); break;
    case 25:
        // Box 25 carries the check for both names: surname and first name must both be filled and
        // both match, ignoring case. A shared surname alone is accepted.
        if (!r.pf.GetPuste(25) && r.T(25).toUpper() == r.T(12).toUpper() && !r.pf.GetPuste(24) &&
            r.T(24).toUpper() == r.T(11).toUpper())
            r.Blad0(QStringLiteral("Nazwisko i imię małżonka są takie same jak podatnika. Należy poprawić dane "
                                   "podatnika lub małżonka."));
        break;
    case 26: FillBirthDateFromPESEL(r.pf, 26, 2); break;
    default: ObliczZalacznikiPIT37(r); break;
    }
}

void SprawdzPolaMalzonkaPIT37(TRek& r) {
    // Asked for every box: the list as a table by box number.
    static constexpr auto pola = [] {
        // Built at compile time. The size of 401 makes 400, the highest box listed, a valid index.
        std::array<bool, 401> t{};
        for (int b : {68, 69, 72, 73, 74, 75, 77, 78, 79, 82, 83, 84, 87, 88, 89, 90, 91, 94, 100, 102, 106, 117, 119,
                      121, 317, 400})
            t[size_t(b)] = true;
        return t;
    }();
    // The size test comes first and guards the index, since box numbers run above 400.
    const bool naLiscie = r.nr < pola.size() && pola[r.nr];
    // A box off the list goes on only to let Wspolnie() read box 6, then leaves on the next test.
    if (!naLiscie && OdczytBezObliczen(r.pf, 6))
        return;
    if (r.Wspolnie() || !naLiscie)
        return;
    if (Zerowa(r.K(r.nr)))
        return;
    if (r.BezMalzonka()) {
        r.Blad1(QStringLiteral("W poz.") + r.Nr(r.nr) + QStringLiteral(" niepotrzebnie wpisano kwotę małżonka lub ") +
                QStringLiteral("w poz.") + r.Nr(6) + QStringLiteral(" zaznaczono nieodpowiedni kwadrat!"));
    } else if (!r.JakisSposob()) {
        r.Blad1(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(6) + u'!');
        // Moves the message from the amount to box 6, where the missing square has to be marked.
        r.NaPole(6);
    }
}

void SprawdzSumyMalzonkaPIT37(TRek& r) {
    // These are the taxpayer's sums 64, 65 and 67 shifted by 31.
    const bool sumaMalzonka = r.nr == 95 || r.nr == 96 || r.nr == 98;
    if (!sumaMalzonka && OdczytBezObliczen(r.pf, 6))
        return;
    if (!r.BezMalzonka() || !sumaMalzonka)
        return;
    auto koniec = [&r] {
        return QStringLiteral(". Należy zaznaczyć kwadrat 2 lub 3 w poz.") + r.Nr(6) +
               QStringLiteral(" (rozliczenie wspólne) lub usunąć ");
    };
    if (r.nr == 95 && !Zerowa(r.K(95)))
        r.Blad1(QStringLiteral("Wypełniono przychody małżonka") + koniec() + QStringLiteral("przychody małżonka!"));
    else if (r.nr == 96 && !Zerowa(r.K(96)))
        r.Blad1(QStringLiteral("Wypełniono koszty małżonka") + koniec() + QStringLiteral("koszty małżonka!"));
    else if (r.nr == 98 && !Zerowa(r.K(98)))
        r.Blad1(QStringLiteral("Wypełniono zaliczki małżonka") + koniec() + QStringLiteral("zaliczki małżonka!"));
}

} // namespace orv::pit37
