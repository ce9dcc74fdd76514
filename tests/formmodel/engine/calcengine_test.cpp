/*
 * Runs the calculation engine on small forms and checks the order of boxes, the repeating of
 * passes, the comparison of typed values with results, the messages and the recovery after a
 * failure. A test usually puts a rule function into a CalcSet, obtains the calculator of a
 * document with calcOf, runs calcAll and then reads boxes, error lists and recorded calls. The
 * rule gets a box number, or 0 for the whole form, and hands its result to the calculator passed
 * to it. Rules run in test passes as well as in calculation passes, so those that count passes ask
 * CzyTest first.
 */
#include "boxtestdoc.h"
#include "calcset.h"

#include "foundation/errors/errors.h"
#include "foundation/errors/strictchecks.h"

#include <random>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Box 10 = box 20 + box 30, box 20 = 2 x box 21, box 30 = box 5 of both annexes.
void pitRules(uint16_t n, uint16_t, TPITFormulCalc* c) {
    // Box 10 reads boxes that stand later in the queue, which forces them to be calculated on
    // demand. With 100 in box 21 and no annex amounts, box 20 gives 200, box 30 gives 0 and box 10
    // gives 200.
    switch (n) {
    case 10: c->SetWynikKwota(c->Suma({20, 30})); break;
    case 20: c->SetWynikKwota(c->GetKwota(21) * 2); break;
    case 30:
        c->SetWynikKwota(c->GetKwotaEx(QStringLiteral("TANX_Z1"), 5) + c->GetKwotaEx(QStringLiteral("TANX_Z2"), 5));
        break;
    default: break;
    }
}

// Box 5 = box 1 of the annex.
void anxRules(uint16_t n, uint16_t, TPITFormulCalc* c) {
    if (n == 5)
        c->SetWynikKwota(c->GetKwota(1));
}

TEST(CalcEngine, BoxReadBeforeItsTurnIsCalculatedOnDemandOnce) {
    CalcSet s;
    s.pit.calc = pitRules;
    s.ret[QStringLiteral("21")]->SetValue(QStringLiteral("100"));
    s.calcOf(s.ret);
    s.calcAll();
    EXPECT_EQ(s.ret[QStringLiteral("10")]->AsCurrency(), zl(200));
    EXPECT_EQ(s.ret[QStringLiteral("20")]->AsCurrency(), zl(200));
    // Box 10 comes first in the queue and reads box 20, which then runs
    // inside box 10's turn, once per pass (two calculation and one test pass... per kind).
    const int pos10 = int(s.pit.calls.indexOf(QStringLiteral("10")));
    const int pos20 = int(s.pit.calls.indexOf(QStringLiteral("20")));
    EXPECT_GT(pos20, pos10);
    // The slice ends with the first call for box 10, so a call for box 20 in it would mean that
    // box 20 ran ahead of its reader.
    EXPECT_EQ(s.pit.calls.mid(0, pos10 + 1).count(QStringLiteral("20")), 0);
    // If the queue ran box 20 again at its own turn, after box 10 had already pulled it, its count
    // would be the higher one.
    EXPECT_EQ(s.pit.count(QStringLiteral("10")), s.pit.count(QStringLiteral("20")));
    EXPECT_TRUE(s.ret.doc->Err.Count() == 0);
}

TEST(CalcEngine, PassRepeatsUntilNothingChanges) {
    CalcSet s;
    int wholeFormCalls = 0;
    s.pit.calc = [&](uint16_t n, uint16_t, TPITFormulCalc* c) {
        // The whole form is asked once per calculation pass, so this counts passes. It is asked
        // before box 10; were it asked after, box 10 would get 0, 1, 2, 3, 3 and five passes would
        // be needed.
        if (n == 0 && !c->CzyTest())
            ++wholeFormCalls;
        if (n == 10)
            c->SetWynikKwota(zl(std::min(wholeFormCalls, 3)));
    };
    s.calcOf(s.ret);
    s.calcAll();
    // Passes 1 to 3 change box 10, pass 4 changes nothing.
    EXPECT_EQ(wholeFormCalls, 4);
    EXPECT_EQ(s.ret[QStringLiteral("10")]->AsCurrency(), zl(3));
    EXPECT_FALSE(errorsOf(s.ret.doc->Err).contains(QString::fromUtf8(kCalcUnsettledMessage)));
}

