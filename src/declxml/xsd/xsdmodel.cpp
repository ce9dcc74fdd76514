/*
 * Builds, copies and resets the in-memory schema model and maps its types, values and output text.
 * The component owns the objects created through make, while classes link to attributes, children
 * and restrictions by raw pointers that CopyFrom may share between classes. Scripts are found
 * through a cache that has to be emptied whenever their lists change. For repeated builds,
 * KeepBuildStart must run on the loaded model before BackToBuildStart can restore it. The free
 * functions at the end choose value kinds and turn the built text into its sent and its readable
 * form.
 */
#include "declxml/xsd/xsdmodel.h"

#include "foundation/text/formatsettings.h"

#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace orv {

using namespace pascal;

namespace {

// Indexed by TXSDType, so the order must follow the enum. Position 46 answers for txsd1type and
// repeats anyType.
const char* const kTypeNames[] = {
    "string", "boolean", "decimal", "float", "double", "duration", "dateTime", "time", "date", "gYearMonth",
    "gYear", "gMonthDay", "gDay", "gMonth", "hexBinary", "base64Binary", "anyURI", "QName", "NOTATION",
    "normalizedString", "token", "language", "IDREFS", "ENTITIES", "NMTOKEN", "NMTOKENS", "Name", "NCName",
    "ID", "IDREF", "ENTITY", "integer", "nonPositiveInteger", "negativeInteger", "long", "int", "short", "byte",
    "nonNegativeInteger", "unsignedLong", "unsignedInt", "unsignedShort", "unsignedByte", "positiveInteger",
    "anySimpleType", "anyType", "anyType", "timeDuration",
};

// The binary search needs a list sorted without regard to case, and inserting at the position
// found keeps it so. A key already present, even in another case, leaves the list unchanged and
// gives false.
template <typename T>
bool insertSorted(TKeyedList<T>& list, const QString& key, T* obj) {
    const auto pos = std::lower_bound(list.begin(), list.end(), key, [](const auto& e, const QString& k) {
        return QString::compare(e.first, k, Qt::CaseInsensitive) < 0;
    });
    if (pos != list.end() && QString::compare(pos->first, key, Qt::CaseInsensitive) == 0)
        return false;
    list.insert(pos, {key, obj});
    return true;
}

} // namespace

QString StripPrefixes(const QString& path) {
    if (!path.contains(u':'))
        return path;
    QString out;
    out.reserve(path.size());
    qsizetype segStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        if (c == u'.') {
            out += c;
            segStart = out.size();
        } else if (c == u':') {
            // A colon cuts out back to the start of the current segment. In "a:B.c:D" the first
            // colon cuts to 0, the dot sets segStart to 2, and the second colon cuts "B.c" to
            // "B.", giving "B.D".
            out.truncate(segStart);
        } else {
            out += c;
        }
    }
    return out;
}

// The position of the matching name is the enum value: "xs:int" loses its prefix and matches
// position 35, txsdInt. The loop stops at 45, so txsd1type is never returned, and an unknown name
// counts as txsdanyType.
TXSDType XSDTypeIndex(const QString& name) {
    const QString n = StripPrefixes(name);
    for (int i = 0; i <= 45; ++i)
        if (n.compare(QLatin1String(kTypeNames[i]), Qt::CaseInsensitive) == 0)
            return TXSDType(i);
    return txsdanyType;
}

QString XSDTypeName(TXSDType t) { return QString::fromLatin1(kTypeNames[int(t) <= 46 ? int(t) : 45]); }

// Text that does not parse as a number becomes 0 without an error. Numbers are trimmed first; text
// kinds keep their spaces.
Variant TextToValue(const QString& text, uint16_t kind) {
    switch (kind) {
    case 2: case 3: case 16: case 17: case 18: case 19: case 20: case 21: {
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        return Variant(ok ? v : 0);
    }
    case 4: case 5: case 6: {
        long double x = 0;
        return Variant(tryStrToFloat(text.trimmed(), x, u'.') ? static_cast<double>(x) : 0.0);
    }
    case 256: case 258:
        return Variant(text);
    default:
        throw std::runtime_error("Brak definicji konwersji typu");
    }
}

TXSDClass::TXSDClass(TORVXSDXML* owner) : TMainObj(owner) {}

bool TXSDClass::AddAtribute(TXSDAttribute* a) {
    insertSorted(FAttributeList, a->FName, a);
    return true;
}

