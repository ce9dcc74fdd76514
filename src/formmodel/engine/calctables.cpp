// Tables a module hands back while it answers an information code: its
// sub-fields, calculation order, Tab order and choice lists.
#include "formmodel/engine/calctables.h"

#include "formmodel/engine/calcmanager.h"

namespace orv {

QVector<uint16_t> ExcludeFieldNumbers(const QVector<uint16_t>& src, const QVector<uint16_t>& excluded) {
    QVector<uint16_t> out;
    // Order and duplicates of src are kept; a number is dropped wherever it occurs if excluded
    // names it.
    for (uint16_t n : src)
        if (!excluded.contains(n))
            out << n;
    return out;
}

void ExpandFieldRanges(const QVector<TFieldRange>& ranges, const QVector<uint16_t>& excluded,
                       QVector<uint16_t>& result) {
    // Earlier contents are discarded, so the result holds these ranges alone.
    result.clear();
    for (const auto& [from, to] : ranges) {
        const int step = from <= to ? 1 : -1;
        // The end is tested after the number is handled, so {7, 7} gives one number and a range
        // may end at 0 or 65535. For example {5, 3} with 4 excluded gives 5, 3. The int counter
        // keeps the downward step signed.
        for (int n = from;; n += step) {
            if (!excluded.contains(uint16_t(n)))
                result << uint16_t(n);
            if (n == to)
                break;
        }
    }
}

void AppendFieldNumbers(QVector<uint16_t>& arr, const QVector<uint16_t>& numbers) { arr += numbers; }

int TPITFormulCalc::TworzTabPodpol(const QVector<TRTabPodpol>& tab) {
    // A document marked NoSubfields gets none, and the answer is the same 0 as after creating
    // them.
    if (!FFormulData || FFormulData->NoSubfields)
        return 0;
    for (const TRTabPodpol& row : tab)
        FFormulData->CreateSubField(QString::number(row.pp), QString(), GetDajPole(row.p), row.nrTx, row.o);
    return 0;
}

int TPITFormulCalc::TworzTabKolejnosci(const QVector<TRange>& tab) {
    QVector<uint16_t> numbers;
    ExpandFieldRanges(tab, {}, numbers);
    // The same call serves two orders. While the switch stands at ttkd_KolObl the table becomes
    // the calculation order and the switch moves to ttkd_KolPor, so the next table sets the Tab
    // order unless the switch is put back in between.
    if (TworzTabKolejnosciDla == ttkd_KolObl) {
        CalcQueue = TCalcQueue();
        CalcQueue.Reserve(int(numbers.size()));
        // A number without a box is skipped by AddBySymbol, so the queue may end up shorter than
        // the table.
        for (uint16_t n : std::as_const(numbers))
            CalcQueue.AddBySymbol(GetDajPole(n));
        CalcQueue.Squeeze();
        TworzTabKolejnosciDla = ttkd_KolPor;
        return 0;
    }
    setTabOrder(numbers);
    return 0;
}

int TPITFormulCalc::TworzTabKolejnosci2(const QVector<uint16_t>& tab) {
    setTabOrder(tab);
    return 0;
}

int TPITFormulCalc::TworzTabKolejnosci2_(const uint16_t* tab, int ile) {
    QVector<uint16_t> numbers;
    // A null table gives an empty list, which still replaces the Tab order.
    for (int i = 0; tab && i < ile; ++i)
        numbers << tab[i];
    setTabOrder(numbers);
    return 0;
}

void TPITFormulCalc::setTabOrder(const QVector<uint16_t>& numbers) {
    if (!FFormulData)
        return;
    struct Entry {
        QString key;
        TFormulField* field;
    };
    // Modules ask for the Tab order in every whole-form step: the keys are
    // the boxes' own symbol texts where a box exists, and the long symbols
    // of check boxes are only made when sub-fields are looked up by them.
    QVector<Entry> entries;
    entries.reserve(numbers.size());
    for (uint16_t n : numbers) {
        TFormulField* f = GetDajPole(n);
        // A bits box gives way to its check boxes, in their order; one that has none stays in the
        // list as itself.
        if (f && f->DataType() == dt_Bits && f->BoolFieldCount() > 0) {
            for (int i = 0; i < f->BoolFieldCount(); ++i)
                if (TFormulField* b = f->BoolField(i))
                    entries.append(
                        {AutoWchodzenieWPodpola ? MakeLongSymbol(b->Symbol(), b->SubSymbol()) : QString(), b});
        } else {
            // A number without a box keeps its place under its own digits.
            entries.append({f ? f->Symbol() : QString::number(n), f});
        }
    }
    if (AutoWchodzenieWPodpola) {
        // Symbols the module listed itself, in upper case, so that a sub-field it has already
        // placed is not inserted a second time beside its parent.
        QSet<QString> original;
        for (const Entry& e : std::as_const(entries))
            original.insert(e.key.toUpper());
        // Walked from the end, so insertions do not shift the entries still to be visited, and
        // inserted sub-fields are not expanded in turn.
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            TFormulField* f = entries[i].field;
            if (!f)
                continue;
            // Also from the end, because each insertion goes in at i: sub-fields s0 and s1 of box
            // A come out as s0, s1, A.
            for (int k = f->SubFieldCount() - 1; k >= 0; --k) {
                TFormulField* sub = f->SubField(k);
                if (sub && sub != f && !original.contains(sub->Symbol().toUpper()))
                    entries.insert(i, {sub->Symbol(), sub});
            }
        }
    }
    TTabsQueue tabs;
    tabs.reserve(entries.size());
    for (const Entry& e : std::as_const(entries)) {
        // A check box is named by its own symbol and sub-symbol, not by the key, which is why the
        // key could stay empty above.
        if (e.field && e.field->DataType() == dt_Boolean)
            tabs.append({e.field->Symbol(), e.field->SubSymbol()});
        else
            tabs.append({e.key, QString()});
    }
    FFormulData->SetTabsQueue(tabs);
}

int TPITFormulCalc::TworzTabWyboru0(const TRTabWyboru* tab, int ileRek) {
    LastTabWyboru.clear();
    // A null table or a count of zero or less leaves the list empty; rows beyond kMaxChoiceRows
    // are dropped.
    for (int i = 0; tab && i < std::min(ileRek, kMaxChoiceRows); ++i)
        LastTabWyboru.append(tab[i]);
    return 1;
}

int TPITFormulCalc::TworzTabWyboru(const QVector<TRTabWyboru>& tab) {
    return TworzTabWyboru0(tab.constData(), int(tab.size()));
}

} // namespace orv
