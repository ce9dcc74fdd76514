#pragma once
// Field values of a filled document: the typed value, the text printed for
// it, a formula text and the states that say which of them is current.
#include "printdef/model/fielddefs.h"

#include <QColor>
#include <QFont>
#include <QHash>

namespace orv::afi2 {

struct TRDefaultParams {
    QString ThousandChar, DecimalChar, DateFormat, DateChar;
};

struct TRParamForFieldData {
    QColor DataColor;
    QString FontName;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
};

enum TDataState : unsigned {
    ds_SetValueVisible = 1,
    ds_SetFormula = 2,
    ds_Modified = 4,
    ds_ModifiedVisible = 8,
    ds_Calculated = 16,
};

class TAFI2CustomFieldData;

// Named objects the host attaches to a document (not owned).
class TAFI2CustomExternalData : public TAFI2Basic {
public:
    void* GetObjects(const QString& name) const { return FObjects.value(name, nullptr); }
    void SetObjects(const QString& name, void* value) { FObjects.insert(name, value); }

private:
    QHash<QString, void*> FObjects;
};

// A document's values in insertion order, found by symbol without regard to
// case (with several, the one added last).
class TAFI2DataList {
public:
    TAFI2DataList() = default;
    TAFI2DataList(const TAFI2DataList&) = delete;
    TAFI2DataList& operator=(const TAFI2DataList&) = delete;
    ~TAFI2DataList() { Clear(); }
    int Add(TAFI2CustomFieldData* value);
    void Insert(int index, TAFI2CustomFieldData* value);
    void Delete(int index);
    int Remove(TAFI2CustomFieldData* value);
    void Clear();
    int Count() const { return static_cast<int>(FIDList.size()); }
    TAFI2CustomFieldData* GetItems(int index) const { return FIDList.at(static_cast<size_t>(index)); }
    void SetItems(int index, TAFI2CustomFieldData* value);
    int IndexOf(const TAFI2CustomFieldData* value) const;
    TAFI2CustomFieldData* ItemBySymbol(const QString& symbol) const;

private:
    std::vector<TAFI2CustomFieldData*> FIDList;
};

class TAFI2CustomFormulData : public TAFI2BasicManager {
public:
    TAFI2CustomFormulData();
    ~TAFI2CustomFormulData() override;
    // Made on first reading when empty.
    const QString& ID();
    void SetIDText(const QString& id) { FIDText = id; }
    QString FTitle, FTitleShort;
    TAFI2CustomExternalData* ExternalData() const { return FExternalData; }
    void SetExternalData(TAFI2CustomExternalData* d);
    virtual TRDefaultParams GetDefaultParams() const = 0;
    // The form definition's defaults for this document (empty without one).
    virtual TRDefaultParams DefinitionDefaultParams() const { return {}; }

private:
    QString FIDText;
    TAFI2CustomExternalData* FExternalData = nullptr;
};

class TAFI2CustomFieldData : public TAFI2Basic {
public:
    TAFI2CustomFieldData(TAFI2FieldDefinition* fieldDef, TAFI2CustomFormulData* formulData);
    ~TAFI2CustomFieldData() override;

    void AddErr(const QString& errText) override { FErrTx = errText; }
    const QString& ErrTx() const { return FErrTx; }
    const QString& Symbol() const { return FSymbol; }
    void SetSymbol(const QString& s) { FSymbol = s; }
    TAFI2FieldDefinition* FieldDef() const { return FFieldDef; }
    void SetFieldDef(TAFI2FieldDefinition* def);
    TAFI2CustomFormulData* FormulData() const { return FFormulData; }
    void SetFormulData(TAFI2CustomFormulData* d) { FFormulData = d; }
    TRParamForFieldData ParamForFieldData;

