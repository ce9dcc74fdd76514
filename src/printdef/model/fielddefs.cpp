/*
 * Reads the field definitions of a form, stores the typing rules of each kind and finds fields by
 * ID or by the element that shows them. A parameter name becomes a number through the design
 * register; the base class takes the shared numbers and passes the others to the kind's
 * AddKindValue, which may hand them on to its parent kind. The list holds a counted reference to
 * each field and gives it a back pointer, through which main fields and sub-fields are resolved by
 * ID. The registration functions at the end supply the names and numbers the switches depend on.
 */
#include "printdef/model/fielddefs.h"

#include "foundation/errors/errors.h"
#include "printdef/model/fielddata.h"

namespace orv::afi2 {

namespace {

// A value that does not convert, such as the text "abc", gives 0. For IDs that fits the rest of
// the model, where MainField and GetSubField take 0 as "no field".
int toInt(const QVariant& v)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok ? i : 0;
}

Currency toCurrency(const QVariant& v)
{
    // The exact type test lets a stored Currency through unchanged, without a detour over double.
    // Anything else is converted by way of double, so text that is not a number ends as 0.
    if (v.canConvert<Currency>() && v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::fromLongDouble(v.toDouble());
}

} // namespace

// --- common -------------------------------------------------------------------

bool TAFI2FieldDefinition::LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node)
{
    TAFI2IDBasic::LoadFromNode(parser, node);
    // The long attribute name wins: S is looked at just when SYMBOL is absent. With neither
    // present FSymbol keeps its earlier value.
    if (auto s = node->Attribute(QStringLiteral("SYMBOL")))
        FSymbol = *s;
    else if (auto s2 = node->Attribute(QStringLiteral("S")))
        FSymbol = *s2;
    for (const auto& c : node->children)
        LoadParamsFromNode(c.get(), AFI2DesignRegister());
    return true;
}

// False means the name is unknown to this class or its kind does not keep it. The number from
// valueID picks the member, and numbers without a case here go to the virtual AddKindValue.
bool TAFI2FieldDefinition::AddParamValues(const QString& symbol, const TVariants& values)
{
    const int id = valueID(symbol);
    if (id == 0)
        return false;
    // A known name without values is accepted and changes nothing. The check also protects the
    // AddKindValue overrides, which call values.front() without testing for an empty list.
    if (values.isEmpty())
        return true;
    const QVariant& v = values.front();
    switch (id) {
    case 1:
        FSymbol = v.toString();
        return true;
    case 2:
        FDisplaySymbol = v.toString();
        return true;
    case 4:
        // A new GraphicID list replaces the old one, including entries added as temporary. Values
        // 12 and 15 give two entries, both marked as not temporary.
        FGraphicElementsID.clear();
        for (const QVariant& e : values)
            FGraphicElementsID.push_back({toInt(e), false});
        return true;
    case 5:
        FCaption = v.toString();
        return true;
    case 6:
        FNoEditing = v.toBool();
        return true;
    default:
        return AddKindValue(id, values);
    }
}

// Returns the position of the new entry, which is the last one. Duplicates are not filtered, so
// the same ID can be listed twice.
int TAFI2FieldDefinition::AddGraphicElementID(int id, bool temporary)
{
    FGraphicElementsID.push_back({id, temporary});
    return GraphicElementCount() - 1;
}

int TAFI2FieldDefinition::GetGraphicElementID(int index) const
{
    // An index outside the list gives 0 instead of an error.
    if (index < 0 || index >= GraphicElementCount())
        return 0;
    return FGraphicElementsID[static_cast<size_t>(index)].ID;
}

// Removes every entry with this ID, temporary or not, and tells whether there was at least one.
// Later entries move down, so indexes obtained earlier no longer fit.
bool TAFI2FieldDefinition::GraphicElementIDRemove(int id)
{
    return std::erase_if(FGraphicElementsID, [id](const TRGraphicElementsID& e) { return e.ID == id; }) > 0;
}

TAFI2FieldDefinition* TAFI2FieldDefinition::GetDataFieldByID(int id) const
{
    // Without an owning list there is nowhere to search, so a field outside a list, or one whose
    // list was cleared, resolves to null.
    return FFields ? FFields->FieldByID(id) : nullptr;
}