TEST(CalcEngine, ResultsThatNeverSettleStopAtTheBoundWithAnError) {
    CalcSet s;
    int wholeFormCalls = 0;
    s.pit.calc = [&](uint16_t n, uint16_t, TPITFormulCalc* c) {
        if (n == 0 && !c->CzyTest())
            ++wholeFormCalls;
        // The result is the pass number itself, so each pass changes the box and the bound alone
        // can end the run.
        if (n == 10 && !c->CzyTest())
            c->SetWynikKwota(zl(wholeFormCalls));
    };
    s.calcOf(s.ret);
    s.calcAll();
    EXPECT_EQ(wholeFormCalls, kMaxCalcRepetitions);
    EXPECT_EQ(errorsOf(s.ret.doc->Err), QStringList{QString::fromUtf8(kCalcUnsettledMessage)});
    // Stopping at the bound has to release the manager's state just as a settled run does.
    EXPECT_EQ(s.manager->StayCalcAll, 0);
    EXPECT_FALSE(s.manager->CalculateTime);
}

// A row gives the text typed into box 40 and the rule that yields a result for it. The text row
// names box 40 itself in SetTekst, so the number there and in the test body must change together.
struct CompareCase {
    const char* name;
    TDataType type;
    const char* typed;
    std::function<void(TPITFormulCalc*)> result;
    const char* message; // empty: no difference
};

class ComparisonMessages : public ::testing::TestWithParam<CompareCase> {};

TEST_P(ComparisonMessages, BoxNotToBeCalculatedIsComparedWithTheResult) {
    const CompareCase& k = GetParam();
    CalcSet s;
    TFormulField* f = s.ret.box(QStringLiteral("40"), k.type);
    if (k.type == dt_Bits)
        f->Decimal = 0;
    f->SetValue(QString::fromUtf8(k.typed));
    // Makes the engine leave the typed value alone and report a difference instead of writing its
    // result.
    f->NoCalc = true;
    s.pit.calc = [&](uint16_t n, uint16_t, TPITFormulCalc* c) {
        if (n == 40)
            k.result(c);
    };
    s.calcOf(s.ret);
    s.calcAll();
    EXPECT_EQ(f->ValueText(), QString::fromUtf8(k.typed)) << "the typed value stays";
    if (*k.message) {
        EXPECT_EQ(f->Error(), fe_ValueNoComp);
        EXPECT_EQ(f->ErrorText(), QString::fromUtf8(k.message));
    } else {
        // Excludes just the comparison error, since a row without a message makes no statement
        // about other errors on the box.
        EXPECT_NE(f->Error(), fe_ValueNoComp);
    }
}

// Each number is the position of one mark, counted from 0. Numbers must not be negative, because
// the cast to size_t would turn them into huge positions.
TBits bits(std::initializer_list<int> on) {
    TBits b;
    for (int i : on)
        b.set(size_t(i));
    return b;
}

