/*
 * Reads and writes containers made of a header line, blocks and an eight-byte trailer with the
 * block count. MainStream is the one cursor, over the file on disk or a buffer in memory. On
 * reading, the constructor checks the trailer and the header, then LoadBlock takes the block at
 * the cursor and moves on; a trailer ahead sends the cursor to the end, which is what makes Eof()
 * true. On writing, Clear() lays down the header in memory, AddBlock appends, and Close() saves
 * the buffer with the trailer added.
 */
#include "foundation/f3i/f3ifile.h"

#include "foundation/f3i/crc32.h"
#include "foundation/f3i/f3itext.h"
#include "foundation/f3i/zlibdata.h"
#include "foundation/platform/safefile.h"

#include <QFileInfo>
#include <QtDebug>

namespace orv {

using namespace f3i;

TF3IFile::TF3IFile(const QString& fileName, bool toSave) : FFileName(fileName), FToSave(toSave)
{
    if (toSave) {
        Clear();
        // Only an existing file is probed, since ReadWrite would create a missing one. The mode
        // does not truncate, so the old content stays.
        if (QFileInfo::exists(fileName)) {
            QFile probe(fileName);
            if (!probe.open(QIODevice::ReadWrite))
                FFileReadOnly = true;
        }
        return;
    }
    // MainStream stays null for a missing file; Eof() is then true and First() does nothing.
    if (!QFileInfo::exists(fileName))
        return;
    FileStream = std::make_unique<QFile>(fileName);
    if (!FileStream->open(QIODevice::ReadWrite)) {
        if (!FileStream->open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Nie można otworzyć pliku \"%1\": %2").arg(fileName, FileStream->errorString()));
        FFileReadOnly = true;
    }
    MainStream = FileStream.get();
    readOpening();
}

TF3IFile::TF3IFile(QIODevice* stream, bool toSave) : FToSave(toSave)
{
    if (toSave || !stream) {
        Clear();
        return;
    }
    if (!stream->isSequential())
        stream->seek(0);
    openMemory(stream->readAll());
    readOpening();
}

