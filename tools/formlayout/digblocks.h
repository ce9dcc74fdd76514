#pragma once
// The element blocks of a DIG layout text before they are written out: a
// section header and its key lines in order.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace orv::layout {

struct DigBlock {
    QString section; // "[POLE]", "[NAPIS]", ...
    QVector<QPair<QString, QString>> keys;
    // The closing "*" line; left out where the section would take it as
    // data (help index, alias table).
    bool closed = true;

    DigBlock& set(const QString& key, const QString& value) {
        keys.push_back({key, value});
        return *this;
    }
    DigBlock& set(const QString& key, int value) { return set(key, QString::number(value)); }
    // Page and rectangle, p1 first so that the sizes apply to it.
    DigBlock& place(int page, int x, int y, int w, int h) {
        return set(QStringLiteral("NRSTR"), page)
            .set(QStringLiteral("P1.X"), x)
            .set(QStringLiteral("P1.Y"), y)
            .set(QStringLiteral("SZER"), w)
            .set(QStringLiteral("WYS"), h);
    }
};

// The text of the blocks: each header, its key lines and the closing "*".
QStringList WriteBlocks(const QVector<DigBlock>& blocks);

} // namespace orv::layout
