#pragma once
// The schema model of one e-filed declaration: a tree of model classes for
// elements, named types and the packages between them (complex content,
// sequence, choice) with occurrence bounds, facets, attributes,
// enumerations and unique constraints. It comes from the mapping's model
// file (digx.cpp) or from the XSD files (xsdreader.cpp); the builder
// (xmlbuild.cpp) walks it to write the declaration, asking its host for
// conditions and values; valuecheck.cpp tests each value against the facets.
//
// What the desktop design kept unit-wide (script lists, path stack, error
// lists, the unique register) lives in the component here, so two
// components never share state.
#include "declxml/pascal/variant.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace orv {

using pascal::Variant;

enum TXSDType : uint8_t {
    txsdString, txsdBoolean, txsdDecimal, txsdFloat, txsdDouble, txsdDuration, txsdDateTime, txsdTime,
    txsdDate, txsdGYearMonth, txsdGYear, txsdGMonthDay, txsdGDay, txsdGMonth, txsdHexBinary,
    txsdBase64Binary, txsdAnyUri, txsdQName, txsdNOTATION, txsdNormalizedString, txsdToken, txsdLanguage,
    txsdIDREFS, txsdENTITIES, txsdNMTOKEN, txsdNMTOKENS, txsdName, txsdNCName, txsdID, txsdIDREF,
    txsdENTITY, txsdInteger, txsdNonPositiveInteger, txsdNegativeInteger, txsdLong, txsdInt, txsdShort,
    txsdByte, txsdNonNegativeInteger, txsdUnsignedLong, txsdUnsignedInt, txsdUnsignedShort,
    txsdUnsignedByte, txsdPositiveInteger, txsdanySimpleType, txsdanyType, txsd1type,
};

enum TWhiteSpaces : uint8_t { ws_preserve, ws_replace, ws_collapse };
enum TClearUniqeObject : uint8_t { cuoNoClear, cuoOwns, cuoAll };

// "Deklaracja.Podmiot1.etd:OsobaFizyczna" -> "Deklaracja.Podmiot1.OsobaFizyczna"
QString StripPrefixes(const QString& path);
TXSDType XSDTypeIndex(const QString& name);
QString XSDTypeName(TXSDType t);
// "1", "3.5" as a value of the kind (2, 3, 16-21 integer; 4-6 double
// with "."; 256, 258 text); throws for another kind.
Variant TextToValue(const QString& text, uint16_t kind);

class TORVXSDXML;
class TXSDClass;

class TMainObj {
public:
    explicit TMainObj(TORVXSDXML* owner) : FXSDXML(owner) {}
    virtual ~TMainObj() = default;
    virtual QString ClassCode() const { return QStringLiteral("itm"); }
    TORVXSDXML* FXSDXML;
};

class TXSDAttribute : public TMainObj {
public:
    using TMainObj::TMainObj;
    QString ClassCode() const override { return QStringLiteral("c2"); }
    int FReferenceCounter = 1;
    Variant FDefault = Variant::null();
    Variant FFixed = Variant::null();
    QString FName;
    bool FUse = false;
    TXSDType FType = txsd1type;
};

class TXSDRestriction : public TMainObj {
public:
    using TMainObj::TMainObj;
    QString ClassCode() const override { return QStringLiteral("c6"); }
    int FReferenceCounter = 1;
    QStringList FPattern;
    TWhiteSpaces FWhiteSpaces = ws_preserve;
};

class TXSDEnumeration : public TMainObj {
public:
    using TMainObj::TMainObj;
    QString ClassCode() const override { return QStringLiteral("c5"); }
    Variant FValue;
    QString FDocumentation;
};

class TXSDUnique : public TMainObj {
public:
    using TMainObj::TMainObj;
    QString ClassCode() const override { return QStringLiteral("c7"); }
    QString FName, FParentFulTitle, FSelector;
    QStringList FFields;
};

// Lists of keyed model objects in order (a string list with objects).
template <typename T>
using TKeyedList = QVector<std::pair<QString, T*>>;

using TGetValueEvent = std::function<void(TXSDClass* sender, const QString& valueDef, uint16_t typeVar,
                                          int itemIndex, bool& use, Variant& value)>;
