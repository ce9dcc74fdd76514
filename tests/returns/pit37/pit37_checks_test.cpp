// PIT-37 messages, each on its box and byte for byte, in the normal and in
// the full check.
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Types values into the boxes of a PIT-37, runs the calculator and compares the messages and
// amounts left on single boxes with literal expected texts. Two parameter tables do the bulk of
// the work: one passes whole cases to a helper, the other types its pairs through typeAll and runs
// the full check. The single tests cover what a table row has no place for, such as cleared boxes,
// carried annex amounts and a box edited after an earlier calculation. Each test builds its own
// ReturnSet, so nothing typed in one reaches another. P is both the form's symbol and its alias in
// the set.
const QString P = QStringLiteral("PIT37_20");

// Fills the return from one string of box=value pairs, in the order written: "6=01;37=1000" types
// 01 into box 6 and then 1000 into box 37. The return P has to be in the set before the call. A
// value can't contain a semicolon, because that ends the pair.
void typeAll(ReturnSet& s, const char* typed) {
    // SkipEmptyParts makes an empty string type nothing and lets a trailing semicolon pass. The
    // loop keeps the list made by split alive until it ends; the decoded string may go earlier, as
    // the parts are copies of it.
    for (const QString& pair : QString::fromUtf8(typed).split(u';', Qt::SkipEmptyParts)) {
        // The first equals sign divides the pair, so a value may contain further ones. Without any
        // sign the index is -1, and left and mid then both return the whole text: a bare "6" would
        // type 6 into box 6.
        const qsizetype eq = pair.indexOf(u'=');
        s.Type(P, pair.left(eq), pair.mid(eq + 1));
    }
}

// Holds no state of its own. It ties GetParam to one MessageCase, so that each row of the table
// below runs and fails as a separate test.
class Pit37Message : public testing::TestWithParam<MessageCase> {};

// The form symbol is passed beside the case, which is why a row names boxes but no form.
TEST_P(Pit37Message, AppearsOnItsBox) { ExpectMessageCase(P, GetParam()); }

