// The messages of the PIT/O calculation, one table per group of rules,
// each row a small set in the golden-case form. A row checked only in
// the full check must not show in the normal calculation.
#include "goldencase.h"

#include <gtest/gtest.h>

namespace {

// One row of the tables below, used for two runs of the same text. The pointers refer to string
// literals, which live as long as the program, so rows can be copied freely and nothing has to be
// freed.
struct MessageCase {
    // Becomes part of the test's name, so it may hold only ASCII letters, digits and underscores
    // and must be unique within its suite.
    const char* name;
    // True when the message belongs to the full check alone; the normal run is then expected to
    // miss it. False means that the same text must hold in both runs.
    bool onlyFull;
    const char* text; // the case; "CALC" stands for the calc line
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failed row
// would be shown as raw bytes of the struct, which say nothing about the case.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

// Plays one row in the chosen pass and returns the complaints of the golden-case runner. An empty
// list means that everything the text expects was met.
QStringList run(const MessageCase& c, bool full) {
    // The texts hold Polish letters, so they are read as UTF-8; the expected messages would not
    // match under another encoding.
    QString t = QString::fromUtf8(c.text);
    // The placeholder is replaced wherever it stands, so a row must not use CALC for anything
    // else, such as a typed value. A row with "6 = 01\nCALC\n" becomes "6 = 01\ncalc full\n" for
    // the full check and "6 = 01\ncalc\n" for the normal one. What stands before it is the input,
    // what stands after it is the expected result.
    t.replace(QStringLiteral("CALC"), full ? QStringLiteral("calc full") : QStringLiteral("calc"));
    // The closing line is added here so that the rows need not carry it. It starts with a line
    // break of its own, which makes it safe for a row whose text does not end in one.
    return orv::test::RunGoldenCase(t + QStringLiteral("\nend\n"));
}

// Needs no state of its own: each run builds its set from the row's text. The suites below differ
// in their rows and share this one test body.
class PitOMessages : public testing::TestWithParam<MessageCase> {};

// The full check goes first because it must show the message of every row, whatever its flag. The
// normal calculation then settles whether the rule is tied to the full check. A rule moved from
// one pass to the other therefore fails here even if its wording is unchanged.
TEST_P(PitOMessages, ShowInTheirPass) {
    const MessageCase& c = GetParam();
    const QStringList full = run(c, true);
    // The complaints are joined into the failure text, since a bare "list not empty" would not
    // tell which message or amount differed.
    EXPECT_TRUE(full.isEmpty()) << "full check:\n" << full.join(u'\n').toStdString();
    const QStringList normal = run(c, false);
    // For a row such as no_year the normal run has to fail, and for the right reason: the
    // complaint must say "no message". A list that is merely not empty would not do, as a wrong
    // amount or a misspelt line would fill it as well. Such a row should state little besides its
    // message, because other lines are not told apart here.
    if (c.onlyFull)
        EXPECT_TRUE(!normal.isEmpty() && normal.join(u'\n').contains(QStringLiteral("no message")))
            << "shown outside the full check";
    else
        EXPECT_TRUE(normal.isEmpty()) << "normal:\n" << normal.join(u'\n').toStdString();
}

// Gives the rows readable names in place of running numbers, for example
// Frame/PitOMessages.ShowInTheirPass/no_year, so one case can be picked with a filter and keeps
// its name when rows are added before it.
std::string name(const testing::TestParamInfo<MessageCase>& i) { return i.param.name; }

// The common head of most rows: a PIT-37 with its first PIT/O. It works by the joining of
// neighbouring literals, so it has to stand directly before the row's string with no comma, and
// its last line break is needed to keep the first line of the row apart. After it, "6 = 01" goes
// to the return, while the annex's boxes need the prefix, as in "PITO_Z1:222 = 100". Rows about a
// lone PIT/O, or about a set whose first annex is lacking, write their own head instead.
#define PIT37 "form PIT37_20\nannex PITO_Z1 PITO_20 PIT37_20\n"

// Header, identification and whole-form checks.
INSTANTIATE_TEST_SUITE_P(
    Frame, PitOMessages,
    testing::Values(
        MessageCase{"same_id_of_both", false,
                    "form PITO_Z1 PITO_20\n1 = 5260250274\n2 = 526-025-02-74\nCALC\n"
                    "message 2 Identyfikator podatkowy małżonka jest taki sam, jak numer podatnika. Należy poprawić "
                    "identyfikator podatkowy podatnika lub małżonka."},
        MessageCase{"surname_in_a_later_annex", false,
                    "form PITO_Z2 PITO_20\n5 = KOWALSKI\nCALC\n"
                    "message 5 W kolejnych załącznikach PIT/O nie należy wypełniać poz.5 \"Nazwisko\"."},
        MessageCase{"no_first_annex", false,
                    "form PIT37_20\nannex PITO_Z2 PITO_20 PIT37_20\n6 = 01\nCALC\n"
                    "message PITO_Z2:0 W zestawie brak pierwszego PIT/O. Należy dołączyć pierwszy PIT/O."},
        MessageCase{"no_year", true, "form PITO_Z1 PITO_20\nCALC\nmessage 3 Brak roku w poz.3."},
        MessageCase{"no_taxpayer_surname", true,
                    "form PITO_Z1 PITO_20\nCALC\nmessage 5 Nie wypełniono danych podatnika w poz.5."},
        MessageCase{"joint_spouse_donation_without_spouse", true,
                    PIT37 "6 = 001\nPITO_Z1:71 = FUNDACJA\nPITO_Z1:261 = 100\nCALC\n"
                    "message PITO_Z1:8 Nie wypełniono danych małżonka w poz.8."},
        MessageCase{"spouse_amount_filing_alone", false,
                    PIT37 "6 = 01\nPITO_Z1:222 = 100\nCALC\n"
                    "message PITO_Z1:222 W poz.22a niepotrzebnie wpisano odliczenia małżonka."},
        MessageCase{"first_names_alike", false,
                    "form PITO_Z1 PITO_20\n6 = ADAM\n9 = ADAM\nCALC\n"
                    "message 9 Imię małżonka jest takie samo jak imię podatnika?"}),
    name);

// Deductions from income and the recipients of donations.
INSTANTIATE_TEST_SUITE_P(
    FromIncome, PitOMessages,
    testing::Values(
        MessageCase{"donation_in_a_later_annex", false,
                    PIT37 "annex PITO_Z2 PITO_20 PIT37_20\n6 = 01\nPITO_Z2:11 = 100\nCALC\n"
                    "message PITO_Z2:11 Kwoty darowizn należy wpisać w części(-ach) D. Proszę w PIT/O najpierw "
                    "wypełnić część D!"},
        MessageCase{"internet_of_earlier_years", false,
                    PIT37 "6 = 01\n37 = 50000\nPITO_Z1:23 = 001\nPITO_Z1:225 = 500\nCALC\nPITO_Z1:25 = 0\n"
                    "message PITO_Z1:25 Odliczenie wydatków poniesionych z tytułu użytkowania sieci Internet "
                    "podatnika nie przysługuje, ponieważ w poz.23 zaznaczono kwadrat nr 2."},
        MessageCase{"ikze_limit", false,
                    PIT37 "6 = 01\n37 = 50000\nPITO_Z1:229 = 5000\nCALC\nPITO_Z1:29 = 4 495,20\n"
                    "message PITO_Z1:29 W poz.29 kwotę wpłat podatnika na indywidualne konto zabezpieczenia "
                    "emerytalnego (IKZE) skorygowano do limitu 4 495,20 zł."},
        MessageCase{"new_technologies_on_pit37", false,
                    PIT37 "6 = 01\n37 = 50000\nPITO_Z1:227 = 100\nCALC\n"
                    "message PITO_Z1:27 Kwotę wydatków podatnika na nabycie nowych technologii można odliczyć tylko "
                    "od dochodów osiągniętych z pozarolniczej działalności gospodarczej."},
        MessageCase{"other_deduction_without_kind", false,
                    PIT37 "6 = 01\n37 = 50000\nPITO_Z1:232 = 100\nCALC\n"
                    "message PITO_Z1:31 Nie podano rodzaju ulgi w poz.31."},
        MessageCase{"rows_above_leave_less", false,
                    PIT37 "6 = 01\n37 = 1000\nPITO_Z1:51 = URZĄD\nPITO_Z1:560 = 600\nPITO_Z1:219 = 800\nCALC\n"
                    "PITO_Z1:17 = 600\nPITO_Z1:19 = 400\n"
                    "message PITO_Z1:19 Skorygowano kwotę odliczenia podatnika z poz.19 do wysokości dochodu "
                    "podatnika wykazanego w poz.103 zeznania PIT-37 pomniejszonego o odliczenia z wierszy powyższych "
                    "części B."},
        MessageCase{"polish_postcode", false,
                    PIT37 "6 = 01\nPITO_Z1:52 = POLSKA\nPITO_Z1:58 = 1-2\nCALC\n"
                    "message PITO_Z1:58 Niepoprawny kod pocztowy w poz.D.1.8."},
        MessageCase{"recipient_without_amount", true,
                    PIT37 "6 = 01\nPITO_Z1:51 = FUNDACJA\nCALC\n"
                    "message PITO_Z1:60 Nie podano kwoty darowizny w poz.D.1.10."},
        MessageCase{"recipient_without_country", true,
                    PIT37 "6 = 01\nPITO_Z1:51 = FUNDACJA\nPITO_Z1:260 = 100\nCALC\n"
                    "message PITO_Z1:52 W poz.D.1.2 nie wpisano kraju."},
        MessageCase{"spouse_donation_filing_alone", false,
                    PIT37 "6 = 01\nPITO_Z1:261 = 100\nCALC\n"
                    "message PITO_Z1:61 Nie należy wpisywać odliczeń małżonka, jeśli w zeznaniu PIT-36 lub PIT-37 w "
                    "poz.6 nie zaznaczono kwadratu 2 lub 3. Jeśli małżonek składa osobne zeznanie, należy wypełnić "
                    "oddzielny PIT/O i dołączyć do zeznania małżonka."}),
    name);

// Deductions from tax, the child relief and part E.
INSTANTIATE_TEST_SUITE_P(
    FromTax, PitOMessages,
    testing::Values(
        MessageCase{"other_relief_without_kind", false,
                    PIT37 "6 = 01\n37 = 50000\nPITO_Z1:246 = 100\nCALC\n"
                    "message PITO_Z1:45 Nie podano rodzaju ulgi w poz.45."},
        MessageCase{"abolition_relief_with_box_7", false,
                    PIT37 "6 = 01\n37 = 50000\n7 = 01\nPITO_Z1:243 = 100\nCALC\n"
                    "message PITO_Z1:243 Podatnik nie może odliczyć ulgi abolicyjnej, gdy w zeznaniu PIT-37 "
                    "zaznaczono kwadrat w poz.7."},
        MessageCase{"typed_relief_above_the_limit", false,
                    PIT37 "6 = 01\n37 = 50000\nPITO_Z1:92 = JAN\nPITO_Z1:93 = NOWAK\nPITO_Z1:95 = 01\n"
                    "PITO_Z1:99 = 2800\nCALC\n"
                    "message PITO_Z1:99 Kwota odliczenia na dziecko przekracza maksymalny limit 2 700,00zł."},
        MessageCase{"child_born_after_the_year", false,
                    PIT37 "6 = 01\nPITO_Z1:92 = JAN\nPITO_Z1:93 = NOWAK\nPITO_Z1:94 = 10-01-2015\nPITO_Z1:95 = 01\n"
                    "CALC\nmessage PITO_Z1:91 Można odliczyć ulgę na dziecko urodzone przed lub w trakcie roku "
                    "podatkowego."},
        MessageCase{"pesel_and_names", false,
                    PIT37 "6 = 01\nPITO_Z1:91 = 10230512345\nPITO_Z1:92 = JAN\nPITO_Z1:95 = 01\nCALC\n"
                    "message PITO_Z1:92 W części E wystarczy wpisać numer PESEL dziecka albo imię, nazwisko i datę "
                    "urodzenia."},
        MessageCase{"one_child_without_conditions", false,
                    PIT37 "6 = 01\n37 = 50000\nPITO_Z1:92 = JAN\nPITO_Z1:93 = NOWAK\nPITO_Z1:95 = 01\n"
                    "PITO_Z1:341 = 2\nCALC\nPITO_Z1:241 ~ 0,00\n"
                    "message PITO_Z1:41 Ponieważ kwota dochodów prawdopodobnie przekracza limit (nie został "
                    "zaznaczony przełącznik w poz.41b) to odliczenie ulgi na dziecko nie przysługuje."},
        MessageCase{"one_child_conditions_not_marked", true,
                    PIT37 "6 = 01\n37 = 50000\nPITO_Z1:92 = JAN\nPITO_Z1:93 = NOWAK\nPITO_Z1:95 = 01\n"
                    "PITO_Z1:341 = 2\nCALC\n"
                    "message PITO_Z1:241 Nie zaznaczono kwadratów określających limity dochodów rodziców / "
                    "opiekunów w przypadku ulgi na jedno dziecko."},
        MessageCase{"no_months_marked", true,
                    PIT37 "6 = 01\nPITO_Z1:92 = JAN\nPITO_Z1:93 = NOWAK\nCALC\n"
                    "message PITO_Z1:97 Nie zaznaczono kwadratu(-ów) w części E.1."},
        MessageCase{"spouse_months_filing_alone", false,
                    PIT37 "6 = 01\nPITO_Z1:92 = JAN\nPITO_Z1:93 = NOWAK\nPITO_Z1:95 = 01\nPITO_Z1:96 = 01\nCALC\n"
                    "message PITO_Z1:98 Niepotrzebnie zaznaczono kwadrat(-y) małżonka w części E.1."},
        MessageCase{"child_listed_twice", false,
                    PIT37 "6 = 01\n37 = 50000\nPITO_Z1:92 = JAN\nPITO_Z1:93 = NOWAK\nPITO_Z1:95 = 01\n"
                    "PITO_Z1:102 = JAN\nPITO_Z1:103 = NOWAK\nPITO_Z1:105 = 01\nPITO_Z1:341 = 2\nPITO_Z1:441 = 010\n"
                    "CALC\nmessage PITO_Z1:99 Dziecko JAN NOWAK  zostało wpisane dwa (lub więcej) razy w PIT/O "
                    "podatnika."},
        MessageCase{"joint_typed_above_the_sum", false,
                    PIT37 "6 = 001\n37 = 50000\n68 = 50000\nPITO_Z1:92 = JAN\nPITO_Z1:93 = NOWAK\nPITO_Z1:95 = 01\n"
                    "PITO_Z1:96 = 01\nPITO_Z1:99 = 1112,04\nPITO_Z1:100 = 1112,04\nCALC\n"
                    "message PITO_Z1:42 Suma odliczeń podatnika i małżonka z tytułu wychowywania dzieci (1) nie "
                    "może przekraczać 1 112,04 zł. Należy skorygować kwoty odliczeń!"},
        MessageCase{"relief_without_children", true,
                    PIT37 "6 = 01\n37 = 50000\nPITO_Z1:99 = 1112,04\nCALC\n"
                    "message PITO_Z1:41 W części E nie wpisano danych dziecka/dzieci."}),
    name);

// The income limit of the relief on one child.
INSTANTIATE_TEST_SUITE_P(
    ChildTable, PitOMessages,
    testing::Values(
        MessageCase{"unmarried_above_56000", false,
                    PIT37 "6 = 01\n37 = 60000\nPITO_Z1:92 = JAN\nPITO_Z1:93 = NOWAK\nPITO_Z1:95 = 01\n"
                    "PITO_Z1:341 = 2\nPITO_Z1:441 = 010\nCALC\nPITO_Z1:241 ~ 0,00\n"
                    "message PITO_Z1:241 Ponieważ kwota dochodów podatnika wykazana na PIT i pomniejszona o składki "
                    "ZUS przekracza limit 56 000,00 zł odliczenie ulgi na dziecko nie przysługuje."},
        MessageCase{"unmarried_at_56000", false,
                    PIT37 "6 = 01\n37 = 56000\nPITO_Z1:92 = JAN\nPITO_Z1:93 = NOWAK\nPITO_Z1:95 = 01\n"
                    "PITO_Z1:341 = 2\nPITO_Z1:441 = 010\nCALC\nPITO_Z1:241 = 1 112,04\n"},
        MessageCase{"parents_above_112000", false,
                    PIT37 "6 = 001\n37 = 80000\n68 = 40000\nPITO_Z1:92 = JAN\nPITO_Z1:93 = NOWAK\nPITO_Z1:95 = 01\n"
                    "PITO_Z1:96 = 01\nPITO_Z1:341 = 2\nPITO_Z1:441 = 100\nCALC\nPITO_Z1:242 ~ 0,00\n"
                    "message PITO_Z1:242 Ponieważ kwota dochodów rodziców/opiekunów wykazana na PIT i pomniejszona o "
                    "składki ZUS przekracza limit 112 000,00 zł odliczenie ulgi na dziecko nie przysługuje."}),
    name);

} // namespace
