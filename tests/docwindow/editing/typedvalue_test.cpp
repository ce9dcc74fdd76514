// What a typed text does to a box of each kind, on the real PIT-37 boxes.
#include "pit37doc.h"

#include "docwindow/editing/typedvalue.h"
#include "foundation/dates/daynumber.h"
#include "foundation/platform/scriptedprompts.h"

using namespace orv;
using namespace orv::test;

namespace {
using TypedValue = Pit37Doc;
}

// Every write goes to the same box, so each step also shows that the previous value, formula and
// error are replaced.
TEST_F(TypedValue, AmountsAreWorkedOutAndTheFormulaKept) {
    TFormulField* f = box(37);
    ASSERT_EQ(f->DataType(), dt_Currency);
    EXPECT_TRUE(WriteTypedValue(*f, QStringLiteral("2*3,5")));
    EXPECT_EQ(f->AsCurrency(), Currency::fromZl(7));
    EXPECT_EQ(f->Formula(), QStringLiteral("2*3,5"));
    EXPECT_EQ(f->Error(), fe_none);

    // Only the first line counts: the text after the line break reaches neither the amount,
    // 1000,50 + 0,50 = 1001, nor the formula.
    EXPECT_TRUE(WriteTypedValue(*f, QStringLiteral("1 000,50+0.5\r\nreszta")));
    EXPECT_EQ(f->AsCurrency(), Currency::fromZl(1001));
    EXPECT_EQ(f->Formula(), QStringLiteral("1 000,50+0.5"));

    // An empty text clears the box without an error, although the evaluator by itself reports an
    // empty expression as a syntax error.
    EXPECT_TRUE(WriteTypedValue(*f, QString()));
    EXPECT_TRUE(f->ValueText().isEmpty());
    EXPECT_TRUE(f->Formula().isEmpty());
    EXPECT_EQ(f->Error(), fe_none);
}

TEST_F(TypedValue, AMalformedExpressionStaysAsTypedWithAnError) {
    TFormulField* f = box(37);
    // The result is true even for a malformed text: it was stored, and the error on the box marks
    // it as wrong. A valid amount typed afterwards removes that error.
    EXPECT_TRUE(WriteTypedValue(*f, QStringLiteral("2*")));
    EXPECT_EQ(f->ValueText(), QStringLiteral("2*"));
    EXPECT_EQ(f->Formula(), QStringLiteral("2*"));
    EXPECT_EQ(f->Error(), fe_UserTextError3);
    EXPECT_FALSE(f->ErrorText().isEmpty());
    EXPECT_TRUE(WriteTypedValue(*f, QStringLiteral("12")));
    EXPECT_EQ(f->Error(), fe_none);
    EXPECT_EQ(f->AsCurrency(), Currency::fromZl(12));
}

TEST_F(TypedValue, ATooLargeAmountAsksAndNeverPassesAsCorrect) {
    TFormulField* f = box(37);
    // Gives the box a known amount and formula, so that the refused write below can be seen to
    // leave both alone.
    ASSERT_TRUE(WriteTypedValue(*f, QStringLiteral("2*3,5")));
    // In ten-thousandths the first factor alone is about 9.99e18, more than the roughly 9.22e18 a
    // signed 64-bit number holds.
    const QString huge = QStringLiteral("999999999999999*1000");
    {
        orv::ScriptedPrompts p;
        p.answer(id::Yes); // correct it
        // False means that the text was not taken and the user is to go on editing; the box still
        // holds 7 and its formula.
        EXPECT_FALSE(WriteTypedValue(*f, huge));
        ASSERT_EQ(p.shown.size(), 1);
        EXPECT_EQ(p.shown[0].text, QStringLiteral("Kwota jest nieprawidłowa (zbyt duża ?).. Czy poprawisz zapis ?"));
        EXPECT_EQ(p.shown[0].caption, QStringLiteral("UWAGA !"));
        EXPECT_EQ(f->AsCurrency(), Currency::fromZl(7));
        EXPECT_EQ(f->Formula(), QStringLiteral("2*3,5"));
    }
    {
        orv::ScriptedPrompts p;
        p.answer(id::No); // keep it as typed
        // Keeping the text stores it literally and returns true, but fe_CurrNotValid stays on the
        // box, so it cannot pass for a correct amount.
        EXPECT_TRUE(WriteTypedValue(*f, huge));
        EXPECT_EQ(f->ValueText(), huge);
        EXPECT_EQ(f->Error(), fe_CurrNotValid);
    }
}

TEST_F(TypedValue, TextsDatesAndCheckBoxes) {
    TFormulField* name = box(12);
    ASSERT_EQ(name->DataType(), dt_Text);
    // A text box, too, keeps only the first line.
    WriteTypedValue(*name, QStringLiteral("JAN\r\nKOWALSKI"));
    EXPECT_EQ(name->ValueText(), QStringLiteral("JAN"));

    TFormulField* born = box(13);
    ASSERT_EQ(born->DataType(), dt_Date);
    // Two numbers are read as month and year: 5-14 becomes 1 May 2014, with the day filled in as
    // the first. The formula keeps what was typed.
    WriteTypedValue(*born, QStringLiteral("5-14"));
    EXPECT_EQ(dateFromDayNumber(born->AsDate()), QDate(2014, 5, 1));
    EXPECT_EQ(born->Formula(), QStringLiteral("5-14"));

    TFormulField* a = doc->FieldList.FieldBySymbol(QStringLiteral("10"), QStringLiteral("1"), true);
    TFormulField* b = doc->FieldList.FieldBySymbol(QStringLiteral("10"), QStringLiteral("2"), true);
    ASSERT_TRUE(a && b);
    WriteTypedValue(*a, true);
    // The two squares of box 10 exclude each other, so ticking the second clears the first.
    WriteTypedValue(*b, true);
    EXPECT_TRUE(b->GetAsBoolean());
    EXPECT_FALSE(a->GetAsBoolean());
}

// Five digits get a dash after the second one. With four digits there is no telling what is
// missing, so the text is stored unchanged and still accepted.
TEST_F(TypedValue, APostcodeTypedWithoutItsDashIsStoredWithIt) {
    for (int n : {22, 35}) {
        TFormulField* f = box(n);
        ASSERT_EQ(f->DataType(), dt_Text) << n;
        EXPECT_TRUE(WriteTypedValue(*f, QStringLiteral("31019")));
        EXPECT_EQ(f->ValueText(), QStringLiteral("31-019")) << n;
        EXPECT_TRUE(WriteTypedValue(*f, QStringLiteral("3101")));
        EXPECT_EQ(f->ValueText(), QStringLiteral("3101")) << "left to the check of box " << n;
    }
}
