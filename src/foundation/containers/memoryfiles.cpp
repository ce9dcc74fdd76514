/*
 * Keeps named byte contents in a vector sorted by name without regard to case, each with a count
 * of its users. Lookups, additions and removals share one binary search, so the order must hold at
 * all times. The free functions at the end work on a single shared buffer under a lock, which the
 * class itself does not take.
 */
#include "foundation/containers/memoryfiles.h"

#include "foundation/errors/listerror.h"

#include <QBuffer>
#include <QMutex>

#include <algorithm>

namespace orv {

// Finds the first entry whose name is not less than FileName: the match if there is one, else the
// place to insert.
std::vector<TMemFileBuffer::Entry>::const_iterator TMemFileBuffer::lowerBound(const QString& FileName) const
{
    return std::lower_bound(FItems.begin(), FItems.end(), FileName, [](const Entry& e, const QString& name) {
        return QString::compare(e.name, name, Qt::CaseInsensitive) < 0;
    });
}

int TMemFileBuffer::IndexOf(const QString& FileName) const
{
    const auto it = lowerBound(FileName);
    if (it == FItems.end() || QString::compare(it->name, FileName, Qt::CaseInsensitive) != 0)
        return -1;
    return static_cast<int>(it - FItems.begin());
}

void TMemFileBuffer::checkIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        raiseListIndexError(Index);
}

int TMemFileBuffer::Add(const QString& FileName, QIODevice& Stream)
{
    if (FileName.isEmpty())
        return -1;
    const int known = IndexOf(FileName);
    if (known >= 0) {
        ++FItems[known].rec->use;
        return known;
    }
    auto rec = std::make_unique<TRMemFileBuffer>();
    rec->use = 1;
    rec->FileName = FileName;
    // A stream left at its end (just written) is copied whole, as the
    // platform's stream copy does for a count of 0.
    if (!Stream.isSequential() && Stream.pos() >= Stream.size())
        Stream.seek(0);
    rec->Stream = Stream.readAll();
    // Inserting at the lower bound keeps the order: "b" added to "A" and "c" gets index 1. Later
    // insertions or removals can shift that index.
    const auto at = FItems.insert(lowerBound(FileName), Entry{FileName, std::move(rec)});
    return static_cast<int>(at - FItems.begin());
}

void TMemFileBuffer::DeleteFile(const QString& FileName)
{
    const int i = IndexOf(FileName);
    if (i < 0)
        return;
    TRMemFileBuffer& rec = *FItems[i].rec;
    // SetRec can store a count of 0; the guard keeps it from going negative, and the entry is
    // still erased below.
    if (rec.use > 0)
        --rec.use;
    if (rec.use == 0)
        FItems.erase(FItems.begin() + i);
}

// The pointer leads into the stored record. Records are allocated separately, so it survives
// changes to other entries but not the removal of its own.
const QByteArray* TMemFileBuffer::FileByName(const QString& FileName) const
{
    const int i = IndexOf(FileName);
    return i < 0 ? nullptr : &FItems[i].rec->Stream;
}

TRMemFileBuffer& TMemFileBuffer::GetRec(int Index)
{
    checkIndex(Index);
    return *FItems[Index].rec;
}

void TMemFileBuffer::SetRec(int Index, TRMemFileBuffer Rec)
{
    // Only the record is replaced. The entry stays sorted and found under its old name, whatever
    // Rec.FileName says.
    checkIndex(Index);
    *FItems[Index].rec = std::move(Rec);
}

namespace {

// Held for the whole of each call below, including the copying of the bytes in GetMemFile.
QMutex memFilesLock;

TMemFileBuffer& memFiles()
{
    static TMemFileBuffer buffer;
    return buffer;
}

} // namespace

int AddMemFile(const QString& FileName, QIODevice& Stream)
{
    const QMutexLocker lock(&memFilesLock);
    return memFiles().Add(FileName, Stream);
}

void DeleteMemFile(const QString& FileName)
{
    const QMutexLocker lock(&memFilesLock);
    memFiles().DeleteFile(FileName);
}

std::unique_ptr<QBuffer> GetMemFile(const QString& FileName)
{
    const QMutexLocker lock(&memFilesLock);
    const QByteArray* data = memFiles().FileByName(FileName);
    if (!data)
        return nullptr;
    // The stream gets its own (shared, copy-on-write) bytes, so it stays
    // valid when the file is deleted while a viewer still reads it.
    auto stream = std::make_unique<QBuffer>();
    stream->setData(*data);
    stream->open(QIODevice::ReadOnly);
    return stream;
}

} // namespace orv