TAFI2FieldDefinition* TAFI2FieldDefinition::MainField() const
{
    // 0 means that the field has no main field and skips the search. A non-zero ID that is not in
    // the list gives null as well, so callers must test the result in both cases.
    const int id = MainFieldID();
    return id == 0 ? nullptr : GetDataFieldByID(id);
}

TAFI2FieldDefinition* TAFI2FieldDefinition::GetSubField(int index) const
{
    const int id = GetSubFieldID(index);
    return id == 0 ? nullptr : GetDataFieldByID(id);
}

// --- kinds --------------------------------------------------------------------

bool TAFI2StringFieldDefinition::AddKindValue(int id, const TVariants& values)
{
    // The numbers from 15 up are reused by each kind with its own meaning: 15 is the mask here,
    // the minimum in an ordinal field and the group in a boolean one. This works because names are
    // registered per class.
    switch (id) {
    case 15:
        FMask = values.front().toString();
        return true;
    case 16:
        FMaxLength = toInt(values.front());
        return true;
    default:
        return false;
    }
}

bool TAFI2NumericFieldDefinition::AddKindValue(int id, const TVariants& values)
{
    if (id != 10)
        return false;
    FThousandChar = values.front().toString();
    return true;
}

bool TAFI2OrdinalFieldDefinition::AddKindValue(int id, const TVariants& values)
{
    switch (id) {
    case 15:
        FMin = toInt(values.front());
        return true;
    case 16:
        FMax = toInt(values.front());
        return true;
    default:
        // Numbers an ordinal field does not know itself go up to the numeric parent, which answers
        // false if it does not know them either.
        return TAFI2NumericFieldDefinition::AddKindValue(id, values);
    }
}

bool TAFI2RealFieldDefinition::AddKindValue(int id, const TVariants& values)
{
    const QVariant& v = values.front();
    switch (id) {
    case 11:
        FDecimalChar = v.toString();
        return true;
    case 17:
        // Goes through SetDec so that the limit of 0 to 10 also holds for loaded values: 12 is
        // stored as 10 and -1 as 0.
        SetDec(toInt(v));
        return true;
    case 18:
        FRound = v.toDouble();
        return true;
    case 20:
        // The code is kept exactly as read, while the enum changes just for codes 0 to 3, which
        // keeps the cast within that range. Code 7 leaves RoundTypeCode at 7 and RoundType at its
        // previous value, rt_Nearest if nothing was read before.
        FRoundTypeCode = toInt(v);
        if (FRoundTypeCode >= 0 && FRoundTypeCode <= 3)
            FRoundType = static_cast<TAFI2RoundType>(FRoundTypeCode);
        return true;
    default:
        return TAFI2NumericFieldDefinition::AddKindValue(id, values);
    }
}

bool TAFI2CurrencyFieldDefinition::AddKindValue(int id, const TVariants& values)
{
    switch (id) {
    case 15:
        // Limits are handled ahead of the parent so that 15 and 16 are stored as Currency;
        // separators, decimals and rounding are left to the real parent.
        FMin = toCurrency(values.front());
        return true;
    case 16:
        FMax = toCurrency(values.front());
        return true;
    default:
        return TAFI2RealFieldDefinition::AddKindValue(id, values);
    }
}

bool TAFI2FloatFieldDefinition::AddKindValue(int id, const TVariants& values)
{
    switch (id) {
    case 15:
        FMin = values.front().toDouble();
        return true;
    case 16:
        FMax = values.front().toDouble();
        return true;
    default:
        return TAFI2RealFieldDefinition::AddKindValue(id, values);
    }
}

bool TAFI2DateFieldDefinition::AddKindValue(int id, const TVariants& values)
{
    // Read before the switch, so the list must not be empty; AddParamValues sees to that.
    const QVariant& v = values.front();
    switch (id) {
    case 15:
        FMin = v.toDate();
        return true;
    case 16:
        FMax = v.toDate();
        return true;
    case 17:
        FDateFormat = v.toString();
        return true;
    case 18:
        FDateChar = v.toString();
        return true;
    default:
        return false;
    }
}

