#pragma once
// Typed fields of the program's in-memory tables. A table (TORVDataSet)
// makes its fields by type through the table of default field classes,
// which InstallORVFieldClasses fills with the classes here at start-up.
//
// Number fields may take arithmetic typed by the user (AutoCalc), round
// what they store, and keep the typed formula and an error text beside the
// value, optionally in two companion blob fields of the table ("<name>F",
// "<name>E"). Their conversion errors never raise: the value becomes 0 and
// the error is kept, for views to read through IORVField. Date and time
// fields raise on wrong input with a Polish message.
#include "foundation/money/currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orv {

enum TRoundType { rt_None, rt_Round, rt_RoundUp, rt_Trunc };
enum TErrorRange { er_None, er_Info, er_Low, er_Mid, er_High };
enum TFloatFieldErrType { ffet_none, ffet_formula, ffet_negative, ffet_currformat };
enum class TFieldType { String, Integer, Boolean, Float, Currency, Date, Time, DateTime, Blob };

// The error text, the formula and the weight of a field's error.
class IORVField {
public:
    virtual ~IORVField() = default;
    virtual QString GetErrorText() const = 0;
    virtual QString GetFormulaText() const = 0;
    virtual TErrorRange GetErrorRange() const = 0;
};

class TORVDataSet;

// A field of one record: a name, a value (null when unset) and its texts.
class TDataField {
public:
    explicit TDataField(QString name) : FName(std::move(name)) {}
    virtual ~TDataField();
    TDataField(const TDataField&) = delete;
    TDataField& operator=(const TDataField&) = delete;

    const QString& FieldName() const { return FName; }
    TORVDataSet* DataSet() const { return FDataSet; }
    virtual void SetDataSet(TORVDataSet* set) { FDataSet = set; }
    bool IsNull() const { return !FValue.isValid(); }
    virtual void Clear() { FValue = QVariant(); }
    virtual QString AsString() const { return FValue.toString(); }
    virtual void SetAsString(const QString& value) { FValue = value; }
    // The text to show (displayText) or to edit.
    virtual QString GetText(bool displayText) const { Q_UNUSED(displayText); return AsString(); }
    QString DisplayText() const { return GetText(true); }
    QString Text() const { return GetText(false); }
    QString DisplayFormat, EditFormat;
    // Characters a typed text may hold; empty for any.
    QString ValidChars;
    // Set once the table has read all settings of the field.
    virtual void Loaded() {}

protected:
    QVariant FValue;

private:
    QString FName;
    TORVDataSet* FDataSet = nullptr;
};

class TDataBlobField : public TDataField {
public:
    using TDataField::TDataField;
};

// The string, integer and Boolean fields have no formula and no error.
class TORVStringField : public TDataField, public IORVField {
public:
    using TDataField::TDataField;
    QString GetErrorText() const override { return {}; }
    QString GetFormulaText() const override { return {}; }
    TErrorRange GetErrorRange() const override { return er_None; }
};

class TORVIntegerField : public TORVStringField {
public:
    using TORVStringField::TORVStringField;
    int AsInteger() const { return FValue.toInt(); }
    void SetAsInteger(int v) { FValue = v; }
    // Throws for a text that is no whole number.
    void SetAsString(const QString& value) override;
};

class TORVBooleanField : public TORVStringField {
public:
    using TORVStringField::TORVStringField;
    bool AsBoolean() const { return FValue.toBool(); }
    void SetAsBoolean(bool v) { FValue = v; }
    QString AsString() const override;
    void SetAsString(const QString& value) override;
};

// The hook after a formula was typed: it may change the formula; err says
// whether the field is in error.
using TOnCalcEvent = std::function<void(TDataField* sender, QString& formula, bool err)>;

class TORVFloatField : public TDataField, public IORVField {
public:
    explicit TORVFloatField(QString name);
    ~TORVFloatField() override;

    bool AutoCalc() const { return FAutoCalc; }
    void SetAutoCalc(bool on);
    int Decimal() const { return FDecimal; }
    virtual void SetDecimal(int value) { FDecimal = value; }
    bool IntFields() const { return FIntFields; }
    void SetIntFields(bool on);
    bool RoundDec = true;
    TRoundType RoundType = rt_None;
    bool AlwaysVisibleIncorrectFormula = true;
    TOnCalcEvent OnCalc;
    // True while the table is being set up (no companions are made).
    bool Loading = false;

    // The typed formula and the error text, from the companions when the
    // field has them.
    QString AsFormula() const;
    QString ErrorText() const;
    void SetErrorText(const QString& text);
    TFloatFieldErrType Err() const { return err; }
    TDataField* FormulaField() const { return FFormulaField; }
    TDataField* ErrorField() const { return FErrorField; }

