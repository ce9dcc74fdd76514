/*
 * Keeps the registered print definitions, builds sets of documents from them and runs the print
 * window over a set. TMain stores definition texts and asks the host through IFeedBack for those
 * it lacks; TSetForms loads a document for each NewForm, and its TForm and TField objects write
 * titles, texts and fonts into that document. TPrintWindow then gives the set to a printer frame
 * made on first use, whose settings go back to the host. Ownership runs upward by shared pointers,
 * from field to form to set to main object, so the main object outlives every set made from it.
 */
#include "printmodule/module/printmodule.h"

#include "foundation/dates/daynumber.h"
#include "foundation/errors/errors.h"
#include "foundation/platform/userprompts.h"
#include "foundation/text/uniqueid.h"
#include "printdef/model/formuls.h"

#include <QDateTime>
#include <QRegularExpression>

#include <mutex>

namespace orv::print {

namespace {

std::shared_ptr<TMain>& mainObject()
{
    static std::shared_ptr<TMain> main;
    return main;
}

bool isProjectSymbol(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    return re.match(s).hasMatch();
}

// The position of the next definition element at or after from, -1 when none.
qsizetype nextDefinition(const QString& upper, qsizetype from)
{
    // The tag names are matched in capitals, so callers pass text that is already upper-cased.
    qsizetype p = upper.indexOf(QStringLiteral("<FORMDEFINITION"), from);
    if (p < 0)
        p = upper.indexOf(QStringLiteral("<FDEF"), from);
    return p;
}

// The quoted value after key=" (or the short key), from pos; its end in *end.
QString attribute(const QString& upper, qsizetype pos, const QString& key, const QString& shortKey, qsizetype* end)
{
    // From S="ABC" V="3" at position 0, with no long key in the text, the short key matches at 0,
    // start is 3 and close is 6: the result is ABC and the end is 7.
    qsizetype p = upper.indexOf(key + u'"', pos);
    qsizetype len = key.size() + 1;
    if (p < 0) {
        p = upper.indexOf(shortKey + u'"', pos);
        len = shortKey.size() + 1;
    }
    if (p < 0) {
        *end = pos;
        return {};
    }
    const qsizetype start = p + len;
    const qsizetype close = upper.indexOf(u'"', start);
    if (close < 0) {
        *end = upper.size();
        return {};
    }
    *end = close + 1;
    return upper.mid(start, close - start);
}

// One opening tag found in a text: start is where the tag begins, and the search for its closing
// tag starts at afterVersion.
struct DefElement {
    qsizetype start;
    QString symbol, version;
    qsizetype afterVersion;
};

std::vector<DefElement> definitionElements(const QString& upper)
{
    std::vector<DefElement> out;
    for (qsizetype pos = nextDefinition(upper, 0); pos >= 0;) {
        qsizetype end = pos;
        const QString symbol = attribute(upper, pos, QStringLiteral("SYMBOL="), QStringLiteral("S="), &end);
        qsizetype vend = end;
        // The version is looked for from the end of the symbol, so the symbol has to stand before
        // it in the tag.
        const QString version = attribute(upper, end, QStringLiteral("VERSION="), QStringLiteral("V="), &vend);
        out.push_back({pos, symbol, version, vend});
        // One character past the current tag, so the search cannot find the same element again and
        // the loop ends.
        pos = nextDefinition(upper, pos + 1);
    }
    return out;
}

} // namespace

QString PrepareAFI2Text(QString text)
{
    // The byte order mark goes first: it is not white space, so a line holding just the mark would
    // pass for one with text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    while (true) {
        const qsizetype nl = text.indexOf(u'\n');
        const QString first = nl < 0 ? text : text.left(nl);
        // The last line is left even when it is blank, which ends the loop for a text of blank
        // lines alone.
        if (!first.trimmed().isEmpty() || nl < 0)
            break;
        text.remove(0, nl + 1);
    }
    const qsizetype nl = text.indexOf(u'\n');
    const QString first = (nl < 0 ? text : text.left(nl)).toUpper();
    // Only the first line is examined. When the root tag follows the declaration on that line, the
    // text is kept from the root tag on; when the declaration stands alone, its whole line goes.
    if (first.contains(QStringLiteral("\"UTF-8\""))) {
        const qsizetype root = first.indexOf(QStringLiteral("<ROOT>"), 1);
        if (root > 0)
            text.remove(0, root);
        else
            text.remove(0, nl < 0 ? text.size() : nl + 1);
    }
    return text;
}

