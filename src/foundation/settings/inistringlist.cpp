/*
 * Keeps a list of text lines with two sorted indexes, one over whole texts and one over names.
 * Single adds, sets and deletes patch those indexes that are still valid, while bulk appends only
 * mark both invalid and leave the sorting to the next search. An index entry holds a line number,
 * so deleting a line has to renumber the entries behind it. The register below hands one heap-held
 * list to the callers that ask for the same file name and frees it when the last of them gives it
 * back.
 */
#include "foundation/settings/inistringlist.h"

#include "foundation/errors/listerror.h"

#include <algorithm>

namespace orv {
namespace {

// Sort, insertion and binary search must share this comparison; if one of them ordered keys
// differently, lookups would miss lines that are there.
int compareKeys(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// False leaves name as it was, which rebuild and GetName rely on. A line "=x" does have a name,
// the empty one, so true and an empty name can come together.
bool nameOf(const QString& line, QString& name)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    name = line.left(eq);
    return true;
}

} // namespace

void TFastStringList::checkIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        raiseListIndexError(Index);
}

// Equal keys stay together, the latest stamp first, so the lookup's lower
// bound is the line added or set last.
void TFastStringList::insertEntry(Index& index, Entry entry)
{
    const auto at = std::lower_bound(index.begin(), index.end(), entry, [](const Entry& a, const Entry& b) {
        const int c = compareKeys(a.key, b.key);
        return c < 0 || (c == 0 && a.stamp > b.stamp);
    });
    index.insert(at, std::move(entry));
}

void TFastStringList::removeLine(Index& index, int line, bool shift)
{
    index.removeIf([line](const Entry& e) { return e.line == line; });
    if (shift)
        for (Entry& e : index)
            if (e.line > line)
                --e.line;
}

void TFastStringList::rebuild(Index& index, const QList<Line>& lines, bool names)
{
    index.clear();
    index.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString key = lines.at(i).text;
        if (names && !nameOf(lines.at(i).text, key))
            continue;
        index.append(Entry{std::move(key), static_cast<int>(i), lines.at(i).stamp});
    }
    // Must be the same order as in insertEntry, since later single adds are placed into this
    // result by binary search.
    std::sort(index.begin(), index.end(), [](const Entry& a, const Entry& b) {
        const int c = compareKeys(a.key, b.key);
        return c < 0 || (c == 0 && a.stamp > b.stamp);
    });
}

int TFastStringList::find(const Index& index, const QString& key)
{
    // Only keys are compared here, so the search stops at the first of a run of equal keys, the
    // one with the largest stamp.
    const auto at = std::lower_bound(index.begin(), index.end(), key,
                                     [](const Entry& e, const QString& k) { return compareKeys(e.key, k) < 0; });
    // The lower bound may be the next greater key: looking for "a" in a list holding just "b"
    // lands on "b".
    if (at == index.end() || compareKeys(at->key, key) != 0)
        return -1;
    return at->line;
}

// An invalid index is skipped, as the rebuild at the next search will take the line from FList
// anyway.
void TFastStringList::enter(int line)
{
    const Line& l = FList.at(line);
    if (FValueListValid)
        insertEntry(FValueList, Entry{l.text, line, l.stamp});
    QString name;
    if (FNameListValid && nameOf(l.text, name))
        insertEntry(FNameList, Entry{name, line, l.stamp});
}

int TFastStringList::append(const QString& S, void* Obj, bool keepIndexes)
{
    // The stamp grows with each append, so a new line goes ahead of older equal ones in the
    // indexes.
    FList.append(Line{S, Obj, FNextStamp++});
    const int line = Count() - 1;
    if (keepIndexes) {
        enter(line);
    } else {
        FValueListValid = false;
        FNameListValid = false;
    }
    return line;
}

int TFastStringList::Add(const QString& S)
{
    return append(S, nullptr, true);
}

int TFastStringList::AddObject(const QString& S, void* Obj)
{
    return append(S, Obj, true);
}

void TFastStringList::Delete(int Index)
{
    checkIndex(Index);
    FList.removeAt(Index);
    if (FValueListValid)
        removeLine(FValueList, Index, true);
    if (FNameListValid)
        removeLine(FNameList, Index, true);
}

