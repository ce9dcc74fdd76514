/*
 * Writes a page by walking a tree of tags: the generator asks each top-level tag for its text, and
 * each tag writes its attributes and then asks its children in turn. One attribute list is handed
 * through the whole walk and collects the attributes in the order they are written. Attribute
 * values and titles are escaped at writing time, whereas THTMLText treats its text once, when it
 * is built. Tags are shared between their holders, so one tag may appear at several places in a
 * page.
 */
#include "shell/htmlgen/htmlgenerator.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace orv {
namespace htmlgen {

namespace {
const QChar LF = QLatin1Char('\n');

QString schemeOf(const QString& address)
{
    const QString a = address.trimmed();
    // A scheme is a letter followed by letters, digits, "+", "." or "-" up to a colon. "
    // JavaScript:x" gives "javascript", while "img/a:b.png" gives nothing because "/" comes before
    // the colon.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const auto m = scheme.match(a);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}
} // namespace

QString TORVHTMLAttribute::GetText() const
{
    // Value() is virtual, so a subclass's filtering comes first; escaping then turns quotes in it
    // into entities, which keeps the value inside its own quotes.
    return Name() + QStringLiteral("=\"") + Value().toHtmlEscaped() + QLatin1Char('"');
}

bool TORVHTMLIntegerAttribute::CompareTo(const TORVHTMLAttribute& other) const
{
    const auto* o = dynamic_cast<const TORVHTMLIntegerAttribute*>(&other);
    // The cast alone would accept any integer attribute: a width of 5 and a height of 5 are told
    // apart by their class names.
    return o && o->ClassName() == ClassName() && o->FAttr == FAttr;
}

bool TORVHTMLStringAttribute::CompareTo(const TORVHTMLAttribute& other) const
{
    const auto* o = dynamic_cast<const TORVHTMLStringAttribute*>(&other);
    return o && o->ClassName() == ClassName() && o->FAttr == FAttr;
}

bool THTMLContent::CompareTo(const TORVHTMLAttribute& other) const
{
    const auto* o = dynamic_cast<const THTMLContent*>(&other);
    return o && o->FContent == FContent && o->FCharset == FCharset;
}

QString THTMLColorAttribute::Value() const
{
    // Padding fills up to six digits, so 255 becomes "#0000FF"; a negative number takes eight, -1
    // giving "#FFFFFFFF".
    return QLatin1Char('#') + QStringLiteral("%1").arg(quint32(FAttr), 6, 16, QLatin1Char('0')).toUpper();
}

QString THTMLHRef::Value() const
{
    // Only the written value is replaced; Attr() and CompareTo still work with the original
    // address.
    const QString s = schemeOf(FAttr);
    if (s == QLatin1String("javascript") || s == QLatin1String("vbscript") || s == QLatin1String("data"))
        return QStringLiteral("#");
    return FAttr;
}

QString THTMLSource::Value() const
{
    const QString s = schemeOf(FAttr);
    // An address starting with "//" has no scheme yet names another host, so it is refused along
    // with "https:" and the like, while "pic.png" is kept.
    const bool own = s.isEmpty() ? !FAttr.trimmed().startsWith(QLatin1String("//"))
                                 : (s == QLatin1String("qrc") || s == QLatin1String("data"));
    return own ? FAttr : QString();
}

void TORVHTMLAttributeList::Remove(const TORVHTMLAttribute* a)
{
    // Matches by pointer, not by value, and takes out the first occurrence only.
    const auto it = std::find(FList.begin(), FList.end(), a);
    if (it != FList.end())
        FList.erase(it);
}

int TORVHTMLAttributeList::IndexLastByClassName(const QString& className) const
{
    // Searching backwards finds the attribute added last, since AttributesText appends as the page
    // is written.
    for (int i = Count() - 1; i >= 0; --i)
        if (FList[size_t(i)]->ClassName().compare(className, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TORVHTMLTagList::Add(const TTagPtr& tag)
{
    if (!tag)
        return;
    FList.push_back(tag);
    // Counts entries, so a tag added twice to the same list counts twice.
    ++tag->FUseCount;
}

void TORVHTMLTagList::DestroyTags()
{
    while (!FList.empty()) {
        // The local pointer keeps the tag alive while its count is lowered; without it, pop_back
        // could destroy the tag before the next line touches it.
        TTagPtr tag = std::move(FList.back());
        FList.pop_back();
        --tag->FUseCount;
    }
}

TORVHTMLTag::TORVHTMLTag(TAttrs attributes) : FAttributes(std::move(attributes)) {}

TORVHTMLTag::~TORVHTMLTag() = default;

void TORVHTMLTag::AddTags(std::initializer_list<TTagPtr> tags)
{
    for (const TTagPtr& t : tags)
        FAgregateTags.Add(t);
}

QString TORVHTMLTag::AttributesText(TORVHTMLAttributeList& actual) const
{
    QString out;
    for (const auto& a : FAttributes) {
        out += QLatin1Char(' ') + a->GetText();
        // The list borrows the pointer, so it must not outlive the tags; the generator's own list
        // is a local of GetText.
        actual.Add(a.get());
    }
    return out;
}

QString TORVHTMLTag::ChildrenText(TORVHTMLAttributeList& actual) const
{
    QString out;
    for (int i = 0; i < FAgregateTags.Count(); ++i)
        out += FAgregateTags.GetTags(i)->GetText(actual);
    return out;
}

QString THTMLhtml::GetText(TORVHTMLAttributeList& actual) const
{
    return QStringLiteral("<html>") + LF + ChildrenText(actual) + LF + QStringLiteral("</html>");
}

QString THTMLHead::GetText(TORVHTMLAttributeList& actual) const
{
    return QStringLiteral("<head>") + LF + ChildrenText(actual) + LF + QStringLiteral("</head>") + LF;
}

QString THTMLMeta::GetText(TORVHTMLAttributeList& actual) const
{
    return QStringLiteral("<meta ") + AttributesText(actual) + QLatin1Char('>');
}

QString THTMLTitle::GetText(TORVHTMLAttributeList&) const
{
    return QStringLiteral("<title>") + FText.toHtmlEscaped() + QStringLiteral("</title>");
}

QString THTMLBody::GetText(TORVHTMLAttributeList& actual) const
{
    // Taken in a statement of its own because the operands of "+" have no fixed order of
    // evaluation: within one expression the children could enter the shared list before this tag's
    // attributes. The other tags with both attributes and children do the same.
    const QString attrs = AttributesText(actual);
    return QStringLiteral("<body") + attrs + QLatin1Char('>') + LF + ChildrenText(actual) + LF +
           QStringLiteral("</body>") + LF;
}

QString THTMLTable::GetText(TORVHTMLAttributeList& actual) const
{
    const QString attrs = AttributesText(actual);
    return QStringLiteral("<table") + attrs + QLatin1Char('>') + LF + ChildrenText(actual) + LF +
           QStringLiteral("</table>") + LF;
}

QString THTMLTableRow::GetText(TORVHTMLAttributeList& actual) const
{
    const QString attrs = AttributesText(actual);
    return QStringLiteral("<tr") + attrs + QLatin1Char('>') + LF + ChildrenText(actual) + LF + QStringLiteral("</tr>") +
           LF;
}

QString THTMLTableCell::GetText(TORVHTMLAttributeList& actual) const
{
    const QString attrs = AttributesText(actual);
    return QStringLiteral("<td") + attrs + QLatin1Char('>') + LF + ChildrenText(actual) + QStringLiteral("</td>") + LF;
}

QString THTMLParagraph::GetText(TORVHTMLAttributeList& actual) const
{
    const QString attrs = AttributesText(actual);
    // The line feeds on both sides meet between neighbouring paragraphs;
    // TORVHTMLGenerator::GetText makes each such pair one.
    return LF + QLatin1Char('<') + FType + attrs + QLatin1Char('>') + ChildrenText(actual) + QStringLiteral("</") +
           FType + QLatin1Char('>') + LF;
}

QString THTMLLink::GetText(TORVHTMLAttributeList& actual) const
{
    const QString attrs = AttributesText(actual);
    return QStringLiteral("<a") + attrs + QLatin1Char('>') + ChildrenText(actual) + QStringLiteral("</a>");
}

QString THTMLImage::GetText(TORVHTMLAttributeList& actual) const
{
    return QStringLiteral("<img") + AttributesText(actual) + QLatin1Char('>');
}

QString THTMLBig::GetText(TORVHTMLAttributeList& actual) const
{
    return QStringLiteral("<big>") + ChildrenText(actual) + QStringLiteral("</big>");
}

QString THTMLStrong::GetText(TORVHTMLAttributeList& actual) const
{
    return QStringLiteral("<strong>") + ChildrenText(actual) + QStringLiteral("</strong>");
}

THTMLText::THTMLText(const QString& text) : FText(text)
{
    // "a<<b" keeps both signs as entities, while a single "<" stays markup.
    FText.replace(QStringLiteral("<<"), QStringLiteral("&lt;&lt;"));
    static const QRegularExpression script(QStringLiteral("<(/?\\s*script)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The captured part goes back unchanged, so the tag's slash, blanks and letter case remain
    // readable in the page.
    FText.replace(script, QStringLiteral("&lt;\\1"));
}

std::shared_ptr<THTMLText> THTMLText::Plain(const QString& text)
{
    // Uses new because make_shared cannot reach the private constructor, which takes the text as
    // already escaped.
    return std::shared_ptr<THTMLText>(new THTMLText(Escaped{}, text.toHtmlEscaped()));
}

QString THTMLText::GetText(TORVHTMLAttributeList&) const
{
    return FText;
}

QString THTMLSpace::GetText(TORVHTMLAttributeList&) const
{
    // A count of zero or less writes nothing.
    return FCount > 0 ? QStringLiteral("&nbsp;").repeated(FCount) : QString();
}

THTMLParagraph::THTMLParagraph(TAttrs attributes, QString type)
    : TORVHTMLTag(std::move(attributes)), FType(std::move(type))
{
}

QString TORVHTMLGenerator::GetText() const
{
    TORVHTMLAttributeList actual;
    QString out;
    for (int i = 0; i < FTagList.Count(); ++i)
        out += FTagList.GetTags(i)->GetText(actual);
    // One pass that does not look again at its own result: two line feeds become one, but three or
    // four leave two.
    return out.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
}

std::shared_ptr<THTMLLink> TORVHTMLGenerator::NewLink(const QString& link, const QString& text)
{
    // The text goes in as markup. For a link text from outside, build the link without it and add
    // a THTMLText::Plain child.
    auto a = std::make_shared<THTMLLink>(Attrs(THTMLHRef(link)));
    a->AddTag(std::make_shared<THTMLText>(text));
    return a;
}

std::shared_ptr<THTMLImage> TORVHTMLGenerator::NewImage(const QString& source, int width, int height)
{
    auto img = std::make_shared<THTMLImage>(Attrs(THTMLSource(source)));
    // A size of zero or less leaves the attribute out, so the picture is not given an explicit
    // size.
    if (width > 0)
        img->AddAttr(THTMLWidth(width));
    if (height > 0)
        img->AddAttr(THTMLHeight(height));
    return img;
}

std::shared_ptr<THTMLParagraph> TORVHTMLGenerator::NewParagraph(TAttrs attributes, const QString& type,
                                                                std::initializer_list<THTMLItem> items)
{
    auto p = std::make_shared<THTMLParagraph>(std::move(attributes), type);
    for (const THTMLItem& item : items) {
        // The kind was fixed by the THTMLItem constructor that the argument selected: a bare
        // string counts as markup, so outside text must be wrapped in THTMLPlain to be escaped.
        switch (item.kind) {
        case THTMLItem::Spaces: p->AddTag(std::make_shared<THTMLSpace>(item.count)); break;
        case THTMLItem::Markup: p->AddTag(std::make_shared<THTMLText>(item.text)); break;
        case THTMLItem::Plain: p->AddTag(THTMLText::Plain(item.text)); break;
        case THTMLItem::Tag:
            if (item.tag)
                p->AddTag(item.tag);
            break;
        }
    }
    return p;
}

} // namespace htmlgen
} // namespace orv
