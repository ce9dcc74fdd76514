/*
 * Keeps an INI-like text in memory and uses it to record which data file holds returns of which
 * person. Adding a file reads its blocks, finds the form by its symbol, takes the person's boxes
 * and writes a line in the taxpayer list and one in that person's own section. The taxpayer key
 * links the two, so the code that writes, removes and rebuilds must form it and the relative path
 * in the same way. The functions at the end load an index, change it and save it.
 */
#include "shell/savedindex/savedindex.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/safefile.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/text/pathutils.h"
#include "foundation/text/textcodec.h"
#include "formmodel/document/savedtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

// This letter exists in code page 1250, so the replacement alone never forces the index into
// UTF-8.
constexpr QChar kEq = QChar(0x0163); // ţ

const QString kTaxpayers = QStringLiteral("podatnicy");
const QString kFilesPrefix = QStringLiteral("formul_");

// Box numbers as they stand before "=" in a block's [FormulData] section.
struct BoxSet {
    int id, surname, firstName;
};
struct IndexedForm {
    const char* symbol;
    BoxSet taxpayer;
    BoxSet spouse; // id 0: none
};

// A block whose symbol is not listed here adds nothing to the index. For PIT37_19 the taxpayer is
// read from boxes 1, 11 and 12 and the spouse from 2, 24 and 25.
const IndexedForm kForms[] = {
    {"PIT37_19", {1, 11, 12}, {2, 24, 25}}, {"PIT36_19", {1, 11, 12}, {2, 24, 25}},
    {"PIT37_20", {1, 11, 12}, {2, 24, 25}}, {"PIT36_20", {1, 11, 12}, {2, 24, 25}},
    {"PIT36L_9", {1, 7, 8}, {0, 0, 0}},     {"PIT38_9", {1, 7, 8}, {0, 0, 0}},
    {"PIT39_5", {1, 7, 8}, {0, 0, 0}},      {"P28_17", {1, 7, 8}, {0, 0, 0}},
    {"P36L_10", {1, 7, 8}, {0, 0, 0}},      {"PIT38_10", {1, 7, 8}, {0, 0, 0}},
    {"PIT39_6", {1, 7, 8}, {0, 0, 0}},      {"P28_18", {1, 7, 8}, {0, 0, 0}},
    {"P16A_8", {1, 7, 8}, {0, 0, 0}},       {"ZAP3_3", {1, 5, 6}, {0, 0, 0}},
};

