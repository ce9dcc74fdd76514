/*
 * Builds a form document from the lines of its definition and then serves its boxes, captions,
 * print marks and links to other documents. A definition file is decoded into lines, the lines
 * become source elements, and CreateFields makes boxes from these. A change in a box travels
 * through FieldChanged and DataChange to the attached data links, unless DisableChange is holding
 * notices back. Links between documents are stored at both ends, and walks along them use a flag
 * in each document to stop at cycles. Wherever boxes and elements are dropped together, the boxes
 * go first, because they were given pointers to their elements.
 */
#include "formmodel/formuldata.h"

#include "formmodel/defaultparams.h"
#include "formmodel/digreader.h"
#include "formmodel/tabsqueue.h"
#include "foundation/daynumber.h"
#include "foundation/errors.h"
#include "foundation/textcodec.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace orv {

namespace {

// A definition file larger than this is not a form definition.
constexpr qint64 kMaxDefinitionFile = 64 * 1024 * 1024;

// The process number separates programs running at the same time, and the counter separates
// documents created within the same instant. The counter is atomic, so threads may create
// documents side by side.
QString uniqueId() {
    static std::atomic<int> counter{0};
    const double now = dayNumberFromDateTime(QDateTime::currentDateTime());
    return QString::number(QCoreApplication::applicationPid()) + u'-' + floatToStrFixed(now, 18, 10, u',') +
           u'-' + QString::number(counter++);
}

} // namespace

TFormulData::TFormulData() : ID(uniqueId()) {}

TFormulData::~TFormulData() {
    // The listener is told first, while boxes, elements and links are still in place.
    if (OnFreeNotify)
        OnFreeNotify(this);
    // From here on DataChange is silent and RemoveMainData and RemoveLinkedData called on this
    // document do nothing, so the callbacks below cannot disturb the lists being walked.
    Destroyed = true;
    if (OnRemoveAssociatedFile)
        for (const QString& f : std::as_const(AssociateFileNameList))
            OnRemoveAssociatedFile(f);
    FieldList.DestroyFields();
    ElementList.DestroySources();
    // Neighbours must forget this document or they would keep dangling pointers. Since the Add
    // methods refuse a link to itself, these loops edit the lists of other documents and not the
    // one they walk.
    for (TFormulData* d : std::as_const(m_mainDatas))
        d->m_subDatas.removeAll(this);
    for (TFormulData* d : std::as_const(m_linkedDatas))
        d->m_linkedDatas.removeAll(this);
    for (TFormulData* d : std::as_const(m_subDatas))
        d->m_mainDatas.removeAll(this);
    if (FormulDataList)
        FormulDataList->removeAll(this);
}

// A set of defaults given to this document replaces the program-wide one entirely; the two are not
// merged here.
const TDefFields& TFormulData::DefFields() const { return m_defFields ? *m_defFields : programDefFields(); }

TNumberFormat TFormulData::DefNumberFormat() const {
    return {DefDecSeparator, DefThSeparator, DefCurrformat, DefNegCurrformat};
}

// --- definition ------------------------------------------------------------

void TFormulData::LoadProject(const QStringList& s, TProjectFileType type, int defPageNum) {
    // Holding back notices lets views hear of the replacement once, after the new boxes exist. The
    // holds nest, so the pair inside AddStrings does not release this one.
    DisableChange();
    try {
        FieldList.DestroyFields();
        ElementList.DestroySources();
        // The old content is already gone at this point, so a reader error leaves the document
        // without boxes and elements, unlike a direct call of AddStrings.
        AddStrings(s, type, defPageNum);
    } catch (...) {
        // The count must come down on the error path too, or the views would stay silent for good.
        EnableChange();
        throw;
    }
    EnableChange();
}

