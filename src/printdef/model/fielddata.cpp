#include "printdef/model/fielddata.h"

#include "foundation/dates/datetext.h"
#include "foundation/errors/errors.h"
#include "foundation/money/rounding.h"
#include "foundation/text/formatsettings.h"
#include "foundation/text/uniqueid.h"

#include <cmath>

namespace orv::afi2 {

namespace {

bool isCurrency(const QVariant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }
bool isFloating(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::Float || id == QMetaType::Double || isCurrency(v);
}
bool isInteger(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt ||
           id == QMetaType::ULongLong;
}
bool isEmptyText(const QVariant& v) { return v.metaType().id() == QMetaType::QString && v.toString().isEmpty(); }

long double toFloat(const QVariant& v)
{
    return isCurrency(v) ? v.value<Currency>().toLongDouble() : static_cast<long double>(v.toDouble());
}

// The platform's Variant-to-text with the Polish defaults.
QString variantText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (isCurrency(v))
        return currToStr(v.value<Currency>());
    const int id = v.metaType().id();
    if (id == QMetaType::Float || id == QMetaType::Double)
        return floatToStr(v.toDouble());
    if (id == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (id == QMetaType::QDate)
        return formatDate(polishFormatSettings().shortDateFormat, v.toDate(), polishFormatSettings());
    return v.toString();
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType())
        return false;
    return a == b;
}

QString firstNonEmpty(std::initializer_list<QString> list)
{
    for (const QString& s : list)
        if (!s.isEmpty())
            return s;
    return {};
}

} // namespace

// --- list ---------------------------------------------------------------------

int TAFI2DataList::Add(TAFI2CustomFieldData* value)
{
    SafeAddRef(value);
    FIDList.push_back(value);
    return Count() - 1;
}

void TAFI2DataList::Insert(int index, TAFI2CustomFieldData* value)
{
    SafeAddRef(value);
    FIDList.insert(FIDList.begin() + std::clamp(index, 0, Count()), value);
}

void TAFI2DataList::Delete(int index)
{
    TAFI2CustomFieldData* v = FIDList.at(static_cast<size_t>(index));
    FIDList.erase(FIDList.begin() + index);
    ReleaseAFI2Object(v, true);
}

int TAFI2DataList::Remove(TAFI2CustomFieldData* value)
{
    const int i = IndexOf(value);
    if (i >= 0)
        Delete(i);
    return i;
}

void TAFI2DataList::Clear()
{
    while (!FIDList.empty()) {
        TAFI2CustomFieldData* v = FIDList.back();
        FIDList.pop_back();
        ReleaseAFI2Object(v, true);
    }
}

void TAFI2DataList::SetItems(int index, TAFI2CustomFieldData* value)
{
    SafeAddRef(value);
    TAFI2CustomFieldData* old = std::exchange(FIDList.at(static_cast<size_t>(index)), value);
    ReleaseAFI2Object(old, true);
}

int TAFI2DataList::IndexOf(const TAFI2CustomFieldData* value) const
{
    auto it = std::find(FIDList.begin(), FIDList.end(), value);
    return it == FIDList.end() ? -1 : static_cast<int>(it - FIDList.begin());
}

TAFI2CustomFieldData* TAFI2DataList::ItemBySymbol(const QString& symbol) const
{
    for (auto it = FIDList.rbegin(); it != FIDList.rend(); ++it)
        if ((*it)->Symbol().compare(symbol, Qt::CaseInsensitive) == 0)
            return *it;
    return nullptr;
}

// --- document base --------------------------------------------------------------

TAFI2CustomFormulData::TAFI2CustomFormulData() : FExternalData(new TAFI2CustomExternalData)
{
    FExternalData->_AddRef();
}

TAFI2CustomFormulData::~TAFI2CustomFormulData() { ReleaseAFI2Object(FExternalData, true); }

const QString& TAFI2CustomFormulData::ID()
{
    if (FIDText.isEmpty())
        FIDText = UniqueIdText(true);
    return FIDText;
}

void TAFI2CustomFormulData::SetExternalData(TAFI2CustomExternalData* d)
{
    SafeAddRef(d);
    ReleaseAFI2Object(std::exchange(FExternalData, d), true);
}

