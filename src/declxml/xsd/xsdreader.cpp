// The XSD files of a declaration into the model: the main schema and every
// schema it includes or imports, then the type references resolved into
// the document element's tree. Used when a mapping brings no model.
#include "declxml/xsd/xmldom.h"
#include "declxml/xsd/xsdmodel.h"

#include "foundation/platform/userprompts.h"


#include <stdexcept>

namespace orv {

using namespace pascal;
namespace dom = xmldom;

// Everything read goes into the model x; the reader itself keeps no state. The work has two phases
// that must not mix: readNode turns the nodes of every file into classes and lists the named ones,
// then buildDocumentElement follows type names through that list, which therefore has to be
// complete.
class XsdReader {
public:
    explicit XsdReader(TORVXSDXML& m) : x(m) {}

    void read() {
        if (x.FFileName.trimmed().isEmpty())
            throw std::runtime_error("Nie podano pliku schematu deklaracji");
        // Has to outlive the whole method, since root and first point into this tree and
        // buildDocumentElement still reads an attribute from it.
        dom::Doc main = load(x.FFileName);
        xmlNode* root = main ? xmlDocGetRootElement(main.get()) : nullptr;
        if (!root)
            throw std::runtime_error(QStringLiteral("Nie można odczytać schematu %1").arg(x.FFileName).toStdString());
        readNode(root, nullptr, QString(), true);
        // Goes by index and tests the size anew at each turn, because readNode appends the
        // includes of included files to this same list. For the same reason loc is a copy and not
        // a reference into the list.
        for (qsizetype i = 0; i < x.FListOfFiles.size(); ++i) {
            const QString loc = x.FListOfFiles[i];
            dom::Doc d = load(loc);
            xmlNode* r = d ? xmlDocGetRootElement(d.get()) : nullptr;
            if (!r)
                throw std::runtime_error(QStringLiteral("Nie można odczytać schematu %1").arg(loc).toStdString());
            readNode(r, nullptr, prefixForFile(loc), false);
        }
        // Only direct children of the main schema's root count: the first element declared there
        // is taken as the document element.
        xmlNode* first = nullptr;
        for (xmlNode* c : dom::elements(root))
            if (dom::name(c) == x.FXsdName + QStringLiteral(":element")) {
                first = c;
                break;
            }
        // duplicates of namespace lines: the first stays
        QVector<std::pair<QString, int>> unique;
        // Whole lines are compared, so one prefix bound to two URIs stays twice. The entry kept is
        // the oldest with its mark, so a line already given to an element is not given to the
        // document element again through a later duplicate.
        for (const auto& e : x.FAtrybutySchemy) {
            bool seen = false;
            for (const auto& u : unique)
                seen = seen || u.first == e.first;
            if (!seen)
                unique.push_back(e);
        }
        x.FAtrybutySchemy = unique;
        // The user is told and the method ends normally: the lists stay filled, but
        // FDocumentElement is not set here.
        if (!first) {
            AppMessageBox(QStringLiteral("Nastąpił błąd odczytu pliku - nie znaleziono głównego elementu!"), QString(), mb::IconError);
            return;
        }
        buildDocumentElement(first);
    }

private:
    // Null means that the host gave no data or that the data did not parse. The second case shows
    // a box first; read() then throws in both.
    dom::Doc load(const QString& loc) {
        QByteArray data;
        // Schemas come only from the host (the program's own data): a
        // location, a URL or a path, is never opened on the disk or the network.
        if (!(x.FOnGetXSDStream && x.FOnGetXSDStream(loc, data)))
            return nullptr;
        QString err;
        dom::Doc d = dom::parse(data, &err);
        if (!d)
            AppMessageBox(QStringLiteral("Wybrany plik jest nieprawidlowy"), QString(), mb::IconError);
        return d;
    }