// Children keep the order in which they were added. A titled child whose key is already present is
// skipped, with case counting; untitled ones are appended even when FName repeats.
bool TXSDClass::AddChild(TXSDClass* c) {
    const QString key = c->FTitle.isEmpty() ? c->FName : c->FTitle;
    if (!c->FTitle.isEmpty())
        for (const auto& e : FChildList)
            if (e.first == key)
                return true;
    FChildList.push_back({key, c});
    return true;
}

bool TXSDClass::AddEnumerateElement(TXSDEnumeration* e) {
    FEnumerations.push_back({QString::number(FEnumerations.size() - 1), e});
    return true;
}

QString TXSDClass::FullTitle() const {
    return FPrzestrzenNazw.isEmpty() ? FTitle : FPrzestrzenNazw + u':' + FTitle;
}

void TXSDClass::SetVersion(uint8_t v) {
    for (TXSDClass* c = this; c; c = c->FParentElement)
        c->FVersion = v;
}

// Only a limit standing at the unbounded value moves: with that value at 100, n = 250 raises
// FMaxOccurs from 100 to 250, while a limit of 5 stays 5.
void TXSDClass::SetMaxCount(int n) {
    FMaxCount = n;
    if (FXSDXML && n > FMaxOccurs && FMaxOccurs == FXSDXML->FUnboundedValue)
        FMaxOccurs = n;
}

void TXSDClass::SetEvents(const TGetValueEvent& v, const TGetConditionEvent& c) {
    FOnGetValue = v;
    FOnGetCondition = c;
    for (const auto& ch : FChildList)
        ch.second->SetEvents(v, c);
}

TKeyedList<TXSDUnique>& TXSDClass::UniqueList() {
    if (!FUniqueList) {
        FUniqueOwned = std::make_unique<TKeyedList<TXSDUnique>>();
        FUniqueList = FUniqueOwned.get();
    }
    return *FUniqueList;
}

// A shallow copy: the lists are new but point to the same attributes, children and restriction,
// whose counters go up by one. A later change to a shared child therefore shows in both classes.
// FParentElement, FChoiceUse, FMaxCount and FVersion are not copied.
void TXSDClass::CopyFrom(const TXSDClass& s) {
    FAttributeList = s.FAttributeList;
    for (auto& a : FAttributeList)
        ++a.second->FReferenceCounter;
    FChildList = s.FChildList;
    for (auto& c : FChildList)
        ++c.second->FReferenceCounter;
    FEnumerations = s.FEnumerations;
    FDefault = s.FDefault;
    FFixed = s.FFixed;
    FIsChoicePackage = s.FIsChoicePackage;
    FIsComplexElement = s.FIsComplexElement;
    FIsSequencePackage = s.FIsSequencePackage;
    FIsSimpleContent = s.FIsSimpleContent;
    FIsSimpleType = s.FIsSimpleType;
    FMixed = s.FMixed;
    FMaxOccurs = s.FMaxOccurs;
    FMinOccurs = s.FMinOccurs;
    FMinInclusive = s.FMinInclusive;
    FMaxInclusive = s.FMaxInclusive;
    FMinExclusive = s.FMinExclusive;
    FMaxExclusive = s.FMaxExclusive;
    FMinLength = s.FMinLength;
    FMaxLength = s.FMaxLength;
    FLength = s.FLength;
    FTotalDigits = s.FTotalDigits;
    FFractionDigits = s.FFractionDigits;
    FRestriction = s.FRestriction;
    if (FRestriction)
        ++FRestriction->FReferenceCounter;
    FDocumentation = s.FDocumentation;
    FName = s.FName;
    FTitle = s.FTitle;
    FType = s.FType;
    FXSDType = s.FXSDType;
    FRef = s.FRef;
    FRef2 = s.FRef2;
    FOnGetValue = s.FOnGetValue;
    FOnGetCondition = s.FOnGetCondition;
    FBaseType = s.FBaseType;
    FPrzestrzenNazw = s.FPrzestrzenNazw;
    if (s.FUniqueList)
        UniqueList() = *s.FUniqueList;
}

TORVXSDXML::TORVXSDXML() = default;
TORVXSDXML::~TORVXSDXML() = default;

TXSDClass* TORVXSDXML::NewClass() {
    TXSDClass* c = make<TXSDClass>();
    c->FVersion = FVersion;
    return c;
}