    virtual QVariant GetValue(int index) const;
    virtual QString GetValueVisible(int index);
    virtual void SetValue(int index, const QVariant& newValue);
    virtual void SetValueVisible(int index, const QString& newValue);
    virtual QString FormatValueVisible(const QVariant& value);
    QString GetFormula(int index);
    void SetFormula(int index, const QString& value);
    // The value shows as it is again, with no typed text kept.
    void ClearFormula()
    {
        FFormula.clear();
        FState &= ~unsigned(ds_SetFormula);
    }
    bool Modified() const { return (FState & (ds_Modified | ds_ModifiedVisible)) != 0; }
    void ClearModified() { FState &= ~unsigned(ds_Modified | ds_ModifiedVisible); }
    unsigned State() const { return FState; }

protected:
    void clearVisible()
    {
        FState &= ~unsigned(ds_SetValueVisible);
        FValueVisible.clear();
    }
    QVariant FValue;
    QString FValueVisible, FFormula, FErrTx, FSymbol;
    unsigned FState = 0;

private:
    TAFI2FieldDefinition* FFieldDef = nullptr;
    TAFI2CustomFormulData* FFormulData = nullptr;
};

// Loading and the keys common to every kind.
class TAFI2Data : public TAFI2CustomFieldData {
public:
    using TAFI2CustomFieldData::TAFI2CustomFieldData;
    TAFI2Data() : TAFI2CustomFieldData(nullptr, nullptr) {}
    const TAFI2ClassesRegister& ValueRegister() const override { return AFI2DataRegister(); }
    bool LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node) override;
    bool AddParamValues(const QString& symbol, const TVariants& values) override;

protected:
    virtual bool AddKindValue(int /*id*/, const QString& /*text*/) { return false; }
    TRDefaultParams defaults() const;
};

class TAFI2StringData : public TAFI2Data {
public:
    using TAFI2Data::TAFI2Data;
};

class TAFI2NumericData : public TAFI2Data {
public:
    using TAFI2Data::TAFI2Data;
    virtual QString ThousandChar() const;

protected:
    bool AddKindValue(int id, const QString& text) override;
    QString FThousandChar;
};

class TAFI2OrdinalData : public TAFI2NumericData {
public:
    using TAFI2NumericData::TAFI2NumericData;
    QVariant GetValue(int index) const override;
    QString GetValueVisible(int index) override;
    void SetValue(int index, const QVariant& newValue) override;
    QString FormatValueVisible(const QVariant& value) override;
};

class TAFI2FloatData : public TAFI2NumericData {
public:
    using TAFI2NumericData::TAFI2NumericData;
    virtual QString DecimalChar() const;
    QVariant GetValue(int index) const override;
    QString GetValueVisible(int index) override;
    void SetValue(int index, const QVariant& newValue) override;
    QString FormatValueVisible(const QVariant& value) override;

protected:
    bool AddKindValue(int id, const QString& text) override;
    virtual bool isCurrencyKind() const { return false; }
    QString FDecimalChar;
};

class TAFI2CurrencyData : public TAFI2FloatData {
public:
    using TAFI2FloatData::TAFI2FloatData;

protected:
    bool isCurrencyKind() const override { return true; }
};

class TAFI2DateTimeData : public TAFI2Data {
public:
    using TAFI2Data::TAFI2Data;
    virtual QString DateChar() const;
    virtual QString DateFormat() const;

protected:
    bool AddKindValue(int id, const QString& text) override;
    QString FDateChar, FDateFormat;
};

class TAFI2DateData : public TAFI2DateTimeData {
public:
    using TAFI2DateTimeData::TAFI2DateTimeData;
    QVariant GetValue(int index) const override;
    QString GetValueVisible(int index) override;
    void SetValue(int index, const QVariant& newValue) override;
    QString FormatValueVisible(const QVariant& value) override;
};

// One character per check box, in the order of the definition's BoolID list.
class TAFI2BitsData : public TAFI2Data {
public:
    using TAFI2Data::TAFI2Data;
    QVariant GetValue(int index) const override;
    QString GetValueVisible(int index) override;
    void SetValue(int index, const QVariant& newValue) override;
};

void RegisterFieldDataClasses(TAFI2ClassesRegister& reg);

} // namespace orv::afi2
