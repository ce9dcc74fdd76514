/*
 * Keeps objects that live until the program ends and destroys them in the order they came. The
 * mutex guards just the list.
 */
#include "foundation/platform/freelist.h"

#include <mutex>
#include <vector>

namespace orv {

namespace {

struct FreeList {
    std::mutex mutex;
    std::vector<std::unique_ptr<detail::FreeListEntry>> entries;
    ~FreeList() { ReleaseFreeList(); }
};

FreeList& freeList()
{
    static FreeList list;
    return list;
}

} // namespace

void detail::addFreeListEntry(std::unique_ptr<FreeListEntry> entry)
{
    FreeList& list = freeList();
    std::lock_guard lock(list.mutex);
    list.entries.push_back(std::move(entry));
}

void ReleaseFreeList()
{
    FreeList& list = freeList();
    for (;;) {
        // Swapping the batch out lets a destructor call addFreeListEntry without deadlocking on
        // the mutex; the next pass frees what it added.
        std::vector<std::unique_ptr<detail::FreeListEntry>> batch;
        {
            std::lock_guard lock(list.mutex);
            if (list.entries.empty())
                return;
            batch.swap(list.entries);
        }
        // Destroy outside the lock, first added first.
        for (auto& entry : batch)
            entry.reset();
    }
}

} // namespace orv