using TGetConditionEvent = std::function<void(TXSDClass* sender, const QString& condition, int itemIndex, bool& use)>;
using TErrorsEvent = std::function<void(TXSDClass* sender, const QString& name, TXSDClass* element, int itemIndex,
                                        const QStringList& errors)>;
// A schema file by its location; false when the host has none.
using TGetStreamEvent = std::function<bool(const QString& url, QByteArray& data)>;

struct XmlOutNode;

class TXSDClass : public TMainObj {
public:
    explicit TXSDClass(TORVXSDXML* owner);
    QString ClassCode() const override { return QStringLiteral("c3"); }

    bool AddAtribute(TXSDAttribute* a);
    bool AddChild(TXSDClass* c);
    bool AddEnumerateElement(TXSDEnumeration* e);
    QString FullTitle() const;
    QString NodeName() const { return FTitle.isEmpty() ? FName : FTitle; }
    QString Ref2() const { return FRef.isEmpty() ? FRef2 : FRef; }
    int ChildCount() const { return int(FChildList.size()); }
    TXSDClass* GetChild(int i) const { return FChildList[i].second; }
    void SetVersion(uint8_t v);
    void SetMaxCount(int n);
    void SetEvents(const TGetValueEvent& v, const TGetConditionEvent& c);
    // Copies of the type's lists and marks (an element made from a class).
    void CopyFrom(const TXSDClass& src);

    TXSDClass* FParentElement = nullptr;
    TKeyedList<TXSDAttribute> FAttributeList; // sorted by name
    TKeyedList<TXSDClass> FChildList;
    Variant FDefault = Variant::null();
    Variant FFixed = Variant::null();
    TKeyedList<TXSDEnumeration> FEnumerations;
    bool FIsChoicePackage = false, FChoiceUse = false, FIsComplexElement = false, FIsSequencePackage = false,
         FIsSimpleContent = false, FIsSimpleType = false, FIsExtension = false, FMixed = false;
    int FMaxOccurs = -1, FMinOccurs = -1;
    Variant FMinInclusive, FMaxInclusive, FMinExclusive, FMaxExclusive; // Empty: not given
    int FMinLength = -1, FMaxLength = -1, FLength = -1, FTotalDigits = -1, FFractionDigits = -1;
    QString FName, FTitle;
    TXSDRestriction* FRestriction = nullptr;
    TKeyedList<TXSDUnique>* FUniqueList = nullptr;
    std::unique_ptr<TKeyedList<TXSDUnique>> FUniqueOwned;
    QString FDocumentation, FType, FXSDType, FRef, FRef2;
    TXSDType FBaseType = txsd1type;
    QString FPrzestrzenNazw;
    int FReferenceCounter = 1;
    TGetValueEvent FOnGetValue;
    TGetConditionEvent FOnGetCondition;
    uint8_t FVersion = 0;
    int FMaxCount = 0;
    bool FDodany = false;

    // Set by the builder for the document element.
    QString FGetValueName, FxmlAtr;
    bool IsDocumentElement = false;

    TKeyedList<TXSDUnique>& UniqueList();
};

// The document element is a class like any other, marked as such.
using TXSDElement = TXSDClass;

class TORVXSDXML {
public:
    TORVXSDXML();
    ~TORVXSDXML();
    TORVXSDXML(const TORVXSDXML&) = delete;
    TORVXSDXML& operator=(const TORVXSDXML&) = delete;

    template <typename T>
    T* make() {
        auto p = std::make_unique<T>(this);
        T* raw = p.get();
        FAllElements.push_back(std::move(p));
        return raw;
    }
    TXSDClass* NewClass();

    bool LoadXSD(const QString& fileName) { FFileName = fileName; return true; }
    // Reads the schema files when the mapping brought no model; with
    // createXML the generated XML. Throws on an unreadable main schema.
    QString ValidateXSD(bool createXML, TClearUniqeObject clear);
    QString GetList1(const QString& typeName) const;
    // Model file (the DIGX ObjectModel) and the DIGX text itself; throw
    // std::runtime_error with the Polish message.
    void LoadDigXFromStream(const QByteArray& data);
    QByteArray SaveModelToXml() const; // the "c1" node as text
    void LoadModelFromXml(const QByteArray& objectModelNodeXml);
    void LoadModelNode(void* objectModelNode); // an xmlNode of the ObjectModel
    // The declaration (references written twice, as the builder does).
    QString ReturnXML();
    // A loaded model serves build after build: KeepBuildStart records what
    // a build (its scripts included) may change, BackToBuildStart puts it
    // back, so each build starts from the model as loaded.
    void KeepBuildStart();
    void BackToBuildStart();
    TXSDClass* DocumentElement() const { return FDocumentElement; }

