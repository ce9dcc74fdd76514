/*
 * Builds a form document's boxes from its definition, then finds, creates, lists and resets them
 * on request. Definition text is read into elements, which ElementList owns or shares with other
 * documents, and CreateFields turns them into boxes in FieldList. Boxes point at their elements,
 * so boxes are destroyed first and are re-pointed when a shared list is detached. Documents on the
 * same elements reuse the help texts worked out by the first. Main, sub and linked documents hold
 * plain pointers to each other, which the destructor takes back.
 */
#include "formmodel/document/formuldata.h"

#include "formmodel/boxes/defaultparams.h"
#include "formmodel/layout/digreader.h"
#include "foundation/dates/daynumber.h"
#include "foundation/errors/errors.h"
#include "foundation/text/textcodec.h"
#include "foundation/text/textutils.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QFile>

#include <mutex>

#include <algorithm>
#include <atomic>

namespace orv {

namespace {

// A caption without a break stays shared with the module's table; one with
// breaks is made once per thread and shared by every document of a set. The
// tables are finite: the bound only keeps a stray caller from growing it.
QString brokenCaption(const QString& caption) {
    if (!caption.contains(QChar(0x02D9)))
        return caption;
    thread_local QHash<QString, QString> made;
    if (const auto it = made.constFind(caption); it != made.constEnd())
        return *it;
    QString text = QString(caption).replace(QChar(0x02D9), u'\n');
    // Once 4096 captions are held, a new one is still converted and returned but not kept, so a
    // full table costs time and never changes the result.
    if (made.size() < 4096)
        made.insert(caption, text);
    return text;
}

// A definition file larger than this is not a form definition.
constexpr qint64 kMaxDefinitionFile = 64 * 1024 * 1024;

// Joins the process id, the current time and a running number. The process id keeps running
// programs apart; the atomic counter keeps apart documents made at the same moment, on different
// threads too.
QString uniqueId() {
    static std::atomic<int> counter{0};
    const double now = dayNumberFromDateTime(QDateTime::currentDateTime());
    return QString::number(QCoreApplication::applicationPid()) + u'-' + floatToStrFixed(now, 18, 10, u',') +
           u'-' + QString::number(counter++);
}

} // namespace

TFormulData::TFormulData() : ID(uniqueId()) {}

TFormulData::~TFormulData() {
    // The listener is told while boxes, elements and links are still whole; Destroyed is set only
    // after that, so the link callbacks below already see it.
    if (OnFreeNotify)
        OnFreeNotify(this);
    Destroyed = true;
    // The loop walks a copy because a callback may change DataLinkList. The contains test comes
    // before the link is touched, since a link removed by an earlier callback may no longer exist.
    const QVector<TDataLink*> links = DataLinkList;
    for (TDataLink* l : links)
        if (DataLinkList.contains(l) && l->OnDataFree) // a view may free other views' links
            l->OnDataFree(l);
    DataLinkList.clear();
    if (OnRemoveAssociatedFile)
        for (const QString& f : std::as_const(AssociateFileNameList))
            OnRemoveAssociatedFile(f);
    FieldList.DestroyFields();
    ElementList.DestroySources();
    // Each related document holds this one in the opposite list: a main document among its subs, a
    // sub document among its mains, a linked one among its links. An entry left behind would point
    // at freed memory.
    for (TFormulData* d : std::as_const(m_mainDatas))
        d->m_subDatas.removeAll(this);
    for (TFormulData* d : std::as_const(m_linkedDatas))
        d->m_linkedDatas.removeAll(this);
    for (TFormulData* d : std::as_const(m_subDatas))
        d->m_mainDatas.removeAll(this);
    if (FormulDataList)
        FormulDataList->removeAll(this);
}

// A set of the document's own replaces the program's set as a whole; the two are not merged.
const TDefFields& TFormulData::DefFields() const { return m_defFields ? *m_defFields : programDefFields(); }

void TFormulField::SetFormulData(TFormulData* d) {
    Data = d;
    Owner = d;
}

TNumberFormat TFormulData::DefNumberFormat() const {
    return {DefDecSeparator, DefThSeparator, DefCurrformat, DefNegCurrformat};
}

// --- definition ------------------------------------------------------------

void TFormulData::LoadProject(const QStringList& s, TProjectFileType type, int defPageNum) {
    // Each DisableChange needs its EnableChange on the throwing path too, or the hold would
    // outlive the failed load. addElements opens a second pair inside this one, so the pairs have
    // to nest.
    DisableChange();
    try {
        FieldList.DestroyFields();
        ElementList.DestroySources();
        AddStrings(s, type, defPageNum);
    } catch (...) {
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
    addElements(read);
}

// Takes the elements over by sharing, without reading text. CreateFields(0) may then find notes
// left by another document on the same elements. The old boxes go first because ShareWith replaces
// the elements they point at.
void TFormulData::LoadProject(const TSourceElementList& elements) {
    DisableChange();
    try {
        FieldList.DestroyFields();
        ElementList.ShareWith(elements);
        CreateFields(0);
    } catch (...) {
        EnableChange();
        throw;
    }
    EnableChange();
}

void TFormulData::addElements(TSourceElementList& read) {
    // Appending to a shared list would change the layout under the other documents, so this one
    // gets its own copy first. The map leads from each old element to its copy; a box without a
    // source, such as a group's bits box, finds nothing there and is left alone.
    if (ElementList.IsShared()) {
        // The boxes follow their elements into this document's own copy.
        QHash<const TSourceElement*, TSourceElement*> moved;
        ElementList.Detach(&moved);
        for (const auto& f : FieldList)
            if (TSourceElement* e = moved.value(f->Source()))
                f->SetSource(e);
    }
    // Taken before the append, this is the index of the first new element: with 120 elements
    // present it is 120, and CreateFields leaves elements 0 to 119 without second boxes.
    const int first = ElementList.Count();
    ElementList.AppendFrom(read);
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
    // Checked before readAll, so an oversized file is refused without being loaded into memory. A
    // file of exactly 67108864 bytes still passes.
    if (f.size() > kMaxDefinitionFile)
        throw Exception(QStringLiteral("Plik \"%1\" jest zbyt duży na definicję dokumentu.").arg(fileName));
    const QString text = decodeText(f.readAll());
    AddStrings(SplitTextLines(text), fft_DIG, defPageNum);
}

void TFormulData::Clear() {
    FieldList.DestroyFields();
    ElementList.DestroySources();
    CorrectList.clear();
}

void TFormulData::Assign(const TFormulData* source) {
    if (!source)
        Clear();
}

// Three pages give "1,2,3"; a document without pages gives an empty string.
QString TFormulData::Pages() const {
    QStringList p;
    for (int i = 1; i <= PageCount(); ++i)
        p << QString::number(i);
    return p.join(u',');
}

// The handler is made at the first request and then handed to the boxes. It captures this
// document, so a box must not report a change after the document is gone.
const TFieldNotify& TFormulData::fieldNotify() {
    if (!FFieldNotify)
        FFieldNotify = [this](TFormulField* changed) { FieldChanged(changed); };
    return FFieldNotify;
}

// FieldList owns the new box; the returned pointer is good only while the box stays in the list.
// The symbols are set before Add because the list is searched by them.
TFormulField* TFormulData::NewField(const QString& symbol, const QString& subSymbol) {
    auto f = std::make_unique<TFormulField>();
    f->SetFormulData(this);
    f->SetSymbol(symbol);
    f->SetSubSymbol(subSymbol);
    f->OnChange = fieldNotify();
    TFormulField* raw = f.get();
    FieldList.Add(std::move(f));
    return raw;
}

// Makes boxes for the elements from index first on, in a fixed order: settings and boxes in one
// walk, default parameters, help links and hints, and last, for a whole layout, notes for
// documents that share it. The later steps find boxes by symbol, so the walk must be finished by
// then. With first at 0, an earlier document's notes can replace both the search for form elements
// and the making of texts.
void TFormulData::CreateFields(int first) {
    // The documents sharing a layout take the elements they need from the
    // first one's walk; a walk of its own also notes them for the loop below.
    const TSourceElementList::TBoxTexts* known = first == 0 ? ElementList.BoxTexts() : nullptr;
    std::vector<int> walked;
    const auto isBox = [](const TSourceElement* e) {
        return (e->Kind() == TSourceKind::Field || e->Kind() == TSourceKind::CheckBox) && !e->Symbol.isEmpty();
    };
    int boxCount = 0;
    if (known) {
        boxCount = known->boxElements;
    } else {
        for (int i = first; i < ElementList.Count(); ++i) {
            const TSourceElement* e = ElementList[i];
            const TSourceKind kind = e->Kind();
            // A field or check box without a symbol is noted here but not counted; the main loop
            // tests for it again, whichever list it runs over.
            if (kind == TSourceKind::Data || kind == TSourceKind::Field || kind == TSourceKind::CheckBox)
                walked.push_back(i);
            if (isBox(e))
                ++boxCount;
        }
    }
    // The count covers box elements only; the bits boxes made for groups of check boxes come on
    // top of it.
    FieldList.Reserve(boxCount);
    // The cast relies on boxFill having been set from TakeFillNote, as the end of this method
    // does; storing another type there would break it.
    if (known)
        FieldList.FollowFill(std::static_pointer_cast<const TFormulFieldList::TFillNote>(known->boxFill));
    else if (first == 0)
        FieldList.NoteFill();
    TSharedRepeat<QString> dateFormats;
    for (const int i : known ? known->formElements : walked) {
        TSourceElement* e = ElementList[i];
        // Data elements are applied in list order, so a later one overwrites an earlier one's
        // settings, except where a test keeps the value in force.
        if (e->Kind() == TSourceKind::Data) {
            ProjectSymbol = e->Form().FormulSymbol;
            AliasesChanged();
            TestVersion = e->Form().TestVersion;
            Caption = e->Form().FormulCaption;
            ShortCaption = e->Form().FormulShortCaption;
            ShortCaption2 = e->Form().FormulShortCaption2;
            if (!e->Aliases.isEmpty())
                Aliases = e->Aliases;
            SetDefCharSet(e->CharSet);
            HelpFileName = e->Form().HelpFileName;
            HelpIndexFileName = e->Form().HelpIndexFileName;
            HelpHomeLink = e->Form().HelpHomeLink;
            HelpIndex = e->Form().HelpIndex;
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
            if (e->PustePolaPrzekreslone)
                SetStrikeOutDoc(sof_ByNullAndChar);
            CorrectList = e->CorrectList;
            continue;
        }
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
        f->OnChange = fieldNotify();
        f->SetSource(e);
        f->SetDataType(e->FieldType);
        f->SetDataSubType(e->FieldSubType);
        f->Decimal = e->Decimal;
        f->TruncDec = e->DecTrunc;
        f->FloatRound = e->Round;
        f->SetNoEdit(e->NoEdit);
        dateFormats.assign(f->DateFormat, e->DateFormat);
        dateFormats.assign(f->DateFormatVisible, e->DateFormatVisible);
        f->NullVisible = e->NullVisible;
        f->NumNullVisible = e->NumNullVisible;
        f->Hidden = e->Hidden;
        // The list takes ownership while f keeps pointing at the same object. Adding now puts a
        // check box ahead of the bits box made for it below, and byBox records that order.
        FieldList.Add(std::move(box));
        f->LinkSymbols = e->LinkSymbol;
        f->LinkSection = e->LinkSection;
        f->LinkType = e->LinkVariantType;
        f->LinkVariantId = e->LinkVariantId;
        // The box copies the document's strike-out settings as they stand at this point of the
        // walk, so they should be set before the boxes that need them.
        f->SetStrikeOut(FStrikeOutDoc);
        f->SetStrikeOutType(FStrikeOutTypeDoc);
        f->StrikeOutChar = u'X';
        if (f->DataType() == dt_Boolean) {
            // All check boxes of a group share one bits box, which has the group's symbol and an
            // empty sub-symbol. For check boxes P7/1 and P7/2 the first makes the box P7 and the
            // second finds it.
            TFormulField* bits = FieldList.FieldBySymbol(e->Symbol, QString(), true);
            if (!bits) {
                bits = NewField(e->Symbol, QString());
                // This box gets no source element. DataSave instead compares it with fixed
                // settings: bits type, hidden, not editable, not tabbed. Changing one of them here
                // alone would add an item to the box's saved line.
                bits->SetDataType(dt_Bits);
                bits->NoTab = true;
                bits->SetNoEdit(true);
                bits->Hidden = true;
                // The group takes over a check box's external symbol unless that merely names the
                // single check box: for symbol P7 and sub-symbol 1, "P7\1" is not passed on.
                const QString own = f->ExtSymbolOrg();
                if (!own.isEmpty() && own != e->Symbol + u'\\' + e->SubSymbol)
                    bits->SetExtSymbol(own);
            }
            f->SetBitsField(bits);
            // DataSave skips boxes marked NoSave, so the group is written as the one line of its
            // bits box.
            f->NoSave = true;
        }
    }
    FieldList.EndFollowing();
    std::shared_ptr<const TFormulFieldList::TFillNote> fill = FieldList.TakeFillNote();
    // Runs after the walk so that bits boxes are covered too. The search takes in the whole list,
    // so a call with first above 0 applies the parameters again to boxes made earlier. Sub-symbols
    // are compared without regard to case.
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
    // Help links and hints come from the layout alone: the documents
    // sharing its elements take the texts the first one made.
    if (known) {
        // Box by box in the order they were made, as the first document
        // made them; a box not where the first one had it is looked up.
        const bool sameBoxes = known->byBox.size() == size_t(FieldList.Count());
        for (int i = 0; i < FieldList.Count(); ++i) {
            TFormulField* f = FieldList[i];
            if (sameBoxes) {
                const TSourceElementList::TBoxTexts::TBoxText& t = known->byBox[size_t(i)];
                if (f->Symbol() == t.symbol && f->SubSymbol() == t.subSymbol) {
                    if (!t.helpLink.isEmpty())
                        f->SetHelpLink(t.helpLink);
                    if (!t.hints.isEmpty())
                        f->SetHintLines(t.hints);
                    continue;
                }
            }
            // The long symbol is built only for a box that did not match by position; the usual
            // case compares the two symbols directly.
            const QString name = f->LongSymbol();
            if (const auto link = known->helpLinks.constFind(name); link != known->helpLinks.constEnd())
                f->SetHelpLink(*link);
            if (const auto hint = known->hints.constFind(name); hint != known->hints.constEnd())
                f->SetHintLines(*hint);
        }
        // The rest works these same texts out from the layout and notes them, which the first
        // document has already done.
        return;
    }
    for (const QString& line : std::as_const(HelpIndex)) {
        // The line is split at its first equals sign, so "P7=a=b" gives box P7 the link "a=b". A
        // line without one is passed over.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString link = line.mid(eq + 1);
        TFormulField* f = FieldList.FieldByLongSymbol(line.left(eq));
        if (!f)
            continue;
        f->SetHelpLink(link);
        // A group's link goes only to check boxes that have none. A check box's own link therefore
        // holds in either order: set earlier it is kept here, set later it overwrites the group's.
        for (int j = 0; j < f->BoolFieldCount(); ++j)
            if (f->BoolField(j)->HelpLink().isEmpty())
                f->BoolField(j)->SetHelpLink(link);
    }
    // Starting at first keeps the captions of earlier elements from being added to their boxes
    // again. A new caption may still name an old box, because the lookup covers the whole list.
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
    // Only a walk from element 0 describes the whole layout; notes from a partial one would leave
    // out the earlier elements.
    if (first == 0) {
        TSourceElementList::TBoxTexts texts;
        texts.hints.reserve(FieldList.Count());
        for (const auto& f : FieldList) {
            if (f->HintLines().isEmpty() && f->HelpLink().isEmpty())
                continue;
            const QString name = f->LongSymbol();
            if (!f->HintLines().isEmpty())
                texts.hints.insert(name, f->HintLines());
            if (!f->HelpLink().isEmpty())
                texts.helpLinks.insert(name, f->HelpLink());
        }
        texts.formElements = std::move(walked);
        texts.boxFill = std::move(fill);
        texts.boxElements = boxCount;
        // Unlike the hashes, byBox has an entry for each box, with empty texts where there are
        // none, so its positions agree with those in FieldList.
        texts.byBox.reserve(size_t(FieldList.Count()));
        for (const auto& f : FieldList) {
            const QString name = f->LongSymbol();
            texts.byBox.push_back({f->Symbol(), f->SubSymbol(), texts.helpLinks.value(name), texts.hints.value(name)});
        }
        ElementList.SetBoxTexts(std::move(texts));
    }
}

// Keeps the last tab queue of each form and gives the document that copy. Queues count as equal
// when their Symbol and SubSymbol pairs agree in the same order; an equal queue leaves the kept
// one in place.
void TFormulData::SetTabsQueue(const TTabsQueue& tabs) {
    static std::mutex lock;
    static QHash<QString, TTabsQueue> lastByForm;
    const auto same = [](const TTabsQueue& a, const TTabsQueue& b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i].Symbol != b[i].Symbol || a[i].SubSymbol != b[i].SubSymbol)
                return false;
        return true;
    };
    // The lock is held until TabsQueue is assigned, because last refers into the shared hash,
    // which another thread could change.
    std::lock_guard guard(lock);
    TTabsQueue& last = lastByForm[ProjectSymbol];
    if (!same(last, tabs))
        last = tabs;
    TabsQueue = last;
}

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