    // Finds the prefix whose namespace URI equals the folder of the file. For "a/b/c.xsd" the
    // folder is "a/b/", and a line "xmlns:t=a/b/" gives "t". It sees just the namespace lines read
    // so far, so it is called right before the file's own root is read.
    QString prefixForFile(const QString& fileName) const {
        QString loc = x.FSciezkiPlikow.value(fileName, fileName);
        loc = loc.left(loc.lastIndexOf(u'/') + 1);
        for (const auto& [line, used] : x.FAtrybutySchemy) {
            const QString uri = line.section(u'=', 1);
            if (uri == loc && line.startsWith(QStringLiteral("xmlns:")))
                return line.section(u'=', 0, 0).mid(6);
        }
        // In versions 1 and 2 a file without a match shares the main schema's prefix. Otherwise
        // the empty result lets readNode look for one through targetNamespace.
        return (x.FVersion == 1 || x.FVersion == 2) ? x.FTargetSpaceName : QString();
    }

    // Depends on FXsdName, which readNode sets at a schema root: with "xs", X("element") gives
    // "xs:element".
    QString X(const char* s) const { return x.FXsdName + u':' + QString::fromLatin1(s); }

    static QString qualifiedKey(const QString& n, const QString& name) { return n.isEmpty() ? name : n + u':' + name; }

    // Keeps the list sorted without regard to case, which the binary search relies on. A class
    // whose key is taken is left out of the list but still hangs in the tree under its parent.
    void listClass(const QString& key, TXSDClass* c) {
        const auto pos = std::lower_bound(x.FListOfXSDClass.begin(), x.FListOfXSDClass.end(), key,
                                          [](const auto& e, const QString& k) { return QString::compare(e.first, k, Qt::CaseInsensitive) < 0; });
        if (pos != x.FListOfXSDClass.end() && pos->first.compare(key, Qt::CaseInsensitive) == 0)
            return; // the first one read is kept
        x.FListOfXSDClass.insert(pos, {key, c});
    }

    TXSDClass* newClass(const QString& n) {
        TXSDClass* c = x.NewClass();
        c->FPrzestrzenNazw = n;
        return c;
    }

    // A null p marks a top-level class, which is then reached only through the list of classes.
    // FParentElement also serves resolveTypes later, to tell a class's own children from those
    // taken over from a type.
    void link(TXSDClass* c, TXSDClass* p) {
        c->FParentElement = p;
        if (p)
            p->AddChild(c);
    }

    // Text that is not a number gives 0.
    int occurs(const QString& t) const { return t == u"unbounded" ? x.FUnboundedValue : t.trimmed().toInt(); }

    // A missing attribute leaves the field alone, so that resolveTypes can still fill a value of
    // -1 from the type.
    void readOccurs(xmlNode* n, TXSDClass* c) {
        if (dom::hasAttr(n, "minOccurs"))
            c->FMinOccurs = occurs(dom::attr(n, "minOccurs"));
        if (dom::hasAttr(n, "maxOccurs"))
            c->FMaxOccurs = occurs(dom::attr(n, "maxOccurs"));
    }

    // The mark in each entry is shared by all calls, so a namespace line goes to one class only:
    // the first top-level element read after it, or else the document element.
    void addSchemaAttributes(TXSDClass* c) {
        for (auto& [line, used] : x.FAtrybutySchemy) {
            const QString nm = line.section(u'=', 0, 0);
            if (used || nm == u"xmlns:xsd")
                continue;
            TXSDAttribute* a = x.make<TXSDAttribute>();
            a->FName = nm;
            a->FType = txsdString;
            // Takes all that follows the first "=", so a URI that itself contains "=" stays whole.
            a->FFixed = Variant(line.section(u'=', 1));
            c->AddAtribute(a);
            used = 1;
        }
    }

    // Starts at the parent of p and falls back on p only when no ancestor has a title. For an
    // unnamed complexType inside element "A" this gives "A"; for a named top-level complexType it
    // gives that type itself.
    static TXSDClass* nearestTitled(TXSDClass* p) {
        for (TXSDClass* a = p ? p->FParentElement : nullptr; a; a = a->FParentElement)
            if (!a->FTitle.trimmed().isEmpty())
                return a;
        return p && !p->FTitle.trimmed().isEmpty() ? p : nullptr;
    }