// --- value base -------------------------------------------------------------------

TAFI2CustomFieldData::TAFI2CustomFieldData(TAFI2FieldDefinition* fieldDef, TAFI2CustomFormulData* formulData)
    : FFormulData(formulData)
{
    SetFieldDef(fieldDef);
    if (fieldDef)
        FSymbol = fieldDef->Symbol();
}

TAFI2CustomFieldData::~TAFI2CustomFieldData() { SetFieldDef(nullptr); }

void TAFI2CustomFieldData::SetFieldDef(TAFI2FieldDefinition* def)
{
    SafeAddRef(def);
    ReleaseAFI2Object(std::exchange(FFieldDef, def), true);
}

QVariant TAFI2CustomFieldData::GetValue(int) const { return FValue; }

QString TAFI2CustomFieldData::GetValueVisible(int)
{
    if (FState & ds_SetValueVisible)
        return FValueVisible;
    return variantText(FValue);
}

void TAFI2CustomFieldData::SetValue(int, const QVariant& newValue)
{
    if (!sameValue(FValue, newValue)) {
        FValue = newValue;
        FState |= ds_Modified;
    }
    clearVisible();
}

void TAFI2CustomFieldData::SetValueVisible(int, const QString& newValue)
{
    if ((FState & ds_SetValueVisible) && FValueVisible == newValue)
        return;
    FValueVisible = newValue;
    FState |= ds_SetValueVisible | ds_ModifiedVisible;
}

QString TAFI2CustomFieldData::FormatValueVisible(const QVariant&) { return variantText(FValue); }

QString TAFI2CustomFieldData::GetFormula(int index)
{
    if (FState & ds_SetFormula)
        return FFormula;
    return GetValueVisible(index);
}

void TAFI2CustomFieldData::SetFormula(int, const QString& value)
{
    FFormula = value;
    FState |= ds_SetFormula;
}

// --- loading ----------------------------------------------------------------------

bool TAFI2Data::LoadFromNode(TAFI2XMLParser&, const TXmlNode* node)
{
    bool all = true;
    for (const auto& c : node->children)
        if (!LoadParamsFromNode(c.get(), AFI2DataRegister()))
            all = false;
    if (auto s = node->Attribute(QStringLiteral("S")))
        FSymbol = *s;
    else if (auto s2 = node->Attribute(QStringLiteral("SYMBOL")))
        FSymbol = *s2;
    return all;
}

bool TAFI2Data::AddParamValues(const QString& symbol, const TVariants& values)
{
    const int id = AFI2DataRegister().ValueIDByName(ClassRef(), symbol);
    if (id == 0)
        return false;
    if (values.isEmpty())
        return true;
    const QString text = values.front().toString();
    switch (id) {
    case 1:
        SetValue(0, values.front());
        return true;
    case 2:
        SetValueVisible(0, text);
        return true;
    case 3:
        SetFormula(0, text);
        return true;
    default:
        return AddKindValue(id, text);
    }
}

TRDefaultParams TAFI2Data::defaults() const
{
    return FormulData() ? FormulData()->GetDefaultParams() : TRDefaultParams{};
}

// --- numbers ------------------------------------------------------------------------

bool TAFI2NumericData::AddKindValue(int id, const QString& text)
{
    if (id != 10)
        return false;
    FThousandChar = text;
    return true;
}

QString TAFI2NumericData::ThousandChar() const
{
    const auto* def = dynamic_cast<const TAFI2NumericFieldDefinition*>(FieldDef());
    return firstNonEmpty({FThousandChar, defaults().ThousandChar, def ? def->ThousandChar() : QString(),
                          FormulData() ? FormulData()->DefinitionDefaultParams().ThousandChar : QString()});
}

QVariant TAFI2OrdinalData::GetValue(int) const
{
    if (isInteger(FValue))
        return FValue;
    if (isFloating(FValue))
        return static_cast<qint64>(std::nearbyint(static_cast<double>(toFloat(FValue))));
    return 0;
}

