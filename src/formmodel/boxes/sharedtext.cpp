#include "formmodel/boxes/sharedtext.h"

#include <QHashFunctions>

#include <memory>
#include <mutex>
#include <unordered_set>

namespace orv {

namespace {

template <class T>
struct KeptHash {
    size_t operator()(const T& v) const { return size_t(qHash(v, 0)); }
};

// Whether the value's data is its own, counted block (not outside
// characters from fromRawData, which may change or go).
template <class T>
bool ownsData(const T& v) {
    return v.capacity() > 0;
}
qsizetype charsOf(const QString& v) { return v.size(); }
qsizetype charsOf(const QStringList& v) {
    qsizetype n = 0;
    for (const QString& s : v)
        n += s.size() + 1;
    return n;
}

template <class T>
bool sameBlock(const T& a, const T& b) {
    return a.isSharedWith(b) && a.constData() == b.constData() && a.size() == b.size();
}

// A copy that owns its data: a value over outside characters
// (fromRawData) may see them change or go.
QString owning(const QString& v) {
    return ownsData(v) ? v : QString(v.constData(), v.size());
}
QStringList owning(const QStringList& v) {
    bool own = ownsData(v);
    for (const QString& s : v)
        own = own && ownsData(s);
    if (own)
        return v;
    QStringList out;
    out.reserve(v.size());
    for (const QString& s : v)
        out.append(owning(s));
    return out;
}

// One store per kind of value. A thread remembers the kept copies it met
// last by their shared data: a value that shares the very data block of a
// kept copy (it was copied from it, or both from one source) is that copy
// without hashing or locking, since shared data cannot change while the
// store holds it.
template <class T>
class KeptStore {
public:
    const T* find(const T& value) {
        Recent* r = ownsData(value) ? &recent()[slotOf(value.constData())] : nullptr;
        if (r && r->kept && sameBlock(value, *r->kept))
            return r->kept;
        const T* kept = lookUp(value);
        if (kept && r)
            r->kept = kept;
        return kept;
    }

private:
    struct Recent {
        const T* kept = nullptr;
    };
    // Enough for the distinct texts of a large set (thousands of boxes,
    // each with its own help link and hints); made on a thread's first use.
    static constexpr size_t kRecent = 16384;
    static Recent* recent() {
        thread_local std::unique_ptr<Recent[]> met;
        if (!met)
            met = std::make_unique<Recent[]>(kRecent);
        return met.get();
    }
    static size_t slotOf(const void* data) {
        const auto a = reinterpret_cast<uintptr_t>(data);
        return size_t((a >> 4) ^ (a >> 18)) % kRecent;
    }
    const T* lookUp(const T& value) {
        const qsizetype chars = charsOf(value);
        if (chars > kKeptValueCharsMax)
            return nullptr;
        std::lock_guard lock(m_mutex);
        if (auto it = m_values.find(value); it != m_values.end())
            return &*it;
        if (m_values.size() >= size_t(kKeptCopiesMax) || m_chars + chars > kKeptCharsMax)
            return nullptr;
        m_chars += chars;
        return &*m_values.insert(owning(value)).first;
    }

    std::mutex m_mutex;
    qsizetype m_chars = 0;
    std::unordered_set<T, KeptHash<T>> m_values; // nodes never move
};

// Never destroyed: boxes of static lifetime may still point into them at exit.
template <class T>
KeptStore<T>& store() {
    static auto* s = new KeptStore<T>;
    return *s;
}

} // namespace

const QString* keptCopy(const QString& value) { return store<QString>().find(value); }
const QStringList* keptCopy(const QStringList& value) { return store<QStringList>().find(value); }

} // namespace orv
