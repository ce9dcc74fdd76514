#pragma once
// The send rounds of the engine's window without the window: one worker
// thread per document (one at a time unless the engine mode allows
// fifteen), rounds repeated until every document is final or the round
// limit is reached, errors collected and reported once. Workers never
// wait for the window: what they tell it is posted to this object's
// thread, and the object joins every worker before it goes, so a thread
// that still runs is never freed.
#include "efiling/engine/engineapi.h"

#include <QObject>
#include <QSet>
#include <QVector>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <thread>
#include <vector>

namespace orv {

// The window's side: grid rows, buttons, messages. Called on the
// controller's thread only.
class ISendWindowHost {
public:
    virtual ~ISendWindowHost() = default;
    virtual void RowChanged(int /*index*/) {}
    virtual void ButtonsChanged() {}
    virtual void StatusChanged(const QString& /*refIdTemp*/, const QString& /*refId*/) {}
    // Shows the collected errors. For a single connection error the answer
    // says whether to go on (true) or stop (false); otherwise it is unused.
    virtual bool ReportErrors(const QVector<IErrorPtr>& errors) = 0;
    // The window may close now (it asked to close by itself when sending stops).
    virtual void CloseNow() {}
};

// Parameter bits of the engine's window.
enum : quint16 { kParamReadOnce = 1, kParamNoBreakButton = 2, kParamAutoClose = 4 };

struct SendTiming {
    std::chrono::milliseconds pollWindow{7000};
    std::chrono::milliseconds pollPause{1000};
    std::chrono::milliseconds stopPause{1000};
    std::chrono::milliseconds errorDelay{100};
};

class TSendController : public QObject {
    Q_OBJECT
public:
    TSendController(TEngine& engine, bool test, quint16 param, ISendWindowHost& host, SendTiming timing = {});
    ~TSendController() override;

    int MaxSendThreads() const;
    bool IsSending() const { return FIsSend; }
    bool UserBreak() const { return FUserBreak; }
    int RunningThreads() const { return int(m_threads.size()); }
    bool AllFinal() const;
    bool DoSkutku = false;   // "&do skutku": rounds repeat until all are final
    int SendAttempts() const { return m_sendAttempts.load(); }

    void StartSending();
    void Dispatch();
    void StopSending(bool allowAutoClose = true);
    // "Przerwij" / "Kontynuuj".
    void BreakOrResume();
    // The close query while sending: true when the window may close now.
    // confirmStop is the answer to "Czy przerwać wysyłanie?".
    bool CloseQuery(bool confirmStop);
    // Ends sending and waits (processing events) until every worker is gone.
    void Shutdown();
    // Waits, processing events, until no worker runs or the time is up.
    bool WaitForThreads(std::chrono::milliseconds limit);

    // Grid texts of a document.
    QString StateText(int index) const;

    // Runs what the workers handed over, on this object's thread.
    Q_INVOKABLE void DeliverPosted();

private:
    struct Worker {
        std::thread thread;
        std::atomic<bool> terminate{false};
        TXMLDataList::Ptr doc;
    };
    void run(Worker* w, int index);
    void finished(Worker* w);
    void reportErrors();
    bool pause(Worker* w, std::chrono::milliseconds d);
    void post(std::function<void()> f);
    void endSending();

    TEngine& m_engine;
    const bool FTest;
    const quint16 FSWNParam;
    ISendWindowHost& m_host;
    const SendTiming m_timing;

    bool FIsSend = false, FUserBreak = false, FSendThreadsTerminate = false, m_closing = false;
    bool m_autoCloseArmed = false;
    int FSendLoop = 0;
    QSet<const TXMLData*> FListOfSentData;
    std::map<Worker*, std::unique_ptr<Worker>> m_threads;
    QVector<IErrorPtr> FLastErrors;
    bool m_errorsPending = false;
    std::atomic<int> m_sendAttempts{0};

    // What workers hand to this object's thread, behind a lock of our own:
    // the event that wakes the thread carries nothing.
    std::mutex m_postLock;
    std::vector<std::function<void()>> m_posted;

    std::mutex m_pauseLock;
    std::condition_variable m_pauseCv;
};

} // namespace orv