// The box that gets the message is often not the typed one: 500 in box 68 is reported on box 95.
// Amounts in the texts follow from the input: 200 in 101 against 100 from 299 leaves 100,00 too
// much, and 2000 in 120 exceeds the tax on 10000 by 756,02, so that tax is 1243,98. In
// limit_50_both, 30000 and 20000 are each below 42 764,00 and only their sum passes it. The names
// become test names, so they must be unique and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Messages, Pit37Message,
    testing::Values(
        MessageCase{"tickets_with_lump_sums", "6=01;438=1000;442=500", Check::Normal, "38",
                    "Nie można jednocześnie zastosować kosztów biletów imiennych i kosztów zryczałtowanych!"},
        MessageCase{"employment_cost_limit", "6=01;439=3000", Check::Normal, "438",
                    "W poz.38 kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z wielu "
                    "stosunków pracy w wysokości 2 002,05 zł."},
        MessageCase{"author_costs_twice", "6=01;43=100;443=100", Check::Normal, "43",
                    "Należy wypełnić tylko jedną kwotę kosztów uzyskania przychodów z tytułu praw autorskich w ramach "
                    "stosunku pracy, tj. podpole w poz.38 lub poz.43."},
        MessageCase{"personal_activity_pair", "6=01;47=5000;448=100;449=100", Check::Normal, "449",
                    "Wypełniono poz.48 i 48. Można wypełnić tylko jedną z tych pozycji dotyczących kosztów uzyskania "
                    "przychodów - art.13 pkt 5 ustawy."},
        MessageCase{"personal_activity_limit", "6=01;47=5000;448=2000", Check::Normal, "448",
                    "W poz.48 kwotę kosztów uzyskania przychodów (wymienionych w art.13 pkt 5 ustawy) ograniczono do "
                    "przysługującego limitu w wysokości 1 335,00 zł."},
        MessageCase{"limit_50_author_rights", "6=01;57=100000;58=50000", Check::Normal, "58",
                    "Przekroczono limit 42 764,00 zł dla kosztów uzyskania przychodów, dla których można zastosować 50% "
                    "koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy - wpisana kwota może "
                    "pozostać na zeznaniu w poz.58, jeśli są to koszty uzyskania przychodów faktycznie poniesione."},
        MessageCase{"limit_50_both", "6=01;37=90000;43=30000;57=50000;58=20000", Check::Normal, "58",
                    "Przekroczono limit 42 764,00 zł dla kosztów uzyskania przychodów, dla których można zastosować 50% "
                    "koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy - wpisane kwoty mogą "
                    "pozostać na zeznaniu w poz.43 i poz.58, jeśli są to koszty uzyskania przychodów faktycznie "
                    "poniesione."},
        MessageCase{"limit_50_employment", "6=01;37=90000;43=50000", Check::Normal, "43",
                    "Przekroczono limit 42 764,00 zł dla kosztów uzyskania przychodów, dla których można zastosować 50% "
                    "koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy - wpisana kwota może pozostać "
                    "na zeznaniu w poz.43, jeśli są to koszty uzyskania przychodów faktycznie poniesione."},
        MessageCase{"spouse_revenue_alone", "6=01;68=500", Check::Normal, "95",
                    "Wypełniono przychody małżonka. Należy zaznaczyć kwadrat 2 lub 3 w poz.6 (rozliczenie wspólne) lub "
                    "usunąć przychody małżonka!"},
        MessageCase{"spouse_advances_alone", "6=01;72=500", Check::Normal, "98",
                    "Wypełniono zaliczki małżonka. Należy zaznaczyć kwadrat 2 lub 3 w poz.6 (rozliczenie wspólne) lub "
                    "usunąć zaliczki małżonka!"},
        MessageCase{"spouse_box_alone", "6=01;75=500", Check::Normal, "75",
                    "W poz.75 niepotrzebnie wpisano kwotę małżonka lub w poz.6 zaznaczono nieodpowiedni kwadrat!"},
        MessageCase{"spouse_box_no_method", "75=500", Check::Normal, "6", "Nie zaznaczono kwadratu w poz.6!"},
        MessageCase{"social_contribution_cut", "6=01;37=1000;299=1500", Check::Normal, "99",
                    "W poz.99 skorygowano kwotę składki na ubezpieczenia społeczne podatnika do wysokości dochodu z "
                    "poz.66."},
        MessageCase{"foreign_social_contribution", "6=01;37=1000;299=100;101=200", Check::Normal, "101",
                    "Zagraniczne składki społeczne podatnika z poz.101 przekraczają składki z poz.99 o 100,00 zł! "
                    "Należy skorygować kwotę zagranicznych składek społecznych podatnika."},
        MessageCase{"deduction_without_pito", "6=01;37=10000;105=100", Check::Normal, "105",
                    "Kwotę odliczeń od dochodu wpisuje się na załączniku PIT/O. Proszę dołączyć i wypełnić PIT/O."},
        MessageCase{"deduction_above_income", "6=01;37=1000;105=1500", Check::Normal, "105",
                    "Kwota odliczeń podatnika z poz.105 jest większa od kwoty dochodu z poz.103 o 500,00 zł! W poz.105 "
                    "należy skorygować kwotę odliczeń podatnika."},
        MessageCase{"interest_relief_without_pitd", "6=01;37=10000;107=100", Check::Normal, "107",
                    "Kwotę ulgi wpisuje się na załączniku PIT/D.Proszę dołączyć i wypełnić PIT/D o ile nie zrobił tego "
                    "podatnik lub małżonek w osobnym zeznaniu.W takim przypadku należy zaznaczyć kwadrat w poz.141."},
        MessageCase{"housing_income_relief_without_pitd", "6=01;37=10000;108=100", Check::Normal, "108",
                    "Kwotę ulgi wpisuje się na załączniku PIT/D.Proszę dołączyć i wypełnić PIT/D o ile nie zrobił tego "
                    "podatnik lub małżonek w osobnym zeznaniu.W takim przypadku należy zaznaczyć kwadrat w poz.141."},
        MessageCase{"interest_relief_above_income", "6=01;37=1000;107=1500", Check::Normal, "107",
                    "Odliczenie z poz.107 przekracza dochód z poz.103 i 104 pomniejszony o odliczenia z poz.105 i 106. "
                    "Kwotę odliczenia należy zmniejszyć do 1 000,00 zł."},
        MessageCase{"income_after_deductions_cut", "6=01;37=1000;107=1500", Check::Normal, "111",
                    "Obliczono dochód w poz.111 korygując kwotę odliczeń do wysokości sumy dochodów z poz.103 i 104."},
        MessageCase{"base_without_method", "37=10000", Check::Normal, "6",
                    "Ponieważ w poz.6 nie zaznaczono żadnego kwadratu nie ma pewności że podstawa opodatkowania w "
                    "poz.112 jest poprawnie obliczona! Należy zaznaczyć kwadrat w poz.6!"},
        MessageCase{"tax_without_method", "37=10000", Check::Normal, "6",
                    "Ponieważ w poz.6 nie zaznaczono żadnego kwadratu nie ma pewności że podatek w poz.113 jest "
                    "poprawnie obliczony! Należy zaznaczyć kwadrat w poz.6!"},
        MessageCase{"method_missing_with_income", "37=10000", Check::Normal, "6", "Nie zaznaczono kwadratu w poz.6!"},
        MessageCase{"method_missing_full_check", "", Check::FullOnly, "6", "Nie zaznaczono kwadratu w poz.6!"},
        MessageCase{"health_contribution_cut", "6=01;37=10000;316=5000", Check::Normal, "116",
                    "W poz.116 skorygowano kwotę składki na ubezpieczenie zdrowotne podatnika do wysokości podatku z "
                    "poz.115."},
        MessageCase{"spouse_health_contribution_cut", "6=001;37=20000;316=2000;317=1000", Check::Normal, "117",
                    "W poz.117 skorygowano kwotę składki na ubezpieczenie zdrowotne małżonka do wysokości podatku z "
                    "poz.115 pomniejszonego o składkę podatnika."},
        MessageCase{"foreign_health_contribution", "6=01;37=10000;316=100;118=200", Check::Normal, "118",
                    "Zagraniczne składki na ubezpieczenie zdrowotne podatnika z poz.118 przekraczają składki z poz.116 o "
                    "100,00 zł! Należy skorygować kwotę zagranicznych składek zdrowotnych podatnika."},
        MessageCase{"tax_deduction_without_pito", "6=01;37=10000;120=50", Check::Normal, "120",
                    "Kwotę odliczeń od podatku wpisuje się na załączniku PIT/O. Proszę dołączyć i wypełnić PIT/O."},
        MessageCase{"tax_deduction_above_tax", "6=01;37=10000;120=2000", Check::Normal, "120",
                    "Kwota odliczeń podatnika z poz.120 jest większa od kwoty podatku z poz.115 pomniejszonego o kwotę "
                    "składek z poz.116 i 117 o 756,02 zł! Należy skorygować kwotę odliczeń podatnika."},
        MessageCase{"tax_after_deductions_cut", "6=01;37=10000;120=2000", Check::Normal, "122",
                    "Obliczono podatek w poz.122 korygując odliczenia z poz.116 do 121 do wysokości podatku z poz.115."},
        MessageCase{"housing_tax_relief_without_pitd", "6=01;37=10000;123=100", Check::Normal, "123",
                    "Kwotę odliczeń mieszkaniowych od podatku wpisuje się na załączniku PIT/D.Proszę dołączyć i wypełnić "
                    "PIT/D o ile nie zrobił tego podatnik lub małżonek w osobnym zeznaniu.W takim przypadku należy "
                    "zaznaczyć kwadrat w poz.141."},
        MessageCase{"two_pituz", "6=01;136=2", Check::Normal, "136",
                    "W poz.136 wpisano 2. Do zeznania można załączyć tylko jeden PIT/UZ."},
        MessageCase{"pituz_without_pito", "6=01;136=1", Check::Normal, "136",
                    "W poz.136 wpisano 1 - załączono PIT/UZ - należy także dołączyć PIT/O lub odłączyć PIT/UZ."},
        MessageCase{"deductions_without_pito_count", "6=01;37=10000;105=100", Check::Normal, "137",
                    "W poz.137 nie wpisano liczby składanych załączników PIT/O pomimo podania kwot odliczenia w "
                    "poz.105/106 i/lub 120/121."},
        MessageCase{"pito_count_without_deductions", "6=01;137=1", Check::FullOnly, "137",
                    "W poz.137 wpisano 1, a nie wpisano odliczeń z PIT/O w poz.105/106 i/lub 120/121."},
        MessageCase{"two_pitd", "6=01;138=2", Check::Normal, "138", "W poz.138 wpisano 2. Można załączyć tylko jeden PIT/D."},
        MessageCase{"pitd_amounts_without_count", "6=01;37=10000;107=100", Check::Normal, "138",
                    "Wpisano kwoty z zał. PIT/D w poz.107, 108 i 123, w takim wypadku należy wpisać \"1\" w poz.138 lub "
                    "zaznaczyć jeden z kwadratów w poz.141."},
        MessageCase{"pitd_count_without_amounts", "6=01;138=1", Check::FullOnly, "138",
                    "W poz.138 wpisano ilość zał. PIT/D chociaż w poz.107, 108 i 123 nie wpisano kwot odliczeń."},
        MessageCase{"pit2k_without_pitd", "6=01;139=1", Check::Normal, "139",
                    "Załączono PIT-2K - należy także dołączyć PIT/D lub odłączyć PIT-2K."},
        MessageCase{"residence_certificate_missing", "6=001;7=01", Check::Normal, "140",
                    "Obowiązek złożenia certyfikatu rezydencji ciąży na podatnikach mających miejsce zamieszkania w innym "
                    "niż RP państwie UE lub państwie należącym do EOG, lub Konfederacji Szwajcarskiej."},
        MessageCase{"one_certificate_for_two", "6=001;7=01;8=01;140=1", Check::Normal, "140",
                    "Zaznaczono poz.7 i 8, a wpisano tylko 1 certyfikat rezydencji w poz.140."},
        MessageCase{"spouse_request_alone", "6=01;8=01", Check::Normal, "8", "Nie należy zaznaczać kwadratu w poz.8."},
        MessageCase{"signature_typed", "6=01;144=X", Check::Normal, "144",
                    "W poz.144 podatnik powinien złożyć własnoręczny podpis."},
        MessageCase{"spouse_signature_alone", "6=01;145=X", Check::Normal, "145", "Nie należy wypełniać poz.145."},
        MessageCase{"spouse_identifier_alone", "6=01;2=44051401458", Check::Normal, "2",
                    "Wpisano identyfikator podatkowy PESEL małżonka w poz.2. Należy usunąć identyfikator podatkowy "
                    "małżonka lub zaznaczyć kwadrat 2 lub 3 w poz.6!"},
        MessageCase{"same_identifiers", "6=001;1=44051401458;2=44051401458", Check::Normal, "2",
                    "Identyfikator podatkowy małżonka jest taki sam jak podatnika. Należy poprawić identyfikator "
                    "podatkowy podatnika lub małżonka."},
        MessageCase{"tax_office_missing", "6=01", Check::FullOnly, "9", "W poz.9 nie wpisano nazwy urzędu."},
        MessageCase{"tax_office_not_in_directory", "6=01;9=SKARBÓWKA PRZY RYNKU", Check::Normal, "9",
                    "W poz.9 wpisano urząd, którego nie ma w wykazie urzędów skarbowych. Przy wysyłaniu zeznania program "
                    "wyświetli listę urzędów do wyboru."},
        MessageCase{"purpose_missing", "6=01", Check::FullOnly, "10", "Nie zaznaczono kwadratu w poz.10."},
        MessageCase{"surname_missing", "6=01", Check::FullOnly, "11", "Nie wypełniono poz.11."},
        MessageCase{"spouse_surname_missing", "6=001", Check::FullOnly, "24", "Nie wypełniono poz.24."},
        MessageCase{"postcode_wrong", "6=01;14=POLSKA;22=12345X", Check::Normal, "22", "Niepoprawny kod pocztowy w poz.22."},
        MessageCase{"same_names", "6=001;11=KOWALSKI;12=JAN;24=KOWALSKI;25=JAN", Check::Normal, "25",
                    "Nazwisko i imię małżonka są takie same jak podatnika. Należy poprawić dane podatnika lub małżonka."},
        MessageCase{"spouse_data_alone", "6=01;24=NOWAK", Check::Normal, "24",
                    "Wpisano dane małżonka w poz.24. Należy zaznaczyć kwadrat 2 lub 3 w poz.6 lub usunąć dane małżonka!"},
        MessageCase{"pitd_form_mark_when_joint", "6=001;142=001", Check::Normal, "142",
                    "Niepotrzebnie zaznaczono kwadrat 2 lub 3 w poz.142 skoro w poz.6 zaznaczono jeden z kwadratów 2 "
                    "lub 3."},
        MessageCase{"wrong_year", "6=01;5=01-01-2013", Check::Normal, "5",
                    "W poz.5 wpisano nieprawiłowy rok. Formularz służy do rozliczenia 2014 roku."}),
    [](const testing::TestParamInfo<MessageCase>& i) { return std::string(i.param.name); });