QString TORVXSDXML::GetList1(const QString& typeName) const {
    QStringList lines;
    for (const auto& [key, c] : FListOfXSDClass) {
        if (c->FTitle != typeName)
            continue;
        for (const auto& [k, e] : c->FEnumerations)
            lines << e->FDocumentation + u'=' + e->FValue.toString();
    }
    lines.sort();
    lines.removeDuplicates();
    return lines.join(QStringLiteral("\r\n"));
}

// Run this once the model is complete: a class made later is not in the snapshot, and
// BackToBuildStart leaves it as it is.
void TORVXSDXML::KeepBuildStart() {
    m_buildStart.clear();
    for (const auto& o : FAllElements)
        if (auto* c = dynamic_cast<TXSDClass*>(o.get()))
            m_buildStart.push_back({c, c->FChoiceUse, c->IsDocumentElement, c->FMaxCount, c->FMaxOccurs,
                                    c->FMinInclusive, c->FMaxInclusive, c->FGetValueName, c->FxmlAtr});
    m_useTrimAtStart = FUseTrim;
}

// The component's own handlers are dropped here and must be set again before the next build.
// Scripts and their caches stay.
void TORVXSDXML::BackToBuildStart() {
    for (const ClassStart& s : m_buildStart) {
        TXSDClass* c = s.c;
        c->FChoiceUse = s.choiceUse;
        c->IsDocumentElement = s.isDocumentElement;
        c->FMaxCount = s.maxCount;
        c->FMaxOccurs = s.maxOccurs;
        c->FMinInclusive = s.minInclusive;
        c->FMaxInclusive = s.maxInclusive;
        c->FGetValueName = s.getValueName;
        c->FxmlAtr = s.xmlAtr;
    }
    FUseTrim = m_useTrimAtStart;
    FOnGetValue = nullptr;
    FOnGetCondition = nullptr;
    FOnErrors = nullptr;
    FActive = false;
    UniqueRegister.clear();
    UsedPrefixes.clear();
    PathStack.clear();
    CurrentPath.clear();
    CurrentErrors.clear();
    ReportedErrors.clear();
    FLogicalXMLBody.clear();
}

void TORVXSDXML::ClearScripts() {
    ConditionScripts.clear();
    ValueScripts.clear();
    ConditionIndex.clear();
    ValueIndex.clear();
    m_conditionAsked.clear();
    m_valueAsked.clear();
    UsedPrefixes.clear();
}

void TORVXSDXML::AddScript(bool condition, const QString& key, const QString& script) {
    auto& list = condition ? ConditionScripts : ValueScripts;
    auto& index = condition ? ConditionIndex : ValueIndex;
    const QString k = key.toLower();
    // The index keeps the position of the first script for a key, ignoring case; a later one is
    // stored but does not replace it in lookups.
    if (!index.contains(k))
        index.insert(k, int(list.size()));
    list.push_back({key, script});
    // Appending may move the stored strings and leave cached pointers dangling, and a cached
    // nullptr would hide the new script, so both caches start over.
    m_conditionAsked.clear();
    m_valueAsked.clear();
}

// The builder asks for the same paths in every build of a kept model: each
// is folded and looked up once, then answered from the path as asked.
const QString* TORVXSDXML::ConditionScript(const QString& key) const {
    // A miss is cached as nullptr, hence the test on the iterator and not on the value. The method
    // is const but writes the cache, so calls from several threads need a lock.
    if (const auto seen = m_conditionAsked.constFind(key); seen != m_conditionAsked.constEnd())
        return seen.value();
    const auto it = ConditionIndex.find(key.toLower());
    const QString* script = it == ConditionIndex.end() ? nullptr : &ConditionScripts[it.value()].second;
    m_conditionAsked.insert(key, script);
    return script;
}

const QString* TORVXSDXML::ValueScript(const QString& key) const {
    if (const auto seen = m_valueAsked.constFind(key); seen != m_valueAsked.constEnd())
        return seen.value();
    const auto it = ValueIndex.find(key.toLower());
    const QString* script = it == ValueIndex.end() ? nullptr : &ValueScripts[it.value()].second;
    m_valueAsked.insert(key, script);
    return script;
}

