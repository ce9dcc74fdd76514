/*
 * Holds typed field values and converts them to and from the text a user sees and types, in the
 * Polish number and date settings. Text goes in through SetAsString, is parsed or evaluated as a
 * formula, rounded and checked, and comes out through GetText in a display or an edit form. A
 * number field can keep its formula and error text in two companion fields, which the data set
 * owns and the number field only points to, so the order of teardown matters. Which class a field
 * type gets is looked up in one registry shared by the program.
 */
#include "foundation/fields/datafields.h"

#include "foundation/errors/errors.h"
#include "foundation/fields/fieldformula.h"
#include "foundation/money/rounding.h"
#include "foundation/text/formatsettings.h"
#include "foundation/dates/datetext.h"
#include "foundation/dates/daynumber.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

const FormatSettings& fs()
{
    return polishFormatSettings();
}

// The formats the fields build: [","]"#0"["." zeros][suffix]; "," groups
// the whole part in threes.
QString formatNumber(long double v, const QString& format)
{
    if (format.isEmpty())
        return floatToStr(v, fs());
    QString f = format;
    const bool grouped = f.startsWith(u',');
    if (grouped)
        f.remove(0, 1);
    if (!f.startsWith(QLatin1String("#0")))
        return floatToStr(v, fs());
    f.remove(0, 2);
    // Counts and strips the zeros, which leaves the suffix in f: ",#0.00 zł" gives grouping, two
    // digits and " zł".
    int digits = 0;
    if (f.startsWith(u'.'))
        for (f.remove(0, 1); f.startsWith(u'0'); f.remove(0, 1))
            ++digits;
    return (grouped ? floatToStrNumber(v, digits, fs().decimalSeparator, fs().thousandSeparator)
                    : floatToStrFixed(v, 18, digits, fs().decimalSeparator))
           + f;
}

// "%d-%0.2d-%0.2d" of the date.
QString ymdText(QDate d)
{
    // Month and day are padded, so equal dates give equal text; TORVDateTimeField compares its
    // null date in this form.
    return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month(), 2, 10, QChar(u'0')).arg(d.day(), 2, 10, QChar(u'0'));
}

QString zeros(int n)
{
    return QString(n, u'0');
}

QMap<TFieldType, TFieldClass>& fieldClasses()
{
    static QMap<TFieldType, TFieldClass> classes;
    return classes;
}

template <class T>
TFieldClass classOf()
{
    return [](const QString& name) -> std::unique_ptr<TDataField> { return std::make_unique<T>(name); };
}

} // namespace

TDataField::~TDataField() = default;

void TORVIntegerField::SetAsString(const QString& value)
{
    if (value.trimmed().isEmpty()) {
        Clear();
        return;
    }
    int v = 0;
    if (!tryStrToInt(value.trimmed(), v))
        throw Exception(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą").arg(value));
    FValue = v;
}

QString TORVBooleanField::AsString() const
{
    return IsNull() ? QString() : AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
}

void TORVBooleanField::SetAsString(const QString& value)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        Clear();
    else if (v.compare(u"True", Qt::CaseInsensitive) == 0 || v == u"1" || v.compare(u"T", Qt::CaseInsensitive) == 0)
        FValue = true;
    else if (v.compare(u"False", Qt::CaseInsensitive) == 0 || v == u"0" || v.compare(u"F", Qt::CaseInsensitive) == 0)
        FValue = false;
    else
        throw Exception(QStringLiteral("'%1' nie jest poprawną wartością logiczną").arg(value));
}

// --- float -------------------------------------------------------------

TORVFloatField::TORVFloatField(QString name) : TDataField(std::move(name))
{
    OrgValidChars = QStringLiteral("+-0123456789,.Ee");
    ValidChars = OrgValidChars + QStringLiteral("()*/");
}

TORVFloatField::~TORVFloatField()
{
    // The companions live in the data set's list and would otherwise outlive this field.
    freeCompanions();
}

void TORVFloatField::makeCompanions()
{
    // Waits for a data set to own the companions and for loading to end; SetDataSet and Loaded
    // call again once that has changed.
    if (!DataSet() || Loading)
        return;
    // A field named KWOTA gets KWOTAF for the formula and KWOTAE for the error text.
    if (!FFormulaField)
        FFormulaField = DataSet()->Adopt(std::make_unique<TDataBlobField>(FieldName() + u'F'));
    if (!FErrorField)
        FErrorField = DataSet()->Adopt(std::make_unique<TDataBlobField>(FieldName() + u'E'));
}