// Without a mark in 141 nothing says which form carries the PIT/D, and
// which spouse's data would be given: both are cleared.
TEST(Pit37Checks, PitDFormAndSpouseDataAreClearedWithoutMarkIn141) {
    ReturnSet s;
    s.Return(P, P);
    // A mark is typed as a row of digits in which the position of the 1, counted from 0, is the
    // number of the square: "01" marks square 1 and "001" square 2. Square 1 here means filing
    // individually.
    s.Type(P, "6", "01");
    s.Type(P, "142", "01");
    // Box 244 is one of the boxes that describe the return carrying the annex, so like 142 it has
    // no meaning until 141 is marked. Box 141 is left untouched on purpose.
    s.Type(P, "244", "US");
    s.Calculate(true);
    // Asking for all three squares at once shows that the typed mark is gone and was not moved to
    // another square.
    EXPECT_FALSE(s.Calc(P)->Tak(142, {1, 2, 3}));
    EXPECT_TRUE(s.Empty(P, "244"));
}

// The counterpart of the method_missing_full_check row above: the same empty form does get the box
// 6 message in the full check, so the two together fix the condition for it.
TEST(Pit37Checks, EmptyFormWithoutFullCheckGivesNoMessageOnBox6) {
    ReturnSet s;
    s.Return(P, P);
    // The false is written out because the result depends on it; with true the box 6 message would
    // be there.
    s.Calculate(false);
    EXPECT_TRUE(s.Messages(P, "6").isEmpty());
}

