// The payment order's rules as tables: sub-accounts and office accounts,
// the period box, the amount in words, the payer's address and the lines
// of 27 characters.
#include "annexes/payment/uspwrules.h"
#include "formmodel/rules/identifiers.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::uspw;

namespace {

// The PIT account of the tax office in Lubin as published (Dz. Urz. Min.
// Fin. 2013 poz. 52): bank and base 10101674002088222, sub-account 3000000.
const QString kLubinPIT = QStringLiteral("33101016740020882223000000");
// Seventeen digits: a whole NRB is two check digits, these 17 and a sub-account of seven, 2 + 17 +
// 7 = 26.
const QString kLubinBaza = QStringLiteral("10101674002088222");

// The flag picks the form of the answer: true gives the seven digits that go inside an NRB, false
// the short suffix with its dash for an account in the old form. Case does not matter (pit-28),
// and a symbol outside the groups gives an empty code in both forms. GL has to match whole, since
// GL-1 gets nothing.
TEST(UspwSubaccount, FollowsTheGroupOfThePaymentSymbol) {
    const struct {
        const char* symbol;
        const char* nrb;
        const char* old;
    } rows[] = {
        {"PIT-37", "3000000", "-3"}, {"pit-28", "3000000", "-3"}, {"CIT-8", "1000000", "-1"},
        {"VAT-7", "2000000", "-2"},  {"GL", "2000000", "-2"},     {"GL-1", "", ""},
        {"PCC-3", "7000000", "-7"},  {"SD", "7000000", "-7"},     {"ZUS", "", ""},
        {"", "", ""},
    };
    // EXPECT lets the loop run on after a failed row, and the trace names the symbol that failed.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.symbol);
        EXPECT_EQ(SubaccountCode(QString::fromLatin1(r.symbol), true), QLatin1String(r.nrb));
        EXPECT_EQ(SubaccountCode(QString::fromLatin1(r.symbol), false), QLatin1String(r.old));
    }
}

TEST(UspwSubaccount, CompletesAnOfficeAccountToAValidNrb) {
    // The check digits are worked out here, not copied. Base, sub-account 3000000, then 2521 for
    // PL and 00 leave 65 when divided by 97, and 98 - 65 = 33, the first two digits of kLubinPIT.
    EXPECT_EQ(WithSubaccount(kLubinBaza, QStringLiteral("PIT-37"), true), kLubinPIT);
    // No published number to compare with for VAT, so the result only has to pass the check digit
    // test.
    EXPECT_EQ(CheckBankAccount(WithSubaccount(kLubinBaza, QStringLiteral("VAT-7"), true)), kAccountValid);
    // With no sub-account for the symbol the base comes back as it was, still 17 digits and
    // without check digits.
    EXPECT_EQ(WithSubaccount(kLubinBaza, QStringLiteral("ZUS"), true), kLubinBaza);
    // In the old form the suffix is simply appended and the dashes inside the account stay. The
    // bare group name PIT is enough to choose -3.
    EXPECT_EQ(WithSubaccount(QStringLiteral("10101674-2088222"), QStringLiteral("PIT"), false),
              QStringLiteral("10101674-2088222-3"));
}

// OfficeAccountFor takes no flag, so it has to tell from the account itself whether anything is
// still to be added.
TEST(UspwSubaccount, DirectoryAccountIsCompletedOnceWhateverItsForm) {
    // A whole NRB in the directory is not extended a second time.
    EXPECT_EQ(OfficeAccountFor(kLubinPIT, QStringLiteral("PIT-37")), kLubinPIT);
    // PIT-28 shares the sub-account of PIT-37, so the 17 digits grow into the same NRB.
    EXPECT_EQ(OfficeAccountFor(kLubinBaza, QStringLiteral("PIT-28")), kLubinPIT);
    // No account in the directory must stay no account, not turn into a lone sub-account.
    EXPECT_EQ(OfficeAccountFor(QString(), QStringLiteral("PIT-37")), QString());
}

