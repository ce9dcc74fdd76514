// Opening a set: from a data file (one block per document) or from lines
// in the batch text form, each document with its definition and data.
#include "docwindow/defblockheader.h"
#include "docwindow/documenttext.h"
#include "docwindow/formulwindow.h"
#include "docwindow/framecalc.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/rules/aliascaptions.h"
#include "foundation/f3i/f3iformat.h"
#include "foundation/errors/errors.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/text/textutils.h"
#include "foundation/platform/resources.h"
#include "foundation/platform/userprompts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <vector>

namespace orv {

namespace {

// A set is a return or two with their annexes; a file with far more
// documents is not one of ours and must not make thousands of them.
constexpr int kMaxDocuments = 1000;
const QString kTooManyDocuments =
    QStringLiteral("Plik %1 zawiera więcej niż %2 dokumentów. Pozostałe dokumenty nie zostały wczytane.");
const QString kTooManyDocumentsText =
    QStringLiteral("Tekst danych zawiera więcej niż %1 dokumentów. Pozostałe dokumenty nie zostały wczytane.");

const QString kUnreadableBlocks = QStringLiteral(
    "Nie udało się odczytać części danych z pliku %1: dokumenty z uszkodzonych bloków (%2) nie zostały wczytane. "
    "Aby plik nie utracił tych danych, zestaw trzeba zapisać pod nową nazwą.");
const QString kUnreadableDefinition = QStringLiteral("Nie można odczytać definicji dokumentu: %1");
const QString kDamagedData = QStringLiteral("W odczytanych danych dokumentu stwierdzono uszkodzenia lub celowe zmiany!");

// The lines of one stored document: up to and with its "[ENDDATA]". A
// "[BEGINDATA]" after its first line starts the next document, so that one
// whose end is missing or damaged does not swallow the next one.
qsizetype documentLength(const QStringList& lines, bool* ended = nullptr)
{
    if (ended)
        *ended = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (!l.startsWith(u'['))
            continue;
        if (l.compare(QLatin1String("[ENDDATA]"), Qt::CaseInsensitive) == 0) {
            if (ended)
                *ended = true;
            return i + 1;
        }
        if (i > 0 && l.compare(QLatin1String("[BEGINDATA]"), Qt::CaseInsensitive) == 0)
            return i;
    }
    return lines.size();
}

QString firstValue(const QStringList& lines, qsizetype count, const QString& name)
{
    for (qsizetype i = 0; i < count; ++i)
        if (NameOfPair(lines[i]).compare(name, Qt::CaseInsensitive) == 0)
            return ValueOfPair(lines[i]);
    return {};
}

bool hasName(const QStringList& lines, const QString& name)
{
    for (const QString& l : lines)
        if (l.contains(u'=') && NameOfPair(l).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The sections a stored document may hold; box lines under any other header
// would be dropped, so such a header is named to the user.
bool knownSection(const QString& line)
{
    static const QStringList known{QStringLiteral("[BEGINDATA]"), QStringLiteral("[ENDDATA]"),
                                   QStringLiteral("[FileInfo]"), QStringLiteral("[Files]"),
                                   QStringLiteral("[PARAM]"), QStringLiteral("[FormulData]")};
    return known.contains(line, Qt::CaseInsensitive);
}

// A value quoted in a note: enough to find it, never a whole huge text.
constexpr qsizetype kMaxQuoted = 200;
QString quotedValue(const QString& value)
{
    if (value.size() <= kMaxQuoted)
        return value;
    return value.left(kMaxQuoted) + QStringLiteral("... (razem %1 znaków)").arg(value.size());
}

// The text of one document of a data file, unpacked: a return takes a few
// kilobytes; a block far larger would take gigabytes as lines.
constexpr qsizetype kMaxDocumentText = qsizetype(16) * 1024 * 1024;

const QByteArray& boundedDocument(const QByteArray& data, const QString& fileName)
{
    if (data.size() > kMaxDocumentText)
        throw Exception(QStringLiteral("Plik %1 zawiera dokument, który po rozpakowaniu zajmuje więcej niż %2 MB: nie "
                                       "jest to zestaw zeznań i nie został wczytany.")
                            .arg(fileName)
                            .arg(kMaxDocumentText / (1024 * 1024)));
    return data;
}

// Boxes the forms lack, kept for the whole set (see kMaxUndefinedBoxes).
constexpr int kMaxUndefinedBoxesInSet = 20000;

// A data file larger than this is not a set of returns.
constexpr qint64 kMaxDataFile = qint64(512) * 1024 * 1024;

const QString kDamagedEnd = QStringLiteral(
    "Koniec pliku %1 jest uszkodzony lub plik jest obcięty: wczytano dokumenty z nienaruszonych bloków. "
    "Aby plik nie utracił danych, zestaw trzeba zapisać pod nową nazwą.");

// The blocks of a data file one after another. A block that does not read
// is counted and the next one is found by its mark; a file whose end is
// damaged is read as far as its blocks go; the trailer's block count tells
// of blocks that were not found at all.
class DataFileBlocks {
public:
    explicit DataFileBlocks(const QString& fileName)
    {
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly))
            return;
        if (!ReadBounded(f, kMaxDataFile, m_bytes))
            return;
        if (open())
            return;
        if (!m_bytes.startsWith(f3i::kFileMark))
            return;
        // The trailer does not read: read the blocks up to where it began.
        const qsizetype mark = m_bytes.lastIndexOf(f3i::kTrailerStart);
        if (mark > 0 && mark > m_bytes.lastIndexOf(f3i::kBlockStart))
            m_bytes.truncate(mark);
        m_bytes += f3i::trailer(0);
        m_endDamaged = open();
        m_announced = -1;
    }
    bool endDamaged() const { return m_endDamaged; }
    // Unreadable blocks, with those the trailer counts but that were not
    // found (when the reading went to the end).
    int lost(bool toTheEnd) const
    {
        return m_unreadable + (toTheEnd ? int(std::max<qint64>(0, m_announced - m_seen)) : 0);
    }

    bool next(QByteArray& data, QByteArray& id, bool& damaged)
    {
        while (m_file && !m_file->Eof()) {
            const qint64 before = m_file->Position();
            data.clear();
            m_file->setErr(0);
            ++m_seen;
            if (m_file->LoadBlock(data, id)) {
                damaged = m_file->Err() != 0;
                return true;
            }
            ++m_unreadable;
            const qsizetype at = m_bytes.indexOf(f3i::kBlockMark, before + 1);
            m_file->setPosition(at < 0 ? m_bytes.size() : at);
        }
        return false;
    }

private:
    bool open()
    {
        try {
            QBuffer buf(&m_bytes);
            buf.open(QIODevice::ReadOnly);
            m_file = std::make_unique<TF3IFile>(&buf, false);
            m_file->KeepWholeBlocks = true;
            m_announced = m_file->BlockCount();
            return true;
        } catch (const Exception&) {
            // The container's own failures read as a file without blocks;
            // a fault of the program is not dressed up as a damaged file.
            m_file.reset();
            return false;
        }
    }

    QByteArray m_bytes;
    std::unique_ptr<TF3IFile> m_file;
    int m_seen = 0;
    int m_unreadable = 0;
    qint64 m_announced = -1;
    bool m_endDamaged = false;
};

// The blocks of the embedded definitions this thread read last, with the
// bytes they came from. Set after set opens the same few forms: their bytes
// are read each time, and bytes equal to those kept give the blocks as they
// were read, unpacked, instead of unpacking them again. Each opening gets a
// copy of its own (it decodes layout texts into its blocks), so what is kept
// stays as read; a few definitions are kept, the one used last at the end.
struct KeptBlocks {
    QString name;
    QByteArray bytes;
    TDefinitionBlocks blocks;
};
constexpr size_t kKeptDefinitions = 8;

bool embeddedBlocks(const QString& name, TDefinitionBlocks& blocks)
{
    thread_local std::vector<KeptBlocks> kept;
    QByteArray bytes;
    if (!LoadResourceFile(name, bytes))
        return false;
    const auto same = [&](const KeptBlocks& k) {
        return k.name.compare(name, Qt::CaseInsensitive) == 0 && k.bytes == bytes;
    };
    if (const auto it = std::find_if(kept.begin(), kept.end(), same); it != kept.end()) {
        std::rotate(it, it + 1, kept.end());
    } else {
        const std::unique_ptr<TF3IFile> container = OpenDefinitionBytes(bytes);
        if (!container)
            return false;
        std::erase_if(kept, [&](const KeptBlocks& k) { return k.name.compare(name, Qt::CaseInsensitive) == 0; });
        kept.push_back({name, bytes, ReadDefinitionBlocks(*container)});
        if (kept.size() > kKeptDefinitions)
            kept.erase(kept.begin());
    }
    blocks.clear();
    blocks.reserve(kept.back().blocks.size());
    for (const TDefinitionBlock& b : std::as_const(kept.back().blocks))
        blocks.append(b);
    return true;
}

} // namespace

