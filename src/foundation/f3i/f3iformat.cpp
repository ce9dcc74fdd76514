/*
 * Builds and parses the text lines that frame a block container: file header, block headers and
 * trailer, together with the ids they carry and the byte scrambling of block contents. Builders
 * and parsers mirror each other field by field, with single spaces as separators, so a change on
 * one side must be matched on the other. The id checks refuse a space or line end, which would
 * shift the fields for the parser. Header parsers return a code, which errorText turns into the
 * message an EF3IError carries. The only state kept between calls is the pair of id counters.
 */
#include "foundation/f3i/f3iformat.h"

#include "foundation/dates/daynumber.h"

#include <QCoreApplication>
#include <QDateTime>

#include <atomic>
#include <cmath>
#include <limits>

namespace orv::f3i {

namespace {

// Atomic, so that threads making ids at the same time each draw a different number.
std::atomic<quint32> g_containerCounter{1};
std::atomic<quint32> g_blockCounter{1};

QByteArray versionText(const THeaderVersion& v)
{
    return QByteArray::number(v.A) + '.' + QByteArray::number(v.B) + '.' + QByteArray::number(v.C);
}

// Decimal digits only: the writer never produces a sign, blanks or hex.
bool parseDigits(QByteArrayView text, quint64 max, quint64& value)
{
    // Twenty digits is the length of the largest quint64; an empty field is refused rather than
    // read as zero.
    if (text.isEmpty() || text.size() > 20)
        return false;
    quint64 v = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
        const quint64 digit = quint64(ch - '0');
        // Tests v * 10 + digit > max without overflowing. With max 65535 and v 6553, a digit 5
        // passes since 65530 / 10 is 6553, while 6 fails since 65529 / 10 is 6552.
        if (v > (max - digit) / 10)
            return false;
        v = v * 10 + digit;
    }
    value = v;
    return true;
}

// "A.B.C" ended by a space, from pos; pos ends on that space.
int parseVersion(QByteArrayView line, qsizetype& pos, THeaderVersion& version)
{
    quint16* parts[3] = {&version.A, &version.B, &version.C};
    const char ends[3] = {'.', '.', ' '};
    for (int i = 0; i < 3; ++i) {
        const qsizetype end = line.indexOf(ends[i], pos);
        quint64 value = 0;
        if (end < 0 || !parseDigits(line.sliced(pos, end - pos), 0xFFFF, value))
            return BadVersionText;
        *parts[i] = quint16(value);
        pos = end + 1;
    }
    // The loop has stepped past the space; parseFileHeader expects to stand on it and takes the id
    // from the next byte.
    --pos;
    return NoError;
}

QByteArray newId(std::atomic<quint32>& counter)
{
    return idStamp() + QByteArray::number(counter.fetch_add(1));
}

QString latin1Id(const QByteArray& id)
{
    return QString::fromLatin1(id);
}

void checkIdCharacters(const QByteArray& id, const char* what)
{
    if (id.contains(' ') || id.contains('\n') || id.contains('\r'))
        throw EF3IBadId(QStringLiteral("Identyfikator %1 \"%2\" zawiera spację lub znak końca wiersza.")
                            .arg(QLatin1String(what), latin1Id(id)));
}

} // namespace

QString errorText(int code, const QString& fileName)
{
    switch (code) {
    case BadFileHeader:
        return QStringLiteral("Nieznany lub uszkodzony nagłówek pliku \"%1\" .").arg(fileName);
    case UnknownFormat:
        return QStringLiteral("Plik: \"%1\" ma nieznany format.").arg(fileName);
    case NoTrailer:
        return QStringLiteral("Uszkodzony plik %1 - brak poprawnego zakończenia pliku !").arg(fileName);
    case BadBlockHeader:
        return QStringLiteral("Nieznany lub uszkodzony nagłówek danych w pliku \"%1\" .").arg(fileName);
    case NotBlockHeader:
        return QStringLiteral("Nieznany format danych - uszkodzony plik \"%1\" ?").arg(fileName);
    case NewerVersion:
        return QStringLiteral("Plik \"%1\" został zapisany nowszą wersją programu i może być odczytany "
                              "tylko tamtą lub nowszą wersją !")
            .arg(fileName);
    case DamagedData:
        return QStringLiteral("Dane w pliku \"%1\" są uszkodzone !").arg(fileName);
    default:
        return {};
    }
}

