// The declaration's XML from the model: every element, package and
// attribute forms its dotted key, the host decides by the key's condition
// script whether it is written and gives its value by the value script;
// values pass the facet checks before they are written.
#include "declxml/xsd/xsdmodel.h"

#include <memory>

namespace orv {

// Output tree built before any text is written. A parent owns its children, and the pointer
// returned by add stays valid while siblings are added: the vector may move its unique_ptr
// entries, but the nodes stay where they are.
struct XmlOutNode {
    QString name;
    QVector<std::pair<QString, QString>> attrs;
    QString text;
    // Set when a value was not null, even if its text is empty. Both states are written as an
    // empty element when there are no children.
    bool hasText = false;
    std::vector<std::unique_ptr<XmlOutNode>> children;

    XmlOutNode* add(const QString& n) {
        children.push_back(std::make_unique<XmlOutNode>());
        children.back()->name = n;
        return children.back().get();
    }
};

namespace {

// The platform document's writer: the five characters as numeric references.
QString escapeRefs(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("&#34;"); break;
        case '&': out += QStringLiteral("&#38;"); break;
        case '\'': out += QStringLiteral("&#39;"); break;
        case '<': out += QStringLiteral("&#60;"); break;
        case '>': out += QStringLiteral("&#62;"); break;
        default: out += c;
        }
    }
    return out;
}

// Writes attributes, then the element's own text, then its children in the order they were added.
// Names go out unescaped and must already be valid XML names.
void serialise(const XmlOutNode& n, QString& out) {
    out += u'<' + n.name;
    for (const auto& [k, v] : n.attrs)
        out += u' ' + k + QStringLiteral("=\"") + escapeRefs(v) + u'"';
    if (n.children.empty() && (!n.hasText || n.text.isEmpty())) {
        out += QStringLiteral("/>");
        return;
    }
    out += u'>';
    if (n.hasText)
        out += escapeRefs(n.text);
    for (const auto& c : n.children)
        serialise(*c, out);
    out += QStringLiteral("</") + n.name + u'>';
}

// The colon stays in the result so that it can be put straight before a name: "a:Row" gives "a:",
// "Row" gives an empty text.
QString prefixOf(const QString& s) {
    const qsizetype i = s.indexOf(u':');
    return i < 0 ? QString() : s.left(i + 1);
}

} // namespace

class XmlBuilder {
public:
    explicit XmlBuilder(TORVXSDXML& m) : x(m) {}

    // Goes down through first children until one has a title, adding a segment for each. With path
    // "A", p "x:", name "S", an untitled child "T" and below it a titled "U", the segments are A,
    // S, T and U. StripPrefixes runs before each addition, so the last segment keeps its prefix.
    QString sequencePath(TXSDClass* c, const QString& p) {
        QString key = StripPrefixes(x.CurrentPath) + u'.' + p + c->FName;
        for (TXSDClass* cur = c; cur->ChildCount() > 0;) {
            TXSDClass* first = cur->GetChild(0);
            if (first->FTitle.isEmpty()) {
                key = StripPrefixes(key) + u'.' + p + first->FName;
                cur = first;
            } else {
                key = StripPrefixes(key) + u'.' + p + first->FTitle;
                break;
            }
        }
        return key;
    }

    // Must give exactly the key under which the condition script is stored, or the script is not
    // found. The order is the alternative's own title, its first child's title for a sequence,
    // then a form that depends on the version, and its name for the rest.
    QString alternativeKey(TXSDClass* choice, TXSDClass* k, const QString& p) {
        const QString s = StripPrefixes(x.CurrentPath);
        if (!k->FTitle.isEmpty())
            return s + QStringLiteral(".choice.") + p + k->FTitle;
        if (k->FIsSequencePackage) {
            if (k->ChildCount() > 0 && !k->GetChild(0)->FTitle.isEmpty())
                return s + QStringLiteral(".choice.") + p + k->GetChild(0)->FTitle;
            // From version 4 on the path is built from the choice itself, not from the
            // alternative. Below that, all untitled sequences of one choice share a single key.
            if (choice->FVersion >= 4)
                return sequencePath(choice, p);
            return x.CurrentPath + QStringLiteral(".choice.sequence");
        }
        return s + QStringLiteral(".choice.") + p + k->FName;
    }

