#pragma once
// What the recent-files menu shows, without the menu: the numbered
// captions of the parameters store's history (newest first), default
// folders cut from the front of the names, and whether the separator and
// the "more" item are visible.
#include <QString>
#include <QStringList>

namespace orv {

class TMenuHistoryModel {
public:
    int HistoryMaxMenu = 5;
    // The first numbering character; QChar() numbers 1, 2, 3 ...
    QChar FirstLpChar = u'1';

    // Adds the folder unless it is listed already.
    void AddDefaultPath(const QString& path);
    int DefaultPathCount() const { return int(m_defaultPaths.size()); }
    QString GetDefaultPath(int i) const { return m_defaultPaths.value(i); }
    void SetDefaultPath(int i, const QString& path);

    // The text shown for a stored entry: the part after its first "=", or
    // the shortest of it and the entry without a matching default folder.
    QString ShownText(const QString& entry) const;
    // "1. name" for item i (from 1).
    QString Caption(int i, const QString& entry) const;

    struct Item {
        bool visible = false;
        QString caption;
        QString fileName; // the entry as stored
    };
    QList<Item> Items(const QStringList& history) const;
    bool SeparatorVisible(const QStringList& history) const { return !history.isEmpty(); }
    bool MoreVisible(const QStringList& history) const { return history.size() > HistoryMaxMenu; }

private:
    QStringList m_defaultPaths;
};

} // namespace orv
