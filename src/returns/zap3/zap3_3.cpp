// ZAP-3: the PESEL from the set's returns, the country boxes, the checks of
// the addresses, the account and the signature marks, and the registration.
#include "returns/zap3/zap3_3.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/engine/taxidcheck.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/idformat.h"
#include "formmodel/rules/r2014countries.h"
#include "formmodel/rules/usadr.h"
#include "foundation/dates/daynumber.h"

#include <QDate>
#include <QRegularExpression>

namespace orv {

// Names the module itself; the second form of a set is recognised by another alias, in
// RefreshModuleVarsZap3_3.
const char kZAP3Symbol[] = "Zap3_3";

namespace {

QString nr(TPITFormulCalc& pf, int n) { return pf.NrPolaTx(n); }
// Blanks alone count as empty, here and in the checks built on this helper.
bool puste(TPITFormulCalc& pf, int n) { return pf.GetTekst(n).trimmed().isEmpty(); }
QString duze(TPITFormulCalc& pf, int n) { return pf.GetTekst(n).trimmed().toUpper(); }
bool polska(TPITFormulCalc& pf, int kraj) { return duze(pf, kraj) == QStringLiteral("POLSKA"); }
// Only the exact text 01 counts as a set mark; 00 and an empty box are both unset.
bool znak(TPITFormulCalc& pf, int n) { return pf.GetTekst(n) == QStringLiteral("01"); }
void nieWypelniono(TPITFormulCalc& pf, int n) { pf.Blad0(QStringLiteral("Nie wypełniono poz. ") + nr(pf, n) + u'.'); }

// Tells a foreign account by its prefix: two letters other than PL. The length test comes first,
// so reading the first two characters stays within the text. A number without a country prefix is
// not taken as foreign.
bool zagraniczny(TPITFormulCalc& pf) {
    const QString t = duze(pf, 35);
    return t.size() >= 10 && t.at(0).isLetter() && t.at(1).isLetter() && !t.startsWith(QStringLiteral("PL"));
}

// Fills box 1 from the returns in the set, then checks whatever the box holds. The main form looks
// for the taxpayer and the other for the spouse, who is in box 2 of a joint PIT-36 or PIT-37 or in
// box 1 of an _M copy.
void pesel(TPolaFormulZap3_3& pf) {
    struct Zrodlo {
        const char* alias;
        int pole;
    };
    static const Zrodlo podatnika[] = {
        {"PIT36_20", 1}, {"PIT37_20", 1}, {"PIT38_10", 1}, {"PIT39_6", 1}, {"P28_18", 1}};
    static const Zrodlo malzonka[] = {{"PIT36_20", 2},   {"PIT36_20_M", 1}, {"PIT37_20", 2}, {"PIT37_20_M", 1},
                                      {"PIT38_10_M", 1}, {"PIT39_6_M", 1},  {"P28_18_M", 1}};
    // Generic because the two tables differ in length. The order of a table is its priority: the
    // first return with a non-blank number ends the search, and its validity is tested only
    // afterwards.
    auto szukaj = [&pf](const auto& zrodla) {
        for (const Zrodlo& z : zrodla) {
            const QString a = QString::fromLatin1(z.alias);
            if (!pf.CzyJestAlias(a))
                continue;
            const QString t = pf.GetTekstEx(a, z.pole).trimmed();
            if (!t.isEmpty())
                return t;
        }
        return QString();
    };
    const QString znaleziony = pf.ToJestZAP3 ? szukaj(podatnika) : szukaj(malzonka);
    // An invalid or missing number leaves the user's entry alone, and an equal one is not written
    // again.
    if (IsValidPESEL(znaleziony) && znaleziony != pf.GetTekst(1))
        pf.SetWynikTekst(znaleziony);
    if (!puste(pf, 1) && !IsValidPESEL(pf.GetTekst(1)))
        pf.Blad1(QStringLiteral("W poz. ") + nr(pf, 1) + QStringLiteral(" wpisano błędny numer PESEL."));
}

// The tests run from coarse to fine and report one error at most. Anything up to 13 characters
// stops at the first, which also lets the next one read two characters.
void rachunek(TPITFormulCalc& pf) {
    if (puste(pf, 35))
        return;
    const QString t = duze(pf, 35);
    if (t.size() <= 13)
        pf.Blad0(QStringLiteral("Numer rachunku w poz. ") + nr(pf, 35) + QStringLiteral(" ma zbyt mało znaków."));
    else if (!t.at(0).isLetter() || !t.at(1).isLetter())
        pf.Blad0(QStringLiteral("Numer rachunku w poz. ") + nr(pf, 35) +
                 QStringLiteral(" powinien zaczynać się od dwuliterowego kodu kraju."));
    else if (!IsAccountNumberAcceptable(t) && (puste(pf, 32) || polska(pf, 32)))
        pf.Blad0(QStringLiteral("Numer rachunku w poz. ") + nr(pf, 35) + QStringLiteral(" wydaje się niepoprawny."));
}

void krajZeSpisu(TPITFormulCalc& pf, int n) {
    if (!puste(pf, n) && !IsCountryName(pf.GetTekst(n)))
        pf.Blad0(QStringLiteral("Program nie potrafi rozpoznać nazwy państwa  w poz. ") + nr(pf, n) +
                 QStringLiteral(". Proszę wybrać nazwę państwa z dołączonego spisu."));
}

// Both ends of the range are included.
bool ktorykolwiek(TPITFormulCalc& pf, int od, int doPola) {
    for (int n = od; n <= doPola; ++n)
        if (!puste(pf, n))
            return true;
    return false;
}

// Box 99 belongs to the account data although its number lies outside 32-35.
bool daneRachunku(TPITFormulCalc& pf) { return ktorykolwiek(pf, 32, 35) || !puste(pf, 99); }

// Looks for missing, superfluous and contradictory entries. ObliczeniaZap3_3 calls it only during
// error checking, so a form still being filled in does not raise these messages.
void pelne(TPITFormulCalc& pf, int n) {
    switch (n) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 12:
    case 14:
    case 15:
    case 41:
        if (puste(pf, n))
            nieWypelniono(pf, n);
        break;
    case 8:
    case 9:
    case 10:
        // These parts of the address are required only in Poland, so the country in box 7 decides;
        // 23-25 depend on box 22 in the same way.
        if (puste(pf, n) && (polska(pf, 7) || duze(pf, 7) == QStringLiteral("PL")))
            nieWypelniono(pf, n);
        break;
    case 23:
    case 24:
    case 25:
        if (puste(pf, n) && (polska(pf, 22) || duze(pf, 22) == QStringLiteral("PL")))
            nieWypelniono(pf, n);
        break;
    default: break;
    }
    // The correspondence address is optional as a whole, but one entry anywhere in 22-31 makes
    // these four boxes required.
    if ((n == 22 || n == 27 || n == 29 || n == 30) && puste(pf, n) && ktorykolwiek(pf, 22, 31))
        nieWypelniono(pf, n);
    if (n == 22) {
        bool taki = true;
        // Compares ten pairs, from 22 with 7 up to 31 with 16, ignoring case and outer blanks. The
        // first blank or differing box ends the loop, and no message follows.
        for (int i = 0; i < 10 && taki; ++i)
            taki = !puste(pf, 22 + i) && duze(pf, 22 + i) == duze(pf, 7 + i);
        if (taki)
            pf.Blad0(QStringLiteral("Adres do korespondencji jest taki sam jak adres zamieszkania, w takim przypadku nie "
                                    "wypełnia się części B.3.2."));
    }
    // The country of the bank is needed for a foreign account and must stay empty for a Polish
    // one, so both a missing and a needless entry are reported.
    if (n == 32) {
        if (zagraniczny(pf) && puste(pf, 32) && daneRachunku(pf))
            nieWypelniono(pf, 32);
        else if (duze(pf, 32) == QStringLiteral("PL") || polska(pf, 32))
            pf.Blad0(QStringLiteral("Niepotrzebnie wypełniono poz. ") + nr(pf, 32) + u'.');
    }
    if (n >= 33 && n <= 35 && puste(pf, n) && daneRachunku(pf))
        pf.Blad0(QStringLiteral("Nie wypełniono poz. ") + nr(pf, n) +
                 QStringLiteral(" pomimo podania innych danych w części B.4."));
    if (n == 99 && puste(pf, 99) && !puste(pf, 32))
        nieWypelniono(pf, 99);
    // Box 110 marks a representative and 111 the person filing; the checks of 37-40 and of the
    // signature in 42 depend on which one is set.
    const bool przedstawiciel = znak(pf, 110), skladajacy = znak(pf, 111);
    if (n >= 37 && n <= 40) {
        // With both marks set, an empty box is still reported as missing, but a filled one is not
        // called superfluous.
        if (puste(pf, n) && przedstawiciel)
            nieWypelniono(pf, n);
        else if (!puste(pf, n) && skladajacy && !przedstawiciel)
            pf.Blad0(QStringLiteral("Niepotrzebnie wypełniono poz. ") + nr(pf, n) + u'.');
    }
    if (n == 42 && !puste(pf, 42)) {
        if (przedstawiciel && !skladajacy)
            pf.Blad0(QStringLiteral("W poz. ") + nr(pf, 42) +
                     QStringLiteral(" osoba reprezentująca składającego powinna złożyć własnoręczny podpis."));
        else if (skladajacy && !przedstawiciel)
            pf.Blad0(QStringLiteral("W poz. ") + nr(pf, 42) + QStringLiteral(" składający powinien złożyć własnoręczny podpis."));
    }
    // Exactly one of the two marks is expected. The conflict is reported at box 110 alone, so the
    // same message does not appear again at 111.
    if (n == 110) {
        if (przedstawiciel && skladajacy)
            pf.Blad0(QStringLiteral("Skreślono jednocześnie poz. ") + nr(pf, 110) + QStringLiteral(" i poz. ") +
                     nr(pf, 111) + u'.');
        else if (!przedstawiciel && !skladajacy)
            pf.Blad0(QStringLiteral("Nie skreślono żadnej możliwości: poz. ") + nr(pf, 110) + QStringLiteral(" lub poz. ") +
                     nr(pf, 111) + u'.');
    }
}

// Runs for box number 0, before the single boxes matter, and rewrites entries that depend on what
// the user has just changed.
void krokFormularza(TPITFormulCalc& pf, int zm) {
    // 126 and 127 only pass a value on to 39. The text is copied before both are cleared; if both
    // were filled, 126 wins, since 127 is already empty when its turn comes.
    for (int n : {126, 127}) {
        if (puste(pf, n))
            continue;
        pf.SetTekst(39, pf.GetTekst(n));
        pf.SetTekst(126, QString());
        pf.SetTekst(127, QString());
    }
    // The mark changed last wins: setting 100 while 101 is set turns 101 to 00, and the other way
    // round.
    if ((zm == 100 || zm == 101) && znak(pf, 100) && znak(pf, 101))
        pf.SetTekst(zm == 100 ? 101 : 100, QStringLiteral("00"));
    // Only the country box just edited is converted, and it is written back only if the text
    // really changes.
    if (zm == 7 || zm == 22 || zm == 32) {
        const QString t = CountryFromCode(pf.GetTekst(zm));
        if (t != pf.GetTekst(zm))
            pf.SetTekst(zm, t);
    }
}

} // namespace

