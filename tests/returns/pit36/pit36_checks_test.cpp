// PIT-36 messages, each on its box and byte for byte, in the normal and in
// the full check; and situations that must stay silent.
#include "returnset.h"

#include "formmodel/document/formuldata.h"
#include "foundation/text/formatsettings.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Returns are built here under this name, which the tests pass both as the form's symbol and as
// its alias in the set. The table cases hand it with a string of typed values to the helpers of
// returnset.h, which do the typing and collect the messages. The tests further down fill a
// ReturnSet by hand in a fixed order: return and annexes first, then the boxes, then a
// calculation, and only then the messages, amounts and squares are read. What one calculation
// leaves is the starting point for the next within a test, while separate tests share nothing but
// this constant.
const QString P = QStringLiteral("PIT36_20");

// The groups below, from Identification to AnnexesAndSignatures, feed this one fixture, so a new
// message needs only a row in the fitting group and no new test body. A further group needs a
// prefix not yet used with this fixture. No name generator is passed, so gtest numbers the rows
// from 0 within a group, and a row put in the middle shifts the numbers of those after it, which
// matters when a test is picked with a filter.
class Pit36Message : public testing::TestWithParam<MessageCase> {};

// A row holds its name, the typed boxes as "box=value" pairs parted by semicolons, the kind of
// check, the box the message must stand on and its full text. For example "6=01;2=12345678903"
// fills boxes 6 and 2 and expects the message on 2. The expected box need not be a typed one:
// employment_cost_limit types 445 and looks at 444. It may also differ from the number in the
// text, as with 627, whose message speaks of poz.127. An empty string types nothing.
TEST_P(Pit36Message, AppearsOnItsBox) { ExpectMessageCase(P, GetParam()); }

// Identification and filing method.
INSTANTIATE_TEST_SUITE_P(
    Identification, Pit36Message,
    testing::Values(
        MessageCase{"no_filing_method_with_revenue", "453=1000", Check::Normal, "6",
                    "Nie zaznaczono kwadratu w poz.6! Należy zaznaczyć kwadrat w zależności od sposobu rozliczania "
                    "podatku."},
        MessageCase{"no_filing_method_empty_form", "", Check::FullOnly, "6",
                    "Nie zaznaczono kwadratu w poz.6! Należy zaznaczyć kwadrat w zależności od sposobu rozliczania "
                    "podatku."},
        MessageCase{"spouse_identifier_alone", "6=01;2=12345678903", Check::Normal, "2",
                    "W poz.2 wpisano identyfikator podatkowy małżonka. Należy usunąć ten identyfikator lub zaznaczyć "
                    "kwadrat 2 lub 3 w poz.6!"},
        MessageCase{"same_identifiers", "6=001;1=123-456-32-18;2=1234563218", Check::Normal, "2",
                    "Identyfikator podatkowy małżonka jest taki sam jak podatnika. Należy poprawić identyfikator "
                    "podatnika lub małżonka."},
        MessageCase{"spouse_data_alone", "6=01;24=NOWAK", Check::Normal, "24",
                    "Wpisano dane małżonka w poz.24. Należy usunąć dane małżonka lub zaznaczyć kwadrat 2 lub 3 w "
                    "poz.6!"},
        MessageCase{"province_required_in_poland", "6=01;14=polska", Check::FullOnly, "15", "Nie wypełniono poz.15."},
        MessageCase{"no_office", "6=01", Check::FullOnly, "9", "W poz.9 nie wpisano nazwy urzędu."},
        MessageCase{"office_not_in_directory", "6=01;9=US NA ROGU", Check::Normal, "9",
                    "W poz.9 wpisano urząd, którego nie ma w wykazie urzędów skarbowych. Przy wysyłaniu zeznania program "
                    "wyświetli listę urzędów do wyboru."},
        MessageCase{"bad_post_code", "6=01;14=POLSKA;22=123", Check::Normal, "22",
                    "Niepoprawny kod pocztowy w poz. 22."},
        MessageCase{"art29_for_spouse_alone", "6=01;8=01", Check::Normal, "8", "Nie należy zaznaczać kwadratu w poz.8."},
        MessageCase{"wrong_year", "6=01;5=01-01-2013", Check::Normal, "5",
                    "W poz.5 wpisano nieprawidłowy rok. Formularz służy do rozliczenia 2014 roku."}));

// Foreign pensions and the exemption of art. 44 ust. 7a.
INSTANTIATE_TEST_SUITE_P(
    Exemption, Pit36Message,
    testing::Values(
        MessageCase{"both_exemption_squares", "6=01;39=01;40=01", Check::Normal, "40",
                    "Zaznaczono kwadraty w poz.39 i 40. Można zaznaczyć tylko jeden z nich."},
        MessageCase{"addition_without_year", "6=01;40=01", Check::Normal, "41",
                    "Nie wypełniono poz.41 albo w poz.40 niepotrzebnie zaznaczono kwadrat dotyczący podatnika."},
        MessageCase{"exemption_year_too_old", "6=01;40=01;41=01-01-2008", Check::FullOnly, "41",
                    "Zwolnienie podatnika, o którym mowa w art.44 ust.7a ustawy, można doliczać przez 5 lat "
                    "następujących bezpośrednio po roku, w którym podatnik korzystał ze zwolnienia."},
        MessageCase{"spouse_year_when_alone", "6=01;42=01-01-2012", Check::Normal, "42",
                    "Niepotrzebnie podano rok korzystania ze zwolnienia małżonka w poz.42 albo zaznaczono "
                    "nieodpowiedni kwadrat w poz.6."},
        MessageCase{"only_foreign_pension_unmarked", "6=01;382=10000", Check::FullOnly, "37",
                    "Nie zaznaczono kwadratu w poz.37 chociaż wpisana kwota emerytury - renty zagr. jest jedynym "
                    "przychodem."},
        MessageCase{"foreign_pension_not_alone", "6=01;37=01;382=10000;543=5000", Check::Normal, "37",
                    "Niepotrzebnie zaznaczono kwadrat w poz.37. Przychody z emerytury - renty zagr. nie są jedynymi "
                    "uzyskanymi przychodami."},
        MessageCase{"spouse_foreign_pension_not_alone", "6=001;37=001;429=10000;590=5000", Check::Normal, "37",
                    "Niepotrzebnie zaznaczono kwadrat w poz.37a. Przychody z emerytury - renty zagr. nie są jedynymi "
                    "uzyskanymi przychodami małżonka."},
        MessageCase{"foreign_pension_square_without_pension", "6=01;37=01;543=5000", Check::FullOnly, "383",
                    "W poz.81a lub 81b nie wpisano kwoty emerytury - renty zagranicznej lub niepotrzebnie zaznaczono "
                    "kwadrat w poz.37."},
        MessageCase{"spouse_foreign_pension_square_without_pension", "6=001;37=001;590=5000", Check::FullOnly,
                    "429",
                    "W poz.128a lub 128b nie wpisano kwoty emerytury - renty zagranicznej lub niepotrzebnie "
                    "zaznaczono kwadrat w poz.37a."}));

