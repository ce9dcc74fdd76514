/*
 * Builds the list of pages to print, from the typed text or from the documents' own pages, and
 * turns it back into text. PagesContextOf reduces a set to blank-page flags per document, and all
 * numbering works on that context alone. Numbers start at 1 and run on across the documents shown:
 * 3 pages followed by 2 give 1 to 5. An entry also holds the index of its sheet's arrangement,
 * which is -1 once the page is recognised as blank. ArrangePages renumbers those indexes, so it
 * has to run before sheets are looked up by them.
 */
#include "printmodule/arrange/pagestoprint.h"

#include "foundation/text/numtext.h"
#include "foundation/text/textutils.h"
#include "printdef/model/formuls.h"

#include <algorithm>

namespace orv::print {

std::vector<TDefPage> DefinitionPages(afi2::TAFI2FormulDefinition& def, bool dual)
{
    std::vector<TDefPage> out;
    if (!dual) {
        for (int i = 0; i < def.DefaultPageCount(); ++i) {
            const afi2::TRDefaultPage p = def.DefaultPages(i);
            out.push_back({p.ID, 0, p.EmptyPage});
        }
        return out;
    }
    if (def.DualPagesCount() > 0) {
        for (int i = 0; i < def.DualPagesCount(); ++i) {
            const afi2::TRDualPages p = def.DualPages(i);
            out.push_back({p.Page1ID, p.Page2ID, p.EmptyPage});
        }
        return out;
    }
    // Our definitions name no spreads: two pages in order make one.
    for (int i = 0; i < def.DefaultPageCount(); i += 2) {
        // An odd count leaves the last pair half filled: five pages give (1,2), (3,4) and (5,0) by
        // position. The first page alone decides whether the pair counts as blank.
        const afi2::TRDefaultPage a = def.DefaultPages(i);
        const int b = i + 1 < def.DefaultPageCount() ? def.DefaultPages(i + 1).ID : 0;
        out.push_back({a.ID, b, a.EmptyPage});
    }
    return out;
}

TPagesContext PagesContextOf(const afi2::TAFI2Formuls& set, int chosen, bool dual)
{
    TPagesContext ctx;
    ctx.Dual = dual;
    ctx.Chosen = chosen;
    for (int i = 0; i < set.FormulDataCount(); ++i) {
        std::vector<bool> empty;
        if (afi2::TAFI2FormulDefinition* def = set.FormulData(i)->FormulDefinition())
            for (const TDefPage& p : DefinitionPages(*def, dual))
                empty.push_back(p.Empty);
        // A document without a definition still adds an empty entry, which keeps positions in Docs
        // equal to positions in the set, as Chosen requires.
        ctx.Docs.push_back(std::move(empty));
    }
    return ctx;
}

namespace {

// The pointers lead into ctx.Docs and hold only while the context stays unchanged. A chosen index
// past the end gives no documents rather than all of them.
std::vector<const std::vector<bool>*> shownDocs(const TPagesContext& ctx)
{
    std::vector<const std::vector<bool>*> out;
    if (ctx.Chosen >= 0) {
        if (ctx.Chosen < int(ctx.Docs.size()))
            out.push_back(&ctx.Docs[size_t(ctx.Chosen)]);
        return out;
    }
    for (const auto& d : ctx.Docs)
        out.push_back(&d);
    return out;
}

// Whether page n is the blank page that ends a document.
bool lastPageEmpty(const TPagesContext& ctx, int n)
{
    int total = 0;
    for (const auto* d : shownDocs(ctx)) {
        total += int(d->size());
        // total is the number of this document's last page, so a blank page further inside never
        // matches. With documents of 4 and 2 pages, only 4 and 6 can.
        if (n == total && !d->empty() && d->back())
            return true;
    }
    return false;
}

} // namespace

int MaxPageNum(const TPagesContext& ctx)
{
    int n = 0;
    for (const auto* d : shownDocs(ctx))
        n += int(d->size());
    return n;
}

TPagesToPrint PagesFromText(const QString& input, const TPagesContext& ctx, TParyStron* pairs)
{
    QString text = input;
    text.remove(u' ');
    if (pairs)
        pairs->clear();
    TPagesToPrint out;
    if (ctx.Dual && text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']', 1);
        if (close > 0) {
            // For "[(1,2)(3,4)]5" this takes "(1,2)(3,4)", which the loop eats group by group, and
            // leaves "5" as the page list. The groups go to pairs only and add no pages.
            QString groups = text.mid(1, close - 1);
            while (groups.startsWith(u'(')) {
                const qsizetype end = groups.indexOf(u')');
                if (end < 0)
                    break;
                QList<int> group;
                for (const QString& item : groups.mid(1, end - 1).split(u','))
                    group << item.toInt();
                if (pairs)
                    pairs->push_back(group);
                groups.remove(0, end + 1);
            }
            text.remove(0, close + 1);
        }
    }
    QStringList segments;
    for (;;) {
        const qsizetype s = text.indexOf(u's');
        if (s < 0)
            break;
        // "1..3,s,4" splits into "1..3" and "4": the commas on both sides of the s go with it.
        // Empty parts are skipped, so a doubled or leading s makes no empty segment.
        QString part = text.left(s);
        if (part.endsWith(u','))
            part.chop(1);
        if (!part.isEmpty())
            segments << part;
        text.remove(0, s + 1);
        if (text.startsWith(u','))
            text.remove(0, 1);
    }
    if (!text.isEmpty())
        segments << text;
    int counter = 0;
    for (const QString& seg : segments) {
        const QList<int> numbers = ParseIntegerList(seg);
        // The stop belongs to the first page of a later segment, so nothing waits before the very
        // first page. In "1..3,s,4" page 4 gets PageIndex 3, PageSetupIndex 3 and the stop.
        const bool stop = !out.empty();
        for (int k = 0; k < numbers.size(); ++k) {
            const int n = numbers[k];
            TRPagesToPrint p{n, n - 1, counter + k, stop && k == 0, false};
            if (lastPageEmpty(ctx, n)) {
                p.EmptyPage = true;
                p.PageIndex = p.PageSetupIndex = -1;
            }
            out.push_back(p);
        }
        counter += int(numbers.size());
    }
    return out;
}