void TFormulData::AddStrings(const QStringList& s, TProjectFileType type, int defPageNum) {
    if (type != fft_DIG)
        return;
    // Read into a list of its own: a reader error then leaves this document
    // exactly as it was.
    TSourceElementList read;
    LoadDigLayout(&s, &read, defPageNum);
    // Remembers where the new elements begin. With 40 elements present, boxes are made from index
    // 40 on, and the first 40 do not get theirs twice.
    const int first = ElementList.Count();
    while (read.Count() > 0)
        ElementList.Add(read.Take(0));
    DisableChange();
    try {
        CreateFields(first);
    } catch (...) {
        EnableChange();
        throw;
    }
    EnableChange();
}

void TFormulData::AddFromFile(const QString& fileName, int defPageNum) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Nie można otworzyć pliku \"%1\".").arg(fileName));
    // The size is tested before reading, so an oversized file is not pulled into memory.
    if (f.size() > kMaxDefinitionFile)
        throw Exception(QStringLiteral("Plik \"%1\" jest zbyt duży na definicję dokumentu.").arg(fileName));
    const QString text = decodeText(f.readAll());
    // Accepts both line-end styles: "a\r\nb\r\n" splits into "a\r", "b\r" and an empty rest, which
    // become the two lines "a" and "b". Just one empty line at the end is dropped.
    QStringList lines = text.split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    AddStrings(lines, fft_DIG, defPageNum);
}

// Captions, separators, help settings and links to other documents survive this call.
void TFormulData::Clear() {
    FieldList.DestroyFields();
    ElementList.DestroySources();
    CorrectList.clear();
}

void TFormulData::Assign(const TFormulData* source) {
    if (!source)
        Clear();
}

// Page numbers start at 1, so three pages give "1,2,3" and a document without pages gives an empty
// text.
QString TFormulData::Pages() const {
    QStringList p;
    for (int i = 1; i <= PageCount(); ++i)
        p << QString::number(i);
    return p.join(u',');
}

// Makes a box that has no source element. FieldList owns it and the returned pointer is only
// borrowed; the callback captures this document, which must therefore outlive the box.
TFormulField* TFormulData::NewField(const QString& symbol, const QString& subSymbol) {
    auto f = std::make_unique<TFormulField>();
    f->SetFormulData(this);
    f->SetSymbol(symbol);
    f->SetSubSymbol(subSymbol);
    f->OnChange = [this](TFormulField* changed) { FieldChanged(changed); };
    TFormulField* raw = f.get();
    FieldList.Add(std::move(f));
    return raw;
}

