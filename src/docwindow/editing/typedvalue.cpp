/*
 * Stores typed text in a box according to its data type. WriteTypedValue makes the box its own
 * error sender and picks the branch; amounts, percents and floats go through writeAmount, which
 * evaluates the text and sets value, error and formula together. A false result travels back
 * unchanged to the caller and means that the user wants to go on editing.
 */
#include "docwindow/editing/typedvalue.h"

#include "docwindow/editing/amountexpr.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/layout/sourceelement.h"
#include "foundation/platform/userprompts.h"

namespace orv {

namespace {

void markTyped(TFormulField& f) {
    if (f.IsValueChanged)
        return;
    f.IsValueChanged = true;
    f.DoChanged();
}

bool writeAmount(TFormulField& f, const QVariant& value) {
    const QString typed = FirstLine(variantText(value));
    // An emptied box loses its value, formula and error without reaching the evaluator.
    if (typed.trimmed().isEmpty()) {
        f.ResetError();
        f.SetValue(QString());
        f.SetFormula(QString());
        markTyped(f);
        return true;
    }
    const TAmountExprResult r = EvaluateAmountExpr(typed);
    const bool currency = f.DataType() == dt_Currency;
    if (r.kind == TAmountExprResult::TooLarge) {
        const QString message = currency ? QStringLiteral("Kwota jest nieprawidłowa (zbyt duża ?).")
                                         : QStringLiteral("Liczba jest nieprawidłowa (zbyt duża ?).");
        const int answer = userPrompts().messageBox(
            {message + QStringLiteral(". ") + QStringLiteral("Czy poprawisz zapis ?"), QStringLiteral("UWAGA !"),
             mb::YesNo | mb::IconQuestion});
        // Leaves before SetValue and SetFormula, so the old content stays.
        if (answer == id::Yes)
            return false;
        // Kept as typed, but never as a correct amount.
        f.SetValue(typed);
        f.SetError(currency ? fe_CurrNotValid : fe_FloatNotValid);
        f.SetErrorSender(&f);
        f.SetFormula(typed);
        markTyped(f);
        return true;
    }
    if (r.kind == TAmountExprResult::SyntaxError) {
        // Read before SetValue, which may change the error. An error of another kind is kept only
        // if SetValue left it as it was; the error text is replaced in both cases.
        const TFormulError before = f.Error();
        f.SetValue(typed);
        if (before == fe_none || before == fe_CurrNotValid || before == fe_FloatNotValid ||
            before == fe_TextNotValid || f.Error() != before) {
            f.SetError(fe_UserTextError3);
            f.SetErrorSender(&f);
        }
        f.SetErrorText(r.message);
        f.SetFormula(typed);
        markTyped(f);
        return true;
    }
    f.ResetError();
    if (currency) {
        f.SetAsCurrency(r.value);
    } else {
        f.SetAsFloat(r.value.toLongDouble());
    }
    // The formula keeps the typing, not the result: "100+250,50" stores 350,50 as the value and
    // "100+250,50" as the formula.
    f.SetFormula(typed);
    markTyped(f);
    return true;
}

} // namespace

// "12", CR, LF, "34" gives "12"; a text that begins with a break gives an empty one.
QString FirstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\r' || text[i] == u'\n')
            return text.left(i);
    return text;
}

bool WriteTypedValue(TFormulField& f, const QVariant& value) {
    f.SetErrorSender(&f);
    switch (f.DataType()) {
    case dt_Text: {
        const QString t = variantText(value);
        // A box without a source keeps all its lines and gets an empty mask.
        const bool oneLine = f.Source() && f.Source()->LineCount <= 1;
        // The mask prints its dash in place of a character: a postcode
        // typed without it would lose a digit on the page.
        f.SetValue(CompleteMaskedText(oneLine ? FirstLine(t) : t, f.Source() ? f.Source()->Mask : QString()));
        return true;
    }
    case dt_Currency:
    case dt_Percent:
    case dt_Float: return writeAmount(f, value);
    case dt_Date: {
        const QString t = variantText(value);
        f.SetValue(t);
        f.SetFormula(t);
        return true;
    }
    case dt_Boolean:
        f.ResetError();
        f.SetValue(value);
        return true;
    default:
        f.ResetError();
        f.SetValue(variantText(value));
        return true;
    }
}

} // namespace orv
