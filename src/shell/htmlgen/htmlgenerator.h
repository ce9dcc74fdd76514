#pragma once
// A small object model of an HTML page: tags holding attributes and child
// tags, each writing its own text. Pages built with it carry no script and
// load nothing from outside: attribute values are escaped, sources may only
// name the program's own data, and text from outside goes in as plain text.
#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace orv {
// Its own names: the HTML layer has a THTMLLink of its own.
namespace htmlgen {

class TORVHTMLAttribute {
public:
    virtual ~TORVHTMLAttribute() = default;
    virtual QString ClassName() const = 0;
    virtual bool CompareTo(const TORVHTMLAttribute& other) const = 0;
    // name="value", the value escaped.
    QString GetText() const;
    virtual bool Global() const { return false; }

protected:
    virtual QString Name() const = 0;
    virtual QString Value() const = 0;
};

class TORVHTMLIntegerAttribute : public TORVHTMLAttribute {
public:
    explicit TORVHTMLIntegerAttribute(int attr) : FAttr(attr) {}
    bool CompareTo(const TORVHTMLAttribute& other) const override;
    int Attr() const { return FAttr; }

protected:
    QString Value() const override { return QString::number(FAttr); }
    int FAttr;
};

class TORVHTMLStringAttribute : public TORVHTMLAttribute {
public:
    explicit TORVHTMLStringAttribute(QString attr) : FAttr(std::move(attr)) {}
    bool CompareTo(const TORVHTMLAttribute& other) const override;
    const QString& Attr() const { return FAttr; }

protected:
    QString Value() const override { return FAttr; }
    QString FAttr;
};

#define ORV_HTML_ATTR(Class, Base, ArgType, NameText)                                                                  \
    class Class : public Base {                                                                                        \
    public:                                                                                                            \
        explicit Class(ArgType a) : Base(std::move(a)) {}                                                              \
        QString ClassName() const override { return QStringLiteral(#Class); }                                        \
                                                                                                                       \
    protected:                                                                                                         \
        QString Name() const override { return QStringLiteral(NameText); }                                            \
    };

// Colours are written as at least six upper-case hexadecimal digits.
class THTMLColorAttribute : public TORVHTMLIntegerAttribute {
public:
    using TORVHTMLIntegerAttribute::TORVHTMLIntegerAttribute;
    bool Global() const override { return true; }

protected:
    QString Value() const override;
};
ORV_HTML_ATTR(THTMLFontColor, THTMLColorAttribute, int, "color")
ORV_HTML_ATTR(THTMLBgColor, THTMLColorAttribute, int, "bgcolor")
ORV_HTML_ATTR(THTMLBorder, TORVHTMLIntegerAttribute, int, "border")
ORV_HTML_ATTR(THTMLCellSpacing, TORVHTMLIntegerAttribute, int, "cellspacing")
ORV_HTML_ATTR(THTMLCellPadding, TORVHTMLIntegerAttribute, int, "cellpadding")
ORV_HTML_ATTR(THTMLWidth, TORVHTMLIntegerAttribute, int, "width")
ORV_HTML_ATTR(THTMLHeight, TORVHTMLIntegerAttribute, int, "height")
ORV_HTML_ATTR(THTMLColSpan, TORVHTMLIntegerAttribute, int, "colspan")
ORV_HTML_ATTR(THTMLEquiv, TORVHTMLStringAttribute, QString, "http-equiv")
ORV_HTML_ATTR(THTMLAlign, TORVHTMLStringAttribute, QString, "align")
ORV_HTML_ATTR(THTMLVAlign, TORVHTMLStringAttribute, QString, "valign")

class THTMLWidthProc : public TORVHTMLIntegerAttribute {
public:
    using TORVHTMLIntegerAttribute::TORVHTMLIntegerAttribute;
    QString ClassName() const override { return QStringLiteral("THTMLWidthProc"); }

protected:
    QString Name() const override { return QStringLiteral("width"); }
    QString Value() const override { return QString::number(FAttr) + QLatin1Char('%'); }
};

// A link; a script address becomes "#".
class THTMLHRef : public TORVHTMLStringAttribute {
public:
    using TORVHTMLStringAttribute::TORVHTMLStringAttribute;
    QString ClassName() const override { return QStringLiteral("THTMLHRef"); }

protected:
    QString Name() const override { return QStringLiteral("href"); }
    QString Value() const override;
};

// A picture's source: only the program's own data (a relative name, "qrc:"
// or "data:"); any other address is written empty.
class THTMLSource : public TORVHTMLStringAttribute {
public:
    using TORVHTMLStringAttribute::TORVHTMLStringAttribute;
    QString ClassName() const override { return QStringLiteral("THTMLSource"); }

protected:
    QString Name() const override { return QStringLiteral("src"); }
    QString Value() const override;
};

class THTMLContent : public TORVHTMLAttribute {
public:
    THTMLContent(QString content, QString charset) : FContent(std::move(content)), FCharset(std::move(charset)) {}
    QString ClassName() const override { return QStringLiteral("THTMLContent"); }
    bool CompareTo(const TORVHTMLAttribute& other) const override;

protected:
    QString Name() const override { return QStringLiteral("content"); }
    QString Value() const override { return FContent + QStringLiteral("; charset=") + FCharset; }

private:
    QString FContent;
    QString FCharset;
};

#undef ORV_HTML_ATTR

using TAttrs = std::vector<std::unique_ptr<TORVHTMLAttribute>>;
// Attrs(THTMLBorder(1), THTMLAlign("center")): the attributes a tag takes over.
template <class... A> TAttrs Attrs(A&&... a)
{
    TAttrs out;
    out.reserve(sizeof...(A));
    (out.push_back(std::make_unique<std::decay_t<A>>(std::forward<A>(a))), ...);
    return out;
}

// The attributes in effect while a page is written (not owning).
class TORVHTMLAttributeList {
public:
    void Add(const TORVHTMLAttribute* a) { FList.push_back(a); }
    int Count() const { return int(FList.size()); }
    const TORVHTMLAttribute* GetAttributes(int index) const { return FList.at(size_t(index)); }
    void Remove(const TORVHTMLAttribute* a);
    // The highest index of an attribute of that class (any letter case), -1 when none.
    int IndexLastByClassName(const QString& className) const;

private:
    std::vector<const TORVHTMLAttribute*> FList;
};

class TORVHTMLTag;
using TTagPtr = std::shared_ptr<TORVHTMLTag>;

// Child tags in order. A tag may sit in several lists: it lives while any
// list (or the caller) still holds it.
class TORVHTMLTagList {
public:
    ~TORVHTMLTagList() { DestroyTags(); }
    void Add(const TTagPtr& tag);
    int Count() const { return int(FList.size()); }
    TORVHTMLTag* GetTags(int index) const { return FList.at(size_t(index)).get(); }
    // Releases every tag, last first, and empties the list.
    void DestroyTags();

private:
    std::vector<TTagPtr> FList;
};

class TORVHTMLTag {
public:
    explicit TORVHTMLTag(TAttrs attributes = {});
    virtual ~TORVHTMLTag();
    TORVHTMLTag(const TORVHTMLTag&) = delete;
    TORVHTMLTag& operator=(const TORVHTMLTag&) = delete;

    virtual QString GetText(TORVHTMLAttributeList& actual) const = 0;
    template <class T> std::shared_ptr<T> AddTag(std::shared_ptr<T> tag)
    {
        FAgregateTags.Add(tag);
        return tag;
    }
    void AddTags(std::initializer_list<TTagPtr> tags);
    template <class T> T* AddAttr(T attr)
    {
        auto owned = std::make_unique<T>(std::move(attr));
        T* raw = owned.get();
        FAttributes.push_back(std::move(owned));
        return raw;
    }
    // How many lists hold the tag.
    int UseCount() const { return FUseCount; }
    int AttributeCount() const { return int(FAttributes.size()); }
    const TORVHTMLTagList& Children() const { return FAgregateTags; }

protected:
    QString AttributesText(TORVHTMLAttributeList& actual) const;
    QString ChildrenText(TORVHTMLAttributeList& actual) const;

private:
    friend class TORVHTMLTagList;
    TORVHTMLTagList FAgregateTags;
    TAttrs FAttributes;
    int FUseCount = 0;
};

#define ORV_HTML_TAG(Class)                                                                                            \
    class Class : public TORVHTMLTag {                                                                                 \
    public:                                                                                                            \
        using TORVHTMLTag::TORVHTMLTag;                                                                                \
        QString GetText(TORVHTMLAttributeList& actual) const override;                                                \
    };
ORV_HTML_TAG(THTMLhtml)
ORV_HTML_TAG(THTMLHead)
ORV_HTML_TAG(THTMLMeta)
ORV_HTML_TAG(THTMLBody)
ORV_HTML_TAG(THTMLTable)
ORV_HTML_TAG(THTMLTableRow)
ORV_HTML_TAG(THTMLTableCell)
ORV_HTML_TAG(THTMLLink)
ORV_HTML_TAG(THTMLImage)
ORV_HTML_TAG(THTMLBig)
ORV_HTML_TAG(THTMLStrong)
#undef ORV_HTML_TAG

// The title is plain text and is escaped.
class THTMLTitle : public TORVHTMLTag {
public:
    explicit THTMLTitle(QString text) : FText(std::move(text)) {}
    QString GetText(TORVHTMLAttributeList& actual) const override;

private:
    QString FText;
};

// Markup of the program's own ("<b>" and the like); "<<" is written as
// "&lt;&lt;" and an opening script tag is neutralised. Text from outside
// goes in through Plain().
class THTMLText : public TORVHTMLTag {
public:
    explicit THTMLText(const QString& text);
    static std::shared_ptr<THTMLText> Plain(const QString& text);
    QString GetText(TORVHTMLAttributeList& actual) const override;
    const QString& Text() const { return FText; }

private:
    struct Escaped {};
    THTMLText(Escaped, QString text) : FText(std::move(text)) {}
    QString FText;
};

class THTMLSpace : public TORVHTMLTag {
public:
    explicit THTMLSpace(int count) : FCount(count) {}
    QString GetText(TORVHTMLAttributeList& actual) const override;

private:
    int FCount;
};

// An element such as "p" or "h1"; the name is the program's own.
class THTMLParagraph : public TORVHTMLTag {
public:
    THTMLParagraph(TAttrs attributes, QString type);
    QString GetText(TORVHTMLAttributeList& actual) const override;

private:
    QString FType;
};

// Plain text from outside, for NewParagraph: escaped whole.
struct THTMLPlain {
    QString text;
};

// One item of a paragraph: a count of spaces, markup, plain text or a tag
// (a missing tag is skipped).
struct THTMLItem {
    THTMLItem(int spaces) : kind(Spaces), count(spaces) {}
    THTMLItem(const QString& markup) : kind(Markup), text(markup) {}
    THTMLItem(const char* markup) : kind(Markup), text(QString::fromUtf8(markup)) {}
    THTMLItem(THTMLPlain plain) : kind(Plain), text(std::move(plain.text)) {}
    template <class T> THTMLItem(std::shared_ptr<T> t) : kind(Tag), tag(std::move(t)) {}
    enum Kind { Spaces, Markup, Plain, Tag } kind;
    int count = 0;
    QString text;
    TTagPtr tag;
};

class TORVHTMLGenerator {
public:
    template <class T> std::shared_ptr<T> Add(std::shared_ptr<T> tag)
    {
        FTagList.Add(tag);
        return tag;
    }
    // The page: the top-level tags' texts, each pair of line feeds made one.
    QString GetText() const;

    static std::shared_ptr<THTMLLink> NewLink(const QString& link, const QString& text);
    static std::shared_ptr<THTMLImage> NewImage(const QString& source, int width, int height);
    static std::shared_ptr<THTMLParagraph> NewParagraph(TAttrs attributes, const QString& type,
                                                        std::initializer_list<THTMLItem> items);

private:
    TORVHTMLTagList FTagList;
};

} // namespace htmlgen
} // namespace orv
