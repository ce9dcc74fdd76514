// TPrinterFrameState: the print, PDF and PDF-for-mail actions.
#include "printmodule/frame/printerframe.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/userprompts.h"
#include "foundation/platform/waitcursor.h"
#include "printmodule/document/printdocument.h"
#include "printmodule/frame/printerframeinternal.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace orv::print {

using frameinternal::numberedForPrint;

namespace {

// Carries out the frame's output actions and reports how they ended. Print and CreatePDF both save
// the current settings, have the sheets made, hand pages, sheets and options to a
// TAFI2VCLPrintDocument and let it print. Both run inside finish, which turns an exception into a
// message and calls OnActionDone only after success. For PDF, runPDF works either on the profile's
// own PDF printer, with some settings changed for the time of the action, or on a temporary PDF
// printer when the profile is a system printer.
void showFailure(const QString& what, const QString& why)
{
    ShowMessageText(what + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why), mb::IconError);
}

} // namespace

QString TPrinterFrameState::ProposedPDFName(const QString& folder, const QDateTime& when, const QString& title)
{
    // Forbidden signs become blanks and the second simplified() closes the gaps: "A/B: C" turns
    // into "A B  C" and then "A B C". A title made only of such signs ends up empty and takes the
    // "PDF_" name, which at 14:07 ends in "g14m07".
    QString name = title.simplified();
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u' ';
    name = name.simplified().left(120);
    if (name.isEmpty())
        name = QStringLiteral("PDF_") + when.toString(QStringLiteral("dd-MM-yyyy'g'hh'm'mm"));
    const QString where =
        folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder;
    return QDir(where).filePath(name + QStringLiteral(".pdf"));
}

bool TPrinterFrameState::finish(const QString& failure, const std::function<bool()>& action)
{
    // An action that returns false ends silently, without a message or OnActionDone; only
    // exceptions are shown. OnActionDone is called outside the try, so an exception from the
    // window's handler is not reported as a failed print.
    try {
        if (!action())
            return false;
    } catch (const Exception& e) {
        showFailure(failure, e.message());
        return false;
    } catch (const std::exception& e) {
        showFailure(failure, QString::fromUtf8(e.what()));
        return false;
    }
    if (OnActionDone)
        OnActionDone();
    return true;
}

bool TPrinterFrameState::Print()
{
    // Cleared before the checks, so it stays false even when the action then does nothing or
    // fails.
    IsCancel = false;
    if (!FFormuls || FPrinter->Printing())
        return false;
    return finish(QStringLiteral("Drukowanie nie powiodło się."), [this] {
        ApplySettings();
        WaitCursor wait;
        TAFI2VCLPrintDocument doc;
        doc.SetPrinter(FPrinter);
        doc.Formuls = FFormuls;
        doc.DualPagesMode = FDualPageMode;
        // Starting from an empty setup keeps sheets made for an earlier choice of pages out of
        // this print.
        FNewPagesSetup.Clear();
        doc.SetPagesSetup(NewPagesSetup(false));
        // Sheet indexes must follow the order of the sheets just handed over: a page, an empty
        // page and a page get 0, -1 and 1.
        doc.PagesToPrint = numberedForPrint(PagesToPrint());
        doc.Copies = CopiesNum;
        doc.Collate = CopiesCollate;
        doc.VisibleLayersSymbols = VisibleLayersSymbols;
        doc.OnStopBeforePrintPage = [this](const TRPagesToPrint& page, bool&) {
            if (OnStopBeforePrintPage)
                OnStopBeforePrintPage(page);
        };
        doc.FormulsSeparate = FormulsSeparate;
        doc.Title = PrintTitle;
        return doc.PrintPagesToPrinter();
    });
}

bool TPrinterFrameState::CreatePDF(bool email)
{
    IsCancel = false;
    if (!FFormuls)
        return false;
    // A folder that cannot be created is forgotten, which sends runPDF down the branch that asks
    // for a file name.
    if (!PDFDir.isEmpty() && !QDir().mkpath(PDFDir))
        PDFDir.clear();
    return finish(QStringLiteral("Tworzenie pliku PDF nie powiodło się."), [this, email] { return runPDF(email); });
}