void TORVFloatField::freeCompanions()
{
    if (DataSet()) {
        DataSet()->Remove(FFormulaField);
        DataSet()->Remove(FErrorField);
    }
    // Remove destroys the companions, so the pointers must not outlast them; with null pointers,
    // AsFormula and ErrorText go back to the field's own strings.
    FFormulaField = FErrorField = nullptr;
}

void TORVFloatField::SetAutoCalc(bool on)
{
    FAutoCalc = on;
    if (on) {
        ValidChars = OrgValidChars + QStringLiteral("()*/");
        if (FIntFields)
            makeCompanions();
    } else {
        ValidChars = OrgValidChars;
        freeCompanions();
    }
}

void TORVFloatField::SetIntFields(bool on)
{
    if (FIntFields == on)
        return;
    FIntFields = on;
    // While loading, only the flag is recorded; Loaded settles the companions afterwards.
    if (Loading || !FAutoCalc)
        return;
    if (on)
        makeCompanions();
    else
        freeCompanions();
}

void TORVFloatField::Loaded()
{
    Loading = false;
    if (!FAutoCalc)
        return;
    if (!FIntFields)
        freeCompanions();
    else
        makeCompanions();
}

void TORVFloatField::SetDataSet(TORVDataSet* set)
{
    // The base goes first because makeCompanions asks DataSet() for the new owner.
    TDataField::SetDataSet(set);
    if (FAutoCalc && FIntFields)
        makeCompanions();
    if (FFormulaField)
        FFormulaField->SetDataSet(set);
    if (FErrorField)
        FErrorField->SetDataSet(set);
}

QString TORVFloatField::AsFormula() const
{
    return FFormulaField ? FFormulaField->AsString() : FFormulaText;
}

void TORVFloatField::setFormula(const QString& f)
{
    if (FFormulaField)
        FFormulaField->SetAsString(f);
    else
        FFormulaText = f;
}

QString TORVFloatField::ErrorText() const
{
    return FErrorField ? FErrorField->AsString() : FErrorText;
}

void TORVFloatField::SetErrorText(const QString& text)
{
    if (FErrorField)
        FErrorField->SetAsString(text);
    else
        FErrorText = text;
}

void TORVFloatField::clearError()
{
    setError(QString(), ffet_none, er_None);
}

void TORVFloatField::setError(const QString& text, TFloatFieldErrType kind, TErrorRange range)
{
    SetErrorText(text);
    err = kind;
    FErrorRange = range;
}

QString TORVFloatField::FormulaErrorText() const
{
    return QStringLiteral("Błędnie wpisana liczba lub działanie.");
}

void TORVFloatField::Clear()
{
    TDataField::Clear();
    if (FErrorField)
        FErrorField->Clear();
    // A cleared field must not keep its former formula, which GetText prefers even to a null
    // value.
    setFormula(QString());
}

long double TORVFloatField::AsFloat() const
{
    if (IsNull())
        return 0;
    bool ok = false;
    const double v = FValue.toDouble(&ok);
    if (!ok) {
        // Reading a value that is no number marks the field as faulty even from a const method,
        // and the caller gets 0.
        const_cast<TORVFloatField*>(this)->setError(FormulaErrorText(), ffet_formula, er_High);
        return 0;
    }
    return v;
}

Currency TORVFloatField::AsCurrency() const
{
    return Currency::fromLongDouble(AsFloat());
}

void TORVFloatField::SetAsFloat(long double value)
{
    // A number set directly has no formula. SetAsString therefore stores its text after calling
    // this, not before.
    setFormula(QString());
    if (RoundDec && RoundType != rt_None) {
        const int e = -FDecimal;
        const Currency c = RoundType == rt_Round ? RoundHalfToCurr(e, value)
                           : RoundType == rt_RoundUp ? RoundUpToCurr(e, value)
                                                     : RoundTruncToCurr(e, value);
        value = c.toLongDouble();
    }
    FValue = double(value);
}

QString TORVFloatField::AsString() const
{
    return IsNull() ? QString() : floatToStr(AsFloat(), fs());
}

