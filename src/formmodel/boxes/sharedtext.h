#pragma once
// Texts that the boxes of every document hold alike: date formats, help
// links, hint lines. A box keeps one pointer to a copy kept once per
// program run, so a set of thousands of boxes holds each distinct text
// once instead of a string header in every box.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace orv {

// The kept copy equal to the value, made on the first call; nullptr when
// the store is full or the value is long (the caller then keeps a copy of
// its own). Kept copies live as long as the program, so what a data file
// names (its boxes' external symbols) can hold only a bounded share.
const QString* keptCopy(const QString& value);
const QStringList* keptCopy(const QStringList& value);
// Of one kind at most this many distinct values, of at most this many
// characters each and all together.
inline constexpr int kKeptCopiesMax = 16384;
inline constexpr qsizetype kKeptValueCharsMax = 4096;
inline constexpr qsizetype kKeptCharsMax = qsizetype(1) << 21;

// Reads as the value it holds; empty values hold nothing.
template <class T>
class TSharedValue {
public:
    TSharedValue() = default;
    TSharedValue(const TSharedValue& other) { *this = other; }
    TSharedValue& operator=(const TSharedValue& other) {
        if (this == &other)
            return *this;
        if (!other.owned()) {
            release();
            m_p = other.m_p;
            return *this;
        }
        return *this = other.get();
    }
    TSharedValue& operator=(const T& value) {
        if (owned() && &value == ownedPtr())
            return *this;
        release();
        if (value.isEmpty())
            return *this;
        if (const T* kept = keptCopy(value))
            m_p = reinterpret_cast<uintptr_t>(kept);
        else
            m_p = reinterpret_cast<uintptr_t>(new T(value)) | kOwned;
        return *this;
    }
    ~TSharedValue() { release(); }

    const T& get() const { return m_p ? *reinterpret_cast<const T*>(m_p & ~kOwned) : none(); }
    operator const T&() const { return get(); }
    bool isEmpty() const { return get().isEmpty(); }
    qsizetype size() const { return get().size(); }
    void clear() { release(); }
    // A copy of its own to change in place (for values built step by step).
    T& edit() {
        if (!owned())
            m_p = reinterpret_cast<uintptr_t>(new T(get())) | kOwned;
        return *ownedPtr();
    }
    friend bool operator==(const TSharedValue& a, const T& b) { return a.get() == b; }

private:
    template <class>
    friend class TSharedRepeat;
    static constexpr uintptr_t kOwned = 1;
    bool owned() const { return (m_p & kOwned) != 0; }
    T* ownedPtr() const { return reinterpret_cast<T*>(m_p & ~kOwned); }
    void release() {
        if (owned())
            delete ownedPtr();
        m_p = 0;
    }
    static const T& none() {
        static const T empty;
        return empty;
    }
    uintptr_t m_p = 0; // a kept copy, or an own one with the low bit set
};

// Gives values that come again one after another (the date formats of a
// layout's boxes, nearly all one text): a value equal to the last kept copy
// handed out is given that copy, which is the copy looking it up would give.
template <class T>
class TSharedRepeat {
public:
    void assign(TSharedValue<T>& to, const T& value) {
        if (m_last && value == *m_last) {
            to.release();
            to.m_p = reinterpret_cast<uintptr_t>(m_last);
            return;
        }
        to = value;
        if (to.m_p && !to.owned())
            m_last = reinterpret_cast<const T*>(to.m_p);
    }

private:
    const T* m_last = nullptr; // kept copies live as long as the program
};

using TSharedText = TSharedValue<QString>;
using TSharedTextList = TSharedValue<QStringList>;

inline QString operator+(const QString& a, const TSharedText& b) { return a + b.get(); }
inline QString operator+(const TSharedText& a, const QString& b) { return a.get() + b; }

} // namespace orv