const IndexedForm* formOf(const QString& symbol)
{
    for (const IndexedForm& f : kForms)
        if (symbol.compare(QLatin1String(f.symbol), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString relativePath(const QString& folder, const QString& fileName)
{
    // The name is made absolute first, so a relative one is resolved against the working directory
    // and not against folder. Adding and removing must use the same folder, or the stored path
    // will not be found again.
    return QDir(folder).relativeFilePath(QFileInfo(fileName).absoluteFilePath());
}

QString sectionOf(const QString& key)
{
    return kFilesPrefix + key;
}

// Writes one person of a form; a joint return calls this twice, so the same file then stands in
// both persons' sections. Boxes missing from the block read as empty strings.
void addPerson(TSavedReturnsIndex& index, const QHash<QString, QString>& boxes, const BoxSet& b, bool spouse,
               const QString& relPath, const QString& description, QStringList* keys)
{
    const QString id = boxes.value(QString::number(b.id));
    const QString surname = boxes.value(QString::number(b.surname));
    const QString first = boxes.value(QString::number(b.firstName));
    const QString key = TaxpayerKey(id, surname, first);
    // An empty spouse part means there is no spouse to record, while a taxpayer without data is
    // still indexed under "?".
    if (spouse && key == QLatin1String("?"))
        return;
    QString shown = TaxpayerDisplayName(id, surname, first);
    if (spouse && shown == QLatin1String(" "))
        shown = QStringLiteral("?");
    // The key goes in unescaped because TaxpayerKey has already removed any "=" from it; the other
    // texts may hold one and are escaped.
    index.WriteString(kTaxpayers, key, IndexEscape(shown));
    index.WriteString(sectionOf(key), IndexEscape(relPath), IndexEscape(description));
    if (keys && !keys->contains(key))
        keys->append(key);
}

} // namespace

QString SavedReturnsAppName(int year)
{
    if (year == 0)
        year = 2014;
    if (year < 2007 || year > 2014)
        return {};
    return QStringLiteral("ZEZNIK%1NG").arg(year);
}

QString SavedReturnsFileExt(int year)
{
    // Without the test an unsupported year would give a lone "." as its extension.
    const QString name = SavedReturnsAppName(year);
    return name.isEmpty() ? QString() : u'.' + name;
}

QString IndexFileName(const QString& folder, const QString& appName)
{
    return DirWithBackslash(folder) + appName + QStringLiteral(".index");
}

QString IndexEscape(const QString& s)
{
    return QString(s).replace(u'=', kEq);
}

QString IndexUnescape(const QString& s)
{
    return QString(s).replace(kEq, u'=');
}

QString Capitalize(const QString& s)
{
    // All letters are lowered first, then those at the start or after a blank or hyphen are
    // raised: "KOWALSKA-NOWAK" becomes "Kowalska-Nowak".
    QString out = s.toLower();
    for (qsizetype i = 0; i < out.size(); ++i)
        if (i == 0 || out[i - 1] == u' ' || out[i - 1] == u'-')
            out[i] = out[i].toUpper();
    return out;
}

QString TaxpayerKey(const QString& identifier, const QString& surname, const QString& firstName)
{
    const QString id = identifier.split(u',').value(0);
    // Identifier "123,456" with "Nowak" and "Jan" gives "123_Nowak_Jan". The key serves both as an
    // INI key and as part of a section name, so an "=" left in it would split the line in the
    // wrong place.
    QString key = id + u'_' + surname + u'_' + firstName;
    key.replace(u',', u'_').replace(u'=', u'_');
    // With all three parts empty only the two joining underscores remain.
    return key == QLatin1String("__") ? QStringLiteral("?") : key;
}

QString TaxpayerDisplayName(const QString& identifier, const QString& surname, const QString& firstName)
{
    if (TaxpayerKey(identifier, surname, firstName) == QLatin1String("?"))
        return QStringLiteral("- Nieznany podatnik -");
    const QString id = identifier.split(u',').value(0);
    return Capitalize(surname) + u' ' + Capitalize(firstName + u' ' + id);
}

// --- the INI text ---

TSavedReturnsIndex::Section* TSavedReturnsIndex::find(const QString& name)
{
    // The pointer leads into the vector, so adding or erasing a section makes it invalid. The
    // first section whose name matches, ignoring case, is taken.
    for (Section& s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const TSavedReturnsIndex::Section* TSavedReturnsIndex::find(const QString& name) const
{
    // Removing const is harmless here, as the other find changes nothing and its result becomes
    // const again on return.
    return const_cast<TSavedReturnsIndex*>(this)->find(name);
}

void TSavedReturnsIndex::LoadFromText(const QString& text)
{
    m_sections.clear();
    Section* current = nullptr;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2);
            // A section header that appears a second time continues the first section, so names
            // stay unique, ignoring case.
            current = find(name);
            if (!current) {
                m_sections.push_back({name, {}});
                // Fetched again after push_back, since growth of the vector may move the sections.
                current = &m_sections.back();
            }
            continue;
        }
        // Lines before the first section header belong nowhere and are dropped.
        if (!current)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // Only the first "=" splits: "a=b=c" gives key "a" and value "b=c". A line without one
        // becomes a key with an empty value, and Text() then writes it with an "=" at the end.
        current->lines.emplace_back(eq < 0 ? line : line.left(eq), eq < 0 ? QString() : line.mid(eq + 1));
    }
}

QString TSavedReturnsIndex::Text() const
{
    QString text;
    for (const Section& s : m_sections) {
        text += u'[' + s.name + QStringLiteral("]\r\n");
        for (const auto& [k, v] : s.lines)
            text += k + u'=' + v + QStringLiteral("\r\n");
        // The blank line only separates sections for a reader; LoadFromText skips it.
        text += QStringLiteral("\r\n");
    }
    return text;
}

bool TSavedReturnsIndex::Load(const QString& fileName)
{
    // Remembered before the file is opened, so after a failed Load the empty index can still be
    // saved under this name and so create the file.
    m_fileName = fileName;
    m_sections.clear();
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    LoadFromText(decodeText(f.readAll()));
    return true;
}

bool TSavedReturnsIndex::Save(QString* error) const
{
    // An index filled only by LoadFromText has no file name; this answers false and leaves *error
    // untouched.
    if (m_fileName.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    // Code page 1250 as before while it holds every name; a name it lacks
    // ("Ørsted", Cyrillic) makes the file UTF-8 with its mark, read back whole.
    const QString text = Text();
    const QByteArray bytes = isCp1250Encodable(text) ? toCp1250(text) : encodeText(text, TextEncoding::Utf8, true);
    QString why;
    if (SafeWriteFile(m_fileName, bytes, &why))
        return true;
    if (error)
        *error = QStringLiteral("Nie można zapisać spisu zapisanych zeznań %1: %2").arg(m_fileName, why);
    return false;
}

QString TSavedReturnsIndex::ReadString(const QString& section, const QString& key, const QString& def) const
{
    if (const Section* s = find(section))
        for (const auto& [k, v] : s->lines)
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                return v;
    return def;
}

void TSavedReturnsIndex::WriteString(const QString& section, const QString& key, const QString& value)
{
    Section* s = find(section);
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    for (auto& [k, v] : s->lines)
        if (k.compare(key, Qt::CaseInsensitive) == 0) {
            // Changed in place, so the line keeps its position; a new key goes to the end of its
            // section.
            v = value;
            return;
        }
    s->lines.emplace_back(key, value);
}

void TSavedReturnsIndex::DeleteKey(const QString& section, const QString& key)
{
    if (Section* s = find(section))
        for (auto it = s->lines.begin(); it != s->lines.end(); ++it)
            if (it->first.compare(key, Qt::CaseInsensitive) == 0) {
                s->lines.erase(it);
                // erase makes the iterator invalid, so the loop must not go on. Only the first
                // line with the key is removed.
                return;
            }
}

void TSavedReturnsIndex::EraseSection(const QString& section)
{
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it)
        if (it->name.compare(section, Qt::CaseInsensitive) == 0) {
            m_sections.erase(it);
            return;
        }
}

bool TSavedReturnsIndex::SectionExists(const QString& section) const
{
    return find(section) != nullptr;
}

QStringList TSavedReturnsIndex::ReadSectionValues(const QString& section) const
{
    QStringList out;
    if (const Section* s = find(section))
        for (const auto& [k, v] : s->lines)
            out << k + u'=' + v;
    // Loaded keys never contain "=", so callers can cut a line at its first "=" to get the key
    // back.
    return out;
}

QStringList TSavedReturnsIndex::Sections() const
{
    QStringList out;
    for (const Section& s : m_sections)
        out << s.name;
    return out;
}

// --- entries of data files ---

void AddIndexEntries(const QString& folder, TSavedReturnsIndex& index, const QString& fileName, QStringList* keys,
                     const QString&)
{
    const QString relPath = relativePath(folder, fileName);
    const QString description = QFileInfo(fileName).completeBaseName();
    try {
        TF3IFile container(fileName, false);
        // A container that reports an error on opening leaves the index unchanged.
        if (container.Err() != 0)
            return;
        container.First();
        while (!container.Eof()) {
            QStringList lines;
            QByteArray id;
            // A block that cannot be read ends the work on this file, but entries from the blocks
            // before it stay in the index.
            if (!container.LoadBlock(lines, id))
                return;
            QString symbol;
            QHash<QString, QString> boxes;
            bool inBoxes = false;
            for (const QString& line : lines) {
                // Checked ahead of the section test, so the symbol is found wherever it stands in
                // the block; if it occurs more than once, the last one counts.
                if (line.startsWith(QLatin1String("ProjectSymbol="), Qt::CaseInsensitive))
                    symbol = line.mid(14).trimmed();
                if (line.startsWith(u'[')) {
                    // Any other section header ends the box section.
                    inBoxes = line.compare(QLatin1String("[FormulData]"), Qt::CaseInsensitive) == 0;
                    continue;
                }
                if (!inBoxes)
                    continue;
                const qsizetype eq = line.indexOf(u'=');
                if (eq <= 0)
                    continue;
                const QString box = line.left(eq);
                // The first line of a box wins, and of its saved items only the first is used,
                // with its line breaks decoded.
                if (!boxes.contains(box))
                    boxes.insert(box, DecodeLineBreaks(SplitSavedItems(line.mid(eq + 1)).value(0)));
            }
            const IndexedForm* form = formOf(symbol);
            if (!form)
                continue;
            addPerson(index, boxes, form->taxpayer, false, relPath, description, keys);
            if (form->spouse.id != 0)
                addPerson(index, boxes, form->spouse, true, relPath, description, keys);
        }
    } catch (const Exception&) {
        // What was read so far stays.
    }
}

void RemoveIndexEntries(const QString& folder, TSavedReturnsIndex& index, const QString& fileName)
{
    // Escaped just as addPerson stored it; the plain path would miss entries whose name holds "=".
    const QString relPath = IndexEscape(relativePath(folder, fileName));
    // A copy of the lines, so taxpayers can be deleted from the index inside the loop.
    const QStringList taxpayers = index.ReadSectionValues(kTaxpayers);
    for (const QString& line : taxpayers) {
        const QString key = line.left(line.indexOf(u'='));
        const QString section = sectionOf(key);
        // The control character stands for "no such key", which tells a missing entry from one
        // stored with an empty value.
        if (index.ReadString(section, relPath, QStringLiteral("\x01")) == QLatin1String("\x01"))
            continue;
        index.DeleteKey(section, relPath);
        // The section has just lost its last file, so it and the taxpayer's line in the list go
        // together.
        if (index.ReadSectionValues(section).isEmpty()) {
            index.EraseSection(section);
            index.DeleteKey(kTaxpayers, key);
        }
    }
}

bool UpdateIndexEntry(const QString& folder, const QString& fileName, const QString& appName, QString* error)
{
    TSavedReturnsIndex index;
    index.Load(IndexFileName(folder, appName));
    // The old entries go first, because the saved file may now name other persons and their lines
    // would otherwise remain. The result of Load is not needed: with no index yet, the work starts
    // from an empty one.
    RemoveIndexEntries(folder, index, fileName);
    AddIndexEntries(folder, index, fileName, nullptr, appName);
    return index.Save(error);
}

bool DeleteSavedReturn(const QString& folder, const QString& fileName, int year)
{
    TSavedReturnsIndex index;
    index.Load(IndexFileName(folder, SavedReturnsAppName(year)));
    RemoveIndexEntries(folder, index, fileName);
    index.Save();
    // The index is written before the file is removed. The answer concerns the data file alone,
    // and a file that is already gone counts as deleted.
    return !QFileInfo::exists(fileName) || QFile::remove(fileName);
}

void SynchronizeIndex(const QString& mainDir, const QString& path, const QString& appName, bool clear,
                      const std::function<bool(const QString& file)>& progress)
{
    // The index lies in mainDir, and paths are stored relative to it; path only says where to
    // search.
    TSavedReturnsIndex index;
    index.Load(IndexFileName(mainDir, appName));
    if (clear)
        index.Clear();
    QString ext = appName;
    // Application name "ZEZNIK2014NG" gives the search mask "*.ZEZNIK2014NG".
    if (!ext.startsWith(u'.'))
        ext.prepend(u'.');
    QStringList files;
    FindFilesRecursive(u'*' + ext, path, files);
    QStringList keys;
    for (const QString& file : files) {
        // A file may have vanished since the search, and progress is then not asked about it.
        if (!QFileInfo::exists(file))
            continue;
        if (progress && progress(file))
            break;
        AddIndexEntries(mainDir, index, file, &keys, appName);
    }
    const QStringList taxpayers = index.ReadSectionValues(kTaxpayers);
    // Taxpayers whose key was not written in this run leave the list. After a clear there is
    // nothing to drop, since each key written was also put into keys.
    for (const QString& line : taxpayers) {
        const QString key = line.left(line.indexOf(u'='));
        if (!keys.contains(key))
            index.DeleteKey(kTaxpayers, key);
    }
    index.WriteString(QStringLiteral("param"), QStringLiteral("ver"), QStringLiteral("1"));
    index.Save();
}

QList<int> FilterIndexLines(const QStringList& lines, const QString& search)
{
    QList<int> out;
    const QString needle = search.toUpper();
    for (int i = 0; i < lines.size(); ++i) {
        QString hay = lines[i].toUpper();
        // "Kowalski Jan 123" is compared as "KOWALSKIJAN123", so the search text "kowalskijan"
        // finds it.
        for (QChar c : {u' ', u'"', u',', u'.', u'/', u'`'})
            hay.remove(c);
        // An empty search text keeps every line. The indexes refer to the list passed in and come
        // out in ascending order.
        if (needle.isEmpty() || hay.contains(needle))
            out << i;
    }
    return out;
}

} // namespace orv