// --- main ---------------------------------------------------------------------------------

std::shared_ptr<TMain> FormORVMainInterface(std::shared_ptr<IFeedBack> events)
{
    // A reference to the static pointer itself: assigning to m is what keeps the main object
    // between calls.
    std::shared_ptr<TMain>& m = mainObject();
    if (!m)
        m = std::make_shared<TMain>(events);
    else
        m->SetEvents(std::move(events));
    return m;
}

// Only the module's own hold is dropped. Sets still in use keep the main object alive until the
// last of them goes.
void ReleaseFormORVMain() { mainObject().reset(); }

namespace {

// The module's application handle; windows are made on the user-interface
// thread only, the lock keeps a stray caller harmless.
struct TAppHandle {
    std::mutex lock;
    quintptr handle = 0;
    // Set once by EnsureApplicationHandle and not taken back, so from then on the handle stays
    // fixed, even when the main object is replaced.
    bool created = false;
};

TAppHandle& appHandle()
{
    static TAppHandle h;
    return h;
}

} // namespace

TMain::~TMain()
{
    TAppHandle& h = appHandle();
    std::lock_guard guard(h.lock);
    if (!h.created)
        h.handle = 0;
}

quintptr TMain::GetApplicationHandle()
{
    TAppHandle& h = appHandle();
    std::lock_guard guard(h.lock);
    return h.handle;
}

bool TMain::SetApplicationHandle(quintptr handle)
{
    TAppHandle& h = appHandle();
    std::lock_guard guard(h.lock);
    // The same handle again is accepted, and one host handle may replace another as long as the
    // module has made none itself.
    if (h.created && handle != h.handle) {
        const QString line = QStringLiteral("4=Nie można zmienić uchwytu aplikacji modułu wydruku.");
        if (!FErrors.contains(line))
            FErrors << line;
        return false;
    }
    h.handle = handle;
    return true;
}

void TMain::EnsureApplicationHandle()
{
    TAppHandle& h = appHandle();
    std::lock_guard guard(h.lock);
    if (h.handle != 0)
        return;
    // The address of the static object serves as the handle: it is not zero and stays the same for
    // the whole run.
    h.handle = reinterpret_cast<quintptr>(&h);
    h.created = true;
}

std::shared_ptr<TSetForms> TMain::NewSetForms() { return std::make_shared<TSetForms>(shared_from_this()); }

int TMain::RegisterFormsDefinitionsFromData(const QString& data)
{
    int count = 0;
    for (const DefElement& e : definitionElements(data.toUpper())) {
        if (e.symbol.isEmpty())
            continue;
        // Symbol abc with version 3 is stored under ABC=3, as the elements come from upper-cased
        // text. Lookups must upper-case their side too.
        const QString key = e.symbol + u'=' + e.version;
        // A key already present keeps its first text; the new one is neither stored nor counted.
        if (FFormDefs.contains(key))
            continue;
        // Every element keeps the whole text, and LoadDefinition cuts its own part out later.
        // QString shares the buffer, so many elements of one text do not multiply it.
        FFormDefs.insert(key, data);
        ++count;
    }
    return count;
}

QString TMain::Get_FormDefinitionSymbols(int index) const
{
    if (index < 0 || index >= FormDefinitionCount())
        return {};
    // The index follows the sorted keys, not the order of registering, so a new definition can
    // shift the indexes of others.
    return std::next(FFormDefs.begin(), index).key().section(u'=', 0, 0);
}

QString TMain::FormDefinitionVersion(int index) const
{
    if (index < 0 || index >= FormDefinitionCount())
        return {};
    return std::next(FFormDefs.begin(), index).key().section(u'=', 1);
}

bool TMain::FindDefinition(const QString& symbol, QString* version, bool askHost)
{
    const QString upper = symbol.toUpper();
    // The first round looks among the registered definitions; only when it fails is the host
    // asked, once, and the second round looks again. The host's own answer is not used. Of several
    // versions, the first in key order is taken.
    for (int round = 0; round < 2; ++round) {
        for (auto it = FFormDefs.begin(); it != FFormDefs.end(); ++it)
            if (it.key().section(u'=', 0, 0) == upper) {
                if (version)
                    *version = it.key().section(u'=', 1);
                return true;
            }
        if (round > 0 || !askHost || !FEvents)
            break;
        FEvents->RegisterFormDefinition(*this, symbol);
    }
    return false;
}