// Sources of section D and their costs.
INSTANTIATE_TEST_SUITE_P(
    Sources, Pit36Message,
    testing::Values(
        MessageCase{"employment_cost_limit", "6=01;543=10000;445=3000", Check::Normal, "444",
                    "W PIT-36 kwotę kosztów uzyskania przychodu podatnika ze stosunku pracy ograniczono do "
                    "przysługującego limitu kosztów z wielu stosunków pracy w wysokości 2 002,05 zł."},
        MessageCase{"personal_activity_cost_limit", "6=01;564=10000;465=2000", Check::Normal, "465",
                    "W poz.65 kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów uzyskania "
                    "przychodów (wymienionych w art.13 pkt 5 ustawy) w wysokości 1 335,00 zł."},
        MessageCase{"author_costs_twice", "6=01;548=100;549=100;449=100", Check::Normal, "49",
                    "Należy wypełnić tylko jedną kwotę kosztów uzyskania przychodów z tytułu praw autorskich w ramach "
                    "stosunku pracy, tj. podpole w poz.44 lub poz.49."},
        MessageCase{"limit_50_employment_only", "6=01;548=90000;549=45000", Check::Normal, "549",
                    "Przekroczono limit 42 764,00 zł dla kosztów uzyskania przychodów, dla których można zastosować 50% "
                    "koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy - wpisana kwota może "
                    "pozostać na zeznaniu w poz.49, jeśli są to koszty uzyskania przychodów faktycznie poniesione."},
        MessageCase{"limit_50_spouse_author_rights", "6=001;626=100000;627=50000", Check::Normal, "627",
                    "Przekroczono limit 42 764,00 zł dla kosztów uzyskania przychodów, dla których można zastosować 50% "
                    "koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy - wpisana kwota może "
                    "pozostać na zeznaniu w poz.127, jeśli są to koszty uzyskania przychodów faktycznie poniesione."},
        MessageCase{"both_advance_methods", "6=01;453=1000;357=100;358=100", Check::Normal, "358",
                    "W poz.57a i 57b wpisano kwoty zaliczek obliczonych metodą \"zwykłą\" i metodą uproszczoną. "
                    "Należy usunąć jedną z kwot!"},
        MessageCase{"business_with_pesel", "6=01;1=44051401458;453=1000", Check::Normal, "1",
                    "Ponieważ podatnik prowadzi działalność gospodarczą to w poz.1 należy wpisać identyfikator "
                    "podatkowy NIP."},
        MessageCase{"no_costs_from_foreign_pension", "6=01;382=10000;582=500", Check::Normal, "582",
                    "Koszty uzyskania przychodu nie przysługują od emerytury - renty podatnika z zagranicy."},
        MessageCase{"monthly_advances_missing", "6=01;453=50000;357=3000", Check::FullOnly, "259",
                    "Nie wypełniono części N.1. - należnych zaliczek miesięcznych/kwartalnych z pozarolniczej "
                    "działalności gospodarczej i/lub najmu."},
        MessageCase{"monthly_advances_differ", "6=01;453=50000;357=3000;259=1000;260=1000", Check::FullOnly, "259",
                    "Suma należnych zaliczek podatnika z części N.1 różni się od kwoty wykazanej w poz. 57a lub 73."},
        MessageCase{"books_not_kept", "6=01;359=1000;60=100", Check::Normal, "60",
                    "Podatnicy nieprowadzący ksiąg nie wypełniają poz.60!"}));

