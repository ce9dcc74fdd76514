#pragma once
// Whole-or-nothing writes of user files. The new content goes into a file
// beside the target; every write is checked, the file is flushed to disk
// (fsync) and only then renamed over the target. Any failure on the way
// removes the file beside and leaves the target exactly as it was.
//
// QSaveFile is not used: on Qt 6.4 its commit() answers true after a
// buffered write that failed for want of room.
#include <QIODevice>
#include <QString>

namespace orv {

// A device for writers that stream (a PDF writer, a text stream). A failed
// write is remembered: commit() then fails and keeps the target as it was.
class TSafeFile : public QIODevice {
public:
    explicit TSafeFile(const QString& fileName);
    ~TSafeFile() override;
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;

    // Opens the file beside the target; only QIODevice::WriteOnly.
    bool open(OpenMode mode = QIODevice::WriteOnly) override;
    // After open(), before the first byte: only the owner may read or write
    // the new version (for files of secrets).
    bool setOwnerOnly();
    // Checks every write, flushes to disk and renames over the target.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancel();
    bool isSequential() const override { return true; }

    // The file that is replaced (a link is followed to its target).
    QString targetName() const { return m_target; }
    // Why the write failed, in Polish (empty while nothing failed).
    QString failure() const { return m_failure; }
    // The folder of an earlier step (a backup's hard link, see SafeCopyFile)
    // whose names must be on disk before the old version is replaced:
    // commit() syncs it after the new version and before the rename, and a
    // write that never commits syncs it when it is dropped.
    void syncFolderFirst(const QString& folder) { m_syncFirst = folder; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override;

private:
    void fail(const QString& why);
    void dropTemporary();
    void syncEarlierFolder();

    QString m_target;
    QString m_temporary;
    QString m_failure;
    QString m_syncFirst;
    int m_fd = -1;
};

// Writes bytes as the whole new content of a file. On failure the file is as
// it was and why (in Polish) goes into *error.
bool SafeWriteFile(const QString& fileName, QByteArrayView bytes, QString* error = nullptr);

// Makes target a whole copy of source, replacing an earlier target only once
// the copy is complete: a hard link where the file system allows it (it needs
// no room), else a copy written as above. With folderToSync, a hard link's
// folder is not synced here but named there, for the save that follows to
// sync it with its own file (TSafeFile::syncFolderFirst): one wait for the
// disk less. A copy is always synced at once (folderToSync is then empty).
bool SafeCopyFile(const QString& source, const QString& target, QString* error = nullptr,
                  QString* folderToSync = nullptr);

} // namespace orv
