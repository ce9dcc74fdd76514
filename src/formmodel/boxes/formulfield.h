#pragma once
// A box of a form: the value as entered or calculated (normally a text),
// the typed value derived from it by the data type, rounding and display,
// its marks and its own error list. Boxes belong to a form document, which
// makes them from the definition elements and keeps them in its field list.
//
// Conversions never raise: a text that does not convert keeps its text and
// gives the box an error kind whose message ErrorText reports.
#include "formmodel/boxes/checkboxmap.h"
#include "formmodel/boxes/errorlist.h"
#include "formmodel/boxes/fieldconvert.h"
#include "formmodel/boxes/fieldowner.h"
#include "formmodel/boxes/sharedtext.h"
#include "formmodel/layout/formtypes.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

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
};
struct TRFF_R2 {
    long double FFloat = 0;
    Currency FCurrency;
    double FDate = 0;
    int FNumber = 0;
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

// A text most boxes leave empty: a pointer, the text made on the first
// write of a non-empty one. It reads as the QString it holds.
class TRareText {
public:
    TRareText() = default;
    TRareText(const TRareText& other) { *this = other.str(); }
    TRareText& operator=(const TRareText& other) {
        if (this != &other)
            *this = other.str();
        return *this;
    }
    TRareText& operator=(const QString& text) {
        if (text.isEmpty())
            m_text.reset();
        else if (m_text)
            *m_text = text;
        else
            m_text = std::make_unique<QString>(text);
        return *this;
    }
    const QString& str() const { return m_text ? *m_text : none(); }
    operator const QString&() const { return str(); }
    bool isEmpty() const { return !m_text; }
    qsizetype size() const { return str().size(); }
    void clear() { m_text.reset(); }
    friend bool operator==(const TRareText& a, const QString& b) { return a.str() == b; }
    friend bool operator==(const TRareText& a, QLatin1StringView b) { return a.str() == b; }
    friend QString operator+(const QString& a, const TRareText& b) { return a + b.str(); }
    friend QString operator+(const TRareText& a, const QString& b) { return a.str() + b; }

private:
    static const QString& none();
    std::unique_ptr<QString> m_text;
};

// A change event of a box; the document plugs its handler in here. Copies
// share one handler, so the boxes of a document hold one pointer each.
class TFieldNotify {
public:
    TFieldNotify() = default;
    TFieldNotify(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TFieldNotify> &&
                                                std::is_invocable_v<F&, TFormulField*>>>
    TFieldNotify(F&& handler) : m_node(new Node{{1}, std::function<void(TFormulField*)>(std::forward<F>(handler))}) {}
    TFieldNotify(const TFieldNotify& other) : m_node(other.m_node) {
        if (m_node)
            m_node->refs.fetch_add(1, std::memory_order_relaxed);
    }
    TFieldNotify& operator=(const TFieldNotify& other) {
        TFieldNotify copy(other);
        std::swap(m_node, copy.m_node);
        return *this;
    }
    ~TFieldNotify() {
        if (m_node && m_node->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete m_node;
    }
    explicit operator bool() const { return m_node && m_node->handler; }
    void operator()(TFormulField* f) const { m_node->handler(f); }

private:
    struct Node {
        std::atomic<int> refs;
        std::function<void(TFormulField*)> handler;
    };
    Node* m_node = nullptr;
};

// Texts of Variants as the platform writes them ("True"/"False").
QString variantText(const QVariant& v);

// "12/3", or "12" without sub-symbol.
QString MakeLongSymbol(const QString& symbol, const QString& subSymbol);
// Splits at the first "/"; answers whether the symbol is not empty.
bool SplitLongSymbol(const QString& longSymbol, QString& symbol, QString& subSymbol);
// Box number of a symbol: its leading ASCII digits, 0 when none or above 65535.
uint16_t BoxNumberOf(const QString& symbol);

class TFormulField {
public:
    TFormulField();
    virtual ~TFormulField();
    TFormulField(const TFormulField&) = delete;
    TFormulField& operator=(const TFormulField&) = delete;
    // Boxes come from slabs of their own (fieldpool.cpp): a set makes and
    // frees thousands of them at once.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // --- identity ---
    const QString& Symbol() const { return FSymbol; }
    void SetSymbol(const QString& s) {
        FSymbol = s;
        FBoxNumber = BoxNumberOf(s);
    }
    // BoxNumberOf(Symbol()), kept: the calculators ask it at every entry.
    uint16_t BoxNumber() const { return FBoxNumber; }
    int SymbolAsInteger() const;
    void SetSymbolAsInteger(int n) { SetSymbol(QString::number(n)); }
    const QString& SubSymbol() const { return FSubSymbol; }
    void SetSubSymbol(const QString& s) { FSubSymbol = s; }
    QString LongSymbol() const { return MakeLongSymbol(FSymbol, FSubSymbol); }
    const QString& ExtSymbolOrg() const { return FExtSymbol.get(); }
    // As set, else symbol, "\" and sub-symbol (the symbol alone without one).
    QString ExtSymbol() const;
    void SetExtSymbol(const QString& s);

    // --- parameters ---
    TDataType DataType() const { return Data1Type; }
    void SetDataType(TDataType t) { Data1Type = t; }
    TDataSubType DataSubType() const { return Data1SubType; }
    void SetDataSubType(TDataSubType t) { Data1SubType = t; }
    TSharedText DateFormat;
    TSharedText DateFormatVisible;
    TRareText Caption;
    TRareText Note;
    TRareText LinkSymbols;
    TRareText LinkSection;
    TRareText LinkVariantId;
    double FloatRound = 0;
    int TabIndex = 0;
    int SubTabIndex = 0;
    int LinkType = 0;
    int DynamicLockValue = 0;
    QChar StrikeOutChar;
    uint8_t Decimal = 0;
    // Flags packed in bits: a set holds thousands of boxes.
    bool TruncDec : 1 = false;
    bool RoundToUp : 1 = false;
    bool NullVisible : 1 = false;
    bool NumNullVisible : 1 = false;
    bool NoNegativeCurrency : 1 = true;
    bool NoTab : 1 = false;
    bool Hidden : 1 = false;
    bool NoSave : 1 = false;
    bool NoUpperCase : 1 = false;
    bool NoCalc : 1 = false;
    bool SaveAll : 1 = false;
    bool IsResultField : 1 = false;
    bool Changed : 1 = false;
    bool IsValueChanged : 1 = false;
    bool Calculate() const { return FCalculate; }
    void SetCalculate(bool on);

    bool NoEdit() const; // also true when the document may not be edited
    bool NoEditOwn() const { return FNoEdit; }
    void SetNoEdit(bool on) { FNoEdit = on; }
    TStrikeOutField StrikeOut() const { return FStrikeOut; }
    void SetStrikeOut(TStrikeOutField s);
    TStrikeOutType StrikeOutType() const { return FStrikeOutType; }
    void SetStrikeOutType(TStrikeOutType t);
    const QString& HelpLink() const { return FHelpLink.get(); }
    void SetHelpLink(const QString& link); // also to sub-fields without one
    const QString& AddendsString() const { return m_rare ? m_rare->addendsString : noText(); }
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
    int PageNum() const { return FPageNum; }
    void SetPageNum(int p) { FPageNum = p; }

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

    // The amount; reading records nothing.
    Currency AsCurrency() const { return RFF.R2.FCurrency; }
    // The amount, marking a negative amount of a non-result box that may
    // not be negative with "Kwota nie może być ujemna." each time: for the
    // calculation readers that report that message.
    Currency AsCurrencyChecked();
    void SetAsCurrency(Currency c);
    // On (the default), an amount whose shown text reads back as the amount
    // itself is stored without reading that text again; off, every shown
    // amount is read back as a typed one is. For comparing the two.
    static void SetStoreShownAmountsDirectly(bool on);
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
    void SetErrorText(const QString& t) {
        if (m_rare || !t.isEmpty())
            rare().errorText = t;
    }
    const void* ErrorSender() const { return m_rare ? m_rare->errorSender : nullptr; }
    void SetErrorSender(const void* s) {
        if (m_rare || s)
            rare().errorSender = s;
    }
    bool SevereError() const;
    TErrorList ExtErrors;

    // --- sub-fields ---
    TFormulField* MainField() const { return FMainField; }
    void SetMainField(TFormulField* main);
    void AddSubField(TFormulField* f);
    void RemoveSubField(TFormulField* f);
    int SubFieldCount() const { return m_rare ? int(m_rare->subFields.size()) : 0; }
    TFormulField* SubField(int i) const { return m_rare->subFields[i]; }
    int SubFieldIndexOf(const TFormulField* f) const { return m_rare ? int(m_rare->subFields.indexOf(f)) : -1; }
    void MainFieldDestroyed();

    // --- check boxes of a bits box ---
    TFormulField* BitsField() const { return FBitsField; }
    void SetBitsField(TFormulField* bits);
    void AddBoolField(TFormulField* f);
    void RemoveBoolField(TFormulField* f);
    int BoolFieldCount() const { return m_rare ? int(m_rare->boolFields.size()) : 0; }
    TFormulField* BoolField(int i) const;
    void BitsFieldDestroyed();

    // --- hints ---
    void AddHint(const QString& tx, const QString& idAkapitu, const QString& idGR, bool isLabelField);
    // The hint lines as AddHint made them, to hand to a box of another
    // document of the same form.
    const QStringList& HintLines() const { return HintList.get(); }
    void SetHintLines(const QStringList& lines) { HintList = lines; }
    QString Hint() const;

    virtual void DoChanged();

protected:
    bool updateMode() const { return IsUpdateFormat; }

private:
    friend class TFormulFieldList;
    // What few boxes have: an error's own text and sender, addends, the
    // boxes hanging on this one. Made on the first write.
    struct Rare {
        QString errorText;
        const void* errorSender = nullptr;
        QString addendsString;
        QVector<TFormulField*> subFields;
        // check boxes by SubTabIndex; duplicates kept
        TCheckBoxMap boolFields;
        TBits bits; // the typed value of a bits box
    };
    Rare& rare() {
        if (!m_rare)
            m_rare = std::make_unique<Rare>();
        return *m_rare;
    }
    static const QString& noText();
    const QString& errorText() const { return m_rare ? m_rare->errorText : noText(); }
    const TBits& bitsValue() const;
    void setBitsValue(const TBits& bits) {
        if (m_rare || bits.any())
            rare().bits = bits;
    }
    // The pass marks that setGroupMark spreads over a group.
    enum GroupMark : uint8_t { kIsCalculated, kIsCalculatedFormatMode, kOnlyTestErrors };
    bool groupMark(GroupMark m) const;
    void putGroupMark(GroupMark m, bool on);
    void setError(TFormulError e) {
        SetError(e);
        if (FError == e)
            SetErrorSender(this);
    }
    void setGroupMark(GroupMark mark, bool on);
    void deriveTyped(const QString& text);
    void setBitsFromGroup(const TBits& bits);
    void storeTyped(const QString& text, bool isZero, bool nullVisible);
    // SetValue; an amount box takes `read` (when given) as what its text reads as.
    void storeValue(const QVariant& value, const Currency* read);
    // The shown text of an amount, and whether this box reads that text back
    // as the amount itself.
    QString currencyText(Currency c, bool& readsBack) const;

    QString FSymbol;
    QString FSubSymbol;
    TSharedText FExtSymbol;
    TSourceElement* FSource = nullptr;
    TFormulData* Data = nullptr;
    TFieldOwner* Owner = nullptr; // the same document, as its boxes see it
    TFormulField* FMainField = nullptr;
    TFormulField* FBitsField = nullptr;
    std::unique_ptr<Rare> m_rare;
    TSharedText FHelpLink;
    TSharedTextList HintList;
    QVariant OrgValue;
    int32_t m_listSlot = -1; // its place in the field list's table
    int FPageNum = 0;        // the page belongs to the form, not to the value
    TDataType Data1Type = dt_Text;
    TDataSubType Data1SubType = dst_BoolInd;
    TFormulError FError = fe_none;
    TStrikeOutType FStrikeOutType = sot_None;
    TStrikeOutField FStrikeOut = sof_None;
    bool SetValueTime = false; // a store is under way
    bool FNoEdit : 1 = false;
    bool FIsCalculated : 1 = false;
    bool Destroyed : 1 = false;
    bool FCalculate : 1 = false;
    bool FOnlyTestErrors : 1 = false;
    bool FIsCalculatedFormatMode : 1 = false;
    bool FNoErrorValue : 1 = false;
    bool IsUpdateFormat : 1 = false;
    bool FIsValueVisible : 1 = false;
    uint16_t FBoxNumber = 0; // in the padding before RFF
    TRFF RFF;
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