// Works in passes: boxes first, then the defaults of the form, help links and hints, because the
// later passes look boxes up by name. The element passes start at the given index, while defaults
// and help links are applied across the whole box list.
void TFormulData::CreateFields(int first) {
    for (int i = first; i < ElementList.Count(); ++i) {
        TSourceElement* e = ElementList[i];
        // This kind of element carries settings of the document and makes no box. If there are
        // several, the later one overwrites the earlier, apart from values it leaves unset where a
        // test guards them.
        if (e->Kind() == TSourceKind::Data) {
            ProjectSymbol = e->FormulSymbol;
            TestVersion = e->TestVersion;
            Caption = e->FormulCaption;
            ShortCaption = e->FormulShortCaption;
            ShortCaption2 = e->FormulShortCaption2;
            if (!e->Aliases.isEmpty())
                Aliases = e->Aliases;
            SetDefCharSet(e->CharSet);
            HelpFileName = e->HelpFileName;
            HelpIndexFileName = e->HelpIndexFileName;
            HelpHomeLink = e->HelpHomeLink;
            HelpIndex = e->HelpIndex;
            DefDateFormat = e->DateFormat;
            DefTimeFormat = e->TimeFormat;
            // An element without separators keeps the defaults in force.
            if (!e->DateSeparator.isNull())
                DefDateSeparator = e->DateSeparator;
            if (!e->TimeSeparator.isNull())
                DefTimeSeparator = e->TimeSeparator;
            DefThSeparator = e->ThSeparator;
            if (!e->DecSeparator.isNull())
                DefDecSeparator = e->DecSeparator;
            DefCurrformat = e->CurrFormat;
            DefNegCurrformat = e->NegCurrFormat;
            // SetStrikeOutDoc also updates the boxes already listed, so this element may stand
            // after elements that have made boxes.
            if (e->PustePolaPrzekreslone)
                SetStrikeOutDoc(sof_ByNullAndChar);
            CorrectList = e->CorrectList;
            continue;
        }
        // Elements of other kinds, and those without a symbol, stay in the element list but get no
        // box.
        if ((e->Kind() != TSourceKind::Field && e->Kind() != TSourceKind::CheckBox) || e->Symbol.isEmpty())
            continue;
        auto box = std::make_unique<TFormulField>();
        TFormulField* f = box.get();
        f->SetFormulData(this);
        f->NoNegativeCurrency = true;
        f->SetSymbol(e->Symbol);
        f->SetSubSymbol(e->SubSymbol);
        f->TabIndex = e->TabIndex;
        f->SubTabIndex = e->SubTabIndex;
        f->SetPageNum(e->PageNum);
        f->SetExtSymbol(e->ExtSymbol);
        f->OnChange = [this](TFormulField* changed) { FieldChanged(changed); };
        f->SetSource(e);
        f->SetDataType(e->FieldType);
        f->SetDataSubType(e->FieldSubType);
        f->Decimal = e->Decimal;
        f->TruncDec = e->DecTrunc;
        f->FloatRound = e->Round;
        f->SetNoEdit(e->NoEdit);
        f->DateFormat = e->DateFormat;
        f->DateFormatVisible = e->DateFormatVisible;
        f->NullVisible = e->NullVisible;
        f->NumNullVisible = e->NumNullVisible;
        f->Hidden = e->Hidden;
        FieldList.Add(std::move(box));
        f->LinkSymbols = e->LinkSymbol;
        f->LinkSection = e->LinkSection;
        f->LinkType = e->LinkVariantType;
        f->LinkVariantId = e->LinkVariantId;
        f->SetStrikeOut(FStrikeOutDoc);
        f->SetStrikeOutType(FStrikeOutTypeDoc);
        f->StrikeOutChar = u'X';
        // Check boxes with the same symbol share one hidden dt_Bits box that has an empty
        // subsymbol. For "P_10" with subsymbols "1" and "2", the first creates the shared box and
        // the second finds it.
        if (f->DataType() == dt_Boolean) {
            TFormulField* bits = FieldList.FieldBySymbol(e->Symbol, QString(), true);
            if (!bits) {
                bits = NewField(e->Symbol, QString());
                bits->SetDataType(dt_Bits);
                bits->NoTab = true;
                bits->SetNoEdit(true);
                bits->Hidden = true;
                // An external symbol of the check box's own passes to the shared box. The form
                // "P_10\1" is left out, as it names a single check box and not the group.
                const QString own = f->ExtSymbolOrg();
                if (!own.isEmpty() && own != e->Symbol + u'\\' + e->SubSymbol)
                    bits->SetExtSymbol(own);
            }
            f->SetBitsField(bits);
            // The shared box stands for the group, so the single check box is kept out of saving.
            f->NoSave = true;
        }
    }
    // Defaults come after the values from the elements and so override them. The comparison of
    // subsymbols limits each entry to the boxes it names, regardless of case.
    if (const TParamsFields* form = DefFields().GetParams(ProjectSymbol)) {
        for (int i = 0; i < form->Count(); ++i) {
            QString symbol, subSymbol;
            SplitLongSymbol(form->GetLongSymbol(i), symbol, subSymbol);
            QVector<TFormulField*> boxes;
            FieldList.FieldsBySymbol(symbol, subSymbol, &boxes);
            for (TFormulField* f : std::as_const(boxes))
                if (f->SubSymbol().compare(subSymbol, Qt::CaseInsensitive) == 0)
                    ApplyDefaultParams(f, form->GetParams(i));
        }
    }
    for (const QString& line : std::as_const(HelpIndex)) {
        // Only the first equals sign divides the line, so "P_10=a=b" gives the box P_10 the link
        // "a=b". Lines without one are skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString link = line.mid(eq + 1);
        TFormulField* f = FieldList.FieldByLongSymbol(line.left(eq));
        if (!f)
            continue;
        f->SetHelpLink(link);
        // Check boxes inherit the link of their group unless they have one. The order of lines
        // does not matter: a link set earlier is kept here, and a later line for the check box
        // overwrites the inherited one.
        for (int j = 0; j < f->BoolFieldCount(); ++j)
            if (f->BoolField(j)->HelpLink().isEmpty())
                f->BoolField(j)->SetHelpLink(link);
    }
    // Texts that name boxes become hints of those boxes. This waits until the boxes exist, so a
    // label may stand before the box it describes, and it covers just the new elements, so older
    // hints are not added again.
    for (int i = first; i < ElementList.Count(); ++i) {
        const TSourceElement* e = ElementList[i];
        if (e->Caption.isEmpty() || e->Fields.isEmpty())
            continue;
        for (const QString& name : e->Fields) {
            TFormulField* f = FieldList.FieldByLongSymbol(name);
            if (!f)
                continue;
            f->AddHint(e->Caption, e->IdAkapitu, e->IdGR, e->IsLabelField);
            for (int j = 0; j < f->BoolFieldCount(); ++j)
                f->BoolField(j)->AddHint(e->Caption, e->IdAkapitu, e->IdGR, e->IsLabelField);
        }
    }
}