// A box that exists is returned as it is, with tabIndex and fieldSource ignored. Otherwise null
// comes back unless create is set; a new box starts hidden, not editable and outside the tab
// order.
TFormulField* TFormulData::GetField(const QString& symbol, const QString& subSymbol, int tabIndex, bool create,
                                    const TFormulField* fieldSource) {
    if (TFormulField* f = FieldList.FieldBySymbol(symbol, subSymbol, true))
        return f;
    if (!create)
        return nullptr;
    auto box = std::make_unique<TFormulField>();
    TFormulField* f = box.get();
    // Copied first, so that the symbols, owner and flags set below replace whatever came from the
    // source box.
    if (fieldSource)
        f->AssignParams(*fieldSource);
    f->SetFormulData(this);
    f->SetSymbol(symbol);
    f->SetSubSymbol(subSymbol);
    f->TabIndex = tabIndex;
    f->Hidden = true;
    f->SetNoEdit(true);
    f->NoTab = true;
    f->OnChange = fieldNotify();
    // Applied after the flags above, so the form's defaults have the last word on them.
    ApplyDefaults(f);
    const QString prefix = f->LongSymbol() + u'=';
    // There is no early exit: when several lines match, the last one's link stays.
    for (const QString& line : std::as_const(HelpIndex))
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            f->SetHelpLink(line.mid(prefix.size()));
    // Added only when fully set up; until then the unique_ptr frees the box if a step throws.
    FieldList.Add(std::move(box));
    return f;
}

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
    ApplyDefaults(f);
    // NewField put the box into the list before its type and defaults were set, so the list has to
    // file it again.
    FieldList.Reindex(f);
    return f;
}

