#include "foundation/containers/threadlist.h"

#include "foundation/errors/listerror.h"

#include <QThread>

#include <utility>

namespace orv {

void TThreadList::checkIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        raiseListIndexError(Index);
}

int TThreadList::Add(const QString& ThreadName, QThread* Thread)
{
    FItems.append(Entry{ThreadName, Thread});
    return Count() - 1;
}

QThread* TThreadList::GetThread(int Index) const
{
    checkIndex(Index);
    return FItems.at(Index).thread;
}

void TThreadList::SetThread(int Index, QThread* Value)
{
    checkIndex(Index);
    FItems[Index].thread = Value;
}

const QString& TThreadList::Names(int Index) const
{
    checkIndex(Index);
    return FItems.at(Index).name;
}

int TThreadList::IndexOfThread(const QThread* Thread) const
{
    for (qsizetype i = 0; i < FItems.size(); ++i)
        if (FItems.at(i).thread == Thread)
            return static_cast<int>(i);
    return -1;
}

void TThreadList::RemoveThread(const QThread* Thread)
{
    const int i = IndexOfThread(Thread);
    if (i >= 0)
        FItems.removeAt(i);
}

void TThreadList::Delete(int Index)
{
    checkIndex(Index);
    FItems.removeAt(Index);
}

void TThreadList::FreeAllThreads()
{
    // Taken out first, so that the list is already empty should a thread's
    // destructor look at it.
    const QList<Entry> items = std::exchange(FItems, {});
    QList<const QThread*> freed;
    for (const Entry& e : items) {
        // A thread listed under two names is freed once.
        if (!e.thread || freed.contains(e.thread))
            continue;
        freed.append(e.thread);
        // Destroying a running QThread ends the program; stop it as the
        // platform's thread destructor does.
        if (e.thread->isRunning()) {
            e.thread->requestInterruption();
            e.thread->quit();
            e.thread->wait();
        }
        delete e.thread;
    }
    Clear();
}

} // namespace orv