    // Limits and enumerations go to the class, patterns and white space to its restriction. Text
    // nodes between the facets are skipped.
    void readFacets(xmlNode* first, TXSDClass* c, TXSDRestriction* r) {
        for (xmlNode* f = first; f; f = f->next) {
            if (f->type != XML_ELEMENT_NODE)
                continue;
            const QString nm = dom::name(f);
            const QString v = dom::attr(f, "value");
            readOccurs(f, c);
            // The four value bounds keep the text of the schema, while lengths and digit counts
            // become integers, with 0 for text that is not a number.
            if (nm == X("minInclusive")) c->FMinInclusive = Variant(v);
            else if (nm == X("maxInclusive")) c->FMaxInclusive = Variant(v);
            else if (nm == X("minExclusive")) c->FMinExclusive = Variant(v);
            else if (nm == X("maxExclusive")) c->FMaxExclusive = Variant(v);
            else if (nm == X("minLength")) c->FMinLength = v.toInt();
            else if (nm == X("maxLength")) c->FMaxLength = v.toInt();
            else if (nm == X("length")) c->FLength = v.toInt();
            else if (nm == X("totalDigits")) c->FTotalDigits = v.toInt();
            else if (nm == X("fractionDigits")) c->FFractionDigits = v.toInt();
            else if (nm == X("whiteSpace"))
                r->FWhiteSpaces = v == u"collapse" ? ws_collapse : v == u"replace" ? ws_replace : ws_preserve;
            else if (nm == X("pattern")) r->FPattern << v;
            else if (nm == X("enumeration")) {
                TXSDEnumeration* e = x.make<TXSDEnumeration>();
                e->FValue = Variant(v);
                // The description is looked for in one place: the first child of the enumeration
                // (its annotation) and the first child of that, which must be the documentation.
                const auto kids = dom::elements(f);
                if (!kids.empty()) {
                    const auto inner = dom::elements(kids.front());
                    if (!inner.empty() && dom::name(inner.front()) == X("documentation"))
                        e->FDocumentation = dom::text(inner.front());
                }
                c->AddEnumerateElement(e);
            }
        }
    }

