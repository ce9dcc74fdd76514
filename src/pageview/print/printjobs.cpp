/*
 * Works off print requests one at a time on the calling thread. Print adds an entry and, if it is
 * alone, loops over runJob, which takes the document from the sheet, makes two printers, draws the
 * sheets of the range and ends or aborts the printout. The stop button and the close question only
 * set flags, BreakPrint on the sheet and FreeAllPrintThreads here; the job and the loop act on
 * them later.
 */
#include "pageview/print/printjobs.h"

#include "pageview/print/printprofiles.h"
#include "pageview/print/printsheet.h"
#include "pageview/print/sheetprinter.h"

#include "formmodel/document/formuldata.h"
#include "foundation/platform/userprompts.h"
#include "foundation/platform/waitcursor.h"
#include "foundation/settings/apliparams.h"

#include <QEventLoop>
#include <QTimer>

namespace orv {

TPrintJobQueue::TPrintJobQueue(TPrintJobHost host) : FHost(std::move(host))
{
    PrintInfo.OnBreak = [this] { PrintInfoBreak(); };
}

void TPrintJobQueue::Print()
{
    TFormulData* doc = FHost.Sheet ? FHost.Sheet->FormulData() : nullptr;
    // The entry stays at the front until its job is done, so a Print call arriving meanwhile finds
    // two entries and returns. Only the caption is stored; the job reads the document when it
    // runs.
    FJobs.push_back(doc ? doc->GetCaption(true) : QString());
    if (FJobs.size() > 1)
        return; // the running loop takes it
    if (PrintInfo.OpenCount() == 0)
        PrintInfo.Clear();
    PrintInfo.Open();
    // Closes the status window on every way out, an exception included.
    struct CloseInfo {
        TPrintInfo& info;
        ~CloseInfo() { info.Close(); }
    } closeInfo{PrintInfo};
    FHost.Sheet->BreakPrint = false;
    while (!FJobs.empty()) {
        try {
            runJob();
        } catch (...) {
            FJobs.pop_front();
            throw;
        }
        FJobs.pop_front();
        if (FreeAllPrintThreads) {
            FJobs.clear();
            FreeAllPrintThreads = false;
        }
    }
}

void TPrintJobQueue::runJob()
{
    // Returns before Cleanup exists, so a nested call can't clear the flag of the job already
    // running.
    if (FStayPrint)
        return;
    FStayPrint = true;
    TFormulPrinterSheet& sheet = *FHost.Sheet;
    TFormulData* doc = sheet.FormulData();
    std::unique_ptr<TSheetPrinter> printer, info;
    // Runs on each return and on exceptions. Both printers go before ReleaseDocument is called, so
    // neither outlives the document it was printing.
    struct Cleanup {
        TPrintJobQueue& q;
        std::unique_ptr<TSheetPrinter>& printer;
        std::unique_ptr<TSheetPrinter>& info;
        TFormulData* doc;
        ~Cleanup()
        {
            printer.reset();
            info.reset();
            q.FStayPrint = false;
            if (doc && !doc->FormulDataList && q.FHost.ReleaseDocument)
                q.FHost.ReleaseDocument(doc);
        }
    } cleanup{*this, printer, info, doc};
    if (!doc)
        return;
    if (FHost.Profile)
        FHost.Profile->Save();
    const int count = sheet.LogPageCount();
    // A bound of 0 means open. With 5 sheets, a start of 2 and an end of 9, the job takes sheets 2
    // to 5.
    const int from = FHost.Frame && FHost.Frame->RangeStart > 0 ? FHost.Frame->RangeStart : 1;
    const int to = FHost.Frame && FHost.Frame->RangeEnd > 0 ? std::min(FHost.Frame->RangeEnd, count) : count;
    QVector<int> sheets;
    for (int n = from; n <= to; ++n)
        sheets << n;
    const QString title =
        QStringLiteral("\"%1\" ").arg(doc->GetCaption(true)) + QStringLiteral("Strony od: %1 do %2").arg(from).arg(to);
    PrintInfo.AddText(QStringLiteral("<b>Rozpoczęcie tworzenia wydruku:</b> %1").arg(title));
    PrintInfo.AddText(QStringLiteral("Inicjalizacja sterownika drukarki..."));
    printer = FHost.MakePrinter ? FHost.MakePrinter() : nullptr;
    if (!printer) {
        AppMessageBox(QStringLiteral("Nie wybrano drukarki."), QStringLiteral("UWAGA!"), mb::IconError);
        return;
    }
    printer->Title = title;
    // A second printer of the same device, never begun: the information
    // context the pages are measured against.
    info = FHost.MakePrinter();
    {
        WaitCursor wait;
        if (!printer->BeginDoc()) {
            AppMessageBox(QStringLiteral("Nie można rozpocząć wydruku na drukarce."), QStringLiteral("UWAGA!"),
                          mb::IconError);
            return;
        }
    }
    // Without Params the level is 0, and a printer reporting fewer than 4 colours gets 0 whatever
    // the setting.
    int alias = FHost.Params ? FHost.Params->GetParam(QStringLiteral("AALevelPrint")).toInt() : 0;
    if (alias > 0 && printer->NumColors() < 4)
        alias = 0;
    // A message given by the sheet wins. Otherwise there is one line for the sheet, and lines for
    // its pages only when it holds several, since a single page would repeat the sheet's line.
    const TDrawToPrinterEventProc progress = [this, &sheet](TLogPagesRec* s, TPagesRec* p, const QString& message) {
        if (!s)
            return;
        const QString pages = MakePagesString(sheet.LogPages(), *s);
        if (!message.isEmpty())
            PrintInfo.AddText(message);
        else if (!p)
            PrintInfo.AddText(QStringLiteral("Tworzenie stron(y) %1").arg(pages));
        else if (s->IdPages.size() > 1)
            PrintInfo.AddText(QStringLiteral("Tworzenie stron(y) %1 - rysowanie podstrony %2").arg(pages).arg(p->Num));
    };
    if (!sheet.BreakPrint)
        sheet.DrawToPrinter(*printer, info.get(), sheets, alias, progress);
    doc->SetPrinted(true);
    doc->SetChanged(true);
    // A printout that is already aborted gets neither Abort nor EndDoc, and no closing line.
    if (sheet.BreakPrint && !printer->Aborted()) {
        printer->Abort();
        PrintInfo.AddText(QStringLiteral("<b>Tworzenie wydruku zostało przerwane!</b>"));
    } else if (!printer->Aborted()) {
        printer->EndDoc();
        PrintInfo.AddText(QStringLiteral("<b>Koniec tworzenia wydruku.</b>"));
    }
    if (PauseMs > 0) {
        // A local event loop keeps the window alive during the pause; a Print call arriving in it
        // is queued behind this job.
        QEventLoop pause;
        QTimer::singleShot(PauseMs, &pause, &QEventLoop::quit);
        pause.exec();
    }
}

void TPrintJobQueue::PrintInfoBreak()
{
    // Set before the question, so the running job is told to stop whatever the answer.
    FHost.Sheet->BreakPrint = true;
    if (FJobs.size() > 1
        && AppMessageBox(QStringLiteral("Czy anulować także wszystkie oczekujące wydruki?"), QStringLiteral("UWAGA!"),
                         mb::IconQuestion | mb::YesNo)
               == id::Yes)
        FreeAllPrintThreads = true;
}

bool TPrintJobQueue::PrintThreadCloseQuery()
{
    if (FJobs.empty())
        return true;
    if (AppMessageBox(QStringLiteral("Czy przerwać wydruk?"), QStringLiteral("UWAGA!"), mb::IconQuestion | mb::YesNo)
        != id::Yes)
        return false;
    // Only flags are set. The job may still be on the call stack when this returns, and the queue
    // is emptied after runJob comes back.
    FHost.Sheet->BreakPrint = true;
    FreeAllPrintThreads = true;
    return true;
}

} // namespace orv