// Gives a box created on demand the same form defaults that CreateFields applies to boxes from the
// definition.
void TFormulData::ApplyDefaults(TFormulField* f) const {
    if (const auto params = DefFields().ParamsOf(ProjectSymbol, f->Symbol(), f->SubSymbol()))
        ApplyDefaultParams(f, *params);
}

// --- boxes -----------------------------------------------------------------

TFormulField* TFormulData::GetField_(const QString& symbol, const QString& subSymbol) const {
    return FieldList.FieldBySymbol(symbol, subSymbol);
}

TFormulField* TFormulData::GetField(const QString& symbol, const QString& subSymbol, bool create,
                                    const TFormulField* fieldSource) {
    return GetField(symbol, subSymbol, 0, create, fieldSource);
}

// Returns the existing box untouched, or creates one that is hidden, not editable and outside the
// Tab order. Without the create flag a missing box gives null.
TFormulField* TFormulData::GetField(const QString& symbol, const QString& subSymbol, int tabIndex, bool create,
                                    const TFormulField* fieldSource) {
    if (TFormulField* f = FieldList.FieldBySymbol(symbol, subSymbol, true))
        return f;
    if (!create)
        return nullptr;
    auto box = std::make_unique<TFormulField>();
    TFormulField* f = box.get();
    // The copy comes first so that the names, flags and defaults set below override what it
    // brought along.
    if (fieldSource)
        f->AssignParams(*fieldSource);
    f->SetFormulData(this);
    f->SetSymbol(symbol);
    f->SetSubSymbol(subSymbol);
    f->TabIndex = tabIndex;
    f->Hidden = true;
    f->SetNoEdit(true);
    f->NoTab = true;
    f->OnChange = [this](TFormulField* changed) { FieldChanged(changed); };
    ApplyDefaults(f);
    // CreateFields handed out help links only to the boxes it found, so a box made later searches
    // the lines itself. If several lines match, the last one wins.
    const QString prefix = f->LongSymbol() + u'=';
    for (const QString& line : std::as_const(HelpIndex))
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            f->SetHelpLink(line.mid(prefix.size()));
    FieldList.Add(std::move(box));
    return f;
}

// Differs from the other overload by setting the data type and switching rounding off. An existing
// box is returned as it is, even if its type is another one.
TFormulField* TFormulData::GetField(const QString& symbol, const QString& subSymbol, int tabIndex,
                                    TDataType fieldType, bool create) {
    if (TFormulField* f = FieldList.FieldBySymbol(symbol, subSymbol, true))
        return f;
    if (!create)
        return nullptr;
    TFormulField* f = NewField(symbol, subSymbol);
    f->TabIndex = tabIndex;
    f->Hidden = true;
    f->SetNoEdit(true);
    f->NoTab = true;
    f->SetDataType(fieldType);
    f->Decimal = kNoRoundingDecimal;
    f->TruncDec = false;
    f->FloatRound = 0;
    // The defaults follow the neutral number settings, so a form may still prescribe its own
    // rounding.
    ApplyDefaults(f);
    // NewField listed the box before its properties were set, so the list is asked to take it in
    // again.
    FieldList.Reindex(f);
    return f;
}

