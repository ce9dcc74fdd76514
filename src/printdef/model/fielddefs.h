/*
 * Declares the field kinds of a form, from the common base through text, numbers and dates to
 * check boxes and their groups, together with the list that owns them. A field refers to other
 * fields by ID and resolves them through the list it sits in, so these lookups work once the field
 * has been added. Loading fills the private members through AddParamValues and the virtual
 * AddKindValue. Definitions hold rules, not document values; CreateDataField makes the value
 * object that belongs to a document.
 */
#pragma once
// Field definitions of a print definition (FIELDSDEF): the box number, the
// elements that show it and the typing rules of its kind.
#include "printdef/model/afi2basic.h"

#include "foundation/money/currency.h"

#include <QDate>

namespace orv::afi2 {

class TAFI2CustomFieldData;
class TAFI2CustomFormulData;
class TAFI2DataFieldsDefinitions;

// Links a field to one element that shows it. Entries loaded from the XML are not temporary; the
// caller of AddGraphicElementID decides for those added later.
struct TRGraphicElementsID {
    int ID = 0;
    bool Temporary = false;
};

// Base of the field kinds. A new kind overrides AddKindValue for its own numbers, CreateDataField
// if documents keep a value for it, and the sub-field methods if it groups other fields.
class TAFI2FieldDefinition : public TAFI2BasicComponent {
public:
    bool LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node) override;
    bool AddParamValues(const QString& symbol, const TVariants& values) override;

    const QString& Symbol() const { return FSymbol; }
    const QString& DisplaySymbol() const { return FDisplaySymbol; }
    const QString& Caption() const { return FCaption; }
    bool NoEditing() const { return FNoEditing; }

    int AddGraphicElementID(int id, bool temporary);
    int GetGraphicElementID(int index) const;
    int GraphicElementCount() const { return static_cast<int>(FGraphicElementsID.size()); }
    bool GraphicElementIDRemove(int id);

    // 0 stands for a field that belongs to no other; a boolean field returns the ID of its bits
    // field.
    virtual int MainFieldID() const { return 0; }
    TAFI2FieldDefinition* MainField() const;
    // These defaults describe a field without parts. A kind that overrides the count must override
    // GetSubFieldID and IndexOfSubField to match, since GetSubField and the element index combine
    // them.
    virtual int SubFieldCount() const { return 0; }
    virtual int GetSubFieldID(int /*index*/) const { return 0; }
    TAFI2FieldDefinition* GetSubField(int index) const;
    virtual int IndexOfSubField(int /*subFieldID*/) const { return -1; }
    // The document's empty value of this kind (null for kinds without one).
    virtual TAFI2CustomFieldData* CreateDataField(TAFI2CustomFormulData* /*formulData*/) { return nullptr; }

    // The field list the definition sits in (set when loaded into it).
    TAFI2DataFieldsDefinitions* DataFieldsDefinitions() const { return FFields; }
    // Called by the owning list in Add and, with null, in Clear. Setting it by hand does not put
    // the field into a list.
    void SetDataFieldsDefinitions(TAFI2DataFieldsDefinitions* f) { FFields = f; }
    TAFI2FieldDefinition* GetDataFieldByID(int id) const;

protected:
    // The kind's own keys; false for a key it does not keep.
    virtual bool AddKindValue(int /*id*/, const TVariants& /*values*/) { return false; }
    // Uses the class of the actual object, so one name can give different numbers in different
    // kinds. 0 means the name is not registered for it.
    int valueID(const QString& symbol) const { return AFI2DesignRegister().ValueIDByName(ClassRef(), symbol); }

private:
    QString FSymbol, FDisplaySymbol, FCaption, FSubType;
    bool FNoEditing = false;
    std::vector<TRGraphicElementsID> FGraphicElementsID;
    // Not counted as a reference: the list owns the field, and a counted pointer back would keep
    // both alive. Null outside a list.
    TAFI2DataFieldsDefinitions* FFields = nullptr;
};

class TAFI2FieldDef : public TAFI2FieldDefinition {};

class TAFI2StringFieldDefinition : public TAFI2FieldDef {
public:
    const QString& Mask() const { return FMask; }
    int MaxLength() const { return FMaxLength; }
    TAFI2CustomFieldData* CreateDataField(TAFI2CustomFormulData* formulData) override;

protected:
    bool AddKindValue(int id, const TVariants& values) override;

private:
    QString FMask;
    int FMaxLength = 0;
};

// Common part of the numeric kinds; it keeps the thousands separator, while the limits sit in the
// derived classes because their types differ.
class TAFI2NumericFieldDefinition : public TAFI2FieldDef {
public:
    const QString& ThousandChar() const { return FThousandChar; }
    void SetThousandChar(const QString& c) { FThousandChar = c; }

protected:
    bool AddKindValue(int id, const TVariants& values) override;

private:
    QString FThousandChar;
};

class TAFI2OrdinalFieldDefinition : public TAFI2NumericFieldDefinition {
public:
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    TAFI2CustomFieldData* CreateDataField(TAFI2CustomFormulData* formulData) override;

protected:
    bool AddKindValue(int id, const TVariants& values) override;

private:
    // Both limits start at 0, so a definition that gives no limits cannot be told apart from one
    // that gives 0 for both.
    int FMin = 0, FMax = 0;
};