    // Finds the key for a package without a title that may be left out, normally from the title of
    // its first child. A choice and a sequence have segments of their own, so their keys differ
    // from that of a plain package.
    QString optionalPackageKey(TXSDClass* c, const QString& p) {
        const QString s = StripPrefixes(x.CurrentPath);
        TXSDClass* f = c->ChildCount() > 0 ? c->GetChild(0) : nullptr;
        const bool titled = f && !f->FTitle.isEmpty();
        if (c->FIsSequencePackage)
            return titled ? s + QStringLiteral(".sequence.") + p + f->FTitle : sequencePath(c, p);
        if (c->FIsChoicePackage)
            return titled ? s + QStringLiteral(".MinOccchoice.") + p + f->FTitle
                          : s + u'.' + p + (f ? f->FName : QString());
        return titled ? s + u'.' + p + f->FTitle : s;
    }

    // Without a script the fallback decides. With a script but no handler the answer is true,
    // whatever the fallback.
    bool condition(TXSDClass* sender, const QString& key, int nr, bool fallback) {
        const QString* script = x.ConditionScript(key);
        if (!script || script->trimmed().isEmpty())
            return fallback;
        bool use = true;
        if (x.FOnGetCondition)
            x.FOnGetCondition(sender, *script, nr, use);
        return use;
    }