bool TAFI2BooleanFieldDefinition::AddKindValue(int id, const TVariants& values)
{
    switch (id) {
    case 15:
        FGroup = toInt(values.front());
        return true;
    case 16:
        // The ID of the bits field this box belongs to. MainFieldID returns it, so MainField leads
        // from the box to its group.
        FBitsFieldID = toInt(values.front());
        return true;
    default:
        return false;
    }
}

bool TAFI2BitsFieldDefinition::AddKindValue(int id, const TVariants& values)
{
    if (id != 15)
        return false;
    // The values are the IDs of the boolean fields, and their order gives each box its sub-field
    // index. Values 21, 22 and 23 make field 22 sub-field 1. A second list replaces the first.
    FBoolFields.clear();
    for (const QVariant& v : values)
        FBoolFields.push_back(toInt(v));
    return true;
}

int TAFI2BitsFieldDefinition::BoolFieldID(int index) const
{
    // Reading outside the list gives 0, which GetSubField turns into null, whereas SetBoolFieldID
    // throws for the same index.
    if (index < 0 || index >= BoolFieldCount())
        return 0;
    return FBoolFields[static_cast<size_t>(index)];
}

void TAFI2BitsFieldDefinition::SetBoolFieldID(int index, int id)
{
    if (index < 0 || index >= BoolFieldCount())
        throw Exception(QStringLiteral("Przekoczenie zakresu."));
    FBoolFields[static_cast<size_t>(index)] = id;
}

// The reverse of BoolFieldID: the position of the first match, or -1 if the box is not in the
// group.
int TAFI2BitsFieldDefinition::IndexOfSubField(int subFieldID) const
{
    for (int i = 0; i < BoolFieldCount(); ++i)
        if (FBoolFields[static_cast<size_t>(i)] == subFieldID)
            return i;
    return -1;
}

// Each CreateDataField returns a new value object tied to this definition and the given document.
// The caller has to take it over, as TAFI2Formuls::bindDocuments does by adding it to the
// document's value list.
TAFI2CustomFieldData* TAFI2StringFieldDefinition::CreateDataField(TAFI2CustomFormulData* d)
{
    return new TAFI2StringData(this, d);
}
TAFI2CustomFieldData* TAFI2OrdinalFieldDefinition::CreateDataField(TAFI2CustomFormulData* d)
{
    return new TAFI2OrdinalData(this, d);
}
TAFI2CustomFieldData* TAFI2CurrencyFieldDefinition::CreateDataField(TAFI2CustomFormulData* d)
{
    return new TAFI2CurrencyData(this, d);
}
TAFI2CustomFieldData* TAFI2FloatFieldDefinition::CreateDataField(TAFI2CustomFormulData* d)
{
    return new TAFI2FloatData(this, d);
}
TAFI2CustomFieldData* TAFI2DateFieldDefinition::CreateDataField(TAFI2CustomFormulData* d)
{
    return new TAFI2DateData(this, d);
}
TAFI2CustomFieldData* TAFI2BitsFieldDefinition::CreateDataField(TAFI2CustomFormulData* d)
{
    return new TAFI2BitsData(this, d);
}

// --- FIELDSDEF ----------------------------------------------------------------

TAFI2DataFieldsDefinitions::~TAFI2DataFieldsDefinitions() { Clear(); }

// Messages go to ErrorSink; with no sink set they are dropped.
void TAFI2DataFieldsDefinitions::AddErr(const QString& errText)
{
    if (ErrorSink)
        ErrorSink->AddErr(errText);
}

void TAFI2DataFieldsDefinitions::Clear()
{
    // The index holds bare pointers to the fields, so it is emptied before the fields are
    // released.
    FFieldListForElements.clear();
    while (!FFieldList.empty()) {
        TAFI2FieldDefinition* f = FFieldList.back();
        // The field leaves the list before its release, so the list never contains a pointer to a
        // freed object. The back pointer is reset because another holder may keep the field alive
        // after this list is gone.
        FFieldList.pop_back();
        f->SetDataFieldsDefinitions(nullptr);
        ReleaseAFI2Object(f, true);
    }
}

void TAFI2DataFieldsDefinitions::Add(TAFI2FieldDefinition* field)
{
    // The list takes its own reference, given back in Clear. The back pointer is what lets the
    // field look up other fields by ID.
    SafeAddRef(field);
    field->SetDataFieldsDefinitions(this);
    FFieldList.push_back(field);
}

