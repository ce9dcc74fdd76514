// PIT-38: the checks by box (normal and full check), the flat-rate taxes
// of boxes 40 and 41 with przypis 4), the note it writes on the page, the
// spouse's return and the module's answers.
#include "returnset.h"

#include "returns/pit38/pit38_10.h"

#include "formmodel/boxes/formulfield.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

const QString P = QStringLiteral("PIT38_10");

// Types a list such as "20=1000;21=500" in the order written. The split is at the first equals
// sign, so a text may contain another one but no semicolon. Amounts keep their decimal comma, as
// in "237=10,37". An empty list types nothing, which the no_purpose case relies on.
void typeAll(ReturnSet& s, const QString& alias, const char* typed) {
    for (const QString& pair : QString::fromUtf8(typed).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        s.Type(alias, pair.left(eq), pair.mid(eq + 1));
    }
}

// Normal means that both checks give the message; FullOnly means that the full check gives it and
// the normal one must stay silent.
enum class Check { Normal, FullOnly };

struct MessageCase {
    const char* name;
    const char* typed;
    Check check;
    const char* box;
    const char* message;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

// Builds a fresh return on each call, so messages left by the full check cannot turn up in the
// result of the normal one.
QStringList messagesAfter(const MessageCase& c, bool full) {
    ReturnSet s;
    s.Return(P, P);
    typeAll(s, P, c.typed);
    s.Calculate(full);
    return s.Messages(P, QString::fromLatin1(c.box));
}

class Pit38Message : public testing::TestWithParam<MessageCase> {};

// Runs each row twice, once per kind of check. The full check must give the message in either
// case, while the normal run is expected to have it or to lack it according to the row. A message
// that moves from one check to the other therefore fails here.
TEST_P(Pit38Message, AppearsOnItsBox) {
    const MessageCase& c = GetParam();
    const QString expected = QString::fromUtf8(c.message);
    const QStringList full = messagesAfter(c, true);
    EXPECT_TRUE(full.contains(expected)) << "got: " << full.join(QStringLiteral(" | ")).toStdString();
    const QStringList normal = messagesAfter(c, false);
    if (c.check == Check::Normal)
        EXPECT_TRUE(normal.contains(expected)) << "got: " << normal.join(QStringLiteral(" | ")).toStdString();
    else
        EXPECT_FALSE(normal.contains(expected)) << "only the full check gives it";
}

// Each row types just enough to provoke its message. In loss_above_income the income is 1000 - 500
// = 500, so a loss of 600 exceeds it. Box names and the positions quoted in messages can differ:
// 238 is reported as poz.38b and 323 as poz.22b, so a new row needs both. The name becomes part of
// the test name and must be unique, made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Messages, Pit38Message,
    testing::Values(
        MessageCase{"wrong_year", "4=01-01-2013", Check::Normal, "4",
                    "W poz.4 wpisano nieprawidłowy rok. Formularz służy do rozliczenia 2014 roku."},
        MessageCase{"loss_above_income", "20=1000;21=500;28=600;30=19", Check::Normal, "28",
                    "Kwota straty z lat ubiegłych z poz.28 przekracza dochód z poz.26."},
        MessageCase{"zero_rate", "20=1000;30=0", Check::FullOnly, "30", "Nie podano stawki podatku w poz.30."},
        MessageCase{"office_not_in_directory", "5=US NA ROGU", Check::Normal, "5",
                    "W poz.5 wpisano urząd, którego nie ma w wykazie urzędów skarbowych. Przy wysyłaniu zeznania program "
                    "wyświetli listę urzędów do wyboru."},
        MessageCase{"no_purpose", "", Check::FullOnly, "6", "Nie zaznaczono kwadratu w poz.6."},
        MessageCase{"no_surname", "6=01", Check::FullOnly, "7", "Nie wypełniono poz.7."},
        MessageCase{"no_country", "6=01", Check::FullOnly, "10", "W poz.10 nie wpisano nazwy kraju."},
        MessageCase{"province_in_poland", "10=POLSKA", Check::FullOnly, "11", "Nie wypełniono poz.11."},
        MessageCase{"bad_postcode", "10=POLSKA;18=123", Check::Normal, "18", "Niepoprawny kod pocztowy w poz.18."},
        MessageCase{"foreign_credit_cut", "237=10;238=15", Check::Normal, "238",
                    "Przy obliczaniu wartości w poz.38 skorygowano kwotę z poz.38b do wysokości kwoty z poz.37b."},
        MessageCase{"annex_count_missing", "323=1000;332=100", Check::Normal, "62",
                    "W poz.62 nie wpisano ilości załączników PIT/ZG."},
        MessageCase{"annexes_without_tax", "62=1", Check::FullOnly, "62",
                    "W poz.62 wpisano 1 chociaż w poz.32a nie podano kwoty podatku zapłaconego za granicą."},
        MessageCase{"foreign_tax_without_revenue", "20=100;30=19;332=10;62=1", Check::Normal, "323",
                    "W poz.22b nie wpisano kwoty przychodu uzyskanego za granicą."},
        MessageCase{"signature_typed", "63=Kowalski", Check::Normal, "63",
                    "W poz.63 podatnik powinien złożyć własnoręczny podpis."}),
    [](const testing::TestParamInfo<MessageCase>& i) { return std::string(i.param.name); });

