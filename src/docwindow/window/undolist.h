#pragma once
// The undo history of a set: snapshots of its data, oldest first. A
// snapshot is the box values of every document (a change of values) or
// the whole set as data-file text, taken in pairs around a change of the
// set's documents ("before" and "after"), so that one step undoes or
// redoes the pair. At most 25 entries are kept before an addition; two
// equal snapshots in a row are kept once.
#include <QString>
#include <QStringList>

namespace orv {

class TFrame_FormulWindow;

enum class TUndoKind { Values = 0, SetBefore = 1, SetAfter = 2 };

class TUndoList {
public:
    static constexpr int MaxKept = 25;

    // False when the entry equals the last one (nothing added) or adding
    // is held off while a snapshot is restored.
    bool Add(const QString& caption, TUndoKind kind, const QString& data);
    void Clear();
    int Count() const { return int(m_entries.size()); }
    int Pos() const { return m_pos; }
    const QString& Entry(int i) const { return m_entries[i]; }
    bool CanUndo() const { return !m_entries.isEmpty() && m_pos > 0; }
    bool CanRedo() const { return !m_entries.isEmpty() && m_pos < Count() - 1; }
    // The entry to restore for a step back (the position then stands
    // before a pair when the step crossed one) or forward; -1: no step.
    int StepBack();
    int StepForward();
    // The menu texts: "Cofnij …" / "Przywróć …", the plain texts when
    // the entry has no caption.
    QString UndoCaption() const;
    QString RedoCaption() const;

    static TUndoKind KindOf(const QString& entry);
    static QString CaptionOf(const QString& entry);
    static QString DataOf(const QString& entry);

    // Set while a snapshot is restored: nothing is added meanwhile.
    bool NoUndoAdd = false;

private:
    QStringList m_entries;
    int m_pos = -1;
};

// The snapshot text of the set's present data for the kind.
QString UndoSnapshot(TFrame_FormulWindow& set, TUndoKind kind);
// Puts the entry's data back: box values into the documents still there
// (a document gone since is passed over), or the whole set rebuilt (with
// its file name kept and marked modified). False when the set could not
// be rebuilt.
bool RestoreUndoEntry(TFrame_FormulWindow& set, const QString& entry, bool userInterface);

} // namespace orv
