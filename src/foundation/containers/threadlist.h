#pragma once
// Thread objects under a name, in the order added (a queue of jobs, for
// instance). The list only holds them: nothing here synchronises the
// threads, and only FreeAllThreads frees them.
#include <QList>
#include <QString>

class QThread;

namespace orv {

class TThreadList {
public:
    TThreadList() = default;
    TThreadList(const TThreadList&) = delete;
    TThreadList& operator=(const TThreadList&) = delete;
    virtual ~TThreadList() = default;

    int Add(const QString& ThreadName, QThread* Thread);
    QThread* GetThread(int Index) const;
    void SetThread(int Index, QThread* Value);
    const QString& Names(int Index) const;
    int IndexOfThread(const QThread* Thread) const;
    // Removes the entry; the thread itself is left alone.
    void RemoveThread(const QThread* Thread);
    void Delete(int Index);
    // Frees every thread object (a running one is asked to stop and waited
    // for first), then empties the list.
    void FreeAllThreads();
    // Empties the list without freeing the threads.
    virtual void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }

private:
    struct Entry {
        QString name;
        QThread* thread;
    };
    void checkIndex(int Index) const;

    QList<Entry> FItems;
};

} // namespace orv