// Each type has its own wording, and check boxes have three: marks missing in the box, marks
// missing in the result, and marks in both that differ. The row amount_within_rounding gives a raw
// result of 40 against a typed 0,00 and expects no message, so a difference below the rounding
// does not count.
INSTANTIATE_TEST_SUITE_P(
    CalcEngine, ComparisonMessages,
    ::testing::Values(
        CompareCase{"amount", dt_Currency, "5,00", [](TPITFormulCalc* c) { c->SetWynikKwota(zl(7)); },
                    "Zawartość pola jest niezgodna z obliczoną kwotą!"},
        CompareCase{"amount_within_rounding", dt_Currency, "0,00",
                    [](TPITFormulCalc* c) { c->SetWynikKwota(Currency::fromRaw(40)); }, ""},
        CompareCase{"percent", dt_Percent, "5", [](TPITFormulCalc* c) { c->SetWynikProcent(7); },
                    "Zawartość pola jest niezgodna z obliczoną wartością!"},
        CompareCase{"number", dt_Number, "5", [](TPITFormulCalc* c) { c->SetWynikNumer(7); },
                    "Zawartość pola jest niezgodna z obliczonym numerem!"},
        CompareCase{"date", dt_Date, "01-02-2015", [](TPITFormulCalc* c) { c->SetWynikData(42000); },
                    "Zawartość pola jest niezgodna z obliczoną datą!"},
        CompareCase{"text", dt_Text, "ABC", [](TPITFormulCalc* c) { c->SetTekst(40, QStringLiteral("XYZ")); },
                    "Zawartość pola jest niezgodna z wygenerowanym tekstem!"},
        CompareCase{"bits_none_in_box", dt_Bits, "", [](TPITFormulCalc* c) { c->SetWynikTak(bits({1})); },
                    "Brak zaznaczenia!"},
        CompareCase{"bits_none_in_result", dt_Bits, "01", [](TPITFormulCalc* c) { c->SetWynikTak(bits({})); },
                    "Niepotrzebne zaznaczenie!"},
        CompareCase{"bits_other", dt_Bits, "01", [](TPITFormulCalc* c) { c->SetWynikTak(bits({2})); },
                    "Zaznaczenie jest niezgodne z obliczonym zaznaczeniem!"},
        CompareCase{"no_compare_switch", dt_Currency, "5,00",
                    [](TPITFormulCalc* c) {
                        // The amounts are the 5,00 and 7 of the first row, so the missing message
                        // is due to this switch alone.
                        c->SetNieDajBleduNiezgodnosci(true);
                        c->SetWynikKwota(zl(7));
                    },
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcEngine, EditedBoxKeepsTypedValueAndIsComparedAsSender) {
    CalcSet s;
    s.pit.calc = pitRules;
    s.ret[QStringLiteral("21")]->SetValue(QStringLiteral("100"));
    s.calcOf(s.ret);
    s.calcAll();
    TFormulField* f20 = s.ret[QStringLiteral("20")];
    f20->SetValue(QStringLiteral("999"));
    // Passing the box as the sender is what protects the edit. Its rule still gives 2 x 100 = 200,
    // which is compared with the typed 999 and not written over it.
    s.calcAll(f20);
    EXPECT_EQ(f20->AsCurrency(), zl(999));
    EXPECT_EQ(f20->ErrorText(), QStringLiteral("Zawartość pola jest niezgodna z obliczoną kwotą!"));
    // The boxes that read it take the typed value.
    EXPECT_EQ(s.ret[QStringLiteral("10")]->AsCurrency(), zl(999));
}

TEST(CalcEngine, KoniecStopsTheLoopAfterTheCurrentBox) {
    CalcSet s;
    s.pit.calc = [](uint16_t n, uint16_t, TPITFormulCalc* c) {
        // Called without asking CzyTest, so it ends test passes too; otherwise boxes 21 and 30
        // would still be recorded there.
        if (n == 20)
            c->Koniec();
    };
    s.calcOf(s.ret);
    s.calcAll();
    // Queue order 10, 20, 21, 30: box 20 ends every pass.
    EXPECT_GT(s.pit.count(QStringLiteral("20")), 0);
    EXPECT_EQ(s.pit.count(QStringLiteral("21")), 0);
    EXPECT_EQ(s.pit.count(QStringLiteral("30")), 0);
}

TEST(CalcEngine, MessagesOfBoxesOnlyInErrorTestingAndOfTheWholeFormAlways) {
    CalcSet s;
    int passes = 0;
    bool docMessageAfterFirstPass = false;
    s.pit.calc = [&](uint16_t n, uint16_t, TPITFormulCalc* c) {
        if (n == 0) {
            docMessageAfterFirstPass = docMessageAfterFirstPass || (passes > 0 && c->FormulData()->Err.Count() > 0);
            ++passes;
            // Runs in each whole-form call, yet one message is expected at the end, so repeated
            // passes must not pile it up.
            c->Blad0(QStringLiteral("Formularz"));
        }
        if (n == 21 && c->SprawdzanieBledow())
            c->Blad1(QStringLiteral("Puste pole"));
        if (n == 30) {
            c->Info0(QStringLiteral("Przeniesiony"));
            // Moves the message just added from box 30 to box 10, so it has to follow Info0.
            // Afterwards box 30 holds no message and box 10 holds this one.
            c->SetNumerPolaOstBledu(10);
        }
    };
    s.calcOf(s.ret);
    s.calcAll();
    EXPECT_EQ(errorsOf(s.ret.doc->Err), QStringList{QStringLiteral("Formularz")});
    EXPECT_EQ(errorsOf(s.ret[QStringLiteral("21")]->ExtErrors), QStringList{QStringLiteral("Puste pole")});
    EXPECT_EQ(s.ret[QStringLiteral("21")]->ExtErrors.Error(0), fe_UserTextError2);
    EXPECT_TRUE(errorsOf(s.ret[QStringLiteral("30")]->ExtErrors).isEmpty());
    EXPECT_EQ(errorsOf(s.ret[QStringLiteral("10")]->ExtErrors), QStringList{QStringLiteral("Przeniesiony")});
    // Runs without the full error check, so the rule for box 21 skips its message, and the one
    // left by the earlier run must be gone as well.
    s.manager->CalcAll(nullptr, false, false, nullptr, true, false);
    EXPECT_TRUE(errorsOf(s.ret[QStringLiteral("21")]->ExtErrors).isEmpty()) << "only in the full error check";
}

TEST(CalcEngine, NoCalcDocumentIsNotCalculatedByTheManager) {
    // The manager calls with AFormatMode false: the NoCalc test of the
    // first step wins over the attachments' branch.
    CalcSet s;
    s.pit.calc = pitRules;
    s.anx.calc = anxRules;
    s.createCalcs();
    s.attachAll();
    s.ret.doc->NoCalc = true;
    s.ret[QStringLiteral("21")]->SetValue(QStringLiteral("100"));
    s.anx1[QStringLiteral("1")]->SetValue(QStringLiteral("7"));
    // With just the return's calculator listed, an annex rule could be reached only through the
    // return's attachments, the branch that must not run here.
    QVector<TCustomFormulCalc*> only{s.calcOf(s.ret)};
    s.manager->CalcAll(nullptr, false, false, &only, true, false);
    EXPECT_TRUE(s.pit.calls.isEmpty());
    EXPECT_TRUE(s.anx.calls.isEmpty());
    EXPECT_TRUE(s.ret[QStringLiteral("20")]->ValueText().isEmpty());
}

TEST(CalcEngine, NoCalcDocumentFormattedWithClearAttribCalculatesItsAttachments) {
    CalcSet s;
    s.anx.calc = anxRules;
    s.createCalcs();
    s.anx1.doc->AddMainData(s.ret.doc.get());
    s.ret.doc->NoCalc = true;
    s.anx1[QStringLiteral("1")]->SetValue(QStringLiteral("7"));
    // The calculator is called directly below, not through the manager's CalcAll, so the test
    // opens and closes the calculation itself.
    s.manager->BeginCalc();
    s.calcOf(s.ret)->CalcAll(nullptr, false, false, true, true);
    s.manager->EndCalc();
    EXPECT_EQ(s.anx1[QStringLiteral("5")]->AsCurrency(), zl(7));
    EXPECT_EQ(s.pit.count(QStringLiteral("20")), 0) << "the NoCalc document itself is only formatted";
}

TEST(CalcEngine, CalcAllWithoutManagerDoesNothing) {
    CalcSet s;
    // Has a document but was not obtained from the CalcSet, so it belongs to no manager and
    // CalcAll must return quietly.
    TPITFormulCalc alone;
    alone.SetFormulData(s.ret.doc.get());
    alone.CalcAll(nullptr, false, true, true, false);
    EXPECT_TRUE(s.pit.calls.isEmpty());
}

TEST(CalcEngine, ModuleThatThrowsLeavesStatesRestoredAndErrorOnDocument) {
    CalcSet s;
    s.pit.calc = [](uint16_t n, uint16_t, TPITFormulCalc*) {
        if (n == 20)
            throw Exception(QStringLiteral("zepsuty moduł"));
    };
    TPITFormulCalc* c = s.calcOf(s.ret);
    EXPECT_NO_THROW(s.calcAll());
    // These checks go through the state that a run sets: the calculator's flag and current box,
    // the mark on the box that threw, and the manager's counters and switches. Any of them left
    // set would disturb the next run, which the end of the test tries on the same calculator.
    EXPECT_FALSE(c->IsCalcAll);
    EXPECT_EQ(c->ActualField, nullptr);
    EXPECT_FALSE(s.ret[QStringLiteral("20")]->Calculate());
    EXPECT_EQ(s.manager->StayCalcAll, 0);
    EXPECT_EQ(s.manager->CalcAllDepth, 0);
    EXPECT_FALSE(s.manager->CalculateTime);
    EXPECT_FALSE(s.manager->OnlyTestErrors);
    ASSERT_EQ(s.ret.doc->Err.Count(), 1);
    EXPECT_TRUE(s.ret.doc->Err.ErrorText(0).contains(QStringLiteral("zepsuty moduł")));
    // The next calculation runs again.
    s.pit.calc = pitRules;
    s.calcAll();
    // The message of the failed run must not outlive a run that succeeds.
    EXPECT_EQ(s.ret.doc->Err.Count(), 0);
}

// A logic error in a module is a fault of the program: the shipped program
// shows it like any failure, test and fuzz programs abort on it.
TEST(CalcEngine, LogicErrorOfAModuleIsShownInTheShippedProgramAndAbortsInTests) {
    auto broken = [](uint16_t n, uint16_t, TPITFormulCalc*) {
        if (n == 20)
            throw std::logic_error("niezmiennik");
    };
    {
        // The setting is shared by the whole program, so it is kept and put back. That happens
        // before the ASSERT below, which would leave the function on failure and skip the
        // restoring.
        const bool strict = StrictChecks();
        SetStrictChecks(false);
        CalcSet s;
        s.pit.calc = broken;
        s.calcOf(s.ret);
        EXPECT_NO_THROW(s.calcAll());
        SetStrictChecks(strict);
        ASSERT_EQ(s.ret.doc->Err.Count(), 1);
        EXPECT_EQ(s.ret.doc->Err.ErrorText(0), QStringLiteral("Błąd podczas obliczeń formularza: niezmiennik"));
    }
    ASSERT_TRUE(StrictChecks()) << "test programs run with strict checks";
    // In this style the child process starts the program anew and runs this test again up to the
    // death statement, so it does not depend on threads copied from the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            CalcSet s;
            s.pit.calc = broken;
            s.calcOf(s.ret);
            s.calcAll();
        },
        "fault of the program caught in the calculation: .*niezmiennik");
}

