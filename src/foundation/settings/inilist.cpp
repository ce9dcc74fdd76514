/*
 * Keeps an INI file in memory as sections found by upper-case name, each with its lines and an
 * index from upper-case key to line number. Loading decodes the bytes and parses them line by
 * line; edits change the lines and set bylaZmiana; Zapisz joins the lines again and writes them
 * only when that mark is set. Lookups ignore letter case, while headers and lines keep the case
 * they were written in.
 */
#include "foundation/settings/inilist.h"

#include "foundation/settings/iniio.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace orv {

namespace {

QString upper(const QString& s)
{
    return s.toUpper();
}

// In file text, white space may precede the bracket; in a list of strings the bracket must come
// first. So "  [Dane]" opens a section in the former and is an ordinary line in the latter.
bool isHeader(const QString& line, bool headerAnywhere)
{
    if (!headerAnywhere)
        return line.startsWith(QLatin1Char('['));
    for (QChar c : line) {
        if (c == QLatin1Char('['))
            return true;
        if (!c.isSpace())
            return false;
    }
    return false;
}

QString headerName(const QString& header)
{
    return header.size() >= 2 ? header.mid(1, header.size() - 2) : QString();
}

// A missing file gives an invalid time, which differs from any real one, so Aktualizuj also
// notices a file that appears or goes.
QDateTime modificationTime(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

} // namespace

// Returns the index of the stored line. A known key is replaced in place, so the last value wins
// and the order holds: adding "A=3" to "a=1", "b=2" gives "A=3", "b=2" and returns 0. Lines with
// an empty name are appended unindexed, so repeats of them survive.
int tDaneSekcji::Add(const QString& line)
{
    const QString name = upper(NameOfPair(line));
    const auto it = klucze.constFind(name);
    if (it != klucze.constEnd()) {
        lines[it.value()] = line;
        return it.value();
    }
    lines.append(line);
    const int index = static_cast<int>(lines.size() - 1);
    if (!name.isEmpty())
        klucze.insert(name, index);
    return index;
}

int tDaneSekcji::IndexOfKey(const QString& name) const
{
    return klucze.value(upper(name), -1);
}

tListaIni::tListaIni(const QString& fileName, const QStringList* strings, int p)
    : param(p), m_fileName(fileName)
{
    if (strings)
        LoadFromStrings(*strings);
    else
        Wczytaj(true);
}

void tListaIni::setNewFileEncoding(TextEncoding encoding, bool withBom)
{
    // Once the encoding comes from a file that was read or written, it stays, so an existing file
    // is not converted by a setting meant for new ones.
    if (m_encodingFromFile)
        return;
    m_encoding = encoding;
    m_withBom = withBom;
}

void tListaIni::DropSections()
{
    // Leaves bylaZmiana alone; a caller for whom this is a real edit has to set it.
    sekcje.clear();
}

void tListaIni::parse(const QString& text, bool headerAnywhere)
{
    // The pair stands first in the pattern so that CR LF is taken as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    tDaneSekcji* current = nullptr;
    bool skipping = false;
    for (const QString& line : text.split(lineBreak)) {
        if (isHeader(line, headerAnywhere)) {
            const QString header = line.trimmed();
            const QString key = upper(headerName(header));
            // The first section of a name wins: after "[A]", "x=1", "[a]", "x=2" the value stays
            // 1. Within one section it is the other way round, as Add keeps the last value.
            if (sekcje.count(key)) {
                skipping = true;  // a repeated section is ignored with its lines
                continue;
            }
            auto made = std::make_unique<tDaneSekcji>();
            made->nazwa = header;
            current = made.get();
            sekcje.emplace(key, std::move(made));
            skipping = false;
            continue;
        }
        if (line.isEmpty() || skipping)
            continue;
        // Lines before the first header go into a section with an empty name and no header.
        if (!current) {
            auto made = std::make_unique<tDaneSekcji>();
            current = made.get();
            sekcje.emplace(QString(), std::move(made));
        }
        current->Add(line);
    }
}

void tListaIni::Wczytaj(bool first)
{
    sekcje.clear();
    if (m_fileName.isEmpty())
        return;
    QByteArray bytes;
    const IniReadResult result = readIniFile(m_fileName, bytes);
    // Only a file that disappeared during the wait sets this; one that was missing from the start
    // gives an empty store with noFile false.
    noFile = result == IniReadResult::Vanished;
    // Later reads leave both stamps alone; Aktualizuj, which also calls with false, sets them
    // itself.
    if (first) {
        dataIni = modificationTime(m_fileName);
        czasWczytania = QDateTime::currentDateTime();
    }
    if (result == IniReadResult::Read)
        LoadFromBytes(bytes);
}

void tListaIni::LoadFromBytes(const QByteArray& bytes)
{
    sekcje.clear();
    int bomLength = 0;
    // What is found here is what Zapisz writes back, so a file normally keeps its encoding and its
    // byte order mark.
    m_encoding = detectBom(bytes, &bomLength);
    m_withBom = bomLength > 0;
    m_encodingFromFile = true;
    parse(decodeText(bytes, TextEncoding::Cp1250), true);
}

QString tListaIni::Text() const
{
    QString text;
    for (const auto& [key, sec] : sekcje) {
        text += sec->nazwa;
        text += QLatin1String("\r\n");
        // Lines blanked by DeleteKey come out as empty lines and disappear at the next load,
        // because parse skips them.
        for (const QString& line : sec->lines) {
            text += line;
            text += QLatin1String("\r\n");
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

bool tListaIni::Zapisz(bool force)
{
    // True here means nothing had to be written now. With NoAutoWrite and no force, the changes
    // stay pending and bylaZmiana stays set.
    if (!bylaZmiana || m_fileName.isEmpty() || (!force && (param & iniflag::NoAutoWrite)))
        return true;
    // Spares the disk an empty file when sections were made and erased again before the first
    // save.
    if (sekcje.empty() && !QFileInfo::exists(m_fileName)) {
        bylaZmiana = false;
        return true;
    }
    const QString text = Text();
    TextEncoding encoding = m_encoding;
    bool withBom = m_withBom;
    // Text that does not fit Cp1250 goes out as UTF-8, with the mark that lets detectBom recognise
    // it on the next load. The choice is held in locals and reaches the members only after a write
    // under the real name.
    if (encoding == TextEncoding::Cp1250 && !isCp1250Encodable(text)) {
        encoding = TextEncoding::Utf8;
        withBom = true;
    }
    czasWczytania = QDateTime::currentDateTime();
    // Marked saved first: after the fallback the content counts as saved too.
    bylaZmiana = false;
    bool written = false;
    try {
        written = writeIniFile(m_fileName, encodeText(text, encoding, withBom));
    } catch (...) {
        bylaZmiana = true;  // nothing was saved anywhere
        throw;
    }
    if (written) {
        m_encoding = encoding;
        m_withBom = withBom;
        m_encodingFromFile = true;
        // Records the time of our own write, so Aktualizuj does not take it for a change made by
        // another program.
        dataIni = modificationTime(m_fileName);
    }
    return written;
}

void tListaIni::Aktualizuj()
{
    // Unsaved edits take precedence over whatever is on disk.
    if (bylaZmiana || m_fileName.isEmpty())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // Limits disk checks: 400 ms after the last one the call returns here, after 1500 ms it looks
    // again.
    if (czasWczytania.isValid() && czasWczytania.msecsTo(now) <= 1000)
        return;
    // Taken before the re-read, so a change made while reading still shows as a difference at the
    // next check.
    const QDateTime onDisk = modificationTime(m_fileName);
    if (onDisk != dataIni) {
        Wczytaj(false);
        dataIni = onDisk;
    }
    czasWczytania = now;
}

void tListaIni::LoadFromStrings(const QStringList& strings)
{
    sekcje.clear();
    parse(strings.join(QLatin1Char('\n')), false);
}

void tListaIni::SaveToStrings(QStringList& strings) const
{
    for (const auto& [key, sec] : sekcje) {
        if (!sec->nazwa.isEmpty())
            strings.append(sec->nazwa);
        strings.append(sec->lines);
    }
}

tDaneSekcji* tListaIni::section(const QString& sekcja) const
{
    const auto it = sekcje.find(upper(sekcja));
    return it == sekcje.end() ? nullptr : it->second.get();
}

tDaneSekcji& tListaIni::sectionForWrite(const QString& sekcja)
{
    if (tDaneSekcji* s = section(sekcja))
        return *s;
    auto made = std::make_unique<tDaneSekcji>();
    made->nazwa = QLatin1Char('[') + sekcja + QLatin1Char(']');
    // Stays valid after the move below, since only the pointer changes hands and the object does
    // not.
    tDaneSekcji& ref = *made;
    sekcje.emplace(upper(sekcja), std::move(made));
    // A new section is a change even while it has no lines, so ClearSection on an unknown name
    // also leads to a write.
    bylaZmiana = true;
    return ref;
}

QString tListaIni::ReadString(const QString& sekcja, const QString& klucz, const QString& defValue)
{
    noKey = true;
    if (klucz.isEmpty())
        return defValue;
    const tDaneSekcji* s = section(sekcja);
    noSection = s == nullptr;
    if (!s)
        return defValue;
    const int index = s->IndexOfKey(klucz);
    if (index < 0)
        return defValue;
    noKey = false;
    return ValueOfPair(s->lines[index]);
}

void tListaIni::WriteString(const QString& sekcja, const QString& klucz, const QString& wartosc)
{
    if (klucz.isEmpty())
        return;
    tDaneSekcji& s = sectionForWrite(sekcja);
    const QString line = klucz + QLatin1Char('=') + wartosc;
    const int index = s.IndexOfKey(klucz);
    // The whole line is compared, key included. Writing the same text again leaves the file alone,
    // but "A=1" over "a=1" counts as a change.
    if (index >= 0 && s.lines[index] == line)
        return;
    s.Add(line);
    bylaZmiana = true;
}

void tListaIni::DeleteKey(const QString& sekcja, const QString& klucz)
{
    tDaneSekcji* s = section(sekcja);
    if (!s)
        return;
    const int index = s->IndexOfKey(klucz);
    if (index < 0)
        return;
    s->klucze.remove(upper(klucz));
    // Blanked rather than removed, because klucze holds line numbers: with keys a, b, c, taking
    // out b's line would leave c pointing one too far.
    s->lines[index].clear();
    bylaZmiana = true;
}

void tListaIni::EraseSection(const QString& sekcja)
{
    if (sekcje.erase(upper(sekcja)) > 0)
        bylaZmiana = true;
}

void tListaIni::ClearSection(const QString& sekcja)
{
    // Erasing and making it again leaves an empty section whose header has the letter case given
    // here.
    EraseSection(sekcja);
    sectionForWrite(sekcja);
}

void tListaIni::RenameSection(const QString& sekcjaOld, const QString& sekcjaNew)
{
    if (sekcjaOld == sekcjaNew)
        return;
    const auto oldIt = sekcje.find(upper(sekcjaOld));
    if (oldIt == sekcje.end())
        return;
    const QString newKey = upper(sekcjaNew);
    const auto newIt = sekcje.find(newKey);
    if (newIt == sekcje.end() || newIt == oldIt) {
        // A new name, or the same name in another letter case.
        std::unique_ptr<tDaneSekcji> moved = std::move(oldIt->second);
        // Erased before the insert, because when only the letter case differs both keys are equal
        // and emplace would refuse the second. The content was moved out beforehand, so it
        // survives.
        sekcje.erase(oldIt);
        moved->nazwa = QLatin1Char('[') + sekcjaNew + QLatin1Char(']');
        sekcje.emplace(newKey, std::move(moved));
    } else {
        // The target exists, so the two are merged and the old section's lines win: "x=1" renamed
        // onto a section with "x=2" leaves 1. Blanked lines are not carried over.
        for (const QString& line : oldIt->second->lines)
            if (!line.isEmpty())
                newIt->second->Add(line);
        sekcje.erase(oldIt);
    }
    bylaZmiana = true;
}

void tListaIni::ReadSections(QStringList& strings) const
{
    for (const auto& [key, sec] : sekcje)
        strings.append(headerName(sec->nazwa));
}

void tListaIni::FindSections(const QString& ident, QStringList& strings) const
{
    for (const auto& [key, sec] : sekcje)
        if (sec->IndexOfKey(ident) >= 0)
            strings.append(headerName(sec->nazwa));
}

void tListaIni::ReadSection(const QString& sekcja, QStringList& strings) const
{
    if (const tDaneSekcji* s = section(sekcja))
        for (const QString& line : s->lines)
            if (const QString name = NameOfPair(line); !name.isEmpty())
                strings.append(name);
}

void tListaIni::ReadValues(const QString& sekcja, QStringList& strings) const
{
    if (const tDaneSekcji* s = section(sekcja))
        for (const QString& line : s->lines)
            if (line.contains(QLatin1Char('=')))
                strings.append(ValueOfPair(line));
}

void tListaIni::ReadSectionValues(const QString& sekcja, QStringList& strings) const
{
    if (const tDaneSekcji* s = section(sekcja))
        for (const QString& line : s->lines)
            if (!line.isEmpty())
                strings.append(line);
}

// Merges rather than replaces: keys not named in strings keep their values, and lines with an
// empty name are skipped by WriteString.
void tListaIni::WriteSectionValues(const QString& sekcja, const QStringList& strings)
{
    for (const QString& line : strings)
        WriteString(sekcja, NameOfPair(line), ValueOfPair(line));
}

QString tListaIni::LineSection(const QString& sekcja, int index) const
{
    const tDaneSekcji* s = section(sekcja);
    if (!s || index < 0 || index >= s->lines.size())
        return QString();
    return s->lines[index];
}

// Counts blanked and unnamed lines too, which makes it the right upper bound for LineSection but
// not a number of keys.
int tListaIni::SectionCount(const QString& sekcja) const
{
    const tDaneSekcji* s = section(sekcja);
    return s ? static_cast<int>(s->lines.size()) : 0;
}

} // namespace orv