afi2::TAFI2FormulDefinition* TMain::LoadDefinition(const QString& symbol, const QString& version, bool askHost)
{
    const QString key = (symbol + u'=' + version).toUpper();
    if (!FFormDefs.contains(key) && askHost && FEvents) {
        FEvents->RegisterFormDefinition(*this, symbol);
    }
    // Looked up only after the host was asked, because its callback adds to this map. Unlike
    // FindDefinition, the exact version must be there.
    const auto it = FFormDefs.find(key);
    if (it == FFormDefs.end())
        return nullptr;
    const QString& text = it.value();
    const QString upper = text.toUpper();
    // The stored text may hold many elements, so it is scanned again for the one with this symbol
    // and version.
    for (const DefElement& e : definitionElements(upper)) {
        if (e.symbol != symbol.toUpper() || e.version != version.toUpper())
            continue;
        qsizetype close = upper.indexOf(QStringLiteral("</FORMDEFINITION>"), e.afterVersion);
        // Length of the closing tag, 17 characters for the long form and 7 for the short one, so
        // that the cut below includes it.
        qsizetype closeLen = 17;
        if (close < 0) {
            close = upper.indexOf(QStringLiteral("</FDEF>"), e.afterVersion);
            closeLen = 7;
        }
        if (close < 0)
            continue;
        auto def = std::make_unique<afi2::TAFI2FormulDefinition>();
        const QString element = text.mid(e.start, close + closeLen - e.start);
        // The element gets a root of its own and loads without its neighbours. On success the
        // caller takes over the object; after a failed load it is freed and the scan goes on.
        if (def->LoadFromStrings(QStringLiteral("<?xml version=\"1.0\" encoding=\"UNICODE\"?><root>") + element +
                                 QStringLiteral("</root>")) &&
            def->FormulDesign())
            return def.release();
    }
    return nullptr;
}

// --- set ------------------------------------------------------------------------------------

TSetForms::TSetForms(std::shared_ptr<TMain> main) : FMain(std::move(main)), FFormuls(std::make_unique<afi2::TAFI2Formuls>())
{
    // The callback holds a bare this, which works because the set owns FFormuls. FMain is declared
    // before FFormuls and so is destroyed after it.
    FFormuls->OnGetFormulDefinition = [this](const QString& symbol, const QString& version) {
        return FMain->LoadDefinition(symbol, version, true);
    };
}

// Defined here because the header only declares TAFI2Formuls, and the unique pointer needs the
// full type to delete it.
TSetForms::~TSetForms() = default;

std::shared_ptr<TForm> TSetForms::NewForm(const QString& formSymbol)
{
    // The symbol goes into the document's text: only a project symbol may.
    if (!isProjectSymbol(formSymbol))
        return nullptr;
    QString version;
    if (!FMain->FindDefinition(formSymbol, &version, true))
        return nullptr;
    const QString id = UniqueIdText(true);
    // Cleared so that the lines copied below, each with code 3, come from this load alone.
    FFormuls->ErrorsList().clear();
    const bool loaded = FFormuls->LoadFromStrings(afi2::NewDocumentDataXml(id, formSymbol.toUpper(), version, {}, {}, {}, {}));
    afi2::TAFI2FormulData* doc = FFormuls->FormulDataByID(id);
    for (const QString& e : FFormuls->ErrorsList())
        FErrors << QStringLiteral("3=") + e;
    // A document without its definition is taken out again, otherwise it would stay in the set
    // with no form for the host.
    if (!loaded || !doc || !doc->FormulDefinition()) {
        if (doc)
            FFormuls->FormulDataRemove(id);
        return nullptr;
    }
    auto form = std::make_shared<TForm>(shared_from_this(), formSymbol, id);
    // The list holds weak pointers because each form owns its set; strong ones would close a
    // circle and neither would be freed.
    std::erase_if(FForms, [](const std::weak_ptr<TForm>& f) { return f.expired(); });
    FForms.push_back(form);
    return form;
}

std::shared_ptr<TForm> TSetForms::FormByID(const QString& formulDataID)
{
    for (const std::weak_ptr<TForm>& f : FForms)
        if (std::shared_ptr<TForm> form = f.lock(); form && form->ID() == formulDataID)
            return form;
    // The host may have let its object go: the document gets a new one.
    afi2::TAFI2FormulData* doc = FFormuls->FormulDataByID(formulDataID);
    if (!doc || !doc->FormulDefinition())
        return nullptr;
    auto form = std::make_shared<TForm>(shared_from_this(), doc->FormulDefinition()->Symbol(), formulDataID);
    FForms.push_back(form);
    return form;
}