int TFrame_FormulWindow::LoadDocumentData(TFormulData* doc, const QStringList& lines, bool damaged)
{
    m_calc->Create(doc);
    const qsizetype n = documentLength(lines);
    if (!damaged)
        return n == lines.size() ? LoadDocumentText(*doc, lines) : LoadDocumentText(*doc, lines.mid(0, n));
    QStringList marked = lines.mid(0, n);
    if (!marked.isEmpty() && marked.back().compare(QLatin1String("[ENDDATA]"), Qt::CaseInsensitive) == 0)
        marked.removeLast();
    marked << QStringLiteral("[PARAM]") << QStringLiteral("Err3=") + kDamagedData;
    LoadDocumentText(*doc, marked);
    return int(n);
}

bool TFrame_FormulWindow::keepUnreadDocument(TFormulData* doc, const QStringList& lines, const QString& symbol,
                                             const QString& projectFileName, const QString& why)
{
    // The document stays in the set with its text as read, so that the next
    // save writes it back instead of an empty block.
    const qsizetype n = documentLength(lines);
    qsizetype start = 0;
    while (start < n && lines[start] != QLatin1String("[PARAM]") && lines[start] != QLatin1String("[FormulData]"))
        ++start;
    qsizetype stop = n;
    if (stop > start && lines[stop - 1].compare(QLatin1String("[ENDDATA]"), Qt::CaseInsensitive) == 0)
        --stop;
    doc->ProjectSymbol = symbol;
    TFormulData::AliasesChanged();
    doc->SetClipboard(QStringLiteral("ProjectFileName"), projectFileName);
    keepText(doc, start < stop ? lines.mid(start, stop - start) : QStringList{QStringLiteral("[FormulData]")});
    for (qsizetype i = start; i < stop; ++i)
        if (NameOfPair(lines[i]) == QLatin1String("ID")) {
            doc->ID = ValueOfPair(lines[i]);
            break;
        }
    // Told once per form of a reading, however many of its documents there are.
    if (!m_reportedMissing.contains(symbol, Qt::CaseInsensitive)) {
        m_reportedMissing << symbol;
        fail(why + QStringLiteral("\n\nDane tego dokumentu zostały zachowane bez zmian i zostaną zapisane razem z "
                                  "pozostałymi dokumentami."),
             mb::IconWarning);
    }
    return n > 0;
}

