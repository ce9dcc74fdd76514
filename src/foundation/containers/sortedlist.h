#pragma once
// A list kept in the order of a replaceable comparison and searched by
// bisection. It holds its items (pointers or small values) and owns
// nothing they point to. Subclasses order by their own Compare; callers
// that only need another key set CompareProc.
//
// Two classes of the same behaviour exist: orv::TSortedList, the one the
// program's own lists derive from, and orv::wekt3::TSortedList of the
// in-house library, which reports a refused duplicate in its own words and
// has a Find without an index.
#include "foundation/errors/listerror.h"

#include <QList>

#include <cstdint>
#include <functional>
#include <type_traits>

namespace orv {

enum TDuplicates { dupIgnore, dupAccept, dupError };

QString sortedListDuplicateMessage();
QString wekt3ListDuplicateMessage();

template <typename T>
class TSortedList {
public:
    using TCompareProc = std::function<int(const T& key1, const T& key2)>;

    TSortedList() = default;
    virtual ~TSortedList() = default;
    TSortedList(const TSortedList&) = default;
    TSortedList& operator=(const TSortedList&) = default;

    // CompareProc when set, else the items compared as signed values
    // (pointers by address): 0 equal, 1 when item1 is greater, -1 otherwise.
    virtual int Compare(const T& item1, const T& item2) const
    {
        if (FCompareProc)
            return FCompareProc(item1, item2);
        return compareValues(item1, item2);
    }

    // Unsorted: the first identical item. Sorted: bisection; with dupAccept
    // index ends at the first of equal items, otherwise at the first match
    // met. Without a match index is the insertion point.
    bool Find(const T& key, int& index) const
    {
        if (!FSorted) {
            index = IndexOf(key);
            return index >= 0;
        }
        int l = 0;
        int h = Count() - 1;
        bool found = false;
        while (l <= h) {
            const int i = l + (h - l) / 2;
            const int c = Compare(FList.at(i), key);
            if (c < 0) {
                l = i + 1;
            } else {
                h = i - 1;
                if (c == 0) {
                    found = true;
                    if (FDuplicates != dupAccept)
                        l = i;
                }
            }
        }
        index = l;
        return found;
    }

    // Returns the new index, or -1 when dupIgnore refuses a duplicate.
    int Add(const T& item)
    {
        if (!FSorted) {
            FList.append(item);
            return Count() - 1;
        }
        int index = 0;
        if (Find(item, index)) {
            if (FDuplicates == dupIgnore)
                return -1;
            if (FDuplicates == dupError)
                raiseListError(DuplicateMessage());
        }
        FList.insert(index, item);
        return index;
    }

    // Removes the item and returns its former index, -1 when absent. In a
    // sorted list an item equal by Compare but not identical is removed
    // only when the identical one is not there, so that a list of distinct
    // objects with equal keys never drops the wrong one.
    int Remove(const T& item)
    {
        int index = -1;
        if (!FSorted) {
            index = IndexOf(item);
        } else if (Find(item, index)) {
            index = identicalInEqualRun(item, index);
        } else {
            index = -1;
        }
        if (index >= 0)
            FList.removeAt(index);
        return index;
    }

    void Sort()
    {
        if (Count() > 1)
            quickSort(0, Count() - 1);
    }

    int IndexOf(const T& item) const { return static_cast<int>(FList.indexOf(item)); }
    int Count() const { return static_cast<int>(FList.size()); }
    const T& Items(int index) const
    {
        checkIndex(index);
        return FList.at(index);
    }
    // Replaces an item in place; the order is not checked.
    void SetItems(int index, const T& item)
    {
        checkIndex(index);
        FList[index] = item;
    }
    void Delete(int index)
    {
        checkIndex(index);
        FList.removeAt(index);
    }
    virtual void Clear() { FList.clear(); }
    const QList<T>& List() const { return FList; }

    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates value) { FDuplicates = value; }
    bool Sorted() const { return FSorted; }
    // Switching sorting on sorts what the list already holds, so that
    // bisection finds it.
    void SetSorted(bool value)
    {
        if (value && !FSorted) {
            FSorted = true;
            Sort();
        }
        FSorted = value;
    }
    const TCompareProc& CompareProc() const { return FCompareProc; }
    void SetCompareProc(TCompareProc proc) { FCompareProc = std::move(proc); }

protected:
    virtual QString DuplicateMessage() const { return sortedListDuplicateMessage(); }

    static int compareValues(const T& a, const T& b)
    {
        if constexpr (std::is_pointer_v<T>) {
            const auto x = reinterpret_cast<std::intptr_t>(a);
            const auto y = reinterpret_cast<std::intptr_t>(b);
            return x == y ? 0 : (x > y ? 1 : -1);
        } else {
            return a == b ? 0 : (b < a ? 1 : -1);
        }
    }

private:
    void checkIndex(int index) const
    {
        if (index < 0 || index >= Count())
            raiseListIndexError(index);
    }

    int identicalInEqualRun(const T& item, int found) const
    {
        for (int i = found; i < Count() && Compare(FList.at(i), item) == 0; ++i)
            if (FList.at(i) == item)
                return i;
        for (int i = found - 1; i >= 0 && Compare(FList.at(i), item) == 0; --i)
            if (FList.at(i) == item)
                return i;
        return found;
    }

    // Quicksort with the middle item as pivot. The smaller part recurses
    // and the larger one loops, so the depth stays logarithmic; the bounds
    // checks keep an inconsistent comparison inside the list.
    void quickSort(int l, int r)
    {
        while (l < r) {
            int i = l;
            int j = r;
            const T pivot = FList.at(l + (r - l) / 2);
            do {
                while (i < r && Compare(FList.at(i), pivot) < 0)
                    ++i;
                while (j > l && Compare(FList.at(j), pivot) > 0)
                    --j;
                if (i <= j) {
                    FList.swapItemsAt(i, j);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (j - l < r - i) {
                if (l < j)
                    quickSort(l, j);
                l = i;
            } else {
                if (i < r)
                    quickSort(i, r);
                r = j;
            }
        }
    }

    QList<T> FList;
    TCompareProc FCompareProc;
    TDuplicates FDuplicates = dupAccept;
    bool FSorted = true;
};

namespace wekt3 {

template <typename T>
class TSortedList : public orv::TSortedList<T> {
public:
    using orv::TSortedList<T>::Find;
    bool Find(const T& key) const
    {
        int index = 0;
        return Find(key, index);
    }

protected:
    QString DuplicateMessage() const override { return wekt3ListDuplicateMessage(); }
};

} // namespace wekt3
} // namespace orv