QString PagesToText(const TPagesToPrint& pages, bool dual, const TParyStron& pairs)
{
    QString text;
    if (dual && !pairs.empty()) {
        text = QStringLiteral("[");
        for (const QList<int>& g : pairs) {
            QStringList items;
            for (int n : g)
                items << QString::number(n);
            text += u'(' + items.join(u',') + u')';
        }
        text += u']';
    }
    QList<int> collected;
    auto flush = [&](bool stopAfter) {
        if (!text.isEmpty() && !text.endsWith(u']'))
            text += u',';
        text += IntegerListToText(collected);
        if (stopAfter && !text.isEmpty())
            text += QStringLiteral(",s");
        collected.clear();
    };
    for (size_t i = 0; i < pages.size(); ++i) {
        // A stop closes the run collected so far and writes the s after it, the form PagesFromText
        // reads back. A stop on the first entry is dropped, having no run before it.
        if (pages[i].StopBeforePrint && i > 0)
            flush(true);
        collected << pages[i].PageNo;
    }
    flush(false);
    return text;
}

TPagesToPrint ArrangePages(const TPagesToPrint& pages, bool sorted, bool oddFirst, bool evenRev, bool stopAll)
{
    TPagesToPrint ordered = pages;
    if (sorted) {
        // Keys compared as texts padded to four characters; of equal keys
        // the later page goes first.
        std::vector<std::pair<QString, size_t>> keys;
        for (size_t i = 0; i < ordered.size(); ++i)
            keys.push_back({PadLeftWide(QString::number(ordered[i].PageNo), 4), i});
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second > b.second;
        });
        TPagesToPrint s;
        for (const auto& k : keys)
            s.push_back(ordered[k.second]);
        ordered = s;
    }
    TPagesToPrint out;
    if (!oddFirst) {
        for (TRPagesToPrint p : ordered) {
            // Stops already set on the entries are overwritten by stopAll in either arrangement.
            p.StopBeforePrint = stopAll;
            out.push_back(p);
        }
    } else {
        for (TRPagesToPrint p : ordered)
            if (p.PageNo % 2 != 0) {
                p.StopBeforePrint = stopAll;
                out.push_back(p);
            }
        const int n = int(ordered.size());
        for (int j = 0; j < n; ++j) {
            const int pos = evenRev ? n - 1 - j : j;
            TRPagesToPrint p = ordered[size_t(pos)];
            if (p.PageNo % 2 != 0)
                continue;
            // The paper is turned once, before the even pages. In a run of consecutive numbers,
            // two neighbouring positions hold exactly one even page: 1 to 4 with evenRev print as
            // 1, 3, 4, 2, and only 4, at position 3 >= 2, gets the stop.
            p.StopBeforePrint = stopAll || (evenRev ? pos >= n - 2 : pos <= 1);
            out.push_back(p);
        }
    }
    // Arrangement indexes follow the final order and skip blanks, so the arrangements have to be
    // listed in that same order. For 1, 3, 4, 2 page 2 gets index 3.
    int index = 0;
    for (TRPagesToPrint& p : out)
        if (!p.EmptyPage)
            p.PageSetupIndex = index++;
    return out;
}

TPagesToPrint MakePagesToPrint(const TPagesContext& ctx, bool stopAll, const QString& userText)
{
    // A typed text counts only for one chosen document, and its own s marks then decide the stops
    // instead of stopAll.
    if (ctx.Chosen >= 0 && !userText.trimmed().isEmpty())
        return PagesFromText(userText, ctx);
    TPagesToPrint out;
    int number = 0;
    for (const auto* d : shownDocs(ctx))
        for (bool empty : *d) {
            ++number;
            TRPagesToPrint p{number, number - 1, number - 1, stopAll, empty};
            if (empty)
                p.PageIndex = p.PageSetupIndex = -1;
            out.push_back(p);
        }
    return out;
}

TPagesToPrint PagesWithin(const TPagesToPrint& pages, int maxPage)
{
    TPagesToPrint out;
    // Kept entries are copied unchanged, so their indexes still count the pages dropped here.
    for (const TRPagesToPrint& p : pages)
        if (p.PageNo >= 1 && p.PageNo <= maxPage)
            out.push_back(p);
    return out;
}

} // namespace orv::print