void TORVFloatField::SetAsString(const QString& value)
{
    if (value.isEmpty()) {
        Clear();
        return;
    }
    if (!FAutoCalc) {
        clearError();
        long double v = 0;
        if (!tryStrToFloat(value.trimmed(), v, fs().decimalSeparator))
            throw Exception(QStringLiteral("'%1' nie jest poprawną liczbą").arg(value));
        SetAsFloat(v);
        return;
    }
    long double v = 0;
    if (EvaluateFieldFormula(value, v)) {
        clearError();
        SetAsFloat(v);
    } else {
        // A bad formula does not throw: the field holds 0 with an error, and the typed text is
        // kept below so that GetText can show it again.
        FValue = 0.0;
        setError(FormulaErrorText(), ffet_formula, er_High);
    }
    setFormula(value);
    // Comes last, so that the handler sees the new value, formula and error.
    DoCalc();
}

void TORVFloatField::DoCalc()
{
    if (!OnCalc)
        return;
    QString formula = AsFormula();
    // Taken before the handler runs, because an error that stood then is set again afterwards; the
    // handler cannot lift it.
    const bool wasError = err != ffet_none;
    const QString before = formula;
    OnCalc(this, formula, wasError);
    if (wasError) {
        err = ffet_formula;
        FErrorRange = er_High;
    }
    // Stored only when the handler changed its parameter, so a formula it replaced through the
    // field itself is not overwritten with the old one.
    if (formula != before)
        setFormula(formula);
}

QString TORVFloatField::GetText(bool displayText) const
{
    // Editing shows the formula and display the result; a broken formula is displayed as typed
    // only if AlwaysVisibleIncorrectFormula is set. An empty formula falls through to the number.
    if (FAutoCalc && (!displayText || (err == ffet_formula && AlwaysVisibleIncorrectFormula))) {
        const QString f = AsFormula();
        if (!f.isEmpty())
            return f;
    }
    if (IsNull())
        return {};
    return formatNumber(AsFloat(), displayText ? DisplayFormat : EditFormat);
}

// --- currency ----------------------------------------------------------

TORVCurrencyField::TORVCurrencyField(QString name) : TORVFloatField(std::move(name))
{
    FCurrency = true;
    // Names the base setter, so the display and edit formats are not rebuilt during construction.
    TORVFloatField::SetDecimal(fs().currencyDecimals);
}

QString TORVCurrencyField::FormulaErrorText() const
{
    return QStringLiteral("Błędnie wpisana kwota lub działanie.");
}

QString TORVCurrencyField::BuildDisplayFormat() const
{
    // A negative decimal count yields no format, which formatNumber shows as a plain number. Two
    // decimals give ",#0.00", followed by " zł" when AddCurrSymbol is set.
    if (Decimal() < 0)
        return {};
    QString f = Decimal() == 0 ? QStringLiteral(",#0") : QStringLiteral(",#0.") + zeros(Decimal());
    if (AddCurrSymbol)
        f += QStringLiteral(" zł");
    return f;
}

QString TORVCurrencyField::BuildEditFormat() const
{
    if (Decimal() < 0)
        return {};
    return Decimal() == 0 ? QStringLiteral("#0") : QStringLiteral("#0.") + zeros(Decimal());
}

void TORVCurrencyField::SetCurrAutoDisplayFormat(bool on)
{
    // Switching it off leaves the current DisplayFormat in place; here only switching on or a call
    // to SetDecimal rebuilds it.
    FCurrAutoDisplayFormat = on;
    if (on)
        DisplayFormat = BuildDisplayFormat();
}

void TORVCurrencyField::SetCurrAutoEditFormat(bool on)
{
    FCurrAutoEditFormat = on;
    if (on)
        EditFormat = BuildEditFormat();
}

void TORVCurrencyField::SetDecimal(int value)
{
    TORVFloatField::SetDecimal(value);
    if (FCurrAutoDisplayFormat)
        DisplayFormat = BuildDisplayFormat();
    if (FCurrAutoEditFormat)
        EditFormat = BuildEditFormat();
}