// Deductions, the tax and the advances.
INSTANTIATE_TEST_SUITE_P(
    Deductions, Pit36Message,
    testing::Values(
        MessageCase{"loss_without_income", "6=01;143=1000;335=najem", Check::Normal, "143",
                    "W poz.141 i 143 wpisano odliczenia, chociaż w poz.88 i/lub 137 nie wystąpił dochód."},
        MessageCase{"loss_above_income", "6=01;453=3000;143=5000;335=najem", Check::Normal, "143",
                    "Suma odliczeń z poz.141 i 143 przekracza dochód podatnika wykazany w poz.88 i 137 o 2 000,00 zł. "
                    "Należy zmniejszyć kwotę odliczenia."},
        MessageCase{"loss_without_sources", "6=01;453=30000;143=1000", Check::Normal, "335",
                    "Brak wymienionych źródeł strat dla poz.143 i 144."},
        MessageCase{"social_contributions_capped", "6=01;453=3000;345=5000", Check::Normal, "145",
                    "W poz.145 skorygowano kwotę ubezpieczenia społecznego podatnika do wysokości dochodu "
                    "pomniejszonego o odliczenia."},
        MessageCase{"typed_pito_deduction", "6=01;453=30000;151=100", Check::Normal, "151",
                    "Kwotę odliczeń od dochodu wpisuje się na załączniku PIT/O. Proszę dołączyć i wypełnić PIT/O."},
        MessageCase{"typed_pitd_interest", "6=01;453=30000;153=100", Check::Normal, "153",
                    "Kwotę ulgi wpisuje się na załączniku PIT/D. Proszę dołączyć i wypełnić PIT/D o ile nie zrobił "
                    "tego podatnik lub małżonek w osobnym zeznaniu. W takim przypadku należy zaznaczyć kwadrat w "
                    "poz.325."},
        MessageCase{"health_above_tax", "6=01;453=10000;432=5000", Check::Normal, "182",
                    "W poz.182 skorygowano kwotę składki na ubezpieczenie zdrowotne podatnika do wysokości podatku z "
                    "poz.181."},
        // 181 = 10 000 x 18% - 556,02 = 1 243,98: 5 000 is 3 756,02 too much.
        MessageCase{"typed_tax_deduction_above_tax", "6=01;453=10000;186=5000", Check::Normal, "186",
                    "Kwota odliczeń podatnika z poz.186 jest większa od kwoty podatku z poz.181 pomniejszonego o "
                    "kwotę składki z poz.182 i 183 o 3 756,02 zł! Należy skorygować kwotę odliczeń."},
        // 181 = 2 x (5 000 x 18% - 556,02) = 687,96: 2 000 is 1 312,04 too much.
        MessageCase{"typed_tax_deductions_of_both_above_tax", "6=001;453=10000;186=1000;187=1000", Check::Normal,
                    "187",
                    "Suma odliczeń z poz.186 i 187 jest większa od kwoty podatku z poz.181 pomniejszonego o sumę "
                    "kwot składek z poz.182 i 183 o 1 312,04 zł! Należy skorygować kwoty odliczeń."},
        MessageCase{"no_advances_paid", "6=01;453=30000;357=1000", Check::Normal, "196",
                    "Nie wpisano kwoty w poz.196."},
        MessageCase{"foreign_income_without_revenue", "6=01;879=1000", Check::Normal, "879",
                    "W poz.179a wykazano kwotę dochodów uzyskanych za granicą. Kwotę dochodów (przychodów i kosztów) "
                    "należy także wpisać w części D.1."},
        MessageCase{"foreign_income_above_income", "6=01;453=1000;879=5000", Check::Normal, "879",
                    "Dochód uzyskany za granicą wpisany w poz.179a jest większy od sumy dochodów wykazanych w części "
                    "D.1.. Także w części D.1. powinien być wpisany dochód (kwota przychodów i kosztów) uzyskany za "
                    "granicą. Proszę sprawdzić."},
        MessageCase{"reduction_above_income", "6=01;453=10000;154=20000", Check::Normal, "154",
                    "Kwota obniżki z poz.154 jest większa od kwoty dochodu z poz.149 po odliczeniu sumy kwot z poz.151 "
                    "i 153. Należy pomniejszyć obniżkę do kwoty 10 000,00 zł!"},
        MessageCase{"zone_income_with_reduction", "6=01;453=10000;154=100;159=100", Check::Normal, "159",
                    "Jednocześnie wpisano kwoty w poz.159 oraz 154. Nie można jednocześnie korzystać z odliczenia "
                    "dochodu zwolnionego i dodatkowej obniżki."},
        MessageCase{"zone_income_above_income", "6=01;453=10000;159=20000", Check::Normal, "159",
                    "Kwota dochodu zwolnionego od podatku z poz.159 jest większa od kwoty dochodu z poz.149 po "
                    "odliczeniu sumy kwot z poz.151, 153 i 157. Należy pomniejszyć kwotę dochodu zwolnionego do kwoty "
                    "10 000,00 zł!"},
        MessageCase{"foreign_income_without_pitzg_count", "6=01;453=30000;374=1;174=5000", Check::FullOnly, "319",
                    "W poz.319 nie wpisano ilości załączników PIT/ZG."},
        MessageCase{"too_few_pitzg_for_the_couple", "6=001;453=30000;374=1;375=1;174=5000;175=5000;319=1",
                    Check::Normal, "319",
                    "W poz.319 wpisano zbyt małą ilość załączników PIT/ZG. Ponieważ podatnik oraz małżonek uzyskali "
                    "dochody z zagranicy, muszą złożyć odrębne załączniki PIT/ZG."}));

// Spouse's amounts in a return filed alone.
INSTANTIATE_TEST_SUITE_P(
    SpouseColumn, Pit36Message,
    testing::Values(
        MessageCase{"spouse_revenue_filed_alone", "6=01;590=1000", Check::Normal, "590",
                    "W poz.90 niepotrzebnie wpisano przychód małżonka lub w poz.6 zaznaczono nieodpowiedni kwadrat!"},
        // Typed in a sub-box, the message stands on it but names the row.
        MessageCase{"spouse_business_revenue_filed_alone", "6=01;400=1000", Check::Normal, "400",
                    "W poz.100 niepotrzebnie wpisano przychód małżonka lub w poz.6 zaznaczono nieodpowiedni kwadrat!"},
        MessageCase{"spouse_special_branch_revenue_filed_alone", "6=01;506=1000", Check::Normal, "506",
                    "W poz.106 niepotrzebnie wpisano przychód małżonka lub w poz.6 zaznaczono nieodpowiedni kwadrat!"},
        MessageCase{"spouse_business_advance_filed_alone", "6=01;424=500", Check::Normal, "424",
                    "W poz.104 niepotrzebnie wpisano kwotę należnej zaliczki małżonka lub w poz.6 zaznaczono "
                    "nieodpowiedni kwadrat!"},
        MessageCase{"spouse_square_filed_alone", "6=01;39=001", Check::Normal, "39",
                    "Niepotrzebnie zaznaczono kwadrat 39a lub w poz.6 zaznaczono nieodpowiedni kwadrat!"},
        MessageCase{"exempt_income_not_carried", "6=01;39=01;453=10000;554=2000", Check::Normal, "58",
                    "Do poz.58 należy przenieść kwotę dochodu objętego zwolnieniem z PIT/Z podatnika lub wpisać kwotę "
                    "straty w poz.56."},
        MessageCase{"spouse_advance_filed_alone", "6=01;94=500", Check::Normal, "94",
                    "W poz.94 niepotrzebnie wpisano kwotę należnej zaliczki małżonka lub w poz.6 zaznaczono "
                    "nieodpowiedni kwadrat!"}));