std::shared_ptr<TPrintWindow> TSetForms::NewPrintWindow() { return std::make_shared<TPrintWindow>(shared_from_this()); }

// --- document and field ------------------------------------------------------------------------

TForm::TForm(std::shared_ptr<TSetForms> set, const QString& symbol, const QString& id)
    : FSetForms(std::move(set)), FFormSymbol(symbol), FID(id)
{
}

// Looked up by ID on each call instead of kept, so a document no longer in the set gives null,
// which the title methods test for.
afi2::TAFI2FormulData* TForm::Data() const { return FSetForms->Formuls().FormulDataByID(FID); }

QString TForm::GetTitle() const { return Data() ? Data()->FTitle : QString(); }

void TForm::SetTitle(const QString& t)
{
    if (afi2::TAFI2FormulData* d = Data())
        d->FTitle = t;
}

QString TForm::GetTitleShort() const { return Data() ? Data()->FTitleShort : QString(); }

void TForm::SetTitleShort(const QString& t)
{
    if (afi2::TAFI2FormulData* d = Data())
        d->FTitleShort = t;
}

std::shared_ptr<TField> TForm::Get_Field(const QString& symbol)
{
    afi2::TAFI2FormulData* d = Data();
    return std::make_shared<TField>(shared_from_this(), d ? d->FieldDataList().ItemBySymbol(symbol) : nullptr);
}

QVariant TField::GetFieldValue() const { return FFieldData ? FFieldData->GetValue(0) : QVariant(0); }

void TField::SetFieldValue(const QVariant& v)
{
    if (FFieldData)
        FFieldData->SetValue(0, v);
}

QString TField::GetVisibleText() const { return FFieldData ? FFieldData->GetValueVisible(0) : QString(); }

void TField::SetVisibleText(const QString& t)
{
    if (FFieldData)
        FFieldData->SetValueVisible(0, t);
}

QColor TField::GetColor() const { return FFieldData ? FFieldData->ParamForFieldData.DataColor : QColor(); }

void TField::SetColor(const QColor& c)
{
    if (FFieldData)
        FFieldData->ParamForFieldData.DataColor = c;
}

QString TField::GetFontName() const { return FFieldData ? FFieldData->ParamForFieldData.FontName : QString(); }

void TField::SetFontName(const QString& name)
{
    if (FFieldData)
        FFieldData->ParamForFieldData.FontName = name;
}

bool TField::GetFontBold() const { return FFieldData && FFieldData->ParamForFieldData.Bold; }

void TField::SetFontBold(bool on)
{
    if (FFieldData)
        FFieldData->ParamForFieldData.Bold = on;
}

bool TField::GetFontItalic() const { return FFieldData && FFieldData->ParamForFieldData.Italic; }

void TField::SetFontItalic(bool on)
{
    if (FFieldData)
        FFieldData->ParamForFieldData.Italic = on;
}

QString TField::Symbol() const { return FFieldData ? FFieldData->Symbol() : QString(); }

void TField::addError(int code, const QString& text)
{
    const QString line = QStringLiteral("%1=%2").arg(code).arg(text);
    if (!FErrors.contains(line))
        FErrors << line;
}

QString TField::GetAsDateTime()
{
    if (!FFieldData)
        return {};
    const QVariant v = FFieldData->GetValue(0);
    bool ok = false;
    const double day = v.toDouble(&ok);
    const QDateTime when = ok ? dateTimeFromDayNumber(day) : QDateTime();
    if (!when.isValid()) {
        addError(1, v.toString());
        return {};
    }
    return when.date().toString(QStringLiteral("dd-MM-yyyy"));
}

void TField::SetAsDateTime(const QString& text)
{
    if (!FFieldData)
        return;
    // The form with a time is tried first, then the date alone at midnight: 05-03-2024 becomes
    // that day at 00:00. For 31-02-2024 both fail, and the value stays as it was.
    QDateTime when = QDateTime::fromString(text.trimmed(), QStringLiteral("dd-MM-yyyy hh:mm:ss"));
    if (!when.isValid())
        when = QDateTime(QDate::fromString(text.trimmed(), QStringLiteral("dd-MM-yyyy")), QTime(0, 0));
    if (!when.isValid()) {
        addError(1, text);
        return;
    }
    FFieldData->SetValue(0, dayNumberFromDateTime(when));
}

