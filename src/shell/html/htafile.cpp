/*
 * Reads an HTA archive held wholly in memory: the mark "HTA01", the entries' bytes, a text
 * directory and six digits giving the directory's length. Loading unwraps an optional F3I
 * container, then fills FList with the "name=offset,length" lines and FIndex with upper-cased
 * names pointing into FList. Offsets count from the start of FStream, mark included, so the three
 * must change together. Lookups go through findValue, and the bytes are cut out only when an entry
 * is asked for.
 */
#include "shell/html/htafile.h"

#include "foundation/errors/errors.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/text/textcodec.h"

#include <QBuffer>
#include <QFile>

namespace orv {

namespace {

const char kReadError[] = "Wystapił błąd odczytu tekstu pomocy.";

[[noreturn]] void readError()
{
    throw Exception(QString::fromUtf8(kReadError));
}

[[noreturn]] void notFound(const QString& name)
{
    throw Exception(QStringLiteral("Nie odnaleziono danych %1.").arg(name));
}

bool isF3I(const QByteArray& bytes)
{
    // The literal is split because a hex escape takes every hex digit after it, and "F3" would be
    // read as part of the last one.
    return bytes.size() >= 6 && bytes.startsWith(QByteArray("\xFF\xFF\xFF" "F3I", 6));
}

QString underscoreBeforeDot(const QString& name)
{
    // Inserts at the first dot: "a.htm" becomes "a_.htm". A name without a dot gives an empty
    // string, which findValue skips.
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return {};
    QString s = name;
    s.insert(dot, u'_');
    return s;
}

bool toNumber(const QString& text, qint64& value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

QString HTAEntryText(const QByteArray& bytes)
{
    return decodeText(bytes);
}

QString tHTAFile::NormalizeName(const QString& name)
{
    // For example, "dir/my%20page.htm" becomes "DIR\MY PAGE.HTM".
    QString s = name;
    s.replace(u'/', u'\\');
    s.replace(QStringLiteral("%20"), QStringLiteral(" "));
    return s.toUpper();
}

void tHTAFile::Clear()
{
    FStream.clear();
    FList.clear();
    FIndex.clear();
    FFileName.clear();
    FLoaded = false;
}

// Bytes without the F3I mark come back unchanged; no value means the mark was there but no block
// could be loaded.
std::optional<QByteArray> UnwrapF3IBlock(const QByteArray& bytes)
{
    if (!isF3I(bytes))
        return bytes;
    // QBuffer needs an array it may modify, and this copy must outlive the container that reads
    // from it.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    try {
        TF3IFile container(&buffer, false);
        QByteArray data;
        QByteArray id;
        if (container.LoadBlock(data, id))
            return data;
    } catch (const Exception&) {
    }
    return std::nullopt;
}

void tHTAFile::unwrap(const QByteArray& bytes)
{
    std::optional<QByteArray> data = UnwrapF3IBlock(bytes);
    if (!data)
        readError();
    FStream = std::move(*data);
}

void tHTAFile::LoadFromBytes(const QByteArray& bytes)
{
    FStream.clear();
    FList.clear();
    FIndex.clear();
    FLoaded = false;
    try {
        unwrap(bytes);
        if (FStream.size() < 5 || !FStream.startsWith("HTA01"))
            readError();
        // The mark (5) and the length digits (6) need 11 bytes; without this test the trailer
        // could overlap the mark.
        if (FStream.size() < 11)
            readError();
        qint64 dirLength = 0;
        const QByteArray trailer = FStream.right(6);
        for (char c : trailer)
            if (c < '0' || c > '9')
                readError();
        dirLength = trailer.toLongLong();
        // The directory may not reach into the mark. With 100 bytes and the trailer "000020", it
        // starts at 100 - 6 - 20 = 74.
        if (dirLength > FStream.size() - 6 - 5)
            readError();
        const QByteArray dir = FStream.mid(FStream.size() - 6 - dirLength, dirLength);
        const QString text = fromCp1250(dir);
        for (QString line : text.split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.isEmpty())
                continue;
            const qsizetype eq = line.indexOf(u'=');
            const QString key = (eq < 0 ? line : line.left(eq)).toUpper();
            // The first of several equal names wins. The position is taken before the line is
            // appended, so it is that line's own index.
            if (!FIndex.contains(key))
                FIndex.insert(key, int(FList.size()));
            FList << line;
        }
    } catch (const Exception&) {
        // A failed load leaves the archive empty and not loaded, never half filled.
        FStream.clear();
        FList.clear();
        FIndex.clear();
        throw;
    }
    FLoaded = true;
}

void tHTAFile::LoadFromStream(QIODevice* stream)
{
    if (!stream)
        return;
    // Reads from the start whatever the current position, so the device must be seekable.
    stream->seek(0);
    LoadFromBytes(stream->readAll());
}

void tHTAFile::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        notFound(fileName);
    LoadFromStream(&file);
}

