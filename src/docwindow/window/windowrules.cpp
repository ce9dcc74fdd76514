/*
 * Works out what the document window shows without drawing it: the zoom and its selector, the
 * order of the tabs and the form tree, the captions and the error text for printing. Most of it
 * calculates from its arguments, while UpdateDocumentCaptions writes into the documents of the
 * set. The selector functions share one text form for a percentage, so a change to it has to reach
 * them together. The tree relies on the tab order that SortTabs makes, with a main document in
 * front of its attachments.
 */
#include "docwindow/window/windowrules.h"

#include "docwindow/formulwindow.h"
#include "formmodel/engine/formulcalc.h"
#include "foundation/settings/apliparams.h"
#include "foundation/text/formatsettings.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>

namespace orv {

// --- zoom ---

double ZoomStep(double shown, double step)
{
    // Upwards, a step that overshoots ends on kMaxScale. Downwards, a step that would fall below
    // kMinScale is not taken and the shown scale stays.
    const double next = shown + step;
    if (step > 0)
        return std::min(kMaxScale, next);
    return next < kMinScale ? shown : next;
}

double ClampScale(double scale)
{
    // A negative scale asks for fit to width, so it is tested before the clamp, which would make a
    // percentage of it.
    if (scale < 0)
        return kFitWidth;
    return std::clamp(scale, kMinScale, kMaxScale);
}

double InitialViewScale(const TApliParams* params)
{
    if (!params)
        return 100;
    auto num = [params](const char* key) { return params->GetParam(QString::fromLatin1(key)).toDouble(); };
    double scale = 0;
    // Zero means "not decided yet": an id outside 0 to 2, or a stored scale of 0, leads on to the
    // second pair of parameters. With BeginDocScaleId 2, LastScale 0, BeginScaleId 1 and
    // BeginScale 125 the result is 125, if the limits allow it.
    switch (params->GetParam(QStringLiteral("BeginDocScaleId")).toInt()) {
    case 0:
        scale = kFitWidth;
        break;
    case 1:
        scale = num("BeginDocScale");
        break;
    case 2:
        scale = num("LastScale");
        break;
    default:
        break;
    }
    if (scale == 0) {
        const int id = params->GetParam(QStringLiteral("BeginScaleId")).toInt();
        if (id == 0)
            scale = kFitWidth;
        else if (id == 1)
            scale = num("BeginScale");
    }
    return scale >= 0 ? ClampScale(scale) : kFitWidth;
}

QStringList ScaleSelectorItems(const QString& scaleDefs)
{
    const QString defs = scaleDefs.trimmed().isEmpty() ? QStringLiteral("30,50,100,125,150,200,300,400") : scaleDefs;
    const QChar sep = polishFormatSettings().decimalSeparator;
    QStringList items{QStringLiteral("Dopasuj"), QStringLiteral("Dowolna")};
    for (QString e : defs.split(u',', Qt::SkipEmptyParts)) {
        // The comma separates entries, so a fraction is written with another character, which
        // becomes the decimal separator here, as the point in "62.5" does.
        e = e.trimmed();
        for (QChar& c : e)
            if (!c.isDigit())
                c = sep;
        items << e + QStringLiteral(" %");
    }
    return items;
}

QString ScaleItemText(double scale)
{
    return floatToStr(static_cast<long double>(scale)) + QStringLiteral(" %");
}

int MatchScaleItem(const QStringList& items, double viewScale, double userScale)
{
    if (viewScale < 0)
        return items.isEmpty() ? -1 : 0;
    // Indexes 0 and 1 are the two worded items, hence the test for 2. A listed percentage wins
    // over "Dowolna" even when it equals userScale: with the default list, 125 gives 5.
    const int i = int(items.indexOf(ScaleItemText(viewScale)));
    if (i >= 2)
        return i;
    if (items.size() > 1 && userScale == viewScale)
        return 1;
    return -1;
}

double ScaleOfItem(const QString& item, double fallback)
{
    // Cuts the two characters " %" that end a percentage. A worded item is cut as well: "Dopasuj"
    // leaves "Dopas", which is no number, so the fallback is returned.
    QString t = item.left(std::max<qsizetype>(0, item.size() - 2)).trimmed();
    t.replace(polishFormatSettings().decimalSeparator, u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : fallback;
}

// --- tabs and the tree ---

namespace {

bool isAttachmentOf(const TFormulData* sub, const TFormulData* main)
{
    return main->SubDatas().contains(const_cast<TFormulData*>(sub));
}

// The aliases of the main document's table under which it has an
// attachment; a numbered line ("PITO_Z%n") stands for its attachments in
// the order of their numbers.
QStringList attachedAliases(const TFormulData* d)
{
    QStringList list;
    for (const QString& line : d->Aliases) {
        if (!line.startsWith(u"A_", Qt::CaseInsensitive))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // In "A_PITO_Z%n=" the "=" stands at 10, so 8 characters from position 2 give "PITO_Z%n".
        // Without "=" the length -1 takes the rest of the line.
        const QString alias = line.mid(2, eq < 0 ? -1 : eq - 2);
        if (alias.isEmpty())
            continue;
        const qsizetype n = alias.indexOf(QStringLiteral("%n"), 0, Qt::CaseInsensitive);
        if (n < 0) {
            if (d->SubDataByAlias(alias, false) && !list.contains(alias, Qt::CaseInsensitive))
                list << alias;
            continue;
        }
        // The alias text around %n is escaped so that it matches literally. The digits are
        // compared as numbers, which puts PITO_Z2 before PITO_Z10; a text order would reverse
        // them.
        const QRegularExpression pattern(
            QStringLiteral("^%1(\\d+)%2$")
                .arg(QRegularExpression::escape(alias.left(n)), QRegularExpression::escape(alias.mid(n + 2))),
            QRegularExpression::CaseInsensitiveOption);
        QVector<std::pair<int, QString>> numbered;
        for (const TFormulData* sub : d->SubDatas()) {
            const QRegularExpressionMatch m = pattern.match(sub->AliasSymbol());
            if (m.hasMatch())
                numbered.append({m.captured(1).toInt(), sub->AliasSymbol()});
        }
        std::stable_sort(numbered.begin(), numbered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [number, a] : numbered)
            if (!list.contains(a, Qt::CaseInsensitive))
                list << a;
    }
    return list;
}

} // namespace

QVector<TFormulData*> SortTabs(QVector<TFormulData*> tabs)
{
    const qsizetype n = tabs.size();
    for (qsizetype i = 0; i < n; ++i) {
        TFormulData* d = tabs[i];
        if (!d || d->SubDataCount() == 0)
            continue;
        // In front of the first of its attachments.
        for (qsizetype j = 0; j < i; ++j)
            if (tabs[j] && isAttachmentOf(tabs[j], d)) {
                tabs.move(i, j);
                // Following the document to its new place lets the loop look again at the tabs the
                // move has shifted.
                i = j;
                break;
            }
        // Then its attachments right behind it, one after the other in the
        // order of its alias table (each placed one leaves the ones before
        // it where they are).
        const QStringList aliases = attachedAliases(d);
        // With the tabs M, B, X, A and the aliases A, B of M, A moves from 3 to 1, B is then found
        // at 2 and stays, and X ends last.
        for (qsizetype a = 0; a < aliases.size() && i + a + 1 < n; ++a)
            for (qsizetype j = i + 1; j < n; ++j)
                if (tabs[j] && isAttachmentOf(tabs[j], d)
                    && tabs[j]->AliasSymbol().compare(aliases[a], Qt::CaseInsensitive) == 0) {
                    tabs.move(j, i + a + 1);
                    break;
                }
    }
    return tabs;
}

namespace {

// Searches depth first and returns the first hit, though a document can stand under several mains.
// The pointer holds until the vector that owns the node changes, so it must be used at once.
TFormTreeNode* findNode(QVector<TFormTreeNode>& nodes, const TFormulData* doc)
{
    for (TFormTreeNode& n : nodes) {
        if (n.doc == doc)
            return &n;
        if (TFormTreeNode* c = findNode(n.children, doc))
            return c;
    }
    return nullptr;
}

void sortChildren(QVector<TFormTreeNode>& nodes)
{
    // Children with the same project symbol are ordered by text in descending order, the reverse
    // of the top level.
    std::stable_sort(nodes.begin(), nodes.end(), [](const TFormTreeNode& a, const TFormTreeNode& b) {
        const int bySymbol = a.doc->ProjectSymbol.compare(b.doc->ProjectSymbol, Qt::CaseInsensitive);
        if (bySymbol != 0)
            return bySymbol < 0;
        return a.text.compare(b.text, Qt::CaseInsensitive) > 0;
    });
    for (TFormTreeNode& n : nodes)
        sortChildren(n.children);
}

} // namespace

QVector<TFormTreeNode> BuildFormTree(const QVector<TFormulData*>& tabs, const QStringList& captions)
{
    QVector<TFormTreeNode> top;
    for (qsizetype i = 0; i < tabs.size(); ++i)
        if (tabs[i] && tabs[i]->MainDataCount() == 0)
            top.append({tabs[i], captions.value(i), {}});
    // A document is added under each of its mains that already has a node. A main that is itself
    // an attachment must therefore come earlier in tabs, or its own attachments are left out
    // beneath it.
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        if (!tabs[i])
            continue;
        for (const TFormulData* main : tabs[i]->MainDatas())
            if (TFormTreeNode* parent = findNode(top, main))
                parent->children.append({tabs[i], captions.value(i), {}});
    }
    std::stable_sort(top.begin(), top.end(), [](const TFormTreeNode& a, const TFormTreeNode& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    for (TFormTreeNode& n : top)
        sortChildren(n.children);
    return top;
}

// --- captions ---

namespace {

using CaptionOf = std::function<QString(const TFormulData*)>;
using SetCaption = std::function<void(TFormulData*, const QString&)>;

void numberPass(const QVector<TFormulData*>& docs, bool numbered, const CaptionOf& get, const SetCaption& set)
{
    // The texts are all read before one is written, so a new caption cannot influence the reading
    // of a later one.
    QVector<std::pair<QString, TFormulData*>> list;
    for (TFormulData* d : docs)
        list.append({get(d), d});
    // The exact comparison as second key brings identical texts together, which the grouping below
    // needs: "PIT", "Pit", "PIT" would otherwise stay mixed. The stable sort keeps the order of
    // docs within a group, so the earlier document gets "[1]".
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.first < b.first;
    });
    for (qsizetype i = 0; i < list.size();) {
        qsizetype end = i + 1;
        while (end < list.size() && list[end].first == list[i].first)
            ++end;
        for (qsizetype k = i; k < end; ++k) {
            QString text = list[k].first;
            if (numbered && end - i > 1)
                text = QStringLiteral("[%1] ").arg(k - i + 1) + text;
            set(list[k].second, text);
        }
        i = end;
    }
}

} // namespace

void UpdateDocumentCaptions(TFrame_FormulWindow& set, bool numbered)
{
    QVector<TFormulData*> all, heads;
    for (int i = 0; i < set.DocumentCount(); ++i) {
        TFormulData* d = set.Document(i);
        // Both captions are overwritten first, so that numbers from an earlier call are gone
        // before new ones are given.
        d->UserCaption = d->GetClipboard(QStringLiteral("UserCaption")).toString();
        d->UserShortCaption = d->GetClipboard(QStringLiteral("ShortUserCaption")).toString();
        if (TCustomFormulCalc* c = set.FormulCalcOf(d)) {
            const QString own = c->GetDefCaption();
            if (!own.isEmpty())
                d->UserCaption = own;
        }
        all << d;
        // A head is a document without a main or one with attachments of its own; heads are
        // numbered among themselves before the passes over the whole set.
        if (d->MainDataCount() == 0 || d->SubDataCount() > 0)
            heads << d;
    }
    const CaptionOf shortCaption = [](const TFormulData* d) { return d->GetShortCaption(true); };
    const CaptionOf fullCaption = [](const TFormulData* d) { return d->GetCaption(true); };
    const SetCaption setShort = [](TFormulData* d, const QString& t) { d->UserShortCaption = t; };
    const SetCaption setFull = [](TFormulData* d, const QString& t) { d->UserCaption = t; };
    numberPass(heads, numbered, shortCaption, setShort);
    numberPass(heads, numbered, fullCaption, setFull);
    numberPass(all, numbered, shortCaption, setShort);
    numberPass(all, numbered, fullCaption, setFull);
}

QString StatusText(const TFormulData* active)
{
    if (!active)
        return {};
    QString text = active->GetCaption(true);
    if (active->MainDataCount() == 0)
        return text;
    QStringList mains;
    for (const TFormulData* m : active->MainDatas())
        mains << m->GetCaption(true);
    return text + QStringLiteral(" do: ") + mains.join(QStringLiteral(", "));
}

QString WindowCaption(const QString& dataFileName, const QString& setCaption, const QString& dataFileExt,
                      const QString& productName, int windowNumber, int windowCount, bool readOnly)
{
    QString c = dataFileName.isEmpty() ? setCaption : dataFileName;
    QString ext = dataFileExt;
    // The extension may come with or without its dot. "dane.PIT" with ".pit", product name "P" and
    // window 2 of 3 gives "dane - P (2)".
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    if (!ext.isEmpty() && c.endsWith(u'.' + ext, Qt::CaseInsensitive))
        c.chop(ext.size() + 1);
    if (!c.isEmpty())
        c += QStringLiteral(" - ");
    c += productName;
    if (windowCount >= 2)
        c += QStringLiteral(" (%1)").arg(windowNumber);
    if (readOnly)
        c += QStringLiteral(" (Tylko do przeglądania)");
    return c;
}

// --- printing ---

QString PrintErrorText(const TFormulData* doc)
{
    if (!doc)
        return {};
    // The first field with a counted error settles the answer. Just the fields of this document
    // are looked at, not those of its attachments.
    for (const auto& f : doc->FieldList) {
        if (HasCountedError(*f))
            return QStringLiteral("W formularzu \"%1\" wykryto błędy").arg(doc->GetShortCaption(true));
    }
    return {};
}

} // namespace orv