    // ---- state -----------------------------------------------------------
    int FUnboundedValue = 100;
    QString FHTTPXSDFileName, FInitialScript, FLogicalXMLBody;
    bool FUseTrim = true;
    TGetValueEvent FOnGetValue;
    TGetConditionEvent FOnGetCondition;
    TErrorsEvent FOnErrors;
    TGetStreamEvent FOnGetXSDStream;
    bool FActive = false;
    QString FTargetSpaceName, FFileName;
    QStringList FListOfFiles;
    TKeyedList<TXSDClass> FListOfXSDClass; // sorted, no duplicates
    QVector<std::pair<QString, int>> FAtrybutySchemy; // "xmlns:etd=uri", 1 once used
    QHash<QString, QString> FSciezkiPlikow;
    QStringList FRealInternalFiles;
    QString FXsdName = QStringLiteral("xsd");
    uint8_t FVersion = 0, FVersionDigx = 0;
    std::vector<std::unique_ptr<TMainObj>> FAllElements;
    TXSDClass* FDocumentElement = nullptr;

    // ---- what the design kept unit-wide ------------------------------------
    TKeyedList<TXSDUnique> UniqueRegister;
    QVector<std::pair<QString, QString>> ConditionScripts, ValueScripts;
    QHash<QString, int> ConditionIndex, ValueIndex; // lower-case key -> position
    QSet<QString> UsedPrefixes;
    QStringList PathStack;
    QString CurrentPath;
    QStringList CurrentErrors, ReportedErrors;

    // Script of a key without regard to case; nullptr when none.
    const QString* ConditionScript(const QString& key) const;
    const QString* ValueScript(const QString& key) const;
    void AddScript(bool condition, const QString& key, const QString& script);

    // ---- value checks (valuecheck.cpp) -------------------------------------
    QString ValidateElementValue(TXSDClass* c, const Variant& value, const QString& prefix, int pass);
    void AddValueError(TXSDClass* c, const Variant& value, const QString& prefix, int pass, const QString& message);
    void ReportErrors(TXSDClass* c, const QString& name, int pass);
    void FillAttributeValue(TXSDClass* owner, TXSDAttribute* a, Variant& value, int pass);
    bool CheckUniqueConstraints(const TKeyedList<TXSDUnique>& list, const QString& nsText, const QString& xml,
                                QString& report) const;
    QString GetnsList() const;

private:
    friend class XsdReader;
    friend class XmlBuilder;
    void ClearScripts();

    struct ClassStart {
        TXSDClass* c;
        bool choiceUse, isDocumentElement;
        int maxCount, maxOccurs;
        Variant minInclusive, maxInclusive;
        QString getValueName, xmlAtr;
    };
    std::vector<ClassStart> m_buildStart;
    // Paths as the builder asks them -> script (nullptr: none).
    mutable QHash<QString, const QString*> m_conditionAsked, m_valueAsked;
    bool m_useTrimAtStart = true;
};

// 64-bit bounds of the integer types; throws for another type.
qint64 GetXSDMaxInt(TXSDType t);
qint64 GetXSDMinInt(TXSDType t);
// 1 when the whole text matches the XSD regular expression, 0 when not,
// -1 when the pattern is empty or does not compile.
int RegexMatch(const QString& pattern, const QString& text);
// The value kind the builder asks for an element or attribute.
uint16_t ClassValueType(const TXSDClass* c);
uint16_t AttributeValueType(const TXSDAttribute* a);
// The five markup characters as named entities ("&amp;" ...), as checked
// values are written.
QString EscapeXmlNamed(const QString& s);
// The builder's text with each character reference decoded once: the
// declaration as it is sent.
QString DecodeReferencesOnce(const QString& xml);
// The declaration one tag a line, each element indented by its depth
// (siblings at the same depth, an element's text on its line).
QString IndentXmlText(const QString& xml);

} // namespace orv