void TAFI2OrdinalData::SetValue(int, const QVariant& v)
{
    clearVisible();
    if (isInteger(v) || isFloating(v) || v.metaType().id() == QMetaType::Bool) {
        qint64 n = 0;
        if (isFloating(v)) {
            const long double x = std::nearbyint(toFloat(v));
            if (!(std::fabs(x) < 9.2e18L))
                return;
            n = static_cast<qint64>(x);
        } else {
            n = v.toLongLong();
        }
        const QVariant nv = QVariant::fromValue(n);
        if (!isInteger(FValue) || FValue.toLongLong() != n) {
            FValue = nv;
            FState |= ds_Modified;
        }
    } else if (isEmptyText(v)) {
        FValue = 0;
        FState |= ds_SetValueVisible | ds_Modified;
    }
}

QString TAFI2OrdinalData::FormatValueVisible(const QVariant& value)
{
    if (!dynamic_cast<const TAFI2OrdinalFieldDefinition*>(FieldDef()))
        return variantText(value);
    const QString tc = ThousandChar();
    const QChar t = tc.isEmpty() ? polishFormatSettings().thousandSeparator : tc.front();
    QString s = floatToStrNumber(static_cast<long double>(value.toLongLong()), 0, u',', t);
    if (s.endsWith(u' '))
        s.chop(1);
    return s;
}

QString TAFI2OrdinalData::GetValueVisible(int)
{
    if (FState & ds_SetValueVisible)
        return FValueVisible;
    if (!FValue.isValid() || FValue.isNull())
        return {};
    if (isInteger(FValue)) {
        FValueVisible = FormatValueVisible(FValue);
        FState |= ds_SetValueVisible;
        return FValueVisible;
    }
    return variantText(FValue);
}

bool TAFI2FloatData::AddKindValue(int id, const QString& text)
{
    if (id != 11)
        return TAFI2NumericData::AddKindValue(id, text);
    FDecimalChar = text;
    return true;
}

QString TAFI2FloatData::DecimalChar() const
{
    const auto* def = dynamic_cast<const TAFI2RealFieldDefinition*>(FieldDef());
    const bool ownDef = def && !dynamic_cast<const TAFI2CurrencyFieldDefinition*>(def);
    return firstNonEmpty({FDecimalChar, defaults().DecimalChar, ownDef ? def->DecimalChar() : QString(),
                          FormulData() ? FormulData()->DefinitionDefaultParams().DecimalChar : QString()});
}

QVariant TAFI2FloatData::GetValue(int) const { return isFloating(FValue) ? FValue : QVariant(0); }

void TAFI2FloatData::SetValue(int, const QVariant& v)
{
    clearVisible();
    if (!isFloating(v)) {
        if (isEmptyText(v)) {
            FValue = 0;
            FState |= ds_SetValueVisible | ds_Modified;
        }
        return;
    }
    const auto* def = dynamic_cast<const TAFI2RealFieldDefinition*>(FieldDef());
    QVariant nv;
    try {
        if (isCurrencyKind()) {
            Currency c = isCurrency(v) ? v.value<Currency>() : Currency::fromLongDouble(toFloat(v));
            if (def && !(def->Round() == 0 && def->Dec() == 10)) {
                const int e = DecimalOrder(static_cast<uint8_t>(def->Dec()), def->Round());
                switch (def->RoundTypeCode()) {
                case 0: c = RoundHalfAwayCurr(e, c); break;
                case 1:
                case 3: c = RoundTowardZeroCurr(e, c); break;
                case 2: c = RoundAwayFromZeroCurr(e, c); break;
                default: break;
                }
            }
            nv = QVariant::fromValue(c);
        } else {
            long double x = toFloat(v);
            if (def && !(def->Round() == 0 && def->Dec() == 10)) {
                const int e = DecimalOrder(static_cast<uint8_t>(def->Dec()), def->Round());
                switch (def->RoundTypeCode()) {
                case 0: x = RoundHalfAway(e, x); break;
                case 1:
                case 3: x = RoundTowardZero(e, x); break;
                case 2: x = RoundAwayFromZero(e, x); break;
                default: break;
                }
            }
            nv = static_cast<double>(x);
        }
    } catch (const Exception&) {
        AddErr(isCurrencyKind() ? QStringLiteral("Prawdopodobnie zbyt duża kwota.")
                                : QStringLiteral("Prawdopodobnie zbyt duża liczba."));
        FState |= ds_Modified;
        return;
    }
    if (!isFloating(FValue) || !sameValue(FValue, nv)) {
        FValue = nv;
        FState |= ds_Modified;
    }
}