// Adds a box that belongs to another one and takes its parameters and tab index. It gives null
// without a main box or when the document forbids subfields.
TFormulField* TFormulData::CreateSubField(const QString& symbol, const QString& subSymbol,
                                          TFormulField* mainField, const QString& extSymbol,
                                          const QString& caption) {
    if (!mainField || NoSubfields)
        return nullptr;
    TFormulField* f = GetField(symbol, subSymbol, 0, true, mainField);
    // GetField creates boxes closed to input, so editing and Tab are opened again here. Hidden is
    // not touched, so a newly made subfield stays hidden.
    f->SetNoEdit(false);
    f->NoTab = false;
    f->SetMainField(mainField);
    f->SetExtSymbol(extSymbol);
    f->TabIndex = mainField->TabIndex;
    // The character U+02D9 in a caption stands for a line break.
    f->Caption = QString(caption).replace(QChar(0x02D9), u'\n');
    FieldList.Reindex(f);
    return f;
}

// A missing box reads as an empty text, not as a null value, so callers cannot tell it from an
// empty box.
QVariant TFormulData::GetFieldValue(const QString& symbol, const QString& subSymbol) const {
    const TFormulField* f = GetField_(symbol, subSymbol);
    return f ? f->Value() : QVariant(QString());
}

QVariant TFormulData::GetFieldFormulaValue(const QString& symbol, const QString& subSymbol) const {
    const TFormulField* f = GetField_(symbol, subSymbol);
    if (!f)
        return QString();
    return f->Formula().isEmpty() ? f->Value() : QVariant(f->Formula());
}

// Writing to an unknown name creates a hidden box for it, so the value is kept.
void TFormulData::SetFieldValue(const QString& symbol, const QString& subSymbol, const QVariant& value) {
    TFormulField* f = GetField_(symbol, subSymbol);
    if (!f)
        f = GetField(symbol, subSymbol, true, nullptr);
    f->SetValue(value);
}

// Lists the boxes open to the user under their external symbol, or their own symbol where there is
// none. Subfields, hidden boxes and boxes closed to editing are left out.
QVector<std::pair<QString, TFormulField*>> TFormulData::GetFieldList() const {
    QVector<std::pair<QString, TFormulField*>> list;
    qsizetype longest = 0;
    for (const auto& f : FieldList) {
        if (f->NoEdit() || f->Hidden || f->MainField())
            continue;
        QString name = f->ExtSymbolOrg().isEmpty() ? f->Symbol() : f->ExtSymbolOrg();
        // Check boxes of one group may share a name, so the subsymbol is added to tell them apart.
        if (f->DataType() == dt_Boolean)
            name += u'\\' + f->SubSymbol();
        longest = std::max(longest, name.size());
        list.append({name, f.get()});
    }
    // Padding on the left makes numbers sort by size: with a longest name of two characters, " 9"
    // comes before "10". Equal names keep the order of the box list.
    std::stable_sort(list.begin(), list.end(), [longest](const auto& a, const auto& b) {
        return a.first.rightJustified(longest, u' ') < b.first.rightJustified(longest, u' ');
    });
    return list;
}

void TFormulData::UpdateFormatFloat() {
    for (const auto& f : FieldList)
        f->UpdateFormat();
}

void TFormulData::UpdateVisibleFormat() {
    for (const auto& f : FieldList)
        f->UpdateVisibleFormat();
}

void TFormulData::ClearErrors() {
    for (const auto& f : FieldList)
        f->ResetError();
}