// Counts of the other annexes and the signatures.
INSTANTIATE_TEST_SUITE_P(
    AnnexesAndSignatures, Pit36Message,
    testing::Values(
        MessageCase{"pituz_without_pito", "6=01;313=1", Check::Normal, "313",
                    "W poz.313 wpisano 1 - załączono PIT/UZ - należy także dołączyć PIT/O lub odłączyć PIT/UZ."},
        MessageCase{"two_pituz", "6=01;313=2", Check::Normal, "313",
                    "W poz.313 wpisano 2. Do zeznania można załączyć tylko jeden PIT/UZ."},
        MessageCase{"business_without_pitb_count", "6=01;453=30000", Check::FullOnly, "314",
                    "W poz.314 nie wpisano ilości zał. PIT/B lub/i w poz.319 ilości zał. PIT/ZG."},
        MessageCase{"too_few_pitb_for_the_couple", "6=001;453=30000;400=20000;314=1", Check::Normal, "314",
                    "W poz.314 wpisano zbyt małą ilość załączników PIT/B. Ponieważ podatnik oraz małżonek uzyskali "
                    "przychód z działalności gospodarczej muszą dołączyć swój załącznik PIT/B."},
        MessageCase{"pitm_count_without_d3", "6=01;317=1", Check::Normal, "317",
                    "W poz.317 wpisano ilość załączników PIT/M, lecz nie wypełniono części D.3."},
        MessageCase{"pito_deductions_without_count", "6=01;453=30000;151=100", Check::Normal, "318",
                    "W poz.318 należy wpisać liczbę składanych załączników lub usunąć kwoty przeniesione z zał. "
                    "PIT/O w poz.151, 152, 186 i 187."},
        MessageCase{"pito_count_without_deductions", "6=01;318=2", Check::FullOnly, "318",
                    "W poz.318 wpisano 2 chociaż w poz.151, 152, 186 i 187 nie wpisano kwot odliczeń."},
        MessageCase{"two_pitz_filed_alone", "6=01;320=2", Check::Normal, "320",
                    "W poz.320 wpisano 2. Można załączyć tylko jeden PIT/Z, jeśli podatnik nie rozlicza się razem z "
                    "małżonkiem."},
        MessageCase{"three_pitz_filed_jointly", "6=001;320=3", Check::Normal, "320",
                    "W poz.320 wpisano 3. Można załączyć tylko dwa PIT/Z, jeśli podatnik rozlicza się wspólnie z "
                    "małżonkiem."},
        MessageCase{"pitzg_count_without_foreign_income", "6=01;453=30000;319=1", Check::FullOnly, "174",
                    "Podano ilość załączników PIT/ZG w poz.319 a nie podano kwoty w poz.174 i/lub 179a. Należy "
                    "wpisać kwotę dochodu z zagranicy lub 0,00."},
        MessageCase{"pitzg_count_without_foreign_income_jointly", "6=001;453=30000;319=1", Check::FullOnly, "174",
                    "Podano ilość załączników PIT/ZG w poz.319 a nie podano kwoty w poz.174 i/lub 175, i/lub 179a, "
                    "i/lub 180a. Należy wpisać kwotę dochodu z zagranicy lub 0,00."},
        MessageCase{"other_filer_named_with_own_pitd", "6=01;325=01;327=12345678903", Check::Normal, "327",
                    "Niepotrzebnie wypełniono poz.327 skoro w poz.325 zaznaczono kwadrat nr 1."},
        MessageCase{"other_office_named_with_pitd_here", "6=01;315=1;352=URZĄD SKARBOWY", Check::Normal, "352",
                    "Niepotrzebnie wypełniono poz.352 skoro w poz.315 wpisano 1."},
        MessageCase{"other_filer_identifier_missing", "6=01;325=001", Check::FullOnly, "327",
                    "W poz.327 nie wpisano identyfikatora podatkowego małżonka."},
        MessageCase{"other_filer_name_missing", "6=01;325=001", Check::FullOnly, "351",
                    "Nie wpisano imienia i nazwiska małżonka w poz.351."},
        MessageCase{"other_filer_office_missing", "6=01;325=001", Check::FullOnly, "352",
                    "W poz.352 nie wpisano nazwy urzędu, do którego został złożony załącznik PIT/D."},
        MessageCase{"pit2k_without_pitd", "6=01;316=1", Check::Normal, "316",
                    "Załączono PIT-2K - należy także dołączyć PIT/D lub odłączyć PIT-2K."},
        MessageCase{"residence_certificate_missing", "6=01;7=01", Check::Normal, "324",
                    "Obowiązek złożenia certyfikatu rezydencji ciąży na podatnikach mających miejsce zamieszkania w "
                    "innym niż RP państwie UE lub państwie należącym do EOG, lub Konfederacji Szwajcarskiej."},
        MessageCase{"one_certificate_for_two", "6=001;7=01;8=01;324=1", Check::Normal, "324",
                    "Podatnik i małżonek posiadają miejsca zamieszkania poza RP - należy złożyć dwa certyfikaty "
                    "rezydencji lub zmienić zaznaczenia w poz.7-8"},
        MessageCase{"signature_typed", "6=01;328=Jan Kowalski", Check::Normal, "328",
                    "W poz.328 podatnik powinien złożyć własnoręczny podpis."},
        MessageCase{"spouse_signature_filed_alone", "6=01;329=Anna Kowalska", Check::Normal, "329",
                    "Nie należy wypełniać poz.329."},
        MessageCase{"advances_with_grosze", "6=01;453=30000;357=1000;196=1000,50", Check::Normal, "196",
                    "Uwaga! Zgodnie z ustawą kwoty zaliczek należy wpisywać zaokrąglone do pełnych złotych. Program "
                    "umożliwia wpisanie kwot zaliczek także z groszami (dla przypadku gdy zostały naliczone niezgodnie "
                    "z ustawą!). UWAGA! System \"e-Deklaracje\" przyjmuje tylko kwoty zaliczek zaokrąglone do pełnych "
                    "zł!"}));

