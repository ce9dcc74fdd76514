// The DIGX mapping text (schema location, library script, value and
// condition scripts by key, the model file) and the model file itself:
// short node names, numbers as decimal texts, Booleans as "-1"/"0".
#include "declxml/xsd/xmldom.h"
#include "declxml/xsd/xsdmodel.h"

#include <libxml/tree.h>

#include <stdexcept>

namespace orv {

using namespace pascal;
namespace dom = xmldom;

namespace {

// The text goes into the exception as UTF-8, which is why LoadModelNode can decode what() with
// fromUtf8 and keep the Polish letters intact.
[[noreturn]] void fail(const QString& m) { throw std::runtime_error(m.toStdString()); }

// Blanks around the digits are allowed. Empty text, trailing letters or a value beyond int all
// give the fallback: " 12 " yields 12, "12x" yields the fallback.
int number(const QString& t, int fallback = 0) {
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// Comma text: items separated by "," or blanks, an item holding a blank,
// a comma or a double quote in double quotes with inner quotes doubled.
QStringList fromCommaText(const QString& t) {
    // Traced on a "b ""c""",d: the bare a ends at the blank, the quoted item becomes b "c", and d
    // runs to the end, so three items come out.
    QStringList out;
    qsizetype i = 0;
    while (i < t.size()) {
        // A run of separators counts as one, so a,,b gives two items. An empty item survives only
        // when written as a pair of quotes, which is how toCommaText writes it.
        while (i < t.size() && (t[i] == u' ' || t[i] == u','))
            ++i;
        // Trailing separators end the text here; without this test t[i] below would be read past
        // the end.
        if (i >= t.size())
            break;
        QString item;
        // Quotes are special only at the start of an item; in the middle of a bare item they are
        // kept as ordinary characters.
        if (t[i] == u'"') {
            ++i;
            while (i < t.size()) {
                if (t[i] == u'"') {
                    // The look-ahead tells a doubled quote, which stands for one quote in the
                    // item, from the closing one. The bounds test covers a closing quote that is
                    // the last character.
                    if (i + 1 < t.size() && t[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    // Steps over the closing quote so that the outer loop continues behind it.
                    // Text without a closing quote simply runs to the end and is still taken as an
                    // item.
                    ++i;
                    break;
                }
                item += t[i++];
            }
        } else {
            while (i < t.size() && t[i] != u',' && t[i] != u' ')
                item += t[i++];
        }
        out << item;
    }
    return out;
}

// Inverse of fromCommaText for the same rules. The items a, an empty one and b c become a,"","b
// c"; an unquoted empty item would vanish on reading.
QString toCommaText(const QStringList& items) {
    QStringList parts;
    for (const QString& s : items) {
        if (s.isEmpty() || s.contains(u' ') || s.contains(u',') || s.contains(u'"'))
            parts << u'"' + QString(s).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        else
            parts << s;
    }
    return parts.join(u',');
}

// Guards against a truncated or hand-edited list: the declared count must equal the number of
// child elements. The short attribute "cnt" wins over "count", and a list with neither fails too,
// because empty text is no number. longName serves only the message.
void checkCount(xmlNode* list, const char* longName) {
    QString c = dom::attr(list, "cnt");
    if (!dom::hasAttr(list, "cnt"))
        c = dom::attr(list, "count");
    bool ok = false;
    const int n = c.trimmed().toInt(&ok);
    if (!ok || n != int(dom::elements(list).size()))
        fail(QStringLiteral("Niewłaściwa ilość elementów na liście: \"%1\"").arg(QString::fromLatin1(longName)));
}

// Key of a list item: "cpt" wins whenever it is present, even if empty, and "opis" is read only in
// its absence. The writers here produce "cpt".
QString itemKey(xmlNode* item) {
    return dom::hasAttr(item, "cpt") ? dom::attr(item, "cpt") : dom::attr(item, "opis");
}

// The comparison is exact and untrimmed; "1", "true" or " -1" all count as false. addBool leaves
// false values out altogether.
bool boolOf(xmlNode* n) { return dom::text(n) == u"-1"; }

// Child nodes may come in any order, and unknown names are passed over; a field without a node
// keeps the value make gave it.
TXSDUnique* readUnique(TORVXSDXML& x, xmlNode* n) {
    TXSDUnique* u = x.make<TXSDUnique>();
    for (xmlNode* f : dom::elements(n)) {
        const QString nm = dom::name(f);
        if (nm == u"p29") u->FName = dom::text(f);
        else if (nm == u"p30") u->FParentFulTitle = dom::text(f);
        else if (nm == u"p36") u->FSelector = dom::text(f);
        else if (nm == u"L6") u->FFields = fromCommaText(dom::text(f));
    }
    return u;
}

// Reads one class and, through L4, its whole subtree by recursion. Nodes are matched by name, and
// a missing one leaves the field as NewClass set it, so writeClass may omit default values. A list
// whose count does not match throws out of the whole read.
TXSDClass* readClass(TORVXSDXML& x, xmlNode* n) {
    TXSDClass* c = x.NewClass();
    for (xmlNode* f : dom::elements(n)) {
        const QString nm = dom::name(f);
        // lists hold whole subtrees: their text is never wanted
        const QString t = nm.startsWith(u'L') || nm == u"p35" || nm == u"c6" ? QString() : dom::text(f);
        // Clamping keeps the cast inside 0..txsd1type whatever the text holds: "-5" becomes 0, a
        // number too large becomes txsd1type, and so does unreadable text through the fallback.
        if (nm == u"p2") c->FBaseType = TXSDType(std::clamp(number(t, txsd1type), 0, int(txsd1type)));
        else if (nm == u"p29") c->FName = t;
        else if (nm == u"p39") c->FTitle = t;
        else if (nm == u"p31") c->FPrzestrzenNazw = t;
        else if (nm == u"p6") c->FDocumentation = t;
        else if (nm == u"p41") c->FType = t;
        else if (nm == u"p52") c->FXSDType = t;
        else if (nm == u"p33") c->FRef = t;
        else if (nm == u"p32") c->FRef2 = t;
        else if (nm == u"p12") c->FIsChoicePackage = boolOf(f);
        else if (nm == u"p3") c->FChoiceUse = boolOf(f);
        else if (nm == u"p13") c->FIsComplexElement = boolOf(f);
        else if (nm == u"p15") c->FIsSequencePackage = boolOf(f);
        else if (nm == u"p16") c->FIsSimpleContent = boolOf(f);
        else if (nm == u"p17") c->FIsSimpleType = boolOf(f);
        else if (nm == u"p14") c->FIsExtension = boolOf(f);
        else if (nm == u"p28") c->FMixed = boolOf(f);
        else if (nm == u"p23") c->FMaxOccurs = number(t, -1);
        else if (nm == u"p27") c->FMinOccurs = number(t, -1);
        else if (nm == u"p26") c->FMinLength = number(t, -1);
        else if (nm == u"p22") c->FMaxLength = number(t, -1);
        else if (nm == u"p18") c->FLength = number(t, -1);
        else if (nm == u"p40") c->FTotalDigits = number(t, -1);
        else if (nm == u"p9") c->FFractionDigits = number(t, -1);
        else if (nm == u"p4") { if (!t.isEmpty()) c->FDefault = Variant(t); }
        else if (nm == u"p25") { if (!t.isEmpty()) c->FMinInclusive = Variant(t); }
        else if (nm == u"p21") { if (!t.isEmpty()) c->FMaxInclusive = Variant(t); }
        else if (nm == u"p24") { if (!t.isEmpty()) c->FMinExclusive = Variant(t); }
        else if (nm == u"p20") { if (!t.isEmpty()) c->FMaxExclusive = Variant(t); }
        else if (nm == u"p8") { if (!t.isEmpty()) c->FFixed = Variant(t); }
        else if (nm == u"p35" || nm == u"c6") {
            // An empty node means no restriction, so FRestriction is set only when there is at
            // least one child element.
            if (!dom::elements(f).empty()) {
                TXSDRestriction* r = x.make<TXSDRestriction>();
                for (xmlNode* rf : dom::elements(f)) {
                    if (dom::name(rf) == u"p51")
                        r->FWhiteSpaces = TWhiteSpaces(std::clamp(number(dom::text(rf)), 0, 2));
                    else if (dom::name(rf) == u"L11")
                        r->FPattern = fromCommaText(dom::text(rf));
                }
                c->FRestriction = r;
            }
        } else if (nm == u"L3") {
            // Checked before any item is read, so a wrong count stops the load before this list
            // adds anything to the class.
            checkCount(f, "AttributeList");
            for (xmlNode* it : dom::elements(f)) {
                TXSDAttribute* a = x.make<TXSDAttribute>();
                for (xmlNode* af : dom::elements(it)) {
                    const QString an = dom::name(af);
                    // In an attribute p41 is the type as a number, while in a class the same short
                    // name holds text. The names have meaning only within their parent node.
                    if (an == u"p41") a->FType = TXSDType(std::clamp(number(dom::text(af), txsd1type), 0, int(txsd1type)));
                    else if (an == u"p29") a->FName = dom::text(af);
                    else if (an == u"p47") a->FUse = boolOf(af);
                    else if (an == u"p4") a->FDefault = Variant(dom::text(af));
                    else if (an == u"p8") a->FFixed = Variant(dom::text(af));
                }
                // Unlike the other lists, the item's "cpt" is not read here; AddAtribute gets the
                // object alone, so it must be filled in first.
                c->AddAtribute(a);
            }
        } else if (nm == u"L5") {
            checkCount(f, "Enumerations");
            for (xmlNode* it : dom::elements(f)) {
                TXSDEnumeration* e = x.make<TXSDEnumeration>();
                for (xmlNode* ef : dom::elements(it)) {
                    if (dom::name(ef) == u"p6") e->FDocumentation = dom::text(ef);
                    else if (dom::name(ef) == u"p48") e->FValue = Variant(dom::text(ef));
                }
                // The key comes from the item's attribute and not from its value, and order and
                // duplicates are kept as in the file.
                c->FEnumerations.push_back({itemKey(it), e});
            }
        } else if (nm == u"L4") {
            // The count of L4 is not checked. Each child gets its parent link before it joins the
            // list, and the recursion is as deep as the classes are nested.
            for (xmlNode* it : dom::elements(f)) {
                TXSDClass* ch = readClass(x, it);
                ch->FParentElement = c;
                c->FChildList.push_back({itemKey(it), ch});
            }
        } else if (nm == u"L14") {
            const auto items = dom::elements(f);
            // Only the first L14 with items is taken, and only if the key of its first item is
            // already in UniqueRegister; the keys of later items are not compared. For classes
            // under L9 this means L10 must stand earlier in the model, which is the order
            // SaveModelToXml writes.
            if (!items.empty() && !c->FUniqueList) {
                bool known = false;
                for (const auto& e : x.UniqueRegister)
                    known = known || e.first == itemKey(items.front());
                if (known)
                    for (xmlNode* it : items)
                        c->UniqueList().push_back({dom::name(it) == u"c7" ? itemKey(it) : dom::name(it), readUnique(x, it)});
            }
        }
    }
    return c;
}

// ---- writer ---------------------------------------------------------------

xmlNode* add(xmlNode* parent, const char* name, const QString& text) {
    // The UTF-8 bytes need a name of their own so that they outlive the call; libxml2 makes its
    // own copy. xmlNewTextChild escapes "&" and "<", so script text can be passed as it is, which
    // xmlNewChild would not allow.
    const QByteArray t = text.toUtf8();
    return xmlNewTextChild(parent, nullptr, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(t.constData()));
}

// Makes an empty node for the caller to fill. The parent's tree owns it, so the returned pointer
// must not be freed separately.
xmlNode* addNode(xmlNode* parent, const QString& name) {
    const QByteArray n = name.toUtf8();
    return xmlNewChild(parent, nullptr, reinterpret_cast<const xmlChar*>(n.constData()), nullptr);
}

// The value is passed raw; libxml2 escapes it when the tree is dumped.
void setAttr(xmlNode* n, const char* name, const QString& v) {
    const QByteArray b = v.toUtf8();
    xmlNewProp(n, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(b.constData()));
}

// Negative values mean "not set" and are left out; zero is a real value and is written. So a
// minimum of 0 comes back as 0, while -1 leaves no node.
void addNum(xmlNode* p, const char* name, int v) {
    if (v >= 0)
        add(p, name, QString::number(v));
}

void addBool(xmlNode* p, const char* name, bool v) {
    if (v)
        add(p, name, QStringLiteral("-1"));
}

void addText(xmlNode* p, const char* name, const QString& v) {
    if (!v.isEmpty())
        add(p, name, v);
}

// Null and empty variants leave no node; others are stored as text, and readClass brings them back
// as text variants whatever type they had.
void addVariant(xmlNode* p, const char* name, const Variant& v) {
    if (!v.isNull() && !v.isEmpty())
        add(p, name, v.toString());
}

void writeUnique(xmlNode* n, const TXSDUnique* u) {
    addText(n, "p29", u->FName);
    addText(n, "p30", u->FParentFulTitle);
    addText(n, "p36", u->FSelector);
    if (!u->FFields.isEmpty())
        add(n, "L6", toCommaText(u->FFields));
}

// Counterpart of readClass: a short name changed here must change there too. Values that equal the
// default are omitted to keep the model small, and child classes are written by recursion.
void writeClass(xmlNode* n, const TXSDClass* c) {
    if (c->FBaseType != txsd1type)
        add(n, "p2", QString::number(int(c->FBaseType)));
    addText(n, "p29", c->FName);
    addText(n, "p39", c->FTitle);
    addText(n, "p31", c->FPrzestrzenNazw);
    addText(n, "p6", c->FDocumentation);
    addText(n, "p41", c->FType);
    addText(n, "p52", c->FXSDType);
    addText(n, "p33", c->FRef);
    addText(n, "p32", c->FRef2);
    addBool(n, "p12", c->FIsChoicePackage);
    addBool(n, "p3", c->FChoiceUse);
    addBool(n, "p13", c->FIsComplexElement);
    addBool(n, "p15", c->FIsSequencePackage);
    addBool(n, "p16", c->FIsSimpleContent);
    addBool(n, "p17", c->FIsSimpleType);
    addBool(n, "p14", c->FIsExtension);
    addBool(n, "p28", c->FMixed);
    addNum(n, "p23", c->FMaxOccurs);
    addNum(n, "p27", c->FMinOccurs);
    addNum(n, "p26", c->FMinLength);
    addNum(n, "p22", c->FMaxLength);
    addNum(n, "p18", c->FLength);
    addNum(n, "p40", c->FTotalDigits);
    addNum(n, "p9", c->FFractionDigits);
    addVariant(n, "p4", c->FDefault);
    addVariant(n, "p25", c->FMinInclusive);
    addVariant(n, "p21", c->FMaxInclusive);
    addVariant(n, "p24", c->FMinExclusive);
    addVariant(n, "p20", c->FMaxExclusive);
    addVariant(n, "p8", c->FFixed);
    // A restriction holding only defaults gives an empty p35, which readClass takes as no
    // restriction.
    if (c->FRestriction) {
        xmlNode* r = addNode(n, QStringLiteral("p35"));
        if (c->FRestriction->FWhiteSpaces != ws_preserve)
            add(r, "p51", QString::number(int(c->FRestriction->FWhiteSpaces)));
        if (!c->FRestriction->FPattern.isEmpty())
            add(r, "L11", toCommaText(c->FRestriction->FPattern));
    }
    if (!c->FAttributeList.isEmpty()) {
        xmlNode* l = addNode(n, QStringLiteral("L3"));
        // The reader refuses a list whose "cnt" differs from its number of elements, so exactly
        // one node must be added per entry below.
        setAttr(l, "cnt", QString::number(c->FAttributeList.size()));
        for (const auto& [k, a] : c->FAttributeList) {
            xmlNode* it = addNode(l, QStringLiteral("itm"));
            setAttr(it, "cpt", k);
            if (a->FType != txsd1type)
                add(it, "p41", QString::number(int(a->FType)));
            addText(it, "p29", a->FName);
            addBool(it, "p47", a->FUse);
            addVariant(it, "p4", a->FDefault);
            addVariant(it, "p8", a->FFixed);
        }
    }
    if (!c->FEnumerations.isEmpty()) {
        xmlNode* l = addNode(n, QStringLiteral("L5"));
        setAttr(l, "cnt", QString::number(c->FEnumerations.size()));
        for (const auto& [k, e] : c->FEnumerations) {
            xmlNode* it = addNode(l, e->ClassCode());
            setAttr(it, "cpt", k);
            addText(it, "p6", e->FDocumentation);
            addVariant(it, "p48", e->FValue);
        }
    }
    if (!c->FChildList.isEmpty()) {
        xmlNode* l = addNode(n, QStringLiteral("L4"));
        setAttr(l, "cnt", QString::number(c->FChildList.size()));
        for (const auto& [k, ch] : c->FChildList) {
            xmlNode* it = addNode(l, ch->ClassCode());
            setAttr(it, "cpt", k);
            writeClass(it, ch);
        }
    }
    // Tests the pointer and not the size, so an existing but empty list still writes an L14 with
    // count 0; the reader passes over it.
    if (c->FUniqueList) {
        xmlNode* l = addNode(n, QStringLiteral("L14"));
        setAttr(l, "cnt", QString::number(c->FUniqueList->size()));
        for (const auto& [k, u] : *c->FUniqueList) {
            xmlNode* it = addNode(l, u->ClassCode());
            setAttr(it, "cpt", k);
            writeUnique(it, u);
        }
    }
}

} // namespace

namespace {
// Declared ahead because LoadModelFromXml uses it before its definition further down, where it
// only forwards to LoadModelNode.
void loadModel(TORVXSDXML& x, xmlNode* om);
}

void TORVXSDXML::LoadModelFromXml(const QByteArray& objectModelXml) {
    QString perr;
    dom::Doc doc = dom::parse(objectModelXml, &perr);
    if (!doc)
        fail(QStringLiteral("Bląd przy odczycie modelu obiektów: %1").arg(perr));
    // The nodes belong to doc, which must stay alive until the load returns; the model keeps texts
    // taken from them, not node pointers.
    loadModel(*this, xmlDocGetRootElement(doc.get()));
}

// Takes an xmlNode* as void*: either the c1 node itself or a parent with c1 as its child, such as
// the ObjectModel node of a DIGX text.
void TORVXSDXML::LoadModelNode(void* node) {
    xmlNode* om = static_cast<xmlNode*>(node);
    try {
        UsedPrefixes.clear();
        // Emptied first because readClass decides by this register whether to take an L14; keys of
        // an earlier model would let foreign lists in.
        UniqueRegister.clear();
        xmlNode* c1 = dom::name(om) == u"c1" ? om : dom::child(om, QStringLiteral("c1"));
        if (!c1)
            fail(QStringLiteral("Brak elementu \"c1\""));
        // A missing attribute gives 0, and the cast keeps only the low eight bits, so 300 would
        // become 44. Both versions replace those that LoadDigXFromStream took from Info.
        FVersion = uint8_t(number(dom::attr(c1, "p50")));
        FVersionDigx = uint8_t(number(dom::attr(c1, "p49")));
        for (xmlNode* f : dom::elements(c1)) {
            const QString nm = dom::name(f);
            if (nm == u"L10") {
                checkCount(f, "ListaUnique");
                for (xmlNode* it : dom::elements(f))
                    UniqueRegister.push_back({itemKey(it), readUnique(*this, it)});
            } else if (nm == u"p54") {
                FXsdName = dom::text(f);
            } else if (nm == u"p11") {
                FInitialScript = dom::text(f);
            } else if (nm == u"p37") {
                FTargetSpaceName = dom::text(f);
            } else if (nm == u"p7") {
                FFileName = dom::text(f);
            } else if (nm == u"L9") {
                checkCount(f, "ListOfXSDClass");
                for (xmlNode* it : dom::elements(f)) {
                    const QString key = itemKey(it);
                    // Keys must differ by more than case: "Adres" and "ADRES" clash. The check
                    // runs before readClass, so a duplicate is refused without reading its
                    // subtree.
                    for (const auto& e : FListOfXSDClass)
                        if (e.first.compare(key, Qt::CaseInsensitive) == 0)
                            fail(QStringLiteral("Lista nie może zawierać powtórzeń (%1)").arg(key));
                    TXSDClass* c = readClass(*this, it);
                    // Each class goes in at its sorted place, ignoring case. lower_bound relies on
                    // the list being sorted by this same comparison, so an entry appended
                    // elsewhere would break it.
                    const auto pos = std::lower_bound(FListOfXSDClass.begin(), FListOfXSDClass.end(), key,
                                                      [](const auto& e, const QString& k) { return QString::compare(e.first, k, Qt::CaseInsensitive) < 0; });
                    FListOfXSDClass.insert(pos, {key, c});
                }
            } else if (nm == u"L2") {
                checkCount(f, "AtrybutySchemy");
                for (xmlNode* it : dom::elements(f)) {
                    // The number comes from "clt" or the longer "ClassType"; if it is missing or
                    // unreadable, 0 is stored, and SaveModelToXml leaves 0 out again.
                    const QString clt = dom::hasAttr(it, "clt") ? dom::attr(it, "clt") : dom::attr(it, "ClassType");
                    FAtrybutySchemy.push_back({itemKey(it), number(clt)});
                }
            }
        }
        // Read after the loop, so that the unique register is complete for the document element
        // wherever L10 stands among the children.
        xmlNode* c4 = dom::child(c1, QStringLiteral("c4"));
        if (c4) {
            FDocumentElement = readClass(*this, c4);
            FDocumentElement->IsDocumentElement = true;
            // Only the document element is given the value and condition handlers here; the
            // classes from L9 are not.
            FDocumentElement->SetEvents(FOnGetValue, FOnGetCondition);
        }
        // Reached only if nothing threw. A model without c4 still becomes active, with
        // FDocumentElement left as it was.
        FActive = true;
    } catch (const std::exception& e) {
        // Every standard exception gets the same prefix, so a count mismatch deep in a class reads
        // as a model error with its own text at the end. Fields read before the failure are not
        // rolled back.
        fail(QStringLiteral("Bląd przy odczycie modelu obiektów: %1").arg(QString::fromUtf8(e.what())));
    }
}

namespace {
void loadModel(TORVXSDXML& x, xmlNode* om) { x.LoadModelNode(om); }
} // namespace

// Builds the tree in the node names LoadModelNode reads. Without a document element there is
// nothing to save, and the result is an empty array.
QByteArray TORVXSDXML::SaveModelToXml() const {
    if (!FDocumentElement)
        return QByteArray();
    xmlDoc* doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    xmlNode* c1 = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("c1"));
    xmlDocSetRootElement(doc, c1);
    if (FVersion)
        setAttr(c1, "p50", QString::number(FVersion));
    if (FVersionDigx)
        setAttr(c1, "p49", QString::number(FVersionDigx));
    // Must come before L9: on loading, the classes there look up their unique keys in this
    // register.
    if (!UniqueRegister.isEmpty()) {
        xmlNode* l = addNode(c1, QStringLiteral("L10"));
        setAttr(l, "cnt", QString::number(UniqueRegister.size()));
        for (const auto& [k, u] : UniqueRegister) {
            xmlNode* it = addNode(l, u->ClassCode());
            setAttr(it, "cpt", k);
            writeUnique(it, u);
        }
    }
    addText(c1, "p10", FHTTPXSDFileName);
    if (FXsdName != u"xsd")
        addText(c1, "p54", FXsdName);
    addText(c1, "p11", FInitialScript);
    addText(c1, "p37", FTargetSpaceName);
    // Only the part after the last "/" is stored: "schemy/a/b.xsd" becomes "b.xsd", so no local
    // folder gets into the file.
    addText(c1, "p7", FFileName.section(u'/', -1));
    if (!FListOfXSDClass.isEmpty()) {
        xmlNode* l = addNode(c1, QStringLiteral("L9"));
        setAttr(l, "cnt", QString::number(FListOfXSDClass.size()));
        for (const auto& [k, c] : FListOfXSDClass) {
            xmlNode* it = addNode(l, c->ClassCode());
            setAttr(it, "cpt", k);
            writeClass(it, c);
        }
    }
    if (!FAtrybutySchemy.isEmpty()) {
        xmlNode* l = addNode(c1, QStringLiteral("L2"));
        setAttr(l, "cnt", QString::number(FAtrybutySchemy.size()));
        for (const auto& [line, used] : FAtrybutySchemy) {
            xmlNode* it = addNode(l, QStringLiteral("itm"));
            setAttr(it, "cpt", line);
            if (used)
                setAttr(it, "clt", QString::number(used));
        }
    }
    writeClass(addNode(c1, QStringLiteral("c4")), FDocumentElement);
    xmlBufferPtr buf = xmlBufferCreate();
    // Dumps the c1 node and not the document, so the result has no XML declaration and can be
    // embedded in another text; with both zeros no indentation is added.
    xmlNodeDump(buf, doc, c1, 0, 0);
    // The bytes are copied with their explicit length, so the buffer can be freed next.
    const QByteArray out(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    // Frees c1 and everything below it too, since it was set as the root.
    xmlFreeDoc(doc);
    return out;
}

void TORVXSDXML::LoadDigXFromStream(const QByteArray& data) {
    // Happens before parsing, so text that fails to parse still leaves the former scripts cleared.
    ClearScripts();
    QByteArray bytes = data;
    // The three bytes are the UTF-8 byte order mark; they are dropped from the local copy, and the
    // caller's data stays unchanged.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString perr;
    dom::Doc doc = dom::parse(bytes, &perr);
    if (!doc)
        fail(QStringLiteral("Bląd w strumieniu danych: %1").arg(perr));
    xmlNode* root = xmlDocGetRootElement(doc.get());
    // Has to precede the script blocks, because FVersionDigx decides below how their keys are
    // decoded.
    if (xmlNode* info = dom::child(root, QStringLiteral("Info"))) {
        if (xmlNode* v = dom::child(info, QStringLiteral("Version")))
            FVersion = uint8_t(number(dom::text(v)));
        if (xmlNode* v = dom::child(info, QStringLiteral("VersionDigx")))
            FVersionDigx = uint8_t(number(dom::text(v)));
    }
    if (xmlNode* s = dom::child(root, QStringLiteral("Skrypty")))
        if (xmlNode* h = dom::child(s, QStringLiteral("SHTTPSciezka")))
            FHTTPXSDFileName = dom::text(h);
    if (xmlNode* s = dom::child(root, QStringLiteral("SkryptPoczatkowy")))
        FInitialScript = dom::text(s);
    // Loads one block of scripts, with each child's name as the key and its text as the script.
    // Both blocks are required, even if empty; a missing one ends the load with an error.
    auto scripts = [&](const char* block, bool condition) {
        xmlNode* b = dom::child(root, QString::fromLatin1(block));
        if (!b)
            fail(QStringLiteral("Bląd w strumieniu danych: Brak elementu \"%1\"").arg(QString::fromLatin1(block)));
        for (xmlNode* e : dom::elements(b)) {
            QString key = dom::name(e);
            // A colon in an element name would be taken for a namespace prefix, so keys carry
            // "_cln_" instead: "a_cln_b" becomes "a:b". With version 0 the name is used unchanged.
            if (FVersionDigx != 0)
                key.replace(QStringLiteral("_cln_"), QStringLiteral(":"));
            AddScript(condition, key, dom::text(e));
        }
    };
    scripts("Wartosci", false);
    scripts("Warunki", true);
    // The model is optional and comes last: the versions in its c1 node overwrite those from Info,
    // which the script keys above still needed.
    if (xmlNode* om = dom::child(root, QStringLiteral("ObjectModel"))) {
        LoadModelNode(om);
    }
}

} // namespace orv