bool TAFI2DataFieldsDefinitions::LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node)
{
    TAFI2IDBasic::LoadFromNode(parser, node);
    LoadChildren(
        *this, parser, node, AFI2DesignRegister(),
        [this](TAFI2Basic* obj, const TXmlNode*) {
            // Returning false refuses an object that is not a field definition; accepted ones keep
            // the order of the XML.
            auto* f = dynamic_cast<TAFI2FieldDefinition*>(obj);
            if (!f)
                return false;
            Add(f);
            return true;
        },
        [this](const TXmlNode* n) { AddErr(QStringLiteral("Niewłaściwe miejsce elementu %1.").arg(n->name)); },
        [this](const TXmlNode* n) { AddErr(QStringLiteral("Nieznany element %1.").arg(n->name)); });
    return true;
}

// A linear search in which the first field with the ID wins if two share it.
TAFI2FieldDefinition* TAFI2DataFieldsDefinitions::FieldByID(int id) const
{
    for (TAFI2FieldDefinition* f : FFieldList)
        if (f->ID() == id)
            return f;
    return nullptr;
}

void TAFI2DataFieldsDefinitions::indexField(TAFI2FieldDefinition* f, int depth)
{
    // Sub-fields refer to fields by ID; a cycle in a broken file stops here.
    if (!f || depth > 8)
        return;
    // Inserting the value already stored, with f as the fallback, keeps the first field found for
    // an element. If fields A and B both list element 40, it stays with A. That also makes it
    // harmless to reach a field twice, from the list and as a sub-field.
    for (int i = 0; i < f->GraphicElementCount(); ++i)
        FFieldListForElements.insert(f->GetGraphicElementID(i), FFieldListForElements.value(f->GetGraphicElementID(i), f));
    // A sub-field's elements point to the sub-field itself, not to the group it was reached from.
    for (int i = 0; i < f->SubFieldCount(); ++i)
        indexField(f->GetSubField(i), depth + 1);
}

TAFI2FieldDefinition* TAFI2DataFieldsDefinitions::GetFieldByElementID(int elementID)
{
    // An empty index counts as not built yet, so the first lookup walks all fields with their
    // sub-fields, and Clear makes the next lookup start over. An element no field shows gives
    // null.
    if (FFieldListForElements.isEmpty())
        for (TAFI2FieldDefinition* f : FFieldList)
            indexField(f, 0);
    return FFieldListForElements.value(elementID, nullptr);
}

// --- registration ---------------------------------------------------------------

namespace {

// These numbers are what TAFI2FieldDefinition::AddParamValues switches on, so both places must
// change together. 0 cannot be used, since it stands for an unknown name, and the kinds start at
// 10 to stay clear of this range.
void registerCommon(TAFI2ClassesRegister& reg, TAFI2BasicClass cls)
{
    reg.RegisterValuesKey(cls, 1, {QStringLiteral("Symbol"), QStringLiteral("S")}, vtString);
    reg.RegisterValuesKey(cls, 2, {QStringLiteral("SymbolVisible"), QStringLiteral("SV")}, vtString);
    reg.RegisterValuesKey(cls, 3, {QStringLiteral("TextVisible"), QStringLiteral("TV")}, vtString);
    reg.RegisterValuesKey(cls, 4, {QStringLiteral("GraphicID"), QStringLiteral("GID")}, vtInteger);
    reg.RegisterValuesKey(cls, 5, {QStringLiteral("Caption"), QStringLiteral("CP")}, vtString);
    reg.RegisterValuesKey(cls, 6, {QStringLiteral("NoEdit"), QStringLiteral("NE")}, vtBoolean);
}

// Registers the class with the shared names and returns its class reference, so that the caller
// can add the kind's own names or pass the result straight to registerReal.
template <class T>
TAFI2BasicClass reg1(TAFI2ClassesRegister& reg, const QStringList& names)
{
    reg.RegisterClass<T>(names);
    registerCommon(reg, ClassOf<T>());
    return ClassOf<T>();
}

// Shared by currency and float fields, which differ just in the type given for the value and its
// limits. The numbers have to agree with the switches of the real, numeric, currency and float
// definitions.
void registerReal(TAFI2ClassesRegister& reg, TAFI2BasicClass c, uint16_t type)
{
    reg.RegisterValuesKey(c, 10, {QStringLiteral("THOUSANDCHAR"), QStringLiteral("TC")}, vtString);
    reg.RegisterValuesKey(c, 11, {QStringLiteral("DECCHAR"), QStringLiteral("DC")}, vtString);
    reg.RegisterValuesKey(c, 14, {QStringLiteral("Value"), QStringLiteral("V")}, type);
    reg.RegisterValuesKey(c, 15, {QStringLiteral("Min"), QStringLiteral("N")}, type);
    reg.RegisterValuesKey(c, 16, {QStringLiteral("Max"), QStringLiteral("X")}, type);
    reg.RegisterValuesKey(c, 17, {QStringLiteral("Dec"), QStringLiteral("D")}, vtInteger);
    reg.RegisterValuesKey(c, 18, {QStringLiteral("Round"), QStringLiteral("R")}, vtDouble);
    reg.RegisterValuesKey(c, 20, {QStringLiteral("RoundType"), QStringLiteral("RT")}, vtInteger);
}

} // namespace