// The year is compared only when one was entered. The wrong_year row shows the other side, where
// 01-01-2013 is rejected on a form for 2014.
TEST(Pit37Checks, EmptyYearGivesNoYearMessage) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    // The full check is the stricter run, so silence here shows that an empty year isn't treated
    // as a missing entry either.
    s.Calculate(true);
    EXPECT_TRUE(s.Messages(P, "5").isEmpty());
}

// Separates the lump sums from the ticket costs: 438 with 442 is refused in the first row of the
// message table, while 438 with 439 is a permitted pair and is merely limited.
TEST(Pit37Checks, TwoLumpSumsWithoutTicketsGiveNoTicketMessage) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    s.Type(P, "438", "1000");
    // Together the two make 2500, which is above the limit for several employments, so the limit
    // rule is at work during this test as well.
    s.Type(P, "439", "1500");
    s.Calculate(true);
    // 1000 + 1500 = 2500 is cut to 2002,05. This proves that both sub-boxes were added up in box
    // 38 before the message list is looked at.
    EXPECT_EQ(s.Amount(P, "38"), Zl("2002,05"));
    // The whole list has to be empty, which is stricter than the absence of the ticket text. The
    // limit notice doesn't disturb this, since employment_cost_limit expects it on 438 and not on
    // 38.
    EXPECT_TRUE(s.Messages(P, "38").isEmpty());
}

} // namespace

