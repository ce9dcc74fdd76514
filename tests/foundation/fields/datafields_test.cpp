// The typed fields of the in-memory tables: formulas, rounding, the
// whole-złoty warning, negative amounts, companions and empty dates.
#include "foundation/errors/errors.h"
#include "foundation/fields/datafields.h"
#include "foundation/fields/fieldformula.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Tests typed fields by putting text or numbers into a fresh data set and reading back value,
// shown text, error and severity. The field classes are installed before each test, because
// AddField builds whatever class is registered for a type and the two helpers cast the result to
// the program's own. Formula evaluation is also tested by itself, without a table. The field tests
// follow one path: input is evaluated, rounded or checked, and the outcome sets the error state
// and the display.
struct Table : ::testing::Test {
    TORVDataSet set;
    void SetUp() override { InstallORVFieldClasses(); }
    TORVCurrencyField* currency(const char* name)
    {
        return dynamic_cast<TORVCurrencyField*>(set.AddField(TFieldType::Currency, QString::fromLatin1(name)));
    }
    TORVFloatField* number(const char* name)
    {
        return dynamic_cast<TORVFloatField*>(set.AddField(TFieldType::Float, QString::fromLatin1(name)));
    }
};

TEST(FieldFormula, WhatItReads)
{
    // Comma and point both serve as decimal sign, even within one formula: "1.5+1,5" gives 3. Open
    // brackets, a missing operand, division by zero, stray letters, empty text and a second comma
    // in a number are all refused.
    const struct {
        const char* text;
        bool ok;
        long double value;
    } cases[] = {
        {"(2+3)*4", true, 20},       {"12,50", true, 12.5L},  {" -2 * -3 ", true, 6},
        {"10/4", true, 2.5L},        {"1.5+1,5", true, 3},    {"(2+3", false, 0},
        {"2+", false, 0},            {"1/0", false, 0},       {"12a", false, 0},
        {"", false, 0},              {"1,2,3", false, 0},
    };
    for (const auto& c : cases) {
        long double v = -1;
        EXPECT_EQ(EvaluateFieldFormula(QString::fromUtf8(c.text), v), c.ok) << c.text;
        // The value is compared only on success, so nothing is demanded of v after a refused
        // formula.
        if (c.ok) {
            EXPECT_NEAR(double(v), double(c.value), 1e-12) << c.text;
        }
    }
    long double v = 0;
    // The brackets are balanced, so it is the depth of 100000 that gets the formula refused. An
    // evaluator that simply called itself for each bracket could run out of stack here.
    EXPECT_FALSE(EvaluateFieldFormula(QString(100000, u'(') + u'1' + QString(100000, u')'), v));
}

TEST_F(Table, DefaultClassesAreTheProgramsOwn)
{
    EXPECT_NE(dynamic_cast<TORVStringField*>(set.AddField(TFieldType::String, QStringLiteral("S"))), nullptr);
    EXPECT_NE(dynamic_cast<TORVDateField*>(set.AddField(TFieldType::Date, QStringLiteral("D"))), nullptr);
    EXPECT_NE(dynamic_cast<TORVTimeField*>(set.AddField(TFieldType::Time, QStringLiteral("T"))), nullptr);
    EXPECT_NE(currency("K"), nullptr);
    // A currency field starts with 2 decimals and a float field with -1.
    EXPECT_EQ(currency("K2")->Decimal(), 2);
    EXPECT_EQ(number("F")->Decimal(), -1);
}

