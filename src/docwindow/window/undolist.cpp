/*
 * Keeps a linear history of text snapshots with a position in it, and makes and restores those
 * snapshots. An entry is one string: a mark character for a set snapshot, the caption, "=" and the
 * data. A step moves the position and returns an index, whose entry the caller passes to
 * RestoreUndoEntry. The restore does not set NoUndoAdd, so the caller has to hold it during that
 * call.
 */
#include "docwindow/window/undolist.h"

#include "docwindow/formulwindow.h"

namespace orv {

namespace {

constexpr QChar kBefore(0x0001);
constexpr QChar kAfter(0x0002);
// Between the texts of two documents in a snapshot of values.
constexpr QChar kDocSeparator(0x001E);

QString mark(TUndoKind kind)
{
    switch (kind) {
    case TUndoKind::SetBefore:
        return QString(kBefore);
    case TUndoKind::SetAfter:
        return QString(kAfter);
    case TUndoKind::Values:
        break;
    }
    return {};
}

} // namespace

bool TUndoList::Add(const QString& caption, TUndoKind kind, const QString& data)
{
    if (NoUndoAdd)
        return false;
    // Trimming comes before the append, so up to 26 entries can be held afterwards. The position
    // drops with each removal to stay on the same snapshot: 26 entries at position 25 become 25 at
    // position 24.
    while (m_entries.size() > MaxKept) {
        m_entries.removeFirst();
        --m_pos;
        // The "after" half never stays without its "before" half.
        if (!m_entries.isEmpty() && KindOf(m_entries.first()) == TUndoKind::SetAfter) {
            m_entries.removeFirst();
            --m_pos;
        }
    }
    // Below 0 no kept entry stands for the present state, so the whole history goes; otherwise the
    // entries that could have been redone go.
    if (m_pos < 0) {
        m_pos = -1;
        m_entries.clear();
    } else {
        while (m_entries.size() > m_pos + 1)
            m_entries.removeLast();
    }
    // The caption ends at the first "=": one of its own would cut the data.
    QString c = caption;
    c.remove(u'=');
    const QString entry = mark(kind) + c + u'=' + data;
    // The kind and caption are compared along with the data, so equal data under another caption
    // is added.
    if (!m_entries.isEmpty() && m_entries.last() == entry)
        return false;
    m_entries.append(entry);
    m_pos = int(m_entries.size()) - 1;
    return true;
}

void TUndoList::Clear()
{
    m_entries.clear();
    m_pos = -1;
}

int TUndoList::StepBack()
{
    if (m_pos <= 0)
        return -1;
    --m_pos;
    const int restore = m_pos;
    // Stepping over a pair also leaves its "before" half. With values, before, after and position
    // 2, entry 1 is restored and the position becomes 0.
    if (KindOf(m_entries[restore]) == TUndoKind::SetBefore)
        --m_pos;
    return restore;
}

int TUndoList::StepForward()
{
    if (m_entries.isEmpty() || m_pos < 0)
        return -1;
    if (m_pos < Count() - 1) {
        ++m_pos;
        // Goes on to the "after" half, which holds the result of the change: in that same list,
        // position 0 leads to 2. At the last entry nothing moves and its index is returned again.
        if (KindOf(m_entries[m_pos]) == TUndoKind::SetBefore && m_pos + 1 < Count())
            ++m_pos;
    }
    return m_pos;
}

QString TUndoList::UndoCaption() const
{
    const QString c = m_pos >= 0 && m_pos < Count() ? CaptionOf(m_entries[m_pos]) : QString();
    return c.isEmpty() ? QStringLiteral("Cofnij dane") : QStringLiteral("Cofnij ") + c;
}

QString TUndoList::RedoCaption() const
{
    const QString c = m_pos + 1 >= 0 && m_pos + 1 < Count() ? CaptionOf(m_entries[m_pos + 1]) : QString();
    return c.isEmpty() ? QStringLiteral("Przywróć dane") : QStringLiteral("Przywróć ") + c;
}

TUndoKind TUndoList::KindOf(const QString& entry)
{
    if (entry.startsWith(kBefore))
        return TUndoKind::SetBefore;
    if (entry.startsWith(kAfter))
        return TUndoKind::SetAfter;
    return TUndoKind::Values;
}

QString TUndoList::CaptionOf(const QString& entry)
{
    QString c = entry.left(entry.indexOf(u'=') < 0 ? entry.size() : entry.indexOf(u'='));
    if (c.startsWith(kBefore) || c.startsWith(kAfter))
        c.remove(0, 1);
    return c;
}

QString TUndoList::DataOf(const QString& entry)
{
    const qsizetype eq = entry.indexOf(u'=');
    return eq < 0 ? QString() : entry.mid(eq + 1);
}

QString UndoSnapshot(TFrame_FormulWindow& set, TUndoKind kind)
{
    QStringList lines;
    if (kind != TUndoKind::Values) {
        // The modified flags stay as they are.
        set.SaveData(&lines, false, false, false, true);
        return lines.join(QStringLiteral("\r\n"));
    }
    QStringList docs;
    for (TFormulData* d : set.FormulDataList()) {
        QStringList s;
        d->DataSave(s, true, false, false, true);
        docs << s.join(QStringLiteral("\r\n"));
    }
    // The restore splits at this separator, so the text of a document must not contain it.
    return docs.join(kDocSeparator);
}

bool RestoreUndoEntry(TFrame_FormulWindow& set, const QString& entry, bool userInterface)
{
    const QString data = TUndoList::DataOf(entry);
    if (TUndoList::KindOf(entry) != TUndoKind::Values) {
        QStringList lines = data.split(QStringLiteral("\r\n"));
        // The load gets no file name, so the name is taken beforehand and put back, even when the
        // load fails.
        const QString keptName = set.DataFileName();
        const bool ok = set.LoadData(QString(), false, &lines, false, userInterface, true, false);
        set.SetDataFileName(keptName);
        set.Modified = true;
        return ok;
    }
    const QStringList docs = data.split(kDocSeparator);
    for (qsizetype i = docs.size() - 1; i >= 0; --i) {
        QStringList lines = docs[i].split(QStringLiteral("\r\n"));
        QString id;
        // A snapshot of values changes no link between documents.
        for (qsizetype k = lines.size() - 1; k >= 0; --k) {
            // Going from the end, removeAt shifts just lines already handled, and of several "ID="
            // lines the first in the text decides.
            if (lines[k].startsWith(u"ID="))
                id = lines[k].mid(3);
            else if (lines[k].startsWith(u"MDID") || lines[k].startsWith(u"LDID"))
                lines.removeAt(k);
        }
        if (TFormulData* d = set.DocumentByID(id)) {
            // The snapshot names the document's note only when it had one.
            d->SetNote(QString());
            d->DataLoad(&lines, false, true, false);
        }
    }
    return true;
}

} // namespace orv