// Turns a two-letter code, in either case, into the country's name in capitals. Other text,
// including an unknown code, comes back in capitals with its outer blanks kept.
QString CountryFromCode(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() == 2) {
        const TCountry* kraje = Countries();
        for (int i = 0; i < kCountryCount; ++i)
            if (t.compare(QString::fromUtf16(kraje[i].code), Qt::CaseInsensitive) == 0)
                return QString::fromUtf16(kraje[i].name).toUpper();
    }
    return text.toUpper();
}

// Every alias except ZAP3_MAL, compared without regard to case, counts as the main form.
void RefreshModuleVarsZap3_3(TPolaFormulZap3_3& pf) {
    pf.ToJestZAP3 = pf.AliasSymbol().compare(QStringLiteral("ZAP3_MAL"), Qt::CaseInsensitive) != 0;
    pf.ToJestZAP3_M = !pf.ToJestZAP3;
}

// The main form links its boxes under groups 1 and 3, the other under 2 and 4, so the data of the
// two persons stay apart. The flag must be set before this runs, as a non-empty list prevents a
// second attempt. The correspondence address, 22-31, is not linked.
void TPolaFormulZap3_3::CreateLinks() {
    if (FieldLinkList.Count() > 0)
        return;
    const QString p = ToJestZAP3 ? QStringLiteral("1") : QStringLiteral("2");
    AddLinks({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, p);
    AddLinks({32, 33, 34, 35, 99, 36, 37, 38, 100, 101, 39, 40, 41, 110, 111},
             ToJestZAP3 ? QStringLiteral("3") : QStringLiteral("4"));
    // E-mail addresses keep the letter case in which they were typed.
    if (TFormulField* f = GetDajPole(19))
        f->NoUpperCase = true;
}

void ObliczeniaZap3_3(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul) {
    auto* pf = dynamic_cast<TPolaFormulZap3_3*>(PolaFormul);
    if (!pf)
        return;
    const int n = NrPola;
    switch (n) {
    case 0: krokFormularza(*pf, NrPolaZmienianego); break;
    case 1: pesel(*pf); break;
    case 4:
        // When the user picks the head of an office, the box is changed to the office itself, with
        // the account number as the key between the two tables. FormatowanieZap3_3 goes the
        // opposite way, so the two have to be changed together.
        if (NrPolaZmienianego == 4 && !puste(*pf, 4)) {
            const QString urzad = TaxOfficeByAccount(AccountByTaxOfficeHead(pf->GetTekst(4)));
            if (!urzad.isEmpty())
                pf->SetWynikTekst(urzad);
        }
        break;
    case 15:
    case 30:
        // The Polish pattern applies only with Poland as the country: box 15 is paired with
        // country 7 and box 30 with 22.
        if (!puste(*pf, n) && polska(*pf, n == 15 ? 7 : 22) && !IsValidPostCode(pf->GetTekst(n)))
            pf->Blad0(QStringLiteral("Niepoprawny kod pocztowy w poz. ") + nr(*pf, n) + u'.');
        break;
    case 19:
        if (!puste(*pf, 19) && !IsValidEmail(pf->GetTekst(19)))
            pf->Blad1(QStringLiteral("Wpisany w poz. ") + nr(*pf, 19) + QStringLiteral(" e-mail wydaje się niepoprawny."));
        break;
    case 35: rachunek(*pf); break;
    case 39:
        if (!puste(*pf, 39))
            CheckTaxIdFieldWithMarks(pf, 39, 0, QStringLiteral("osoby reprezentującej składającego"), true, 100, 101);
        break;
    case 100:
    case 101: {
        const QString id = pf->GetTekst(39);
        const bool jestPesel = IsValidPESEL(id), jestNip = IsValidNIP(id);
        // A valid identifier in 39 sets both marks: a PESEL gives 01 in box 100 and 00 in 101, a
        // NIP the reverse. For a NIP at 101 both sides of the comparison are false, hence 01. With
        // neither valid, the user's marks stay.
        if (jestPesel || jestNip)
            pf->SetWynikTekst((n == 100) == jestPesel ? QStringLiteral("01") : QStringLiteral("00"));
        break;
    }
    default: break;
    }
    // An unrecognised country is reported in every calculation, not only during error checking.
    if (n == 7 || n == 22 || n == 32)
        krajZeSpisu(*pf, n);
    if (pf->SprawdzanieBledow())
        pelne(*pf, n);
}

void FormatowanieZap3_3(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul) {
    if (!polaFormul)
        return;
    TPITFormulCalc& pf = *polaFormul;
    const int zm = nrPolaZmienianego;
    switch (nrPola) {
    case 4: {
        const QString szef = TaxOfficeHeadByAccount(AccountByTaxOffice(pf.GetTekst(4)));
        if (!szef.isEmpty())
            pf.SetWynikTekst(szef);
        break;
    }
    case 35:
        // Cleans the number only after a change of this box or when no particular box was changed:
        // "pl 12-34" becomes "PL1234".
        if (zm == 35 || zm == 0) {
            QString t = pf.GetTekst(35).toUpper();
            t.remove(QRegularExpression(QStringLiteral("[ \\-./]")));
            pf.SetWynikTekst(t);
        }
        break;
    case 39:
        // Kind 2 is the NIP, the only identifier regrouped here; other text stays as entered.
        if (TaxIdKind(pf.GetTekst(39)) == 2)
            pf.SetWynikTekst(FormatNIP(pf.GetTekst(39), 0));
        break;
    case 100:
    case 101: ZnacznikiParyIdentyfikatora(pf, nrPola, 100, 39); break;
    case 600:
        if (zm == 600 || zm == 0)
            FormatujNumerReferencyjny(pf, 600);
        break;
    default: break;
    }
}

// Answers that need no form come first, so they work with a null pointer too; the codes after the
// cast read the form and give an empty answer without one.
QVariant InfoProcOldZap3_3(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola) {
    static const TModuleInfo modul{kZAP3Symbol, nullptr, "ZAP3",
                                   "ZAP-3(3) Zgłoszenie aktualizacyjne osoby fizycznej będącej podatnikiem", "ZAP-3",
                                   30};
    switch (Nr) {
    case 0: return QStringLiteral("01");
    case 3: return QStringLiteral("ZAP-3(3)");
    case 13: return QStringLiteral("Zgłoszenie ZAP");
    case 28: return 2;
    // The date is handed over as a day number, not as a QDate.
    case 36: return int(dayNumberFromDate(QDate(2014, 12, 1)));
    // One table (50) of 13 numbers (52): the boxes 4-16 of the office,
    // the name and the address that the update takes over from the
    // person's return (51).
    case 50: return 1;
    case 51: {
        QVariantList boxes;
        // Must yield as many boxes as code 52 reports: 4 to 16 makes 13.
        for (int n = 4; n <= 16; ++n)
            boxes.append(n);
        return boxes;
    }
    case 52: return 13;
    default: break;
    }
    const QVariant oModule = ModuleInfoAnswer(modul, Nr);
    if (!oModule.isNull())
        return oModule;
    auto* pf = dynamic_cast<TPolaFormulZap3_3*>(PolaFormul);
    if (!pf)
        return {};
    switch (Nr) {
    // The year and the month of the form both come from the date in box 41.
    case 10: return int(pf->Data_Rok(41));
    case 12: return int(pf->Data_Mies(41));
    case kInfoDefCaption:
        return pf->TworzOpis(QStringLiteral("ZAP-3 - ") + pf->GetTekst(5) + u' ' + pf->GetTekst(6));
    case kInfoCalcOrder:
        // 99 is worked out among the account boxes, between 35 and 36, and the marks 100 and 101
        // before the identifier in 39.
        return pf->TworzTabKolejnosci({{1, 35}, {99, 99}, {36, 38}, {100, 101}, {126, 127}, {39, 42}, {110, 111}, {600, 600}});
    case kInfoTabOrder: {
        // The cursor follows the same sequence but skips 100, 101, 126, 127 and 600, which the
        // calculation order does include.
        QVector<uint16_t> t;
        for (uint16_t n = 1; n <= 35; ++n)
            t << n;
        t << 99;
        for (uint16_t n = 36; n <= 42; ++n)
            t << n;
        t << 110 << 111;
        return pf->TworzTabKolejnosci2(t);
    }
    case kInfoSelectList:
        if (NrPola == 4) {
            // The list offers the heads of the offices, which case 4 of the calculation then turns
            // into the office.
            const TTabWyboruDyn& urzedy = TaxOfficeHeadTable();
            return pf->TworzTabWyboru0(urzedy.constData(), TaxOfficeHeadTableCount());
        }
        if (NrPola == 7 || NrPola == 22 || NrPola == 32)
            return pf->TworzTabWyboru0(CountryChoiceTable().constData(), CountryChoiceTableHigh() + 1);
        return {};
    case kInfoRefreshVars: RefreshModuleVarsZap3_3(*pf); return {};
    default: return {};
    }
}

// The factory must create TPolaFormulZap3_3, the class to which the calculation and information
// routines cast.
bool RegisterZap3_3() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaZap3_3;
    def.Formatowanie = FormatowanieZap3_3;
    def.InfoProcOld = InfoProcOldZap3_3;
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulZap3_3>;
    return RegisterReturnModule(def);
}

} // namespace orv