QString TAFI2FloatData::FormatValueVisible(const QVariant& value)
{
    const auto* def = dynamic_cast<const TAFI2CurrencyFieldDefinition*>(FieldDef());
    if (!def)
        return variantText(value);
    const QString dcs = DecimalChar();
    const QString tcs = ThousandChar();
    const QChar dc = dcs.isEmpty() ? QChar(u',') : dcs.front();
    QChar tc = tcs.isEmpty() ? polishFormatSettings().thousandSeparator : tcs.front();
    if (tc == dc)
        tc = dc == u',' ? QChar(u'.') : QChar(u' ');
    QString s = floatToStrNumber(toFloat(value), def->Dec(), dc, tc);
    if (s.endsWith(u' '))
        s.chop(1);
    if (def->Dec() == 10 && s.contains(dc)) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(dc))
            s.chop(1);
    }
    return s;
}

QString TAFI2FloatData::GetValueVisible(int)
{
    if (FState & ds_SetValueVisible)
        return FValueVisible;
    if (!FValue.isValid() || FValue.isNull())
        return {};
    if (isFloating(FValue)) {
        FValueVisible = FormatValueVisible(FValue);
        FState |= ds_SetValueVisible;
        return FValueVisible;
    }
    return variantText(FValue);
}

// --- dates --------------------------------------------------------------------------

bool TAFI2DateTimeData::AddKindValue(int id, const QString& text)
{
    if (id == 12) {
        FDateChar = text;
        return true;
    }
    if (id == 13) {
        FDateFormat = text;
        return true;
    }
    return false;
}

QString TAFI2DateTimeData::DateChar() const
{
    const auto* def = dynamic_cast<const TAFI2DateFieldDefinition*>(FieldDef());
    return firstNonEmpty({FDateChar, defaults().DateChar, def ? def->DateChar() : QString(),
                          FormulData() ? FormulData()->DefinitionDefaultParams().DateChar : QString()});
}

QString TAFI2DateTimeData::DateFormat() const
{
    const auto* def = dynamic_cast<const TAFI2DateFieldDefinition*>(FieldDef());
    return firstNonEmpty({FDateFormat, defaults().DateFormat, def ? def->DateFormat() : QString(),
                          FormulData() ? FormulData()->DefinitionDefaultParams().DateFormat : QString()});
}

QVariant TAFI2DateData::GetValue(int) const
{
    return FValue.metaType().id() == QMetaType::QDate ? FValue : QVariant(0);
}

void TAFI2DateData::SetValue(int, const QVariant& v)
{
    clearVisible();
    if (v.metaType().id() == QMetaType::QDate) {
        if (!sameValue(FValue, v)) {
            FValue = v;
            FState |= ds_Modified;
        }
    } else if (isEmptyText(v)) {
        FValue = 0;
        FState |= ds_SetValueVisible | ds_Modified;
    }
}

QString TAFI2DateData::FormatValueVisible(const QVariant& value)
{
    const auto* def = dynamic_cast<const TAFI2DateFieldDefinition*>(FieldDef());
    if (!def)
        return variantText(value);
    FormatSettings fs = polishFormatSettings();
    const QString dc = DateChar();
    if (!dc.isEmpty())
        fs.dateSeparator = dc.front();
    QString format = def->DateFormat();
    if (format.isEmpty())
        format = DateFormat();
    return formatDate(format, value.toDate(), fs);
}

QString TAFI2DateData::GetValueVisible(int)
{
    if (FState & ds_SetValueVisible)
        return FValueVisible;
    if (!FValue.isValid() || FValue.isNull())
        return {};
    if (FValue.metaType().id() == QMetaType::QDate) {
        FValueVisible = FormatValueVisible(FValue);
        FState |= ds_SetValueVisible;
        return FValueVisible;
    }
    return variantText(FValue);
}

// --- groups of boxes ---------------------------------------------------------------------

QVariant TAFI2BitsData::GetValue(int index) const
{
    const QString text = FValue.toString();
    if (index <= 0)
        return text;
    return index <= text.size() ? QString(text[index - 1]) : QString();
}