TEST_F(Table, FormulaHoldsItsValueAndShowsWhileEditing)
{
    TORVFloatField* f = number("Kwota");
    // Switching automatic calculation on adds two companion fields, named after the field with F
    // and E at the end. Switching it off removes them again. The F companion holds the formula as
    // typed.
    f->SetAutoCalc(true);
    ASSERT_NE(set.FieldByName(QStringLiteral("KwotaF")), nullptr);
    ASSERT_NE(set.FieldByName(QStringLiteral("KwotaE")), nullptr);
    f->SetAsString(QStringLiteral("(2+3)*4"));
    EXPECT_EQ(double(f->AsFloat()), 20.0);
    EXPECT_EQ(f->Text(), QStringLiteral("(2+3)*4"));
    EXPECT_EQ(f->DisplayText(), QStringLiteral("20"));
    EXPECT_EQ(set.FieldByName(QStringLiteral("KwotaF"))->AsString(), QStringLiteral("(2+3)*4"));

    // A formula that cannot be read sets the value to 0 instead of keeping the earlier 20, and the
    // display shows the typed text so that the user can correct it.
    f->SetAsString(QStringLiteral("(2+3*4"));
    EXPECT_EQ(double(f->AsFloat()), 0.0);
    EXPECT_EQ(f->ErrorText(), QStringLiteral("Błędnie wpisana liczba lub działanie."));
    EXPECT_EQ(f->GetErrorRange(), er_High);
    EXPECT_EQ(f->DisplayText(), QStringLiteral("(2+3*4"));

    f->SetAutoCalc(false);
    EXPECT_EQ(set.FieldByName(QStringLiteral("KwotaF")), nullptr);
    EXPECT_EQ(set.FieldByName(QStringLiteral("KwotaE")), nullptr);
}

TEST_F(Table, CalcHookMayChangeTheFormula)
{
    TORVFloatField* f = number("X");
    f->SetAutoCalc(true);
    // Starts as true so that the later check also proves the hook was called.
    bool sawError = true;
    f->OnCalc = [&](TDataField*, QString& formula, bool err) {
        sawError = err;
        // The hook gets the formula by reference, and what it leaves there is what AsFormula
        // returns.
        formula = formula.trimmed();
    };
    f->SetAsString(QStringLiteral("  1+1 "));
    EXPECT_FALSE(sawError);
    EXPECT_EQ(f->AsFormula(), QStringLiteral("1+1"));
}

// The number 1.005 has no exact binary form and is stored slightly below its decimal value, yet
// with 2 decimals it must give 1.01. Halves go away from zero, so -1.005 gives -1.01. RoundUp
// lifts 1.001 to 1.01, Trunc cuts 1.009 to 1.00, and None ignores the decimals.
TEST_F(Table, StoredValueIsRoundedByTheFieldsRule)
{
    const struct {
        TRoundType type;
        double in, out;
    } cases[] = {
        {rt_None, 1.005, 1.005}, {rt_Round, 1.005, 1.01}, {rt_Round, -1.005, -1.01},
        {rt_RoundUp, 1.001, 1.01}, {rt_Trunc, 1.009, 1.00},
    };
    for (const auto& c : cases) {
        TORVFloatField* f = number("R");
        // Decimals and rule are set before the value, so both are in force when it is stored.
        f->SetDecimal(2);
        f->RoundType = c.type;
        f->SetAsFloat(c.in);
        EXPECT_NEAR(double(f->AsFloat()), c.out, 1e-9) << int(c.type) << " " << c.in;
        // Each round adds a field under the same name, so the previous one is taken out first.
        set.Remove(f);
    }
}

TEST_F(Table, NegativeAmountWarnsOnlyBeyondTheTolerance)
{
    TORVCurrencyField* k = currency("K");
    k->AcceptNegative = false;
    // Half a millionth below zero is within the tolerance and raises no warning, while one grosz
    // below does. The next acceptable value clears the error.
    k->SetAsFloat(-0.0000005L);
    EXPECT_EQ(k->Err(), ffet_none);
    k->SetAsFloat(-0.01L);
    EXPECT_EQ(k->Err(), ffet_negative);
    EXPECT_EQ(k->ErrorText(), QStringLiteral("Kwota nie powinna być ujemna."));
    EXPECT_EQ(k->GetErrorRange(), er_Mid);
    k->SetAsFloat(3);
    EXPECT_EQ(k->Err(), ffet_none);
}

