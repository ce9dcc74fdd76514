/*
 * Forwards reads and writes of sections and keys to a tListaIni store, which is either shared by
 * file name through tPlikiIni or owned by the handle itself. Section names first pass through
 * sec(), which puts the selected sub-file prefix in front. Edits made through section names end in
 * changed(), which flushes at once when SaveChange is on; otherwise the text waits until the cache
 * closes the file's last use. Typed values are text conversions layered on ReadString and
 * WriteString.
 */
#include "foundation/settings/inifile.h"

#include "foundation/errors/errors.h"
#include "foundation/settings/inicache.h"
#include "foundation/text/numtext.h"
#include "foundation/settings/initext.h"
#include "foundation/platform/userprompts.h"

namespace orv {

namespace {
constexpr int kMaxFloatText = 40;
}

TIniFile::TIniFile(const QString& fileName, int param) : m_fileName(fileName)
{
    try {
        m_lista = tPlikiIni::Instance().OtworzPlik(fileName, nullptr, param | iniflag::Opener);
    } catch (const EAbort&) {
        // Passed on unwrapped, so a user who gives up waiting for a locked file ends the opening
        // quietly instead of getting an error text.
        throw;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Błąd otwarcia pliku: ") + fileName + QLatin1Char('\n') + e.message());
    }
    if (!m_lista)
        throw Exception(QStringLiteral("Błąd otwarcia pliku: ") + fileName);
}

std::unique_ptr<TIniFile> TIniFile::CreateEx(const QString& fileName, int param)
{
    return std::make_unique<TIniFile>(fileName, param);
}

std::unique_ptr<TIniFile> TIniFile::CreateStrings(const QStringList& strings, int param)
{
    // Plain new, because std::make_unique cannot reach the private default constructor.
    std::unique_ptr<TIniFile> ini(new TIniFile);
    // With strings given, the store parses them instead of reading a file. Its empty file name
    // makes Zapisz return true without writing, so Flush on such a handle does nothing.
    ini->m_own = std::make_unique<tListaIni>(QString(), &strings, param | iniflag::Discard);
    ini->m_lista = ini->m_own.get();
    return ini;
}

TIniFile::~TIniFile()
{
    // An own store was never entered in the cache, so there is no use to give back; m_own frees
    // it.
    if (m_own)
        return;
    try {
        tPlikiIni::Instance().ZamknijPlik(m_fileName);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        ShowMessageText(e.message(), mb::IconError);
    } catch (...) {
    }
}

// The forced save overrides NoAutoWrite, but a store without changes still returns true and writes
// nothing.
bool TIniFile::Flush()
{
    return m_lista->Zapisz(true);
}

void TIniFile::Reload()
{
    // The parsed sections are dropped and read again for all handles sharing the store, so edits
    // not yet written are lost.
    m_lista->Wczytaj(false);
}

// Called after the store has been edited. A Flush that throws therefore reaches the writer's
// caller with the new value already in memory.
void TIniFile::changed()
{
    if (SaveChange)
        Flush();
}

QString TIniFile::SubFileName() const
{
    return m_subFile.size() >= 2 ? m_subFile.mid(1, m_subFile.size() - 2) : QString();
}

void TIniFile::SelectSubFile(const QString& subFileName)
{
    // Upper case matters because ReadSections and FindSections compare the prefix
    // case-sensitively. "Stary" becomes "[STARY]", so section Dane is stored under the header
    // "[[STARY]Dane]".
    m_subFile = subFileName.isEmpty() ? QString() : QLatin1Char('[') + subFileName.toUpper() + QLatin1Char(']');
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& defValue)
{
    return m_lista->ReadString(sec(section), ident, defValue);
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    m_lista->WriteString(sec(section), ident, value);
    changed();
}

void TIniFile::DeleteKey(const QString& section, const QString& ident)
{
    m_lista->DeleteKey(sec(section), ident);
    changed();
}

void TIniFile::EraseSection(const QString& section)
{
    m_lista->EraseSection(sec(section));
    changed();
}

void TIniFile::ClearSection(const QString& section)
{
    m_lista->ClearSection(sec(section));
    changed();
}

void TIniFile::RenameSection(const QString& sectionOld, const QString& sectionNew)
{
    m_lista->RenameSection(sec(sectionOld), sec(sectionNew));
    changed();
}

bool TIniFile::SectionExists(const QString& section)
{
    ReadString(section, QStringLiteral("x"), QString());
    return !m_lista->noSection;
}

void TIniFile::ReadSection(const QString& section, QStringList& strings) const
{
    m_lista->ReadSection(sec(section), strings);
}

void TIniFile::ReadValues(const QString& section, QStringList& strings) const
{
    m_lista->ReadValues(sec(section), strings);
}

void TIniFile::ReadSectionValues(const QString& section, QStringList& strings) const
{
    m_lista->ReadSectionValues(sec(section), strings);
}

void TIniFile::WriteSectionValues(const QString& section, const QStringList& strings)
{
    m_lista->WriteSectionValues(sec(section), strings);
    changed();
}

QString TIniFile::LineSection(const QString& section, int index) const
{
    return m_lista->LineSection(sec(section), index);
}

int TIniFile::SectionCount(const QString& section) const
{
    return m_lista->SectionCount(sec(section));
}

// Appends to strings without clearing it. With a sub-file selected, only its sections are listed
// and the prefix is cut off, so the names can be passed straight back to this handle's methods.
void TIniFile::ReadSections(QStringList& strings) const
{
    if (m_subFile.isEmpty()) {
        m_lista->ReadSections(strings);
        return;
    }
    QStringList all;
    m_lista->ReadSections(all);
    for (const QString& name : all)
        if (name.startsWith(m_subFile, Qt::CaseSensitive))
            strings.append(name.mid(m_subFile.size()));
}

void TIniFile::FindSections(const QString& ident, QStringList& strings) const
{
    QStringList found;
    m_lista->FindSections(ident, found);
    for (const QString& name : found) {
        if (m_subFile.isEmpty())
            strings.append(name);
        else if (name.startsWith(m_subFile, Qt::CaseSensitive))
            strings.append(name.mid(m_subFile.size()));
    }
}

void TIniFile::CopySection(const QString& section, TIniFile* iniFileFrom, const QString& sectionFrom)
{
    TIniFile* from = iniFileFrom ? iniFileFrom : this;
    QStringList lines;
    // The lines are collected before anything is written, so copying within one store never walks
    // a list that is being changed. Each handle applies its own sub-file prefix. Keys that exist
    // only in the target stay.
    from->ReadSectionValues(sectionFrom.isEmpty() ? section : sectionFrom, lines);
    for (const QString& line : lines)
        m_lista->WriteString(sec(section), NameOfPair(line), ValueOfPair(line));
    changed();
}

void TIniFile::Clear()
{
    if (m_subFile.isEmpty()) {
        // DropSections does not mark a change, so the mark is set here, and only when there was
        // something to drop.
        if (!m_lista->sekcje.empty())
            m_lista->bylaZmiana = true;
        m_lista->DropSections();
    } else {
        // Names are gathered first because erasing changes the map being listed. They come back
        // without the prefix, and sec() restores it.
        QStringList names;
        ReadSections(names);
        for (const QString& name : names)
            m_lista->EraseSection(sec(name));
    }
    changed();
}

void TIniFile::GetStringList(QStringList& strings) const
{
    QStringList names;
    ReadSections(names);
    for (const QString& name : names) {
        if (!strings.isEmpty())
            strings.append(QString());
        // Headers carry the name without the sub-file prefix, unlike SaveToStrings, which gives
        // the whole store with its raw headers.
        strings.append(QLatin1Char('[') + name + QLatin1Char(']'));
        ReadSectionValues(name, strings);
    }
}

void TIniFile::LoadFromStrings(const QStringList& strings)
{
    // Replaces the whole store, including sections of other sub-files. It neither marks a change
    // nor calls changed(), so by itself it causes no write.
    m_lista->LoadFromStrings(strings);
}

void TIniFile::SaveToStrings(QStringList& strings) const
{
    m_lista->SaveToStrings(strings);
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int defValue)
{
    // "0x1F" needs no case of its own: the strict conversion reads "0x" as
    // hexadecimal and refuses a bare "0x".
    int value = 0;
    return StrictTextToInt(ReadString(section, ident, QString()), value) ? value : defValue;
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool defValue)
{
    // Any number other than 0 counts as true, so a stored 2 reads as true. Text that is not a
    // number gives defValue, carried through as 1 or 0.
    return ReadInteger(section, ident, defValue ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TIniFile::ReadFloat(const QString& section, const QString& ident, double defValue)
{
    const QString text = ReadString(section, ident, QString());
    double value = defValue;
    if (m_lista->noKey) {
        // The default passes through its stored text form (15 digits).
        iniParseFloat(iniScientificText(defValue), value);
        return value;
    }
    // Reached only when the key exists; unreadable text gives defValue at full precision, not in
    // its rounded text form.
    return iniParseFloat(text, value) ? value : defValue;
}

void TIniFile::WriteFloat(const QString& section, const QString& ident, double value, int dec)
{
    // With dec = 2, 3.14159 is stored as "3.14".
    const QString text = dec >= 0 ? QString::number(value, 'f', dec) : iniScientificText(value);
    WriteString(section, ident, text.left(kMaxFloatText));
}

void TIniFile::WriteRecord(const QString& section, const QString& ident, const QVariantList& values)
{
    WriteString(section, ident, iniRecordText(values));
}

// Fill values with defaults before the call, since an entry with no stored text is left as it was.
void TIniFile::ReadRecord(const QString& section, const QString& ident, const QList<RecordKind>& kinds,
                          QVariantList& values)
{
    if (kinds.size() != values.size())
        throw Exception(QStringLiteral("Niezgodna ilość parametrów"));
    iniRecordValues(ReadString(section, ident, QString()), kinds, values);
}

void TIniFile::LoadSubFile(TIniFile& iniFile, const QString& subName)
{
    QStringList names;
    iniFile.ReadSections(names);
    for (const QString& name : names) {
        QStringList lines;
        iniFile.ReadSectionValues(name, lines);
        // The full name is built here and written directly to the store, so this handle's own
        // selected sub-file is not added. For subName "Stary", section Dane lands in
        // "[STARY]Dane". Existing keys are overwritten, others kept, and changed() runs once at
        // the end.
        const QString target = QLatin1Char('[') + subName.toUpper() + QLatin1Char(']') + name;
        for (const QString& line : lines)
            m_lista->WriteString(target, NameOfPair(line), ValueOfPair(line));
    }
    changed();
}

void TIniFile::SaveSubFile(TIniFile& iniFile, const QString& subName)
{
    // The selection is borrowed for the copy. It is put back by assignment, because m_subFile
    // already holds its brackets and SelectSubFile would add a second pair.
    const QString former = m_subFile;
    SelectSubFile(subName);
    QStringList names;
    ReadSections(names);
    for (const QString& name : names) {
        QStringList lines;
        ReadSectionValues(name, lines);
        for (const QString& line : lines)
            iniFile.WriteString(name, NameOfPair(line), ValueOfPair(line));
    }
    m_subFile = former;
}

} // namespace orv