TEST(CalcEngine, ZeroResultWithAllAmountsNotZeroLeavesTheBoxEmpty) {
    CalcSet s;
    s.pit.calc = [](uint16_t n, uint16_t, TPITFormulCalc* c) {
        if (n == 10) {
            // Set for box 10 alone. Box 20 comes later in the queue with the same zero result and
            // still shows 0,00, so the switch must not carry over from one box to the next.
            c->WszystkieKwotyNZ = true;
            c->SetWynikKwota(Currency());
        }
        if (n == 20)
            c->SetWynikKwota(Currency());
    };
    s.calcOf(s.ret);
    s.calcAll();
    EXPECT_EQ(s.ret[QStringLiteral("10")]->ValueText(), QString());
    EXPECT_EQ(s.ret[QStringLiteral("20")]->ValueText(), QStringLiteral("0,00"));
}

TEST(CalcEngine, FormattingPassWritesVisibleText) {
    CalcSet s;
    TFormulField* t = s.ret.box(QStringLiteral("50"), dt_Text);
    t->SetValue(QStringLiteral("1234567890"));
    // Formatting rules are separate from calculation rules, and their result goes to the visible
    // text: 1234567890 is shown as 123-4567890 while the stored value keeps its ten digits.
    // GetTekst gives those digits, so formatting again does not add a second dash.
    s.pit.format = [](uint16_t n, uint16_t, TPITFormulCalc* c) {
        if (n == 50)
            c->SetWynikTekst(c->GetTekst(50).left(3) + u'-' + c->GetTekst(50).mid(3));
    };
    s.calcOf(s.ret);
    s.calcAll();
    EXPECT_EQ(t->ValueText(), QStringLiteral("1234567890"));
    EXPECT_EQ(t->ValueVisible(), QStringLiteral("123-4567890"));
}

