/*
 * Builds the recent-files menu entries from the stored history. Items numbers each entry through
 * Caption, which shortens its name through ShownText using the default folders added beforehand.
 */
#include "shell/storage/menuhistory.h"

namespace orv {

void TMenuHistoryModel::AddDefaultPath(const QString& path)
{
    if (!m_defaultPaths.contains(path))
        m_defaultPaths << path;
}

void TMenuHistoryModel::SetDefaultPath(int i, const QString& path)
{
    if (i >= 0 && i < m_defaultPaths.size())
        m_defaultPaths[i] = path;
}

QString TMenuHistoryModel::ShownText(const QString& entry) const
{
    const qsizetype eq = entry.indexOf(u'=');
    QString shown = eq < 0 ? entry : entry.mid(eq + 1);
    for (const QString& dp : m_defaultPaths) {
        // An empty folder would match every entry. The prefix is compared with the whole entry,
        // including any part before "=".
        if (dp.isEmpty() || !entry.startsWith(dp, Qt::CaseInsensitive))
            continue;
        const QString candidate = entry.mid(dp.size());
        // The shortest text wins, so the order of the folders does not matter: with "C:/a/" and
        // "C:/a/b/", "C:/a/b/x" shows as "x".
        if (candidate.size() < shown.size())
            shown = candidate;
    }
    return shown;
}

QString TMenuHistoryModel::Caption(int i, const QString& entry) const
{
    // Counting starts at 1: '1' with item 3 gives "3", 'a' with item 2 gives "b".
    const QString number = FirstLpChar.isNull() ? QString::number(i) : QString(QChar(FirstLpChar.unicode() + i - 1));
    return number + QStringLiteral(". ") + ShownText(entry);
}

QList<TMenuHistoryModel::Item> TMenuHistoryModel::Items(const QStringList& history) const
{
    QList<Item> items;
    for (int i = 1; i <= HistoryMaxMenu; ++i) {
        Item item;
        if (i <= history.size()) {
            item.visible = true;
            item.fileName = history[i - 1];
            item.caption = Caption(i, item.fileName);
        }
        // Unused places are added as invisible items, so the list has HistoryMaxMenu entries
        // whatever the history's length.
        items << item;
    }
    return items;
}

} // namespace orv
