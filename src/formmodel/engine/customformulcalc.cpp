// The calculator base: document and manager, reads and writes by symbol,
// the result setters with their comparisons in error-testing mode.
#include "formmodel/engine/calccompare.h"
#include "formmodel/engine/calcmanager.h"

namespace orv {

// The 100 is plain text, not taken from kMaxCalcRepetitions, so a change of that limit has to be
// carried over here by hand.
const char* const kCalcUnsettledMessage = "Obliczenia nie ustaliły się po 100 powtórzeniach.";
// ReportCalcException adds a colon and the exception's own text when there is one.
const char* const kCalcFailedMessage = "Błąd podczas obliczeń formularza";
// Names the calculation as the sender, both when an error is added and when ClearAttribField is
// called before a pass.
const QString kCalcSenderId = QStringLiteral("calc");

using namespace calcdetail;


TCustomFormulCalc::TCustomFormulCalc() = default;

TCustomFormulCalc::~TCustomFormulCalc() {
    // The manager is told first, while the pair of document and calculator it was given is still
    // intact.
    if (FCalcManager)
        FCalcManager->Remove(FFormulData, this);
    // The document may have been taken over by another calculator since; that owner must not be
    // erased.
    if (FFormulData && FFormulData->CalcOwner == this)
        FFormulData->CalcOwner = nullptr;
}

// Leaves the old document completely before taking the new one: out of the manager, ownership
// given up, queue emptied. The new document then gets its alias and owner before the manager hears
// of it, so Add finds both in place. Passing null just detaches, and passing the present document
// does nothing.
void TCustomFormulCalc::SetFormulData(TFormulData* value) {
    if (value == FFormulData)
        return;
    if (FFormulData) {
        if (FCalcManager)
            FCalcManager->Remove(FFormulData, this);
        if (FFormulData->CalcOwner == this)
            FFormulData->CalcOwner = nullptr;
        // The queue holds bare pointers to the old document's boxes, which must not be followed
        // once the document has changed.
        CalcQueue.Clear();
    }
    FFormulData = value;
    if (!value)
        return;
    // An empty alias here does not wipe the one the document brings along.
    if (!FAliasSymbol.isEmpty())
        value->SetAliasSymbol(FAliasSymbol);
    value->CalcOwner = this;
    if (FCalcManager)
        FCalcManager->Add(value, this);
}

void TCustomFormulCalc::DocumentFreed() {
    // Taken over while the document can still be asked, so this has to be called before the
    // document is really gone. With FFormulData null, AliasSymbol() answers from this copy, and a
    // later document receives it.
    FAliasSymbol = AliasSymbol();
    FFormulData = nullptr;
    CalcQueue.Clear();
}

void TCustomFormulCalc::SetCalcManager(TFormulCalcManager* value) {
    if (value == FCalcManager)
        return;
    // Removed from the old manager before the pointer changes, so that the calculator is not
    // listed in two managers.
    if (FCalcManager)
        FCalcManager->Remove(FFormulData, this);
    FCalcManager = value;
    if (!value)
        return;
    // As in SetFormulData, the alias has to be on the document before Add.
    if (FFormulData && !FAliasSymbol.isEmpty())
        FFormulData->SetAliasSymbol(FAliasSymbol);
    value->Add(FFormulData, this);
}

// The document's alias comes first; the remembered one answers only while there is no document.
QString TCustomFormulCalc::AliasSymbol() const { return FFormulData ? FFormulData->AliasSymbol() : FAliasSymbol; }

void TCustomFormulCalc::SetAliasSymbol(const QString& value) {
    // Both copies are compared, because the document's alias may have been changed without this
    // calculator. If only one of them differs, the assignment still has to go through.
    if (value == AliasSymbol() && value == FAliasSymbol)
        return;
    FAliasSymbol = value;
    if (FFormulData)
        FFormulData->SetAliasSymbol(value);
    // Comes last, so the manager updates its entry when the new alias is already in place.
    if (FCalcManager)
        FCalcManager->UpdateDataAndCalc(FFormulData, this);
}

// With a manager the flag is common to all its calculators; the own flag serves a calculator that
// stands alone.
bool TCustomFormulCalc::CalculateTime() const { return FCalcManager ? FCalcManager->CalculateTime : FCalculateTime; }

void TCustomFormulCalc::SetCalculateTime(bool on) {
    // The own copy is written even under a manager, so the last setting made here survives being
    // detached from it.
    FCalculateTime = on;
    if (FCalcManager)
        FCalcManager->CalculateTime = on;
}

// Error testing is a state of the manager. A calculator without one is never in it, and
// SetOnlyTestErrors then has no effect.
bool TCustomFormulCalc::OnlyTestErrors() const { return FCalcManager ? FCalcManager->OnlyTestErrors : false; }

void TCustomFormulCalc::SetOnlyTestErrors(bool on) {
    if (FCalcManager)
        FCalcManager->OnlyTestErrors = on;
}

void TCustomFormulCalc::SetNoCalc(bool on) {
    // The mark belongs to the document, so it is lost when there is none and stays behind when the
    // calculator moves to another.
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
    // An empty alias matches nothing, not even a calculator whose own alias is empty.
    return !alias.isEmpty() && AliasSymbol().compare(alias, Qt::CaseInsensitive) == 0;
}

// --- boxes by symbol -----------------------------------------------------------

TFormulField* TCustomFormulCalc::GetField(const QString& symbol, const QString& subSymbol) const {
    // Exactly this sub-symbol: box N of a group is its bits box, not a check box.
    return FFormulData ? FFormulData->FieldList.FieldBySymbol(symbol, subSymbol, true) : nullptr;
}

QString TCustomFormulCalc::SenderFieldSymbol() const { return SenderField ? SenderField->Symbol() : QString(); }

QString TCustomFormulCalc::SenderFieldSymbolExt(const QString& alias) {
    // Asks GetCalcByAlias directly, so BeforeUnconnect plays no part here, unlike in the box reads
    // through extCalc.
    TCustomFormulCalc* c = GetCalcByAlias(alias);
    return c ? c->SenderFieldSymbol() : QString();
}

// Plain lookup without calculating; readField adds that step.
TFormulField* TCustomFormulCalc::GetFieldByNumber(int n) const {
    return FFormulData ? FFormulData->FieldList.FieldByNumber(n) : nullptr;
}

TFormulField* TCustomFormulCalc::calcOnRead(TFormulField* f) {
    // A box being calculated or calculated already in this pass is one that
    // CalcField would leave at once; most reads find one.
    if (f && !f->Calculate() && !f->IsCalculated() && !FFormatMode && CalculateTime())
        CalcField(f, false);
    // A missing box passes through as null, and the readers below turn it into an empty value.
    return f;
}

TFormulField* TCustomFormulCalc::readField(const QString& symbol, const QString& subSymbol) {
    return calcOnRead(GetField(symbol, subSymbol));
}

TFormulField* TCustomFormulCalc::readField(int n) { return calcOnRead(GetFieldByNumber(n)); }

namespace {
// A missing box reads like an empty one: zero, no text, nothing checked. A module cannot tell the
// two apart from the value.
Currency currOf(TFormulField* f) { return f ? f->AsCurrency() : Currency(); }
long double floatOf(const TFormulField* f) { return f ? f->AsFloat() : 0; }
int numberOf(TFormulField* f) { return f ? f->AsNumber() : 0; }
double dateOf(const TFormulField* f) { return f ? f->AsDate() : 0; }
// One common bit is enough: asked about {1, 3}, a box with just 3 checked gives true. An empty set
// gives false.
bool yesNoOf(TFormulField* f, const TBits& bits) { return f && (f->AsBits() & bits).any(); }
} // namespace

QString TCustomFormulCalc::textOf(const TFormulField* f, bool formula) const {
    if (!f)
        return QString();
    // Formatting alone does not give the visible text. formattingPass sets TextOryginalValue
    // together with FFormatMode, so its reads return the stored value until that flag is cleared.
    QString t = FFormatMode && !TextOryginalValue ? f->ValueVisible() : calcdetail::valueText(f);
    // The formula stands in only for an empty text, and only for a caller that asked for it.
    if (formula && t.isEmpty())
        t = f->Formula();
    return t;
}

// Like the readers after it, this may run the calculation of the box before returning, so it is
// neither const nor free of side effects.
Currency TCustomFormulCalc::Curr(const QString& symbol, const QString& subSymbol) {
    return currOf(readField(symbol, subSymbol));
}
long double TCustomFormulCalc::Float(const QString& symbol, const QString& subSymbol) {
    return floatOf(readField(symbol, subSymbol));
}
int TCustomFormulCalc::Number(const QString& symbol, const QString& subSymbol) {
    return numberOf(readField(symbol, subSymbol));
}
double TCustomFormulCalc::FormulDate(const QString& symbol, const QString& subSymbol) {
    return dateOf(readField(symbol, subSymbol));
}
QString TCustomFormulCalc::Text(const QString& symbol, const QString& subSymbol, bool formula) {
    return textOf(readField(symbol, subSymbol), formula);
}
bool TCustomFormulCalc::YesNo(const QString& symbol, const QString& subSymbol, const TBits& bits) {
    return yesNoOf(readField(symbol, subSymbol), bits);
}

// The same reads with the box found by number instead of by symbol and sub-symbol.
Currency TCustomFormulCalc::Curr(int n) { return currOf(readField(n)); }
long double TCustomFormulCalc::Float(int n) { return floatOf(readField(n)); }
int TCustomFormulCalc::Number(int n) { return numberOf(readField(n)); }
double TCustomFormulCalc::FormulDate(int n) { return dateOf(readField(n)); }
QString TCustomFormulCalc::Text(int n, bool formula) { return textOf(readField(n), formula); }
bool TCustomFormulCalc::YesNo(int n, const TBits& bits) { return yesNoOf(readField(n), bits); }

QString TCustomFormulCalc::ExtSymbol(int n) const {
    const TFormulField* f = GetFieldByNumber(n);
    // Falls back on the number itself, so a message can still name a box that does not exist.
    return f ? f->ExtSymbol() : QString::number(n);
}

QString TCustomFormulCalc::VisibleText(const QString& symbol, const QString& subSymbol) {
    // Goes through readField, so the box may be calculated first; the two formula readers below
    // just look it up.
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
    return f ? f->ExtSymbol() : symbol;
}

// Replaces whatever error the box carried. The result setters pass the box itself as sender, the
// setters by symbol pass the calculator, so the two sources can be told apart.
void TCustomFormulCalc::markNoComp(TFormulField* f, const QString& message, const void* sender) {
    f->SetError(fe_ValueNoComp);
    f->SetErrorText(message);
    f->SetErrorSender(sender);
}

TFormulField* TCustomFormulCalc::writeTarget(const QString& symbol, const QString& subSymbol, TDataType type) {
    // The null returned in error-testing mode is what stops every setter built on the macro below,
    // so a testing pass cannot change boxes by symbol.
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
    // The false is the noNull argument, which SetCurrResult leaves to its caller; the float and
    // number setters by symbol fix it in the same way.
    ORV_WRITE_OR_COMPARE(dt_Currency, currDiffers(f, value), kNoCompCurr, storeCurr(f, value, false))
}

void TCustomFormulCalc::SetFloat(const QString& symbol, const QString& subSymbol, long double value) {
    ORV_WRITE_OR_COMPARE(dt_Percent, floatDiffers(f, value), kNoCompFloat, storeFloat(f, value, false))
}

void TCustomFormulCalc::SetNumber(const QString& symbol, const QString& subSymbol, int value) {
    ORV_WRITE_OR_COMPARE(dt_Number, f->AsNumber() != value, kNoCompNumber, storeNumber(f, value, false))
}

void TCustomFormulCalc::SetDate(const QString& symbol, const QString& subSymbol, double value) {
    ORV_WRITE_OR_COMPARE(dt_Date, f->AsDate() != value, kNoCompDate, f->SetAsDate(value))
}

void TCustomFormulCalc::SetText(const QString& symbol, const QString& subSymbol, const QString& value) {
    // While formatting only the visible text is written. A box marked NoCalc is compared by its
    // stored text in either mode.
    ORV_WRITE_OR_COMPARE(dt_Text, f->ValueText() != value, kNoCompText,
                         FFormatMode ? f->SetValueVisible(value) : f->SetValue(value))
}

void TCustomFormulCalc::SetYesNo(const QString& symbol, const QString& subSymbol, const TBits& bits) {
    // The message is dereferenced only after the first call has returned a non-null pointer, so
    // the second call on the same box and bits has a text to give.
    ORV_WRITE_OR_COMPARE(dt_Bits, bitsDifference(f, bits) != nullptr, *bitsDifference(f, bits), f->SetAsBits(bits))
}

// Writes the visible text whether or not a formatting pass is running, where SetText does so only
// in one.
void TCustomFormulCalc::SetVisibleText(const QString& symbol, const QString& subSymbol, const QString& value) {
    ORV_WRITE_OR_COMPARE(dt_Currency, f->ValueVisible() != value, kNoCompText, f->SetValueVisible(value))
}
#undef ORV_WRITE_OR_COMPARE

void TCustomFormulCalc::SetFormula(const QString& symbol, const QString& subSymbol, const QString& value) {
    // Neither error-testing mode nor NoCalc holds this back, because it does not go through
    // writeTarget. A missing box is ignored, as it is in SetExtSymbol.
    if (TFormulField* f = GetField(symbol, subSymbol))
        f->SetFormula(value);
}

void TCustomFormulCalc::SetExtSymbol(const QString& symbol, const QString& subSymbol, const QString& value) {
    if (TFormulField* f = GetField(symbol, subSymbol))
        f->SetExtSymbol(value);
}

// --- by alias ------------------------------------------------------------------------

TCustomFormulCalc* TCustomFormulCalc::extCalc(const QString& alias) {
    // Checked on both sides: a calculator about to be disconnected reaches no other, and no other
    // reaches it. The functions below then behave as if the alias were unknown, giving an empty
    // value or writing nothing.
    if (BeforeUnconnect)
        return nullptr;
    TCustomFormulCalc* c = GetCalcByAlias(alias);
    return c && !c->BeforeUnconnect ? c : nullptr;
}

Currency TCustomFormulCalc::CurrExt(const QString& alias, const QString& symbol, const QString& subSymbol) {
    TCustomFormulCalc* c = extCalc(alias);
    // The other calculator does the reading, so a box not yet calculated there is calculated by
    // its own rules and under its own format mode.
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
    // Whether stored or visible text comes back depends on the flags of the other calculator, not
    // on those of the caller.
    return c ? c->Text(symbol, subSymbol, formula) : QString();
}

bool TCustomFormulCalc::YesNoExt(const QString& alias, const QString& symbol, const QString& subSymbol,
                                 const TBits& bits) {
    TCustomFormulCalc* c = extCalc(alias);
    return c && c->YesNo(symbol, subSymbol, bits);
}

// From here on the number is looked up in the document of the other calculator, so it means that
// form's numbering.
Currency TCustomFormulCalc::CurrExt(const QString& alias, int n) {
    TCustomFormulCalc* c = extCalc(alias);
    return c ? c->Curr(n) : Currency();
}

long double TCustomFormulCalc::FloatExt(const QString& alias, int n) {
    TCustomFormulCalc* c = extCalc(alias);
    return c ? c->Float(n) : 0;
}

int TCustomFormulCalc::NumberExt(const QString& alias, int n) {
    TCustomFormulCalc* c = extCalc(alias);
    return c ? c->Number(n) : 0;
}

double TCustomFormulCalc::FormulDateExt(const QString& alias, int n) {
    TCustomFormulCalc* c = extCalc(alias);
    return c ? c->FormulDate(n) : 0;
}

QString TCustomFormulCalc::TextExt(const QString& alias, int n, bool formula) {
    TCustomFormulCalc* c = extCalc(alias);
    return c ? c->Text(n, formula) : QString();
}

bool TCustomFormulCalc::YesNoExt(const QString& alias, int n, const TBits& bits) {
    TCustomFormulCalc* c = extCalc(alias);
    return c && c->YesNo(n, bits);
}

void TCustomFormulCalc::SetCurrExt(const QString& alias, const QString& symbol, const QString& subSymbol,
                                   Currency value) {
    // The write follows the rules of the target: nothing happens while it tests errors, and a box
    // marked NoCalc is compared instead of changed.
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
    // The format mode of the target decides whether its value or only its visible text changes.
    if (TCustomFormulCalc* c = extCalc(alias))
        c->SetText(symbol, subSymbol, value);
}

} // namespace orv
