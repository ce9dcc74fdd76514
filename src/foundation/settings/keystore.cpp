/*
 * Stores settings under backslash-separated key paths as sections of one INI file, optionally
 * below a root key. Names and values that would break the line format are escaped on the way in
 * and decoded on the way out. When the file's folder is neither there nor created, no store is
 * opened: reads then give defaults, while writes and deletions merely leave a mark that makes
 * UpdateFile throw.
 */
#include "foundation/settings/keystore.h"

#include "foundation/errors/errors.h"
#include "foundation/settings/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace orv {

namespace {

// As the first character of a stored text it tells Decode that the rest is percent-encoded.
constexpr QChar kEscape = QChar(0x0001);

// A CR or LF would split the entry into two lines. The escape character counts as well, otherwise
// a plain text starting with it would be decoded on reading.
bool needsEscape(const QString& text)
{
    for (QChar c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == kEscape)
            return true;
    return false;
}

// Percent-encoding yields pure ASCII, so the Latin-1 conversions here and in Decode lose nothing.
// The name "a=b" is stored as the escape character and "a%3Db".
QString escape(const QString& text)
{
    return kEscape + QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString stripSlash(const QString& section)
{
    QString s = section;
    while (s.endsWith(QLatin1Char('\\')))
        s.chop(1);
    return s;
}

} // namespace

QString TKeyStoreIniFile::EncodeName(const QString& name)
{
    // In a name "=" would end it too early, and a leading "[", even after blanks, would turn the
    // line into a section header. Values stand behind the first "=", so EncodeValue need not test
    // for either.
    const bool risky = needsEscape(name) || name.contains(QLatin1Char('='))
                       || name.trimmed().startsWith(QLatin1Char('['));
    return risky ? escape(name) : name;
}

QString TKeyStoreIniFile::EncodeValue(const QString& value)
{
    return needsEscape(value) ? escape(value) : value;
}

QString TKeyStoreIniFile::Decode(const QString& stored)
{
    // Text without the mark is returned untouched, so a plain "100%" or "%41" keeps its percent
    // sign.
    if (!stored.startsWith(kEscape))
        return stored;
    return QUrl::fromPercentEncoding(stored.mid(1).toLatin1());
}

TKeyStoreIniFile::TKeyStoreIniFile(const QString& path, const QString& rootKey, bool toWrite,
                                   TextEncoding newFileEncoding, bool newFileBom)
    : m_path(path), m_rootKey(stripSlash(rootKey))
{
    if (path.isEmpty())
        return;
    const QString folder = QFileInfo(path).absolutePath();
    // A missing folder is created just when toWrite is set; otherwise m_ini stays null, and the
    // other methods test for that.
    if (!QFileInfo(folder).isDir() && !(toWrite && QDir().mkpath(folder)))
        return;
    // Flag 8: only UpdateFile writes, never the closing of the handle.
    m_ini = std::make_unique<TIniFile>(path, iniflag::NoAutoWrite);
    m_ini->SetNewFileEncoding(newFileEncoding, newFileBom);
}

TKeyStoreIniFile::~TKeyStoreIniFile() = default;

// With root "R", section "View\" gives "R\View" and an empty section gives "R". Without a root the
// section passes as given, trailing backslashes included.
QString TKeyStoreIniFile::keyPath(const QString& section) const
{
    if (m_rootKey.isEmpty())
        return section;
    const QString s = stripSlash(section);
    return s.isEmpty() ? m_rootKey : m_rootKey + QLatin1Char('\\') + s;
}

QString TKeyStoreIniFile::ReadString(const QString& section, const QString& ident, const QString& defValue)
{
    if (!m_ini)
        return defValue;
    // The default is kept out of this call: NoKey tells a missing key from an empty value, and the
    // default must be returned without decoding.
    const QString stored = m_ini->ReadString(keyPath(section), EncodeName(ident), QString());
    return m_ini->NoKey() ? defValue : Decode(stored);
}

void TKeyStoreIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    // Set even when there is no store, so that UpdateFile can report the lost write.
    m_written = true;
    if (m_ini)
        m_ini->WriteString(keyPath(section), EncodeName(ident), EncodeValue(value));
}

QStringList TKeyStoreIniFile::ReadSection(const QString& section)
{
    QStringList names;
    for (const auto& pair : ReadSectionPairs(section))
        names.append(pair.first);
    return names;
}

QList<QPair<QString, QString>> TKeyStoreIniFile::ReadSectionPairs(const QString& section)
{
    QList<QPair<QString, QString>> pairs;
    if (!m_ini)
        return pairs;
    QStringList lines;
    m_ini->ReadSectionValues(keyPath(section), lines);
    // The line is split before decoding, since an escaped "=" is still "%3D" here and cannot be
    // taken for the separator. Lines without "=" are left out.
    for (const QString& line : lines)
        if (line.contains(QLatin1Char('=')))
            pairs.append({Decode(NameOfPair(line)), Decode(ValueOfPair(line))});
    return pairs;
}

void TKeyStoreIniFile::EraseSection(const QString& section)
{
    m_written = true;
    if (!m_ini)
        return;
    const QString key = stripSlash(keyPath(section));
    // The closing backslash limits the match to real subkeys: erasing "R\A" also takes "R\A\B" but
    // leaves "R\AB".
    const QString below = key + QLatin1Char('\\');
    // A section without a name is the root key itself: its own values go,
    // never the whole store below it.
    const bool rootItself = !m_rootKey.isEmpty() && stripSlash(section).isEmpty();
    QStringList names;
    // The names are collected first because the loop removes sections. Comparison uses the
    // stripped name, while EraseSection gets the name as the file has it.
    m_ini->ReadSections(names);
    for (const QString& name : names) {
        const QString n = stripSlash(name);
        if (n.compare(key, Qt::CaseInsensitive) == 0 || (!rootItself && n.startsWith(below, Qt::CaseInsensitive)))
            m_ini->EraseSection(name);
    }
}

void TKeyStoreIniFile::DeleteKey(const QString& section, const QString& ident)
{
    m_written = true;
    if (m_ini)
        m_ini->DeleteKey(keyPath(section), EncodeName(ident));
}

void TKeyStoreIniFile::UpdateFile()
{
    // Without a store, a use that just read settings ends quietly; an earlier write or deletion
    // makes this throw.
    if (!m_ini) {
        if (m_written)
            throw Exception(QStringLiteral("Nie można zapisać ustawień: nie można utworzyć folderu pliku ") + m_path);
        return;
    }
    if (!m_ini->Flush())
        throw Exception(QStringLiteral("Ustawienia nie zostały zapisane w pliku ") + m_path
                        + QStringLiteral(" - zapisano je pod nazwą tymczasową."));
}

} // namespace orv
