/*
 * Holds a box's value in step with its typed copies, its formula, its shown text and its error
 * state. Typed setters round the value and turn it into text, then go through storeValue, which
 * reads the text by the box's type, drops the formula and shown text when the value changed, and
 * notifies through DoChanged. Check boxes and the bits box they belong to update each other on
 * every store, and SetValueTime stops that exchange from going round in circles. IsUpdateFormat
 * lets an unchanged value through so that it can be written anew in the current format.
 */
#include "formmodel/boxes/formulfield.h"

#include "foundation/errors/errors.h"
#include "foundation/money/rounding.h"

#include <cstring>

namespace orv {

namespace {

// Clears the storing mark however the store ends.
struct StoringMark {
    bool& mark;
    // The mark ends as false, not as what it was before, so a nested mark on the same flag would
    // open the box too early. Both users test SetValueTime before they make one.
    explicit StoringMark(bool& m) : mark(m) { mark = true; }
    ~StoringMark() { mark = false; }
};

// Values of different types are equal when their texts are: the number 5 equals the text "5", and
// true equals "True".
bool sameVariant(const QVariant& a, const QVariant& b) {
    if (a.metaType() == b.metaType())
        return a == b;
    return variantText(a) == variantText(b);
}

// Whether b holds what a holds, found without comparing values: the two
// variants are the same bytes, so they name one type and hold one inline
// value (a text: one shared buffer of one length) or share one block.
bool sameHeldValue(const QVariant& a, const QVariant& b) {
    // False proves nothing: equal texts in separate buffers differ here, and SetCalculate then
    // merely makes a copy it could have spared. The compare depends on the inner layout of
    // QVariant, so another size must stop the build.
    static_assert(sizeof(QVariant::Private) == 4 * sizeof(quint64));
    // Compared in place (the compiler makes word compares of it), without copies on the stack.
    return std::memcmp(&a.data_ptr(), &b.data_ptr(), sizeof(QVariant::Private)) == 0;
}

// The platform's Variant to Boolean: "True"/"False" in any case, or a
// number, non-zero being true.
bool variantToBool(const QVariant& v, bool& ok) {
    ok = true;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = variantText(v).trimmed();
    if (t.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    // The point is tried first, then the comma, so "0.5" and "0,5" are both true whatever
    // separators the box uses.
    long double x = 0;
    if (tryStrToFloat(t, x, u'.') || tryStrToFloat(t, x, u','))
        return x != 0;
    // An unreadable value answers false with ok cleared. storeValue turns that into an error,
    // GetAsBoolean just takes the false.
    ok = false;
    return false;
}

} // namespace

QString variantText(const QVariant& v) {
    // QVariant itself would write "true" and "false"; the capital form is what every text
    // comparison here goes by.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

QString MakeLongSymbol(const QString& symbol, const QString& subSymbol) {
    return subSymbol.isEmpty() ? symbol : symbol + u'/' + subSymbol;
}

// The first slash splits: "12/3/4" gives "12" and "3/4". Both results are written even when the
// answer is false, which means an empty symbol, as in "/3".
bool SplitLongSymbol(const QString& longSymbol, QString& symbol, QString& subSymbol) {
    const qsizetype p = longSymbol.indexOf(u'/');
    symbol = p < 0 ? longSymbol : longSymbol.left(p);
    subSymbol = p < 0 ? QString() : longSymbol.mid(p + 1);
    return !symbol.isEmpty();
}

TFormulField::TFormulField() = default;

TFormulField::~TFormulField() {
    // Set before the other boxes are called, so it already holds while they drop their links. The
    // box leaves its bits box and main box, and its own check boxes and sub boxes are told that it
    // is going.
    Destroyed = true;
    if (FBitsField)
        FBitsField->RemoveBoolField(this);
    if (m_rare)
        for (TFormulField* f : std::as_const(m_rare->boolFields))
            f->BitsFieldDestroyed();
    if (FMainField)
        FMainField->RemoveSubField(this);
    if (m_rare)
        for (TFormulField* f : std::as_const(m_rare->subFields))
            f->MainFieldDestroyed();
}

const QString& TFormulField::noText() {
    static const QString none;
    return none;
}

const QString& TRareText::none() {
    static const QString empty;
    return empty;
}

const TBits& TFormulField::bitsValue() const {
    // A box without the rare block answers with one shared empty set, so reading bits never
    // creates the block.
    static const TBits none;
    return m_rare ? m_rare->bits : none;
}

// Takes the leading digits only: "12a" gives 12, while "a1" and an empty symbol give 0.
uint16_t BoxNumberOf(const QString& symbol) {
    // A digit of another script ends them.
    uint32_t n = 0;
    for (const QChar c : symbol) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            break;
        n = n * 10 + uint32_t(u - u'0');
        // Testing after each digit keeps n at 65535 or less before the next multiplication, so 32
        // bits cannot overflow. "65536" gives 0.
        if (n > 0xFFFF)
            return 0;
    }
    return uint16_t(n);
}

int TFormulField::SymbolAsInteger() const {
    int n = 0;
    // 0 stands both for a symbol that reads as zero and for one that is no number.
    return tryStrToInt(FSymbol, n) ? n : 0;
}

QString TFormulField::ExtSymbol() const {
    if (!FExtSymbol.isEmpty())
        return FExtSymbol;
    // Without a symbol of its own the box builds one with a backslash, as in "12\3", where
    // MakeLongSymbol uses a slash.
    return FSubSymbol.isEmpty() ? FSymbol : FSymbol + u'\\' + FSubSymbol;
}

void TFormulField::SetExtSymbol(const QString& s) {
    if (s == FExtSymbol)
        return;
    FExtSymbol = s;
    // The new symbol is in place before the owner is told, and the call passes no old symbol: an
    // index that needs it must find the entry by the box.
    if (Owner)
        Owner->FieldKeysChanged(this);
}

void TFormulField::SetCalculate(bool on) {
    // OrgValue is read only while Calculate is on, so switching off needs no copy.
    // A value left alone since the last calculation is still held by
    // OrgValue: the copy would change nothing.
    if (on && !FCalculate && !sameHeldValue(OrgValue, RFF.R.FValue))
        OrgValue = RFF.R.FValue;
    // Only the step from off to on takes the copy; a second switch-on leaves the OrgValue of the
    // first.
    FCalculate = on;
}

bool TFormulField::NoEdit() const { return FNoEdit || (Owner && Owner->OwnerNoEdit()); }

void TFormulField::SetStrikeOut(TStrikeOutField s) {
    if (s == FStrikeOut)
        return;
    FStrikeOut = s;
    DoChanged();
}

void TFormulField::SetStrikeOutType(TStrikeOutType t) {
    if (t == FStrikeOutType)
        return;
    FStrikeOutType = t;
    DoChanged();
}

void TFormulField::SetHelpLink(const QString& link) {
    FHelpLink = link;
    if (!m_rare)
        return;
    // The link goes down only to sub boxes without one, and through them to their own sub boxes. A
    // link handed down earlier counts as theirs: after "A" and then "B" here, they keep "A".
    for (TFormulField* f : std::as_const(m_rare->subFields))
        if (f != this && f->HelpLink().isEmpty())
            f->SetHelpLink(link);
}

void TFormulField::SetAddendsString(const QString& s) {
    const QString& addends = AddendsString();
    // The lock counts changes between empty and filled, not each call: empty to "a" adds one, "a"
    // to "b" nothing, "b" to empty takes one off. While the count is above zero, storeValue and
    // SetValueSys refuse new values.
    if (addends.isEmpty() && !s.isEmpty())
        ++DynamicLockValue;
    else if (!addends.isEmpty() && s.isEmpty() && DynamicLockValue > 0)
        --DynamicLockValue;
    // Clearing the addends of a box that has no rare block must not create one.
    if (m_rare || !s.isEmpty())
        rare().addendsString = s;
}

void TFormulField::SetNoErrorValue(bool on) {
    FNoErrorValue = on;
    // Errors in this range survive the switch. The test goes by the order of the TFormulError
    // values, as in SetError, so a new kind must be placed with care.
    if (on && !(FError >= fe_ValueNoComp && FError <= fe_UserTextError3))
        FError = fe_none;
}

// The engine's pass marks of a check box hold for its whole group.
void TFormulField::putGroupMark(GroupMark m, bool on) {
    switch (m) {
    case kIsCalculated: FIsCalculated = on; break;
    case kIsCalculatedFormatMode: FIsCalculatedFormatMode = on; break;
    case kOnlyTestErrors: FOnlyTestErrors = on; break;
    }
}

void TFormulField::setGroupMark(GroupMark mark, bool on) {
    // Marks are written with putGroupMark, not the public setters, which would come back here for
    // each check box. A mark set on the bits box itself stays there; only a check box spreads it.
    putGroupMark(mark, on);
    if (Data1Type == dt_Boolean && FBitsField) {
        FBitsField->putGroupMark(mark, on);
        if (FBitsField->m_rare)
            for (TFormulField* f : std::as_const(FBitsField->m_rare->boolFields))
                f->putGroupMark(mark, on);
    }
}

// A box outside a check-box group keeps its marks to itself; the passes
// set them on every box they enter.
void TFormulField::SetIsCalculated(bool on) {
    if (Data1Type == dt_Boolean && FBitsField)
        setGroupMark(kIsCalculated, on);
    else
        FIsCalculated = on;
}
void TFormulField::SetIsCalculatedFormatMode(bool on) {
    if (Data1Type == dt_Boolean && FBitsField)
        setGroupMark(kIsCalculatedFormatMode, on);
    else
        FIsCalculatedFormatMode = on;
}
void TFormulField::SetOnlyTestErrors(bool on) {
    if (Data1Type == dt_Boolean && FBitsField)
        setGroupMark(kOnlyTestErrors, on);
    else
        FOnlyTestErrors = on;
}

// --- storing a value ------------------------------------------------------

void TFormulField::SetValue(const QVariant& value) { storeValue(value, nullptr); }

// The one way in for new values. A non-null read is the amount already known for this text, used
// for currency boxes in place of reading it; it is needed only during the call.
void TFormulField::storeValue(const QVariant& value, const Currency* read) {
    // The value is dropped without an error when the box is locked by addends or is already
    // storing. The second case is what ends the calls between a bits box and its check boxes.
    if (SetValueTime || DynamicLockValue > 0)
        return;
    StoringMark mark(SetValueTime);
    // Taken before FValue is written: UpdateFormat passes FValue itself, so value may change
    // further down when a date is put in its shown form.
    const QString text = variantText(value);
    // An equal value ends here without notifying anyone, except during a re-format, where a filled
    // box must be read again by the new format.
    if (!(IsUpdateFormat && !text.isEmpty()) && sameVariant(value, RFF.R.FValue))
        return;
    const QVariant oldValue = RFF.R.FValue;
    const TRFF_R2 old = RFF.R2;
    const TBits oldBits = bitsValue();
    RFF.R.FValue = value;
    // Typed copies that this box's type does not fill stay zero, which AsNumber, AsBits and
    // GetAsBoolean take as "not read yet" and fill from the text on demand.
    RFF.R2 = TRFF_R2{};
    setBitsValue(TBits());
    bool changed = false;
    switch (Data1Type) {
    case dt_Currency:
        if (read) {
            // What TextToCurrency answers for a text it reads.
            RFF.R2.FCurrency = *read;
            SetError(fe_none);
        } else {
            RFF.R2.FCurrency = TextToCurrency(text, false);
        }
        RFF.R2.FFloat = RFF.R2.FCurrency.toLongDouble();
        changed = RFF.R2.FCurrency != old.FCurrency;
        break;
    case dt_Percent:
    case dt_Float:
        RFF.R2.FFloat = TextToFloat(text, false);
        try {
            // A number too large for Currency leaves the amount at zero while FFloat keeps it; the
            // box gets no error for that.
            RFF.R2.FCurrency = Currency::fromLongDouble(RFF.R2.FFloat);
        } catch (const EInvalidOp&) {
            RFF.R2.FCurrency = Currency();
        }
        changed = RFF.R2.FFloat != old.FFloat;
        break;
    case dt_Number:
        RFF.R2.FNumber = TextToNumber(text);
        changed = RFF.R2.FNumber != old.FNumber;
        break;
    case dt_Date:
        if (!text.isEmpty()) {
            // TextToDate answers 0 on failure, so an unreadable text stays as it was typed and
            // only a date that was read is rewritten.
            RFF.R2.FDate = TextToDate(text);
            // A date is kept in its shown form.
            if (RFF.R2.FDate != 0 && FError == fe_none)
                RFF.R.FValue = DateToText(RFF.R2.FDate);
        } else {
            SetError(fe_none);
        }
        changed = RFF.R2.FDate != old.FDate;
        break;
    case dt_Bits:
        setBitsValue(TextToBits(text));
        if (m_rare) {
            // Each check box answers by calling SetAsBits on this box; SetValueTime is still on,
            // so that call stores nothing. A position outside 0 to 255 has no bit and counts as
            // unchecked.
            for (auto it = m_rare->boolFields.cbegin(); it != m_rare->boolFields.cend(); ++it) {
                const int bit = (*it)->SubTabIndex;
                (*it)->SetValue(bit >= 0 && bit <= 255 && bitsValue().test(size_t(bit)));
            }
        }
        changed = bitsValue() != oldBits;
        break;
    case dt_Boolean: {
        // An empty text says nothing about the state: the old FBool returns, and the bits box, the
        // formula and the listeners are left alone.
        if (text.isEmpty()) {
            RFF.R2.FBool = old.FBool;
            return;
        }
        bool ok = true;
        const bool b = variantToBool(value, ok);
        if (!ok)
            setError(fe_TextNotValid);
        // 0 is not read yet, 1 is false and 2 is true. A text that could not be read is stored as
        // false along with its error.
        RFF.R2.FBool = b ? 2 : 1;
        if (FBitsField) {
            TBits set = FBitsField->AsBits();
            const int bit = SubTabIndex;
            if (bit >= 0 && bit <= 255) {
                if (!b) {
                    set.reset(size_t(bit));
                } else {
                    // In a dependent group a checked box clears the others: with bit 0 set,
                    // checking the box at position 2 leaves only bit 2.
                    if (Data1SubType == dst_BoolDepend)
                        set.reset();
                    set.set(size_t(bit));
                }
            }
            // The bits box now stores the new set and hands the states to all its check boxes.
            // This one refuses the call because it is still storing.
            FBitsField->SetAsBits(set);
        }
        changed = RFF.R2.FBool != old.FBool;
        break;
    }
    case dt_Text:
        // Only a re-format gets this far with an equal text, and then the formula and shown text
        // stay.
        changed = !sameVariant(oldValue, value);
        break;
    }
    // The formula and the shown text belonged to the old value, so they go with it.
    if (changed) {
        RFF.R.FFormula.clear();
        RFF.R.FValueVisible.clear();
        FIsValueVisible = false;
    }
    // Every store that gets here notifies: 1000 over "1 000" keeps the
    // formula but still tells the document.
    IsValueChanged = true;
    DoChanged();
}

QString TFormulField::ValueVisible() const {
    return FIsValueVisible ? RFF.R.FValueVisible : ValueText();
}

void TFormulField::SetValueVisible(const QString& t) {
    const QString oldText = RFF.R.FValueVisible;
    const bool oldMark = FIsValueVisible;
    // A shown text equal to the value's own is not kept apart, so the box later follows its value
    // again.
    if (t != ValueText()) {
        RFF.R.FValueVisible = t;
        FIsValueVisible = true;
    } else {
        RFF.R.FValueVisible.clear();
        FIsValueVisible = false;
    }
    // The mark is compared too: an empty shown text over the value "5" leaves FValueVisible empty
    // as before, yet changes what the box shows.
    if (oldText != RFF.R.FValueVisible || oldMark != FIsValueVisible)
        DoChanged();
}

QString TFormulField::FormulaText() const {
    return RFF.R.FFormula.isEmpty() ? ValueText() : RFF.R.FFormula;
}

void TFormulField::storeTyped(const QString& text, bool isZero, bool nullVisible) {
    // Cleared here because storeValue keeps the formula when the typed value is the same. A hidden
    // zero is stored as an empty text.
    RFF.R.FFormula.clear();
    SetValue(isZero && !nullVisible ? QString() : text);
}

namespace {
// One switch for the whole program. It guards no other data, so relaxed order is enough.
std::atomic<bool> storeShownAmountsDirectly{true};
} // namespace

void TFormulField::SetStoreShownAmountsDirectly(bool on) { storeShownAmountsDirectly.store(on, std::memory_order_relaxed); }

void TFormulField::SetAsCurrency(Currency c) {
    // Zero always goes on, since a zero FCurrency may also belong to an empty or unreadable box
    // whose text still has to be set.
    if (!(c != RFF.R2.FCurrency || c.isZero() || IsUpdateFormat))
        return;
    // A re-format must not write a zero into a box that was left empty.
    if (IsUpdateFormat && ValueText().isEmpty())
        return;
    if (!RoundCurrency(c))
        return; // the box keeps fe_CurrNotValid
    // Tested after rounding, so an amount that rounds to zero also leaves the box empty.
    if (c.isZero() && !NullVisible) {
        storeTyped(QString(), true, false);
        return;
    }
    // Every amount a document reads is shown in its box's form: reading
    // that text back would only give the amount again.
    bool readsBack = false;
    const QString text = currencyText(c, readsBack);
    // The known amount may replace reading only in a currency box whose text gives the same amount
    // back. With two decimals 1234,50 does; 1,234 does not, because its third decimal is lost in
    // the text, and the stored amount must match the text.
    if (!readsBack || Data1Type != dt_Currency || !storeShownAmountsDirectly.load(std::memory_order_relaxed)) {
        storeTyped(text, false, true);
        return;
    }
    RFF.R.FFormula.clear();
    storeValue(text, &c);
}

void TFormulField::SetAsFloat(long double x) {
    if (!(x != RFF.R2.FFloat || x == 0 || IsUpdateFormat))
        return;
    if (IsUpdateFormat && ValueText().isEmpty())
        return;
    // An overflow marks this box only; the caller's pass goes on.
    if (!RoundFloat(x))
        return;
    // x is already rounded here, so a value that rounds to zero is hidden like zero itself.
    storeTyped(FloatToText(x), x == 0, NullVisible);
}

void TFormulField::SetAsNumber(int n) {
    if (!(n != RFF.R2.FNumber || n == 0 || IsUpdateFormat))
        return;
    if (IsUpdateFormat && ValueText().isEmpty())
        return;
    // Whole numbers have their own switch for showing zero, NumNullVisible, apart from
    // NullVisible.
    storeTyped(NumberToText(n), n == 0, NumNullVisible);
}

void TFormulField::SetAsDate(double d) {
    if (!(d != RFF.R2.FDate || d == 0 || IsUpdateFormat))
        return;
    if (IsUpdateFormat && ValueText().isEmpty())
        return;
    // Day 0 stands for no date, so the box is emptied unless NullVisible is set.
    storeTyped(DateToText(d), d == 0, NullVisible);
}

void TFormulField::SetAsBits(const TBits& bits) {
    // An empty set is passed on even when it equals the current one: no bits may only mean that
    // the text has not been read yet.
    if (bits == bitsValue() && bits.any())
        return;
    RFF.R.FFormula.clear();
    SetValue(BitsToText(bits));
}

void TFormulField::SetAsBoolean(bool b) {
    // A state not read yet (0) matches neither value, so the first call always stores.
    if (RFF.R2.FBool == (b ? 2 : 1))
        return;
    RFF.R2.FBool = b ? 2 : 1;
    RFF.R.FFormula.clear();
    SetValue(b);
}

// --- typed readers --------------------------------------------------------

Currency TFormulField::AsCurrencyChecked() {
    // The negative amount is still returned as it is; only the error tells the caller. Result
    // boxes are exempt.
    if (!IsResultField && NoNegativeCurrency && RFF.R2.FCurrency < Currency()) {
        SetError(fe_UserTextError2);
        Rare& r = rare();
        r.errorText = QStringLiteral("Kwota nie może być ujemna.");
        r.errorSender = this;
    }
    return RFF.R2.FCurrency;
}

int TFormulField::AsNumber() {
    // The number is read on first use: a currency box with two decimals holding "12,50" answers
    // 12. A true zero is read again on every call.
    if (RFF.R2.FNumber == 0 && !ValueText().isEmpty()) {
        // TextToNumber sets the error state, but asking for a value must not change it, so the
        // kind, text and sender are put back.
        const TFormulError e = FError;
        const QString t = errorText();
        const void* s = ErrorSender();
        RFF.R2.FNumber = TextToNumber(ValueText());
        FError = e;
        SetErrorText(t);
        SetErrorSender(s);
    }
    return RFF.R2.FNumber;
}

TBits TFormulField::AsBits() {
    // Read on nearly every box; an empty text value (a box with nothing
    // marked) is told in place, without its text copy.
    const QVariant& v = RFF.R.FValue;
    const auto emptyText = [&] {
        return v.data_ptr().typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData())->isEmpty()
                                                           : variantText(v).isEmpty();
    };
    if (bitsValue().none() && !emptyText())
        setBitsValue(TextToBits(ValueText()));
    return bitsValue();
}

TBits TFormulField::AsBitsVisible() {
    TBits bits;
    // Answers only when the box has no bits of its own but does have a shown text; otherwise the
    // set is empty. The free textToBits leaves the error state alone.
    if (bitsValue().none() && FIsValueVisible)
        textToBits(RFF.R.FValueVisible, bits);
    return bits;
}

bool TFormulField::GetAsBoolean() {
    if (RFF.R2.FBool == 0 && !ValueText().isEmpty()) {
        bool ok = true;
        // The result is kept, so the text is read once. An unreadable text counts as false and
        // raises no error here.
        RFF.R2.FBool = variantToBool(RFF.R.FValue, ok) ? 2 : 1;
    }
    return RFF.R2.FBool == 2;
}

bool TFormulField::AsBooleanVisible() {
    // When the bits box shows something other than its value, a check box follows that shown text
    // at its own position.
    if (Data1Type == dt_Boolean && FBitsField && FBitsField->IsValueVisible()) {
        const int bit = SubTabIndex;
        return bit >= 0 && bit <= 255 && FBitsField->AsBitsVisible().test(size_t(bit));
    }
    return GetAsBoolean();
}

// --- system form ----------------------------------------------------------

QString TFormulField::ValueSys() const {
    // Numbers are written with a point and the box's decimals, without grouping. A date is its day
    // number in exponent form, with a blank or a minus in front, and day 0 is empty.
    switch (Data1Type) {
    case dt_Currency:
        return currToStrFixed(RFF.R2.FCurrency, Decimal, u'.');
    case dt_Percent:
    case dt_Float:
        return floatToStrFixed(RFF.R2.FFloat, 18, Decimal, u'.');
    case dt_Date: {
        const double d = RFF.R2.FDate;
        if (d == 0)
            return QString();
        return (d < 0 ? QStringLiteral("-") : QStringLiteral(" ")) +
               floatToStrExponent(d < 0 ? -d : d, 15, 4, u'.');
    }
    default:
        return ValueText();
    }
}

void TFormulField::SetValueSys(const QString& t) {
    if (SetValueTime || DynamicLockValue > 0)
        return;
    if (!(IsUpdateFormat && !t.isEmpty()) && t == ValueText())
        return;
    const QVariant oldValue = RFF.R.FValue;
    {
        // The mark must end with this block: SetValue and UpdateVisibleFormat below go through
        // storeValue, which refuses everything while it is on.
        StoringMark mark(SetValueTime);
        RFF.R.FValue = t;
        RFF.R2.FCurrency = Currency();
        RFF.R2.FFloat = 0;
        RFF.R2.FNumber = 0;
        QString dotted = t;
        // Point and comma are both taken as the decimal separator, so "1234,5" and "1234.5" read
        // alike. There is no grouping in this form.
        dotted.replace(u',', u'.');
        switch (Data1Type) {
        case dt_Currency: {
            Currency c;
            // An unreadable text becomes zero without an error, unlike in TextToCurrency.
            RFF.R2.FCurrency = tryStrToCurr(dotted, c, u'.') ? c : Currency();
            RFF.R2.FFloat = RFF.R2.FCurrency.toLongDouble();
            break;
        }
        case dt_Percent:
        case dt_Float: {
            long double x = 0;
            RFF.R2.FFloat = tryStrToFloat(dotted, x, u'.') ? x : 0;
            try {
                RFF.R2.FCurrency = Currency::fromLongDouble(RFF.R2.FFloat);
            } catch (const EInvalidOp&) {
                RFF.R2.FCurrency = Currency();
            }
            break;
        }
        case dt_Number: {
            int n = 0;
            RFF.R2.FNumber = tryStrToInt(t, n) ? n : 0;
            break;
        }
        case dt_Date: {
            long double x = 0;
            RFF.R2.FDate = tryStrToFloat(dotted, x, u'.') ? double(x) : 0;
            RFF.R.FValue = DateToText(RFF.R2.FDate);
            break;
        }
        default:
            // The old value is put back so that SetValue below sees a difference; with t already
            // in place it would return at once.
            RFF.R.FValue = oldValue;
            break;
        }
    }
    if (Data1Type == dt_Text || Data1Type == dt_Bits || Data1Type == dt_Boolean) {
        SetValue(t);
        return;
    }
    if (!sameVariant(oldValue, RFF.R.FValue)) {
        RFF.R.FFormula.clear();
        RFF.R.FValueVisible.clear();
        FIsValueVisible = false;
        IsValueChanged = FCalculate ? !sameVariant(RFF.R.FValue, OrgValue) : true;
        DoChanged();
    }
    // FValue still holds the system text, such as "1234.5"; this writes it again in the box's own
    // form from the typed value.
    UpdateVisibleFormat();
}

// --- re-formatting, clearing, parameters ----------------------------------

void TFormulField::UpdateFormat() {
    IsUpdateFormat = true;
    try {
        // Reads the stored text again by the current format. UpdateVisibleFormat goes the other
        // way and makes the text from the typed value.
        SetValue(RFF.R.FValue);
    } catch (...) {
        // A flag left on would make later stores of an equal value run in full and notify.
        IsUpdateFormat = false;
        throw;
    }
    IsUpdateFormat = false;
}

void TFormulField::UpdateVisibleFormat() {
    IsUpdateFormat = true;
    switch (Data1Type) {
    case dt_Currency: SetAsCurrency(RFF.R2.FCurrency); break;
    case dt_Percent:
    case dt_Float: SetAsFloat(RFF.R2.FFloat); break;
    case dt_Number: SetAsNumber(RFF.R2.FNumber); break;
    case dt_Date: SetAsDate(RFF.R2.FDate); break;
    default: break;
    }
    IsUpdateFormat = false;
}

void TFormulField::Clear() {
    // Empties the box in place, without DoChanged, so no listener or main box hears of it. Links,
    // formats and the source element stay.
    RFF.Clear();
    RFF.R2 = TRFF_R2{};
    setBitsValue(TBits());
    if (m_rare) {
        m_rare->addendsString.clear();
        m_rare->errorText.clear();
    }
    // The addends were cleared directly, not through SetAddendsString, so their lock is released
    // here.
    DynamicLockValue = 0;
    FIsValueVisible = false;
    FError = fe_none;
    Changed = false;
    IsValueChanged = false;
    FOnlyTestErrors = false;
}

void TFormulField::AssignParams(const TFormulField& s) {
    // Copies the settings, but not the value, formula, error, symbols or links to other boxes.
    // FSource and Owner then point to the same element and document as in s, and the owner is not
    // told.
    Data1Type = s.Data1Type;
    TruncDec = s.TruncDec;
    Decimal = s.Decimal;
    FloatRound = s.FloatRound;
    FIsValueVisible = s.FIsValueVisible;
    FNoEdit = s.FNoEdit;
    DateFormat = s.DateFormat;
    FSource = s.FSource;
    OnChange = s.OnChange;
    Data = s.Data;
    Owner = s.Owner;
    Data1SubType = s.Data1SubType;
    TabIndex = s.TabIndex;
    SubTabIndex = s.SubTabIndex;
    NullVisible = s.NullVisible;
    NumNullVisible = s.NumNullVisible;
    FStrikeOut = s.FStrikeOut;
    FStrikeOutType = s.FStrikeOutType;
    StrikeOutChar = s.StrikeOutChar;
    DateFormatVisible = s.DateFormatVisible;
    NoTab = s.NoTab;
    Hidden = s.Hidden;
    FHelpLink = s.FHelpLink;
    FPageNum = s.FPageNum;
}

// --- errors ---------------------------------------------------------------

void TFormulField::SetError(TFormulError e) {
    // Successful conversions report fe_none through here as well, so this filter also decides
    // whether an earlier error is cleared.
    if (FNoErrorValue && !(e >= fe_ValueNoComp && e <= fe_UserTextError3))
        return;
    FError = e;
}

QString TFormulField::ErrorText() const {
    switch (FError) {
    case fe_TextNotValid:
        return QStringLiteral("Wprowadzony tekst nie jest prawidłową liczbą ani wyrażeniem matematycznym.");
    case fe_DateNotValid: return QStringLiteral("Wprowadzona data nie jest prawidłowa.");
    case fe_FloatNotValid: return QStringLiteral("Liczba jest nieprawidłowa (zbyt duża ?).");
    case fe_CurrNotValid: return QStringLiteral("Kwota jest nieprawidłowa (zbyt duża ?).");
    case fe_ValueNoComp:
        // A text set for this box goes before the general message; the user text errors have no
        // general message and may come out empty.
        return errorText().isEmpty() ? QStringLiteral("Zawartość pola jest niezgodna z obliczoną wartością!")
                                     : errorText();
    case fe_UserTextError0:
    case fe_UserTextError1:
    case fe_UserTextError2:
    case fe_UserTextError3: return errorText();
    case fe_TextToLong: return errorText().isEmpty() ? QStringLiteral("Tekst jest zbyt długi.") : errorText();
    default: return QString();
    }
}

bool TFormulField::SevereError() const {
    if (FError != fe_none)
        return true;
    for (int i = 0; i < ExtErrors.Count(); ++i)
        if (ExtErrors.Error(i) != fe_none && ExtErrors.Error(i) != fe_UserTextError0)
            return true;
    return false;
}

void TFormulField::DoChanged() {
    // Set before OnChange runs, so the handler already sees it. The call then climbs from main box
    // to main box, so those links must not form a ring.
    Changed = true;
    if (OnChange)
        OnChange(this);
    if (FMainField)
        FMainField->DoChanged();
}

} // namespace orv
