/*
 * Turns an XML text into a tree of nodes, each owned by its parent, and moves one shared cursor
 * over that tree. CheckXML builds the tree aside and puts it in place only when the whole text has
 * parsed. The searches and steps then move the cursor, so each call leaves behind the position
 * from which GetNextNode goes on. Node pointers handed out stay valid until the next successful
 * CheckXML or the end of the parser.
 */
#include "printdef/model/afi2xml.h"

#include "foundation/errors/errors.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orv::afi2 {

// An element holding only blanks also answers none, because CheckXML clears such text while
// building the tree.
std::optional<QString> TXmlNode::Value() const
{
    if (!children.empty() || text.isEmpty())
        return std::nullopt;
    return text;
}

// When two attribute names differ only in case, the one written first in the element is answered.
std::optional<QString> TXmlNode::Attribute(const QString& n) const
{
    for (const auto& [k, v] : attributes)
        if (k.compare(n, Qt::CaseInsensitive) == 0)
            return v;
    return std::nullopt;
}

namespace {
void writeNode(QXmlStreamWriter& w, const TXmlNode& n)
{
    w.writeStartElement(n.name);
    for (const auto& [k, v] : n.attributes)
        w.writeAttribute(k, v);
    // Text is written only for an element without children, which mirrors the parsing, where an
    // element with children loses its text.
    if (n.children.empty())
        w.writeCharacters(n.text);
    for (const auto& c : n.children)
        writeNode(w, *c);
    w.writeEndElement();
}
} // namespace

// The result is a bare fragment: without writeStartDocument no XML declaration is written, and no
// indentation is added.
QString TXmlNode::XmlText() const
{
    QString out;
    QXmlStreamWriter w(&out);
    writeNode(w, *this);
    return out;
}

bool TAFI2XMLParser::CheckXML(const QString& text)
{
    // The embedded texts declare their encoding; the text is already decoded.
    QString body = text;
    // A byte order mark can survive decoding as an ordinary first character; it is dropped so that
    // the markup comes first.
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    QXmlStreamReader r(body);
    std::unique_ptr<TXmlNode> doc;
    TXmlNode* cur = nullptr;
    FEncodingString.clear();
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartDocument:
            FEncodingString = QStringLiteral("version=\"%1\"").arg(r.documentVersion().toString());
            if (!r.documentEncoding().isEmpty())
                FEncodingString += QStringLiteral(" encoding=\"%1\"").arg(r.documentEncoding().toString());
            break;
        case QXmlStreamReader::StartElement: {
            auto node = std::make_unique<TXmlNode>();
            node->name = r.name().toString();
            for (const QXmlStreamAttribute& a : r.attributes())
                node->attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
            TXmlNode* raw = node.get();
            // cur is null both before the document element opens and after it closes; doc tells
            // the two cases apart.
            if (!cur) {
                if (doc)
                    throw Exception(QStringLiteral("Więcej niż jeden element główny"));
                doc = std::move(node);
            } else {
                raw->parent = cur;
                cur->children.push_back(std::move(node));
            }
            cur = raw;
            break;
        }
        // Text arrives before it is known whether child elements follow, so it is judged only at
        // the end tag. An element with children loses all its text, while a leaf containing " x "
        // keeps the blanks around the x.
        case QXmlStreamReader::EndElement:
            // Blanks between child elements are no content.
            if (!cur->children.empty())
                cur->text.clear();
            else if (cur->text.trimmed().isEmpty())
                cur->text.clear();
            cur = cur->parent;
            break;
        case QXmlStreamReader::Characters:
            if (cur)
                cur->text += r.text();
            break;
        default:
            break;
        }
    }
    // atEnd also turns true after a parse error, so the loop ends normally and the error must be
    // asked for here, before the old tree is replaced.
    if (r.hasError())
        throw Exception(QStringLiteral("%1 (wiersz %2, kolumna %3)")
                            .arg(r.errorString())
                            .arg(r.lineNumber())
                            .arg(r.columnNumber()));
    FDocument = std::move(doc);
    FActualNode = FDocument.get();
    return true;
}

// Starts from the document element wherever the cursor stood. In the second loop each name is
// sought in document order from the previous match on, at any depth. A name not found leaves the
// cursor null, so the remaining names fail as well and null is answered.
TXmlNode* TAFI2XMLParser::FindNode(const QString& select)
{
    QString path = select;
    path.replace(u',', u'/');
    const QStringList names = path.split(u'/', Qt::SkipEmptyParts);
    FActualNode = FDocument.get();
    if (!FActualNode)
        return nullptr;
    for (const QString& n : names)
        if (FActualNode->name.toUpper() == n.toUpper())
            return FActualNode;
    for (const QString& n : names) {
        QString name, id;
        while (GetNextNode(name, id))
            if (name.toUpper() == n.toUpper())
                break;
    }
    return FActualNode;
}

// Walks parents before children: the first child if there is one, otherwise the next sibling of
// the node or of its nearest ancestor that has one. If A holds B and D, and B holds C, the order
// is A, B, C, D; from C the walk climbs to B to reach D.
bool TAFI2XMLParser::GetNextNode(QString& nodeName, QString& nodeID)
{
    TXmlNode* n = FActualNode;
    TXmlNode* next = nullptr;
    if (n && !n->children.empty()) {
        next = n->children.front().get();
    } else {
        while (n && n != FDocument.get() && n->parent) {
            auto& sib = n->parent->children;
            for (size_t i = 0; i + 1 < sib.size(); ++i)
                if (sib[i].get() == n) {
                    next = sib[i + 1].get();
                    break;
                }
            if (next)
                break;
            n = n->parent;
        }
    }
    // The cursor becomes null at the end, so further calls keep answering false until another
    // method sets it again.
    if (!next) {
        nodeName = nodeID = QStringLiteral("-1");
        FActualNode = nullptr;
        return false;
    }
    FActualNode = next;
    nodeName = next->name;
    nodeID = next->Attribute(QStringLiteral("ID")).value_or(QString());
    return true;
}

bool TAFI2XMLParser::SetFirstAsActualNode(QString& nodeName)
{
    if (!FDocument || FDocument->children.empty())
        return false;
    FActualNode = FDocument->children.front().get();
    nodeName = FActualNode->name;
    return true;
}

TXmlNode* TAFI2XMLParser::FindRoot()
{
    if (!FDocument)
        throw Exception(QStringLiteral("Brak elementu ROOT"));
    TXmlNode* found = FindNode(QStringLiteral("ROOT"));
    // A document without a ROOT element is read from its document element. The failed search has
    // left the cursor null, so it is set again below.
    if (!found || found->name.toUpper() != u"ROOT")
        found = FDocument.get();
    FActualNode = found;
    return found;
}

} // namespace orv::afi2