// The error test stores each typed box again in its form; an empty box
// has nothing to store and is left without a change heard.
TEST(CalcEngine, ErrorTestStoresTypedBoxesAgainAndLeavesEmptyOnesAlone) {
    CalcSet s;
    s.pit.calc = pitRules;
    TFormulField* typed = s.ret[QStringLiteral("21")];
    typed->SetValue(QStringLiteral("100"));
    TFormulField* emptied = s.ret.box(QStringLiteral("40"), dt_Text);
    // Typing and then clearing leaves an empty string as the value, which the typeId check
    // confirms. That is a different kind of empty from box 41, which was not typed into at all,
    // and both must stay untouched.
    emptied->SetValue(QStringLiteral("x"));
    emptied->SetValue(QString());
    ASSERT_EQ(emptied->Value().typeId(), QMetaType::QString);
    TFormulField* never = s.ret.box(QStringLiteral("41"), dt_Date);
    ASSERT_TRUE(never->ValueText().isEmpty());
    s.calcOf(s.ret);
    QHash<const TFormulField*, int> heard;
    TDataLink link;
    // Counts changes by the box that changed. The link is added after the boxes are filled, so the
    // set-up is not counted, and pitRules writes no result to box 21, so a change heard there
    // comes from the storing again.
    link.OnDataChange = [&](TDataLink*) { ++heard[s.ret.doc->LastChangedField]; };
    s.ret.doc->AddDataLink(&link);
    s.calcAll();
    // The link is a local that is destroyed before the CalcSet, so the document must let go of it
    // first.
    s.ret.doc->RemoveDataLink(&link);
    EXPECT_GT(heard.value(typed), 0);
    EXPECT_EQ(heard.value(emptied), 0);
    EXPECT_EQ(heard.value(never), 0);
    EXPECT_EQ(typed->AsCurrency(), zl(100));
    EXPECT_TRUE(emptied->ValueText().isEmpty());
    EXPECT_TRUE(never->ValueText().isEmpty());
}

