// The calculation routine of the payment order: one rule per box in the
// order of the form, then the checks of the full pass.
#include "annexes/payment/uspw_2.h"
#include "annexes/payment/uspwrules.h"

#include "formmodel/engine/scopeexit.h"
#include "formmodel/rules/identifiers.h"

namespace orv {

using namespace uspw;

namespace {

// Calculates one box of the payment order per call: a rule fills or corrects the box, then a
// second step reports what is still missing. Values come from the attached return when there is
// one, otherwise from what the user typed and from one-time boxes (801-805, 810, 811) that are
// emptied once read. The number of the changed box decides which way data flows, so a typed office
// looks up the account and a typed account looks up the office. Boxes 900 and 910 carry the
// payment mode and the last amount taken from the return between calls.
const QString kKonto = QStringLiteral("Numer rachunku bankowego w poz.");

// The state of one call: the calculator, the box being calculated (nr) and the box whose change
// started it (zm). TZ and KZ take item numbers of the order, not boxes of the return; GetNr
// translates them.
struct R {
    TPolaformulUSPW_2& pf;
    uint16_t nr, zm;
    QString T(int n) { return pf.GetTekst(n); }
    bool Puste(int n) { return pf.GetPuste(uint16_t(n)); }
    // The attached return's item.
    QString TZ(int item) { return pf.GetTekstEx(pf.pit, pf.GetNr(item)); }
    Currency KZ(int item) { return pf.GetKwotaEx(pf.pit, pf.GetNr(item)); }
    // True for a transfer only. An empty box 900, the mode not yet known, counts as not a
    // transfer, so the rules for the payer's account stay off.
    bool Przelew() { return T(900) == QStringLiteral("1"); }
};

QString bez(QString s, std::initializer_list<QChar> znaki) {
    for (QChar c : znaki)
        s.remove(c);
    return s;
}

// The old shape is any text that CheckBankAccount does not take for an account. It keeps its
// dashes, because the digit after the last one is the subaccount.
bool staryKsztalt(const QString& konto) { return CheckBankAccount(konto) == kAccountNotAccount; }

// The office the user chose is written into the return and kept there.
void urzadDoZeznania(R& r, const QString& urzad) {
    if (!r.pf.CzyAliasy() || urzad.isEmpty())
        return;
    const int pole = r.pf.GetNr(1);
    // Equal texts end here, so the return is written and synchronised only when its office really
    // changes.
    if (r.pf.GetTekstEx(r.pf.pit, pole) == urzad)
        return;
    r.pf.SetTextEx(r.pf.pit, pole, urzad);
    r.pf.SynchornizujDane(r.pf.pit, pole);
}

// Finds the office from the account without its subaccount: "123-45-3" is looked up as "123-45",
// and a lone closing dash is dropped too. An unknown account leaves box 1 and the return as they
// were.
void urzadWgKonta(R& r, QString konto) {
    if (konto.endsWith(u'-'))
        konto.chop(1);
    else if (konto.size() >= 2 && konto.at(konto.size() - 2) == u'-')
        konto.chop(2);
    QString urzad = USPWTaxOfficeByAccount(konto);
    // A full 26-digit number is tried again with the 17 digits after the first two, leaving out
    // the last seven, where the subaccount lies.
    if (urzad.isEmpty() && Digits(konto).size() == 26)
        urzad = USPWTaxOfficeByAccount(Digits(konto).mid(2, 17));
    if (urzad.isEmpty())
        return;
    r.pf.SetTekst(1, urzad);
    urzadDoZeznania(r, urzad);
}

// Box 1 can be set by the linked office, the attached return or the account typed in box 3. The
// account lookup comes last, so an office found by a typed account replaces what the earlier steps
// put there.
void urzad(R& r) {
    TPolaformulUSPW_2& pf = r.pf;
    if ((!r.Puste(810) || !r.Puste(811)) && r.Puste(1)) {
        pf.SetWynikTekst(r.T(810));
        pf.SetTekst(3, r.T(811));
    }
    // The linked office is taken once; cleared here, as reading the boxes
    // would calculate them first.
    for (int n : {810, 811})
        if (!r.Puste(n))
            pf.SetTekst(n, QString());
    if (pf.CzyAliasy()) {
        if (r.zm == 1) {
            // The user's office wins: it goes into the return, and its
            // account (or none, for the user to type) into box 3.
            urzadDoZeznania(r, r.T(1));
            pf.SetTekst(3, OfficeAccountFor(USPWAccountByTaxOffice(r.T(1)), r.T(12)));
        } else if (r.TZ(1) != r.T(1)) {
            const QString zZeznania = r.TZ(1);
            // Another office than before: the account of the old one would
            // send the money astray, so without one of its own box 3 is left
            // for the user to type.
            const bool innyUrzad = !r.Puste(1);
            pf.SetWynikTekst(zZeznania);
            const QString konto = USPWAccountByTaxOffice(zZeznania);
            if (!konto.isEmpty())
                pf.SetTekst(3, OfficeAccountFor(konto, SymbolFormularzaUSPW(pf.jakiPIT)));
            else if (innyUrzad)
                pf.SetTekst(3, QString());
        }
    }
    if (r.zm == 3)
        urzadWgKonta(r, r.T(3));
}

// Cleans box 3, completes its subaccount from the symbol in box 12, and checks the result only in
// the error pass. An account of the new shape loses its dashes as well as its spaces.
void kontoUrzedu(R& r) {
    TPolaformulUSPW_2& pf = r.pf;
    const QString symbol = r.T(12);
    QString konto = bez(r.T(3), {u' '});
    const bool stary = staryKsztalt(konto);
    if (!stary)
        konto = bez(konto, {u'-'});
    if (konto != r.T(3))
        pf.SetWynikTekst(konto);
    // With a return attached this is skipped, as the rule of box 1 has already written the account
    // for the chosen office.
    if (r.zm == 1 && !pf.CzyAliasy()) {
        const QString a = USPWAccountByTaxOffice(r.T(1));
        if (!a.isEmpty()) {
            konto = OfficeAccountFor(a, symbol);
            pf.SetWynikTekst(konto);
        }
    }
    // A subaccount is recognised by a dash in the last place but one: "123-3" is complete, while
    // "123" and "123-" still get one here. A new-shape number is incomplete at 17 digits.
    if (stary && !konto.isEmpty() && (konto.size() < 2 || konto.at(konto.size() - 2) != u'-')) {
        if (r.zm == 3)
            urzadWgKonta(r, konto);
        if (konto.endsWith(u'-'))
            konto.chop(1);
        konto = WithSubaccount(konto, symbol, false);
        pf.SetWynikTekst(konto);
    } else if (!stary && konto.size() == 17) {
        if (r.zm == 3)
            urzadWgKonta(r, konto);
        konto = WithSubaccount(konto, symbol, true);
        pf.SetWynikTekst(konto);
    }
    if (!pf.SprawdzanieBledow())
        return;
    // Read again, because the steps above may have rewritten the box since konto was filled.
    konto = r.T(3);
    if (konto.isEmpty()) {
        if (!r.Puste(1) && USPWAccountByTaxOffice(r.T(1)).isEmpty())
            pf.Info0(QStringLiteral("Spis urzędów programu nie zawiera numeru rachunku urzędu z poz.1 - numer rachunku "
                                    "należy przepisać z informacji urzędu do poz.3."));
        return;
    }
    const bool staryT = staryKsztalt(konto);
    if (!IsAccountNumberAcceptable(konto) || (!staryT && konto.size() != 26)) {
        pf.Blad1(kKonto + QStringLiteral("3 jest niepoprawny!"));
        return;
    }
    if (staryT && (konto.size() < 2 || konto.at(konto.size() - 2) != u'-')) {
        pf.Blad1(QStringLiteral("Konto urzędu należy uzupełnić o numer subkonta:  -1  dla podatku CIT;  -2  dla "
                                "podatku VAT, AKC i od gier;  -3  dla podatku PIT;  -5  dla dochodów państwowych jedn. "
                                "budżet.;  -7  dla pozostałych dochodów z tyt. podatkowych i niepodat. należności "
                                "budżet.."));
        return;
    }
    // An empty code means that the symbol sets no subaccount, so there is nothing to compare.
    const QString kod = SubaccountCode(symbol, !staryT);
    if (!kod.isEmpty() && !konto.endsWith(kod))
        pf.Blad1(QStringLiteral("Błędne subkonto konta urzędu skarbowego wobec symbolu wpłaty w poz.12."));
}

// A square ticked in box 4 sets the payment mode. The member and box 900 change together, since
// ZapiszParam stores the member while the rules read the box; the flag makes the destructor save
// the choice.
void kwadratyWP(R& r) {
    TPolaformulUSPW_2& pf = r.pf;
    if (r.zm == 4 || r.zm == 6) {
        if (pf.Tak(4, {1})) {
            pf.przelewCzyWplata = 1;
            pf.SetTekst(900, QStringLiteral("1"));
            pf.zmienioneParametry = true;
        } else if (pf.Tak(4, {2})) {
            pf.przelewCzyWplata = 2;
            pf.SetTekst(900, QStringLiteral("2"));
            pf.zmienioneParametry = true;
        }
    }
    if (pf.Tak(4, {1, 2}))
        pf.Blad0(QStringLiteral("Kwardatów W/P nie należy skreślać. Pola skreśla bank."));
}

// The number is checked only for a transfer. In the other modes box 6 is just stripped of spaces
// and dashes.
void kontoZobowiazanego(R& r) {
    TPolaformulUSPW_2& pf = r.pf;
    const QString t = bez(r.T(6), {u' ', u'-'});
    if (!r.Przelew()) {
        pf.SetWynikTekst(t);
        return;
    }
    if (t != r.T(6))
        pf.SetTekst(6, t);
    if (!t.isEmpty() && !IsAccountNumberAcceptable(t))
        pf.Blad1(kKonto + QStringLiteral("6 jest niepoprawny!"));
}

// Rebuilds the payer's name and address from the return on each calculation of box 7. If the
// return yields no text, what the user typed stays.
void nazwaIAdres(R& r) {
    if (!r.pf.CzyAliasy())
        return;
    TDaneWplacajacego d;
    d.nazwisko = r.TZ(3);
    d.imie = r.TZ(4);
    d.ulica = r.TZ(5);
    d.nrDomu = r.TZ(6);
    d.nrLokalu = r.TZ(7);
    d.miejscowosc = r.TZ(8);
    d.kod = r.TZ(9);
    d.poczta = r.TZ(10);
    d.kraj = r.TZ(13);
    const QString t = NazwaIAdres(d);
    if (!t.isEmpty())
        r.pf.SetWynikTekst(t);
}

// The first filled source wins and also sets the type in box 10: with 802 and 803 both filled, box
// 9 gets 802 and box 10 gets "P". The others are emptied as well, so they cannot overwrite box 9
// later. An attached return then replaces the result.
void identyfikator(R& r) {
    TPolaformulUSPW_2& pf = r.pf;
    static const std::pair<int, const char*> zrodla[] = {
        {801, "N"}, {802, "P"}, {803, "R"}, {804, "1"}, {805, "2"}};
    bool wziety = false;
    for (const auto& [pole, typ] : zrodla) {
        if (r.Puste(pole))
            continue;
        if (!wziety) {
            pf.SetWynikTekst(r.T(pole));
            pf.SetTekst(10, QLatin1String(typ));
            wziety = true;
        }
        pf.SetTekst(pole, QString()); // the linked identifier is taken once
    }
    if (!pf.CzyAliasy())
        return;
    const QString id = bez(r.TZ(11).trimmed(), {u'-'});
    pf.SetWynikTekst(id);
    // An identifier of another kind leaves box 10 alone, so a type set earlier stays.
    const uint8_t rodzaj = TaxIdKind(id);
    if (rodzaj == kTaxIdNIP)
        pf.SetTekst(10, QStringLiteral("N"));
    else if (rodzaj == kTaxIdPESEL)
        pf.SetTekst(10, QStringLiteral("P"));
}

// Only N, P and R have a check digit to verify; types 1, 2 and 3 accept any text in box 9.
void typIdentyfikatora(R& r) {
    TPolaformulUSPW_2& pf = r.pf;
    if (r.Puste(10))
        return;
    const QChar typ = r.T(10).at(0).toUpper();
    if (!QStringLiteral("123NPR").contains(typ)) {
        pf.Blad1(QStringLiteral("Niepoprawny typ identyfikatora dokumentu."));
        return;
    }
    if (r.Puste(9))
        return;
    const QString id = r.T(9);
    QString blad;
    if (typ == u'N' && !IsValidNIP(id))
        blad = QStringLiteral("Cyfra kontrolna w identyfikatorze NIP jest błędna.");
    else if (typ == u'P' && !IsValidPESEL(id))
        blad = QStringLiteral("Cyfra kontrolna w numerze PESEL jest błędna.");
    else if (typ == u'R' && !IsValidREGON(id))
        blad = QStringLiteral("Cyfra kontrolna w numerze REGON jest błędna.");
    if (!blad.isEmpty()) {
        pf.Blad1(blad);
        // The rule runs for box 10, but the wrong number stands in box 9, so the error is moved
        // there.
        pf.SetNumerPolaOstBledu(9);
    }
}

// With a return attached the period is its year: 2023 gives "23R". A year of 0 means no date and
// leaves the box alone. Only a period typed by hand goes through CheckPeriod.
void okres(R& r) {
    TPolaformulUSPW_2& pf = r.pf;
    if (pf.CzyAliasy()) {
        const int rok = pf.GetDataCzasEx_(pf.pit, pf.GetNr(12), 1);
        if (rok != 0)
            pf.SetWynikTekst(QString::number(rok).mid(2, 2) + u'R');
        return;
    }
    const QString blad = CheckPeriod(r.T(11));
    if (!blad.isEmpty())
        pf.Blad1(blad);
}

void pola(R& r) {
    TPolaformulUSPW_2& pf = r.pf;
    switch (r.nr) {
    case 0: {
        // Box 910 holds the amount last taken from the return, so a change of box 5 counts as the
        // user's own only when the two differ. Without a return any change of box 5 counts.
        const bool inna = r.zm == 5 && (!pf.CzyAliasy() || pf.GetKwota(5) != pf.GetKwota(910));
        if ((pf.SprawdzanieBledow() && Dodatnia(pf.GetKwota(5))) || r.zm == 6 || r.zm == 7 || inna)
            pf.ReadSettings();
        pf.ZmianaKolPoruszania();
        break;
    }
    case 1: urzad(r); break;
    case 3: kontoUrzedu(r); break;
    case 4: kwadratyWP(r); break;
    case 5:
        if (pf.CzyAliasy()) {
            const Currency doZaplaty = r.KZ(2);
            pf.SetWynikKwota(doZaplaty);
            // Kept for the comparison made under box 0.
            pf.SetKwota(910, doZaplaty);
        }
        break;
    case 6: kontoZobowiazanego(r); break;
    case 7: nazwaIAdres(r); break;
    case 9: identyfikator(r); break;
    case 10: typIdentyfikatora(r); break;
    case 11: okres(r); break;
    case 12:
        if (pf.CzyAliasy())
            pf.SetWynikTekst(SymbolFormularzaUSPW(pf.jakiPIT));
        break;
    default: break;
    }
}

// Runs after the rules, so a box they have just filled is not reported. Box 6 is required only for
// a transfer, box 10 only when box 9 has an identifier, and a "?" in box 12 counts as missing.
void brakujace(R& r) {
    TPolaformulUSPW_2& pf = r.pf;
    if (!pf.SprawdzanieBledow())
        return;
    switch (r.nr) {
    case 1:
        if (r.Puste(1))
            pf.Blad0(QStringLiteral("Nie wpisano nazwy organu podatkowego - zgodnie z właściwością miejscową."));
        break;
    case 3:
        if (r.Puste(3))
            pf.Blad0(QStringLiteral("Nie wpisano numeru rachunku bankowego organu podatkowego."));
        break;
    case 5:
        if (pf.GetKwota(5).isZero())
            pf.Blad1(QStringLiteral("Nie wpisano kwoty."));
        break;
    case 6:
        if (r.Puste(6) && r.Przelew())
            pf.Blad0(QStringLiteral("Nie wpisano numeru rachunku bankowego zobowiązanego."));
        break;
    case 7:
        if (r.Puste(7))
            pf.Blad0(QStringLiteral("Nie wpisano nazwy i adresu zobowiązanego."));
        break;
    case 9:
        if (r.Puste(9))
            pf.Blad0(QStringLiteral("Nie wpisano numeru NIP lub identyfikatora uzupełniającego zobowiązanego."));
        break;
    case 10:
        if (r.Puste(10) && !r.Puste(9))
            pf.Blad0(QStringLiteral("Nie wpisano typu identyfikatora."));
        break;
    case 12:
        if (r.Puste(12) || r.T(12) == QStringLiteral("?"))
            pf.Blad0(QStringLiteral("Nie wpisano symbolu formularza lub płatności."));
        break;
    default: break;
    }
}

} // namespace

void ObliczeniaUSPW_2(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul) {
    auto* pf = dynamic_cast<TPolaformulUSPW_2*>(PolaFormul);
    if (!pf)
        return;
    // The flag belongs to the calculator and outlives this call, so its former value is put back
    // on every way out, early returns of the rules included.
    const bool org = pf->OrgValue();
    pf->SetOrgValue(true);
    ScopeExit restore{[&] { pf->SetOrgValue(org); }};
    R r{*pf, NrPola, NrPolaZmienianego};
    pola(r);
    brakujace(r);
}

} // namespace orv