// --- print window ---------------------------------------------------------------------------

TPrinterFrameState& TPrintWindow::Frame()
{
    // Title, folder, action and selection may be set before the frame exists; they wait in the
    // window's members and are copied here once. Later changes go to the frame through the
    // setters.
    if (!FFrame) {
        FFrame = std::make_unique<TPrinterFrameState>();
        IFeedBack* events = FSetForms->Main().Events();
        if (events)
            FFrame->OnDataTransfer = [events](const QString& id, QByteArray& data, TDataTransferType type,
                                              TDataTransferAction action) {
                const int kind = type >= 1 && type <= 3 ? int(type) : 0;
                switch (action) {
                case dta_Load: {
                    QString text;
                    events->LoadData(id, kind, text);
                    // Latin-1 maps each byte to one character and back, so settings that are not
                    // text can pass through the host's string interface.
                    data = text.toLatin1();
                    break;
                }
                case dta_Save: events->SaveData(id, kind, QString::fromLatin1(data)); break;
                case dta_Delete: events->DeleteData(id, kind); break;
                }
            };
        FFrame->PrintTitle = FPrintTitle;
        FFrame->PDFDir = FPDFDir;
        FFrame->DefaultPrintAction = TDefaultPrintAction(FDefaultAction);
        // The frame must have its documents before applySelected, which sets an index into them.
        FFrame->SetFormuls(&FSetForms->Formuls());
        applySelected();
    }
    return *FFrame;
}

void TPrintWindow::SetDefaultAction(int action)
{
    FDefaultAction = action;
    if (FFrame && action >= dpa_Print && action <= dpa_CreatePDFAndEmail)
        FFrame->DefaultPrintAction = TDefaultPrintAction(action);
}

void TPrintWindow::SetPrintTitle(const QString& title)
{
    FPrintTitle = title;
    if (FFrame)
        FFrame->PrintTitle = title;
}

void TPrintWindow::SetPDFDir(const QString& dir)
{
    FPDFDir = dir;
    if (FFrame)
        FFrame->PDFDir = dir;
}

void TPrintWindow::ShowByMode()
{
    // Modes 0, 2 and 3 all show without waiting. A number outside 0 to 4 makes the frame but shows
    // nothing and leaves the cancel flag as it was.
    switch (GetShowMode()) {
    case 0:
    case 2:
    case 3: Show(false); break;
    case 1: Show(true); break;
    case 4: FIsCancel = !Frame().RunDefaultAction(); break;
    default: Frame(); break;
    }
}

void TPrintWindow::Show(bool modal)
{
    TPrinterFrameState& frame = Frame();
    if (ShowWindow) {
        // Comes before the window is shown. If the host has given no handle by now, the module's
        // own is fixed here and SetApplicationHandle refuses a different one.
        TMain::EnsureApplicationHandle();
        FIsCancel = ShowWindow(*this, modal);
        return;
    }
    // No window: the default action runs at once; its failure was shown.
    FIsCancel = !frame.RunDefaultAction();
}

std::shared_ptr<TForm> TPrintWindow::Get_Selectedform()
{
    afi2::TAFI2Formuls& set = FSetForms->Formuls();
    // Asking does not make the frame: before it exists the index counts as -1 and the answer is
    // null.
    const int index = FFrame ? FFrame->FormulDataIndex() : -1;
    if (index < 0 || index >= set.FormulDataCount())
        return nullptr;
    return FSetForms->FormByID(set.FormulData(index)->ID());
}

void TPrintWindow::Set_Selectedform(const std::shared_ptr<TForm>& form)
{
    FSelectedID = form ? form->ID() : QString();
    if (FFrame)
        applySelected();
}

// Uses FFrame without a test, so callers must have made it. The waiting ID is cleared after one
// pass, and an ID that is not in the set is dropped without changing the frame's choice.
void TPrintWindow::applySelected()
{
    if (FSelectedID.isEmpty())
        return;
    afi2::TAFI2Formuls& set = FSetForms->Formuls();
    for (int i = 0; i < set.FormulDataCount(); ++i)
        if (set.FormulData(i)->ID() == FSelectedID)
            FFrame->SetFormulDataIndex(i);
    FSelectedID.clear();
}

} // namespace orv::print