std::shared_ptr<TDefinitionReading> TFrame_FormulWindow::definitionReading(const QString& definition,
                                                                          bool fileAllowed)
{
    const QString key = (fileAllowed ? QStringLiteral("f:") : QStringLiteral("r:")) + definition.toUpper();
    if (const auto it = m_definitionCache.constFind(key); it != m_definitionCache.constEnd())
        return it.value();
    auto reading = std::make_shared<TDefinitionReading>();
    if (fileAllowed && QFileInfo(definition).isFile()) {
        const std::unique_ptr<TF3IFile> container = OpenDefinitionContainer(definition, true);
        if (!container)
            return nullptr;
        reading->blocks = ReadDefinitionBlocks(*container);
    } else if (!embeddedBlocks(definition, reading->blocks)) {
        return nullptr;
    }
    m_definitionCache.insert(key, reading);
    return reading;
}

int TFrame_FormulWindow::LoadDocumentBlock(TFormulData* doc, const QStringList& lines, const QString& fileName,
                                           bool userInterface, bool damaged)
{
    if (lines.isEmpty())
        return 0;
    const qsizetype n = documentLength(lines);
    // Names compare without regard to case; the stored spelling is kept.
    QString p = firstValue(lines, n, QStringLiteral("ProjectFileName"));
    const QString storedSymbol = firstValue(lines, n, QStringLiteral("ProjectSymbol"));
    const QString s = storedSymbol.toUpper();
    const QString ext = FormulWindowSettings().ProjectFileExt;
    if (p.isEmpty())
        p = storedSymbol + ext;
    if (!doc->ProjectSymbol.isEmpty() && doc->ProjectSymbol.compare(s, Qt::CaseInsensitive) == 0) {
        const int read = LoadDocumentData(doc, lines, damaged);
        doc->SetClipboard(QStringLiteral("DataFileName"), fileName);
        doc->SetChanged(false);
        doc->SetActive(true);
        return read;
    }
    doc->SetActive(false);
    // Looked for once per reading: a set holds many documents of one form.
    const QString fileKey = p + u'\n' + s;
    auto known = m_definitionFiles.constFind(fileKey);
    if (known == m_definitionFiles.constEnd())
        known = m_definitionFiles.insert(fileKey, DefinitionFileFor(p, s));
    QString definition = known.value();
    bool chosen = false;
    if (definition.isEmpty() && OnChooseDefinition) {
        definition = OnChooseDefinition(s, p);
        chosen = !definition.isEmpty();
    }
    const QString storedName = QFileInfo(definition.isEmpty() ? p : definition).fileName();
    // Named in messages: the symbol is outside input and may be any length.
    const QString shownSymbol = quotedValue(s.isEmpty() ? p : s);
    if (definition.isEmpty() && m_readingLines) {
        m_loadRefused = true;
        note(QStringLiteral("%1: nie znaleziono definicji formularza o symbolu %2; dokument nie został wczytany, "
                            "jego tekst zostaje zachowany bez zmian.")
                 .arg(m_blockWhere, shownSymbol));
    }
    if (definition.isEmpty())
        return keepUnreadDocument(doc, lines, storedSymbol, storedName,
                                  QStringLiteral("Nie znaleziono definicji dokumentu o symbolu %1.").arg(shownSymbol))
                   ? int(n)
                   : 0;
    try {
        const std::shared_ptr<TDefinitionReading> reading =
            definitionReading(definition, chosen || QDir::isAbsolutePath(definition));
        if (!reading)
            throw Exception(kUnreadableDefinition.arg(storedName));
        loadProjectBlocks(reading->blocks, storedName, doc, false, false, userInterface, reading.get());
        // A container without a layout builds no form to hold the data.
        if (doc->ProjectSymbol.isEmpty())
            throw Exception(kUnreadableDefinition.arg(storedName));
    } catch (const Exception& e) {
        if (m_readingLines) {
            m_loadRefused = true;
            note(QStringLiteral("%1: definicja formularza o symbolu %2 nie daje się odczytać (%3); dokument nie został "
                                "wczytany, jego tekst zostaje zachowany bez zmian.")
                     .arg(m_blockWhere, shownSymbol, e.message()));
        }
        return keepUnreadDocument(doc, lines, storedSymbol, storedName,
                                  QStringLiteral("Definicja dokumentu o symbolu %1 nie daje się odczytać: %2")
                                      .arg(shownSymbol, e.message()))
                   ? int(n)
                   : 0;
    }
    if (!s.isEmpty() && doc->ProjectSymbol.compare(s, Qt::CaseInsensitive) != 0)
        AppMessageBox(QStringLiteral("Symbol wzoru formularza i symbol danych nie zgadzają się!"),
                      QStringLiteral("UWAGA!"), mb::IconError);
    const int read = LoadDocumentData(doc, lines, damaged);
    doc->SetChanged(false);
    return read;
}

