#pragma once
// The built-in print path of a set, for a document window that does not
// print through the print module: every document on a print sheet of the
// printer's paper, arranged by its print profile for that form and printer
// (or one page a sheet), queued and printed.
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

namespace orv {

class TApliParams;
class TFormulData;
class TSheetPrinter;

struct TBuiltInPrintRequest {
    QVector<TFormulData*> Documents;
    // The store of the profiles; none: no profile is read or saved.
    TApliParams* Params = nullptr;
    QString PrinterName;
    // Made once for every document's job.
    std::function<std::unique_ptr<TSheetPrinter>()> MakePrinter;
    // Used for a document whose form has no stored profile.
    QString Pages;
    // "Dopasuj do marginesów": every sheet's pages fitted into the
    // printable area, keeping their proportions.
    bool AdjustToMargins = false;
    // How long the status window shows the last line of a job.
    int PauseMs = 1000;
};

// The number of documents printed.
int PrintSetBuiltIn(const TBuiltInPrintRequest& request);

} // namespace orv