// Strips the marker and the quotes, so xmlns:etd="uri" becomes etd=uri, and joins the entries with
// blanks. The used mark plays no part.
QString TORVXSDXML::GetnsList() const {
    QStringList parts;
    for (const auto& [line, used] : FAtrybutySchemy)
        if (line.contains(QStringLiteral("xmlns:")))
            parts << QString(line).remove(QStringLiteral("xmlns:")).remove(u'"');
    return parts.join(u' ').trimmed();
}

uint16_t ClassValueType(const TXSDClass* c) {
    switch (c->FBaseType) {
    case txsdString: case txsdNormalizedString: case txsdToken: case txsdLanguage: case txsdNMTOKEN:
    case txsdName: case txsdNCName: case txsdID: case txsdIDREF: case txsdENTITY: case txsdanyType:
    case txsd1type:
        return varString;
    case txsdBoolean: return varBoolean;
    // FFractionDigits is -1 when not given, which is also below 3: no limit or 2 digits give
    // varCurrency, 4 digits give varDouble.
    case txsdDecimal: return c->FFractionDigits < 3 ? varCurrency : varDouble;
    case txsdFloat: case txsdDouble: return varDouble;
    case txsdDateTime: case txsdTime: case txsdDate: return varDate;
    case txsdGYear: case txsdInt: return varInteger;
    case txsdInteger: case txsdLong: case txsdNonNegativeInteger: case txsdUnsignedLong:
    case txsdPositiveInteger:
        return varInt64;
    case txsdShort: return varSmallint;
    case txsdByte: return varShortInt;
    case txsdUnsignedInt: return varLongWord;
    case txsdUnsignedShort: return varWord;
    case txsdUnsignedByte: return varByte;
    default: return varEmpty;
    }
}

// Differs from ClassValueType in two cases: txsd1type gives varEmpty instead of varString, and
// txsdDecimal gives varDouble, since an attribute has no fraction digits to choose by. For the
// rest a temporary class is enough, and it needs no owner because just its own fields are read.
uint16_t AttributeValueType(const TXSDAttribute* a) {
    if (a->FType == txsd1type)
        return varEmpty;
    if (a->FType == txsdDecimal)
        return varDouble;
    TXSDClass probe(nullptr);
    probe.FBaseType = a->FType;
    return ClassValueType(&probe);
}

// Matches are taken from the input, not from text already decoded, so "&#38;#60;" becomes "&#60;"
// and not a less-than sign. Named and hexadecimal references stay as they are.
QString DecodeReferencesOnce(const QString& xml) {
    static const QRegularExpression ref(QStringLiteral("&#(\\d{1,6});"));
    QString out;
    out.reserve(xml.size());
    qsizetype last = 0;
    for (auto it = ref.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(xml).mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUInt()));
        last = m.capturedEnd();
    }
    out += QStringView(xml).mid(last);
    return out;
}

// depth counts the open elements, two blanks for each. With a holding b (text x) and an empty c, b
// is written at depth 1 and raises it to 2; its end tag lowers it to 1, so c lines up with b, and
// the end of a returns to 0.
QString IndentXmlText(const QString& xml) {
    QString out;
    int depth = 0;
    qsizetype i = 0;
    const QString t = QString(xml).remove(u'\r').remove(u'\n').trimmed();
    while (i < t.size()) {
        const qsizetype lt = t.indexOf(u'<', i);
        const qsizetype gt = lt < 0 ? -1 : t.indexOf(u'>', lt);
        // No complete tag is left, so the rest is copied unchanged and the loop ends.
        if (gt < 0) {
            out += t.mid(i);
            break;
        }
        const QString text = t.mid(i, lt - i);
        const QString tag = t.mid(lt, gt - lt + 1);
        if (!text.trimmed().isEmpty())
            out += text;
        if (tag.startsWith(QStringLiteral("</"))) {
            // an end tag closes its element whether text stood before it or not
            depth = std::max(0, depth - 1);
            // After text or directly after its start tag, the end tag joins the open line; blanks
            // are needed just on a fresh one.
            if (out.endsWith(u'\n'))
                out += QString(depth * 2, u' ');
        } else {
            if (!out.isEmpty() && !out.endsWith(u'\n'))
                out += u'\n';
            out += QString(depth * 2, u' ');
        }
        out += tag;
        if (tag.startsWith(QStringLiteral("</")) || tag.endsWith(QStringLiteral("/>")) || tag.startsWith(QStringLiteral("<?")))
            out += u'\n';
        else
            ++depth;
        i = gt + 1;
    }
    return out;
}

} // namespace orv