// Watches fields meant for whole złoty. With 0 decimals, "12,50" sets FOldDecimal to 0, widens the
// field to 2 decimals and raises a low error; a later "12" finds FOldDecimal differing from
// Decimal(), restores 0 and clears that error. An FOldDecimal of -1 means that no count is
// remembered, so a field with decimals of its own passes untouched.
void TORVCurrencyField::wholeZlotyCheck(const QString& text)
{
    if ((Decimal() != 0 && FOldDecimal != 0) || (!text.contains(u',') && !text.contains(u'.'))) {
        if (FOldDecimal != -1 && FOldDecimal != Decimal()) {
            SetDecimal(FOldDecimal);
            if (err == ffet_currformat)
                clearError();
        }
        return;
    }
    FOldDecimal = 0;
    if (Decimal() != 2)
        SetDecimal(2);
    setError(QStringLiteral("Należy wpisać kwotę zaokrągloną do pełnych złotych."), ffet_currformat, er_Low);
}

void TORVCurrencyField::SetAsFloat(long double value)
{
    TORVFloatField::SetAsFloat(value);
    if (!AcceptNegative) {
        // The small tolerance keeps rounding noise just below zero from counting as negative. The
        // amount is stored either way; only the error marks it.
        if (value < -0.000001L)
            setError(QStringLiteral("Kwota nie powinna być ujemna."), ffet_negative, er_Mid);
        else if (err == ffet_negative)
            clearError();
    } else if (FCurrAutoDisplayFormat && FCurrAutoEditFormat) {
        wholeZlotyCheck(floatToStr(value, fs()));
    }
}

void TORVCurrencyField::SetAsString(const QString& value)
{
    if (value.isEmpty()) {
        Clear();
        return;
    }
    if (!AutoCalc()) {
        clearError();
        TORVFloatField::SetAsString(value);
        return;
    }
    long double v = 0;
    if (EvaluateFieldFormula(value, v)) {
        // Cleared before the checks, because wholeZlotyCheck and SetAsFloat may raise an error
        // that has to remain.
        clearError();
        // Runs before the amount is stored, so a typed fraction has widened the field to 2
        // decimals by the time SetAsFloat rounds.
        if (FCurrAutoDisplayFormat && FCurrAutoEditFormat)
            wholeZlotyCheck(value);
        // The amount to the nearest 1/10000 zł.
        SetAsFloat(Currency::fromRaw(std::llround(v * Currency::kScale)).toLongDouble());
    } else {
        FValue = 0.0;
        setError(FormulaErrorText(), ffet_formula, er_High);
    }
    setFormula(value);
    DoCalc();
}

// --- dates -------------------------------------------------------------

void TORVDateTimeField::SetNullDateValue(const QString& text)
{
    // Year, month and day, with any single non-digit between them. A text that does not match
    // leaves d invalid and throws like an impossible date.
    static const QRegularExpression rx(QStringLiteral("^\\s*(\\d+)\\D(\\d+)\\D(\\d+)\\s*$"));
    const QRegularExpressionMatch m = rx.match(text);
    const QDate d = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
    if (!d.isValid())
        throw Exception(QStringLiteral("Nieprawidłowa data"));
    FNullDateValue = ymdText(d);
}

QString TORVDateTimeField::GetText(bool displayText) const
{
    if (IsNull())
        return NullDateText;
    const QDateTime v = AsDateTime();
    const QDate d = v.date();
    // The null date counts as null whatever its time of day; an empty NullDateText switches this
    // off.
    if (!NullDateText.isEmpty() && ymdText(d) == FNullDateValue)
        return NullDateText;
    Q_UNUSED(displayText);
    switch (kind()) {
    case Kind::Date: return formatDate(fs().shortDateFormat, d, fs());
    case Kind::Time: return formatDateTime(fs().longTimeFormat, v, fs());
    case Kind::DateTime: break;
    }
    return formatDateTime(QString(fs().shortDateFormat + u' ' + fs().longTimeFormat), v, fs());
}

