#pragma once
// A box of a form: the value as entered or calculated (normally a text),
// the typed value derived from it by the data type, rounding and display,
// its marks and its own error list. Boxes belong to a form document, which
// makes them from the definition elements and keeps them in its field list.
//
// Conversions never raise: a text that does not convert keeps its text and
// gives the box an error kind whose message ErrorText reports.
#include "formmodel/boxes/errorlist.h"
#include "formmodel/boxes/fieldconvert.h"
#include "formmodel/boxes/fieldowner.h"
#include "formmodel/layout/formtypes.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace orv {

class TFormulData;
class TSourceElement;
class TFormulField;

enum TStrikeOutField : uint8_t { sof_None, sof_Ever, sof_OnlyNull, sof_ByChar, sof_ByNullAndChar };
enum TStrikeOutType : uint8_t { sot_None, sot_Cross, sot_UpLeftDownRightLine, sot_HorzLine };

// Value holder of a box: the value record and the typed value derived from it.
struct TRFF_R {
    QVariant FValue = QString();
    QString FFormula;
    QString FValueVisible;
    int FPageNum = 0;
};
struct TRFF_R2 {
    Currency FCurrency;
    long double FFloat = 0;
    int FNumber = 0;
    double FDate = 0;
    TBits FBits;
    uint8_t FBool = 0; // 0 not yet known, 1 false, 2 true
};
struct TRFF {
    TRFF_R R;
    TRFF_R2 R2;
    void Assign(const TRFF* source) {
        if (source) {
            R = source->R;
            R2 = source->R2;
        } else {
            R = TRFF_R{};
        }
    }
    void Clear() { R = TRFF_R{}; }
};

// A change event of a box; the document plugs its handler in here.
using TFieldNotify = std::function<void(TFormulField*)>;

// Texts of Variants as the platform writes them ("True"/"False").
QString variantText(const QVariant& v);

// "12/3", or "12" without sub-symbol.
QString MakeLongSymbol(const QString& symbol, const QString& subSymbol);
// Splits at the first "/"; answers whether the symbol is not empty.
bool SplitLongSymbol(const QString& longSymbol, QString& symbol, QString& subSymbol);

class TFormulField {
public:
    TFormulField();
    virtual ~TFormulField();
    TFormulField(const TFormulField&) = delete;
    TFormulField& operator=(const TFormulField&) = delete;

    // --- identity ---
    const QString& Symbol() const { return FSymbol; }
    void SetSymbol(const QString& s) { FSymbol = s; }
    int SymbolAsInteger() const;
    void SetSymbolAsInteger(int n) { FSymbol = QString::number(n); }
    const QString& SubSymbol() const { return FSubSymbol; }
    void SetSubSymbol(const QString& s) { FSubSymbol = s; }
    QString LongSymbol() const { return MakeLongSymbol(FSymbol, FSubSymbol); }
    const QString& ExtSymbolOrg() const { return FExtSymbol; }
    // As set, else symbol, "\" and sub-symbol (the symbol alone without one).
    QString ExtSymbol() const;
    void SetExtSymbol(const QString& s);

    // --- parameters ---
    TDataType DataType() const { return Data1Type; }
    void SetDataType(TDataType t) { Data1Type = t; }
    TDataSubType DataSubType() const { return Data1SubType; }
    void SetDataSubType(TDataSubType t) { Data1SubType = t; }
    bool TruncDec = false;
    uint8_t Decimal = 0;
    double FloatRound = 0;
    bool RoundToUp = false;
    QString DateFormat;
    QString DateFormatVisible;
    bool NullVisible = false;
    bool NumNullVisible = false;
    bool NoNegativeCurrency = true;
    bool NoTab = false;
    bool Hidden = false;
    bool NoSave = false;
    bool NoUpperCase = false;
    bool NoCalc = false;
    bool SaveAll = false;
    bool IsResultField = false;
    int TabIndex = 0;
    int SubTabIndex = 0;
    QString Caption;
    QString Note;
    QString LinkSymbols;
    QString LinkSection;
    int LinkType = 0;
    QString LinkVariantId;
    QChar StrikeOutChar;
    bool Changed = false;
    bool IsValueChanged = false;
    bool Calculate() const { return FCalculate; }
    void SetCalculate(bool on);