// Gives null without a main box or when the document allows no subfields. A new sub-box takes the
// main box's parameters; an existing one is reused with its main box, external symbol and caption
// replaced. Hidden is left alone, so a new sub-box stays hidden until its caller shows it.
TFormulField* TFormulData::CreateSubField(const QString& symbol, const QString& subSymbol,
                                          TFormulField* mainField, const QString& extSymbol,
                                          const QString& caption) {
    if (!mainField || NoSubfields)
        return nullptr;
    TFormulField* f = GetField(symbol, subSymbol, 0, true, mainField);
    f->SetNoEdit(false);
    f->NoTab = false;
    f->SetMainField(mainField);
    f->SetExtSymbol(extSymbol);
    f->TabIndex = mainField->TabIndex;
    f->Caption = brokenCaption(caption);
    FieldList.Reindex(f);
    return f;
}

QVariant TFormulData::GetFieldValue(const QString& symbol, const QString& subSymbol) const {
    const TFormulField* f = GetField_(symbol, subSymbol);
    // A missing box reads as an empty string, not as an invalid QVariant, and is not created by
    // asking.
    return f ? f->Value() : QVariant(QString());
}

QVariant TFormulData::GetFieldFormulaValue(const QString& symbol, const QString& subSymbol) const {
    const TFormulField* f = GetField_(symbol, subSymbol);
    if (!f)
        return QString();
    return f->Formula().isEmpty() ? f->Value() : QVariant(f->Formula());
}

