// Loading a form definition container into the set: layout blocks make or
// fill documents, help blocks go to the documents they name.
#include "docwindow/defblockheader.h"
#include "docwindow/formulwindow.h"
#include "docwindow/framecalc.h"

#include "formmodel/layout/digreader.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/containers/memoryfiles.h"
#include "foundation/platform/resources.h"
#include "foundation/settings/apliparams.h"
#include "foundation/text/textutils.h"

#include <QBuffer>
#include <QFileInfo>

#include <mutex>
#include <vector>

namespace orv {

namespace {

// Layouts by their text, while documents of the program hold their
// elements: a form's layout is read once however many sets open it, and a
// changed text is read anew. The text itself is the key (shared with the
// block that was read, so it costs no copy): an equal text is found by its
// size and its bytes, with no digest to work out over every opening.
class TSharedLayouts {
public:
    // Fills the given list from a living entry with the same text. The lock covers the pruning and
    // the search together; the answer is that of ShareFrom, as a holder may let go of the elements
    // without taking this lock.
    bool find(const QByteArray& text, TSourceElementList& into)
    {
        std::lock_guard lock(m_lock);
        // A text no document holds any more is not kept for nothing.
        std::erase_if(m_layouts, [](const Entry& e) { return e.list.expired(); });
        for (const Entry& e : m_layouts)
            if (e.text.size() == text.size() && e.text == text)
                return into.ShareFrom(e.list);
        return false;
    }
    void keep(const QByteArray& text, const TSourceElementList& list)
    {
        std::lock_guard lock(m_lock);
        // Removing an equal text first leaves at most one entry per text, the newest.
        std::erase_if(m_layouts, [&](const Entry& e) { return e.list.expired() || e.text == text; });
        m_layouts.push_back({text, list.ShareHandle()});
    }

private:
    struct Entry {
        QByteArray text;
        // Weak, so that the table alone never keeps a layout's elements alive: the entry expires
        // with the last holder.
        std::weak_ptr<const void> list;
    };
    std::mutex m_lock;
    std::vector<Entry> m_layouts;
};

TSharedLayouts& SharedLayouts()
{
    // Made at the first call, which C++ guards against two threads arriving at once.
    static TSharedLayouts layouts;
    return layouts;
}

const QString kDamagedBlock = QStringLiteral(
    "Blok danych w definicji dokumentu jest uszkodzony! Wielkość uszkodzenia i jego skutki nie są do przewidzenia.");
const QString kBadBlockHeader = QStringLiteral("Nagłówek bloku danych jest niewłaściwy!");
const QString kBadLayoutHeader = QStringLiteral(
    "Nagłówek wersji projektu dokumentu jest uszkodzony! Dokument może być źle lub nie być wcale wyświetlany!");
const QString kNewLayoutVersion = QStringLiteral(
    "Ta wersja programu nie zna wersji \"%1\" formatu danych projektu dokumentu. Dokument może być źle lub nie "
    "być wcale wyświetlany!. Zalecane jest zaktualizowanie programu!");
const QString kDamagedLayout =
    QStringLiteral("W danych z definicją dokumentu stwierdzono uszkodzenia lub celowe zmiany!");
const QString kBadHelpHeader = QStringLiteral(
    "Nagłówek wersji pliku pomocy jest uszkodzony! Tekst pomocy może być źle lub nie być wcale wyświetlany!");
const QString kNewHelpVersion = QStringLiteral(
    "Ta wersja programu nie zna wersji \"%1\" formatu danych załączonego pliku pomocy. Tekst pomocy może być "
    "źle lub nie być wcale wyświetlany! Zalecane jest zaktualizowanie programu!");

// One LoadProject call: the documents it made and what waits for them.
struct ProjectLoad {
    TFrame_FormulWindow& frame;
    QString fileName;
    // The caller's document or null. When set, no document is created and each layout block loads
    // into this one.
    TFormulData* given;
    bool add, userInterface;
    TDefinitionReading* reading;
    QVector<TFormulData*> created;
    // The document of the latest layout block; it takes the errors when no document was given.
    TFormulData* current = nullptr;
    // The document of the last layout block that was not damaged, null when there was none.
    TFormulData* result = nullptr;
    // Errors met before there is a document to hold them; layoutBlock hands them to the first one.
    TErrorList pending;
    // Help blocks naming a document not yet made, kept for the second pass.
    QVector<TDefinitionBlock> deferred;
    // Lets the frame's old documents be removed once only, so that a second layout block does not
    // remove the document made by the first.
    bool emptied = false;
    std::vector<std::unique_ptr<TSourceElementList>> own; // read without an opening's reading

