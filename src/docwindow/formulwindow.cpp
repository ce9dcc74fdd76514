/*
 * Holds the set of open documents and runs their creation, linking, calculation and removal.
 * m_docs owns the documents, while views, calculators and callers work with plain pointers, so
 * IndexOfDocument serves as the test that a pointer still belongs to the set. New documents take
 * their handlers from m_template, which is not part of the set itself. After loading,
 * FormulKitMerge turns stored IDs into links between documents; the calculation calls pass on to
 * FrameCalc, and every removal ends in freeDocument.
 */
#include "docwindow/formulwindow.h"

#include "docwindow/framecalc.h"
#include "formmodel/engine/formulcalc.h"
#include "formmodel/layout/formutils.h"
#include "foundation/settings/apliparams.h"
#include "foundation/text/cmdline.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/resources.h"
#include "foundation/text/uniqueid.h"
#include "foundation/platform/userprompts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>

namespace orv {

TFormulWindowSettings& FormulWindowSettings()
{
    // Set at start-up on the user-interface thread, read there afterwards.
    static TFormulWindowSettings settings;
    return settings;
}

TFrame_FormulWindow::TFrame_FormulWindow(TApliParams* params) : m_params(params), m_calc(std::make_unique<FrameCalc>())
{
    // A module asking for its window gets the view of its document.
    m_calc->Manager.OnGetFormulWindow = [this](TCustomFormulCalc* c) -> void* {
        return c && OnGetFormulWindow ? OnGetFormulWindow(c->FormulData()) : nullptr;
    };
    // A document's own captions are saved with it as UC and USC.
    m_template.OnSaveParams = [](TFormulData* d, QStringList& s) {
        const QString caption = d->GetClipboard(QStringLiteral("UserCaption")).toString();
        const QString shortCaption = d->GetClipboard(QStringLiteral("ShortUserCaption")).toString();
        if (!caption.isEmpty())
            s << QStringLiteral("UC=") + caption;
        if (!shortCaption.isEmpty())
            s << QStringLiteral("USC=") + shortCaption;
    };
    m_template.OnLoadParam = [](TFormulData* d, QString& key, QString& value) {
        if (key == u"UC")
            d->SetClipboard(QStringLiteral("UserCaption"), value);
        else if (key == u"USC")
            d->SetClipboard(QStringLiteral("ShortUserCaption"), value);
        else
            return;
        // Reached only for UC and USC; any other parameter leaves above with its key intact.
        key.clear();
    };
}

TFrame_FormulWindow::~TFrame_FormulWindow()
{
    // Done while the members still exist, because freeDocument calls OnRemoveView and uses the
    // lists.
    RemoveFormuls();
}

// The handlers are copied from m_template here, so a later change there does not reach documents
// already made. The returned pointer stays owned by m_docs; it remains valid when the vector
// grows, until freeDocument erases the document.
TFormulData* TFrame_FormulWindow::CreateNewFormul(bool userInterface)
{
    auto doc = std::make_unique<TFormulData>();
    doc->OnAfterActivate = m_template.OnAfterActivate;
    doc->OnAfterDeactivate = m_template.OnAfterDeactivate;
    doc->OnSaveParams = m_template.OnSaveParams;
    doc->OnLoadParam = m_template.OnLoadParam;
    doc->SetID(UniqueId());
    doc->SetFormulDataList(m_joinList);
    TFormulData* raw = doc.get();
    m_docs.push_back(std::move(doc));
    // Called after the document has joined m_docs, so the handler can already find it there.
    if (userInterface && OnCreateView)
        OnCreateView(raw);
    return raw;
}

void TFrame_FormulWindow::CreateCalcFormuls()
{
    for (const auto& d : m_docs)
        if (!d->AliasSymbol().isEmpty())
            m_calc->Create(d.get());
}

TCustomFormulCalc* TFrame_FormulWindow::FormulCalcOf(const TFormulData* doc) const
{
    return m_calc->Manager.FormulCalcByData(doc);
}

// Compares addresses without reading the document, so it may be asked about one that has already
// been freed.
int TFrame_FormulWindow::IndexOfDocument(const TFormulData* d) const
{
    for (size_t i = 0; i < m_docs.size(); ++i)
        if (m_docs[i].get() == d)
            return int(i);
    return -1;
}

TFormulData* TFrame_FormulWindow::DocumentByID(const QString& id) const
{
    // Without this test an empty ID would match the first document that has none.
    if (id.isEmpty())
        return nullptr;
    for (const auto& d : m_docs)
        if (d->ID.compare(id, Qt::CaseInsensitive) == 0)
            return d.get();
    return nullptr;
}

TFormulData* TFrame_FormulWindow::DocumentByAlias(const QString& alias) const
{
    for (const auto& d : m_docs)
        if (d->AliasSymbol().compare(alias, Qt::CaseInsensitive) == 0)
            return d.get();
    return nullptr;
}

// The order matters: the view goes while the document still exists, then its kept text, and
// erasing from m_docs destroys it last. Afterwards the pointer must not be read.
void TFrame_FormulWindow::freeDocument(TFormulData* doc)
{
    if (OnRemoveView)
        OnRemoveView(doc);
    std::erase_if(m_kept, [doc](const auto& k) { return k.first == doc; });
    const auto it = std::find_if(m_docs.begin(), m_docs.end(), [doc](const auto& d) { return d.get() == doc; });
    if (it != m_docs.end())
        m_docs.erase(it);
}

void TFrame_FormulWindow::removeDocument(TFormulData* doc, bool allKit)
{
    QVector<const TFormulData*> removing;
    removeDocumentTree(doc, allKit, removing);
}

void TFrame_FormulWindow::removeDocumentTree(TFormulData* doc, bool allKit, QVector<const TFormulData*>& removing)
{
    // A damaged set may make two documents attachments of each other: each
    // document of the walk is removed once.
    removing.append(doc);
    if (allKit) {
        // Last first, each with its own attachments.
        const QVector<TFormulData*> subs = doc->SubDatas();
        // The loop runs over its own copy of the list, so removals inside it cannot disturb it.
        // The index test skips attachments that are no longer in the set.
        for (auto it = subs.rbegin(); it != subs.rend(); ++it)
            if (!removing.contains(*it) && IndexOfDocument(*it) >= 0)
                removeDocumentTree(*it, true, removing);
    }
    // Comes after the attachments, since doc is still read above.
    freeDocument(doc);
}

// Returns false for null, the template and documents outside the set. With allKit the request
// widens to the whole family: for a main document M with attachments A and B, asking for A removes
// B, A and then M. Without it only the given document goes.
bool TFrame_FormulWindow::RemoveFormul(TFormulData* formulData, bool allKit)
{
    if (!formulData || formulData == &m_template || IndexOfDocument(formulData) < 0)
        return false;
    // Climbs the links to all documents that have no main one, as an attachment may belong to
    // several.
    if (allKit && !formulData->MainDatas().isEmpty()) {
        QVector<TFormulData*> tops;
        QVector<TFormulData*> walk{formulData};
        // A damaged set may link in a circle: each document is visited once.
        QVector<TFormulData*> seen;
        while (!walk.isEmpty()) {
            TFormulData* d = walk.takeLast();
            if (seen.contains(d))
                continue;
            seen.append(d);
            if (d->MainDatas().isEmpty()) {
                if (!tops.contains(d))
                    tops.append(d);
            } else {
                walk += d->MainDatas();
            }
        }
        // Asked again for each top, because removing an earlier family may already have freed it.
        for (TFormulData* top : tops)
            if (IndexOfDocument(top) >= 0)
                removeDocument(top, true);
        // Main documents in a circle have no top one: the family goes from here.
        if (tops.isEmpty())
            removeDocument(formulData, true);
    } else {
        removeDocument(formulData, allKit);
    }
    return true;
}

void TFrame_FormulWindow::RemoveFormuls()
{
    // Each round erases the last document, so the loop ends with an empty set.
    while (!m_docs.empty())
        freeDocument(m_docs.back().get());
    m_template.ClipboardClear();
    m_template.Caption.clear();
    m_template.UserCaption.clear();
}

// Has to run when the documents named by the IDs are already in the set, as an unknown ID is
// skipped. Main documents are added only where none is linked yet, linked ones on every call; a
// document is never linked to itself.
void TFrame_FormulWindow::FormulKitMerge()
{
    for (const auto& d : m_docs) {
        if (d->MainDatas().isEmpty())
            for (const QString& id : std::as_const(d->MainDataIDs))
                if (TFormulData* m = DocumentByID(id); m && m != d.get())
                    d->AddMainData(m);
        for (const QString& id : std::as_const(d->LinkedDataIDs))
            if (TFormulData* l = DocumentByID(id); l && l != d.get())
                d->AddLinkedData(l);
    }
}

void TFrame_FormulWindow::ConnectSubDataToMainData(TFormulData* subData, const QString& alias,
                                                  TFormulData* mainData)
{
    if (!subData || !mainData || subData == mainData)
        return;
    // Both go through Create before Connect, which also covers documents that CreateCalcFormuls
    // passed over for lack of an alias.
    m_calc->Create(subData);
    m_calc->Create(mainData);
    m_calc->Connect(subData, alias, mainData);
}

void TFrame_FormulWindow::CalcAll(const QVector<TFormulData*>& docs, bool formatMode)
{
    m_calc->CalcAll(docs, CalcAllErrors, formatMode);
}

// Calculates without leaving a trace in the changed marks.
void TFrame_FormulWindow::CalcForChecks(const QVector<TFormulData*>& docs)
{
    // Covers the whole set and not just docs, because a calculation may reach linked documents as
    // well. The raw pointers require that no document is removed meanwhile.
    std::vector<std::pair<TFormulData*, bool>> marks;
    marks.reserve(m_docs.size());
    for (const auto& d : m_docs)
        marks.emplace_back(d.get(), d->Changed());
    CalcAll(docs, false);
    for (const auto& [doc, changed] : marks)
        doc->SetChanged(changed);
}

void TFrame_FormulWindow::CalcEveryCheck(const QVector<TFormulData*>& docs)
{
    // The capture takes the old value now, before the next line overwrites it, and the guard
    // restores it on every way out, exceptions included.
    const auto keep = qScopeGuard([this, all = CalcAllErrors] { CalcAllErrors = all; });
    CalcAllErrors = true;
    CalcForChecks(docs);
}

void TFrame_FormulWindow::RecalculateAfterChange(TFormulData* doc, TFormulField* changed)
{
    // A document that has left the set is ignored, so a late change does not reach the calculator.
    if (IndexOfDocument(doc) < 0)
        return;
    m_calc->CalcFrom(doc, changed, CalcAllErrors);
}

// Tab order comes first, then the documents without a tab in the order they were added: with A, B,
// C in the set and tabs C, A the result is C, A, B. Repeated or unknown tabs are dropped.
QVector<TFormulData*> TFrame_FormulWindow::SaveOrder() const
{
    QVector<TFormulData*> order;
    if (OnTabOrder)
        for (TFormulData* d : OnTabOrder())
            if (IndexOfDocument(d) >= 0 && !order.contains(d))
                order.append(d);
    for (const auto& d : m_docs)
        if (!order.contains(d.get()))
            order.append(d.get());
    return order;
}

// The command line is asked first and can only switch zipping off; without parameters the answer
// is false.
bool TFrame_FormulWindow::NoZip() const
{
    if (HasCmdLineParam(QStringLiteral("NOZIP")))
        return true;
    return m_params && m_params->GetParam(QStringLiteral("NOZIP")).toBool();
}

QStringList TFrame_FormulWindow::KeptText(const TFormulData* doc) const
{
    for (const auto& k : m_kept)
        if (k.first == doc)
            return k.second;
    return {};
}

void TFrame_FormulWindow::keepText(TFormulData* doc, const QStringList& lines)
{
    // Removing the old entry first keeps one text per document, and KeptText returns the first it
    // finds.
    std::erase_if(m_kept, [doc](const auto& k) { return k.first == doc; });
    m_kept.emplace_back(doc, lines);
}

QString TFrame_FormulWindow::DefinitionFileFor(const QString& projectFileName, const QString& projectSymbol) const
{
    static const QRegularExpression symbolRx(QStringLiteral("^[A-Za-z0-9_]+$"));
    const QString ext = FormulWindowSettings().ProjectFileExt;
    // Only the file-name part: a stored path never leads anywhere else.
    QString name = QFileInfo(QString(projectFileName).replace(u'\\', u'/')).fileName();
    const QString base = name.left(name.size() - ext.size());
    // The extension is tested first, so a name shorter than it never gets as far as its base. If
    // the file name does not fit, the project symbol is tried under the same pattern, which admits
    // no dots or path separators; if that fails too, the name becomes empty.
    if (!name.endsWith(ext, Qt::CaseInsensitive) || !symbolRx.match(base).hasMatch())
        name = symbolRx.match(projectSymbol).hasMatch() ? projectSymbol + ext : QString();
    if (name.isEmpty())
        return {};
    QString dir = FormulWindowSettings().DefinitionDir;
    if (dir.isEmpty())
        dir = GetAppDir();
    // Data files come from a system whose file names ignore letter case.
    const QDir folder(dir);
    // Returns the path with the spelling found on disk, which matters where file names are
    // case-sensitive.
    for (const QString& entry : folder.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    // A file in the folder takes precedence over a resource, and a resource is returned by its
    // bare name.
    return ResourceFileExists(name) ? name : QString();
}

void TFrame_FormulWindow::DoChangeFormuls()
{
    if (OnChangeFormuls)
        OnChangeFormuls();
}

void TFrame_FormulWindow::AfterLoadData()
{
    if (OnAfterLoadData)
        OnAfterLoadData();
}

void TFrame_FormulWindow::fail(const QString& message, unsigned flags)
{
    // Stored before the message box opens, so the text is already available while it is shown.
    m_lastError = message;
    AppMessageBox(message, QStringLiteral("UWAGA!"), flags);
}

} // namespace orv
