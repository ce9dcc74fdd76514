// PIT-36 sections A and B: identifiers with their strike-out marks, the
// tax year, the manner of taxation, the filer's and the spouse's data and
// the flat-rate control boxes.
#include "returns/pit36/pit36_20rules.h"

#include "formmodel/engine/taxidcheck.h"
#include "formmodel/rules/aliases.h"
#include "formmodel/rules/identifiers.h"
#include "foundation/dates/daynumber.h"

#include <QDate>

namespace orv::pit36 {

namespace {

// The country is compared trimmed and in upper case, so " Polska " passes. An empty box or another
// spelling gives false, which switches off the checks meant for Polish addresses.
bool polska(TRek& r, int kraj) { return r.T(kraj).trimmed().toUpper() == QStringLiteral("POLSKA"); }

QString nieWypelniono(TRek& r, int n) { return QStringLiteral("Nie wypełniono poz.") + r.Nr(n) + u'.'; }

// Works on its own copy, so the box text stays as typed. "123-45 6" becomes "123456", and two
// spellings of one identifier compare equal.
QString bezSeparatorow(QString s) { return s.remove(u'-').remove(u' '); }

// The tax year defaults to 2014 and follows the PIT/D and the PIT/O.
void rokPodatkowy(TRek& r) {
    TPolaFormulPIT36_20& pf = r.pf;
    const double styczen = dayNumberFromDate(QDate(2014, 1, 1));
    // Read before the default goes in, so przed keeps what the box held on entry. For an empty box
    // it is 0, and then an annex with a date counts as different.
    const double przed = pf.GetDataCzas(5);
    if (przed == 0)
        pf.SetWynikData(styczen);
    // The last annex whose year differs gives it: the PIT/M annexes of
    // both columns, the PIT/D only when none of them did, then the PIT/O.
    double kandydat = 0;
    // Each call that finds a difference overwrites the earlier candidate, so the order of the
    // calls below decides which annex wins.
    auto rozny = [&](const QString& alias, int box) {
        const double d = pf.GetDataCzasEx(alias, box);
        if (d != przed)
            kandydat = d;
    };
    for (const auto& [wzor, ile] : {std::pair{pf.pitm, pf.ilepm}, std::pair{pf.pitmm, pf.ilepmm}})
        for (int n = 1; n <= ile && !wzor.isEmpty(); ++n)
            if (pf.TakEx(InsertAliasNumber(wzor, n), 0, TBits()))
                rozny(InsertAliasNumber(wzor, n), 2);
    if (pf.jestpd && kandydat == 0)
        rozny(pf.pitd, 3);
    if (pf.jestpo)
        rozny(pf.pito, 3);
    // A candidate of 0 means that no annex differs or that the differing date is empty, and
    // neither may replace the year of the return.
    if (kandydat != 0 && kandydat != przed)
        pf.SetWynikData(kandydat);
    const int rok = pf.Data_Rok(5);
    if (rok != 0 && rok != 2014)
        r.Blad1(QStringLiteral("W poz.") + r.Nr(5) + QStringLiteral(" wpisano nieprawidłowy rok. Formularz służy do "
                                                                   "rozliczenia ") +
                QStringLiteral("2014") + QStringLiteral(" roku."));
}

// Settles box 6 first and checks the spouse's PIT/ZG against it afterwards. When the mark has
// changed, the links between boxes are built anew, since they depend on the manner of taxation.
void sposobOpodatkowania(TRek& r) {
    TPolaFormulPIT36_20& pf = r.pf;
    const QString przed = r.T(6);
    // Looks for traces of a spouse: identifier or surname first, then amounts in the spouse's
    // column or the second option of boxes 37 to 40. The answer matters just in the last branch,
    // where no manner is marked.
    bool daneMalzonka = !r.Puste(2) || !r.Puste(24);
    if (!daneMalzonka)
        daneMalzonka = Dodatnia(r.Suma({90, 95, 97, 100, 106, 111, 116, 121, 126, 128, 138})) ||
                       r.Tak(37, {2}) || r.Tak(38, {2}) || r.Tak(39, {2}) || r.Tak(40, {2});
    // With the spouse's own return, or the taxpayer's PIT-37 beside this
    // one, the couple does not file jointly on this form.
    if (pf.ToJestP36_2 || pf.JestP36_2 || pf.JestP37_2 || pf.JestP37) {
        // This case comes first, so it overrides whatever manner the user marked.
        pf.SetWynikTak(Znaczniki({1}));
    } else if (r.JakisSposob()) {
        if (pf.jestpbm && r.Tak(6, {1, 4})) {
            r.Blad0(QStringLiteral("Niepotrzebnie załączono PIT/B małżonka. PIT/B małżonka należy odłączyć od zestawu."));
            r.NaPole(0);
        }
    } else {
        if (!daneMalzonka && pf.jestpo)
            daneMalzonka = Dodatnia(r.KEx(pf.pito, 35) + r.KEx(pf.pito, 49));
        // In a return still being filled in, the missing mark is reported once there is something
        // to tax: a spouse's figure or the taxpayer's own revenue. An untouched form stays quiet.
        if (r.Pelne() || daneMalzonka || Dodatnia(r.Suma({43, 48, 50, 53, 59, 64, 69, 74, 79, 81})))
            r.Blad1(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(6) +
                    QStringLiteral("! Należy zaznaczyć kwadrat w zależności od sposobu rozliczania podatku."));
    }
    if (pf.pzgm.jestpzg && r.Tak(6, {1, 4})) {
        r.Blad0(QStringLiteral("Niepotrzebnie załączono PIT/ZG małżonka. PIT/ZG małżonka należy odłączyć od zestawu."));
        r.NaPole(0);
    }
    // Comparing with the text saved on entry also catches a mark set by the code above, not just
    // one changed by the user. The old links are dropped before the new ones are made.
    if (r.T(6) != przed || r.zm == 6) {
        pf.ClearLinks();
        pf.CreateLinks();
    }
}

// Called for every box and sorts by number. It stays silent while one of the three filling flags
// is up, because half-entered data would raise messages about boxes still to come.
void daneOsobowe(TRek& r) {
    const int n = r.nr;
    if (r.pf.czyTrwaTwformul || r.pf.czyTrwaWpisDanych || r.pf.czyTrwaDolDoGl)
        return;
    const bool pusty = r.Puste(n);
    if (n == 2 && !pusty && r.Tak(6, {1, 4}))
        r.Blad0(QStringLiteral("W poz.") + r.Nr(2) + QStringLiteral(" wpisano identyfikator podatkowy małżonka.") +
                QStringLiteral(" Należy usunąć ten identyfikator lub zaznaczyć kwadrat 2 lub 3 w poz.") + r.Nr(6) +
                u'!');
    // The filer's data stay typed boxes: written back as their own result
    // they would count as computed, and Tab would pass over them.
    if (n == 9 || (n >= 11 && n <= 23)) {
        // Boxes 15 to 17 are required for an address in Poland, as box 14 tells. Boxes 18 and 20
        // may stay empty, and box 9 has its own message in the switch of the caller.
        if (r.Pelne() && pusty &&
            (n == 11 || n == 12 || n == 13 || n == 14 || n == 19 || n == 21 || n == 22 || n == 23 ||
             (n >= 15 && n <= 17 && polska(r, 14))))
            r.Blad0(nieWypelniono(r, n));
    }
    if (n < 24 || n > 36)
        return;
    // Superfluous spouse data are reported at once, whereas missing data wait for Pelne() below.
    if (!pusty && r.Tak(6, {1, 4}))
        r.Blad0(QStringLiteral("Wpisano dane małżonka w poz.") + r.Nr(n) +
                QStringLiteral(". Należy usunąć dane małżonka lub zaznaczyć kwadrat 2 lub 3 w poz.") + r.Nr(6) + u'!');
    if (!pusty || !r.Pelne())
        return;
    // Option 2 asks for the full set, with 28 to 30 added when box 27 says Poland; option 3 asks
    // for 24 to 26. So an empty box 28 with a Polish address is reported under option 2 and passed
    // over under option 3. Boxes 31 and 33 are not demanded.
    const bool wymagane2 = (n >= 24 && n <= 27) || n == 32 || (n >= 34 && n <= 36);
    const bool wymagane2PL = n >= 28 && n <= 30 && polska(r, 27);
    if ((r.Tak(6, {2}) && (wymagane2 || wymagane2PL)) || (r.Tak(6, {3}) && n >= 24 && n <= 26))
        r.Blad0(nieWypelniono(r, n));
}

// A code is tested against the Polish pattern when the country box says Poland; foreign codes and
// empty boxes pass.
void kodPocztowy(TRek& r, int pole, int kraj) {
    if (!r.Puste(pole) && polska(r, kraj) && !IsValidPostCode(r.T(pole)))
        r.Blad0(QStringLiteral("Niepoprawny kod pocztowy w poz. ") + r.Nr(pole) + u'.');
}

} // namespace

// The three calls before the switch run for every box and pick their own numbers, so a box can get
// both a general check there and its special one below.
void SprawdzDaneIZalacznikiPIT36(TRek& r) {
    SumyKolumnPIT36(r);
    SprawdzZalacznikiPIT36(r);
    daneOsobowe(r);
    switch (r.nr) {
    case 1:
        CheckTaxIdFieldWithMarks(&r.pf, 1, 13, r.pf.ToJestP36_2 ? QStringLiteral("małżonka") : QStringLiteral("podatnika"),
                                 true, 411, 412);
        break;
    case 2:
        CheckTaxIdFieldWithMarks(&r.pf, 2, 26, QStringLiteral("małżonka"), r.Wspolnie(), 413, 414);
        // The test for an empty box 2 keeps two missing identifiers from being taken for the same
        // one.
        if (!r.Puste(2) && bezSeparatorow(r.T(2)) == bezSeparatorow(r.T(1)))
            r.Blad0(QStringLiteral("Identyfikator podatkowy małżonka jest taki sam jak podatnika. Należy poprawić "
                                   "identyfikator podatnika lub małżonka."));
        break;
    case 5: rokPodatkowy(r); break;
    case 6: sposobOpodatkowania(r); break;
    case 8:
        if (r.Tak(8, {1}) && r.Tak(6, {1, 4}))
            r.Blad1(QStringLiteral("Nie należy zaznaczać kwadratu w poz.") + r.Nr(8) + u'.');
        break;
    case 9:
        if (r.Pelne() && r.Puste(9))
            r.Blad0(QStringLiteral("W poz.") + r.Nr(9) + QStringLiteral(" nie wpisano nazwy urzędu."));
        UrzadSpozaWykazu(r.pf, 9);
        break;
    case 10:
        // A return being made is filed, not corrected, until the user says
        // otherwise.
        if (r.pf.czyTrwaTwformul && !r.Tak(10, {1, 2}))
            r.pf.SetTekst(10, QStringLiteral("01"));
        if (r.Pelne() && !r.Tak(10, {1, 2}))
            r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(10) + u'.');
        break;
    case 13: FillBirthDateFromPESEL(r.pf, 13, 1); break;
    case 22: kodPocztowy(r, 22, 14); break;
    case 25:
        // First name and surname must both match, ignoring case, before the spouse is taken for a
        // copy of the taxpayer. A shared surname alone is normal.
        if (!r.Puste(24) && r.T(25).toUpper() == r.T(12).toUpper() && r.T(24).toUpper() == r.T(11).toUpper())
            r.Blad0(QStringLiteral("Nazwisko i imię małżonka są takie same jak podatnika. Należy poprawić dane "
                                   "podatnika lub małżonka."));
        break;
    case 26: FillBirthDateFromPESEL(r.pf, 26, 2); break;
    case 35: kodPocztowy(r, 35, 27); break;
    case 39:
        // An attached PIT/Z is justified by a mark in box 39 or box 40. The exempt income of boxes
        // 58 and 105, tested further down, needs the mark in box 39 itself. The four tests are
        // independent, so several messages can appear together.
        if (r.Pelne() && !r.Tak(39, {1}) && !r.Tak(40, {1}) && r.pf.jestpz)
            r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(39) + u'/' + r.Nr(40) +
                    QStringLiteral(" lub niepotrzebnie dołączono do zestawu PIT/Z podatnika."));
        if (r.Pelne() && !r.Tak(39, {2}) && !r.Tak(40, {2}) && r.pf.jestpzm)
            r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(39) + QStringLiteral("a/") + r.Nr(40) +
                    QStringLiteral("a lub niepotrzebnie dołączono do zestawu PIT/Z małżonka."));
        if (r.Pelne() && !r.Tak(39, {1}) && !r.K(58).isZero())
            r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(39) + QStringLiteral(" lub ") +
                    QStringLiteral("niepotrzebnie wpisano dochód objęty zwolnieniem w poz.") + r.Nr(58) + u'.');
        if (r.Pelne() && !r.Tak(39, {2}) && !r.K(105).isZero() && r.Wspolnie())
            r.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz.") + r.Nr(39) + QStringLiteral("a lub ") +
                    QStringLiteral("niepotrzebnie wpisano dochód objęty zwolnieniem w poz.") + r.Nr(105) + u'.');
        break;
    case 201:
    case 202:
        // The limit stands two boxes earlier: 201 is held against 199 and 202 against 200.
        if (Przekracza(r.K(r.nr), r.K(r.nr - 2)))
            r.Blad1(QStringLiteral("Kwota z poz.") + r.Nr(r.nr) + QStringLiteral(" przekracza kwotę z poz.") +
                    r.Nr(r.nr - 2) + u'.');
        break;
    default: break;
    }
}

} // namespace orv::pit36
