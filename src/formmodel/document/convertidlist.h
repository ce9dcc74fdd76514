#pragma once
// The translation of document IDs while a saved document is read: a saved
// ID that another open document already has is replaced by a new one, and
// the references to it in the same text follow.
#include <QString>
#include <QStringList>
#include <QVector>

#include <utility>

namespace orv {

class TConvertIdList {
public:
    void Add(const QString& savedId, const QString& newId);
    // The new ID of a saved one (compared without regard to case), else the ID itself.
    QString Translate(const QString& id) const;
    int Count() const { return int(m_pairs.size()); }
    // "<saved>=<new>" lines.
    QStringList Lines() const;

private:
    // Pairs, not "name=value" lines: a saved ID may itself hold a "=".
    QVector<std::pair<QString, QString>> m_pairs;
};

} // namespace orv