std::optional<QString> tHTAFile::findValue(const QString& requested, QString* shownName) const
{
    const QString normalised = NormalizeName(requested);
    // Re-decoded before upper-casing: upper case would change the bytes.
    const QString redecoded = NormalizeName(QString::fromUtf8(toCp1250(requested)));
    if (shownName)
        *shownName = redecoded;
    const QString tries[] = {normalised, redecoded, underscoreBeforeDot(normalised), underscoreBeforeDot(redecoded)};
    for (const QString& name : tries) {
        if (name.isEmpty())
            continue;
        const auto it = FIndex.constFind(name);
        if (it != FIndex.constEnd()) {
            const QString& line = FList[*it];
            const qsizetype eq = line.indexOf(u'=');
            // An empty value is still a find, so Contains answers true for a line without "=",
            // while CopyToStream reports a read error for it.
            return eq < 0 ? QString() : line.mid(eq + 1);
        }
    }
    return std::nullopt;
}

bool tHTAFile::Contains(const QString& fileName) const
{
    if (!FLoaded || fileName.isEmpty())
        return false;
    return findValue(fileName, nullptr).has_value();
}

// Appends to out and keeps what is already there. Does nothing for an empty name or an archive not
// loaded; throws for an unknown name or a bad range.
void tHTAFile::CopyToStream(QByteArray& out, const QString& fileName) const
{
    if (fileName.isEmpty() || !FLoaded)
        return;
    QString shown;
    const std::optional<QString> found = findValue(fileName, &shown);
    if (!found)
        notFound(shown);
    const QString& value = *found;
    const qsizetype comma = value.indexOf(u',');
    qint64 offset = 0;
    qint64 length = 0;
    if (comma < 0 || !toNumber(value.left(comma), offset) || !toNumber(value.mid(comma + 1), length))
        readError();
    // Subtracting avoids the overflow that offset + length could cause. With 100 bytes and offset
    // 90, a length of 20 fails because only 10 remain.
    if (offset < 0 || length < 0 || offset > FStream.size() || length > FStream.size() - offset)
        readError();
    const QByteArray bytes = FStream.mid(offset, length);
    // Entries marked as UTF-8 lose the mark and are converted, so they leave here in code page
    // 1250; others are copied as stored.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        out += toCp1250(QString::fromUtf8(bytes.mid(3)));
    else
        out += bytes;
}

// Turns errors into an empty array, so an absent entry and one of length 0 look alike; Contains
// tells them apart.
QByteArray tHTAFile::Entry(const QString& fileName) const
{
    QByteArray out;
    try {
        CopyToStream(out, fileName);
    } catch (const Exception&) {
        return {};
    }
    return out;
}

void tHTAFile::AddFromStream(const QByteArray& data, const QString& fileName)
{
    const QString key = fileName.toUpper();
    // An existing name keeps its old data.
    if (FIndex.contains(key))
        return;
    FIndex.insert(key, int(FList.size()));
    // The offset is the stream's size before the data is appended, so this line must come first:
    // after 20 bytes, the next entry starts at 20.
    FList << QStringLiteral("%1=%2,%3").arg(fileName).arg(FStream.size()).arg(data.size());
    FStream += data;
    FLoaded = true;
}

} // namespace orv