    void addError(const QString& text, TFormulError kind)
    {
        if (TFormulData* d = given ? given : current)
            d->Err.Add(text, kind);
        else
            pending.Add(text, kind);
    }

    // Symbols match without regard to case. The given document goes first, then the created ones
    // in container order, and the first match wins.
    TFormulData* findBySymbol(const QString& symbol) const
    {
        if (given && given->ProjectSymbol.compare(symbol, Qt::CaseInsensitive) == 0)
            return given;
        for (TFormulData* d : created)
            if (d->ProjectSymbol.compare(symbol, Qt::CaseInsensitive) == 0)
                return d;
        return nullptr;
    }

    // The block's elements as read for an earlier document of this opening
    // or held by a document of the set with the same layout text; null for
    // a text that does not read.
    const TSourceElementList* readLayout(const TDefinitionBlock& b)
    {
        std::unique_ptr<TSourceElementList>* slot = nullptr;
        if (reading) {
            // Keyed by the block's address, so the blocks must stay where they are for as long as
            // the reading is used.
            slot = &reading->layouts[&b];
        } else {
            own.push_back(nullptr);
            // This pointer holds only until the next push_back, which may move the slots; it is
            // not kept beyond this call.
            slot = &own.back();
        }
        std::unique_ptr<TSourceElementList>& read = *slot;
        // After a failed read the slot is still null, so another call for the same block tries
        // again.
        if (!read) {
            auto list = std::make_unique<TSourceElementList>();
            // The key is the whole block, header line included: the same layout under another date
            // is read as a different text.
            if (!SharedLayouts().find(b.data, *list)) {
                try {
                    LoadDigLayout(&b.layoutLines(), list.get(), 1);
                } catch (...) {
                    // Each document then reads the text and meets the error itself.
                    return nullptr;
                }
                // Shared only after the read has ended without an exception, so other documents
                // never receive a half-filled list.
                SharedLayouts().keep(b.data, *list);
            }
            read = std::move(list);
        }
        return read.get();
    }

    // Makes or reuses the document for one layout block, records what is wrong with the block,
    // then loads the layout. A bad version, date or damage mark adds an error but does not stop
    // the load.
    void layoutBlock(const TDefinitionBlock& b)
    {
        const TDefBlockHeader& h = b.header;
        QString versionText;
        if (h.complete) {
            const int v = CheckDefVersion(h.version);
            // Held back until the document exists, because the message belongs to that document.
            // An incomplete header gives none here, as block() has already reported it.
            versionText = v < 0 ? kBadLayoutHeader : v > 0 ? kNewLayoutVersion.arg(h.version) : QString();
        }
        TFormulData* doc = given;
        if (!doc) {
            // Done only when a layout block is really there: a container without one leaves the
            // frame's documents alone.
            if (!add && !emptied) {
                frame.RemoveFormuls();
                emptied = true;
            }
            doc = frame.CreateNewFormul(userInterface);
            created.append(doc);
        }
        current = doc;
        // Current is set first, so from here on addError reaches the document directly and pending
        // fills no more.
        for (int i = 0; i < pending.Count(); ++i)
            doc->Err.Add(pending.ErrorText(i), pending.Error(i));
        pending.Clear();
        if (!versionText.isEmpty())
            doc->Err.Add(versionText, fe_UserTextError2);
        if (!IsDefDate(h.field("D")))
            doc->Err.Add(kBadLayoutHeader, fe_UserTextError2);
        // A damaged layout is still loaded, but its document does not become the result.
        if (b.damaged)
            doc->Err.Add(kDamagedLayout, fe_UserTextError3);
        else
            result = doc;
        // Stays inactive while the layout loads; loadProjectBlocks activates it at the end.
        doc->SetActive(false);
        doc->SetClipboard(QStringLiteral("ProjectFileName"), fileName);
        doc->SetClipboard(QStringLiteral("DataFileName"), QString());
        if (!add)
            frame.SetDataFileName(QString());
        try {
            // Null means the text could not be read into a list. Loading from the lines then lets
            // the error arise for this document.
            if (const TSourceElementList* read = readLayout(b))
                doc->LoadProject(*read);
            else
                doc->LoadProject(b.layoutLines(), fft_DIG, 1);
            // The list passed to LoadProject may live in own, so it can be dropped only after that
            // call.
            own.clear();
        } catch (...) {
            // The exception goes on through loadProjectBlocks, so the remaining blocks and the
            // closing steps are not run.
            result = nullptr;
            throw;
        }
        // U=1 writes ProjectId and ProjectDate, any other value the User keys, so two layout
        // blocks for one given document can each leave their id and date.
        const bool makers = h.field("U") == QLatin1String("1");
        doc->SetClipboard(makers ? QStringLiteral("ProjectId") : QStringLiteral("UserProjectId"),
                          QString::fromLatin1(b.id));
        doc->SetClipboard(makers ? QStringLiteral("ProjectDate") : QStringLiteral("UserProjectDate"), h.field("D"));
    }