    bool NoEdit() const; // also true when the document may not be edited
    bool NoEditOwn() const { return FNoEdit; }
    void SetNoEdit(bool on) { FNoEdit = on; }
    TStrikeOutField StrikeOut() const { return FStrikeOut; }
    void SetStrikeOut(TStrikeOutField s);
    TStrikeOutType StrikeOutType() const { return FStrikeOutType; }
    void SetStrikeOutType(TStrikeOutType t);
    const QString& HelpLink() const { return FHelpLink; }
    void SetHelpLink(const QString& link); // also to sub-fields without one
    const QString& AddendsString() const { return FAddendsString; }
    void SetAddendsString(const QString& s); // locks the value while set
    bool NoErrorValue() const { return FNoErrorValue; }
    void SetNoErrorValue(bool on);
    // Written on a check box, these reach its whole group and bits box.
    bool IsCalculated() const { return FIsCalculated; }
    void SetIsCalculated(bool on);
    bool IsCalculatedFormatMode() const { return FIsCalculatedFormatMode; }
    void SetIsCalculatedFormatMode(bool on);
    bool OnlyTestErrors() const { return FOnlyTestErrors; }
    void SetOnlyTestErrors(bool on);

    TSourceElement* Source() const { return FSource; }
    void SetSource(TSourceElement* e) { FSource = e; }
    TFormulData* FormulData() const { return Data; }
    // Defined with the form document, which is the box's owner.
    void SetFormulData(TFormulData* d);
    TFieldNotify OnChange;
    int PageNum() const { return RFF.R.FPageNum; }
    void SetPageNum(int p) { RFF.R.FPageNum = p; }

    // --- value ---
    const QVariant& Value() const { return RFF.R.FValue; }
    QString ValueText() const { return variantText(RFF.R.FValue); }
    virtual void SetValue(const QVariant& value);
    QString ValueVisible() const;
    void SetValueVisible(const QString& t);
    bool IsValueVisible() const { return FIsValueVisible; }
    const QString& Formula() const { return RFF.R.FFormula; }
    void SetFormula(const QString& f) { RFF.R.FFormula = f; }
    QString FormulaText() const;
    QString ValueSys() const;
    void SetValueSys(const QString& t);
    int DynamicLockValue = 0;

    // The amount; reading records nothing.
    Currency AsCurrency() const { return RFF.R2.FCurrency; }
    // The amount, marking a negative amount of a non-result box that may
    // not be negative with "Kwota nie może być ujemna." each time: for the
    // calculation readers that report that message.
    Currency AsCurrencyChecked();
    void SetAsCurrency(Currency c);
    long double AsFloat() const { return RFF.R2.FFloat; }
    void SetAsFloat(long double x);
    int AsNumber();
    void SetAsNumber(int n);
    double AsDate() const { return RFF.R2.FDate; }
    void SetAsDate(double d);
    TBits AsBits();
    void SetAsBits(const TBits& bits);
    TBits AsBitsVisible();
    virtual bool GetAsBoolean();
    virtual void SetAsBoolean(bool b);
    bool AsBooleanVisible();

    // --- conversions (use the box's separators and formats) ---
    Currency TextToCurrency(const QString& value, bool sysValues);
    long double TextToFloat(const QString& value, bool sysValues);
    int TextToNumber(const QString& value);
    double TextToDate(const QString& value);
    TBits TextToBits(const QString& value);
    QString FloatToText(long double x) const;
    QString CurrencyToText(Currency c) const;
    QString NumberToText(int n) const;
    QString DateToText(double d) const;
    static QString BitsToText(const TBits& bits) { return bitsToText(bits); }
    // Round in place; false (and the box's error) when the value overflows.
    bool RoundCurrency(Currency& c);
    bool RoundFloat(long double& x);
    TNumberFormat NumberFormat() const;
    TDateSpec DateSpec() const;

    void UpdateFormat();
    void UpdateVisibleFormat();
    void Clear();
    void AssignParams(const TFormulField& source);