namespace {

// The identifier checks are the calculator's; the module names the boxes:
// box 1 with birth date 13 and strike-out marks 201 (NIP) and 202 (PESEL),
// box 2 with birth date 26 and marks 203 (NIP) and 204 (PESEL). A mark
// strikes out the word that does not apply, so striking out the kind that
// was typed is an error.
struct IdCase {
    // Shown as the test's name through the generator at the end of the table, so it must be unique
    // there and made of letters, digits and underscores. All four members are plain pointers to
    // literals and own nothing.
    const char* name;
    // Pairs in the form typeAll reads. Box 6 comes first in each row because it decides whether a
    // spouse is part of the return.
    const char* typed;
    // The one box whose messages are read. For a struck-out word it is the mark's box, such as
    // 202, and not the identifier's box 1.
    const char* box;
    const char* message; // "" for none of the identifier messages
};

// GoogleTest finds this by argument type and prints the name when a case fails. Without it the
// struct would be printed as raw bytes, which are only pointer values. It must stay in the
// namespace of IdCase to be found.
void PrintTo(const IdCase& c, std::ostream* os) { *os << c.name; }

// An empty fixture again, separate from the message one because its rows need a different
// comparison: they can also demand that a kind of message is absent.
class Pit37Identifier : public testing::TestWithParam<IdCase> {};

TEST_P(Pit37Identifier, IsCheckedWithItsBirthDateAndMarks) {
    const IdCase& c = GetParam();
    ReturnSet s;
    s.Return(P, P);
    // Typing comes before the single calculation, so an identifier and its birth date or marks are
    // judged together and not as successive edits.
    typeAll(s, c.typed);
    // Every row runs in the full check; the table says nothing about which of these messages also
    // appear in the normal one.
    s.Calculate(true);
    const QStringList got = s.Messages(P, QString::fromLatin1(c.box));
    // Tests the first character, so an empty literal chooses the other branch. The pointer itself
    // must not be null.
    if (*c.message) {
        // QStringList::contains compares whole strings, so the expected text has to match to the
        // last character, while further messages on the same box are allowed. On failure the list
        // that was found is printed, joined with bars.
        EXPECT_TRUE(got.contains(QString::fromUtf8(c.message))) << "got: " << got.join(u'|').toStdString();
    } else {
        // Messages on other subjects may stay on the box; only those that mention an identifier
        // fail the case. An empty list passes. The three words are compared with their letter
        // case, so a new message must contain one of them in this spelling to be noticed.
        for (const QString& m : got)
            EXPECT_FALSE(m.contains(QStringLiteral("PESEL")) || m.contains(QStringLiteral("NIP")) ||
                         m.contains(QStringLiteral("identyfikator")))
                << m.toStdString();
    }
}

// The identifiers carry correct check digits unless a row is about that digit. For PESEL
// 44051401458 the weights 1, 3, 7, 9 repeated over ten digits give 102, and 10 - 2 = 8 is the last
// digit, so ...459 fails. For NIP 5260250995 the weights 6, 5, 7, 2, 3, 4, 5, 6, 7 give 225, which
// leaves 5 when divided by 11, so ...994 fails. The birth date rows differ from the number by one
// day, 15 May against 14 May 1944.
INSTANTIATE_TEST_SUITE_P(
    Checks, Pit37Identifier,
    testing::Values(
        IdCase{"valid_pesels", "6=001;1=02070803628;2=44051401458", "1", ""},
        IdCase{"spouse_valid_pesel", "6=001;1=02070803628;2=44051401458", "2", ""},
        IdCase{"pesel_check_digit", "6=01;1=44051401459", "1",
               "W poz.1 numer PESEL podatnika zawiera nieprawidłową cyfrę kontrolną."},
        IdCase{"nip_check_digit", "6=01;1=5260250994", "1",
               "W poz.1 identyfikator podatkowy NIP podatnika zawiera nieprawidłową cyfrę kontrolną."},
        IdCase{"birth_date_differs", "6=01;1=44051401458;13=15-05-1944", "1",
               "Data urodzenia podatnika (poz.13) i numer PESEL (poz.1) są niezgodne."},
        IdCase{"spouse_birth_date_differs", "6=001;1=02070803628;2=44051401458;26=15-05-1944", "2",
               "Data urodzenia małżonka (poz.26) i numer PESEL (poz.2) są niezgodne."},
        IdCase{"pesel_struck_beside_a_pesel", "6=01;1=44051401458;202=01", "202",
               "Przekreślono napis \"PESEL\" chociaż w poz.1 wpisano PESEL."},
        IdCase{"nip_struck_beside_a_nip", "6=01;1=5260250995;201=01", "201",
               "Przekreślono napis \"NIP\" chociaż w poz.1 wpisano identyfikator NIP."},
        IdCase{"spouse_pesel_struck_beside_a_pesel", "6=001;1=5260250995;2=44051401458;204=01", "204",
               "Przekreślono napis \"PESEL\" chociaż w poz.2 wpisano PESEL."},
        IdCase{"spouse_nip_struck_beside_a_nip", "6=001;1=44051401458;2=5260250995;203=01", "203",
               "Przekreślono napis \"NIP\" chociaż w poz.2 wpisano identyfikator NIP."},
        IdCase{"missing", "6=01", "1", "W poz.1 nie wpisano identyfikatora podatkowego podatnika."},
        IdCase{"missing_with_one_word_struck", "6=01;201=01", "1",
               "W poz.1 nie wpisano identyfikatora podatkowego podatnika."},
        // Both words struck out: the taxpayer says there is no identifier.
        IdCase{"missing_with_both_words_struck", "6=01;201=01;202=01", "1", ""},
        IdCase{"spouse_missing_when_joint", "6=001;1=44051401458", "2",
               "W poz.2 nie wpisano identyfikatora podatkowego małżonka."}),
    [](const testing::TestParamInfo<IdCase>& i) { return std::string(i.param.name); });

// Neither birth date is typed, so what stands in 13 and 26 after the calculation can only come
// from the identifiers.
TEST(Pit37Checks, BirthDateIsReadFromThePesel) {
    ReturnSet s;
    s.Return(P, P);
    // Square 2 is a joint return, which brings in the spouse's identifier and with it box 26.
    s.Type(P, "6", "001");
    s.Type(P, "1", "02070803628");
    s.Type(P, "2", "44051401458");
    s.Calculate(true);
    // The digits 020708 are year, month and day. A PESEL adds 20 to the month for births from 2000
    // on, so month 07 means 1902, while 27 would have meant 2002.
    EXPECT_EQ(s.Text(P, "13"), QStringLiteral("08-07-1902"));
    // In the same way 440514 gives 14 May 1944, now for the second person: the date must land in
    // 26 and not in 13.
    EXPECT_EQ(s.Text(P, "26"), QStringLiteral("14-05-1944"));
}

} // namespace

