#pragma once
// A parsed AFI2 text as a small element tree, and the cursor that walks it.
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace orv::afi2 {

struct TXmlNode {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    QString text;          // character content of an element without child elements
    std::vector<std::unique_ptr<TXmlNode>> children;
    TXmlNode* parent = nullptr;

    // The text of a value element; none when the element has child
    // elements or is empty.
    std::optional<QString> Value() const;
    // Attribute by name without regard to case; none when absent.
    std::optional<QString> Attribute(const QString& name) const;
    QString XmlText() const;
};

class TAFI2XMLParser {
public:
    // Parses the text (throws orv::Exception with the parser's message);
    // the cursor goes to the document element.
    bool CheckXML(const QString& text);
    TXmlNode* DocumentElement() const { return FDocument.get(); }
    TXmlNode* ActualNode() const { return FActualNode; }
    void SetActualNode(TXmlNode* node) { FActualNode = node; }
    const QString& EncodingString() const { return FEncodingString; }
    // Path search over "/"- or ","-separated names (upper-case comparison).
    TXmlNode* FindNode(const QString& select);
    // One element on in document order; false (and "-1" names) at the end.
    bool GetNextNode(QString& nodeName, QString& nodeID);
    bool SetFirstAsActualNode(QString& nodeName);
    // The root the loaders start from (raises "Brak elementu ROOT" without one).
    TXmlNode* FindRoot();

private:
    std::unique_ptr<TXmlNode> FDocument;
    TXmlNode* FActualNode = nullptr;
    QString FEncodingString;
};

} // namespace orv::afi2