QString TAFI2BitsData::GetValueVisible(int index)
{
    if (!(FState & ds_SetValueVisible))
        return GetValue(index).toString();
    if (index <= 0)
        return FValueVisible;
    return index <= FValueVisible.size() ? QString(FValueVisible[index - 1]) : QString();
}

void TAFI2BitsData::SetValue(int index, const QVariant& v)
{
    clearVisible();
    if (index <= 0) {
        const QString whole = v.toString();
        if (FValue.toString() != whole || !FValue.isValid()) {
            FValue = whole;
            FState |= ds_Modified;
        }
        return;
    }
    const QString old = FValue.toString();
    QString text = old;
    QString ch = v.toString();
    if (ch.isEmpty())
        ch = QStringLiteral("0");
    while (text.size() < index)
        text += u'0';
    text[index - 1] = ch.front();
    const auto* def = dynamic_cast<const TAFI2BitsFieldDefinition*>(FieldDef());
    if (def) {
        const auto* box = dynamic_cast<const TAFI2BooleanFieldDefinition*>(def->GetSubField(index - 1));
        if (box && box->Group() != 0)
            for (int i = 0; i < def->BoolFieldCount() && i < text.size(); ++i) {
                if (i == index - 1)
                    continue;
                const auto* other = dynamic_cast<const TAFI2BooleanFieldDefinition*>(def->GetSubField(i));
                if (other && other->Group() == box->Group())
                    text[i] = u'0';
            }
    }
    if (text != old) {
        FValue = text;
        FState |= ds_Modified;
    }
}

// --- registration ---------------------------------------------------------------------------

void RegisterFieldDataClasses(TAFI2ClassesRegister& reg)
{
    auto common = [&reg](TAFI2BasicClass c) {
        reg.RegisterValuesKey(c, 1, {QStringLiteral("VALUE"), QStringLiteral("V")}, vtString);
        reg.RegisterValuesKey(c, 2, {QStringLiteral("VALUEVISIBLE"), QStringLiteral("VV")}, vtString);
        reg.RegisterValuesKey(c, 3, {QStringLiteral("FORMULA"), QStringLiteral("F")}, vtString);
    };
    reg.RegisterClass<TAFI2StringData>({QStringLiteral("P_STRING"), QStringLiteral("S")});
    common(ClassOf<TAFI2StringData>());
    reg.RegisterClass<TAFI2BitsData>({QStringLiteral("P_BITS"), QStringLiteral("B")});
    common(ClassOf<TAFI2BitsData>());
    reg.RegisterClass<TAFI2OrdinalData>({QStringLiteral("P_ORDINAL"), QStringLiteral("O")});
    common(ClassOf<TAFI2OrdinalData>());
    reg.RegisterValuesKey(ClassOf<TAFI2OrdinalData>(), 10, {QStringLiteral("THOUSANDCHAR"), QStringLiteral("TC")}, vtString);
    for (TAFI2BasicClass c : {ClassOf<TAFI2FloatData>(), ClassOf<TAFI2CurrencyData>()}) {
        if (*c == typeid(TAFI2FloatData))
            reg.RegisterClass<TAFI2FloatData>({QStringLiteral("P_FLOAT"), QStringLiteral("F")});
        else
            reg.RegisterClass<TAFI2CurrencyData>({QStringLiteral("P_CURRENCY"), QStringLiteral("C")});
        common(c);
        reg.RegisterValuesKey(c, 10, {QStringLiteral("THOUSANDCHAR"), QStringLiteral("TC")}, vtString);
        reg.RegisterValuesKey(c, 11, {QStringLiteral("DECIMALCHAR"), QStringLiteral("DC")}, vtString);
    }
    reg.RegisterClass<TAFI2DateData>({QStringLiteral("P_Date"), QStringLiteral("D")});
    common(ClassOf<TAFI2DateData>());
    reg.RegisterValuesKey(ClassOf<TAFI2DateData>(), 12, {QStringLiteral("DATECHAR"), QStringLiteral("DC")}, vtString);
    reg.RegisterValuesKey(ClassOf<TAFI2DateData>(), 13, {QStringLiteral("DATEFORMAT"), QStringLiteral("DF")}, vtString);
}

} // namespace orv::afi2