// Adds the decimal separator, the number of decimals and the rounding rules shared by currency and
// float fields.
class TAFI2RealFieldDefinition : public TAFI2NumericFieldDefinition {
public:
    const QString& DecimalChar() const { return FDecimalChar; }
    void SetDecimalChar(const QString& c) { FDecimalChar = c; }
    int Dec() const { return FDec; }
    // Holds the number of decimals within 0 to 10 whatever the caller passes, so readers of Dec
    // can rely on that range.
    void SetDec(int d) { FDec = std::clamp(d, 0, 10); }
    double Round() const { return FRound; }
    TAFI2RoundType RoundType() const { return FRoundType; }
    // The code as it was read, which may lie outside 0 to 3; RoundType then still shows the last
    // valid choice.
    int RoundTypeCode() const { return FRoundTypeCode; }

protected:
    bool AddKindValue(int id, const TVariants& values) override;

private:
    QString FDecimalChar;
    int FDec = 0;
    double FRound = 0;
    TAFI2RoundType FRoundType = TAFI2RoundType::rt_Nearest;
    int FRoundTypeCode = 0;
};

class TAFI2CurrencyFieldDefinition : public TAFI2RealFieldDefinition {
public:
    Currency Min() const { return FMin; }
    Currency Max() const { return FMax; }
    TAFI2CustomFieldData* CreateDataField(TAFI2CustomFormulData* formulData) override;

protected:
    bool AddKindValue(int id, const TVariants& values) override;

private:
    // Kept as Currency, so that limits of an amount are not stored as binary fractions.
    Currency FMin, FMax;
};

class TAFI2FloatFieldDefinition : public TAFI2RealFieldDefinition {
public:
    long double Min() const { return FMin; }
    long double Max() const { return FMax; }
    TAFI2CustomFieldData* CreateDataField(TAFI2CustomFormulData* formulData) override;

protected:
    bool AddKindValue(int id, const TVariants& values) override;

private:
    long double FMin = 0, FMax = 0;
};

class TAFI2DateFieldDefinition : public TAFI2FieldDef {
public:
    const QString& DateChar() const { return FDateChar; }
    const QString& DateFormat() const { return FDateFormat; }
    void SetDateChar(const QString& c) { FDateChar = c; }
    void SetDateFormat(const QString& f) { FDateFormat = f; }
    TAFI2CustomFieldData* CreateDataField(TAFI2CustomFormulData* formulData) override;

protected:
    bool AddKindValue(int id, const TVariants& values) override;

private:
    QString FDateChar, FDateFormat;
    // A default QDate is invalid, so a limit that was not given can be recognised, unlike the zero
    // limits of the numeric kinds.
    QDate FMin, FMax;
};

// A single check box. It does not override CreateDataField, so binding a document creates no value
// for it; the bits field it points to has one.
class TAFI2BooleanFieldDefinition : public TAFI2FieldDef {
public:
    int Group() const { return FGroup; }
    int BitsFieldID() const { return FBitsFieldID; }
    int MainFieldID() const override { return FBitsFieldID; }

protected:
    bool AddKindValue(int id, const TVariants& values) override;

private:
    int FGroup = 0, FBitsFieldID = 0;
};

// A group of check boxes held as an ordered list of field IDs. The generic sub-field methods map
// onto that list, so code working with the base class can walk the group without knowing this
// kind.
class TAFI2BitsFieldDefinition : public TAFI2FieldDef {
public:
    int BoolFieldCount() const { return static_cast<int>(FBoolFields.size()); }
    int BoolFieldID(int index) const;
    // Writing outside the list raises "Przekoczenie zakresu.".
    void SetBoolFieldID(int index, int id);
    int SubFieldCount() const override { return BoolFieldCount(); }
    int GetSubFieldID(int index) const override { return BoolFieldID(index); }
    int IndexOfSubField(int subFieldID) const override;
    TAFI2CustomFieldData* CreateDataField(TAFI2CustomFormulData* formulData) override;

protected:
    bool AddKindValue(int id, const TVariants& values) override;

private:
    std::vector<int> FBoolFields;
};

// FIELDSDEF: the field definitions in order, with the index from element ID
// to field built on first use.
class TAFI2DataFieldsDefinitions : public TAFI2BasicComponent {
public:
    ~TAFI2DataFieldsDefinitions() override;
    bool LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node) override;
    void AddErr(const QString& errText) override;

    int Count() const { return static_cast<int>(FFieldList.size()); }
    // Bounds are checked by at(), which throws std::out_of_range; FieldByID answers with null when
    // nothing is found.
    TAFI2FieldDefinition* GetFieldDefinition(int index) const { return FFieldList.at(index); }
    TAFI2FieldDefinition* FieldByID(int id) const;
    TAFI2FieldDefinition* GetFieldByElementID(int elementID);
    // Takes a reference of its own, so the caller's reference, if it has one, remains the caller's
    // to release.
    void Add(TAFI2FieldDefinition* field);
    void Clear() override;
    // Where loading messages go (the design).
    TAFI2Basic* ErrorSink = nullptr;

private:
    void indexField(TAFI2FieldDefinition* f, int depth);
    // One counted reference per entry, in the order of the XML.
    std::vector<TAFI2FieldDefinition*> FFieldList;
    // Bare pointers into FFieldList's objects, valid just as long as the list holds them.
    QHash<int, TAFI2FieldDefinition*> FFieldListForElements;
};

void RegisterFieldDefinitionClasses(TAFI2ClassesRegister& reg);

} // namespace orv::afi2