    // Handles one node and then descends. N is passed by value because a schema node may set it
    // for its own subtree only. A node that makes no class, such as an annotation, hands its
    // children on to p.
    void readNode(xmlNode* n, TXSDClass* p, QString N, bool first) {
        const QString nm = dom::name(n);
        // Must come before the first use of X(), which builds its names from FXsdName. A file may
        // use another of the two prefixes than the file before it.
        if (nm == u"xsd:schema")
            x.FXsdName = QStringLiteral("xsd");
        else if (nm == u"xs:schema")
            x.FXsdName = QStringLiteral("xs");
        TXSDClass* c = nullptr;
        if (nm == X("schema")) {
            // nsDef holds the declarations made on this very node. They are stored as text,
            // "xmlns:t=a/b/" or "xmlns=a/b/" for the default namespace, with the mark 0 for not
            // yet used.
            for (xmlNs* ns = n->nsDef; ns; ns = ns->next) {
                const QString prefix = ns->prefix ? QString::fromUtf8(reinterpret_cast<const char*>(ns->prefix)) : QString();
                const QString line = (prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix) + u'=' +
                                     QString::fromUtf8(reinterpret_cast<const char*>(ns->href));
                x.FAtrybutySchemy.push_back({line, 0});
            }
            const QString tns = dom::attr(n, "targetNamespace");
            // A prefix already found by prefixForFile wins; targetNamespace is consulted only
            // without one.
            if (!tns.isEmpty() && N.isEmpty()) {
                for (const auto& [line, used] : x.FAtrybutySchemy) {
                    if (line.section(u'=', 1) != tns)
                        continue;
                    // Cuts off "xmlns:". The line of a default namespace is shorter than that and
                    // gives an empty prefix.
                    const QString prefix = line.section(u'=', 0, 0).mid(6);
                    if (first) {
                        if (x.FTargetSpaceName.isEmpty()) {
                            x.FTargetSpaceName = prefix;
                            N = prefix;
                        }
                        // Version 1 has effects later: included files without a prefix of their
                        // own take the main one, and the document element keeps its namespace.
                        if (prefix == u"tns")
                            x.FVersion = 1;
                    } else {
                        N = prefix;
                    }
                    break;
                }
            }
        } else if (nm == X("include") || nm == X("import")) {
            // The file is only queued here; the loop in read() loads it. Listing each location
            // once is what ends the reading when files include one another.
            const QString loc = dom::attr(n, "schemaLocation");
            if (!loc.isEmpty()) {
                const QString f = loc.section(u'/', -1);
                x.FSciezkiPlikow.insert(f, loc);
                if (!x.FListOfFiles.contains(loc))
                    x.FListOfFiles << loc;
            }
        } else if (nm == X("element") || nm == X("complexType")) {
            // Named elements and types are listed at any depth, not just at the top of the schema,
            // and are linked to p before their children are read.
            c = newClass(N);
            if (nm == X("element")) {
                c->FName = QStringLiteral("element");
                if (!p)
                    addSchemaAttributes(c);
                if (dom::hasAttr(n, "fixed"))
                    c->FFixed = Variant(dom::attr(n, "fixed"));
            } else {
                c->FName = QStringLiteral("complex");
                c->FIsComplexElement = true;
            }
            if (dom::hasAttr(n, "type")) {
                c->FType = dom::attr(n, "type");
                // FXSDType keeps the name as written, while resolveTypes later replaces FType with
                // the type's own.
                c->FXSDType = c->FType;
            }
            if (dom::hasAttr(n, "ref")) {
                c->FRef = dom::attr(n, "ref");
                // With N "a", a reference "b:Adres" puts the class into "b"; one without a prefix
                // stays in "a".
                const QString rp = c->FRef.contains(u':') ? c->FRef.section(u':', 0, 0) : QString();
                if (!N.isEmpty() && !rp.isEmpty() && rp != N)
                    c->FPrzestrzenNazw = rp;
            }
            readOccurs(n, c);
            const QString name = dom::attr(n, "name");
            if (!name.isEmpty()) {
                c->FTitle = name;
                listClass(qualifiedKey(N, name), c);
            }
            link(c, p);
        } else if (nm == X("choice") || nm == X("sequence")) {
            // These groups get no title, so nearestTitled passes over them to the element or type
            // around them.
            c = newClass(N);
            const bool choice = nm == X("choice");
            c->FName = choice ? QStringLiteral("choice") : QStringLiteral("sequence");
            (choice ? c->FIsChoicePackage : c->FIsSequencePackage) = true;
            readOccurs(n, c);
            link(c, p);
        } else if (nm == X("documentation")) {
            // The grandparent is the node being described. Its name is compared with p because
            // that node may have made no class, as with an attribute, and its text must not then
            // land on the surrounding element.
            xmlNode* gp = n->parent ? n->parent->parent : nullptr;
            if (p && gp && gp->type == XML_ELEMENT_NODE) {
                const QString gname = dom::attr(gp, "name");
                if (!gname.isEmpty() && (gname == p->FTitle || gname == p->FName))
                    p->FDocumentation = dom::text(n);
            }
        } else if (nm == X("simpleContent")) {
            if (p)
                p->FIsSimpleContent = true;
        } else if (nm == X("unique")) {
            TXSDUnique* u = x.make<TXSDUnique>();
            u->FName = dom::attr(n, "name");
            for (xmlNode* f : dom::elements(n)) {
                if (dom::name(f) == X("selector"))
                    u->FSelector = dom::attr(f, "xpath");
                else if (dom::name(f) == X("field"))
                    u->FFields << dom::attr(f, "xpath");
            }
            x.UniqueRegister.push_back({u->FName, u});
            if (p) {
                // The full title can be taken here because p was linked to its parents before its
                // children were read.
                u->FParentFulTitle = p->FullTitle();
                // The register and the class get separate objects, so a change to one does not
                // show in the other.
                TXSDUnique* copy = x.make<TXSDUnique>();
                *static_cast<TXSDUnique*>(copy) = *u;
                p->UniqueList().push_back({u->FName, copy});
            }
            return;
        } else if (nm == X("restriction")) {
            if (p) {
                if (!p->FRestriction)
                    p->FRestriction = x.make<TXSDRestriction>();
                const QString base = dom::attr(n, "base");
                if (!base.isEmpty()) {
                    p->FType = base;
                    p->FXSDType = base;
                    // A base type already determined is kept.
                    if (p->FBaseType == txsd1type)
                        p->FBaseType = XSDTypeIndex(base);
                }
                readFacets(n->children, p, p->FRestriction);
            }
            return;
        } else if (nm == X("attribute")) {
            TXSDAttribute* a = x.make<TXSDAttribute>();
            a->FName = dom::attr(n, "name");
            if (dom::hasAttr(n, "default"))
                a->FDefault = Variant(dom::attr(n, "default"));
            if (dom::hasAttr(n, "fixed"))
                a->FFixed = Variant(dom::attr(n, "fixed"));
            a->FUse = dom::attr(n, "use") == u"required";
            if (dom::hasAttr(n, "type"))
                a->FType = XSDTypeIndex(dom::attr(n, "type"));
            // An attribute belongs to the titled element or type, not to the unnamed complexType
            // or group it is written in.
            if (TXSDClass* owner = nearestTitled(p) ? nearestTitled(p) : p)
                owner->AddAtribute(a);
        } else if (nm == X("simpleType")) {
            const QString name = dom::attr(n, "name");
            // An unnamed simpleType makes no class: its restriction applies directly to p. The
            // return keeps its children from being read a second time below.
            if (name.isEmpty()) {
                for (xmlNode* ch : dom::elements(n))
                    readNode(ch, p, N, first);
                return;
            }
            c = newClass(N);
            c->FTitle = name;
            c->FIsSimpleType = true;
            // The annotation that opens the schema serves as description here. The type's own
            // documentation, if any, is read in the descent below and replaces it.
            xmlNode* parent = n->parent;
            if (parent && parent->type == XML_ELEMENT_NODE && (dom::name(parent) == u"xsd:schema" || dom::name(parent) == u"xs:schema")) {
                const auto pk = dom::elements(parent);
                if (!pk.empty() && (dom::name(pk.front()) == u"xsd:annotation" || dom::name(pk.front()) == u"xs:annotation")) {
                    const auto ak = dom::elements(pk.front());
                    if (!ak.empty() && (dom::name(ak.front()) == u"xsd:documentation" || dom::name(ak.front()) == u"xs:documentation"))
                        c->FDocumentation = dom::text(ak.front()).remove(u'\t').remove(u'\r').remove(u'\n').trimmed();
                }
            }
            if (dom::hasAttr(n, "type")) {
                c->FType = dom::attr(n, "type");
                c->FXSDType = c->FType;
            }
            readOccurs(n, c);
            listClass(qualifiedKey(N, name), c);
            link(c, p);
        } else if (nm == X("extension")) {
            // The base becomes the type of the titled class, and FIsExtension tells resolveTypes
            // to put the base's children before the added ones.
            if (TXSDClass* t = nearestTitled(p)) {
                t->FType = dom::attr(n, "base");
                t->FXSDType = t->FType;
                t->FIsExtension = true;
            }
        }
        // A failure in one child ends the loop of this level only; what was read before it stays,
        // and the parent goes on with its next child.
        try {
            for (xmlNode* ch : dom::elements(n))
                readNode(ch, c ? c : p, N, first);
        } catch (const std::exception&) {
            // the remaining children are skipped
        }
    }