// A period is two digits of the year, a type letter and the digits that type needs. Length is
// judged before value: 14K5 is told to use two digits, while 14K05 has them and is told the
// quarter is wrong.
TEST(UspwPeriod, EachMistakeHasItsMessage) {
    // D and J put the decade or day before the month, so 14D0203 is decade 02 of month 03 and
    // 14D0401 fails on decade 04. Days are held against the month: 14J3004 passes, 14J3104 does
    // not, and February is taken up to 29.
    const struct {
        const char* period;
        const char* message;
    } rows[] = {
        {"14R", ""},
        {"14P01", ""},
        {"14K02", ""},
        {"14M12", ""},
        {"14D0203", ""},
        {"14J2902", ""},
        {"14J3004", ""},
        {"4", "W poz.11 należy wpisać rok w formacie dwucyfrowym."},
        {"X4R", "W poz. 11 wpisano błędny rok."},
        {"14", "W poz.11 nie wpisano typu okresu."},
        {"14R01", "W poz.11 dla roku \"R\" nie wpisuje się dodatkowych cyfr."},
        {"14P", "W poz.11 nie wpisano oznaczenia półrocza."},
        {"14K", "W poz.11 nie wpisano numeru kwartału."},
        {"14K5", "Numer kwartału należy wpisać jako dwucyfrowy."},
        {"14K05", "W poz.11 wpisano zły numer kwartału."},
        {"14K011", "W poz.11 wpisano zbyt dużo cyfr."},
        {"14M", "W poz.11 nie wpisano numeru miesiąca."},
        {"14M1", "Numer miesiąca należy wpisać jako dwucyfrowy."},
        {"14M13", "W poz.11 wpisano zły numer miesiąca."},
        {"14M011", "Wpisano zbyt dużo cyfr."},
        {"14D01", "W poz.11 nie wpisano właściwie numeru dekady i miesiąca."},
        {"14D0401", "W poz. 11 wpisano zły numer dekady."},
        {"14D0113", "W poz. 11 wpisano zły numer miesiąca."},
        {"14J31", "W poz.11 nie wpisano właściwie numeru dnia i miesiąca."},
        {"14J3104", "W poz. 11 wpisano zły numer dnia."},
        {"14J3002", "W poz. 11 wpisano zły numer dnia."},
        {"14J0113", "W poz. 11 wpisano zły numer miesiąca."},
        {"14X", "W poz.11 wpisano zły znak typu okresu. Dopuszczalne znaki to: R-rok, P-półrocze, K-kwartał, "
                "M-miesiąc, D-dekada, J-dzień."},
    };
    // Messages are compared whole, as UTF-8 bytes, so a changed space such as "poz.11" for "poz.
    // 11" fails the row.
    for (const auto& r : rows)
        EXPECT_EQ(CheckPeriod(QString::fromLatin1(r.period)).toStdString(), r.message) << r.period;
}

TEST(UspwAmountInWords, AbbreviatedAndFull) {
    // 12345 grosz is 123,45 zł.
    const Currency c = Currency::fromGrosz(12345);
    // Mode 0 spells digit by digit, three letters each, with the grosz always as two digits: 1970
    // zł ends in zer*zer*gr. Mode 1 writes the złoty in full and the grosz as two figures over
    // 100, with no blank between, so 5 grosz gives zero05/100.
    EXPECT_EQ(KwotaSlownieUSP(c, 0), QStringLiteral("jed*dwa*trz*zł*czt*pię*gr"));
    EXPECT_EQ(KwotaSlownieUSP(c, 1), QStringLiteral("sto dwadzieścia trzy45/100"));
    EXPECT_EQ(KwotaSlownieUSP(Currency::fromZl(1970), 0), QStringLiteral("jed*dzi*sie*zer*zł*zer*zer*gr"));
    EXPECT_EQ(KwotaSlownieUSP(Currency::fromGrosz(5), 1), QStringLiteral("zero05/100"));
}

