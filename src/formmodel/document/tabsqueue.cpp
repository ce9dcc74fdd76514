/*
 * Finds the box that Tab or its reverse leads to from a given symbol. StepField chooses the way:
 * with an empty Tab queue it follows the Tab keys of the boxes, otherwise it walks the queue
 * entries and lets each one offer a single box. Boxes sharing a symbol are ordered by Tab key
 * first, so a sub-box can pass to its neighbour before the queue moves on. Nothing is stored
 * between calls; the result depends on the document and the TTabStep options alone.
 */
#include "formmodel/document/tabsqueue.h"

#include "formmodel/document/formuldata.h"

namespace orv {

namespace {

bool hasTabKey(const TFormulField* f) { return f->TabIndex > 0 || f->SubTabIndex > 0; }

QString tabKey(const TFormulField* f) { return TFormulFieldList::TabKey(f->TabIndex, f->SubTabIndex); }

// The boxes of a symbol ordered by Tab key, boxes without one last.
QVector<TFormulField*> byTabKey(QVector<TFormulField*> boxes) {
    // The sort is stable, so boxes with equal keys, or with none, keep their given order. Keys are
    // compared as texts. The vector is taken by value because candidateOf still needs the unsorted
    // one.
    std::stable_sort(boxes.begin(), boxes.end(), [](const TFormulField* a, const TFormulField* b) {
        if (hasTabKey(a) != hasTabKey(b))
            return hasTabKey(a);
        return hasTabKey(a) && tabKey(a) < tabKey(b);
    });
    return boxes;
}

TFormulField* byTabOrder(const TFormulData& doc, const QString& symbol, const QString& subSymbol,
                         const TTabStep& how, bool forward) {
    const TFormulFieldList& list = doc.FieldList;
    const TFormulField* f = list.FieldBySymbol(symbol, subSymbol);
    // Two boxes with one Tab key lead back to each other: at most one lap.
    for (int guard = 0; guard <= list.Count(); ++guard) {
        // Skipped boxes still move f on, so the search continues from them. The guard ends it when
        // every box on the way is refused.
        f = forward ? list.NextFieldByTab(f) : list.PrevFieldByTab(f);
        if (!f)
            return nullptr;
        if ((how.onlyEdit && f->NoEdit()) || (how.onlyTabStop && f->NoTab))
            continue;
        return const_cast<TFormulField*>(f);
    }
    return nullptr;
}

TFormulField* candidateOf(const TFormulData& doc, int entry, const TTabStep& how, bool forward) {
    const TRecTabsQueue& q = doc.TabsQueueEntry(entry);
    QVector<TFormulField*> boxes;
    if (!doc.FieldList.FieldsBySymbol(q.Symbol, q.SubSymbol, &boxes))
        return nullptr;
    const QVector<TFormulField*> sorted = byTabKey(boxes);
    TFormulField* c = nullptr;
    // Boxes with a key come first, so a front without one means that none has a key, and the first
    // box as found is taken. For keys 2, none, 1 the order is 1, 2, none: forward enters at 1,
    // backward at 2.
    if (!hasTabKey(sorted.front())) {
        c = boxes.front();
    } else if (forward) {
        c = sorted.front();
    } else {
        for (TFormulField* b : sorted)
            if (hasTabKey(b))
                c = b;
    }
    // The tests apply to the one chosen box. If it fails, the whole entry is passed over and no
    // other box of that symbol is tried.
    if (how.onlyEdit && c->NoEdit())
        return nullptr;
    if (how.onlyTabStop && c->NoTab)
        return nullptr;
    if (c->PageNum() == 0)
        return nullptr;
    if (how.excludeFields && how.excludeFields->contains(c))
        return nullptr;
    if (doc.NoSubfields && c->MainField())
        return nullptr;
    return c;
}

} // namespace

TFormulField* StepField(const TFormulData& doc, const QString& symbol, const QString& subSymbol,
                        const TTabStep& how, bool forward) {
    const int n = doc.TabsQueueCount();
    if (n == 0)
        return byTabOrder(doc, symbol, subSymbol, how, forward);
    int p = doc.FindIndexTabsQueue(symbol, subSymbol);
    if (!subSymbol.isEmpty() && p < 0) {
        // A sub-box the queue does not name: its neighbour among the boxes
        // of the same symbol.
        QVector<TFormulField*> boxes;
        doc.FieldList.FieldsBySymbol(symbol, QString(), &boxes);
        const QVector<TFormulField*> sorted = byTabKey(boxes);
        const TFormulField* self = doc.FieldList.FieldBySymbol(symbol, subSymbol, true);
        const qsizetype at = sorted.indexOf(self);
        if (at >= 0) {
            const qsizetype next = forward ? at + 1 : at - 1;
            // At either end of the group, or next to a box without a key, the step leaves the
            // group and goes on from the symbol's own queue entry.
            if (next >= 0 && next < sorted.size() && hasTabKey(sorted[next]))
                return sorted[next];
        }
        p = doc.FindIndexTabsQueue(symbol, QString());
    }
    if (p >= 0) {
        int start = forward ? p + 1 : p - 1;
        // With 3 entries and p = 2, a forward step starts at 3: without loop it ends there, with
        // loop it starts again at 0.
        if (start >= n || start < 0) {
            if (!how.loop)
                return nullptr;
            start = forward ? 0 : n - 1;
        }
        for (int i = start; forward ? i < n : i >= 0; i += forward ? 1 : -1)
            if (TFormulField* c = candidateOf(doc, i, how, forward))
                return c;
    }
    if (!how.loop)
        return nullptr;
    // With loop the whole queue is tried once more from its end, also for a symbol it does not
    // name. From entry 3 of 5 forward this tries 4, then 0 to 4, so the search can come back to
    // the entry it began at.
    for (int i = forward ? 0 : n - 1; forward ? i < n : i >= 0; i += forward ? 1 : -1)
        if (TFormulField* c = candidateOf(doc, i, how, forward))
            return c;
    return nullptr;
}

} // namespace orv