    // Writes c and everything below it into parent, once per occurrence, and returns the last node
    // used or null. A titled declaration gets an element of its own; an untitled package puts its
    // children straight into parent. An nrWywolania of -1 marks the document element, whose node
    // the caller has already made.
    XmlOutNode* build(TXSDClass* c, XmlOutNode* parent, int nrWywolania, QString prefix, bool parentIsChoice) {
        // 1. prefix by namespace style
        const uint8_t ver = c->FVersion;
        // In these versions a prefix in the reference wins over the one inherited from the parent.
        // The others ignore both and take the declaration's own namespace, or none.
        if (ver == 0 || ver == 3 || ver >= 4) {
            const QString r = c->Ref2();
            if (r.contains(u':'))
                prefix = prefixOf(r);
            else if (ver >= 4 && prefix.isEmpty() && x.FTargetSpaceName.isEmpty() && !c->FPrzestrzenNazw.isEmpty())
                prefix = c->FPrzestrzenNazw + u':';
        } else {
            prefix = c->FPrzestrzenNazw.isEmpty() ? QString() : c->FPrzestrzenNazw + u':';
        }
        if (!prefix.isEmpty())
            x.UsedPrefixes.insert(prefix);
        const bool titled = !c->FTitle.isEmpty();
        if (titled) {
            // The path doubles as the key of the scripts, so a change in its form cuts elements
            // off from their conditions and values. PathStack remembers it so that the parent's
            // path can be restored at the end.
            x.CurrentPath = x.CurrentPath.isEmpty() ? prefix + c->FTitle
                                                    : StripPrefixes(x.CurrentPath) + u'.' + prefix + c->FTitle;
            if (x.PathStack.isEmpty() || x.PathStack.last() != x.CurrentPath)
                x.PathStack << x.CurrentPath;
        }
        const QString cp = x.CurrentPath;
        XmlOutNode* result = nullptr;
        int limit = c->FMinOccurs > c->FMaxOccurs ? c->FMinOccurs
                    : (c->FMaxCount > 0 && c->FMaxCount > c->FMaxOccurs ? c->FMaxCount : c->FMaxOccurs);
        // The loop includes its limit, so a limit of 0 still gives one pass.
        if (limit < 0)
            limit = 0;
        for (int i = 0; i <= limit; ++i) {
            // A model made inactive mid-build (the user stopped it) walks no further.
            if (!x.FActive)
                break;
            // Read again in each pass because a handler may raise FMaxCount while the loop runs.
            // If limit is 1 and the count becomes 3 in pass 0, pass 1 lifts the limit to 3, passes
            // 1 and 2 are built, and pass 3 stops at the test below.
            if (c->FMaxCount > limit)
                limit = c->FMaxCount;
            // The scripts receive the larger of the own pass and the parent's number, so a child
            // in the parent's pass 2 is asked for item 2 even in its own pass 0.
            const int nr = std::max(i, nrWywolania);
            if (c->FMaxCount > 0 && nr >= c->FMaxCount)
                break;
            x.CurrentPath = cp;
            bool use = true;
            XmlOutNode* node = nullptr;
            if (c->FIsChoicePackage) {
                bool chosen = false;
                // The first alternative accepted wins and the later ones are switched off without
                // running their scripts. An alternative without a script stands by its present
                // FChoiceUse. The flags live in the model and are still there in the next pass.
                for (int k = 0; k < c->ChildCount(); ++k) {
                    TXSDClass* alt = c->GetChild(k);
                    if (chosen) {
                        alt->FChoiceUse = false;
                        continue;
                    }
                    const QString key = alternativeKey(c, alt, prefix);
                    const QString* script = x.ConditionScript(key);
                    if (script && !script->trimmed().isEmpty()) {
                        bool u = true;
                        if (x.FOnGetCondition)
                            x.FOnGetCondition(alt, *script, nr, u);
                        alt->FChoiceUse = u;
                        chosen = u;
                    } else if (alt->FChoiceUse) {
                        chosen = true;
                    }
                }
            }
            if (titled) {
                // Under a choice the script still runs, but its answer gives way to the flag set
                // by the parent's choice.
                use = condition(c, cp, nr, true);
                if (parentIsChoice)
                    use = c->FChoiceUse;
                // With no item count, the first refusal ends the repetition. With a count, the
                // refused item is skipped and the next one is asked.
                if (!use && c->FMaxCount == 0)
                    break;
                Variant value = Variant::null();
                if (use) {
                    if (const QString* vs = x.ValueScript(cp)) {
                        try {
                            if (x.FOnGetValue)
                                x.FOnGetValue(c, *vs, ClassValueType(c), nr, use, value);
                        } catch (const std::exception& e) {
                            // A failed value script is reported, then treated as a missing value,
                            // so the validation below still runs.
                            x.CurrentErrors << QStringLiteral("Komunikat: błąd odczytu wartości pola: \r\n") +
                                                   QString::fromUtf8(e.what());
                            x.ReportErrors(c, prefix + c->FTitle, i);
                            value = Variant::null();
                        }
                    }
                    // Occurrences that the schema requires override a refusal by the value script.
                    // With a minimum of 1, item 0 is written in any case, while for item 1 the
                    // script's answer stands.
                    if (c->FMinOccurs == -1 || c->FMinOccurs >= nr + 1)
                        use = true;
                }
                if (use) {
                    const QString text = x.ValidateElementValue(c, value, prefix, i);
                    // The document element fills the node made by ReturnXML; adding here would
                    // nest it inside itself.
                    node = nrWywolania == -1 ? parent : parent->add(prefix + c->FTitle);
                    if (!value.isNull()) {
                        node->text = text;
                        node->hasText = true;
                    }
                    for (const auto& [aname, a] : c->FAttributeList) {
                        const QString akey = cp + u'.' + a->FName;
                        Variant av = Variant::null();
                        if (const QString* as = x.ValueScript(akey)) {
                            bool ause = use;
                            if (x.FOnGetValue)
                                x.FOnGetValue(c, *as, AttributeValueType(a), nr, ause, av);
                            if (!ause)
                                use = false;
                            if (av.isNull())
                                x.FillAttributeValue(c, a, av, i);
                        }
                        if (a->FUse || !av.isNull()) {
                            QString t;
                            try {
                                t = av.isNull() ? QString() : av.toString();
                            } catch (const std::exception&) {
                            }
                            // unchecked attribute values get the named entities of checked
                            // texts, so that decoding the references once gives well-formed XML
                            node->attrs.push_back({a->FName, EscapeXmlNamed(t)});
                        }
                    }
                }
            } else {
                if (c->FMinOccurs == 0)
                    use = condition(c, optionalPackageKey(c, prefix), nr, true);
                node = parent;
            }
            // 5. child prefix
            QString childPrefix;
            if (ver == 0 || ver == 3 || ver >= 4) {
                childPrefix = prefixOf(c->FXSDType);
                if (childPrefix.isEmpty())
                    childPrefix = prefixOf(c->Ref2());
                if (ver >= 4) {
                    if (childPrefix.isEmpty() && prefix.isEmpty() && !c->FPrzestrzenNazw.isEmpty())
                        childPrefix = c->FPrzestrzenNazw + u':';
                } else if (childPrefix.isEmpty() && !prefix.isEmpty() && !c->FPrzestrzenNazw.isEmpty()) {
                    childPrefix = c->FPrzestrzenNazw + u':';
                }
            } else {
                childPrefix = c->FPrzestrzenNazw.isEmpty() ? QString() : c->FPrzestrzenNazw + u':';
            }
            if (!childPrefix.isEmpty())
                x.UsedPrefixes.insert(childPrefix);
            if (c->IsDocumentElement && node)
                c->FGetValueName = cp;
            if (use && node) {
                for (int k = 0; k < c->ChildCount(); ++k) {
                    TXSDClass* ch = c->GetChild(k);
                    if (!x.FActive)
                        break;
                    if (c->FIsChoicePackage && !ch->FChoiceUse)
                        continue;
                    try {
                        build(ch, node, nr, childPrefix, c->FIsChoicePackage);
                    } catch (const std::exception& e) {
                        // the child may be half written; its siblings follow, the failure is listed
                        x.CurrentErrors << QStringLiteral("Komunikat: błąd budowy elementu %1: %2")
                                               .arg(ch->NodeName(), QString::fromUtf8(e.what()));
                        x.ReportErrors(ch, prefix + ch->NodeName(), i);
                    }
                    // The recursion may leave the path changed, above all when it ended in an
                    // exception. The next sibling builds its keys from it and needs this element's
                    // path.
                    x.CurrentPath = cp;
                }
            }
            if (node)
                result = node;
            // Runs after the children are built, as the constraint looks into the finished
            // subtree. Each pass is checked alone, so equal keys in two occurrences of this
            // element do not collide here.
            if (node && c->FUniqueList && !c->FUniqueList->isEmpty() && titled) {
                QString xml;
                if (c->IsDocumentElement) {
                    QString attrs;
                    for (const auto& [k, v] : node->attrs)
                        attrs += u' ' + k + QStringLiteral("=\"") + escapeRefs(v) + u'"';
                    c->FxmlAtr = attrs.trimmed();
                    serialise(*node, xml);
                } else {
                    serialise(*node, xml);
                }
                QString report;
                if (!x.CheckUniqueConstraints(*c->FUniqueList, x.GetnsList(),
                                              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + DecodeReferencesOnce(xml), report)) {
                    x.CurrentErrors << QStringLiteral("Komunikat: Wystąpiło niedozwolone powtórzenie danych: \r\n") + report;
                    x.ReportErrors(c, prefix + c->FTitle, i);
                }
            }
        }
        if (titled) {
            if (!x.PathStack.isEmpty())
                x.PathStack.removeLast();
            x.CurrentPath = x.PathStack.isEmpty() ? QString() : x.PathStack.last();
        }
        return result;
    }

    TORVXSDXML& x;
};

// Builds the tree, serialises it and keeps the result in FLogicalXMLBody as well. An exception
// from the build does not prevent output: whatever was attached to root by then is written.
// Without a document element only the declaration line and line breaks come out.
QString TORVXSDXML::ReturnXML() {
    PathStack.clear();
    XmlOutNode root;
    if (FDocumentElement) {
        root.name = FDocumentElement->FullTitle();
        CurrentPath.clear();
        // Must be set before the build, which uses it to store the element's path and its
        // attribute text.
        FDocumentElement->IsDocumentElement = true;
        try {
            XmlBuilder(*this).build(FDocumentElement, &root, -1, QString(), false);
        } catch (const std::exception&) {
            // what was built stays
        }
    }
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    if (!root.name.isEmpty())
        serialise(root, out);
    out += QStringLiteral("\r\n");
    FLogicalXMLBody = out;
    // Cleared after the build so that the next one reports its errors afresh, not as repeats of
    // this one.
    ReportedErrors.clear();
    return out;
}

} // namespace orv
