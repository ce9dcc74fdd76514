// TF3IFile::Update: rewriting a container block by block.
#include "foundation/f3i/f3ifile.h"

#include "foundation/text/textcodec.h"

#include <QFileInfo>

namespace orv {

using namespace f3i;

namespace {

// Decides whether Update rewrites in place. Two empty names match, so a container without a file
// name is rewritten in memory; an empty name never matches a real one.
bool sameFile(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    if (a.isEmpty() || b.isEmpty())
        return false;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The handler's stream when it filled one, else its lines; false: neither.
bool addWork(TF3IFile& target, const QByteArray& work, const QStringList& lines, bool compress, bool binary,
             const QByteArray& id = {})
{
    if (!work.isEmpty())
        target.AddBlock(QByteArrayView(work), compress, {}, binary, id);
    else if (!lines.isEmpty())
        target.AddBlock(lines, compress, {}, binary, id);
    else
        return false;
    return true;
}

[[noreturn]] void readOnlyTarget(const QString& fileName)
{
    throw Exception(QStringLiteral("Plik \"%1\" jest tylko do odczytu - zmian nie zapisano.").arg(fileName));
}

} // namespace

// Copied blocks come out unscrambled. An 8-bit "Text" block becomes UTF-8
// with the byte-order mark, so its text reads back the same.
void TF3IFile::copyBlock(TF3IFile& target)
{
    QByteArray data;
    LoadBlock(data);
    // Refers to the state LoadBlock has just filled in, so it must be read after that call.
    const TInfoBlock& got = FInfoBlock;
    if (got.IsText && !got.IsUTF8 && !data.isEmpty() && !data.startsWith(kUtf8Bom))
        data = kUtf8Bom + fromCp1250(data).toUtf8();
    target.AddBlock(QByteArrayView(data), got.isCompress, {}, got.IsBin, got.idBlock);
}

void TF3IFile::Update(const QString& newName, bool defCompress, TF3IDefaultMode defaultMode)
{
    // An in-place rewrite goes to a target without a device and replaces this container's content
    // only after all blocks have passed.
    const bool inPlace = sameFile(newName, FFileName);
    auto target = inPlace ? std::make_unique<TF3IFile>(static_cast<QIODevice*>(nullptr), true)
                          : std::make_unique<TF3IFile>(newName, true);
    const bool defaultBinary = defaultMode == TF3IDefaultMode::dm_Bin;
    try {
        if (MainStream)
            First();
        while (!Eof()) {
            // Reading the header moves past it. Going back to StorePos lets LoadBlock read the
            // block whole, and lets an insert leave the position where it was.
            StorePos = Position();
            TInfoBlock info;
            GetInfoBlock(readHeaderLine(), info);
            setPosition(StorePos);

            QByteArray work;
            QStringList lines;
            bool binary = defaultBinary;
            // Without a handler the action stays a copy, so the whole container is written anew.
            TF3IAction action = TF3IAction::a3i_Copy;
            if (FOnGetBlock)
                FOnGetBlock(*this, info.idBlock, work, lines, binary, action);
            QByteArray skipped;
            switch (action) {
            case TF3IAction::a3i_Copy:
                copyBlock(*target);
                break;
            case TF3IAction::a3i_Update:
                // Loaded only to move past the block. If the handler gave no content, addWork
                // writes nothing and the block is dropped.
                LoadBlock(skipped);
                addWork(*target, work, lines, info.isCompress, binary, info.idBlock);
                break;
            case TF3IAction::a3i_Insert:
                // The same block is offered again on the next pass.
                if (!addWork(*target, work, lines, info.isCompress, binary))
                    target->AddBlock(lines, info.isCompress, {}, binary);
                break;
            case TF3IAction::a3i_Delete:
                LoadBlock(skipped);
                break;
            }
        }
        StorePos = -1;
        if (FOnGetBlock) {
            // The existing blocks are done; the handler is now asked with an empty id for blocks
            // to append, and ends the loop by returning neither stream nor lines.
            for (;;) {
                QByteArray work;
                QStringList lines;
                bool binary = defaultBinary;
                TF3IAction action = TF3IAction::a3i_Insert;
                FOnGetBlock(*this, QByteArray(), work, lines, binary, action);
                if (work.isEmpty() && lines.isEmpty())
                    break;
                // Any other action discards this content, and the handler is asked again.
                if (action == TF3IAction::a3i_Copy || action == TF3IAction::a3i_Insert)
                    addWork(*target, work, lines, defCompress, binary);
            }
        }
    } catch (...) {
        // A half-done rewrite must not reach the disk.
        target->NoSave = true;
        StorePos = -1;
        throw;
    }
    if (inPlace) {
        replaceContent(*target);
        return;
    }
    // Closing writes nothing over a read-only file: the rewrite is lost.
    target->Close();
    if (target->FileReadOnly())
        readOnlyTarget(newName);
}

void TF3IFile::replaceContent(const TF3IFile& source)
{
    const QByteArray content = source.MemMainStream->data();
    const qint64 count = source.FBlockCount;
    if (!FFileName.isEmpty()) {
        // The disk comes first: if this step throws, the block count and memory stream set below
        // still belong to the old content.
        writeFile(content, count);
        if (FFileReadOnly)
            readOnlyTarget(FFileName);
    }
    FBlockCount = count;
    // A container still being written stays without a trailer and stands at its end, ready for the
    // next block; otherwise the trailer is added and reading starts again at the first block.
    if (FToSave) {
        openMemory(content);
        MainStream->seek(MainStream->size());
    } else {
        openMemory(content + trailer(count));
        First();
    }
}

} // namespace orv