int TFrame_FormulWindow::loadGuarded(TFormulData* doc, const QStringList& lines, const QString& fileName,
                                     bool userInterface, bool damaged)
{
    try {
        const int read = LoadDocumentBlock(doc, lines, fileName, userInterface, damaged);
        // Each document is bounded by itself; many of them together are too.
        int undefined = 0;
        for (const auto& d : m_docs)
            undefined += d->UndefinedBoxes;
        if (undefined > kMaxUndefinedBoxesInSet)
            throw Exception(QStringLiteral("Dokumenty zestawu zawierają razem więcej niż %1 pól, których nie ma w ich "
                                           "formularzach: to nie jest zestaw zeznań tego wydania. Dokument %2 i dalsze "
                                           "nie zostały wczytane.")
                                .arg(kMaxUndefinedBoxesInSet)
                                .arg(doc->AliasSymbol()));
        return read;
    } catch (...) {
        // A document that failed half-way is not left in the set.
        freeDocument(doc);
        throw;
    }
}

bool TFrame_FormulWindow::loadFromStrings(QStringList& source, bool userInterface)
{
    m_readingLines = true;
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{m_readingLines};
    bool ok = true;
    int line = 1; // number of source's first line in the whole text
    const auto consume = [&](qsizetype n) {
        n = std::min<qsizetype>(n, source.size());
        source.erase(source.begin(), source.begin() + n);
        line += int(n);
    };
    for (int count = 1;; ++count) {
        // Blank lines between the stored documents are no document.
        while (!source.isEmpty() && source.front().trimmed().isEmpty())
            consume(1);
        if (source.isEmpty())
            break;
        if (count > kMaxDocuments) {
            fail(kTooManyDocumentsText.arg(kMaxDocuments), mb::IconWarning);
            return false;
        }
        bool ended = false;
        const qsizetype n = documentLength(source, &ended);
        m_blockWhere = QStringLiteral("Dokument nr %1 (wiersze %2-%3)").arg(count).arg(line).arg(line + n - 1);
        if (!ended)
            note(m_blockWhere + (n < source.size()
                                     ? QStringLiteral(" nie kończy się wierszem \"[ENDDATA]\": jego dane sięgają do "
                                                      "następnego \"[BEGINDATA]\".")
                                     : QStringLiteral(" nie kończy się wierszem \"[ENDDATA]\": jego dane sięgają do "
                                                      "końca tekstu.")));
        if (firstValue(source, n, QStringLiteral("ProjectSymbol")).trimmed().isEmpty()) {
            note(m_blockWhere + QStringLiteral(" nie ma symbolu formularza (\"ProjectSymbol=\") i nie został wczytany."));
            m_loadRefused = true;
            ok = false;
            consume(n);
            continue;
        }
        for (qsizetype i = 1; i < n; ++i) {
            const QString& l = source[i];
            if (l.startsWith(u'[') && l.trimmed().endsWith(u']') && !knownSection(l))
                note(QStringLiteral("Dokument nr %1, wiersz %2: nieznana sekcja \"%3\" - jej wiersze zostały pominięte.")
                         .arg(count)
                         .arg(line + i)
                         .arg(quotedValue(l)));
        }
        TFormulData* doc = CreateNewFormul(userInterface);
        const qsizetype notesBefore = m_loadNotes.size();
        const int read = loadGuarded(doc, source, QString(), userInterface, false);
        if (read <= 0) {
            if (m_loadNotes.size() == notesBefore)
                note(m_blockWhere + QStringLiteral(" nie został wczytany."));
            freeDocument(doc);
            m_loadRefused = true;
            ok = false;
            consume(n);
            continue;
        }
        for (const TFormulData::TLoadRemark& r : std::as_const(doc->LoadRemarks))
            note(QStringLiteral("Dokument nr %1, wiersz %2, pole %3: pominięto \"%4\" - wartość z przecinkiem lub "
                                "spacją trzeba ująć w cudzysłów, np. %3=\"6000,55\".")
                     .arg(count)
                     .arg(line + r.line)
                     .arg(r.box, quotedValue(r.item)));
        // A value that does not read counts as empty in the calculation.
        for (const auto& f : doc->FieldList)
            if (f->Error() == fe_TextNotValid || f->Error() == fe_DateNotValid)
                note(QStringLiteral("Dokument nr %1 (%2), pole %3: wartość \"%4\" - %5")
                         .arg(count)
                         .arg(doc->AliasSymbol(), f->LongSymbol(), quotedValue(f->ValueText()), f->ErrorText()));
        consume(n);
    }
    return ok;
}