// Situations that give no message.
struct SilentCase {
    // Used only for printing, through PrintTo; the cases themselves are numbered by gtest.
    const char* name;
    // Same notation as in the message cases: "box=value" pairs parted by semicolons.
    const char* typed;
    // Only the messages of this box are looked at, so a message that must stay away has to be
    // tested on the box where it would stand.
    const char* box;
    // Compared with startsWith, so amounts or box numbers later in the text do not matter. Keep it
    // equal to the beginning of the real message, for example "W poz.182 skorygowano" as in
    // health_above_tax: after a change of wording there, an old beginning here would match nothing
    // and the test would pass without checking anything.
    const char* notMessage; // the start of the message that must not come
};

// gtest finds this function by the type of its argument, so it must stay in the same namespace as
// the struct. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class Pit36Silent : public testing::TestWithParam<SilentCase> {};

// Passes when the box has no message at all, and also when it has others: only a message with the
// given beginning fails the case.
TEST_P(Pit36Silent, GivesNoMessage) {
    const SilentCase& c = GetParam();
    // The literals in the table hold Polish letters, hence fromUtf8 and not fromLatin1 for the
    // beginning that is compared.
    for (const QString& m : MessagesAfterTyping(P, c.typed, c.box, true))
        EXPECT_FALSE(m.startsWith(QString::fromUtf8(c.notMessage))) << m.toStdString();
}

// The first case lands on the limit to the złoty: 30 000 in 549 and 12 764 in 580 make 42 764, and
// only an amount above that may be reported. In the second the tax is 30 000 x 18% - 556,02 = 4
// 843,98, well over the 1 000 of health contribution, so nothing has to be cut down; compare
// health_above_tax, where 5 000 meets a tax of 1 243,98.
INSTANTIATE_TEST_SUITE_P(
    Edges, Pit36Silent,
    testing::Values(SilentCase{"limit_50_reached_exactly", "6=01;548=60000;549=30000;579=20000;580=12764", "580",
                               "Przekroczono limit"},
                    SilentCase{"health_within_tax", "6=01;453=30000;432=1000", "182", "W poz.182 skorygowano"}));

// A spouse's annex beside a return not filed jointly is reported on the
// form; filed jointly it is in its place.
struct SpouseAnnexCase {
    // Becomes the last part of the test's name, so it must be unique in the group and hold only
    // letters, digits and underscores.
    const char* name;
    // Name of the annex within the set. Its beginning also picks the wording expected: "PITB"
    // gives PIT/B, any other beginning PIT/ZG, so a third kind of annex needs a change in the test
    // body too.
    const char* alias;
    // Symbol of the annex form, handed to Annex beside the alias; the two must belong to the same
    // kind of annex.
    const char* symbol;
    // The position of the 1, counted from zero, is the number of the square: "01" is square 1,
    // "001" square 2, "0001" square 3 and "00001" square 4.
    const char* filing; // box 6
    // True for squares 1 and 4, false for the joint filings, squares 2 and 3.
    bool reported;
};

void PrintTo(const SpouseAnnexCase& c, std::ostream* os) { *os << c.name; }

class Pit36SpouseAnnex : public testing::TestWithParam<SpouseAnnexCase> {};

// One body serves both outcomes: the message is built in full and its presence is compared with
// the expected flag, so the joint cases prove its absence with the very text that the other cases
// prove to be right.
TEST_P(Pit36SpouseAnnex, IsReportedUnlessFiledJointly) {
    const SpouseAnnexCase& c = GetParam();
    const QString alias = QString::fromLatin1(c.alias);
    // The name of the annex stands twice in the message, so it is worked out once and put into
    // both places.
    const QString kind = alias.startsWith(QStringLiteral("PITB")) ? QStringLiteral("PIT/B") : QStringLiteral("PIT/ZG");
    const QString message = QStringLiteral("Niepotrzebnie załączono ") + kind + QStringLiteral(" małżonka. ") + kind +
                            QStringLiteral(" małżonka należy odłączyć od zestawu.");
    // A fresh set for each case, so no annex or typed value is carried over from the case before.
    ReturnSet s;
    s.Return(P, P);
    // The last argument is the return the annex belongs to. The annex is in the set before the
    // calculation, whose messages are to take it into account.
    s.Annex(alias, QString::fromLatin1(c.symbol), P);
    s.Type(P, "6", QString::fromLatin1(c.filing));
    s.Type(P, "453", "30000");
    s.Calculate();
    // Messages about the form as a whole are read under box "0". The list's contains compares
    // whole strings, so one changed letter counts as absent. On failure the messages of the whole
    // set are printed, which shows whether the text was reworded or came out on another box.
    EXPECT_EQ(s.Messages(P, "0").contains(message), c.reported) << s.AllMessages().join(u'|').toStdString();
}