// A box's rule is asked under the symbol's leading ASCII digits; a symbol
// without them, or with a number too big for a box, is asked as 0.
TEST(CalcEngine, RulesAreAskedUnderTheLeadingDigitsOfTheSymbol) {
    const struct {
        const char* symbol;
        int asked;
    } rows[] = {{"12a", 12}, {"007", 7}, {"65535", 65535}, {"65536", 0}, {"4\u0663", 4}, {"\u06634", 0}, {"x5", 0}};
    for (const auto& row : rows) {
        const QString symbol = QString::fromUtf8(row.symbol);
        SCOPED_TRACE(symbol.toStdString());
        CalcSet s;
        s.ret.box(symbol, dt_Text);
        int asked = -1;
        s.pit.calc = [&](uint16_t n, uint16_t, TPITFormulCalc* c) {
            // The whole form is asked as 0 too, so the current box is checked to tell that call
            // from a symbol that yields 0. A box that is not asked leaves -1.
            if (c->ActualField && c->ActualField->Symbol() == symbol)
                asked = n;
        };
        s.calcOf(s.ret);
        s.calcAll();
        EXPECT_EQ(asked, row.asked);
    }
}

TEST(CalcEngine, TotalTypedWithEmptySubFieldsIsKeptWhenSubFieldsAreNotAlwaysCalculated) {
    CalcSet s;
    TFormulField* total = s.ret.box(QStringLiteral("45"));
    TFormulField* part = s.ret.doc->CreateSubField(QStringLiteral("450"), QString(), total, QStringLiteral("45a"),
                                                   QString());
    ASSERT_NE(part, nullptr);
    part->SetDataType(dt_Currency);
    s.pit.calc = [](uint16_t n, uint16_t, TPITFormulCalc* c) {
        if (n == 45)
            c->SetWynikKwota(c->GetKwota(450));
    };
    TPITFormulCalc* c = s.calcOf(s.ret);
    // With the switch off and the sub-field empty, the rule for box 45 is not asked at all, in
    // test passes either, and the typed 100 stays. Once the sub-field holds 30, the rule runs and
    // 30 replaces the total.
    c->FZawszeObliczajPodpola = false;
    total->SetValue(QStringLiteral("100"));
    s.calcAll();
    EXPECT_EQ(total->AsCurrency(), zl(100));
    EXPECT_EQ(s.pit.count(QStringLiteral("45")), 0);
    part->SetValue(QStringLiteral("30"));
    s.calcAll(part);
    EXPECT_EQ(total->AsCurrency(), zl(30));
    // With the switch on, the rule runs even over an empty sub-field, so the total drops from 30
    // to 0,00.
    c->FZawszeObliczajPodpola = true;
    part->SetValue(QString());
    s.calcAll();
    EXPECT_EQ(total->ValueText(), QStringLiteral("0,00"));
}

