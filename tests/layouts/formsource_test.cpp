// Reading the layout source format: every error names file and line.
#include "formlayout/formsource.h"
#include "foundation/errors/errors.h"

#include <gtest/gtest.h>

using orv::layout::ParseFormSource;

namespace {

const QString kHead = QStringLiteral("form T_1\ndate 2015-01-22\npage\n");

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. The message is the whole expected text, with the file and, where there is one, the
// line.
struct BadSource {
    const char* name;
    QString text;
    const char* message;
};

// Needs no body: TestWithParam supplies GetParam(), and the test below runs once for each entry of
// the table.
class FormSourceErrors : public ::testing::TestWithParam<BadSource> {};

TEST_P(FormSourceErrors, NameFileLineAndCause) {
    try {
        ParseFormSource(GetParam().text, QStringLiteral("t.form"));
        // Reached only when the source was accepted; without it a check lost from the parser would
        // go unnoticed.
        FAIL() << "no error";
    } catch (const orv::Exception& e) {
        // Compared as a whole, so a changed wording or line number fails too. toStdString() gives
        // UTF-8, and the Polish literals have to be in the same encoding.
        EXPECT_EQ(e.message().toStdString(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormSourceErrors,
    ::testing::Values(
        BadSource{"no_symbol", QStringLiteral("date 2015-01-22\npage\n"), "t.form: brak \"form\" z symbolem formularza"},
        BadSource{"symbol_with_path", QStringLiteral("form ../x\ndate 2015-01-22\npage\n"),
                  "t.form: niewłaściwy symbol formularza \"../x\""},
        BadSource{"impossible_date", QStringLiteral("form T\ndate 2015-02-30\npage\n"),
                  "t.form: brak daty \"date\" w postaci rrrr-mm-dd"},
        BadSource{"no_page", QStringLiteral("form T\ndate 2015-01-22\n"), "t.form: formularz nie ma żadnej strony"},
        BadSource{"unknown_word", kHead + QStringLiteral("frobnicate 1\n"), "t.form:4: nieznane słowo \"frobnicate\""},
        BadSource{"box_outside_row", kHead + QStringLiteral("text 1 \"a\"\n"),
                  "t.form:4: pole poza wierszem (brak \"row\")"},
        BadSource{"bad_box_number", kHead + QStringLiteral("row\ntext 01\n"), "t.form:5: niewłaściwy numer pola \"01\""},
        BadSource{"open_quote", kHead + QStringLiteral("row\ntext 1 \"a\n"), "t.form:5: brak cudzysłowu zamykającego"},
        BadSource{"square_on_text", kHead + QStringLiteral("row\ntext 1 1=\"x\"\n"),
                  "t.form:5: kwadrat 1 w polu, które nie jest polem wyboru"},
        BadSource{"square_twice", kHead + QStringLiteral("row\nchecks 6 1=\"a\" 1=\"b\"\n"),
                  "t.form:5: kwadrat 1 podano dwa razy"},
        BadSource{"bool_with_two", kHead + QStringLiteral("row\nbool 7 1=\"a\" 2=\"b\"\n"),
                  "t.form:5: pole bool ma dokładnie jeden kwadrat"},
        BadSource{"width_out_of_range", kHead + QStringLiteral("row\namount 9 w=0\n"),
                  "t.form:5: wartość w=0 nie jest liczbą od 1 do 100"},
        BadSource{"bad_rounding", kHead + QStringLiteral("row\namount 9 round=0,01\n"),
                  "t.form:5: niewłaściwe zaokrąglenie round=0,01"},
        BadSource{"strike_without_box", kHead + QStringLiteral("row\ntext 1 \"NIP\" strike=\"NIP\"\n"),
                  "t.form:5: strike= przyjmuje pary słowo=pole rozdzielone średnikami"},
        BadSource{"strike_box_not_a_number", kHead + QStringLiteral("row\ntext 1 \"NIP\" strike=\"NIP=abc\"\n"),
                  "t.form:5: wartość strike=abc nie jest liczbą od 1 do 99999"},
        BadSource{"unknown_option", kHead + QStringLiteral("row\namount 9 colour=red\n"),
                  "t.form:5: nieznana opcja \"colour=\""},
        BadSource{"section_twice", kHead + QStringLiteral("section A \"x\"\nsection A \"y\"\n"),
                  "t.form:5: część A podano dwa razy"},
        BadSource{"label_for_bad_range", kHead + QStringLiteral("row\nlabel \"a\" for=5..x\n"),
                  "t.form:5: wartość for=x nie jest liczbą od 1 do 65535"},
        BadSource{"box_number_twice", kHead + QStringLiteral("row\ntext 5\nrow\namount 5\n"),
                  "t.form:7: pole 5 podano już w linii 5"},
        BadSource{"three_link_symbols", kHead + QStringLiteral("row\ntext 1 link=a,b,c\n"),
                  "t.form:5: link= przyjmuje jeden lub dwa symbole"},
        BadSource{"title_box_with_squares", kHead + QStringLiteral("row\nbool 7\ntitle \"T\" \"X\" box=7\n"),
                  "t.form:6: pole 7 w tytule nie może mieć kwadratów ani at="},
        BadSource{"title_box_on_another_page", kHead + QStringLiteral("row\ndate 3 shown=yyyy\npage\ntitle \"T\" \"X\" box=3\n"),
                  "t.form:7: pole 3 z tytułu musi być na stronie tytułu"},
        BadSource{"row_caption_size", kHead + QStringLiteral("row captions=large\n"),
                  "t.form:4: nieznana opcja wiersza \"captions=\""},
        BadSource{"shaded_gap", kHead + QStringLiteral("row\ngap shaded\n"), "t.form:5: nieznana opcja etykiety"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormSource, ReadsAttributesRowsAndSquares) {
    const auto src = ParseFormSource(
        kHead + QStringLiteral("section B \"DANE\" help=\"Pomoc\"\nrow h=120\n"
                               "  checks 6 \"Sposób\" 1=\"indywidualnie\" 2=\"wspólnie \"\"z\"\" małżonkiem\" w=3\n"
                               "  amount 41 \"Zaliczka\" whole readonly sub=438..440,443 link=zal\n"
                               "  label \"Razem\" bold\n"),
        QStringLiteral("t.form"));
    EXPECT_EQ(src.symbol, QStringLiteral("T_1"));
    EXPECT_EQ(src.helpFile, QStringLiteral("T_1.htm")); // the default help page name
    // Stops the test before sections[0] is read from an empty list.
    ASSERT_EQ(src.sections.size(), 1);
    EXPECT_EQ(src.sections[0].help, QStringLiteral("Pomoc"));
    const auto boxes = src.boxes();
    // The label stands in the same row but is not a box, so two are left.
    ASSERT_EQ(boxes.size(), 2);
    const auto& checks = *boxes[0];
    EXPECT_EQ(checks.kind, orv::layout::BoxKind::Checks);
    EXPECT_EQ(checks.weight, 3);
    ASSERT_EQ(checks.squares.size(), 2);
    // A doubled quote inside a quoted text stands for one quote and does not end the text.
    EXPECT_EQ(checks.squares[1].caption, QStringLiteral("wspólnie \"z\" małżonkiem"));
    const auto& amount = *boxes[1];
    // Both this and the rounding below follow from the one word whole.
    EXPECT_EQ(amount.decimals, 0);
    EXPECT_EQ(amount.round, QStringLiteral("1.00"));
    EXPECT_TRUE(amount.readOnly);
    // The range 438..440 is written out with both its ends, then 443 follows, which makes four
    // entries.
    EXPECT_EQ(amount.subBoxes, QStringList({"438", "439", "440", "443"}));
    EXPECT_EQ(amount.linkSymbols, QStringList({"zal"}));
}

TEST(FormSource, DateBelowAPageIsABoxNotTheFormsDate) {
    const auto src = ParseFormSource(kHead + QStringLiteral("row\ndate 5 \"Rok\" shown=yyyy\n"), QStringLiteral("t.form"));
    EXPECT_EQ(src.date, QStringLiteral("2015-01-22"));
    ASSERT_EQ(src.boxes().size(), 1);
    EXPECT_EQ(src.boxes()[0]->shownDate, QStringLiteral("yyyy"));
}

} // namespace