// The lambda at the end makes the case names from the name field, giving for instance
// Filing/Pit36SpouseAnnex.IsReportedUnlessFiledJointly/pitb_single_parent. That case keeps square
// 4 on the side of those not filing jointly, and pitzg_filed_jointly covers square 3, the other
// joint way of filing beside square 2.
INSTANTIATE_TEST_SUITE_P(
    Filing, Pit36SpouseAnnex,
    testing::Values(SpouseAnnexCase{"pitb_filed_alone", "PITB_M_Z1", "PITB_13", "01", true},
                    SpouseAnnexCase{"pitb_single_parent", "PITB_M_Z1", "PITB_13", "00001", true},
                    SpouseAnnexCase{"pitb_filed_jointly", "PITB_M_Z1", "PITB_13", "001", false},
                    SpouseAnnexCase{"pitzg_filed_alone", "PITZG_M_Z1", "PITZG_5", "01", true},
                    SpouseAnnexCase{"pitzg_filed_jointly", "PITZG_M_Z1", "PITZG_5", "0001", false}),
    [](const testing::TestParamInfo<SpouseAnnexCase>& i) { return std::string(i.param.name); });

// A new return is filed ("złożenie zeznania"); a purpose the user takes
// away afterwards stays away and is asked for.
TEST(Pit36Purpose, ANewReturnIsFiled) {
    // Box 10 is left untouched up to the first calculation, so the tick found in it can only come
    // from the program.
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    s.Calculate();
    // The list holds the numbers of the squares asked about. Square 2 is asked for as well, so
    // that a calculation ticking both would not pass.
    EXPECT_TRUE(s.Calc(P)->Tak(10, {1}));
    EXPECT_FALSE(s.Calc(P)->Tak(10, {2}));
    // An empty string takes the tick away, as a user would.
    s.Type(P, "10", "");
    // Unlike Calculate, this call names the box just edited. The calculation ran over a box 10
    // that was empty once before and filled it; this time it must leave the box empty.
    s.CalculateAfterEdit(P, "10", true);
    // Checked before the message, because a tick put back by the calculation would also explain
    // why no message came.
    EXPECT_FALSE(s.Calc(P)->Tak(10, {1, 2}));
    EXPECT_TRUE(s.Messages(P, "10").contains(QStringLiteral("Nie zaznaczono kwadratu w poz.10.")))
        << s.Messages(P, "10").join(u'|').toStdString();
}