EF3IError::EF3IError(int code, const QString& fileName, QByteArray idBlock)
    : Exception(errorText(code, fileName)), m_code(code), m_idBlock(std::move(idBlock))
{
}

QByteArray idStamp()
{
    // The process id stands for the module handle: fixed for the run.
    const qint64 handle = QCoreApplication::applicationPid();
    const double now = dayNumberFromDateTime(QDateTime::currentDateTime());
    // Ten decimals of the day number are kept as a whole number, so the id gets no decimal
    // separator.
    const auto stamp = static_cast<qint64>(std::llround(now * 1e10));
    return QByteArray::number(handle) + QByteArray::number(stamp);
}

QByteArray newContainerId()
{
    return newId(g_containerCounter);
}

QByteArray newBlockId()
{
    return newId(g_blockCounter);
}

QByteArray newBlockId(const QByteArray& stamp)
{
    return stamp + QByteArray::number(g_blockCounter.fetch_add(1));
}

QByteArray fileHeaderLine(const QByteArray& idFile)
{
    return kFileMark + "V_" + versionText(kFormatVersion) + ' ' + idFile + " \n";
}

QByteArray blockHeaderLine(const QByteArray& kind, const QByteArray& idBlock, qint64 size, quint32 crc)
{
    return kBlockMark + kind + "_V_" + versionText(kFormatVersion) + ' ' + idBlock + ' ' + QByteArray::number(size)
        + ' ' + QByteArray::number(crc) + " \n";
}

QByteArray trailer(qint64 blockCount)
{
    // Padding only lengthens short counts: 42 becomes 00000042, the eight digits parseTrailer
    // expects.
    return kTrailerMark + QByteArray::number(blockCount).rightJustified(8, '0');
}

void checkFileId(const QByteArray& idFile)
{
    checkIdCharacters(idFile, "pliku");
    // Measured on the finished line: with version 1.0.0 the mark, version and separators take 17
    // of the 72 bytes, which leaves 55 for the id.
    if (fileHeaderLine(idFile).size() > kMaxFileHeaderLine)
        throw EF3IBadId(QStringLiteral("Identyfikator pliku \"%1\" jest za długi: nagłówek pliku "
                                       "może mieć najwyżej %2 bajtów.")
                            .arg(latin1Id(idFile))
                            .arg(kMaxFileHeaderLine));
}

// Takes the finished line, since the room left for the id depends on the lengths of kind, size and
// crc.
void checkBlockHeader(const QByteArray& idBlock, const QByteArray& line)
{
    checkIdCharacters(idBlock, "bloku");
    if (line.size() > kMaxBlockHeaderLine)
        throw EF3IBadId(QStringLiteral("Identyfikator bloku \"%1\" jest za długi: nagłówek bloku "
                                       "może mieć najwyżej %2 bajtów.")
                            .arg(latin1Id(idBlock))
                            .arg(kMaxBlockHeaderLine));
}

int parseFileHeader(QByteArrayView line, THeaderVersion& version, QByteArray& idFile)
{
    if (!line.startsWith(kFileMark))
        return UnknownFormat;
    if (!line.sliced(kFileMark.size()).startsWith("V_"))
        return BadFileHeader;
    qsizetype pos = kFileMark.size() + 2;
    THeaderVersion v;
    if (parseVersion(line, pos, v) != NoError)
        return BadFileHeader;
    const qsizetype idEnd = line.indexOf(' ', pos + 1);
    if (idEnd < 0)
        return BadFileHeader;
    // Written only after the whole line has parsed, so a refused header leaves the caller's values
    // as they were.
    version = v;
    idFile = line.sliced(pos + 1, idEnd - pos - 1).toByteArray();
    return NoError;
}

