// Documents found by alias through the relations of a set, and boxes that
// carry one data item in several documents (pulled and pushed by link list).
#include "formmodel/engine/calcmanager.h"
#include "formmodel/document/savedtext.h"
#include "foundation/dates/daynumber.h"
#include "foundation/errors/strictchecks.h"
#include "foundation/text/formatsettings.h"

#include <QSet>

namespace orv {

namespace {
bool sameAlias(const TFormulData* d, const QString& alias) {
    return d && d->AliasSymbol().compare(alias, Qt::CaseInsensitive) == 0;
}

// The names of a comma text of link symbols, empty items dropped; the
// document reads a box's link symbols the same way.
QStringList splitLinkSymbols(const QString& s) {
    QStringList out = SplitSavedItems(s);
    out.removeAll(QString());
    return out;
}
} // namespace

// Searches outward from the own document: the document itself, its attachments, its main
// documents, then the linked ones, stopping at the first hit. A null answer can mean that the
// alias is out of reach or that the document found has no calculator.
TCustomFormulCalc* TCustomFormulCalc::GetCalcByAlias(const QString& alias) {
    // StayGetCalcByAlias is up while this calculator's own search runs. The loops below call
    // GetCalcByAlias on related calculators, whose relations can lead back here; without this exit
    // two related documents would call each other without end.
    if (!FCalcManager || StayGetCalcByAlias || !FFormulData)
        return nullptr;
    TFormulCalcManager* m = FCalcManager;
    // The cache holds within a running calculation only: between two, the
    // set may have been connected anew.
    const bool cache = m->CalculateTime;
    if (cache)
        if (const auto* last = m->LastAliasAnswer(alias))
            return last->calc; // what CalcTempList holds for the same key
    const QString key = UpperKey(alias);
    // A stored null is a valid answer (a document without a calculator), so presence is tested
    // through the iterator and not through the value.
    if (cache)
        if (const auto known = m->CalcTempList.constFind(key); known != m->CalcTempList.cend()) {
            m->KeepAliasAnswer(alias, known.value());
            return known.value();
        }
    // Misses are kept per calculator, since what a search can reach depends on the document it
    // starts from.
    if (cache && m->CalcMissingList.contains({this, key}))
        return nullptr;
    // Only a search that started here may be remembered as a miss: a nested
    // one misses also what the searches above it keep it from entering.
    const bool outermost = m->AliasSearchDepth == 0;
    StayGetCalcByAlias = true;
    ++m->AliasSearchDepth;
    struct Reset {
        bool& b;
        int& depth;
        ~Reset() {
            b = false;
            --depth;
        }
    } reset{StayGetCalcByAlias, m->AliasSearchDepth};
    TFormulData* found = nullptr;
    TCustomFormulCalc* foundCalc = nullptr;
    if (sameAlias(FFormulData, alias))
        found = FFormulData;
    if (!found && FFormulData->SubDataCount() > 0)
        found = FFormulData->SubDataByAlias(alias, true);
    // A main document with a calculator is searched through that calculator, with all its
    // relations. Its attachments are asked directly only when this gave nothing, for instance
    // because that calculator's search was already under way.
    for (int i = 0; !found && !foundCalc && i < FFormulData->MainDataCount(); ++i) {
        TFormulData* main = FFormulData->MainData(i);
        if (sameAlias(main, alias)) {
            found = main;
        } else if (TCustomFormulCalc* mc = m->FormulCalcByData(main)) {
            foundCalc = mc->GetCalcByAlias(alias);
            if (!foundCalc)
                found = main->SubDataByAlias(alias, false);
        }
    }
    const QVector<TFormulData*> linkedDatas = FFormulData->LinkedDatasByAlias();
    for (qsizetype i = 0; !found && !foundCalc && i < linkedDatas.size(); ++i) {
        TFormulData* linked = linkedDatas[i];
        if (sameAlias(linked, alias)) {
            found = linked;
        } else if (TCustomFormulCalc* lc = m->FormulCalcByData(linked)) {
            foundCalc = lc->GetCalcByAlias(alias);
            if (!foundCalc)
                found = linked->LinkedDataByAlias(alias);
        }
    }
    // found and foundCalc are never both set, because each step runs only while both are empty. A
    // document found must carry the alias itself; otherwise the answer is null.
    TCustomFormulCalc* result = foundCalc;
    if (found && sameAlias(found, alias))
        result = m->FormulCalcByData(found);
    // A document found without a calculator is cached as null, which spares the next search. A
    // calculator whose own alias differs from the one asked for is returned but not cached.
    if (cache && (found || foundCalc) &&
        (!result || result->AliasSymbol().compare(alias, Qt::CaseInsensitive) == 0))
        m->CacheAlias(key, result);
    if (cache && outermost && !found && !foundCalc)
        m->CalcMissingList.insert({this, key});
    return result;
}

// Looks at the direct main documents only and does not use the cache. The first one with the alias
// decides: if it has no calculator, the answer is null and later ones are not tried.
TCustomFormulCalc* TCustomFormulCalc::GetCalcByAliasMainData(const QString& alias) {
    if (!FFormulData || !FCalcManager)
        return nullptr;
    for (int i = 0; i < FFormulData->MainDataCount(); ++i)
        if (sameAlias(FFormulData->MainData(i), alias))
            return FCalcManager->FormulCalcByData(FFormulData->MainData(i));
    return nullptr;
}

TCustomFormulCalc* TCustomFormulCalc::GetCalcByAliasSubData(const QString& alias) {
    if (!FFormulData || !FCalcManager)
        return nullptr;
    TFormulData* sub = FFormulData->SubDataByAlias(alias, false);
    return sub ? FCalcManager->FormulCalcByData(sub) : nullptr;
}

// --- declaring links ---------------------------------------------------------------

void TCustomFormulCalc::CreateLinks() {
    if (FieldLinkList.IsEmpty())
        GenerateDIGLinks();
}

// Groups the boxes that have link symbols by section and declares each group with the section as
// prefix. Boxes with an empty section are grouped too, but AddLinks turns an empty prefix away, so
// they get no line here.
void TCustomFormulCalc::GenerateDIGLinks() {
    if (!FFormulData)
        return;
    QStringList sections;
    QHash<QString, QStringList> boxes;
    for (const auto& f : FFormulData->FieldList) {
        if (f->LinkSymbols.isEmpty())
            continue;
        // This test has to precede the append to boxes, which creates the entry. The separate list
        // keeps the sections in order of first appearance, as a QHash has no order of its own.
        if (!boxes.contains(f->LinkSection))
            sections << f->LinkSection;
        boxes[f->LinkSection] << f->LongSymbol();
    }
    for (const QString& section : std::as_const(sections))
        AddLinks(boxes.value(section), section);
}

// Enters one line for the box. With the prefix A, the symbols X and Y become "A@X,A@Y"; with an
// empty prefix they stay "X,Y". Without symbols no line is added.
void TCustomFormulCalc::addLinksFor(TFormulField* f, const QStringList& symbols, const QString& prefix) {
    QStringList prefixed;
    for (const QString& s : symbols)
        prefixed << (prefix.isEmpty() ? s : prefix + u'@' + s);
    if (!prefixed.isEmpty())
        FieldLinkList.Add(f->LongSymbol(), prefixed.join(u','));
}

void TCustomFormulCalc::AddLinks(const QStringList& longSymbols, const QString& prefix) {
    if (!FFormulData || prefix.isEmpty())
        return;
    for (const QString& ls : longSymbols) {
        TFormulField* f = FFormulData->FieldList.FieldByLongSymbol(ls);
        if (!f)
            continue;
        if (f->LinkSymbols.isEmpty())
            for (int i = 0; i < f->BoolFieldCount(); ++i)
                if (TFormulField* b = f->BoolField(i); b && !b->LinkSymbols.isEmpty())
                    addLinksFor(b, splitLinkSymbols(b->LinkSymbols), prefix);
        if (!f->LinkSymbols.isEmpty())
            addLinksFor(f, splitLinkSymbols(f->LinkSymbols), prefix);
    }
}

void TPITFormulCalc::AddLinksEx(std::initializer_list<int> boxes, bool replaceInField, const QStringList& symbols,
                                const QString& prefix) {
    auto link = [&](TFormulField* f) {
        // Joining and splitting again makes a given item such as "A,B" count as two symbols and
        // drops empty items.
        QStringList own = symbols.isEmpty() ? splitLinkSymbols(f->LinkSymbols) : splitLinkSymbols(symbols.join(u','));
        if (!symbols.isEmpty() && replaceInField)
            f->LinkSymbols = own.join(u',');
        addLinksFor(f, own, prefix);
    };
    for (int n : boxes) {
        TFormulField* f = GetDajPole(n);
        if (!f)
            continue;
        // Tested before link(f), because with replaceInField that call fills the box's own symbols
        // and the BoolField boxes would then be passed over. When symbols are given, those boxes
        // and the box itself all get them.
        if (f->LinkSymbols.isEmpty())
            for (int i = 0; i < f->BoolFieldCount(); ++i)
                if (TFormulField* b = f->BoolField(i))
                    link(b);
        link(f);
    }
}

// An empty aSymbol still makes a list of one item, so the stored symbols are not used instead: no
// line is added, and with replaceInField the box's symbols are emptied.
void TPITFormulCalc::AddLinkEx(int numerPola, const QString& prefix, const QString& aSymbol, bool replaceInField) {
    AddLinksEx({numerPola}, replaceInField, {aSymbol}, prefix);
}

// --- pulling and pushing -------------------------------------------------------------

QVector<TFormulData*> TCustomFormulCalc::relatedDocuments() const {
    // Breadth first: the list found so far is the queue. A set holds a few
    // documents, so they are looked for along the list; a hash takes over
    // only for a large one.
    constexpr qsizetype kLookAlong = 16;
    QVector<TFormulData*> out;
    out.reserve(kLookAlong / 2); // asked for every linked box: one allocation for a usual set
    QSet<TFormulData*> seenMany;
    const auto seen = [&](TFormulData* r) {
        if (r == FFormulData)
            return true;
        // Up to 16 found documents, the list itself is scanned. The first question asked at 17
        // copies the list into the set, and from then on a new document is entered in both.
        if (out.size() <= kLookAlong)
            return out.contains(r);
        if (seenMany.isEmpty())
            for (TFormulData* d : std::as_const(out))
                seenMany.insert(d);
        return seenMany.contains(r);
    };
    // Index -1 stands for the own document, whose relations are read first. The list grows while
    // it is walked, and the loop ends once no document brings a new one, so circular relations end
    // too. FFormulData must not be null here; the callers test it.
    for (qsizetype i = -1; i < out.size(); ++i) {
        TFormulData* d = i < 0 ? FFormulData : out[i];
        const QVector<TFormulData*> subs = d->SubDatasByAlias(), linked = d->LinkedDatasByAlias();
        for (const QVector<TFormulData*>* next : {&subs, &d->MainDatas(), &linked})
            for (TFormulData* r : *next)
                if (!seen(r)) {
                    out << r;
                    if (!seenMany.isEmpty())
                        seenMany.insert(r);
                }
    }
    return out;
}

void TCustomFormulCalc::CalcLinkedField(TFormulField* field) {
    if (FNoCalcLinkedField || FieldLinkList.IsEmpty() || !FFormulData || !field || OnlyTestErrors() ||
        field->OnlyTestErrors() || !FieldLinkList.MayHaveLine(field->Symbol(), field->SubSymbol()))
        return;
    const int line = FieldLinkList.IndexByLongSymbol(field->LongSymbol());
    // A box in CalcFieldList has already taken over a value in this bracket and is not pulled
    // again until the list is cleared.
    if (line < 0 || FieldLinkList.LinkSymbols(line).isEmpty() ||
        (FCalcManager && FCalcManager->CalcFieldList.contains(field)))
        return;
    try {
        const QString v0 = field->ValueText();
        QString v = v0;
        const QString linksKey = FieldLinkList.UpperLinkSymbols(line);
        for (TFormulData* d : relatedDocuments()) {
            TCustomFormulCalc* c = FCalcManager ? FCalcManager->FormulCalcByData(d) : nullptr;
            if (!c)
                continue;
            const QString other = c->FieldLinkList.LongSymbolByUpperLinkSymbol(linksKey);
            if (other.isEmpty())
                continue;
            QString symbol, subSymbol;
            SplitLongSymbol(other, symbol, subSymbol);
            const QString t = c->Text(symbol, subSymbol);
            // The comparison is with the value from before the loop, so the last document that
            // differs from it wins. With "5" in the box and "7", "5", "9" in the others, the box
            // gets 7 and then 9; with only "7" and "5" it ends at 7.
            if (t != v0) {
                v = t;
                if (field != SenderField)
                    field->SetValue(v);
            }
        }
        if (v != v0 && field != SenderField) {
            field->SetValue(v);
            if (FCalcManager)
                FCalcManager->CalcFieldList.insert(field);
        }
    } catch (...) {
        // A failed pull leaves the box as it was.
        CheckInputFailure(std::current_exception(), "a linked box");
    }
}

void TCustomFormulCalc::SynchronizeLinkedField(TFormulField* field) {
    if (!FFormulData)
        return;
    QVector<TFormulField*> boxes;
    if (field)
        boxes << field;
    else
        for (const auto& f : FFormulData->FieldList)
            boxes << f.get();
    // The own document is in the list as well, so another box of the same document found under the
    // same links is also written. The relations are gathered once for all boxes.
    QVector<TFormulData*> docs{FFormulData};
    docs << relatedDocuments();
    for (TFormulField* f : std::as_const(boxes)) {
        const QString links = FieldLinkList.LinkSymbolByLongSymbol(f->LongSymbol());
        if (links.isEmpty())
            continue;
        for (TFormulData* d : std::as_const(docs)) {
            TCustomFormulCalc* c = d == FFormulData ? this
                                   : FCalcManager      ? FCalcManager->FormulCalcByData(d)
                                                       : nullptr;
            if (!c)
                continue;
            const QString other = c->FieldLinkList.LongSymbolByLinkSymbol(links);
            TFormulField* target = other.isEmpty() ? nullptr : d->FieldList.FieldByLongSymbol(other);
            if (target && target != f)
                target->SetValue(f->ValueText());
        }
    }
}

void TCustomFormulCalc::SynchronizeData(const QString& alias, const QString& symbol, const QString& subSymbol) {
    if (TCustomFormulCalc* c = GetCalcByAlias(alias))
        c->SynchronizeData(symbol, subSymbol);
}

void TCustomFormulCalc::SynchronizeData(const QString& symbol, const QString& subSymbol) {
    // A box that is not found has to stop here: passed on as null, it would push every box of the
    // document.
    if (TFormulField* f = GetField(symbol, subSymbol))
        SynchronizeLinkedField(f);
}

// --- text exchange ------------------------------------------------------------------

void TCustomFormulCalc::LinkSymbolsDataSaveToStrings(QStringList& s, bool withNull) const {
    if (!FFormulData)
        return;
    for (int i = 0; i < FieldLinkList.Count(); ++i) {
        TFormulField* f = FFormulData->FieldList.FieldByLongSymbol(FieldLinkList.LongSymbols(i));
        if (!f)
            continue;
        const QString value = f->DataType() == dt_Date && f->AsDate() != 0
                                  ? floatToStrGeneral(f->AsDate(), 15, u'.')
                                  : f->ValueText();
        if (!withNull && value.isEmpty())
            continue;
        for (const QString& symbol : splitLinkSymbols(FieldLinkList.LinkSymbols(i)))
            s << symbol + u'=' + value;
    }
}

bool TCustomFormulCalc::LinkSymbolsDataLoadFromStrings(const QStringList& s) {
    if (!FFormulData)
        return false;
    bool changed = false;
    for (int i = 0; i < FieldLinkList.Count(); ++i) {
        TFormulField* f = FFormulData->FieldList.FieldByLongSymbol(FieldLinkList.LongSymbols(i));
        if (!f)
            continue; // a box missing here must not drop the values of the boxes after it
        qsizetype best = -1;
        QString value;
        // Per symbol its own spelling, and only without one the "_" spelling;
        // the earliest line over all symbols wins.
        const auto find = [&s](const QString& name) -> qsizetype {
            // The equals sign is part of the prefix, so the symbol X does not match a line that
            // begins with "X1=".
            const QString prefix = name + u'=';
            for (qsizetype at = 0; at < s.size(); ++at)
                if (s[at].startsWith(prefix, Qt::CaseInsensitive))
                    return at;
            return -1;
        };
        for (const QString& symbol : splitLinkSymbols(FieldLinkList.LinkSymbols(i))) {
            qsizetype at = find(symbol);
            QString name = symbol;
            if (at < 0) {
                name.replace(u'@', u'_');
                at = find(name);
            }
            // If one symbol of the box is found at index 7 and the next at index 3, the value at 3
            // is taken, whatever the order of the symbols.
            if (at >= 0 && (best < 0 || at < best)) {
                best = at;
                value = s[at].mid(name.size() + 1);
            }
        }
        // Without a matching line the box keeps its value, whereas a line with nothing after the
        // equals sign writes an empty text.
        if (best < 0)
            continue;
        const QString before = f->ValueText();
        bool ok = false;
        // ok stays false for a box that is not a date and for a date value that is not a plain
        // number; both are written as text.
        const double day = f->DataType() == dt_Date ? value.toDouble(&ok) : 0;
        if (ok)
            f->SetAsDate(day);
        else
            f->SetValue(value);
        changed = changed || f->ValueText() != before;
    }
    return changed;
}

} // namespace orv