int TFrame_FormulWindow::loadFromContainer(const QString& fileName, const QString& keptName, bool add,
                                           int tabsBefore, bool userInterface)
{
    DataFileBlocks blocks(fileName);
    static const QRegularExpression extraId(QStringLiteral("^#(\\d{3})_(.*)$"));
    QStringList first;
    bool firstDamaged = false;
    QByteArray data, id;
    bool damagedBlock = false;
    while (blocks.next(data, id, damagedBlock)) {
        const QRegularExpressionMatch m = extraId.match(QString::fromLatin1(id));
        if (m.hasMatch()) {
            if (OnSetExtraDataBlock) {
                QBuffer stream(&data);
                stream.open(QIODevice::ReadOnly);
                OnSetExtraDataBlock(m.captured(1).toInt(), stream, m.captured(2));
            }
            continue;
        }
        first = BlockTextLines(boundedDocument(data, fileName));
        firstDamaged = damagedBlock;
        break;
    }
    SetDataFileName(add && tabsBefore > 0 ? keptName : fileName);
    // A definition container's information block may name its symbol too,
    // so its first line decides before the data's symbol is looked for.
    if (!first.isEmpty() && first.front().startsWith(QLatin1String(".INF_V")))
        return LoadProject(fileName, nullptr, add, false, userInterface) ? 0 : -1;
    // A refused file is not the set's: a save must not write over it.
    const auto refuse = [&] { SetDataFileName(add ? keptName : QString()); };
    if (!hasName(first, QStringLiteral("ProjectSymbol"))) {
        refuse();
        fail(QStringLiteral("Plik %1 jest uzywany przez inną aplikację, ma nieznany format lub jest uszkodzony")
                 .arg(fileName),
             mb::IconError);
        return -1;
    }
    QString dedicationId = firstValue(first, first.size(), QStringLiteral("DedicationId"));
    QString dedicationName = firstValue(first, first.size(), QStringLiteral("DedicationName"));
    if (!IsAcceptedProgramId(dedicationId)) {
        const int answer = OnDedication ? OnDedication(fileName, dedicationId, dedicationName, first) : 0;
        if (answer == 1)
            return -1;
        if (answer != 2) {
            refuse();
            fail(dedicationId.isEmpty()
                     ? QStringLiteral("Dane z pliku %1 nie są przeznaczone dla programu \"%2\"!")
                           .arg(fileName, SavedDocCreatorText())
                     : QStringLiteral("Dane z pliku %1 są przeznaczone dla programu \"%2\". \n\nAby otworzyć plik "
                                      "uruchom program \"%2\".")
                           .arg(fileName, dedicationName),
                 mb::IconError);
            return -1;
        }
    }
    int count = 0;
    QStringList lines = first;
    bool damaged = firstDamaged;
    bool toTheEnd = true;
    for (;;) {
        if (count == kMaxDocuments) {
            fail(kTooManyDocuments.arg(fileName, QString::number(kMaxDocuments)), mb::IconWarning);
            toTheEnd = false;
            break;
        }
        TFormulData* doc = CreateNewFormul(userInterface);
        ++count;
        loadGuarded(doc, lines, fileName, userInterface, damaged);
        if (!lines.isEmpty() && lines.front() == QLatin1String("[D3I]")) {
            toTheEnd = false;
            break;
        }
        if (!blocks.next(data, id, damaged))
            break;
        lines = BlockTextLines(boundedDocument(data, fileName));
    }
    SetDataFileName(add && tabsBefore > 0 ? keptName : fileName);
    // The file still holds what could not be read: the set, without it,
    // must not replace the file unless the user names it again.
    if (blocks.lost(toTheEnd) > 0) {
        refuse();
        fail(kUnreadableBlocks.arg(fileName, QString::number(blocks.lost(toTheEnd))), mb::IconWarning);
    }
    if (blocks.endDamaged()) {
        refuse();
        fail(kDamagedEnd.arg(fileName), mb::IconWarning);
    }
    return count;
}