int parseBlockHeader(QByteArrayView line, TInfoBlock& info)
{
    if (!line.startsWith(kBlockMark))
        return NotBlockHeader;
    TInfoBlock parsed;
    const qsizetype v = line.indexOf(QByteArrayView("_V_"), kBlockMark.size() - 1);
    if (v < 0)
        return BadBlockHeader;
    qsizetype pos = v + 3;
    if (parseVersion(line, pos, parsed.Version) != NoError)
        return BadBlockHeader;
    // Judged before the kind is read, so a newer block is reported as newer even if its kind is
    // unknown here. AB() leaves out C: 1.0.7 is accepted, while 1.1.0 gives 65537 against 1 and is
    // refused.
    if (parsed.Version.AB() > kFormatVersion.AB())
        return NewerVersion;

    const qsizetype kindEnd = line.indexOf('_', kBlockMark.size());
    if (kindEnd < 0)
        return BadBlockHeader;
    const QByteArrayView kind = line.sliced(kBlockMark.size(), kindEnd - kBlockMark.size());
    qsizetype flagsFrom = 0;
    if (kind.startsWith("Text")) {
        parsed.IsText = true;
        flagsFrom = 4;
    } else if (kind.startsWith("UTF8")) {
        parsed.IsText = parsed.IsUTF8 = true;
        flagsFrom = 4;
    } else if (kind.startsWith("Bin")) {
        parsed.IsBin = true;
        flagsFrom = 3;
    } else {
        return BadBlockHeader;
    }
    // Letters other than Z and C are passed over; UTF8ZC gives UTF-8 text that is compressed and
    // scrambled.
    for (const char flag : kind.sliced(flagsFrom)) {
        if (flag == 'Z')
            parsed.isCompress = true;
        else if (flag == 'C')
            parsed.isCrypt = true;
    }

    // The first space follows the version, so id, size and crc lie between consecutive spaces. If
    // the space after the crc is absent, the crc runs to the end of the line.
    const qsizetype s1 = line.indexOf(' ');
    const qsizetype s2 = s1 < 0 ? -1 : line.indexOf(' ', s1 + 1);
    const qsizetype s3 = s2 < 0 ? -1 : line.indexOf(' ', s2 + 1);
    if (s3 < 0)
        return BadBlockHeader;
    qsizetype s4 = line.indexOf(' ', s3 + 1);
    if (s4 < 0)
        s4 = line.size();
    quint64 size = 0;
    quint64 crc = 0;
    // The upper bounds make the casts below lossless.
    if (!parseDigits(line.sliced(s2 + 1, s3 - s2 - 1), quint64(std::numeric_limits<qint64>::max()), size)
        || !parseDigits(line.sliced(s3 + 1, s4 - s3 - 1), 0xFFFFFFFFu, crc))
        return BadBlockHeader;
    parsed.idBlock = line.sliced(s1 + 1, s2 - s1 - 1).toByteArray();
    parsed.blockSize = qint64(size);
    parsed.blockCRC = quint32(crc);
    info = parsed;
    return NoError;
}

bool parseTrailer(QByteArrayView last8, qint64& blockCount)
{
    quint64 count = 0;
    if (last8.size() != 8 || !parseDigits(last8, 99999999u, count))
        return false;
    blockCount = qint64(count);
    return true;
}

void scramble(QByteArray& bytes)
{
    // The counter is a quint8 and wraps: the first byte gets 91 added, the 165th 255, the 166th 0.
    // The byte sums wrap modulo 256 as well, which keeps the step reversible.
    quint8 counter = kScrambleStart;
    for (char& b : bytes)
        b = char(quint8(b) + counter++);
}

void unscramble(QByteArray& bytes)
{
    // Must start and step exactly as in scramble, or the bytes come out shifted.
    quint8 counter = kScrambleStart;
    for (char& b : bytes)
        b = char(quint8(b) - counter++);
}

} // namespace orv::f3i