bool TPrinterFrameState::runPDF(bool email)
{
    auto* pdfProfile = dynamic_cast<TWEKT3LIBPDFPrinter*>(FPrinter.get());
    auto* system = dynamic_cast<TWEKT3LIBPrinter*>(FPrinter.get());
    if (!pdfProfile && !system)
        return false;
    if (pdfProfile && pdfProfile->Printing())
        return false;
    SaveProfile();
    SaveFormulPrintSetup();
    // Owns the temporary printer, while pdf is only a plain pointer to whichever printer is used;
    // the document later receives the matching shared pointer.
    std::shared_ptr<TWEKT3LIBPDFPrinter> own;
    TWEKT3LIBPDFPrinter* pdf = pdfProfile;
    if (!pdf) {
        own = std::make_shared<TWEKT3LIBPDFPrinter>();
        QByteArray stored;
        transfer(own->ID() + u'_' + own->DriverID(), stored, dtt_PrinterProfile, dta_Load);
        if (!stored.isEmpty())
            own->SetPrinterData(stored);
        pdf = own.get();
    }
    struct Saved {
        bool sendEmail, autoLaunch, openFolder, tempFolder;
        QString fileName, folder;
    } saved{pdf->SendEmail, pdf->AutoLaunch, pdf->OpenFolderAfterSave, pdf->TempFolderPDF, pdf->PDFFileName(),
            pdf->FolderPDF};
    // The profile's printer outlives this action, so its mail, launch, open-folder, temp-folder
    // and file name values are put back on each way out. The temporary printer needs none of this.
    auto restore = [&] {
        if (!pdfProfile)
            return;
        pdf->SendEmail = saved.sendEmail;
        pdf->AutoLaunch = saved.autoLaunch;
        pdf->OpenFolderAfterSave = saved.openFolder;
        pdf->TempFolderPDF = saved.tempFolder;
        pdf->SetPDFFileName(saved.fileName);
    };
    if (email) {
        pdf->SendEmail = true;
        pdf->AutoLaunch = pdf->OpenFolderAfterSave = false;
        pdf->SetPDFFileName({});
    } else {
        if (!PDFDir.isEmpty()) {
            pdf->AutoLaunch = pdf->OpenFolderAfterSave = pdf->TempFolderPDF = false;
            pdf->FolderPDF = PDFDir;
            pdf->SetPDFFileName({});
        } else {
            const QString name = OnAskPDFFileName
                                     ? OnAskPDFFileName(ProposedPDFName(pdf->FolderPDF, QDateTime::currentDateTime(), PrintTitle))
                                     : QString();
            // An empty name means the question was cancelled or no dialog is installed; finish
            // then ends without a message.
            if (name.isEmpty()) {
                restore();
                return false;
            }
            pdf->SetPDFFileName(QFileInfo(name).absoluteFilePath());
            pdf->AutoLaunch = PDFAutoLaunch;
            pdf->OpenFolderAfterSave = PDFOpenFolder;
        }
        pdf->SendEmail = false;
    }
    if (system)
        pdf->SetSourcePrinter(*system);
    WaitCursor wait;
    TAFI2VCLPrintDocument doc;
    doc.SetPrinter(pdfProfile ? FPrinter : own);
    doc.Formuls = FFormuls;
    doc.DualPagesMode = FDualPageMode;
    if (pdfProfile)
        FNewPagesSetup.Clear();
    doc.SetPagesSetup(NewPagesSetup(false));
    doc.PagesToPrint = numberedForPrint(PagesToPrint());
    doc.VisibleLayersSymbols = VisibleLayersSymbols;
    if (pdfProfile)
        doc.FormulsSeparate = FormulsSeparate;
    // Every PDF carries its title, which also becomes the mail's subject.
    doc.Title = PrintTitle;
    // The settings must be put back before the exception travels on to finish, which shows it.
    try {
        doc.PrintPagesToPrinter();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return true;
}

bool TPrinterFrameState::RunDefaultAction()
{
    switch (DefaultPrintAction) {
    case dpa_Print: return Print();
    case dpa_CreatePDF: return CreatePDF(false);
    case dpa_CreatePDFAndEmail: return CreatePDF(true);
    }
    return false;
}

} // namespace orv::print