    // Tries the full key first and then the name without its prefix: "t:Adres", then "Adres".
    // Names with "xsd:" are not shortened, so "xsd:string" cannot hit a class that the schema
    // lists as "string".
    TXSDClass* findTypeClass(TXSDClass* c) const {
        auto find = [&](const QString& key) -> TXSDClass* {
            for (const auto& [k, v] : x.FListOfXSDClass)
                if (k.compare(key, Qt::CaseInsensitive) == 0)
                    return v;
            return nullptr;
        };
        const QString key = !c->FType.isEmpty() ? c->FType : c->FRef;
        if (key.isEmpty())
            return nullptr;
        if (TXSDClass* t = find(key))
            return t;
        if (!key.startsWith(QStringLiteral("xsd:")) && key.contains(u':'))
            return find(key.section(u':', 1));
        return nullptr;
    }

    // Follows type names from class to class and keeps the last one that is not empty. An element
    // of type "t:Kwota", where Kwota is based on "xsd:decimal", ends with "decimal". The bound of
    // 64 steps ends types that refer to each other in a circle.
    void resolveBaseType(TXSDClass* c) {
        QString type = c->FType.isEmpty() ? c->FRef : c->FType;
        TXSDClass* cur = c;
        for (int guard = 0; guard < 64; ++guard) {
            TXSDClass* t = findTypeClass(cur);
            if (!t || t == cur)
                break;
            if (!t->FType.isEmpty())
                type = t->FType;
            cur = t;
        }
        const QString bare = type.contains(u':') ? type.section(u':', 1) : type;
        // txsdanyType does not override a base type already set; it is accepted only when none is
        // set and the chain ended at a name with no listed class.
        if (!bare.isEmpty() && XSDTypeIndex(bare) != txsdanyType)
            c->FBaseType = XSDTypeIndex(bare);
        else if (!bare.isEmpty() && c->FBaseType == txsd1type && !findTypeClass(cur))
            c->FBaseType = XSDTypeIndex(bare);
    }