void TFastStringList::Clear()
{
    FList.clear();
    FValueList.clear();
    FNameList.clear();
    // Empty indexes match an empty list, so they count as valid and single adds can maintain them
    // from here. The stamp counter is not reset.
    FValueListValid = true;
    FNameListValid = true;
}

const QString& TFastStringList::GetStrings(int Index) const
{
    checkIndex(Index);
    return FList.at(Index).text;
}

void TFastStringList::SetStrings(int Index, const QString& Value)
{
    checkIndex(Index);
    Line& l = FList[Index];
    // This comparison respects case, so a change of case alone is still stored. An identical text
    // returns early and keeps its old stamp.
    if (l.text == Value)
        return;
    l.text = Value;
    l.stamp = FNextStamp++;
    // The old entry has to go before enter adds the new one, or the line would still be found
    // under its former text.
    if (FValueListValid)
        removeLine(FValueList, Index, false);
    if (FNameListValid)
        removeLine(FNameList, Index, false);
    enter(Index);
}

void* TFastStringList::GetObjects(int Index) const
{
    checkIndex(Index);
    return FList.at(Index).object;
}

void TFastStringList::SetObjects(int Index, void* Value)
{
    checkIndex(Index);
    FList[Index].object = Value;
}

QString TFastStringList::GetName(int Index) const
{
    QString name;
    nameOf(GetStrings(Index), name);
    return name;
}

int TFastStringList::IndexOf(const QString& S)
{
    if (!FValueListValid) {
        rebuild(FValueList, FList, false);
        FValueListValid = true;
    }
    return find(FValueList, S);
}

int TFastStringList::IndexOfName(const QString& Name)
{
    if (!FNameListValid) {
        rebuild(FNameList, FList, true);
        FNameListValid = true;
    }
    return find(FNameList, Name);
}

// Many lines at once: the indexes are sorted once, at the next search.
void TFastStringList::AddStrings(const QStringList& Strings)
{
    // Appending with both indexes invalid avoids a sorted insertion per line, which would move
    // entries again and again in a long list.
    FList.reserve(FList.size() + Strings.size());
    for (const QString& s : Strings)
        append(s, nullptr, false);
}

void TFastStringList::AddStrings(const TFastStringList& Strings)
{
    // Copied first: Strings may be this list.
    const QList<Line> lines = Strings.FList;
    FList.reserve(FList.size() + lines.size());
    for (const Line& l : lines)
        append(l.text, l.object, false);
}

void TFastStringList::Assign(const QStringList& Strings)
{
    Clear();
    AddStrings(Strings);
}

void TFastStringList::Assign(const TFastStringList& Strings)
{
    // Without this test Clear would empty the source before it is copied.
    if (&Strings == this)
        return;
    Clear();
    AddStrings(Strings);
}

QStringList TFastStringList::AsStrings() const
{
    QStringList lines;
    lines.reserve(FList.size());
    for (const Line& l : FList)
        lines.append(l.text);
    return lines;
}

TFastStringList* TListaStrings::GetStrings(const QString& FileName)
{
    const QMutexLocker lock(&FLock);
    auto& list = FLists[FileName];
    if (!list)
        list = std::make_unique<TFastStringList>();
    // Counted while the lock is held, so a DeleteStrings on another thread cannot free the list
    // before this caller is registered as a user. The pointer stays good until the count falls
    // back to zero.
    list->Use(true);
    return list.get();
}

void TListaStrings::DeleteStrings(const QString& FileName)
{
    const QMutexLocker lock(&FLock);
    const auto it = FLists.find(FileName);
    if (it == FLists.end())
        return;
    // Each call must pair with one GetStrings; the erase below destroys the list, and pointers to
    // it end there.
    it->second->Use(false);
    if (!it->second->Used())
        FLists.erase(it);
}

int TListaStrings::Count() const
{
    const QMutexLocker lock(&FLock);
    return static_cast<int>(FLists.size());
}

TListaStrings& ListaStrings()
{
    static TListaStrings lists;
    return lists;
}

} // namespace orv