bool TFrame_FormulWindow::LoadData(const QString& fileName, bool add, QStringList* sourceStrings,
                                   bool commaStrings, bool userInterface, bool calculate, bool aFormatMode)
{
    Q_UNUSED(commaStrings);
    m_lastError.clear();
    m_loadNotes.clear();
    m_loadRefused = false;
    m_reportedMissing.clear();
    // Definitions are read once per opening; a later one reads them afresh.
    struct CacheReset {
        QHash<QString, std::shared_ptr<TDefinitionReading>>& cache;
        QHash<QString, QString>& files;
        ~CacheReset()
        {
            cache.clear();
            files.clear();
        }
    } cacheReset{m_definitionCache, m_definitionFiles};
    if (!sourceStrings && !fileName.isEmpty() && !QFileInfo(fileName).isFile()) {
        fail(QStringLiteral("Nie znalazłem pliku: %1 ").arg(fileName), mb::IconError);
        return false;
    }
    if (!fileName.isEmpty())
        FormulWindowSettings().LastDataFileDir = QFileInfo(fileName).absolutePath();
    const int tabsBefore = DocumentCount();
    const QString keptName = DataFileName();
    if (OnBeforeLoadData)
        OnBeforeLoadData(add);
    if (!add)
        RemoveFormuls();
    std::set<const TFormulData*> before;
    for (const auto& d : m_docs)
        before.insert(d.get());
    bool ok = true;
    TFormulDataList staging;
    m_joinList = &staging;
    // However the reading ends, the documents it made join the set's list.
    struct JoinReset {
        TFrame_FormulWindow* frame;
        TFormulDataList* staging;
        ~JoinReset()
        {
            frame->m_joinList = &frame->m_list;
            for (const auto& d : frame->m_docs)
                if (d->FormulDataList == staging)
                    d->SetFormulDataList(&frame->m_list);
        }
    } joinReset{this, &staging};
    // A bound of the reading (a document or a set far beyond any return)
    // ends it with its message; what was read before stays open, and the
    // file is not the set's, so a save cannot write over it.
    try {
        if (sourceStrings) {
            ok = loadFromStrings(*sourceStrings, userInterface);
            SetDataFileName(add && tabsBefore > 0 ? keptName : fileName);
        } else {
            const int read = loadFromContainer(fileName, keptName, add, tabsBefore, userInterface);
            if (read <= 0) {
                AfterLoadData();
                return read == 0; // 0: a definition container that gave a form
            }
        }
    } catch (const Exception& e) {
        SetDataFileName(add ? keptName : QString());
        m_loadRefused = true;
        fail(e.message(), mb::IconError);
        AfterLoadData();
        return false;
    }
    QVector<TFormulData*> loaded;
    for (const auto& d : m_docs)
        if (!before.count(d.get()))
            loaded.append(d.get());
    bool alreadyOpen = false;
    for (const TFormulData* d : loaded)
        for (const TFormulData* old : before)
            if (!d->ID.isEmpty() && d->ID.compare(old->ID, Qt::CaseInsensitive) == 0)
                alreadyOpen = true;
    if (alreadyOpen) {
        for (TFormulData* d : loaded)
            RemoveFormul(d, false);
        fail(QStringLiteral("Dokumenty nie mogą zostać wczytane ponieważ niektóre z nich są już otwarte!"),
             mb::IconWarning);
        AfterLoadData();
        return false;
    }
    for (TFormulData* d : loaded)
        d->SetFormulDataList(&m_list);
    m_joinList = &m_list;
    FormulKitMerge();
    CreateCalcFormuls();
    if (calculate)
        m_calc->CalcAll(loaded, CalcAllErrors, aFormatMode);
    Modified = add;
    for (TFormulData* d : loaded)
        d->SetChanged(false);
    AfterLoadData();
    return ok;
}

} // namespace orv