    QString GetErrorText() const override { return ErrorText(); }
    QString GetFormulaText() const override { return AsFormula(); }
    TErrorRange GetErrorRange() const override { return FErrorRange; }

    void Clear() override;
    virtual long double AsFloat() const;
    Currency AsCurrency() const;
    virtual void SetAsFloat(long double value);
    QString AsString() const override;
    void SetAsString(const QString& value) override;
    QString GetText(bool displayText) const override;
    void SetDataSet(TORVDataSet* set) override;
    void Loaded() override;

protected:
    // With the messages of the field's kind.
    virtual QString FormulaErrorText() const;
    void setFormula(const QString& f);
    void clearError();
    void setError(const QString& text, TFloatFieldErrType kind, TErrorRange range);
    void DoCalc();
    bool FCurrency = false;
    TFloatFieldErrType err = ffet_none;
    TErrorRange FErrorRange = er_None;

private:
    void makeCompanions();
    void freeCompanions();
    bool FAutoCalc = false;
    int FDecimal = -1;
    bool FIntFields = true;
    QString OrgValidChars;
    QString FErrorText, FFormulaText;
    TDataField* FFormulaField = nullptr; // owned by the table
    TDataField* FErrorField = nullptr;
};

class TORVCurrencyField : public TORVFloatField {
public:
    explicit TORVCurrencyField(QString name);

    bool AcceptNegative = true;
    bool CurrAutoDisplayFormat() const { return FCurrAutoDisplayFormat; }
    void SetCurrAutoDisplayFormat(bool on);
    bool CurrAutoEditFormat() const { return FCurrAutoEditFormat; }
    void SetCurrAutoEditFormat(bool on);
    bool AddCurrSymbol = false;

    void SetDecimal(int value) override;
    void SetAsFloat(long double value) override;
    void SetAsString(const QString& value) override;

protected:
    QString FormulaErrorText() const override;
    virtual QString BuildDisplayFormat() const;
    virtual QString BuildEditFormat() const;

private:
    // Whole złoty expected and an amount with a decimal separator typed:
    // two decimals shown and a warning, until one without is typed.
    void wholeZlotyCheck(const QString& text);
    bool FCurrAutoDisplayFormat = false, FCurrAutoEditFormat = false;
    int FOldDecimal = -1;
};

class TORVDateTimeField : public TDataField, public IORVField {
public:
    explicit TORVDateTimeField(QString name) : TDataField(std::move(name)) {}

    QString NullDateText = QStringLiteral("<brak daty>");
    QString NullDateValue() const { return FNullDateValue; }
    // Year, month and day with any single separators; throws "Nieprawidłowa
    // data" for anything else.
    void SetNullDateValue(const QString& text);

    QDateTime AsDateTime() const { return FValue.toDateTime(); }
    void SetAsDateTime(const QDateTime& v) { FValue = v; }
    QString GetText(bool displayText) const override;
    void SetAsString(const QString& value) override;
    void SetText(const QString& value) { SetAsString(value); }
    QString GetErrorText() const override { return {}; }
    QString GetFormulaText() const override { return {}; }
    TErrorRange GetErrorRange() const override { return er_None; }

protected:
    enum class Kind { DateTime, Date, Time };
    virtual Kind kind() const { return Kind::DateTime; }

private:
    QString FNullDateValue = QStringLiteral("1899-12-30");
};

class TORVDateField : public TORVDateTimeField {
public:
    using TORVDateTimeField::TORVDateTimeField;

protected:
    Kind kind() const override { return Kind::Date; }
};

class TORVTimeField : public TORVDateTimeField {
public:
    using TORVDateTimeField::TORVDateTimeField;

protected:
    Kind kind() const override { return Kind::Time; }
};

// One record of named fields.
class TORVDataSet {
public:
    TORVDataSet() = default;
    ~TORVDataSet();
    TORVDataSet(const TORVDataSet&) = delete;
    TORVDataSet& operator=(const TORVDataSet&) = delete;

    // A field of the type, made by the default field class of that type.
    TDataField* AddField(TFieldType type, const QString& name);
    TDataField* Adopt(std::unique_ptr<TDataField> field);
    void Remove(TDataField* field);
    TDataField* FieldByName(const QString& name) const;
    int FieldCount() const { return int(FFields.size()); }

private:
    std::vector<std::unique_ptr<TDataField>> FFields;
};

using TFieldClass = std::function<std::unique_ptr<TDataField>(const QString& name)>;
TFieldClass DefaultFieldClass(TFieldType type);
void SetDefaultFieldClass(TFieldType type, TFieldClass make);
// The program's classes for string, integer, Boolean, float, currency,
// date and time (date-time keeps the plain class).
void InstallORVFieldClasses();

} // namespace orv