    // --- errors ---
    TFormulError Error() const { return FError; }
    // Refused while NoErrorValue is on, except kinds fe_ValueNoComp..fe_UserTextError3.
    void SetError(TFormulError e);
    // Clears the error whatever NoErrorValue says.
    void ResetError() { FError = fe_none; }
    QString ErrorText() const;
    void SetErrorText(const QString& t) { FErrorText = t; }
    const void* ErrorSender() const { return FErrorSender; }
    void SetErrorSender(const void* s) { FErrorSender = s; }
    bool SevereError() const;
    TErrorList ExtErrors;

    // --- sub-fields ---
    TFormulField* MainField() const { return FMainField; }
    void SetMainField(TFormulField* main);
    void AddSubField(TFormulField* f);
    void RemoveSubField(TFormulField* f);
    int SubFieldCount() const { return int(m_subFields.size()); }
    TFormulField* SubField(int i) const { return m_subFields[i]; }
    int SubFieldIndexOf(const TFormulField* f) const { return int(m_subFields.indexOf(f)); }
    void MainFieldDestroyed();

    // --- check boxes of a bits box ---
    TFormulField* BitsField() const { return FBitsField; }
    void SetBitsField(TFormulField* bits);
    void AddBoolField(TFormulField* f);
    void RemoveBoolField(TFormulField* f);
    int BoolFieldCount() const { return int(m_boolFields.size()); }
    TFormulField* BoolField(int i) const;
    void BitsFieldDestroyed();

    // --- hints ---
    void AddHint(const QString& tx, const QString& idAkapitu, const QString& idGR, bool isLabelField);
    // The hint lines as AddHint made them, to hand to a box of another
    // document of the same form.
    const QStringList& HintLines() const { return HintList; }
    void SetHintLines(const QStringList& lines) { HintList = lines; }
    QString Hint() const;

    virtual void DoChanged();

protected:
    bool updateMode() const { return IsUpdateFormat; }

private:
    friend class TFormulFieldList;
    void setError(TFormulError e) {
        SetError(e);
        if (FError == e)
            FErrorSender = this;
    }
    void setGroupMark(bool TFormulField::*mark, bool on);
    void deriveTyped(const QString& text);
    void setBitsFromGroup(const TBits& bits);
    void storeTyped(const QString& text, bool isZero, bool nullVisible);

    QString FSymbol;
    QString FExtSymbol;
    TDataType Data1Type = dt_Text;
    bool FNoEdit = false;
    int32_t m_listSlot = -1; // its place in the field list's table
    QString FSubSymbol;
    TSourceElement* FSource = nullptr;
    TFormulData* Data = nullptr;
    TFieldOwner* Owner = nullptr; // the same document, as its boxes see it
    TDataSubType Data1SubType = dst_BoolInd;
    TFormulError FError = fe_none;
    QString FErrorText;
    TStrikeOutType FStrikeOutType = sot_None;
    TStrikeOutField FStrikeOut = sof_None;
    const void* FErrorSender = nullptr;
    bool FIsCalculated = false;
    TFormulField* FMainField = nullptr;
    QVector<TFormulField*> m_subFields;
    bool Destroyed = false;
    TFormulField* FBitsField = nullptr;
    bool FCalculate = false;
    bool SetValueTime = false;
    bool FOnlyTestErrors = false;
    QString FHelpLink;
    bool FIsCalculatedFormatMode = false;
    QString FAddendsString;
    bool FNoErrorValue = false;
    bool IsUpdateFormat = false;
    bool FIsValueVisible = false;
    QVariant OrgValue;
    TRFF RFF;
    // check boxes by SubTabIndex written with three digits; duplicates kept
    QMultiMap<QString, TFormulField*> m_boolFields;
    QStringList HintList;
};

// An error that stops printing and marks the box on screen: its own kind
// or one of its extra messages, other than none and information.
inline bool HasCountedError(const TFormulField& f)
{
    const auto counts = [](TFormulError e) { return e != fe_none && e != fe_UserTextError0; };
    if (counts(f.Error()))
        return true;
    for (int i = 0; i < f.ExtErrors.Count(); ++i)
        if (counts(f.ExtErrors.Item(i).err))
            return true;
    return false;
}

} // namespace orv
