#pragma once
// Files kept in memory under a name, such as the help containers and HTML
// texts that viewers read back ("portal.hta"). Adding a name again only
// counts one more user; the file goes when its last user deletes it.
#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class QBuffer;
class QIODevice;

namespace orv {

struct TRMemFileBuffer {
    int use = 0;
    QString FileName;
    QByteArray Stream;
};

class TMemFileBuffer {
public:
    // -1 for an empty name. A new name keeps a copy of the stream from its
    // current position to its end (the whole stream when it stands at its
    // end); a known one keeps its first content and the stream is not read.
    int Add(const QString& FileName, QIODevice& Stream);
    // One user fewer; the entry goes at 0. An unknown name does nothing.
    void DeleteFile(const QString& FileName);
    // The stored content, nullptr for an unknown name.
    const QByteArray* FileByName(const QString& FileName) const;

    TRMemFileBuffer& GetRec(int Index);
    void SetRec(int Index, TRMemFileBuffer Rec);
    int IndexOf(const QString& FileName) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    struct Entry {
        QString name;
        std::unique_ptr<TRMemFileBuffer> rec;
    };
    std::vector<Entry>::const_iterator lowerBound(const QString& FileName) const;
    void checkIndex(int Index) const;

    std::vector<Entry> FItems;
};

// The program-wide buffer, made on first use; safe to call from any thread.
int AddMemFile(const QString& FileName, QIODevice& Stream);
void DeleteMemFile(const QString& FileName);
// A read-only stream over the file at position 0, nullptr when there is none.
std::unique_ptr<QBuffer> GetMemFile(const QString& FileName);

} // namespace orv
