// The form document toward its views and its set: change notification,
// activation, Tab order, captions, print marks, links to other documents
// and the exchange of values by link symbols.
#include "formmodel/document/formuldata.h"

#include "formmodel/document/savedtext.h"
#include "formmodel/document/tabsqueue.h"
#include "foundation/dates/daynumber.h"

#include <mutex>

namespace orv {

// --- views and change notification -------------------------------------------

void TFormulData::FieldChanged(TFormulField* f) {
    // The field is noted before the views are told, so their callbacks can already read it. While
    // notices are held back a later field overwrites it: after a batch of changes only the last
    // changed field is known here.
    LastChangedField = f;
    DataChange();
}

void TFormulData::DataChange() {
    if (Destroyed)
        return;
    // While held back the change is only remembered; EnableChange tells it.
    FChanged = true;
    if (ChangeDisableCount > 0)
        return;
    // The loop runs on a copy, since a callback may add or remove links. A link removed by an
    // earlier callback is still told in this round, so it must stay alive until the round ends.
    const QVector<TDataLink*> links = DataLinkList;
    for (TDataLink* l : links)
        if (l->OnDataChange)
            l->OnDataChange(l);
}

void TFormulData::EnableChange() {
    if (ChangeDisableCount == 0)
        return;
    // Holds nest: with a count of 2 the first call leaves 1 and tells nobody, the second reaches 0
    // and sends one notice for everything changed in between. A call without a matching hold was
    // already turned away above.
    if (--ChangeDisableCount > 0)
        return;
    if (FChanged)
        DataChange();
    // Cleared after the notice, so the views can still see the changed marks while they are being
    // told. It runs even when nothing changed.
    SetChanged(false);
}

// Switching on marks the document alone; switching off also clears the changed marks of the
// fields.
void TFormulData::SetChanged(bool on) {
    FChanged = on;
    if (!on)
        FieldList.ChangedClear();
}

void TFormulData::AddDataLink(TDataLink* link) {
    if (!link || DataLinkList.contains(link))
        return;
    // A new link hears the present state at once, so it need not wait for the next SetActive. A
    // link already in the list is not told again.
    DataLinkList.append(link);
    const auto& tell = FActive ? link->OnDataActivate : link->OnDataDeactivate;
    if (tell)
        tell(link);
}

void TFormulData::RemoveDataLink(TDataLink* link) { DataLinkList.removeAll(link); }

void TFormulData::SetActive(bool on) {
    if (on == FActive)
        return;
    // Set before the callbacks run: a nested SetActive with the same value returns at once, and a
    // link added by a callback gets the new state from AddDataLink. That link is not in the copy
    // below, so it is told once.
    FActive = on;
    const QVector<TDataLink*> links = DataLinkList;
    if (on) {
        for (TDataLink* l : links)
            if (l->OnDataActivate)
                l->OnDataActivate(l);
        if (OnAfterActivate)
            OnAfterActivate(this);
    } else {
        // Deactivation goes through the links in reverse, so the last one activated is the first
        // let go. The document's own handler follows after all links, as it does on activation.
        for (auto it = links.crbegin(); it != links.crend(); ++it)
            if ((*it)->OnDataDeactivate)
                (*it)->OnDataDeactivate(*it);
        if (OnAfterDeactivate)
            OnAfterDeactivate(this);
    }
}

void TFormulData::SetNote(const QString& note) {
    if (note == FNote)
        return;
    FNote = note;
    // Marks the document without telling the views. If changes are held back at this point, the
    // EnableChange that ends the hold sends the notice.
    FChanged = true;
}

void TFormulData::SetStrikeOutDoc(TStrikeOutField s) {
    FStrikeOutDoc = s;
    for (const auto& f : FieldList)
        f->SetStrikeOut(s);
}

void TFormulData::SetStrikeOutTypeDoc(TStrikeOutType t) {
    FStrikeOutTypeDoc = t;
    for (const auto& f : FieldList)
        f->SetStrikeOutType(t);
}

void TFormulData::AddAssociateFileName(const QString& fileName) {
    // The comparison minds case: "A.txt" and "a.txt" are two entries.
    if (!AssociateFileNameList.contains(fileName))
        AssociateFileNameList.append(fileName);
}

// --- Tab order ---------------------------------------------------------------

int TFormulData::FindIndexTabsQueue(const QString& symbol, const QString& subSymbol) const {
    // Both parts must match, so an empty subSymbol finds only an entry that has none. StepField
    // relies on the -1 to fall back from a sub-box to its symbol alone.
    for (int i = 0; i < TabsQueue.size(); ++i)
        if (TabsQueue[i].Symbol.compare(symbol, Qt::CaseInsensitive) == 0 &&
            TabsQueue[i].SubSymbol.compare(subSymbol, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TFormulField* TFormulData::GetNextField(const QString& symbol, const QString& subSymbol, bool onlyTabStop,
                                        bool onlyEdit, const QVector<TFormulField*>* excludeFields,
                                        bool loop) const {
    // The braces fill TTabStep in the order of its declaration. The first two members are both
    // bool, so swapping them there would exchange their meaning here without a compile error.
    return StepField(*this, symbol, subSymbol, {onlyTabStop, onlyEdit, excludeFields, loop}, true);
}

TFormulField* TFormulData::GetPrevField(const QString& symbol, const QString& subSymbol, bool onlyTabStop,
                                        bool onlyEdit, const QVector<TFormulField*>* excludeFields,
                                        bool loop) const {
    return StepField(*this, symbol, subSymbol, {onlyTabStop, onlyEdit, excludeFields, loop}, false);
}

// --- captions ----------------------------------------------------------------

namespace {
QString aliasCaptionIn(const QStringList& table, const QString& alias) {
    // The equals sign is part of the searched prefix, so alias "A" does not match a line
    // "opis_AB=...". For "opis_A=Text" the result is "Text"; a missing line and an empty value
    // both give an empty string.
    const QString name = QStringLiteral("opis_") + alias + u'=';
    for (const QString& line : table)
        if (line.startsWith(name, Qt::CaseInsensitive))
            return line.mid(name.size());
    return QString();
}
} // namespace

QString TFormulData::GetCaption(bool useUserCaption) const {
    return useUserCaption && !UserCaption.isEmpty() ? UserCaption : Caption;
}

QString TFormulData::AliasCaption() const { return aliasCaptionIn(Aliases, AliasSymbol()); }

QString TFormulData::GetShortCaption(bool useUserCaption) const {
    QString result;
    if (useUserCaption && !UserShortCaption.isEmpty()) {
        result = UserShortCaption;
    } else {
        const QString alias = AliasSymbol();
        // A document with main documents takes its caption from their alias tables, not from its
        // own. Equal captions are joined once: "X", "X" and "Y" give "X, Y". With main documents
        // but no alias neither branch applies and ShortCaption is used.
        if (!m_mainDatas.isEmpty() && !alias.isEmpty()) {
            QStringList captions;
            for (const TFormulData* m : m_mainDatas) {
                const QString c = aliasCaptionIn(m->Aliases, alias);
                if (!c.isEmpty() && !captions.contains(c))
                    captions << c;
            }
            result = captions.join(QStringLiteral(", "));
        } else if (m_mainDatas.isEmpty()) {
            result = AliasCaption();
        }
        if (result.isEmpty())
            result = ShortCaption;
    }
    // The suffix goes on whichever caption was chosen, the user's own included: "A" under mains
    // "B" and "C" reads "A do: B, C".
    const QString mains = GetMainFormsCaptionsTx();
    if (!mains.isEmpty())
        result += QStringLiteral(" do: ") + mains;
    return result;
}

QString TFormulData::GetMainFormsCaptionsTx() const {
    if (m_mainDatas.isEmpty() || !FormulDataList)
        return QString();
    // Main documents are named only when the set holds at least two project documents without a
    // main of their own; with a single one there is nothing to tell apart.
    int independent = 0;
    for (const TFormulData* d : std::as_const(*FormulDataList))
        if (!d->ProjectSymbol.isEmpty() && d->m_mainDatas.isEmpty())
            ++independent;
    if (independent <= 1)
        return QString();
    QStringList captions;
    // GetShortCaption comes back to this method for each main document, so a chain reads like "C
    // do: B do: A". The main links must therefore form no cycle.
    for (const TFormulData* m : m_mainDatas)
        captions << m->GetShortCaption(true);
    return captions.join(QStringLiteral(", "));
}

// --- print marks ---------------------------------------------------------------

void TFormulData::SetPrinted(bool on) {
    if (!on) {
        // Zero in FPrintedDateTime is what the rest of the code reads as not printed.
        FPrintedDateTime = FPrintedDateTimeLast = 0;
        return;
    }
    const double now = dayNumberFromDateTime(QDateTime::currentDateTime());
    // The first printing sets both times and later ones move just the last: after printing at 9:00
    // and 11:00 the pair holds 9:00 and 11:00.
    if (FPrintedDateTime != 0) {
        FPrintedDateTimeLast = now;
    } else {
        FPrintedDateTime = FPrintedDateTimeLast = now;
    }
}

bool TFormulData::printedWalk(bool includeSelf) const {
    // Main and sub documents point at each other, so the walk would come back here without end.
    // TimePrintedAll marks a document whose walk is still running, and such a document answers
    // false.
    if (TimePrintedAll)
        return false;
    if (includeSelf && FPrintedDateTime != 0)
        return true;
    TimePrintedAll = true;
    bool any = false;
    // There must be no return from inside these loops, as the mark has to be cleared below. Once
    // one printed document is found, the short circuit skips the remaining walks.
    for (const auto* list : {&m_mainDatas, &m_subDatas})
        for (const TFormulData* d : *list)
            any = any || d->printedWalk(true);
    TimePrintedAll = false;
    return any;
}

bool TFormulData::GetPrintedAll(bool includeSelf) const { return printedWalk(includeSelf); }

void TFormulData::setPrintedWalk(bool includeSelf, bool value) {
    if (TimePrintedAll)
        return;
    // Comes after the test of the mark and before the neighbours. With includeSelf false this
    // document keeps its times and only those reached through its links change.
    if (includeSelf)
        SetPrinted(value);
    TimePrintedAll = true;
    for (const auto* list : {&m_mainDatas, &m_subDatas})
        for (TFormulData* d : *list)
            d->setPrintedWalk(true, value);
    TimePrintedAll = false;
}

void TFormulData::SetPrintedAll(bool includeSelf, bool value) { setPrintedWalk(includeSelf, value); }

// One printed document locks each main or sub document connected with it, directly or through
// others. Documents joined by AddLinkedData are not part of that walk.
bool TFormulData::IsReadOnly() const { return ReadOnlyData || GetPrintedAll(true); }

// --- links -------------------------------------------------------------------

void TFormulData::AddMainData(TFormulData* main) {
    if (!main || main == this || m_mainDatas.contains(main))
        return;
    // Entered before the call to the main document, so that a call back into this method would
    // find the link and stop.
    m_mainDatas.append(main);
    // The main document may list this one already (a one-way AddSubData).
    main->AddSubData(this);
}

void TFormulData::RemoveMainData(TFormulData* main) {
    if (!main || Destroyed)
        return;
    // Both ends go in one call, so neither document keeps a pointer to the other. Once Destroyed
    // is set the lists are left alone.
    m_mainDatas.removeAll(main);
    main->m_subDatas.removeAll(this);
}

void TFormulData::AddLinkedData(TFormulData* other) {
    if (!other || other == this || m_linkedDatas.contains(other))
        return;
    m_linkedDatas.append(other);
    other->m_linkedDatas.append(this);
}

void TFormulData::RemoveLinkedData(TFormulData* other) {
    if (!other || Destroyed)
        return;
    m_linkedDatas.removeAll(other);
    other->m_linkedDatas.removeAll(this);
}

// --- exchange by link symbols ----------------------------------------------------

void TFormulData::LinkSymbolsDataSaveToStrings(QStringList& s, bool withNull) const {
    for (const auto& f : FieldList) {
        if (f->LinkSymbols.isEmpty() || (!withNull && f->ValueText().isEmpty()))
            continue;
        // A field with several link symbols is written once under each: "a,b" with value 5 gives
        // "a=5" and "b=5". With withNull an empty value is written as "a=".
        for (const QString& name : SplitSavedItems(f->LinkSymbols))
            if (!name.isEmpty())
                s << name + u'=' + f->ValueText();
    }
}

void TFormulData::LinkSymbolsDataLoadFromStrings(const QStringList& s) {
    for (const auto& f : FieldList) {
        if (f->LinkSymbols.isEmpty())
            continue;
        // The order of the names decides, not that of the lines: for "a,b" and the lines "b=2",
        // "a=1" the field is set to 1 and then to 2. For one name the first matching line counts.
        for (const QString& name : SplitSavedItems(f->LinkSymbols)) {
            if (name.isEmpty())
                continue;
            const QString prefix = name + u'=';
            for (const QString& line : s) {
                if (line.startsWith(prefix, Qt::CaseInsensitive)) {
                    f->SetValue(line.mid(prefix.size()));
                    break;
                }
            }
        }
    }
}

// --- error-panel procedure ---------------------------------------------------------

namespace {
std::mutex g_hookLock;
// A static inside a function is built on first use, so the hook can be set during the start-up of
// other files. Callers hold g_hookLock while they use the reference.
TFormulGoToHook& goToHook() {
    static TFormulGoToHook hook;
    return hook;
}
} // namespace

void SetFormulGoToHook(TFormulGoToHook hook) {
    std::lock_guard lock(g_hookLock);
    goToHook() = std::move(hook);
}

void FormulErrProc(int kind, const QString& text, bool flag, const QVariantList& params) {
    // The hook is copied under the lock and called after its release. A hook that calls
    // SetFormulGoToHook would otherwise wait for a lock its own thread holds.
    TFormulGoToHook hook;
    {
        std::lock_guard lock(g_hookLock);
        hook = goToHook();
    }
    if (hook)
        hook(kind, text, flag, params);
}

} // namespace orv