void TORVDateTimeField::SetAsString(const QString& value)
{
    const QString v = value.trimmed();
    if (v.isEmpty()) {
        Clear();
        return;
    }
    if (kind() == Kind::Time) {
        const QTime t = QTime::fromString(v, QStringLiteral("H:mm:ss")).isValid()
                            ? QTime::fromString(v, QStringLiteral("H:mm:ss"))
                            : QTime::fromString(v, QStringLiteral("H:mm"));
        if (!t.isValid())
            throw Exception(QStringLiteral("Wpisany tekst nie jest prawidłowym czasem. Wpisz czas w formacie: %1.")
                                .arg(fs().shortTimeFormat));
        // The value is a full QDateTime, so a bare time is stored on the epoch day.
        FValue = QDateTime(dayNumberEpoch(), t);
        return;
    }
    const QString datePart = kind() == Kind::Date ? v : v.section(u' ', 0, 0);
    QDate d;
    if (!tryStrToDate(datePart, d, fs().shortDateFormat, fs().dateSeparator, systemClock(),
                      fs().twoDigitYearCenturyWindow)) {
        if (kind() == Kind::Date)
            throw Exception(QStringLiteral("Błąd daty ! Wpisz datę w formacie: %1.").arg(fs().shortDateFormat));
        throw Exception(QStringLiteral("'%1' nie jest poprawną datą i czasem").arg(value));
    }
    // A date without a time means midnight. A time, if given, must have seconds: "8:30" is refused
    // here although a time field takes it.
    QTime t(0, 0);
    if (kind() == Kind::DateTime && v.contains(u' ')) {
        t = QTime::fromString(v.section(u' ', 1), QStringLiteral("H:mm:ss"));
        if (!t.isValid())
            throw Exception(QStringLiteral("'%1' nie jest poprawną datą i czasem").arg(value));
    }
    FValue = QDateTime(d, t);
}

// --- the table -----------------------------------------------------------

TORVDataSet::~TORVDataSet()
{
    // Fields let go of their companions first, while all are still here.
    std::vector<TORVFloatField*> numbers;
    // Switching off AutoCalc erases companions from FFields, so the loop that does it walks a list
    // of its own.
    for (const auto& f : FFields)
        if (auto* number = dynamic_cast<TORVFloatField*>(f.get()))
            numbers.push_back(number);
    for (TORVFloatField* number : numbers)
        number->SetAutoCalc(false);
    // Out of the list before they go: a field's destructor may still ask
    // the set to remove something, which must not shift the list being freed.
    std::vector<std::unique_ptr<TDataField>> fields = std::move(FFields);
    FFields.clear();
    while (!fields.empty())
        fields.pop_back();
}

TDataField* TORVDataSet::AddField(TFieldType type, const QString& name)
{
    TFieldClass make = DefaultFieldClass(type);
    if (!make)
        make = classOf<TDataField>();
    std::unique_ptr<TDataField> field = make(name);
    return Adopt(std::move(field));
}

TDataField* TORVDataSet::Adopt(std::unique_ptr<TDataField> field)
{
    TDataField* f = field.get();
    FFields.push_back(std::move(field));
    // The field is in the list before it learns of the set, because SetDataSet may adopt
    // companions and grow FFields. The pointer f stays valid through that, as only the owning
    // pointers move.
    f->SetDataSet(this);
    return f;
}

void TORVDataSet::Remove(TDataField* field)
{
    if (!field)
        return;
    const auto it = std::find_if(FFields.begin(), FFields.end(),
                                 [field](const std::unique_ptr<TDataField>& f) { return f.get() == field; });
    if (it == FFields.end())
        return;
    // Freed once out of the list: a field going may remove its companions.
    const std::unique_ptr<TDataField> gone = std::move(*it);
    FFields.erase(it);
}

TDataField* TORVDataSet::FieldByName(const QString& name) const
{
    // Case is ignored; with duplicate names the one added first is returned.
    for (const auto& f : FFields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TFieldClass DefaultFieldClass(TFieldType type)
{
    return fieldClasses().value(type);
}

void SetDefaultFieldClass(TFieldType type, TFieldClass make)
{
    // Replaces an earlier class for the type; fields already made keep theirs.
    fieldClasses().insert(type, std::move(make));
}

// Must run before AddField can give these classes; for a type not yet registered, AddField makes a
// plain TDataField.
void InstallORVFieldClasses()
{
    SetDefaultFieldClass(TFieldType::String, classOf<TORVStringField>());
    SetDefaultFieldClass(TFieldType::Integer, classOf<TORVIntegerField>());
    SetDefaultFieldClass(TFieldType::Boolean, classOf<TORVBooleanField>());
    SetDefaultFieldClass(TFieldType::Float, classOf<TORVFloatField>());
    SetDefaultFieldClass(TFieldType::Currency, classOf<TORVCurrencyField>());
    SetDefaultFieldClass(TFieldType::Date, classOf<TORVDateField>());
    SetDefaultFieldClass(TFieldType::Time, classOf<TORVTimeField>());
    SetDefaultFieldClass(TFieldType::Blob, classOf<TDataBlobField>());
}

} // namespace orv