void RegisterFieldDefinitionClasses(TAFI2ClassesRegister& reg)
{
    reg.RegisterClass<TAFI2DataFieldsDefinitions>({QStringLiteral("FIELDSDEF")});
    // A short name needs to be unique within one class but not across classes: DC is the decimal
    // character of a real field and the date character of a date field.
    auto c = reg1<TAFI2StringFieldDefinition>(reg, {QStringLiteral("StringField"), QStringLiteral("SF")});
    reg.RegisterValuesKey(c, 14, {QStringLiteral("Value"), QStringLiteral("V")}, vtString);
    reg.RegisterValuesKey(c, 15, {QStringLiteral("Mask"), QStringLiteral("M")}, vtString);
    reg.RegisterValuesKey(c, 16, {QStringLiteral("MaxLength"), QStringLiteral("ML")}, vtInteger);
    registerReal(reg, reg1<TAFI2CurrencyFieldDefinition>(reg, {QStringLiteral("CurrencyField"), QStringLiteral("CF")}), vtCurrency);
    registerReal(reg, reg1<TAFI2FloatFieldDefinition>(reg, {QStringLiteral("FloatField"), QStringLiteral("FF")}), vtDouble);
    c = reg1<TAFI2OrdinalFieldDefinition>(reg, {QStringLiteral("OrdinalField"), QStringLiteral("OF")});
    reg.RegisterValuesKey(c, 14, {QStringLiteral("Value"), QStringLiteral("V")}, vtInteger);
    reg.RegisterValuesKey(c, 15, {QStringLiteral("Min"), QStringLiteral("N")}, vtInteger);
    reg.RegisterValuesKey(c, 16, {QStringLiteral("Max"), QStringLiteral("X")}, vtInteger);
    c = reg1<TAFI2DateFieldDefinition>(reg, {QStringLiteral("DateField"), QStringLiteral("DF")});
    reg.RegisterValuesKey(c, 14, {QStringLiteral("Value"), QStringLiteral("V")}, vtDate);
    reg.RegisterValuesKey(c, 15, {QStringLiteral("Min"), QStringLiteral("N")}, vtDate);
    reg.RegisterValuesKey(c, 16, {QStringLiteral("Max"), QStringLiteral("X")}, vtDate);
    reg.RegisterValuesKey(c, 17, {QStringLiteral("DateFormat"), QStringLiteral("F")}, vtString);
    reg.RegisterValuesKey(c, 18, {QStringLiteral("DateChar"), QStringLiteral("DC")}, vtString);
    c = reg1<TAFI2BooleanFieldDefinition>(reg, {QStringLiteral("BooleanField"), QStringLiteral("BF")});
    reg.RegisterValuesKey(c, 15, {QStringLiteral("Group"), QStringLiteral("G")}, vtInteger);
    reg.RegisterValuesKey(c, 16, {QStringLiteral("BitsID"), QStringLiteral("BI")}, vtInteger);
    c = reg1<TAFI2BitsFieldDefinition>(reg, {QStringLiteral("BitsField"), QStringLiteral("BIF")});
    reg.RegisterValuesKey(c, 15, {QStringLiteral("BoolID"), QStringLiteral("BI")}, vtInteger);
}

} // namespace orv::afi2
