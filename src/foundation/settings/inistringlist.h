#pragma once
// Lines of INI data that find a line by its whole text or by its name (the
// text before its first "=") through sorted indexes instead of a scan,
// and a register that shares one such list per file name among its users.
#include "foundation/text/textutils.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace orv {

class TFastStringList {
public:
    int Add(const QString& S);
    // The object is attached, not owned.
    int AddObject(const QString& S, void* Obj);
    void Delete(int Index);
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }

    const QString& GetStrings(int Index) const;
    void SetStrings(int Index, const QString& Value);
    void* GetObjects(int Index) const;
    void SetObjects(int Index, void* Value);
    // The text before the first "=", empty when the line has none.
    QString GetName(int Index) const;

    // Case-insensitive; -1 when there is none. Among equal lines the one
    // added or set last is found. A line without "=" has no name.
    int IndexOf(const QString& S);
    int IndexOfName(const QString& Name);

    void AddStrings(const QStringList& Strings);
    void AddStrings(const TFastStringList& Strings);
    void Assign(const QStringList& Strings);
    void Assign(const TFastStringList& Strings);
    QStringList AsStrings() const;

    void Use(bool AUse) { FUseCount += AUse ? 1 : -1; }
    bool Used() const { return FUseCount > 0; }

private:
    struct Line {
        QString text;
        void* object;
        quint64 stamp; // later adds and sets have larger stamps
    };
    struct Entry {
        QString key;
        int line;
        quint64 stamp;
    };
    using Index = QList<Entry>;

    int append(const QString& S, void* Obj, bool keepIndexes);
    void enter(int line);
    static void insertEntry(Index& index, Entry entry);
    static void removeLine(Index& index, int line, bool shift);
    static void rebuild(Index& index, const QList<Line>& lines, bool names);
    static int find(const Index& index, const QString& key);
    void checkIndex(int Index) const;

    int FUseCount = 0;
    Index FValueList;
    Index FNameList;
    bool FValueListValid = true;
    bool FNameListValid = true;
    QList<Line> FList;
    quint64 FNextStamp = 0;
};

// One list per file name (case-insensitive), shared by a use count. Safe
// to call from any thread; the lists themselves are not locked.
class TListaStrings {
public:
    // The list of the name, made when missing; one more user.
    TFastStringList* GetStrings(const QString& FileName);
    // One user fewer; an unused list is freed and unregistered.
    void DeleteStrings(const QString& FileName);
    int Count() const;

private:
    mutable QMutex FLock;
    std::map<QString, std::unique_ptr<TFastStringList>, CaseInsensitiveLess> FLists;
};

// The process-wide register.
TListaStrings& ListaStrings();

} // namespace orv
