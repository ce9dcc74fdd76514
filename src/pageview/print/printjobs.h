#pragma once
// The job queue of the built-in print path. Every print request adds a
// job; the request that finds the queue empty works the jobs off one
// after another on the user-interface thread, so a request made while a
// document prints (the status window and the wait questions let events
// through) waits its turn. A job prints the document with the settings
// in force when its turn comes.
#include "pageview/print/printinfo.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>

namespace orv {

class TApliParams;
class TFormulData;
class TFormulPrinterSheet;
class TSheetPrinter;
class TPrintSettingMan;
struct TPrintFrameState;

// What a job takes from the print window at its turn.
struct TPrintJobHost {
    TFormulPrinterSheet* Sheet = nullptr;
    TPrintFrameState* Frame = nullptr;
    // Saved before printing when set.
    TPrintSettingMan* Profile = nullptr;
    // Read for "AALevelPrint" when set.
    TApliParams* Params = nullptr;
    // The current printer; null when there is none.
    std::function<std::unique_ptr<TSheetPrinter>()> MakePrinter;
    // After the job, when its document belongs to no list.
    std::function<void(TFormulData*)> ReleaseDocument;
};

class TPrintJobQueue {
public:
    explicit TPrintJobQueue(TPrintJobHost host);

    // Queues a job for the sheet's document; runs the queue when it was
    // empty.
    void Print();
    // The status window's stop: the running job stops, and the waiting
    // ones too when the user says so.
    void PrintInfoBreak();
    // May the window close (asks while jobs are queued).
    bool PrintThreadCloseQuery();
    int Count() const { return int(FJobs.size()); }
    TPrintInfo PrintInfo;
    bool FreeAllPrintThreads = false;
    bool StayPrint() const { return FStayPrint; }
    // How long the last status line stays before the window goes.
    int PauseMs = 1000;

private:
    void runJob();
    TPrintJobHost FHost;
    std::deque<QString> FJobs; // the documents' captions
    bool FStayPrint = false;
};

} // namespace orv