TEST(CalcEngine, CalculatorsOfDocumentsWithOneAliasAreAllKept) {
    CalcSet s;
    s.spouse.doc->SetAliasSymbol(QStringLiteral("TPIT_1"));
    s.calcOf(s.ret);
    s.calcOf(s.spouse);
    // The calculators are told apart by document; a lookup keyed by alias would let the second
    // replace the first.
    EXPECT_EQ(s.manager->FormulCalcCount(), 2);
    EXPECT_NE(s.manager->FormulCalcByData(s.spouse.doc.get()), s.manager->FormulCalcByData(s.ret.doc.get()));
}

TEST(CalcEngine, BoxReadInACycleGivesItsCurrentValueWithoutError) {
    CalcSet s;
    s.pit.calc = [](uint16_t n, uint16_t, TPITFormulCalc* c) {
        // Box 10 pulls box 20, which reads box 10 while that is still being calculated and gets
        // its current value, 0 at first. So box 20 becomes max(0, 7) = 7, box 10 takes 7, and the
        // next pass changes nothing.
        if (n == 10)
            c->SetWynikKwota(c->GetKwota(20));
        if (n == 20)
            c->SetWynikKwota(std::max(c->GetKwota(10), c->GetKwota(21)));
    };
    s.ret[QStringLiteral("21")]->SetValue(QStringLiteral("7"));
    s.calcOf(s.ret);
    s.calcAll();
    EXPECT_EQ(s.ret[QStringLiteral("10")]->AsCurrency(), zl(7));
    EXPECT_EQ(s.ret[QStringLiteral("20")]->AsCurrency(), zl(7));
    EXPECT_EQ(s.ret.doc->Err.Count(), 0);
    EXPECT_EQ(s.ret[QStringLiteral("10")]->Error(), fe_none);
}

