#pragma once
// The pages to print: the list in printing order, the text the user types
// it in ("1..3,s,4"), the default list of a set and the odd/even
// arrangements for printers without duplex.
#include <QList>
#include <QString>

#include <vector>

namespace orv::afi2 {
class TAFI2Formuls;
class TAFI2FormulDefinition;
}

namespace orv::print {

struct TRPagesToPrint {
    int PageNo = 0;
    int PageIndex = 0;
    int PageSetupIndex = 0;
    bool StopBeforePrint = false;
    bool EmptyPage = false;
    bool operator==(const TRPagesToPrint&) const = default;
};
using TPagesToPrint = std::vector<TRPagesToPrint>;

// Groups of the dual-page prefix "[(1,2)(3,4)]" of a pages text.
using TParyStron = std::vector<QList<int>>;

// What numbering needs of the documents shown: for each, whether each of
// its pages (pairs in dual-page mode) is a blank filler page.
struct TPagesContext {
    std::vector<std::vector<bool>> Docs;
    int Chosen = -1; // -1: every document ("Wszystkie")
    bool Dual = false;
};

// The pages of a definition: its default pages, or in dual-page mode its
// page pairs; a definition that lists no pairs pairs its pages in order.
struct TDefPage {
    int Page1ID = 0, Page2ID = 0;
    bool Empty = false;
};
std::vector<TDefPage> DefinitionPages(afi2::TAFI2FormulDefinition& def, bool dual);

// The context of a set's documents with a definition, in set order.
TPagesContext PagesContextOf(const afi2::TAFI2Formuls& set, int chosen, bool dual);

int MaxPageNum(const TPagesContext& ctx);
TPagesToPrint PagesFromText(const QString& text, const TPagesContext& ctx, TParyStron* pairs = nullptr);
QString PagesToText(const TPagesToPrint& pages, bool dual = false, const TParyStron& pairs = {});
TPagesToPrint ArrangePages(const TPagesToPrint& pages, bool sorted, bool oddFirst, bool evenRev, bool stopAll);
// The default list of the chosen document (or of all); userText, when not
// empty, replaces the chosen document's defaults.
TPagesToPrint MakePagesToPrint(const TPagesContext& ctx, bool stopAll, const QString& userText = QString());
// The pages numbered from 1 to maxPage, in order.
TPagesToPrint PagesWithin(const TPagesToPrint& pages, int maxPage);

} // namespace orv::print