    // Merges the content of the referenced type into c, goes on with that type's own type, then
    // resolves the children. The depth limit stops a type that contains itself.
    void resolveTypes(TXSDClass* c, int depth) {
        if (depth > 64)
            return;
        // Has to run before the merge, which rewrites FType and FRef.
        resolveBaseType(c);
        if ((!c->FType.isEmpty() || !c->FRef.isEmpty())) {
            if (TXSDClass* t = findTypeClass(c); t && t != c) {
                const bool byType = !c->FType.isEmpty();
                if (byType)
                    c->FType.clear();
                for (const auto& a : t->FAttributeList)
                    c->AddAtribute(a.second);
                TKeyedList<TXSDClass> kids;
                // An extension continues its base: base children A, B and an own child C give A,
                // B, C. Without an extension the own children come first: C, A, B.
                if (c->FIsExtension) {
                    kids = t->FChildList;
                    kids += c->FChildList;
                } else {
                    kids = c->FChildList;
                    kids += t->FChildList;
                }
                c->FChildList = kids;
                c->FEnumerations += t->FEnumerations;
                // Here the type's value wins, unlike the limits below, where a value set on c
                // itself stays.
                if (!t->FDefault.isNull()) c->FDefault = t->FDefault;
                if (!t->FFixed.isNull()) c->FFixed = t->FFixed;
                c->FIsChoicePackage |= t->FIsChoicePackage;
                c->FIsComplexElement |= t->FIsComplexElement;
                c->FIsSequencePackage |= t->FIsSequencePackage;
                c->FIsSimpleContent |= t->FIsSimpleContent;
                c->FIsSimpleType |= t->FIsSimpleType;
                c->FMixed |= t->FMixed;
                c->FType = t->FType;
                // -1 and an empty value mean not set. A maximum length of 10 on c stays 10 even if
                // the type says 20; with -1 it becomes 20.
                if (c->FMinOccurs == -1) c->FMinOccurs = t->FMinOccurs;
                if (c->FMaxOccurs == -1) c->FMaxOccurs = t->FMaxOccurs;
                if (c->FMinInclusive.isEmpty()) c->FMinInclusive = t->FMinInclusive;
                if (c->FMaxInclusive.isEmpty()) c->FMaxInclusive = t->FMaxInclusive;
                if (c->FMinExclusive.isEmpty()) c->FMinExclusive = t->FMinExclusive;
                if (c->FMaxExclusive.isEmpty()) c->FMaxExclusive = t->FMaxExclusive;
                if (c->FLength == -1) c->FLength = t->FLength;
                if (c->FMinLength == -1) c->FMinLength = t->FMinLength;
                if (c->FMaxLength == -1) c->FMaxLength = t->FMaxLength;
                if (c->FTotalDigits == -1) c->FTotalDigits = t->FTotalDigits;
                if (c->FFractionDigits == -1) c->FFractionDigits = t->FFractionDigits;
                // Both sides can be the same object, since a class without a restriction takes
                // over the type's pointer; merging it with itself would double the patterns.
                if (c->FRestriction && t->FRestriction && c->FRestriction != t->FRestriction) {
                    QStringList merged = t->FRestriction->FPattern;
                    merged += c->FRestriction->FPattern;
                    c->FRestriction->FPattern = merged;
                } else if (!c->FRestriction) {
                    c->FRestriction = t->FRestriction;
                }
                if (c->FDocumentation.isEmpty())
                    c->FDocumentation = t->FDocumentation;
                // The target supplies the title. FRef is emptied so that a later pass over this
                // class does not merge the same target again; FRef2 still tells what it was.
                if (!c->FRef.isEmpty()) {
                    c->FTitle = t->FTitle;
                    c->FRef2 = c->FRef;
                    c->FRef.clear();
                }
                if (!c->FType.isEmpty())
                    resolveTypes(c, depth + 1);
            }
        }
        // children shared with a type are copied, so that each use has its own marks
        for (auto& [k, ch] : c->FChildList) {
            // A child taken over from a type still names that type as its parent. The copy
            // replaces it in the list before it is resolved, and with c as its parent it is not
            // copied again in a later pass.
            if (ch->FParentElement != c) {
                TXSDClass* copy = x.NewClass();
                copy->CopyFrom(*ch);
                copy->FVersion = ch->FVersion;
                copy->FParentElement = c;
                ch = copy;
            }
            resolveTypes(ch, depth + 1);
        }
        // A class without unique rules of its own takes those of the listed class whose key equals
        // its full title.
        if (!c->FTitle.isEmpty() && !c->FUniqueList)
            for (const auto& [k, t] : x.FListOfXSDClass)
                if (k == c->FullTitle() && t != c && t->FUniqueList && !t->FUniqueList->isEmpty())
                    c->UniqueList() = *t->FUniqueList;
    }