    void helpBlock(const TDefinitionBlock& b, bool secondPass)
    {
        const TDefBlockHeader& h = b.header;
        if (h.complete) {
            const int v = CheckDefVersion(h.version);
            if (v != 0)
                addError(v < 0 ? kBadHelpHeader : kNewHelpVersion.arg(h.version), fe_UserTextError1);
        }
        // Each document is listed once, even when the field names it twice, as in "S=A,a".
        QVector<TFormulData*> targets;
        bool allFound = true;
        for (const QString& s : h.field("S").split(u',', Qt::SkipEmptyParts)) {
            TFormulData* d = findBySymbol(s.trimmed());
            if (!d) {
                allFound = false;
                break;
            }
            if (!targets.contains(d))
                targets.append(d);
        }
        // All or nothing: with one name unknown, none of the named documents gets the help in this
        // pass. The first pass puts the block aside, the second drops it.
        if (!allFound) {
            // The form may come later in the container: try once more after it.
            if (!secondPass)
                deferred.append(b);
            return;
        }
        const QString memName = h.field("N");
        // For a block with no line feed contentStart equals the size, and the content is empty.
        QByteArray content = b.data.mid(h.contentStart);
        for (TFormulData* d : targets) {
            if (!IsDefDate(h.field("D")))
                d->Err.Add(kBadHelpHeader, fe_UserTextError2);
            d->SetClipboard(QStringLiteral("HelpDate"), h.field("D"));
            d->SetClipboard(QStringLiteral("HelpId"), QString::fromLatin1(b.id));
            // A new buffer for each document, so that AddMemFile reads from the first byte every
            // time.
            QBuffer buf(&content);
            buf.open(QIODevice::ReadOnly);
            // A negative answer means the file was not stored, and the document then gets no name
            // for it.
            if (AddMemFile(memName, buf) >= 0)
                d->AddAssociateFileName(memName);
        }
    }