namespace {

// The general text for a typed amount that differs from the calculated one. Kept in one place
// because two tests below require its absence and one its presence, and all of them must mean the
// same string.
const QString kNiezgodna = QStringLiteral("Zawartość pola jest niezgodna z obliczoną kwotą!");

// The messages of a deduction box typed after a calculation with an empty
// annex attached.
QStringList typedBesideEmptyAnnex(const char* annexAlias, const char* annexSymbol, const char* box) {
    ReturnSet s;
    s.Return(P, P);
    // The annex is attached before anything is calculated and stays without a single typed amount,
    // so it has nothing to carry over.
    s.Annex(annexAlias, annexSymbol, P);
    s.Type(P, "6", "01");
    s.Type(P, "37", "10000");
    // This run settles the form with the annex connected. Only after it does the next typed value
    // count as an edit of an existing result.
    s.Calculate();
    s.Type(P, box, "300");
    // Names the edited box to the calculator, which lets the rules tell a value typed just now
    // from one that stood there before.
    s.CalculateAfterEdit(P, box);
    // The list is returned by value, as the set and its boxes are gone when the function ends.
    return s.Messages(P, box);
}

// A deduction typed while the PIT/O is empty: the module says in its own
// words that the amount will come from the annex, with no mismatch message.
TEST(Pit37Checks, DeductionTypedBesideAnEmptyPitOIsExplained) {
    // The income of 10000 in the helper is well above the 300 typed into 105, so the message can't
    // be about a deduction larger than the income.
    const QStringList m = typedBesideEmptyAnnex("PITO_Z1", "PITO_20", "105");
    EXPECT_TRUE(m.contains(QStringLiteral("Kwota odliczeń do poz.105 zostanie przeniesiona z załącznika PIT/O w "
                                          "wysokości nieprzekraczającej dochodu po odliczeniu składki. Proszę wypełnić "
                                          "załącznik PIT/O.")))
        << m.join(u'|').toStdString();
    // Both statements are needed: the explanation replaces the general mismatch text and must not
    // merely appear next to it.
    EXPECT_FALSE(m.contains(kNiezgodna));
}

// Both housing deductions, from income (108) and from tax (123), come
// from the taxpayer's column of a connected PIT/D; one typed beside an
// empty annex is explained in the module's words, without a mismatch.
TEST(Pit37Checks, HousingDeductionsComeFromTheConnectedPitD) {
    // Pairs a box of the return with the PIT/D box that feeds it. A further relief is covered by
    // another pair, provided its message has the wording built below.
    const struct {
        const char* box;
        const char* pitdColumn;
    } housing[] = {{"108", "25"}, {"123", "34"}};
    for (const auto& h : housing) {
        // Adds the box number to any failure in this pass, since both passes run through the same
        // lines.
        SCOPED_TRACE(h.box);
        // A new set for each pass keeps the 800 of the first relief from lowering the income or
        // tax that the second one works on.
        ReturnSet carried;
        carried.Return(P, P);
        carried.Annex("PITD", "PITD_24", P);
        carried.Type(P, "6", "01");
        // Large enough that 800 fits both under the income and under the tax on it. With a small
        // income the carried amount could be cut, and the comparison below would then measure the
        // limit.
        carried.Type(P, "37", "100000");
        // Typed into the annex under its own alias; the return's box is left alone, so its amount
        // can only have been carried over.
        carried.Type("PITD", h.pitdColumn, "800");
        carried.Calculate();
        EXPECT_EQ(carried.Amount(P, h.box), Zl("800"));

        // The second half uses a fresh set with an empty annex, where 300 is typed straight into
        // the return's box.
        const QStringList m = typedBesideEmptyAnnex("PITD", "PITD_24", h.box);
        EXPECT_TRUE(m.contains(QStringLiteral("Kwota odliczeń do poz.") + QLatin1String(h.box) +
                               QStringLiteral(" zostanie przeniesiona z załącznika PIT/D. Proszę wypełnić załącznik "
                                              "PIT/D.")))
            << m.join(u'|').toStdString();
        EXPECT_FALSE(m.contains(kNiezgodna));
    }
}

// A computed box typed over keeps the typed amount and is marked.
TEST(Pit37Checks, ComputedBoxTypedOverIsMarkedAsDifferent) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    s.Type(P, "37", "10000");
    // Fills box 39 first, so that the 5000 typed next really replaces a calculated amount.
    s.Calculate();
    s.Type(P, "39", "5000");
    // The recalculation has to leave the edited box alone; without the box name it would have no
    // sign of what the user just typed.
    s.CalculateAfterEdit(P, "39");
    // The typed 5000 survives although the calculator arrives at a different amount, and the
    // difference is reported only as a message.
    EXPECT_EQ(s.Amount(P, "39"), Zl("5000"));
    EXPECT_TRUE(s.Messages(P, "39").contains(kNiezgodna)) << s.Messages(P, "39").join(u'|').toStdString();
}

} // namespace

namespace {

// Rules that clear a box tell the user when the box was just typed.
TEST(Pit37Checks, TypedPitDFormMarkWithoutMarkIn141IsCalledUnneeded) {
    // Complements the clearing test near the top, which types 141's dependent boxes before the
    // first calculation and looks only at their contents. Here the order is calculate, type,
    // recalculate, and the subject is the message.
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    s.Calculate();
    s.Type(P, "142", "01");
    // The rule speaks up for the box named here. An ordinary Calculate would not carry the
    // information that 142 was edited last.
    s.CalculateAfterEdit(P, "142");
    EXPECT_TRUE(s.Messages(P, "142").contains(QStringLiteral("Niepotrzebnie zaznaczono kwadrat w poz.142.")))
        << s.Messages(P, "142").join(u'|').toStdString();
}

} // namespace
