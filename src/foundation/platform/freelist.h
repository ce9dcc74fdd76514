#pragma once
// Program-end free list: objects made on first use (the parameters store,
// the application object, the message-handler list, the cache of open INI
// files) are handed over here and freed in the order they were added when
// the program ends: main() calls ReleaseFreeList() after the event loop;
// should it not, the list is released during static destruction.
#include <memory>

namespace orv {

namespace detail {
struct FreeListEntry {
    virtual ~FreeListEntry() = default;
};
template <class T>
struct FreeListHolder : FreeListEntry {
    explicit FreeListHolder(std::unique_ptr<T> p) : object(std::move(p)) {}
    std::unique_ptr<T> object;
};
void addFreeListEntry(std::unique_ptr<FreeListEntry> entry);
} // namespace detail

// Takes ownership and returns the object; nullptr is ignored.
template <class T>
T* AddToFreeList(std::unique_ptr<T> object)
{
    T* raw = object.get();
    if (raw)
        detail::addFreeListEntry(std::make_unique<detail::FreeListHolder<T>>(std::move(object)));
    return raw;
}

// Frees every listed object in insertion order. An object freed here may
// add new entries (they are freed in the same call).
void ReleaseFreeList();

} // namespace orv