    // Base types are worked out for all listed classes first, while their type names are still as
    // read; the merging of contents follows.
    void buildDocumentElement(xmlNode* first) {
        for (auto it = x.FListOfXSDClass.rbegin(); it != x.FListOfXSDClass.rend(); ++it)
            resolveBaseType(it->second);
        const auto listed = x.FListOfXSDClass;
        for (auto it = listed.rbegin(); it != listed.rend(); ++it)
            resolveTypes(it->second, 0);
        const QString name = dom::attr(first, "name");
        TXSDClass* found = nullptr;
        // The name may be listed bare or with the target prefix, "Deklaracja" or "tns:Deklaracja";
        // the first match in list order is used. Letter case counts here, unlike in findTypeClass.
        for (const auto& [k, v] : x.FListOfXSDClass)
            if (k == name || k == x.FTargetSpaceName + u':' + name)
                found = found ? found : v;
        if (!found) {
            AppMessageBox(QStringLiteral("Nie znaleziono obiektu \"") + name + QStringLiteral("\" na liscie klas"), QString(), mb::IconError);
            return;
        }
        // The document element is a separate class, so its marks do not touch the listed one.
        TXSDClass* d = x.NewClass();
        d->CopyFrom(*found);
        d->FVersion = x.FVersion;
        if (x.FVersion != 1 && x.FVersion != 2)
            d->FPrzestrzenNazw.clear();
        // Adds just the namespace lines that no top-level element took during the reading.
        addSchemaAttributes(d);
        for (const auto& [k, a] : found->FAttributeList)
            d->AddAtribute(a);
        d->IsDocumentElement = true;
        resolveTypes(d, 0);
        // Set last, so the model receives the tree only once it is resolved.
        x.FDocumentElement = d;
    }

    TORVXSDXML& x;
};

// The result is text in every case: the message for an inactive component, the XML when asked for,
// or an empty string. Exceptions from the reading pass through to the caller.
QString TORVXSDXML::ValidateXSD(bool createXML, TClearUniqeObject clear) {
    // Each reading appends its unique rules to the register, so without this they add up from call
    // to call. It happens even if the component is inactive.
    if (clear == cuoOwns || clear == cuoAll)
        UniqueRegister.clear();
    if (!FActive)
        return QStringLiteral("Proszę aktywować komponent");
    // With any other value the schema files are not read and the model stays as it is. The lists
    // are emptied first, because old files would be loaded again and old classes would win over
    // new ones of the same name.
    if (FVersionDigx == 0) {
        FListOfFiles.clear();
        FListOfXSDClass.clear();
        FAtrybutySchemy.clear();
        XsdReader(*this).read();
    }
    return createXML ? ReturnXML() : QString();
}

} // namespace orv
