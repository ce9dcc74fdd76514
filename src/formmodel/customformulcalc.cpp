// The calculator base: document and manager, reads and writes by symbol,
// the result setters with their comparisons in error-testing mode.
#include "formmodel/calcmanager.h"

namespace orv {

const char* const kCalcUnsettledMessage = "Obliczenia nie ustaliły się po 100 powtórzeniach.";
// Sender name under which SetErr files its errors in a box's ExtErrors.
const QString kCalcSenderId = QStringLiteral("calc");

namespace {
// bitsDifference hands out the addresses of the marking messages, so these strings have to stay at
// namespace scope and not become locals.
const QString kNoCompCurr = QStringLiteral("Zawartość pola jest niezgodna z obliczoną kwotą!");
const QString kNoCompFloat = QStringLiteral("Zawartość pola jest niezgodna z obliczoną wartością!");
const QString kNoCompNumber = QStringLiteral("Zawartość pola jest niezgodna z obliczonym numerem!");
const QString kNoCompDate = QStringLiteral("Zawartość pola jest niezgodna z obliczoną datą!");
const QString kNoCompText = QStringLiteral("Zawartość pola jest niezgodna z wygenerowanym tekstem!");
const QString kNoCompNoMark = QStringLiteral("Brak zaznaczenia!");
const QString kNoCompNeedless = QStringLiteral("Niepotrzebne zaznaczenie!");
const QString kNoCompBits = QStringLiteral("Zaznaczenie jest niezgodne z obliczonym zaznaczeniem!");

// A box may hold the calculated amount already rounded its own way, so an unequal value is rounded
// by the box and compared once more. If the box rounds to whole units, a held 12 agrees with a
// calculated 12.34. When RoundCurrency returns false, the first inequality stands.
bool currDiffers(TFormulField* f, Currency value) {
    const Currency held = f->AsCurrency();
    if (held == value)
        return false;
    Currency rounded = value;
    return !f->RoundCurrency(rounded) || held != rounded;
}

// Same two steps as currDiffers: exact equality first, then equality after the box's own rounding.
// There is no tolerance beyond that rounding.
bool floatDiffers(TFormulField* f, long double value) {
    const long double held = f->AsFloat();
    if (held == value)
        return false;
    long double rounded = value;
    return !f->RoundFloat(rounded) || held != rounded;
}

// Gives nullptr for equal bits, else the message that fits. Equality has to be tested first: two
// empty sets would otherwise be reported as a missing mark. The pointer refers to a constant of
// this namespace and is not to be freed.
const QString* bitsDifference(TFormulField* f, const TBits& bits) {
    const TBits held = f->AsBits();
    if (held == bits)
        return nullptr;
    if (held.none())
        return &kNoCompNoMark;
    if (bits.none())
        return &kNoCompNeedless;
    return &kNoCompBits;
}

// Writes an amount as a result or a value: zero empty with noNull, else "0,00".
void storeCurr(TFormulField* f, Currency value, bool noNull) {
    // A zero also drops the box's formula, so that no formula from an earlier nonzero result stays
    // beside it.
    if (value.isZero()) {
        f->SetFormula(QString());
        f->SetValue(noNull ? QString() : f->CurrencyToText(Currency()));
    } else {
        f->SetAsCurrency(value);
    }
}

void storeFloat(TFormulField* f, long double value, bool noNull) {
    // Only an exact zero, negative zero included, comes here. A value such as 0.001 goes to
    // SetAsFloat, even if the box would show it as zero.
    if (value == 0) {
        f->SetFormula(QString());
        f->SetValue(noNull ? QString() : f->FloatToText(0));
    } else {
        f->SetAsFloat(value);
    }
}

void storeNumber(TFormulField* f, int value, bool noNull) {
    if (value == 0) {
        f->SetFormula(QString());
        f->SetValue(noNull ? QString() : QStringLiteral("0"));
    } else {
        f->SetAsNumber(value);
    }
}
} // namespace

TCustomFormulCalc::TCustomFormulCalc() = default;

// The manager has to forget this calculator while FFormulData still names the document it was
// registered with. CalcOwner is cleared only if it still points here, since another calculator may
// have taken the document over in the meantime.
TCustomFormulCalc::~TCustomFormulCalc() {
    if (FCalcManager)
        FCalcManager->Remove(FFormulData, this);
    if (FFormulData && FFormulData->CalcOwner == this)
        FFormulData->CalcOwner = nullptr;
}

void TCustomFormulCalc::SetFormulData(TFormulData* value) {
    if (value == FFormulData)
        return;
    // The old document is left completely before the pointer changes, because Remove needs the old
    // pointer. Emptying CalcQueue keeps anything queued for the old document from being carried
    // over to the new one.
    if (FFormulData) {
        if (FCalcManager)
            FCalcManager->Remove(FFormulData, this);
        if (FFormulData->CalcOwner == this)
            FFormulData->CalcOwner = nullptr;
        CalcQueue.Clear();
    }
    FFormulData = value;
    if (!value)
        return;
    // An alias remembered from a time without a document is handed to the new one, before Add, so
    // the manager registers the document under its final alias. An empty alias leaves the
    // document's own in place.
    if (!FAliasSymbol.isEmpty())
        value->SetAliasSymbol(FAliasSymbol);
    value->CalcOwner = this;
    if (FCalcManager)
        FCalcManager->Add(value, this);
}

// To be called while the document can still be read: AliasSymbol asks the document, so the alias
// has to be saved before the pointer is dropped. The saved alias goes to the next document given
// to SetFormulData.
void TCustomFormulCalc::DocumentFreed() {
    FAliasSymbol = AliasSymbol();
    FFormulData = nullptr;
    CalcQueue.Clear();
}

void TCustomFormulCalc::SetCalcManager(TFormulCalcManager* value) {
    if (value == FCalcManager)
        return;
    // Leaving the old manager comes first, while FCalcManager still points to it. A null value
    // only detaches the calculator.
    if (FCalcManager)
        FCalcManager->Remove(FFormulData, this);
    FCalcManager = value;
    if (!value)
        return;
    if (FFormulData && !FAliasSymbol.isEmpty())
        FFormulData->SetAliasSymbol(FAliasSymbol);
    // Add comes after the alias is set, as in SetFormulData, but it is also called when there is
    // no document yet; the manager then receives a null document.
    value->Add(FFormulData, this);
}

// The document's alias wins over the remembered one, which serves only while no document is set.
QString TCustomFormulCalc::AliasSymbol() const { return FFormulData ? FFormulData->AliasSymbol() : FAliasSymbol; }

void TCustomFormulCalc::SetAliasSymbol(const QString& value) {
    // Both places have to hold the value already before the call can be skipped. If the document
    // is called "A" while FAliasSymbol is still empty, setting "A" goes through, so the alias is
    // remembered for a later document.
    if (value == AliasSymbol() && value == FAliasSymbol)
        return;
    FAliasSymbol = value;
    if (FFormulData)
        FFormulData->SetAliasSymbol(value);
    if (FCalcManager)
        FCalcManager->UpdateDataAndCalc(FFormulData, this);
}

// With a manager its flag counts for every calculator attached to it; FCalculateTime serves only
// without one. The setter writes both, but a change made directly on the manager is not copied
// back here.
bool TCustomFormulCalc::CalculateTime() const { return FCalcManager ? FCalcManager->CalculateTime : FCalculateTime; }

void TCustomFormulCalc::SetCalculateTime(bool on) {
    FCalculateTime = on;
    if (FCalcManager)
        FCalcManager->CalculateTime = on;
}

// Error-testing mode is held by the manager alone: without one it reads as off, and the setter has
// no effect.
bool TCustomFormulCalc::OnlyTestErrors() const { return FCalcManager ? FCalcManager->OnlyTestErrors : false; }

void TCustomFormulCalc::SetOnlyTestErrors(bool on) {
    if (FCalcManager)
        FCalcManager->OnlyTestErrors = on;
}

void TCustomFormulCalc::SetNoCalc(bool on) {
    if (FFormulData)
        FFormulData->NoCalc = on;
}

void TCustomFormulCalc::BeginCalc() {
    SetupCalculated = true;
    if (FCalcManager)
        FCalcManager->BeginCalc();
}

void TCustomFormulCalc::EndCalc() {
    if (FCalcManager)
        FCalcManager->EndCalc();
}

bool TCustomFormulCalc::CzyWlasnyAlias(const QString& alias) const {
    // An empty alias is never the calculator's own, even if its own alias is empty too. Case does
    // not matter otherwise.
    return !alias.isEmpty() && AliasSymbol().compare(alias, Qt::CaseInsensitive) == 0;
}

// --- boxes by symbol -----------------------------------------------------------

// Exactly that symbol and sub-symbol: box 6 is the group's bits box, not
// one of its check boxes 6/1 to 6/4.
TFormulField* TCustomFormulCalc::GetField(const QString& symbol, const QString& subSymbol) const {
    return FFormulData ? FFormulData->FieldList.FieldBySymbol(symbol, subSymbol, true) : nullptr;
}

QString TCustomFormulCalc::SenderFieldSymbol() const { return SenderField ? SenderField->Symbol() : QString(); }

QString TCustomFormulCalc::SenderFieldSymbolExt(const QString& alias) {
    TCustomFormulCalc* c = GetCalcByAlias(alias);
    return c ? c->SenderFieldSymbol() : QString();
}

// Reading a box can calculate it first, so a formula that uses another box gets that box's result
// without caring about the order of the boxes. In format mode the values are taken as they stand.
// FormulaText, GetFormula and ExtSymbol go through GetField instead and so start no calculation.
TFormulField* TCustomFormulCalc::readField(const QString& symbol, const QString& subSymbol) {
    TFormulField* f = GetField(symbol, subSymbol);
    if (f && CalculateTime() && !FFormatMode)
        CalcField(f, false);
    return f;
}

Currency TCustomFormulCalc::Curr(const QString& symbol, const QString& subSymbol) {
    TFormulField* f = readField(symbol, subSymbol);
    // A box the document lacks reads as zero, and in the text readers as an empty string, so a
    // formula may name it without a check.
    return f ? f->AsCurrency() : Currency();
}

long double TCustomFormulCalc::Float(const QString& symbol, const QString& subSymbol) {
    TFormulField* f = readField(symbol, subSymbol);
    return f ? f->AsFloat() : 0;
}

int TCustomFormulCalc::Number(const QString& symbol, const QString& subSymbol) {
    TFormulField* f = readField(symbol, subSymbol);
    return f ? f->AsNumber() : 0;
}

double TCustomFormulCalc::FormulDate(const QString& symbol, const QString& subSymbol) {
    TFormulField* f = readField(symbol, subSymbol);
    return f ? f->AsDate() : 0;
}

QString TCustomFormulCalc::Text(const QString& symbol, const QString& subSymbol, bool formula) {
    TFormulField* f = readField(symbol, subSymbol);
    if (!f)
        return QString();
    // Format mode works on the displayed text unless TextOryginalValue asks for the stored one.
    // The formula is only a stand-by for an empty text, and only when the caller asks for it.
    QString t = FFormatMode && !TextOryginalValue ? f->ValueVisible() : f->ValueText();
    if (formula && t.isEmpty())
        t = f->Formula();
    return t;
}

bool TCustomFormulCalc::YesNo(const QString& symbol, const QString& subSymbol, const TBits& bits) {
    TFormulField* f = readField(symbol, subSymbol);
    // One shared bit is enough: asked for bits 1 and 2, a box with only bit 2 set answers true.
    return f && (f->AsBits() & bits).any();
}

QString TCustomFormulCalc::VisibleText(const QString& symbol, const QString& subSymbol) {
    TFormulField* f = readField(symbol, subSymbol);
    return f ? f->ValueVisible() : QString();
}

QString TCustomFormulCalc::FormulaText(const QString& symbol, const QString& subSymbol) const {
    TFormulField* f = GetField(symbol, subSymbol);
    return f ? f->FormulaText() : QString();
}

QString TCustomFormulCalc::GetFormula(const QString& symbol, const QString& subSymbol) const {
    TFormulField* f = GetField(symbol, subSymbol);
    return f ? f->Formula() : QString();
}

QString TCustomFormulCalc::ExtSymbol(const QString& symbol, const QString& subSymbol) const {
    TFormulField* f = GetField(symbol, subSymbol);
    // A missing box gives back the symbol asked for, not an empty text as the other readers do.
    return f ? f->ExtSymbol() : symbol;
}

// The sender tells the two sources apart: setters by symbol pass the calculator, result setters
// pass the box itself.
void TCustomFormulCalc::markNoComp(TFormulField* f, const QString& message, const void* sender) {
    f->SetError(fe_ValueNoComp);
    f->SetErrorText(message);
    f->SetErrorSender(sender);
}

TFormulField* TCustomFormulCalc::writeTarget(const QString& symbol, const QString& subSymbol, TDataType type) {
    // In error-testing mode there is no target, so setters by symbol neither write nor compare
    // then. Their comparison happens only outside that mode, for a box with NoCalc set.
    if (!FFormulData || OnlyTestErrors())
        return nullptr;
    return FFormulData->GetField(symbol, subSymbol, 0, type, true);
}

// A box not to be calculated is compared, never written.
#define ORV_WRITE_OR_COMPARE(type, differs, message, store)                                                        \
    TFormulField* f = writeTarget(symbol, subSymbol, type);                                                        \
    if (!f)                                                                                                        \
        return;                                                                                                    \
    if (f->NoCalc) {                                                                                               \
        if (!FNoErrorCompare && (differs))                                                                         \
            markNoComp(f, message, this);                                                                          \
        return;                                                                                                    \
    }                                                                                                              \
    store;

void TCustomFormulCalc::SetCurr(const QString& symbol, const QString& subSymbol, Currency value) {
    // The macro declares f itself and pastes its arguments as text, so the comparison is evaluated
    // only for a box with NoCalc and the store only for others. A zero is written as "0,00" here,
    // as noNull is false.
    ORV_WRITE_OR_COMPARE(dt_Currency, currDiffers(f, value), kNoCompCurr, storeCurr(f, value, false))
}

void TCustomFormulCalc::SetFloat(const QString& symbol, const QString& subSymbol, long double value) {
    ORV_WRITE_OR_COMPARE(dt_Percent, floatDiffers(f, value), kNoCompFloat, storeFloat(f, value, false))
}

void TCustomFormulCalc::SetNumber(const QString& symbol, const QString& subSymbol, int value) {
    ORV_WRITE_OR_COMPARE(dt_Number, f->AsNumber() != value, kNoCompNumber, storeNumber(f, value, false))
}

void TCustomFormulCalc::SetDate(const QString& symbol, const QString& subSymbol, double value) {
    // Dates are compared exactly, with no rounding step, and a zero date has no branch of its own:
    // it goes to SetAsDate like the others.
    ORV_WRITE_OR_COMPARE(dt_Date, f->AsDate() != value, kNoCompDate, f->SetAsDate(value))
}

void TCustomFormulCalc::SetText(const QString& symbol, const QString& subSymbol, const QString& value) {
    ORV_WRITE_OR_COMPARE(dt_Text, f->ValueText() != value, kNoCompText,
                         FFormatMode ? f->SetValueVisible(value) : f->SetValue(value))
}

void TCustomFormulCalc::SetYesNo(const QString& symbol, const QString& subSymbol, const TBits& bits) {
    // The second bitsDifference call is dereferenced only after the first has returned a message
    // for the same bits, so it is not null there.
    ORV_WRITE_OR_COMPARE(dt_Bits, bitsDifference(f, bits) != nullptr, *bitsDifference(f, bits), f->SetAsBits(bits))
}

void TCustomFormulCalc::SetVisibleText(const QString& symbol, const QString& subSymbol, const QString& value) {
    ORV_WRITE_OR_COMPARE(dt_Currency, f->ValueVisible() != value, kNoCompText, f->SetValueVisible(value))
}
#undef ORV_WRITE_OR_COMPARE

void TCustomFormulCalc::SetFormula(const QString& symbol, const QString& subSymbol, const QString& value) {
    // Goes through GetField and not writeTarget, so neither NoCalc nor error-testing mode holds
    // the write back. A missing box is passed over.
    if (TFormulField* f = GetField(symbol, subSymbol))
        f->SetFormula(value);
}

void TCustomFormulCalc::SetExtSymbol(const QString& symbol, const QString& subSymbol, const QString& value) {
    if (TFormulField* f = GetField(symbol, subSymbol))
        f->SetExtSymbol(value);
}

// --- by alias ------------------------------------------------------------------------

TCustomFormulCalc* TCustomFormulCalc::extCalc(const QString& alias) {
    // The link is cut as soon as either side has BeforeUnconnect set. Reads by alias then give
    // zero or empty text and writes are dropped, just as for an unknown alias.
    if (BeforeUnconnect)
        return nullptr;
    TCustomFormulCalc* c = GetCalcByAlias(alias);
    return c && !c->BeforeUnconnect ? c : nullptr;
}

Currency TCustomFormulCalc::CurrExt(const QString& alias, const QString& symbol, const QString& subSymbol) {
    TCustomFormulCalc* c = extCalc(alias);
    // The read runs inside the other calculator, so its own CalculateTime and format mode decide
    // whether its box is calculated first.
    return c ? c->Curr(symbol, subSymbol) : Currency();
}

long double TCustomFormulCalc::FloatExt(const QString& alias, const QString& symbol, const QString& subSymbol) {
    TCustomFormulCalc* c = extCalc(alias);
    return c ? c->Float(symbol, subSymbol) : 0;
}

int TCustomFormulCalc::NumberExt(const QString& alias, const QString& symbol, const QString& subSymbol) {
    TCustomFormulCalc* c = extCalc(alias);
    return c ? c->Number(symbol, subSymbol) : 0;
}

double TCustomFormulCalc::FormulDateExt(const QString& alias, const QString& symbol, const QString& subSymbol) {
    TCustomFormulCalc* c = extCalc(alias);
    return c ? c->FormulDate(symbol, subSymbol) : 0;
}

QString TCustomFormulCalc::TextExt(const QString& alias, const QString& symbol, const QString& subSymbol,
                                   bool formula) {
    TCustomFormulCalc* c = extCalc(alias);
    return c ? c->Text(symbol, subSymbol, formula) : QString();
}

bool TCustomFormulCalc::YesNoExt(const QString& alias, const QString& symbol, const QString& subSymbol,
                                 const TBits& bits) {
    TCustomFormulCalc* c = extCalc(alias);
    return c && c->YesNo(symbol, subSymbol, bits);
}

void TCustomFormulCalc::SetCurrExt(const QString& alias, const QString& symbol, const QString& subSymbol,
                                   Currency value) {
    // The write follows the other calculator's modes, and a difference found there is marked with
    // that calculator as sender.
    if (TCustomFormulCalc* c = extCalc(alias))
        c->SetCurr(symbol, subSymbol, value);
}

void TCustomFormulCalc::SetNumberExt(const QString& alias, const QString& symbol, const QString& subSymbol,
                                     int value) {
    if (TCustomFormulCalc* c = extCalc(alias))
        c->SetNumber(symbol, subSymbol, value);
}

void TCustomFormulCalc::SetDateExt(const QString& alias, const QString& symbol, const QString& subSymbol,
                                   double value) {
    if (TCustomFormulCalc* c = extCalc(alias))
        c->SetDate(symbol, subSymbol, value);
}

void TCustomFormulCalc::SetTextExt(const QString& alias, const QString& symbol, const QString& subSymbol,
                                   const QString& value) {
    if (TCustomFormulCalc* c = extCalc(alias))
        c->SetText(symbol, subSymbol, value);
}

// --- results ----------------------------------------------------------------------------

bool TCustomFormulCalc::compareMode(const TFormulField* f) const {
    // Any one of three switches turns writing into comparing: the manager's testing mode, the
    // box's own testing mode, or NoCalc on the box.
    return OnlyTestErrors() || f->OnlyTestErrors() || f->NoCalc;
}

void TCustomFormulCalc::SetCurrResult(bool noNull, Currency value) {
    TFormulField* f = ActualField;
    if (FFormatMode || !f)
        return;
    // Set before the mode is looked at, so the box is known as a result box even when its value is
    // only compared.
    f->IsResultField = true;
    if (compareMode(f)) {
        // An empty box compared with a zero written as empty is no difference.
        if (!FNoErrorCompare && currDiffers(f, value))
            markNoComp(f, kNoCompCurr, f);
        return;
    }
    // noNull matters only when storing: with it a zero result leaves the box empty. The comparison
    // above does not look at it.
    storeCurr(f, value, noNull);
}

void TCustomFormulCalc::SetFloatResult(bool noNull, long double value) {
    TFormulField* f = ActualField;
    if (FFormatMode || !f)
        return;
    f->IsResultField = true;
    if (compareMode(f)) {
        // FNoErrorCompare silences only the mark; the box still keeps its value, since compare
        // mode returns without storing.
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
        // Whole numbers have to match exactly; there is no second try with a rounded value as for
        // amounts.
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
        if (!FNoErrorCompare && f->AsDate() != value)
            markNoComp(f, kNoCompDate, f);
        return;
    }
    // There is no noNull choice for dates, so what a zero date looks like is left to SetAsDate.
    f->SetAsDate(value);
}

void TCustomFormulCalc::SetTextResult(const QString& value) {
    TFormulField* f = ActualField;
    if (!f)
        return;
    // Text is the one result that format mode accepts: it replaces the displayed text and returns
    // before the box is marked as a result or the compare switches are asked.
    if (FFormatMode) {
        f->SetValueVisible(value);
        return;
    }
    f->IsResultField = true;
    // Text results are not compared here: the box keeps its text and gets no error.
    if (compareMode(f))
        return;
    f->SetValue(value);
}

void TCustomFormulCalc::SetFormulaResult(const QString& value) {
    TFormulField* f = ActualField;
    // A formula accompanies a result and is none itself, so IsResultField is left alone; in
    // compare mode the formula stays as it was.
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
        // Bits are compared only for a box that is itself of the bits type; other boxes get no
        // mark.
        if (f->DataType() != dt_Bits || FNoErrorCompare)
            return;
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
    // With a manager outside error-testing mode the error is not added to the box; only LastErrTx
    // and LastErr record it. Without a manager it is added each time. A null field returns earlier
    // and leaves the last error unchanged.
    if (OnlyTestErrors() || !FCalcManager)
        field->ExtErrors.Add(errTx, err, kCalcSenderId);
    LastErrTx = errTx;
    LastErr = err;
}

void TCustomFormulCalc::SetNoErrorValue(bool on) {
    if (ActualField)
        ActualField->SetNoErrorValue(on);
}

} // namespace orv
