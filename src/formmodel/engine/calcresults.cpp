// The module's results for the box being calculated: written, or in
// error-testing mode compared with what the box holds.
#include "formmodel/engine/calccompare.h"
#include "formmodel/engine/calcmanager.h"

namespace orv {

using namespace calcdetail;

// --- results ----------------------------------------------------------------------------

bool TCustomFormulCalc::compareMode(const TFormulField* f) const {
    // Any one of three switches turns writing into comparing: the whole calculation tests errors,
    // this box does, or the box is not to be calculated.
    return OnlyTestErrors() || f->OnlyTestErrors() || f->NoCalc;
}

void TCustomFormulCalc::SetCurrResult(bool noNull, Currency value) {
    TFormulField* f = ActualField;
    if (FFormatMode || !f)
        return;
    // Set before the mode is looked at, so a box counts as a result even in a pass that only
    // compares.
    f->IsResultField = true;
    if (compareMode(f)) {
        // An empty box compared with a zero written as empty is no difference.
        if (!FNoErrorCompare && currDiffers(f, value))
            markNoComp(f, kNoCompCurr, f);
        return;
    }
    // noNull matters for storing only; the comparison above does not look at it.
    storeCurr(f, value, noNull);
}

void TCustomFormulCalc::SetFloatResult(bool noNull, long double value) {
    TFormulField* f = ActualField;
    if (FFormatMode || !f)
        return;
    f->IsResultField = true;
    if (compareMode(f)) {
        if (!FNoErrorCompare && floatDiffers(f, value))
            markNoComp(f, kNoCompFloat, f);
        return;
    }
    storeFloat(f, value, noNull);
}

void TCustomFormulCalc::SetNumberResult(bool noNull, int value) {
    TFormulField* f = ActualField;
    if (FFormatMode || !f)
        return;
    f->IsResultField = true;
    if (compareMode(f)) {
        if (!FNoErrorCompare && f->AsNumber() != value)
            markNoComp(f, kNoCompNumber, f);
        return;
    }
    storeNumber(f, value, noNull);
}

void TCustomFormulCalc::SetDateResult(double value) {
    TFormulField* f = ActualField;
    if (FFormatMode || !f)
        return;
    f->IsResultField = true;
    if (compareMode(f)) {
        // Dates are compared exactly, as the doubles they are held in.
        if (!FNoErrorCompare && f->AsDate() != value)
            markNoComp(f, kNoCompDate, f);
        return;
    }
    f->SetAsDate(value);
}

// The one result setter here that also works while formatting: it then changes the visible text
// and leaves the value alone.
void TCustomFormulCalc::SetTextResult(const QString& value) {
    TFormulField* f = ActualField;
    if (!f)
        return;
    if (FFormatMode) {
        f->SetValueVisible(value);
        return;
    }
    f->IsResultField = true;
    // Text is not compared: in this mode the box keeps what it holds and gets no mark.
    if (compareMode(f))
        return;
    f->SetValue(value);
}

void TCustomFormulCalc::SetFormulaResult(const QString& value) {
    TFormulField* f = ActualField;
    // Unlike the value setters, a formula does not mark the box as a result.
    if (FFormatMode || !f || compareMode(f))
        return;
    f->SetFormula(value);
}

void TCustomFormulCalc::SetYesNoResult(const TBits& bits) {
    TFormulField* f = ActualField;
    if (FFormatMode || !f)
        return;
    f->IsResultField = true;
    if (compareMode(f)) {
        // Bits can be compared only with a bits box; one of another type is left unmarked.
        if (f->DataType() != dt_Bits || FNoErrorCompare)
            return;
        // A null pointer means no difference; otherwise it points to the message that describes
        // it.
        if (const QString* message = bitsDifference(f, bits))
            markNoComp(f, *message, f);
        return;
    }
    f->SetAsBits(bits);
}

Currency TCustomFormulCalc::GetCurrentResult() const { return ActualField ? ActualField->AsCurrency() : Currency(); }

void TCustomFormulCalc::SetErr(TFormulField* field, const QString& errTx, TFormulError err) {
    if (!field)
        return;
    // With a manager the error reaches the box only in error-testing mode, so the untested passes
    // before it add none. Without a manager OnlyTestErrors() is false throughout, and the error is
    // added at once.
    if (OnlyTestErrors() || !FCalcManager)
        field->ExtErrors.Add(errTx, err, kCalcSenderId);
    // Remembered even when the error was not added to the box.
    LastErrTx = errTx;
    LastErr = err;
}

void TCustomFormulCalc::SetNoErrorValue(bool on) {
    if (ActualField)
        ActualField->SetNoErrorValue(on);
}

} // namespace orv
