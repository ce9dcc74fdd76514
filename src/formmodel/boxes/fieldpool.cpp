// Where boxes live. Opening a set makes every box of its documents at once
// and closing it frees them all: each box from the general heap cost an
// allocation, a free with its merging of neighbours, and boxes scattered
// through memory. Boxes are taken from slabs instead and their places are
// used again; the slabs are kept for the program's life, so the memory a
// set's boxes took is ready for the next set. Other sizes (a class built
// on the box) go to the general heap. Under the address sanitizer every box
// is allocated on its own, so that a box used after it was freed is caught.
#include "formmodel/boxes/formulfield.h"

#include <mutex>
#include <new>
#include <vector>

namespace orv {

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define ORVPI_BOXES_ON_THEIR_OWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVPI_BOXES_ON_THEIR_OWN 1
#endif
#endif

#ifndef ORVPI_BOXES_ON_THEIR_OWN
constexpr std::size_t kBoxesPerSlab = 128;
static_assert(alignof(TFormulField) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

class TBoxPool {
public:
    void* take()
    {
        std::lock_guard hold(m_lock);
        if (!m_free)
            grow();
        Free* f = m_free;
        m_free = f->next;
        return f;
    }
    void give(void* p) noexcept
    {
        std::lock_guard hold(m_lock);
        m_free = ::new (p) Free{m_free};
    }

private:
    struct Free {
        Free* next;
    };
    void grow()
    {
        auto* slab = static_cast<std::byte*>(::operator new(sizeof(TFormulField) * kBoxesPerSlab));
        m_slabs.push_back(slab);
        // Handed out from the slab's start, in address order.
        for (std::size_t i = kBoxesPerSlab; i-- > 0;)
            m_free = ::new (slab + i * sizeof(TFormulField)) Free{m_free};
    }

    std::mutex m_lock;
    Free* m_free = nullptr;
    std::vector<std::byte*> m_slabs;
};

// Never destroyed: a box that a static object holds may be freed after
// every other static is gone.
TBoxPool& boxPool()
{
    static TBoxPool* const pool = new TBoxPool;
    return *pool;
}
#endif

} // namespace

void* TFormulField::operator new(std::size_t size)
{
#ifndef ORVPI_BOXES_ON_THEIR_OWN
    if (size == sizeof(TFormulField))
        return boxPool().take();
#endif
    return ::operator new(size);
}

void TFormulField::operator delete(void* p, [[maybe_unused]] std::size_t size) noexcept
{
    if (!p)
        return;
#ifndef ORVPI_BOXES_ON_THEIR_OWN
    if (size == sizeof(TFormulField)) {
        boxPool().give(p);
        return;
    }
#endif
    ::operator delete(p);
}

} // namespace orv