// Part A (not art. 30a ust. 1 pkt 1-3) in whole złoty, part B in grosze.
TEST(Pit38FlatRateTaxes, KeepGroszeOnlyForTheTaxesOfPoints1To3) {
    // Holds the amounts, the choice between box 40 (due is true) and box 41 (due is false), and
    // the result. The two flags closing each amount list tell whether anything was typed in part A
    // and in part B.
    struct Row {
        TZryczaltowany z;
        bool due;
        const char* expected;
    };
    // In the first row 1000,40 is rounded to 1000 and 10,37 keeps its grosze, giving 1010,37. In
    // the third, 150 exceeds 100,57 by 49,43, yet box 41 gets nothing from it. In the fourth, 60 +
    // 60,50 - 100 = 20,50 becomes 21. In the last, the 100 is ignored because its flag is false.
    const Row rows[] = {
        {{Zl("1000,40"), {}, {}, Zl("10,37"), {}, {}, true, true}, true, "1010,37"},
        // the foreign credit above its tax leaves part B nothing (only 239 counts)
        {{{}, {}, {}, Zl("100,57"), Zl("150"), {}, false, true}, true, "0"},
        {{{}, {}, {}, Zl("100,57"), Zl("150"), {}, false, true}, false, "0"},
        // box 41: foreign taxes above the tax, part A rounded half away from zero
        {{Zl("100"), Zl("60"), Zl("60,50"), {}, {}, {}, true, false}, false, "21"},
        // nothing typed in a part: it counts 0
        {{Zl("100"), {}, {}, {}, {}, {}, false, false}, true, "0"},
    };
    // The expected amount is added to the failure text because a loop does not show which row
    // failed.
    for (const Row& r : rows)
        EXPECT_EQ(RoznicaZryczaltowanego(r.z, r.due), Zl(QString::fromLatin1(r.expected))) << r.expected;
}

// Uses the amounts of the first row above, this time through the boxes of a whole return. The note
// is read with ValueVisible, what the box shows, and the user's text with Text.
TEST(Pit38FlatRateTaxes, TheNoteOfPrzypis4ShowsInBox61UnlessTextIsThere) {
    ReturnSet s;
    s.Return(P, P);
    typeAll(s, P, "6=01;337=1000,40;237=10,37");
    s.Calculate();
    EXPECT_EQ(s.Amount(P, "40"), Zl("1010,37"));
    EXPECT_EQ(s.Box(P, "61")->ValueVisible(), QStringLiteral("Kwotę w poz.40 obliczono z zastosowaniem przypisu 4)."));
    // The second calculation is the point: box 40 still qualifies for the note, but recalculating
    // must neither overwrite the typed text nor show the note along with it.
    s.Type(P, "61", QStringLiteral("TEL. 123"));
    s.Calculate();
    EXPECT_EQ(s.Text(P, "61"), QStringLiteral("TEL. 123"));
    EXPECT_FALSE(s.Box(P, "61")->ValueVisible().contains(QStringLiteral("przypisu")));
}

TEST(Pit38Tax, ForeignCreditIsCappedByTheTaxOnTheForeignIncome) {
    ReturnSet s;
    s.Return(P, P);
    // income 10 000 (of it 4 000 - 1 000 = 3 000 from abroad), tax 1 900;
    // the cap is 1 900 x 3 000 / 10 000 = 570, so 800 paid abroad gives 570
    typeAll(s, P, "6=01;20=8000;21=1000;323=4000;424=1000;332=800;30=19;62=1");
    s.Calculate();
    // Domestic and foreign amounts are pooled: 8000 + 4000 - 1000 - 1000 = 10 000. Box 34 then
    // takes the capped credit from the tax, 1900 - 570 = 1330; with the uncapped 800 it would be
    // 1100.
    EXPECT_EQ(s.Amount(P, "26"), Zl("10000"));
    EXPECT_EQ(s.Amount(P, "31"), Zl("1900"));
    EXPECT_EQ(s.Amount(P, "32"), Zl("570"));
    EXPECT_EQ(s.Amount(P, "34"), Zl("1330"));
}