void TFormulData::SetFieldValue(const QString& symbol, const QString& subSymbol, const QVariant& value) {
    TFormulField* f = GetField_(symbol, subSymbol);
    // Writing, unlike reading, makes the missing box, so the value is held even when the
    // definition has no such box.
    if (!f)
        f = GetField(symbol, subSymbol, true, nullptr);
    f->SetValue(value);
}

QVector<std::pair<QString, TFormulField*>> TFormulData::GetFieldList() const {
    QVector<std::pair<QString, TFormulField*>> list;
    qsizetype longest = 0;
    for (const auto& f : FieldList) {
        // A read-only box that a frame of its sub-boxes fills is edited
        // through that frame, so it can be jumped to.
        if ((f->NoEdit() && f->SubFieldCount() == 0) || f->Hidden || f->MainField())
            continue;
        QString name = f->ExtSymbolOrg().isEmpty() ? f->Symbol() : f->ExtSymbolOrg();
        // Check boxes of one group share their symbol; the sub-symbol tells their entries apart.
        if (f->DataType() == dt_Boolean)
            name += u'\\' + f->SubSymbol();
        longest = std::max(longest, name.size());
        list.append({name, f.get()});
    }
    // Padding on the left to the longest name puts shorter names first, so numbers sort by size:
    // at width 3, " P9" comes before "P10", while plain text order would reverse them. Equal names
    // keep the order of the boxes.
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

void TFormulData::ClearExtErrors(const QString& idSender) {
    // An empty error list whose last index is not 0 still needs clearing. idSender goes only to
    // the document's own list; the boxes' lists are cleared without it.
    for (const auto& f : FieldList)
        if (f->ExtErrors.Count() > 0 || f->ExtErrors.LastErrIndex() != 0)
            f->ExtErrors.Clear();
    Err.Clear(idSender);
}

namespace {
// Clearing a check box's marks clears its whole group (bits box and every
// check box, all in the same list), so a box found clear already is left.
void clearCalculatedMarks(TFormulField& f) {
    if (f.IsCalculated() || f.IsCalculatedFormatMode()) {
        f.SetIsCalculated(false);
        f.SetIsCalculatedFormatMode(false);
    }
}
} // namespace

void TFormulData::ClearFieldCalculated() {
    for (const auto& f : FieldList)
        clearCalculatedMarks(*f);
}

void TFormulData::ClearFieldResult() {
    for (const auto& f : FieldList)
        f->IsResultField = false;
}

void TFormulData::ClearAttribField(bool allData, bool noResultField, bool noErrors, const QString& idSender) {
    // The flag marks a document as already taken, so a call that comes back here during the
    // clearing returns at once.
    if (ClearAttribFieldTime)
        return;
    // With allData every document reachable through the links, each once
    // however the documents name each other.
    QVector<TFormulData*> docs{this};
    ClearAttribFieldTime = true;
    // docs grows while it is walked, hence the index and the size read anew each time. If A and B
    // are linked to each other, A adds B, B finds A marked, and the walk ends with two documents.
    // Without allData the loop does not run and only this document is cleared.
    for (qsizetype i = 0; allData && i < docs.size(); ++i)
        for (const auto* list : {&docs[i]->m_subDatas, &docs[i]->m_mainDatas, &docs[i]->m_linkedDatas})
            for (TFormulData* d : *list)
                if (!d->ClearAttribFieldTime) {
                    d->ClearAttribFieldTime = true;
                    docs.append(d);
                }
    // The destructor takes the marks off on a throw as well; a mark left behind would turn later
    // calls on that document into no-ops.
    struct Reset {
        const QVector<TFormulData*>& docs;
        ~Reset()
        {
            for (TFormulData* d : docs)
                d->ClearAttribFieldTime = false;
        }
    } reset{docs};
    // One walk over each document's boxes does what ClearErrors,
    // ClearExtErrors, ClearFieldCalculated and ClearFieldResult do in turn.
    for (TFormulData* d : std::as_const(docs)) {
        for (const auto& f : d->FieldList) {
            // noErrors spares only the box's own error; external errors and calculated marks are
            // cleared in any case.
            if (!noErrors)
                f->ResetError();
            if (f->ExtErrors.Count() > 0 || f->ExtErrors.LastErrIndex() != 0)
                f->ExtErrors.Clear();
            clearCalculatedMarks(*f);
            if (!noResultField)
                f->IsResultField = false;
        }
        d->Err.Clear(idSender);
    }
}

} // namespace orv