// The external errors of the boxes are cleared whoever sent them; the sender is passed on only to
// the document's own list.
void TFormulData::ClearExtErrors(const QString& idSender) {
    for (const auto& f : FieldList)
        f->ExtErrors.Clear();
    Err.Clear(idSender);
}

void TFormulData::ClearFieldCalculated() {
    for (const auto& f : FieldList) {
        f->SetIsCalculated(false);
        f->SetIsCalculatedFormatMode(false);
    }
}

void TFormulData::ClearFieldResult() {
    for (const auto& f : FieldList)
        f->IsResultField = false;
}

void TFormulData::ClearAttribField(bool allData, bool noResultField, bool noErrors, const QString& idSender) {
    // Links run both ways, so the walk would come back here without end. The flag marks a document
    // whose call is still running; once it is released, a document reachable by two paths can be
    // cleared again.
    if (ClearAttribFieldTime)
        return;
    ClearAttribFieldTime = true;
    // The destructor lowers the flag on early returns and exceptions as well; a flag left up would
    // turn later calls into no-ops.
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{ClearAttribFieldTime};
    if (!noErrors)
        ClearErrors();
    ClearExtErrors(idSender);
    ClearFieldCalculated();
    if (!noResultField)
        ClearFieldResult();
    if (!allData)
        return;
    for (const auto* list : {&m_subDatas, &m_mainDatas, &m_linkedDatas})
        for (TFormulData* d : *list)
            d->ClearAttribField(allData, noResultField, noErrors, idSender);
}

// --- views and change notification -------------------------------------------

void TFormulData::FieldChanged(TFormulField* f) {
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
    // The walk uses a copy, so a callback may add or remove data links. A link removed during the
    // round is still called in it and must therefore stay alive until the round ends.
    const QVector<TDataLink*> links = DataLinkList;
    for (TDataLink* l : links)
        if (l->OnDataChange)
            l->OnDataChange(l);
}

// Two calls of DisableChange need two of these, and a surplus call is ignored. The last one sends
// a single notice for whatever changed meanwhile and then clears the change marks.
void TFormulData::EnableChange() {
    if (ChangeDisableCount == 0)
        return;
    if (--ChangeDisableCount > 0)
        return;
    if (FChanged)
        DataChange();
    SetChanged(false);
}

void TFormulData::SetChanged(bool on) {
    FChanged = on;
    if (!on)
        FieldList.ChangedClear();
}

// A new link is told the current state at once, so it need not wait for the next switch. Null and
// repeated links are ignored.
void TFormulData::AddDataLink(TDataLink* link) {
    if (!link || DataLinkList.contains(link))
        return;
    DataLinkList.append(link);
    const auto& tell = FActive ? link->OnDataActivate : link->OnDataDeactivate;
    if (tell)
        tell(link);
}

void TFormulData::RemoveDataLink(TDataLink* link) { DataLinkList.removeAll(link); }

// Links are activated in the order they were added and deactivated in reverse, so a later one may
// rely on an earlier one. The document's own event follows after the links have been told.
void TFormulData::SetActive(bool on) {
    if (on == FActive)
        return;
    FActive = on;
    const QVector<TDataLink*> links = DataLinkList;
    if (on) {
        for (TDataLink* l : links)
            if (l->OnDataActivate)
                l->OnDataActivate(l);
        if (OnAfterActivate)
            OnAfterActivate(this);
    } else {
        for (auto it = links.crbegin(); it != links.crend(); ++it)
            if ((*it)->OnDataDeactivate)
                (*it)->OnDataDeactivate(*it);
        if (OnAfterDeactivate)
            OnAfterDeactivate(this);
    }
}

// Marks the document as changed without telling the views, unless a hold is in force, in which
// case EnableChange sends the notice.
void TFormulData::SetNote(const QString& note) {
    if (note == FNote)
        return;
    FNote = note;
    FChanged = true;
}

// The value is stored as well as spread, because CreateFields gives it to boxes made later.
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
    if (!AssociateFileNameList.contains(fileName))
        AssociateFileNameList.append(fileName);
}

// --- Tab order ---------------------------------------------------------------

