#pragma once
// Outline entries (bookmarks) added to a finished PDF file by an
// incremental update: the file keeps every byte it had and gains an
// outline tree, a new version of its catalog, a cross-reference section
// and a trailer that points back at the old one.
#include <QByteArray>
#include <QString>
#include <QVector>

namespace orv {

struct TPdfOutlineEntry {
    QString Title;
    int Page = 0;  // from 0
    int Level = 0; // 0: top level; 1: under the last top-level entry
};

// False (with the reason) when the file is not a PDF of the classic form
// this reads (a cross-reference table, one page tree) or cannot be written.
bool AppendPdfOutline(const QString& fileName, const QVector<TPdfOutlineEntry>& entries, QString* error = nullptr);
// The same on a PDF held in memory.
bool AppendPdfOutline(QByteArray& pdf, const QVector<TPdfOutlineEntry>& entries, QString* error = nullptr);

} // namespace orv
