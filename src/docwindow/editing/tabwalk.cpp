/*
 * Finds the box that Tab or Shift+Tab leads to. TabStepTarget repeats single steps of
 * NextTabField, which asks StepField for the next editable Tab stop; each box found is swapped for
 * its first typed part where it has one, and computed boxes are passed over. One list of visited
 * boxes serves the whole walk and is handed to StepField as exclusions, which is what brings the
 * walk to an end.
 */
#include "docwindow/editing/tabwalk.h"

#include "formmodel/document/formuldata.h"
#include "formmodel/document/tabsqueue.h"

namespace orv {

namespace {

bool passedOver(const TFormulField* b, bool tabResult) {
    return b->IsResultField && !b->SevereError() && !tabResult;
}

// A computed box with typed parts is entered at its first typed part.
TFormulField* intoSubFields(const TFormulData& doc, TFormulField* b, bool tabResult) {
    if (!b->IsResultField || b->NoEdit() || b->NoTab || b->SevereError() || tabResult || doc.NoSubfields ||
        b->SubFieldCount() == 0)
        return b;
    for (int i = 0; i < b->SubFieldCount(); ++i)
        if (!b->SubField(i)->IsResultField)
            return b->SubField(i);
    return b;
}

} // namespace

TFormulField* NextTabField(const TFormulData& doc, const TFormulField* from, bool skipSubFields, bool backward,
                           QVector<TFormulField*>& visited) {
    if (!from)
        return nullptr;
    TTabStep how;
    how.onlyTabStop = true;
    how.onlyEdit = true;
    how.excludeFields = &visited;
    how.loop = true;
    const TFormulField* at = from;
    // A box the queue does not name, with parts it names (a sum of typed
    // parts): it stands where its parts stand, so the step goes on after
    // its last part (before its first one backwards).
    if (doc.TabsQueueCount() > 0 && doc.FindIndexTabsQueue(from->Symbol(), from->SubSymbol()) < 0) {
        // Forwards the highest queue position wins, backwards the lowest: parts at 4, 5 and 6 give
        // 6 forwards and 4 backwards.
        int best = -1;
        for (int i = 0; i < from->SubFieldCount(); ++i) {
            const TFormulField* s = from->SubField(i);
            const int q = doc.FindIndexTabsQueue(s->Symbol(), s->SubSymbol());
            if (q >= 0 && (best < 0 || (backward ? q < best : q > best))) {
                best = q;
                at = s;
            }
        }
    }
    for (int guard = 0; guard <= doc.FieldList.Count(); ++guard) {
        TFormulField* c = StepField(doc, at->Symbol(), at->SubSymbol(), how, !backward);
        if (!c)
            return nullptr;
        // Recorded before the sub-field test, so a part that is passed over is excluded from the
        // next StepField call too.
        visited.append(c);
        if (skipSubFields && c->MainField() == from) {
            at = c;
            continue;
        }
        return c;
    }
    return nullptr;
}

TFormulField* TabStepTarget(const TFormulData& doc, TFormulField* edited, bool backward, bool tabResult) {
    if (!edited)
        return nullptr;
    TFormulField* start = edited;
    bool skip = doc.NoSubfields;
    // Leaving a part counts as leaving its main box, so the remaining parts are skipped.
    if (start->MainField()) {
        start = start->MainField();
        skip = true;
    }
    QVector<TFormulField*> visited;
    const TFormulField* s = start;
    for (;;) {
        TFormulField* b = NextTabField(doc, s, skip, backward, visited);
        // Only the first step falls back to the parts; it stops at the first box outside the main
        // one.
        if (!b && s == start && start->SubFieldCount() > 0) {
            for (int i = 0; i < start->SubFieldCount(); ++i) {
                b = NextTabField(doc, start->SubField(i), false, backward, visited);
                if (b && b->MainField() != start)
                    break;
            }
        }
        if (!b)
            return nullptr;
        // Must come before passedOver: a computed box with a typed part is a stop through that
        // part.
        b = intoSubFields(doc, b, tabResult);
        if (!passedOver(b, tabResult))
            return b;
        s = b;
    }
}

} // namespace orv