TF3IFile::~TF3IFile()
{
    // An exception leaving a destructor would end the program, so a failed save is only logged.
    try {
        Close();
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
}

void TF3IFile::openMemory(QByteArray bytes)
{
    FileStream.reset();
    MemMainStream = std::make_unique<QBuffer>();
    // setData does nothing on an open QBuffer, so it comes before open.
    MemMainStream->setData(std::move(bytes));
    MemMainStream->open(QIODevice::ReadWrite);
    MainStream = MemMainStream.get();
}

QByteArray TF3IFile::IdFile()
{
    if (FIdFile.isEmpty())
        FIdFile = newContainerId();
    return FIdFile;
}

void TF3IFile::setIdFile(const QByteArray& id)
{
    // An empty id makes the next IdFile() generate one. The header line is built in Clear(), so an
    // id set later reaches it only at the next Clear().
    if (!id.isEmpty())
        checkFileId(id);
    FIdFile = id;
}

qint64 TF3IFile::Position() const
{
    return MainStream ? MainStream->pos() : -1;
}

void TF3IFile::setPosition(qint64 position)
{
    if (MainStream)
        MainStream->seek(qBound<qint64>(0, position, streamSize()));
}

qint64 TF3IFile::streamSize() const
{
    return MainStream ? MainStream->size() : 0;
}

bool TF3IFile::Eof() const
{
    return !MainStream || MainStream->pos() >= MainStream->size();
}

void TF3IFile::fail(int code, const QByteArray& idBlock)
{
    // Left in FErr before the throw, so the overloads that answer false instead of raising still
    // give a reason.
    FErr = code;
    QString name = FFileName;
    if (code == NoTrailer && name.isEmpty())
        name = QStringLiteral("Dokumentu");
    throw EF3IError(code, name, idBlock);
}

QByteArray TF3IFile::Bytes() const
{
    if (FileStream) {
        QFile whole(FFileName);
        return whole.open(QIODevice::ReadOnly) ? whole.readAll() : QByteArray();
    }
    if (!MemMainStream)
        return {};
    return FToSave ? MemMainStream->data() + trailer(FBlockCount) : MemMainStream->data();
}

void TF3IFile::Clear()
{
    const QByteArray line = fileHeaderLine(IdFile());
    checkFileId(FIdFile);
    openMemory(line);
    MainStream->seek(line.size());
    FFileHeader = line;
    FBlockCount = 0;
    FBlockIdStamp.clear();
}

// The trailer first, so that a file that is no container fails with code 4.
void TF3IFile::readOpening()
{
    const qint64 size = streamSize();
    if (size < 8 || !MainStream->seek(size - 8))
        fail(NoTrailer);
    qint64 count = 0;
    if (!parseTrailer(MainStream->read(8), count))
        fail(NoTrailer);
    FBlockCount = count;
    First();
}

void TF3IFile::First()
{
    if (!MainStream)
        return;
    MainStream->seek(0);
    readFileHeader();
}

void TF3IFile::readFileHeader()
{
    // The read is bounded, so a file without a line end is not taken in whole. It can run past the
    // line, hence the seek to lf + 1 further down.
    const QByteArray head = MainStream->read(kMaxFileHeaderLine);
    if (!head.startsWith(kFileMark))
        fail(UnknownFormat);
    const qsizetype lf = head.indexOf('\n');
    if (lf < 0)
        fail(BadFileHeader);
    THeaderVersion version;
    QByteArray id;
    if (parseFileHeader(QByteArrayView(head).first(lf), version, id) != NoError)
        fail(BadFileHeader);
    FFileHeader = head.first(lf + 1);
    FIdFile = id;
    FErr = NoError;
    MainStream->seek(lf + 1);
    // A container without blocks: the trailer follows at once, and a reading
    // loop must not take it for a block.
    if (lookAhead() == Next::Trailer)
        MainStream->seek(streamSize());
}

QByteArray TF3IFile::readHeaderLine()
{
    if (!MainStream)
        fail(NotBlockHeader);
    const qint64 start = MainStream->pos();
    const QByteArray head = MainStream->read(kMaxBlockHeaderLine);
    const qsizetype lf = head.indexOf('\n');
    if (lf < 0) {
        // Back to where the line should have begun: a caller that catches the error finds the
        // position unchanged.
        MainStream->seek(start);
        fail(NotBlockHeader);
    }
    MainStream->seek(start + lf + 1);
    return head.first(lf);
}

void TF3IFile::GetInfoBlock(QByteArrayView blockHeader, TInfoBlock& infoBlock)
{
    TInfoBlock parsed;
    const int code = parseBlockHeader(blockHeader, parsed);
    if (code != NoError)
        fail(code);
    parsed.Passwd.clear();
    infoBlock = parsed;
}

TF3IFile::Next TF3IFile::lookAhead(qint64* available)
{
    const QByteArray next = MainStream->peek(kBlockStart.size());
    if (available)
        *available = next.size();
    if (next.size() < kBlockStart.size())
        return Next::Short;
    // The marks are compared whole, so kTrailerStart must be as long as kBlockStart.
    if (next == kTrailerStart)
        return Next::Trailer;
    return next == kBlockStart ? Next::Block : Next::Other;
}

QByteArray TF3IFile::LoadBlock(QByteArray& data)
{
    TInfoBlock info;
    GetInfoBlock(readHeaderLine(), info);
    FInfoBlock = info;
    FErr = NoError;
    const QByteArray& id = FInfoBlock.idBlock;
    const qint64 dataPos = MainStream->pos();
    const qint64 remaining = streamSize() - dataPos;

    // Compressed or scrambled bytes cannot be searched for the next mark, so a size that does not
    // fit fails here, while plain text below can be repaired.
    if (info.isCompress || info.isCrypt) {
        // Checked before reading, so a hostile size allocates nothing.
        if (info.blockSize > remaining || info.blockSize > kMaxBlockData)
            fail(DamagedData, id);
        QByteArray stored = MainStream->read(info.blockSize);
        if (stored.size() != info.blockSize)
            fail(DamagedData, id);
        // The checksum covers the stored bytes, so it is taken before unscrambling and inflating.
        const bool crcOk = TCRC32::Of(stored) == info.blockCRC;
        const Next next = lookAhead();
        if (next == Next::Trailer)
            MainStream->seek(streamSize());
        if (!crcOk)
            FErr = DamagedData; // what follows proves nothing then: no raise
        else if (next == Next::Other && !KeepWholeBlocks)
            fail(DamagedData, id);
        if (info.isCrypt)
            unscramble(stored);
        if (!info.isCompress)
            data.append(stored);
        else if (!InflateBounded(stored, data, kMaxBlockData))
            fail(DamagedData, id);
        return id;
    }

    // A size beyond the end is cut to what is there: 500 declared with 320 left reads 320, trailer
    // included, and repairText can then cut the text at the mark.
    const qint64 length = qMin(info.blockSize, remaining);
    if (length > kMaxBlockData)
        fail(DamagedData, id);
    QByteArray plain = MainStream->read(length);
    if (plain.size() != length)
        fail(DamagedData, id);
    const bool crcOk = TCRC32::Of(plain) == info.blockCRC;
    if (!crcOk)
        FErr = DamagedData;
    qint64 available = 0;
    const Next next = lookAhead(&available);
    if (next == Next::Trailer) {
        MainStream->seek(streamSize());
    } else if (crcOk && KeepWholeBlocks && next != Next::Block) {
        // Whole by its checksum: the reader stands after it, and a damaged
        // mark there fails on its own instead of joining this block.
    } else if (next == Next::Other || (next == Next::Short && available > 0)) {
        if (info.IsBin) {
            // Binary data may hold bytes that look like a mark, so it is not repaired. It is
            // handed over before the raise, and the stream overload still writes it out.
            data.append(plain);
            fail(DamagedData, id);
        }
        repairText(plain, dataPos, true);
    } else if (next == Next::Short && info.IsText) {
        // Nothing follows, yet a size set too large may have swallowed later blocks, so the text
        // is searched all the same.
        repairText(plain, dataPos, false);
    }
    data.append(plain);
    return id;
}

// A text block whose size does not fit: keep the text up to the next mark
// and stand at that mark, so the blocks after it still load.
void TF3IFile::repairText(QByteArray& data, qint64 dataPos, bool somethingFollows)
{
    // Case one, the size was too large and a mark lies inside the text. With dataPos 100 and the
    // mark at 40, the text keeps 40 bytes and reading goes on at 140.
    const TextMark inside = findMark(data, 0);
    if (inside.at >= 0) {
        data.truncate(inside.at);
        MainStream->seek(inside.isTrailer ? streamSize() : dataPos + inside.at);
        FErr = DamagedData;
        return;
    }
    if (!somethingFollows)
        return;
    // Case two, the size was too small: the text runs on up to the next mark, or takes in all that
    // is read here when there is none.
    FErr = DamagedData;
    // QIODevice::read reserves what it is asked for: ask for what is there.
    const qint64 restSize = qMin(streamSize() - MainStream->pos(), kMaxBlockData);
    const QByteArray rest = MainStream->read(restSize);
    const TextMark after = findMark(rest, 0);
    if (after.at < 0) {
        data.append(rest);
        return;
    }
    data.append(rest.first(after.at));
    // data has grown by the added part, so dataPos plus its size is the place of the mark: 100 +
    // 30 + 12 gives 142.
    MainStream->seek(after.isTrailer ? streamSize() : dataPos + data.size());
}

QByteArray TF3IFile::LoadBlock(QIODevice& stream)
{
    QByteArray data;
    try {
        const QByteArray id = LoadBlock(data);
        stream.write(data);
        return id;
    } catch (const EF3IError&) {
        stream.write(data);
        throw;
    }
}

QByteArray TF3IFile::LoadBlock(QStringList& strings)
{
    QByteArray data;
    const QByteArray id = LoadBlock(data);
    if (FInfoBlock.IsBin)
        return id;
    bool utf8 = FInfoBlock.IsUTF8;
    strings = splitLines(decodeBlockText(data, utf8));
    FInfoBlock.IsUTF8 = utf8;
    return id;
}

namespace {

template <class Out>
bool loadWithoutRaising(TF3IFile& f, Out& out, QByteArray& idBlock)
{
    // Only EF3IError becomes false. A checksum mismatch alone does not raise, so true can still
    // come with Err() set. The id is empty when the header itself was unreadable.
    try {
        idBlock = f.LoadBlock(out);
        return true;
    } catch (const EF3IError& e) {
        idBlock = e.idBlock();
        return false;
    }
}

} // namespace

bool TF3IFile::LoadBlock(QByteArray& data, QByteArray& idBlock)
{
    return loadWithoutRaising(*this, data, idBlock);
}

bool TF3IFile::LoadBlock(QStringList& strings, QByteArray& idBlock)
{
    return loadWithoutRaising(*this, strings, idBlock);
}

QByteArray TF3IFile::storedBlock(QByteArrayView data, bool compress, const QByteArray& passwd, QByteArray& kind) const
{
    // Compress first, then scramble, the reverse of LoadBlock. Each step adds its letter to kind,
    // so a text block with both becomes "UTF8ZC".
    QByteArray stored;
    if (compress) {
        kind += 'Z';
        const std::optional<QByteArray> packed = DeflateBest(data);
        if (!packed)
            throw Exception(QStringLiteral("Nie udało się skompresować danych."));
        stored = *packed;
    } else {
        stored = data.toByteArray();
    }
    if (!passwd.isEmpty()) {
        kind += 'C';
        scramble(stored);
    }
    return stored;
}

QByteArray TF3IFile::AddBlock(QByteArrayView data, bool compress, const QByteArray& passwd, bool binary,
                              const QByteArray& defId)
{
    if (!FToSave || !MemMainStream)
        throw Exception(QStringLiteral("Do pliku \"%1\" otwartego tylko do odczytu nie można dopisywać danych.")
                            .arg(FFileName));
    // One stamp serves the generated ids until Clear(), so it is made once, at the first block
    // without an id of its own.
    if (defId.isEmpty() && FBlockIdStamp.isEmpty())
        FBlockIdStamp = idStamp();
    const QByteArray id = defId.isEmpty() ? newBlockId(FBlockIdStamp) : defId;
    QByteArray kind = binary ? QByteArrayLiteral("Bin") : QByteArrayLiteral("UTF8");
    const QByteArray stored = storedBlock(data, compress, passwd, kind);
    const quint32 crc = TCRC32::Of(stored);
    const QByteArray line = blockHeaderLine(kind, id, stored.size(), crc);
    // Checked before the first write, so a refused id leaves the container as it was.
    checkBlockHeader(id, line);
    // Written at the cursor, which has to stand at the end; after setPosition() to an earlier
    // place this would overwrite blocks.
    MainStream->write(line);
    MainStream->write(stored);
    ++FBlockCount;

    TInfoBlock info;
    info.Version = kFormatVersion;
    info.isCompress = compress;
    info.isCrypt = !passwd.isEmpty();
    info.IsBin = binary;
    info.IsText = info.IsUTF8 = !binary;
    info.Passwd = passwd;
    info.idBlock = id;
    info.blockSize = stored.size();
    info.blockCRC = crc;
    FInfoBlock = info;
    return id;
}

QByteArray TF3IFile::AddBlock(QIODevice& stream, bool compress, const QByteArray& passwd, bool binary,
                              const QByteArray& defId)
{
    if (!stream.isSequential())
        stream.seek(0);
    return AddBlock(QByteArrayView(stream.readAll()), compress, passwd, binary, defId);
}

QByteArray TF3IFile::AddBlock(const QStringList& strings, bool compress, const QByteArray& passwd, bool binary,
                              const QByteArray& defId)
{
    return AddBlock(QByteArrayView(utf8Lines(strings)), compress, passwd, binary, defId);
}

void TF3IFile::Close()
{
    if (FClosed)
        return;
    // Set before writing, so after a failed save the destructor does not try again.
    FClosed = true;
    if (FToSave && !FFileName.isEmpty() && !NoSave && MemMainStream)
        writeFile(MemMainStream->data(), FBlockCount);
}

// Written beside and renamed, so a failed save leaves the old file whole.
void TF3IFile::writeFile(const QByteArray& content, qint64 blockCount)
{
    // Made first: written or not, it syncs the folder it is given.
    TSafeFile out(FFileName);
    out.syncFolderFirst(SyncFolderFirst);
    const QFileInfo info(FFileName);
    // A read-only mark from earlier is checked again now, because the file may have become
    // writable since.
    if (FFileReadOnly && info.exists())
        FFileReadOnly = !info.isWritable();
    if (FFileReadOnly)
        return;
    if (info.exists() && !info.isWritable()) {
        FFileReadOnly = true;
        return;
    }
    if (!out.open())
        throw Exception(QStringLiteral("Nie można utworzyć pliku \"%1\": %2").arg(FFileName, out.failure()));
    const QByteArray tail = trailer(blockCount);
    // The conditions run in order, so commit() is reached only when both parts were written in
    // full.
    if (out.write(content) != content.size() || out.write(tail) != tail.size() || !out.commit())
        throw Exception(QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(FFileName, out.failure()));
}

} // namespace orv