TEST(UspwPayer, AddressReadsAsThePostWantsIt) {
    // With no street the place stands before the house number, and the code with the post office
    // closes the address. The country POLSKA is left out.
    TDaneWplacajacego wies;
    wies.nazwisko = QStringLiteral("NOWAK");
    wies.imie = QStringLiteral("ANNA");
    wies.miejscowosc = QStringLiteral("ZALESIE");
    wies.nrDomu = QStringLiteral("7");
    wies.nrLokalu = QStringLiteral("2");
    wies.kod = QStringLiteral("05-500");
    wies.poczta = QStringLiteral("PIASECZNO");
    wies.kraj = QStringLiteral("POLSKA");
    EXPECT_EQ(NazwaIAdres(wies), QStringLiteral("NOWAK ANNA ZALESIE 7/2 05-500 PIASECZNO"));

    // With a street the order turns round: code and post office first, then street and number. A
    // country other than Poland goes right after the name, spelled as typed.
    TDaneWplacajacego miasto;
    miasto.nazwisko = QStringLiteral("KOWALSKI");
    miasto.imie = QStringLiteral("JAN");
    miasto.ulica = QStringLiteral("KWIATOWA");
    miasto.nrDomu = QStringLiteral("12");
    miasto.miejscowosc = QStringLiteral("LUBIN");
    miasto.kod = QStringLiteral("59-300");
    miasto.poczta = QStringLiteral("LUBIN");
    miasto.kraj = QStringLiteral("Niemcy");
    EXPECT_EQ(NazwaIAdres(miasto), QStringLiteral("KOWALSKI JAN Niemcy 59-300 LUBIN KWIATOWA 12"));

    // A dash as the flat number counts as no flat, so nothing is printed, not even a stray slash.
    TDaneWplacajacego pusty;
    pusty.nrLokalu = QStringLiteral("-");
    EXPECT_EQ(NazwaIAdres(pusty), QString());
}

// The break falls at the last blank that keeps the first line within 27: "KOWALSKI JAN 00-001" has
// 19 characters and WARSZAWA would make it 28. When a second text is given the two are not
// reflowed, and a first one of 34 characters empties both lines.
TEST(UspwLines, TextIsSplitOverTwoLinesOf27) {
    const struct {
        const char* first;
        const char* second;
        const char* line1;
        const char* line2;
    } rows[] = {
        {"urząd skarbowy w lubinie", "", "URZĄD SKARBOWY W LUBINIE", ""},
        {"KOWALSKI JAN 00-001 WARSZAWA KWIATOWA 12/3", "", "KOWALSKI JAN 00-001", "WARSZAWA KWIATOWA 12/3"},
        // No blank to break at: cut at 27.
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0", "123"},
        // 55 characters or more do not fit at all.
        {"AAAAAAAAAAAAAAAAAAAAAAAAAA BBBBBBBBBBBBBBBBBBBBBBBBBB CC", "", "", ""},
        {"PIERWSZA", "DRUGA", "PIERWSZA", "DRUGA"},
        {"PIERWSZA LINIA KTÓRA JEST ZA DŁUGA", "DRUGA", "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.first);
        const TDwieLinie l = NaDwieLinie(QString::fromUtf8(r.first), QString::fromUtf8(r.second));
        EXPECT_EQ(l.pierwsza, QString::fromUtf8(r.line1));
        EXPECT_EQ(l.druga, QString::fromUtf8(r.line2));
    }
}

TEST(UspwLines, OverflowBoxesPrintWhatTheLinesCannot) {
    const QString szescdziesiat =
        QStringLiteral("KOWALSKA-WIŚNIEWSKA MARIA 00-950 WARSZAWA ALEJE JEROZOLIMSKIE");
    // The rest makes sense only for a text too long for the two lines; this one has 61 characters.
    ASSERT_GE(szescdziesiat.size(), 55);
    const TDwieLinie l = NadmiarDwochLinii(szescdziesiat, QString());
    // The break replaces exactly one blank, so joining the lines with a blank must restore the
    // text.
    EXPECT_EQ(l.pierwsza + u' ' + l.druga, szescdziesiat);
    // Keeps the break near the middle: 61 / 2 + 10 allows 40 characters at most.
    EXPECT_LE(l.pierwsza.size(), szescdziesiat.size() / 2 + 10);
    EXPECT_EQ(NaDwieLinie(szescdziesiat, QString()).pierwsza, QString());

    // The two functions exclude each other: a text that fits the ordinary lines leaves the
    // overflow boxes empty.
    EXPECT_EQ(NadmiarDwochLinii(QStringLiteral("KRÓTKA"), QString()).pierwsza, QString());
    // Two texts given separately go through unsplit when the first is too long for its line.
    const TDwieLinie dwie = NadmiarDwochLinii(QStringLiteral("PIERWSZA LINIA KTÓRA JEST ZA DŁUGA"),
                                              QStringLiteral("DRUGA"));
    EXPECT_EQ(dwie.pierwsza, QStringLiteral("PIERWSZA LINIA KTÓRA JEST ZA DŁUGA"));
    EXPECT_EQ(dwie.druga, QStringLiteral("DRUGA"));
}

} // namespace