int TFormulData::FindIndexTabsQueue(const QString& symbol, const QString& subSymbol) const {
    for (int i = 0; i < TabsQueue.size(); ++i)
        if (TabsQueue[i].Symbol.compare(symbol, Qt::CaseInsensitive) == 0 &&
            TabsQueue[i].SubSymbol.compare(subSymbol, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Shares StepField with GetPrevField, and just the last argument sets the direction; a change to
// the filters therefore has to be made in both calls.
TFormulField* TFormulData::GetNextField(const QString& symbol, const QString& subSymbol, bool onlyTabStop,
                                        bool onlyEdit, const QVector<TFormulField*>* excludeFields,
                                        bool loop) const {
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
    // Including the equals sign keeps alias "A1" from matching a line that begins "opis_A10=". The
    // first matching line wins.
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

// The user's caption comes first. Otherwise an attachment with an alias takes the captions its
// main forms give that alias, and a form without a main form looks in its own table. ShortCaption
// serves when these give nothing.
QString TFormulData::GetShortCaption(bool useUserCaption) const {
    QString result;
    if (useUserCaption && !UserShortCaption.isEmpty()) {
        result = UserShortCaption;
    } else {
        const QString alias = AliasSymbol();
        if (!m_mainDatas.isEmpty() && !alias.isEmpty()) {
            QStringList captions;
            for (const TFormulData* m : m_mainDatas) {
                const QString c = aliasCaptionIn(m->Aliases, alias);
                // Two main forms that give the alias the same caption contribute it once.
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
    const QString mains = GetMainFormsCaptionsTx();
    // Applies to user captions too: "B" attached to "A" reads "B do: A".
    if (!mains.isEmpty())
        result += QStringLiteral(" do: ") + mains;
    return result;
}

QString TFormulData::GetMainFormsCaptionsTx() const {
    if (m_mainDatas.isEmpty() || !FormulDataList)
        return QString();
    // Naming the main form helps only where there is a choice, so the result is empty unless at
    // least two forms without a main form are in the list.
    int independent = 0;
    for (const TFormulData* d : std::as_const(*FormulDataList))
        if (!d->ProjectSymbol.isEmpty() && d->m_mainDatas.isEmpty())
            ++independent;
    if (independent <= 1)
        return QString();
    QStringList captions;
    // GetShortCaption calls back into this method, so a chain can read "C do: B do: A". This needs
    // main links that do not form a cycle.
    for (const TFormulData* m : m_mainDatas)
        captions << m->GetShortCaption(true);
    return captions.join(QStringLiteral(", "));
}

// --- print marks ---------------------------------------------------------------

void TFormulData::SetPrinted(bool on) {
    // A time of 0 means not printed. The first print sets both times, a later one moves only the
    // last, and switching off erases both.
    if (!on) {
        FPrintedDateTime = FPrintedDateTimeLast = 0;
        return;
    }
    const double now = dayNumberFromDateTime(QDateTime::currentDateTime());
    if (FPrintedDateTime != 0) {
        FPrintedDateTimeLast = now;
    } else {
        FPrintedDateTime = FPrintedDateTimeLast = now;
    }
}

// Searches the documents connected through main and sub links for a print mark; plain linked
// documents are not followed. The flag stops the walk from returning to a document it is still in.
bool TFormulData::printedWalk(bool includeSelf) const {
    if (TimePrintedAll)
        return false;
    if (includeSelf && FPrintedDateTime != 0)
        return true;
    TimePrintedAll = true;
    bool any = false;
    for (const auto* list : {&m_mainDatas, &m_subDatas})
        for (const TFormulData* d : *list)
            any = any || d->printedWalk(true);
    TimePrintedAll = false;
    return any;
}

bool TFormulData::GetPrintedAll(bool includeSelf) const { return printedWalk(includeSelf); }

// Follows the same paths as printedWalk. A document reached twice is marked twice, which moves
// only its last print time.
void TFormulData::setPrintedWalk(bool includeSelf, bool value) {
    if (TimePrintedAll)
        return;
    if (includeSelf)
        SetPrinted(value);
    TimePrintedAll = true;
    for (const auto* list : {&m_mainDatas, &m_subDatas})
        for (TFormulData* d : *list)
            d->setPrintedWalk(true, value);
    TimePrintedAll = false;
}

void TFormulData::SetPrintedAll(bool includeSelf, bool value) { setPrintedWalk(includeSelf, value); }

// One printed document makes its whole group of main and sub documents read-only: after form A is
// printed, its attachment B is locked as well.
bool TFormulData::IsReadOnly() const { return ReadOnlyData || GetPrintedAll(true); }

// --- links -------------------------------------------------------------------

void TFormulData::AddMainData(TFormulData* main) {
    // Refusing itself and duplicates keeps one entry per pair at each end, which the destructor
    // relies on when it walks the lists.
    if (!main || main == this || m_mainDatas.contains(main))
        return;
    m_mainDatas.append(main);
    main->m_subDatas.append(this);
}

void TFormulData::RemoveMainData(TFormulData* main) {
    // During destruction the destructor does the unlinking itself, and removing entries here would
    // alter a list it may be walking.
    if (!main || Destroyed)
        return;
    m_mainDatas.removeAll(main);
    main->m_subDatas.removeAll(this);
}

// This relation has no direction: both documents enter each other in the same kind of list.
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

namespace {
// The names of a comma text: items split at commas or blanks, double
// quotes around an item (with "" for a quote inside).
QStringList commaTextItems(const QString& s) {
    // For example, a, "b c","d""e" gives the three items a, then b c, then d"e. A quote that is
    // not closed runs to the end of the text, and a pair of quotes with nothing inside gives an
    // empty item.
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        while (i < n && (s[i] == u' ' || s[i] == u','))
            ++i;
        if (i >= n)
            break;
        QString item;
        if (s[i] == u'"') {
            ++i;
            while (i < n) {
                if (s[i] == u'"') {
                    // A doubled quote is one quote character of the item; a single one ends it.
                    if (i + 1 < n && s[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += s[i++];
            }
        } else {
            while (i < n && s[i] != u',' && s[i] != u' ')
                item += s[i++];
        }
        items << item;
    }
    return items;
}
} // namespace

// Writes one line for every name of a box, so names "X,Y" with value 5 give "X=5" and "Y=5". Boxes
// with empty text are left out unless withNull asks for them.
void TFormulData::LinkSymbolsDataSaveToStrings(QStringList& s, bool withNull) const {
    for (const auto& f : FieldList) {
        if (f->LinkSymbols.isEmpty() || (!withNull && f->ValueText().isEmpty()))
            continue;
        for (const QString& name : commaTextItems(f->LinkSymbols))
            s << name + u'=' + f->ValueText();
    }
}

// A name without a line leaves the box as it is, while a line "X=" empties it.
void TFormulData::LinkSymbolsDataLoadFromStrings(const QStringList& s) {
    for (const auto& f : FieldList) {
        if (f->LinkSymbols.isEmpty())
            continue;
        for (const QString& name : commaTextItems(f->LinkSymbols)) {
            if (name.isEmpty())
                continue;
            const QString prefix = name + u'=';
            for (const QString& line : s) {
                if (line.startsWith(prefix, Qt::CaseInsensitive)) {
                    f->SetValue(line.mid(prefix.size()));
                    // This leaves only the search for the current name. With names "X,Y" and lines
                    // "X=5" and "Y=7" the box is set twice and ends with 7.
                    break;
                }
            }
        }
    }
}

// --- error-panel procedure ---------------------------------------------------------

namespace {
std::mutex g_hookLock;
// A local static is built on first use, so the hook may be set during static initialisation.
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
    // The hook is copied under the lock and called outside it. It may therefore install another
    // hook without a deadlock, and a replacement from another thread cannot destroy the one that
    // is running.
    TFormulGoToHook hook;
    {
        std::lock_guard lock(g_hookLock);
        hook = goToHook();
    }
    if (hook)
        hook(kind, text, flag, params);
}

} // namespace orv