TEST(Pit38Tax, WithoutIncomeNoForeignTaxIsCredited) {
    ReturnSet s;
    s.Return(P, P);
    // Revenue of 100 + 100 against costs of 500 leaves a loss of 300. There is no tax to set the
    // 50 paid abroad against, and a proportion of a negative income would mean nothing, so the
    // credit must be 0 and not 50.
    typeAll(s, P, "6=01;20=100;21=500;323=100;332=50;30=19;62=1");
    s.Calculate();
    EXPECT_EQ(s.Amount(P, "32"), Zl("0"));
    EXPECT_EQ(s.Amount(P, "35"), Zl("0"));
}

TEST(Pit38Module, AnswersWithoutAShortName) {
    // Query 202 must come back null here, while query 1 still gives the form symbol. These queries
    // pass no data, just a null pointer and 0.
    EXPECT_TRUE(InfoProcOldPIT38_10(202, nullptr, 0).isNull());
    EXPECT_EQ(InfoProcOldPIT38_10(1, nullptr, 0).toString(), QStringLiteral("PIT38_10"));
    EXPECT_EQ(InfoProcOldPIT38_10(14, nullptr, 0).toInt(), 90);
}

TEST(Pit38Module, TheSpousesReturnLinksWithPrefix2) {
    ReturnSet s;
    // The alias differs from the form symbol here: the same form is opened under a name ending in
    // _M, and that makes it the spouse's return.
    const QString M = QStringLiteral("PIT38_10_M");
    s.Return(M, P);
    s.Calculate();
    auto* pf = dynamic_cast<TPolaFormulPIT38_10*>(s.Calc(M));
    // Stops the test if the calculation object is of another type, since the lines below
    // dereference the pointer.
    ASSERT_TRUE(pf);
    EXPECT_FALSE(pf->ToJestP38);
    // The _M in the annex pattern keeps the spouse's annexes apart from the taxpayer's, whose
    // first one has the alias PITZG38_Z1.
    EXPECT_EQ(pf->pitzg, QStringLiteral("PITZG38_M_Z%n"));
    EXPECT_EQ(pf->FieldLinkList.LinkSymbolByLongSymbol(QStringLiteral("1")), QStringLiteral("2@NIP_PESEL"));
    // For box 7 the prefix alone is checked; box 1 above pins the complete link.
    EXPECT_TRUE(pf->FieldLinkList.LinkSymbolByLongSymbol(QStringLiteral("7")).startsWith(QStringLiteral("2@")));
}

} // namespace

namespace {

// Annexes beyond the tenth cannot be attached: with more than ten declared
// in box 62 an amount typed above the sum of the attached annexes stays,
// and the user is told; with ten or fewer the sum replaces it.
TEST(Pit38Annexes, MoreThanTenDeclaredKeepTheTypedAmountAndSaySo) {
    const QString Z = QStringLiteral("PITZG38_Z1");
    // Both runs have one attached annex with 10000 in its box 131 and 50000 typed in box 323; just
    // the declared count differs. With 12 the typed 50000 survives, with 1 it gives way to the
    // annex's 10000.
    for (const char* declared : {"12", "1"}) {
        ReturnSet s;
        s.Return(P, P);
        s.Annex(Z, QStringLiteral("PITZG_5"), P);
        s.Type(Z, "131", "10000");
        typeAll(s, P, "6=01;30=19;323=50000");
        s.Type(P, "62", QString::fromLatin1(declared));
        s.Calculate();
        // Wrapped in QByteArray to compare the characters and not the pointers.
        const bool ponad = QByteArray(declared) == "12";
        EXPECT_EQ(s.Amount(P, "323"), Zl(ponad ? "50000" : "10000")) << declared;
        // Comparing with the flag checks both directions: the message must be there for 12 and
        // absent for 1.
        EXPECT_EQ(s.Messages(P, "323").join(u' ').contains(QStringLiteral("więcej niż 10 załączników PIT/ZG")), ponad)
            << s.Messages(P, "323").join(u'|').toStdString();
        // The declared count stays as typed, even when it is 12 and a single annex is attached.
        EXPECT_EQ(s.Text(P, "62"), QString::fromLatin1(declared));
    }
}

} // namespace