TEST_F(Table, WholeZlotyFieldWarnsAboutGroszeUntilAWholeAmountIsTyped)
{
    TORVCurrencyField* k = currency("Kwota");
    k->SetAutoCalc(true);
    // Zero decimals is what makes this a field for whole złoty. The automatic formats then follow
    // the number of decimals.
    k->SetDecimal(0);
    k->SetCurrAutoDisplayFormat(true);
    k->SetCurrAutoEditFormat(true);
    EXPECT_EQ(k->DisplayFormat, QStringLiteral(",#0"));
    // An amount with groszy is kept, not rounded: the field holds 1250 groszy, switches itself to
    // 2 decimals and gives a low warning. Typing 13 takes it back to 0 decimals and clears the
    // message.
    k->SetAsString(QStringLiteral("12,50"));
    EXPECT_EQ(k->Decimal(), 2);
    EXPECT_EQ(k->DisplayFormat, QStringLiteral(",#0.00"));
    EXPECT_EQ(k->ErrorText(), QStringLiteral("Należy wpisać kwotę zaokrągloną do pełnych złotych."));
    EXPECT_EQ(k->GetErrorRange(), er_Low);
    EXPECT_EQ(k->AsCurrency(), Currency::fromGrosz(1250));
    k->SetAsString(QStringLiteral("13"));
    EXPECT_EQ(k->Decimal(), 0);
    EXPECT_EQ(k->DisplayFormat, QStringLiteral(",#0"));
    EXPECT_EQ(k->Err(), ffet_none);
    EXPECT_TRUE(k->ErrorText().isEmpty());

    // An unfinished formula gives a zero amount, and the message speaks of an amount where the
    // float field speaks of a number.
    k->SetAsString(QStringLiteral("12+"));
    EXPECT_EQ(k->ErrorText(), QStringLiteral("Błędnie wpisana kwota lub działanie."));
    EXPECT_EQ(k->AsCurrency(), Currency());
}

TEST_F(Table, DisplayFormatsByDecimals)
{
    TORVCurrencyField* k = currency("K");
    k->AddCurrSymbol = true;
    k->SetCurrAutoDisplayFormat(true);
    k->SetCurrAutoEditFormat(true);
    // The symbol and the thousands separator belong to the display format only. The edit format
    // leaves both out, so the text being edited is a plain number.
    EXPECT_EQ(k->DisplayFormat, QStringLiteral(",#0.00 zł"));
    EXPECT_EQ(k->EditFormat, QStringLiteral("#0.00"));
    k->SetAsFloat(1234567.5L);
    // Thousands are separated by no-break spaces, U+00A0, so the amount cannot be split across
    // lines. An ordinary space in the expected text would not match.
    EXPECT_EQ(k->DisplayText(), QString(QStringLiteral("1") + QChar(0xA0) + QStringLiteral("234") + QChar(0xA0)
                                        + QStringLiteral("567,50 zł")));
    EXPECT_EQ(k->Text(), QStringLiteral("1234567,50"));
    k->SetDecimal(-1);
    EXPECT_TRUE(k->DisplayFormat.isEmpty());
}

TEST_F(Table, DatesShowTheirEmptyTextAndRefuseWrongInput)
{
    auto* d = dynamic_cast<TORVDateField*>(set.AddField(TFieldType::Date, QStringLiteral("D")));
    auto* t = dynamic_cast<TORVTimeField*>(set.AddField(TFieldType::Time, QStringLiteral("T")));
    EXPECT_EQ(d->DisplayText(), QStringLiteral("<brak daty>"));
    // 30 December 1899 is day zero of the Delphi date count, and a field holding it is shown as
    // empty, just like one never set.
    d->SetAsDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(d->DisplayText(), QStringLiteral("<brak daty>"));
    d->SetAsString(QStringLiteral("15-03-2014"));
    EXPECT_EQ(d->DisplayText(), QStringLiteral("15-03-2014"));
    try {
        // Both the day and the month are out of range. The error names the expected format, day
        // first.
        d->SetAsString(QStringLiteral("32-13-2014"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Błąd daty ! Wpisz datę w formacie: dd-mm-yyyy."));
    }
    EXPECT_THROW(t->SetAsString(QStringLiteral("25:99")), Exception);
    // The replacement for an empty date is given year first, and is returned with dashes and
    // two-digit parts. A day that does not exist is refused: even in the leap year 2000 February
    // ends on the 29th.
    d->SetNullDateValue(QStringLiteral("2000/1/2"));
    EXPECT_EQ(d->NullDateValue(), QStringLiteral("2000-01-02"));
    EXPECT_THROW(d->SetNullDateValue(QStringLiteral("2000-02-30")), Exception);
}

} // namespace
