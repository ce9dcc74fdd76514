#pragma once
// The byte layout of F3I containers: header lines, trailer, generated ids
// and scrambling (zlib streams come from zlibdata.h). TF3IFile (f3ifile.h)
// builds on these; they know nothing of files or positions.
//
// File header:  FF FF FF "F3I_V_1.0.0 " id " " LF       (72 bytes at most)
// Block header: FE FE FE "F3I_" kind "_V_1.0.0 " id " " size " " crc " " LF
//               (78 bytes at most), followed by size stored bytes
// Trailer:      FD FD FD "F3I_" block count, at least 8 digits, no LF
#include "foundation/errors/errors.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace orv {

struct THeaderVersion {
    quint16 A = 0;
    quint16 B = 0;
    quint16 C = 0;
    // Major in the low half, minor in the high half, as the format compares them.
    quint32 AB() const { return quint32(A) | (quint32(B) << 16); }
};

// The block last read or written.
struct TInfoBlock {
    THeaderVersion Version;
    bool isCompress = false;
    bool isCrypt = false;
    bool IsBin = false;
    bool IsText = false;
    bool IsUTF8 = false;
    QByteArray Passwd; // the scramble switch of a block just written; empty after a read
    QByteArray idBlock;
    qint64 blockSize = 0;
    quint32 blockCRC = 0;
};

namespace f3i {

// Codes of TF3IFile::Err. 20 and 22 stay inside the parsers and surface as
// 1 (file header) or 10 (block header).
enum ErrorCode : int {
    NoError = 0,
    BadFileHeader = 1,
    UnknownFormat = 2,
    NoTrailer = 4,
    BadBlockHeader = 10,
    NotBlockHeader = 11,
    NewerVersion = 12,
    BadVersionText = 20,
    BadNumberText = 22,
    DamagedData = 30,
};

inline constexpr THeaderVersion kFormatVersion{1, 0, 0};
inline constexpr int kMaxFileHeaderLine = 72;
inline constexpr int kMaxBlockHeaderLine = 78;
// A hostile block must not make us allocate without end: no block of ours
// comes near this, stored or inflated.
inline constexpr qint64 kMaxBlockData = qint64(256) * 1024 * 1024;
// Start of the per-byte counter of scrambled blocks. Containers written with
// one value read back only with the same value.
inline constexpr quint8 kScrambleStart = 0x5B;

inline const QByteArray kFileMark = QByteArrayLiteral("\xFF\xFF\xFF" "F3I_");
inline const QByteArray kBlockMark = QByteArrayLiteral("\xFE\xFE\xFE" "F3I_");
inline const QByteArray kTrailerMark = QByteArrayLiteral("\xFD\xFD\xFD" "F3I_");
// What a reader looks for after a block: the mark without its "_".
inline const QByteArray kBlockStart = QByteArrayLiteral("\xFE\xFE\xFE" "F3I");
inline const QByteArray kTrailerStart = QByteArrayLiteral("\xFD\xFD\xFD" "F3I");
inline const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// The Polish message of a code; fileName fills its "%s".
QString errorText(int code, const QString& fileName);

// Raised by TF3IFile with one of the texts above; idBlock names the block
// being read when the failure came from LoadBlock.
class EF3IError : public Exception {
public:
    EF3IError(int code, const QString& fileName, QByteArray idBlock = {});
    int code() const { return m_code; }
    const QByteArray& idBlock() const { return m_idBlock; }

private:
    int m_code;
    QByteArray m_idBlock;
};

// A caller's id is refused when it would make a header the reader rejects.
class EF3IBadId : public Exception {
public:
    using Exception::Exception;
};

// Ids made of a number fixed for the run, the local time and a counter;
// container ids and block ids count separately.
QByteArray newContainerId();
QByteArray newBlockId();
// The run's number and the local time as an id begins with; the blocks of
// one container share one (reading the local time costs more than the
// rest of an id), the counter keeps their ids apart.
QByteArray idStamp();
QByteArray newBlockId(const QByteArray& stamp);

QByteArray fileHeaderLine(const QByteArray& idFile);
QByteArray blockHeaderLine(const QByteArray& kind, const QByteArray& idBlock, qint64 size, quint32 crc);
QByteArray trailer(qint64 blockCount);
// Throws EF3IBadId when the line built from the id would break the format.
void checkFileId(const QByteArray& idFile);
void checkBlockHeader(const QByteArray& idBlock, const QByteArray& line);

// Parsers answer an ErrorCode; they never throw.
int parseFileHeader(QByteArrayView line, THeaderVersion& version, QByteArray& idFile);
int parseBlockHeader(QByteArrayView line, TInfoBlock& info);
// The block count from the last 8 bytes; false when they are no number.
bool parseTrailer(QByteArrayView last8, qint64& blockCount);

void scramble(QByteArray& bytes);
void unscramble(QByteArray& bytes);

} // namespace f3i
} // namespace orv