// The taxpayer's PIT-37 beside this PIT-36 means the couple files apart:
// square 1 of box 6 is ticked whatever was typed.
TEST(Pit36Filing, TaxpayersPit37InTheSetMeansFilingAlone) {
    // Both returns must be in the set and linked before the calculation, since it is the other
    // return that decides box 6 here.
    ReturnSet s;
    s.Return(P, P);
    s.Return(QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"));
    // Ties the PIT-37 to this return; adding it to the set is a separate step.
    s.Link(P, QStringLiteral("PIT37_20"));
    // Square 2, joint filing, is typed on purpose as the opposite of the result, so the test
    // cannot pass by the typed value simply being kept.
    s.Type(P, "6", "001");
    s.Type(P, "453", "30000");
    s.Calculate();
    // Both squares are checked: the calculation has to move the tick from 2 to 1, not add a second
    // one.
    EXPECT_TRUE(s.Calc(P)->Tak(6, {1}));
    EXPECT_FALSE(s.Calc(P)->Tak(6, {2}));
}

// A taxpayer filing alone who attaches the PIT/D himself can carry it
// only on this PIT-36 or a PIT-28: square 1 of box 326.
TEST(Pit36PitD, FormWithThePitDOfAFilerAloneIsThisOneOrPit28) {
    // Two steps: with nothing typed in 326 the calculation has to tick the square itself, then a
    // different square typed by the user has to be answered with a message.
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    // Square 1 of 325: the taxpayer attaches the PIT/D himself. With square 2 the messages ask for
    // the other filer's data in 327, 351 and 352 instead.
    s.Type(P, "325", "01");
    s.Calculate();
    EXPECT_TRUE(s.Calc(P)->Tak(326, {1}));
    // Moves the tick to square 2, the choice that is not open to someone filing alone. The edit is
    // then passed on by box number, as after typing in the form.
    s.Type(P, "326", "001");
    s.CalculateAfterEdit(P, "326");
    EXPECT_TRUE(s.Messages(P, "326").contains(
        QStringLiteral("Podatnik może składać wraz z PIT-36 tylko formularz PIT-28. Załącznik PIT/D może dołączyć "
                       "tylko do tego PIT-36 lub do PIT-28. Należy zaznaczyć pierwszy kwadrat w poz.326.")))
        << s.Messages(P, "326").join(u'|').toStdString();
}

// The PIT/Z annexes in the set decide box 320; another number typed is
// reported.
TEST(Pit36PitZ, CountOfTheSetWins) {
    // The set holds exactly one PIT/Z, the number the calculation must put in 320.
    ReturnSet s;
    s.Return(P, P);
    // The taxpayer's PIT/B goes with the PIT/Z, because a PIT/Z without it is reported by itself,
    // as WithoutPitBIsReported shows.
    s.Annex(QStringLiteral("PITB_Z1"), QStringLiteral("PITB_13"), P);
    s.Annex(QStringLiteral("PITZ"), QStringLiteral("PITZ_5"), P);
    s.Type(P, "6", "01");
    // Marks the taxpayer's square of 39; a PIT/Z with neither 39 nor 40 marked would bring a
    // message of its own.
    s.Type(P, "39", "01");
    s.Calculate();
    // Box 320 has not been typed yet, so the 1 is the count taken from the set.
    EXPECT_EQ(s.Calc(P)->GetNumer(320), 1);
    // For a taxpayer filing alone 2 is also too many by the rule tested in two_pitz_filed_alone.
    // The check below therefore looks for its own message among those of the box and does not
    // expect it to be the only one.
    s.Type(P, "320", "2");
    s.CalculateAfterEdit(P, "320");
    EXPECT_TRUE(s.Messages(P, "320").contains(
        QStringLiteral("W poz.320 wpisano inną ilość zał. PIT/Z niż jest dołączonych do zestawu.")))
        << s.Messages(P, "320").join(u'|').toStdString();
}

// Before 1 May 2013 (the document's clock) the year of the exemption is
// not yet asked for.
TEST(Pit36Exemption, YearIsAskedOnlyAfterApril2013) {
    // Declared ahead of the set on purpose: the document is given only the clock's address, and
    // locals are destroyed in reverse order, so the clock outlives the set that uses it.
    struct FixedClock : Clock {
        // The last day on which the year is not asked for; a fixed date also keeps the test
        // independent of the day it is run.
        QDate today() const override { return QDate(2013, 4, 30); }
    } clock;
    ReturnSet s;
    s.Return(P, P);
    // Has to come before the calculation, which is where the date is looked at.
    s.Doc(P)->SetClock(&clock);
    s.Type(P, "6", "01");
    // Same typing as in the case addition_without_year, which does expect the message. The clock
    // is the only difference between the two.
    s.Type(P, "40", "01");
    s.Calculate(true);
    // Other messages on 41 are allowed; only the one asking for the year must not come.
    for (const QString& m : s.Messages(P, QStringLiteral("41")))
        EXPECT_FALSE(m.startsWith(QStringLiteral("Nie wypełniono poz.41"))) << m.toStdString();
}

// A PIT/Z attached while neither of its squares (39, 40) is marked is
// reported; with square 1 of box 40 the year of the exemption comes from it.
TEST(Pit36PitZ, ItsSquaresAndTheYearOfTheExemption) {
    // One set goes through both states: first the annex without a mark in 39 or 40, then the same
    // annex after 40 is marked.
    ReturnSet s;
    s.Return(P, P);
    s.Annex(QStringLiteral("PITZ"), QStringLiteral("PITZ_5"), P);
    s.Type(P, "6", "01");
    // Typed on the annex and not on the return: the year stands in box 27 of the PIT/Z, while box
    // 41 of the return stays untyped throughout the test.
    s.Type(QStringLiteral("PITZ"), "27", "2012");
    s.Calculate(true);
    // The message concerns both squares but stands on 39, so it is read there and not on 40.
    EXPECT_TRUE(s.Messages(P, QStringLiteral("39"))
                    .contains(QStringLiteral("Nie zaznaczono kwadratu w poz.39/40 lub niepotrzebnie dołączono do "
                                             "zestawu PIT/Z podatnika.")))
        << s.Messages(P, QStringLiteral("39")).join(u'|').toStdString();
    // Square 1 of 40 is the taxpayer's. It settles the first message and at the same time opens
    // the way for the year to be carried over.
    s.Type(P, "40", "01");
    s.Calculate(true);
    // 2012 can only have come from box 27 of the annex, as nothing was typed in 41.
    EXPECT_EQ(s.Calc(P)->Data_Rok(41), 2012);
    // The filter looks for a part of the text, so no message on 39 that speaks of the taxpayer's
    // PIT/Z may be left, whatever its exact wording.
    EXPECT_TRUE(s.Messages(P, QStringLiteral("39")).filter(QStringLiteral("PIT/Z podatnika")).isEmpty());
}

// The parts of the flat-rate boxes keep their own rounding: the a part of
// 197 in whole złoty, the b part to the grosz rounded up.
TEST(Pit36FlatRate, PartsOfTheFlatRateBoxesRoundByTheirKind) {
    // Amounts are set on the boxes directly here, past the typing helper, to show the rounding
    // done by the box itself.
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    s.Calculate();
    // an amount stored as the editor stores it, rounded by the box
    s.Box(P, QStringLiteral("797"))->SetAsCurrency(Zl("100,40"));
    // 10,001 is a tenth of a grosz over 10,00 and must become 10,01. Rounding to the nearest grosz
    // would give 10,00, so the value tells the two ways apart.
    s.Box(P, QStringLiteral("655"))->SetAsCurrency(Zl("10,001"));
    s.Calculate();
    EXPECT_EQ(s.Amount(P, "797"), Zl("100"));
    EXPECT_EQ(s.Amount(P, "655"), Zl("10,01"));
    // The sum is 100 + 10,01 = 110,01, made from the parts already rounded. Rounding the sum to
    // whole złoty would lose the grosz of the b part.
    EXPECT_EQ(s.Amount(P, "197"), Zl("110,01"));
}

// Advances are whole złoty: ",00" typed after them is dropped.
TEST(Pit36Advances, ZeroGroszeAreDropped) {
    // Counterpart of the case advances_with_grosze, where 1000,50 keeps its grosze and brings the
    // warning.
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    s.Type(P, "453", "30000");
    s.Type(P, "357", "1000");
    s.Type(P, "196", "1000,00");
    s.Calculate();
    // The visible text is compared and not the amount, because 1000 and 1000,00 are equal as
    // amounts and would not show that the ending was dropped.
    EXPECT_EQ(s.Box(P, "196")->ValueVisible(), QStringLiteral("1000"));
    // "groszami" is a word of that warning, so searching for it is enough to see that the warning
    // did not come.
    EXPECT_TRUE(s.Messages(P, QStringLiteral("196")).filter(QStringLiteral("groszami")).isEmpty());
}

// Footnote 4: where box 205 differs from the plain difference the note
// in 312 names it; where it does not, its companion box 705 is closed.
TEST(Pit36FlatRate, FootnoteFourIsNotedOrItsBoxClosed) {
    // Both halves use the same set, so the second one also shows that a note written by an earlier
    // calculation is taken back when it no longer applies.
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    // The odd 40 gr here and the 10,37 in 657 are what make box 205 differ from the plain
    // difference. The second half removes both and leaves round amounts.
    s.Type(P, "799", "1300,40");
    s.Type(P, "801", "300");
    s.Type(P, "657", "10,37");
    s.Calculate();
    // The whole content of 312 is compared, so the note must be the only text in the box.
    EXPECT_EQ(s.Box(P, "312")->ValueVisible(), QStringLiteral("Kwotę w poz.205 obliczono z zastosowaniem przypisu 4)."));
    s.Type(P, "657", "");
    s.Type(P, "799", "1300");
    s.Calculate();
    // With 657 empty the plain difference is 1300 - 300 = 1000, and box 205 must equal it.
    EXPECT_EQ(s.Amount(P, "205"), Zl("1000"));
    // Trimmed first, so blanks left in the box count as empty.
    EXPECT_TRUE(s.Box(P, "312")->ValueVisible().trimmed().isEmpty());
    // Asks the box itself whether it is closed to editing.
    EXPECT_TRUE(s.Box(P, "705")->NoEditOwn());
}

// A PIT/Z without its person's PIT/B is reported on the form.
TEST(Pit36PitZ, WithoutPitBIsReported) {
    // No PIT/B is added to this set, which is the whole point; CountOfTheSetWins attaches one
    // beside the same PIT/Z.
    ReturnSet s;
    s.Return(P, P);
    s.Annex(QStringLiteral("PITZ"), QStringLiteral("PITZ_5"), P);
    s.Type(P, "6", "01");
    s.Calculate();
    // The missing annex has no box of its own, so the message is read under "0", the form as a
    // whole.
    EXPECT_TRUE(s.Messages(P, QStringLiteral("0"))
                    .contains(QStringLiteral("Załączono PIT/Z podatnika - należy także dołączyć PIT/B podatnika lub "
                                             "odłączyć PIT/Z.")))
        << s.AllMessages().join(u'|').toStdString();
}

// The other filer named for a PIT/D is cleared once the PIT/D is not with
// the other return and another return of the couple is in the set.
TEST(Pit36PitD, OtherFilerIsNotNamedWithoutSquare2) {
    // Box 325 is left untyped, so its square 2, which says that the PIT/D is with the other
    // return, is not marked.
    ReturnSet s;
    s.Return(P, P);
    s.Return(QStringLiteral("P28_18"), QStringLiteral("P28_18"));
    // Makes the PIT-28 the other return beside this one; it has to be linked before the
    // calculation.
    s.Link(P, QStringLiteral("P28_18"));
    s.Type(P, "6", "01");
    // The identifier and the name are typed like values a user left behind. The test is that the
    // calculation removes them, not merely that it does not fill them in.
    s.Type(P, "327", "02070803628");
    s.Type(P, "351", "KOWALSKA ANNA");
    s.Calculate();
    EXPECT_TRUE(s.Empty(P, "327"));
    EXPECT_TRUE(s.Empty(P, "351"));
}

// A joint relief is shared by the incomes (worked by hand: 149 = 30 000,
// 150 = 10 000, so the taxpayer's part of 2 000 of interest is 3/4 =
// 1 500, of 4 000 of housing expenses 3 000); a share typed by the user
// stays and the other share is what is left of the whole, whichever of
// the two was typed.
TEST(Pit36JointShares, TheOtherShareIsWhatTheTypedOneLeaves) {
    // First the shares worked out by the program are checked, then four edits made one after
    // another on the same set.
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "001");
    s.Type(P, "453", "30000");
    // The spouse's 10 000 in box 150 is 11 335 in 590 less 1 335 in 491.
    s.Type(P, "590", "11335");
    s.Type(P, "491", "1335");
    s.Type(P, "325", "1");
    s.Type(P, "153", "2000");
    s.Type(P, "156", "4000");
    s.Calculate();
    // The incomes are asserted, so the test stops here if they are wrong: the shares below follow
    // from their ratio of 3 to 1 and would only add misleading failures.
    ASSERT_EQ(s.Amount(P, "149"), Zl("30000"));
    ASSERT_EQ(s.Amount(P, "150"), Zl("10000"));
    // 2 000 x 30 000 / (30 000 + 10 000) = 1 500; the spouse is left with 2 000 - 1 500 = 500.
    EXPECT_EQ(s.Amount(P, "353"), Zl("1500"));
    EXPECT_EQ(s.Amount(P, "354"), Zl("500"));
    // The 4 000 typed in 156 arrives whole in 157 and is divided from there in the same ratio, 3
    // 000 and 1 000.
    EXPECT_EQ(s.Amount(P, "157"), Zl("4000"));
    EXPECT_EQ(s.Amount(P, "437"), Zl("3000"));
    EXPECT_EQ(s.Amount(P, "438"), Zl("1000"));

    // One edit: the box typed in and its value, then the pair of boxes to read, pod for the
    // taxpayer's share and mal for the spouse's, with the amounts expected in them. The typed box
    // is one of the pair.
    struct Edit {
        const char* box;
        const char* typed;
        const char* pod;
        const char* mal;
        const char* podWant;
        const char* malWant;
    };
    // The order matters, because each edit starts from what the one before it left. In the
    // interest pair 800 typed in 354 leaves 2 000 - 800 = 1 200; then 1 000 typed in 353 must push
    // that 800 out and make 354 1 000. In the housing pair 1 500 leaves 4 000 - 1 500 = 2 500, and
    // then 3 500 leaves 500. Within a pair the two amounts add up to the whole after each edit.
    const Edit edits[] = {
        {"354", "800", "353", "354", "1200", "800"},
        {"353", "1000", "353", "354", "1000", "1000"},
        {"438", "1500", "437", "438", "2500", "1500"},
        {"437", "3500", "437", "438", "3500", "500"},
    };
    for (const Edit& e : edits) {
        // Adds the edited box to a failure message, since the checks in the loop stand on the same
        // lines for the four edits.
        SCOPED_TRACE(e.box);
        s.Type(P, e.box, e.typed);
        // The edited box is named because after the second edit of a pair both boxes have been
        // typed in; the one named here must keep its amount and the other one must give way.
        s.CalculateAfterEdit(P, e.box);
        EXPECT_EQ(s.Amount(P, e.pod), Zl(e.podWant));
        EXPECT_EQ(s.Amount(P, e.mal), Zl(e.malWant));
    }
}

} // namespace