    // Reports what is wrong with a block, then passes it on by kind. Damage alone stops nothing,
    // and an incomplete header stops only a block of unknown kind. Kinds other than layout and
    // help are passed over without a message.
    void block(const TDefinitionBlock& b, bool secondPass)
    {
        if (b.damaged)
            addError(kDamagedBlock, fe_UserTextError2);
        const TDefBlockHeader& h = b.header;
        if (!h.complete) {
            addError(kBadBlockHeader, fe_UserTextError2);
            if (h.kind == dbk_Unknown)
                return;
        }
        if (h.kind == dbk_Layout)
            layoutBlock(b);
        else if (h.kind == dbk_HelpArchive || h.kind == dbk_HelpPage)
            helpBlock(b, secondPass);
    }
};

} // namespace

// Defined here and not in the header, where TSourceElementList is only declared: unique_ptr needs
// the full type to delete it.
TDefinitionReading::~TDefinitionReading() = default;

// The file itself, else the embedded definition of that file name.
std::unique_ptr<TF3IFile> OpenDefinitionContainer(const QString& fileName, bool fileAllowed)
{
    try {
        // A file on disk wins over the embedded definition of the same name; with fileAllowed
        // false only the embedded one is tried.
        if (fileAllowed && QFileInfo(fileName).isFile())
            return std::make_unique<TF3IFile>(fileName, false);
        QByteArray bytes;
        if (!LoadResourceFile(fileName, bytes))
            return nullptr;
        return OpenDefinitionBytes(bytes);
    } catch (const Exception&) {
        // An unreadable container loads nothing, like a missing one.
        return nullptr;
    }
}

std::unique_ptr<TF3IFile> OpenDefinitionBytes(QByteArray& bytes)
{
    try {
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        return std::make_unique<TF3IFile>(&buf, false);
    } catch (const Exception&) {
        return nullptr;
    }
}

TFormulData* TFrame_FormulWindow::LoadProject(const QString& fileName, TFormulData* aFormulData, bool add,
                                              bool calculate, bool userInterface)
{
    // Remembered before the container is opened, so the folder is kept even when the load fails.
    FormulWindowSettings().LastProjectFileDir = QFileInfo(fileName).absolutePath();
    const std::unique_ptr<TF3IFile> container = OpenDefinitionContainer(fileName, true);
    if (!container)
        return nullptr;
    return LoadProjectFrom(*container, fileName, aFormulData, add, calculate, userInterface);
}

TFormulData* TFrame_FormulWindow::LoadProjectFrom(TF3IFile& container, const QString& fileName,
                                                  TFormulData* aFormulData, bool add, bool calculate,
                                                  bool userInterface)
{
    // The container is read to its end before the first block is handled.
    return loadProjectBlocks(ReadDefinitionBlocks(container), fileName, aFormulData, add, calculate, userInterface);
}

// Sets the document's font and case in two layers: first the general parameters, then the values
// kept for its ProjectSymbol. Without parameters the document is left as it is, and without a
// symbol only the first layer applies.
void TFrame_FormulWindow::readDocParams(TFormulData* doc) const
{
    if (!m_params)
        return;
    const auto param = [this](const char* key) { return m_params->GetParam(QString::fromLatin1(key)); };
    const QString font = param("FontNameDoc").toString();
    doc->FontNameDoc = font.isEmpty() ? QStringLiteral("Arial") : font;
    doc->FontStyleDoc = param("FontStyleDoc").toInt();
    doc->UpperCaseDoc = param("UpperCaseDef").toBool();
    if (doc->ProjectSymbol.isEmpty())
        return;
    const QString kept = m_params->GetValues(QStringLiteral("DocParams"), doc->ProjectSymbol).toString();
    // These switches decide whether the kept values count: a UC item is ignored while UpperCaseDoc
    // is off, FN and FS items while FontDoc is off.
    const bool upperCase = param("UpperCaseDoc").toBool(), fonts = param("FontDoc").toBool();
    for (const QString& item : SplitCommaText(kept)) {
        const QString name = NameOfPair(item), value = ValueOfPair(item);
        // Any value other than "1" turns upper case off; an empty font name below keeps the
        // general font.
        if (name == u"UC" && upperCase)
            doc->UpperCaseDoc = value == u"1";
        else if (name == u"FN" && fonts && !value.isEmpty())
            doc->FontNameDoc = value;
        else if (name == u"FS" && fonts)
            doc->FontStyleDoc = value.toInt();
    }
}

TFormulData* TFrame_FormulWindow::loadProjectBlocks(const TDefinitionBlocks& blocks, const QString& fileName,
                                                    TFormulData* aFormulData, bool add, bool calculate,
                                                    bool userInterface, TDefinitionReading* reading)
{
    // The initialisers go by position, so a field added to ProjectLoad or moved within it must be
    // matched here.
    ProjectLoad load{*this, fileName, aFormulData, add, userInterface, reading, {}, nullptr, nullptr, {}, {}, false, {}};
    for (const TDefinitionBlock& b : blocks)
        load.block(b, false);
    // Now all layout blocks have their documents. The second pass never appends to deferred, so
    // the list stays unchanged while it is walked.
    for (const TDefinitionBlock& b : std::as_const(load.deferred))
        load.block(b, true);

    // A given document is finished even when no block touched it.
    QVector<TFormulData*> finished = aFormulData ? QVector<TFormulData*>{aFormulData} : load.created;
    for (TFormulData* d : finished) {
        d->SetChanged(false);
        if (userInterface)
            readDocParams(d);
        d->SetActive(true);
        // Every finished document is handed to m_calc before CreateCalcFormuls and CalcAll run
        // below.
        m_calc->Create(d);
    }
    CreateCalcFormuls();
    // Created is empty when the caller gave a document, so calculate has no effect then.
    if (calculate && !load.created.isEmpty())
        m_calc->CalcAll(load.created, CalcAllErrors, false);
    // Cleared again, since the calculation may have changed values after the first clearing; a
    // fresh document must not count as edited.
    for (TFormulData* d : std::as_const(load.created))
        d->SetChanged(false);
    return load.result;
}

} // namespace orv
