#pragma once
// The report every import ends with: what was read, what was placed where
// and what was skipped and why. Lines are HTML, as the report window shows
// them.
#include <QString>
#include <QStringList>

namespace orv {

struct TImportReport {
    QStringList Lines;
    void Read(const QString& what) { Lines << QStringLiteral("Odczytano: ") + what.toHtmlEscaped(); }
    void Placed(const QString& what) { Lines << QStringLiteral("Umieszczono: ") + what.toHtmlEscaped(); }
    void Skipped(const QString& what, const QString& why)
    {
        Lines << QStringLiteral("Pominięto: ") + what.toHtmlEscaped() + QStringLiteral(" - ") + why.toHtmlEscaped();
    }
    // A line already in HTML (the ledger import's warnings).
    void Html(const QString& line) { Lines << line; }
};

} // namespace orv