// A rule asks a check box by numbers as a list; the answer is the one the
// box gives against the set made of those numbers, whatever the box holds.
TEST(CalcEngine, ABoxAskedByAListOfMarksAnswersAsAgainstTheSetOfThem) {
    CalcSet s;
    TFormulField* marks = s.ret.box(QStringLiteral("40"), dt_Bits);
    marks->Decimal = 0;
    s.ret.box(QStringLiteral("41"), dt_Text);
    s.ret.box(QStringLiteral("42"), dt_Currency);
    // The standard fixes the output of mt19937 for a given seed, so the same cases come up on each
    // platform. Taking the remainder directly keeps that, which the library's distributions do not
    // promise.
    std::mt19937 rng(2014);
    const auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    int asked = 0, yes = 0, differ = 0;
    s.pit.calc = [&](uint16_t n, uint16_t, TPITFormulCalc* c) {
        // Box 10 serves as a hook: its rule gets no result, it just asks the other boxes during
        // calculation passes.
        if (n != 10 || c->CzyTest())
            return;
        // Check marks, text, an amount, and a number for which this test creates no box: both ways
        // of asking must agree on all four.
        for (int box : {40, 41, 42, 99}) {
            for (int round = 0; round < 12; ++round) {
                uint8_t list[4];
                const int count = pick(5);
                // Three in four numbers lie in 0 to 13, the rest in 250 to 255, the top of
                // uint8_t. Repeats may occur, and they collapse in the set without being allowed
                // to change the answer.
                for (int i = 0; i < count; ++i)
                    list[i] = uint8_t(pick(4) == 0 ? 250 + pick(6) : pick(14));
                TBits set;
                for (int i = 0; i < count; ++i)
                    set.set(list[i]);
                bool byList = false;
                // A braced list has its length fixed where it is written, so each count from 0 to
                // 4 needs a call of its own.
                switch (count) {
                case 0: byList = c->Tak(box, {}); break;
                case 1: byList = c->Tak(box, {list[0]}); break;
                case 2: byList = c->Tak(box, {list[0], list[1]}); break;
                case 3: byList = c->Tak(box, {list[0], list[1], list[2]}); break;
                default: byList = c->Tak(box, {list[0], list[1], list[2], list[3]}); break;
                }
                ++asked;
                yes += byList ? 1 : 0;
                differ += byList != c->Tak_(box, set) ? 1 : 0;
            }
        }
    };
    s.calcOf(s.ret);
    const QStringList texts{QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("x1"),
                            QStringLiteral("12,50"), QStringLiteral(" ")};
    for (int set = 0; set < 40; ++set) {
        QString bitsText;
        for (int i = pick(16); i > 0; --i)
            bitsText += pick(3) == 0 ? u'1' : u'0';
        // One text in eight is a long one with marks at positions 250 and 252, which the high
        // numbers in the lists can hit.
        if (pick(8) == 0)
            bitsText = QString(250, u'0') + QStringLiteral("101");
        marks->SetValue(bitsText);
        s.ret[QStringLiteral("41")]->SetValue(texts[pick(int(texts.size()))]);
        s.ret[QStringLiteral("42")]->SetValue(texts[pick(int(texts.size()))]);
        s.calcAll();
    }
    // Agreement would mean little if nearly all answers were the same, so yes must make up more
    // than a twentieth of the answers and less than nineteen twentieths.
    EXPECT_EQ(differ, 0) << "of " << asked;
    EXPECT_GT(yes, asked / 20) << "the run must hold marked boxes too";
    EXPECT_LT(yes, asked - asked / 20);
}

} // namespace
