#pragma once
// TF3IFile: the program's container of numbered text and binary blocks,
// each optionally compressed (zlib, level 9) and scrambled, each with its
// stored size and CRC (layout in f3iformat.h).
//
// Reading:  TF3IFile f(name, false); while (!f.Eof()) { f.LoadBlock(list);
//           test f.Err(); }
// Writing:  TF3IFile f(name, true); f.AddBlock(...) per block; f.Close().
//
// Errors: opening and reading raise f3i::EF3IError with the Polish text of
// the code left in Err(). A CRC mismatch does not raise: the data is still
// returned and Err() is 30, so callers test Err() after each LoadBlock.
// The file is written by Close(), or by the destructor when Close() was not
// called; the destructor cannot report a failure, so writers call Close().
#include "foundation/f3i/f3iformat.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orv {

enum class TF3IAction { a3i_Copy, a3i_Update, a3i_Insert, a3i_Delete };
enum class TF3IDefaultMode { dm_Text, dm_Bin };

class TF3IFile;
// Offered each block by Update: fill stream or strings and choose the action.
using TF3IGetBlockEvent = std::function<void(TF3IFile& sender, const QByteArray& idBlock, QByteArray& stream,
                                             QStringList& strings, bool& binary, TF3IAction& action)>;

class TF3IFile {
public:
    // toSave: a new container built in memory and written to the file on
    // Close(). Otherwise an existing file is opened and read; a missing one
    // gives a container without blocks.
    TF3IFile(const QString& fileName, bool toSave);
    // The whole stream is copied from its start; the caller may reuse it.
    // Such a container is never written to a file (see Bytes()).
    TF3IFile(QIODevice* stream, bool toSave);
    ~TF3IFile();
    TF3IFile(const TF3IFile&) = delete;
    TF3IFile& operator=(const TF3IFile&) = delete;

    const QString& FileName() const { return FFileName; }
    int Err() const { return FErr; }
    void setErr(int err) { FErr = err; }
    qint64 BlockCount() const { return FBlockCount; }
    const TF3IGetBlockEvent& OnGetBlock() const { return FOnGetBlock; }
    void setOnGetBlock(TF3IGetBlockEvent handler) { FOnGetBlock = std::move(handler); }
    // An empty id is generated on first reading and kept.
    QByteArray IdFile();
    void setIdFile(const QByteArray& id);
    qint64 Position() const;
    void setPosition(qint64 position);
    bool FileReadOnly() const { return FFileReadOnly; }
    void setFileReadOnly(bool readOnly) { FFileReadOnly = readOnly; }
    const TInfoBlock& InfoBlock() const { return FInfoBlock; }
    const QByteArray& FileHeader() const { return FFileHeader; }

    // Nothing is written to the file when set (e.g. after a failed save).
    bool NoSave = false;
    // A folder synced when the file is written, before it replaces the old
    // one (see TSafeFile::syncFolderFirst): the backup's link made just before.
    QString SyncFolderFirst;
    // A block whose checksum fits is returned whole whatever follows it
    // (the next LoadBlock then fails on what is there), instead of failing
    // (compressed) or taking in the bytes up to the next mark (text). For
    // readers that find the next block themselves.
    bool KeepWholeBlocks = false;

    // The container's bytes as they are or would be stored, trailer included.
    QByteArray Bytes() const;

    void Clear();
    // Blocks go only to containers made with toSave; a block id with a space
    // or line end, or too long for the header, is refused (f3i::EF3IBadId).
    QByteArray AddBlock(QIODevice& stream, bool compress, const QByteArray& passwd, bool binary,
                        const QByteArray& defId = {});
    QByteArray AddBlock(QByteArrayView data, bool compress, const QByteArray& passwd, bool binary,
                        const QByteArray& defId = {});
    // UTF-8 with the byte-order mark, every line ended by CR LF.
    QByteArray AddBlock(const QStringList& strings, bool compress, const QByteArray& passwd, bool binary,
                        const QByteArray& defId = {});

    // The block at the position: its data written at the stream's position
    // (or appended to data); answers the block id.
    QByteArray LoadBlock(QIODevice& stream);
    QByteArray LoadBlock(QByteArray& data);
    // Text blocks replace the list's lines; a binary block leaves it alone.
    QByteArray LoadBlock(QStringList& strings);
    // The same without raising: false on an unreadable block, Err() tells why.
    bool LoadBlock(QByteArray& data, QByteArray& idBlock);
    bool LoadBlock(QStringList& strings, QByteArray& idBlock);

    void First();
    bool Eof() const;
    void GetInfoBlock(QByteArrayView blockHeader, TInfoBlock& infoBlock);

    // Rewrites the container block by block through OnGetBlock; into a new
    // file when newName differs from FileName, else in place.
    void Update(const QString& newName, bool defCompress, TF3IDefaultMode defaultMode);

    // Writes the file now when the container was made to save it; raises
    // when it cannot be written. Later calls and the destructor do nothing.
    void Close();

private:
    void openMemory(QByteArray bytes);
    void readOpening();
    void readFileHeader();
    QByteArray readHeaderLine();
    [[noreturn]] void fail(int code, const QByteArray& idBlock = {});
    qint64 streamSize() const;
    enum class Next { Trailer, Block, Short, Other };
    // What follows a block, without moving on; *available: bytes left (at
    // most a mark's length).
    Next lookAhead(qint64* available = nullptr);
    void repairText(QByteArray& data, qint64 dataPos, bool somethingFollows);
    QByteArray storedBlock(QByteArrayView data, bool compress, const QByteArray& passwd, QByteArray& kind) const;
    void writeFile(const QByteArray& content, qint64 blockCount);
    void copyBlock(TF3IFile& target);
    void replaceContent(const TF3IFile& source);

    QString FFileName;
    std::unique_ptr<QFile> FileStream;
    std::unique_ptr<QBuffer> MemMainStream;
    QIODevice* MainStream = nullptr;
    int FErr = 0;
    qint64 FBlockCount = 0;
    TF3IGetBlockEvent FOnGetBlock;
    QByteArray FIdFile;
    bool FFileReadOnly = false;
    QByteArray FFileHeader;
    qint64 StorePos = -1;
    TInfoBlock FInfoBlock;
    bool FToSave = false;
    bool FClosed = false;
    // The start of the ids of the blocks added since Clear().
    QByteArray FBlockIdStamp;
};

} // namespace orv
