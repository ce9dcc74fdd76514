/*
 * Sends the engine's documents in rounds and asks for the status of each. Dispatch starts workers
 * up to the limit; run sends and polls on the worker's thread and reaches the host, the handled
 * set and the worker map only through post. DeliverPosted runs those calls in order on the
 * controller's thread, where finished joins the worker and posts the next Dispatch, which keeps a
 * round moving. Apart from a worker's atomic terminate, the flags have no lock, so the methods
 * that change them belong on the controller's thread.
 */
#include "efiling/send/sendcontroller.h"

#include "efiling/soap/senddata.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace orv {

namespace {
bool isFinal(TXMLDataState s) { return s == TXMLDataState::ds_SentAccept || s == TXMLDataState::ds_IsNotAccept; }
} // namespace

TSendController::TSendController(TEngine& engine, bool test, quint16 param, ISendWindowHost& host, SendTiming timing)
    : m_engine(engine), FTest(test), FSWNParam(param), m_host(host), m_timing(timing) {}

TSendController::~TSendController() {
    m_closing = true;
    for (auto& [w, owned] : m_threads)
        w->terminate = true;
    m_pauseCv.notify_all();
    // Workers post and never wait, so joining here cannot deadlock; what
    // they posted is dropped with this object.
    for (auto& [w, owned] : m_threads)
        if (owned->thread.joinable())
            owned->thread.join();
}

int TSendController::MaxSendThreads() const { return m_engine.EngineMode() == TEngineMode::em_WSDL ? 15 : 1; }

// Three states keep a list unfinished. That is not the reverse of isFinal(): a document in
// ds_ToSign asks for no further round here, though Dispatch() would still give it a worker.
bool TSendController::AllFinal() const {
    for (int i = 0; i < m_engine.List().Count(); ++i) {
        const auto st = m_engine.List().Items(i)->State();
        if (st == TXMLDataState::ds_Signed || st == TXMLDataState::ds_WhenSending || st == TXMLDataState::ds_DataExpect)
            return false;
    }
    return true;
}

void TSendController::post(std::function<void()> f) {
    bool wake = false;
    {
        std::lock_guard g(m_postLock);
        // Only the first item in an empty queue asks for a wake-up; while the queue holds
        // anything, a DeliverPosted call is already on its way and takes the rest along.
        wake = m_posted.empty();
        m_posted.push_back(std::move(f));
    }
    if (wake)
        QMetaObject::invokeMethod(this, "DeliverPosted", Qt::QueuedConnection);
}

void TSendController::DeliverPosted() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard g(m_postLock);
        // Swapped out so the calls run without the lock: finished() posts again from inside, and
        // locking the mutex twice on one thread would hang.
        now.swap(m_posted);
    }
    for (auto& f : now)
        f();
}

void TSendController::StartSending() {
    m_autoCloseArmed = false;
    FSendLoop = 0;
    FIsSend = true;
    bool allHandled = true;
    for (int i = 0; i < m_engine.List().Count(); ++i)
        if (!FListOfSentData.contains(m_engine.List().Items(i).get()))
            allHandled = false;
    // The set is emptied only when a full round lies behind. After a break some documents are
    // still missing from it, and the new start goes on with those.
    if (allHandled)
        FListOfSentData.clear();
    m_host.ButtonsChanged();
    Dispatch();
}

void TSendController::Dispatch() {
    if (!FIsSend || FSendThreadsTerminate || m_closing || RunningThreads() >= MaxSendThreads())
        return;
    TXMLDataList& list = m_engine.List();
    for (int i = 0; i < list.Count() && RunningThreads() < MaxSendThreads(); ++i) {
        const TXMLDataList::Ptr d = list.Items(i);
        if (!d || FListOfSentData.contains(d.get()) || isFinal(d->State()))
            continue;
        bool held = false;
        // A document enters the handled set only when its worker is done, so until then this test
        // is what keeps it from getting a second worker.
        for (const auto& [w, owned] : m_threads)
            held = held || w->doc == d;
        if (held)
            continue;
        auto owned = std::make_unique<Worker>();
        Worker* w = owned.get();
        w->doc = d;
        d->SetWhenSending(true);
        m_threads.emplace(w, std::move(owned));
        w->thread = std::thread([this, w, i] { run(w, i); });
    }
    bool unhandled = false;
    for (int i = 0; i < list.Count(); ++i)
        if (!FListOfSentData.contains(list.Items(i).get()))
            unhandled = true;
    if (unhandled || RunningThreads() > 0) {
        if (RunningThreads() == 0) {
            StopSending();
            if (DoSkutku && !AllFinal())
                StartSending();
        }
    } else {
        StopSending();
        if (DoSkutku) {
            if (!FUserBreak && !AllFinal())
                StartSending();
        } else {
            // Without DoSkutku there is one repeat. FSendLoop is set after StartSending() because
            // that call resets it to 0: the first round ends with loops = 1 and is repeated, the
            // second with loops = 2 and is not.
            const int loops = FSendLoop + 1;
            if (loops < 2 && !FUserBreak && !AllFinal()) {
                StartSending();
                FSendLoop = loops;
            }
        }
    }
    m_host.ButtonsChanged();
}

// Workers get up to stopPause to end; one that takes longer is joined later by finished(), with
// FIsSend already false. Events are processed during the wait, so posted calls run inside this
// method.
void TSendController::StopSending(bool allowAutoClose) {
    for (auto& [w, owned] : m_threads)
        w->terminate = true;
    m_pauseCv.notify_all();
    if (RunningThreads() > 0)
        WaitForThreads(m_timing.stopPause);
    FIsSend = false;
    m_host.ButtonsChanged();
    if (allowAutoClose && (FSWNParam & kParamAutoClose)) {
        m_autoCloseArmed = true;
        // With a worker left, finished() closes the window after the last one. The posted call
        // tests again because a StartSending() that follows this stop disarms the closing.
        if (RunningThreads() == 0)
            post([this] {
                if (m_autoCloseArmed && RunningThreads() == 0 && !FIsSend)
                    m_host.CloseNow();
            });
    }
    for (int i = 0; i < m_engine.List().Count(); ++i)
        m_host.RowChanged(i);
}

// The flag outlasts this call: Dispatch() starts nothing and finished() drops errors until
// BreakOrResume() lowers it, so StartSending() alone does not resume after a break.
void TSendController::endSending() {
    FSendThreadsTerminate = true;
    for (auto& [w, owned] : m_threads)
        w->terminate = true;
    m_pauseCv.notify_all();
}

void TSendController::BreakOrResume() {
    if (FIsSend) {
        FUserBreak = true;
        endSending();
        StopSending(false);
    } else {
        FUserBreak = false;
        FSendThreadsTerminate = false;
        StartSending();
    }
}

bool TSendController::CloseQuery(bool confirmStop) {
    if (!FIsSend)
        return true;
    if (!confirmStop)
        return false;
    bool beyondSigned = false;
    for (int i = 0; i < m_engine.List().Count(); ++i) {
        const auto st = m_engine.List().Items(i)->State();
        beyondSigned = beyondSigned || (st != TXMLDataState::ds_ToSign && st != TXMLDataState::ds_Signed);
    }
    // Counts as the user's break only while each document is at most signed; otherwise StateText()
    // keeps its ordinary wording.
    FUserBreak = !beyondSigned;
    endSending();
    StopSending(false);
    m_autoCloseArmed = true;
    if (RunningThreads() == 0)
        post([this] { m_host.CloseNow(); });
    return false;
}

// There is no time limit. Events must be processed in the loop, since finished(), which takes a
// worker out of the map, arrives as a posted call; sleeping alone would wait for ever.
void TSendController::Shutdown() {
    endSending();
    while (RunningThreads() > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    FIsSend = false;
}

bool TSendController::WaitForThreads(std::chrono::milliseconds limit) {
    QElapsedTimer t;
    t.start();
    while (RunningThreads() > 0 && t.elapsed() < limit.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return RunningThreads() == 0;
}

bool TSendController::pause(Worker* w, std::chrono::milliseconds d) {
    std::unique_lock lk(m_pauseLock);
    return !m_pauseCv.wait_for(lk, d, [w] { return w->terminate.load(); });
}

void TSendController::run(Worker* w, int index) {
    const TXMLDataList::Ptr doc = w->doc;
    const auto transport = m_engine.MakeTransport();
    TSendDataEDeklaracje client(m_engine.Settings(), *transport);
    client.GatewayTest = FTest;
    client.SignatureType = doc->Kind();
    client.Cancel = &w->terminate;
    doc->SetError(nullptr);
    auto row = [this, index] { post([this, index] { m_host.RowChanged(index); }); };
    auto statusEvent = [this, doc] {
        const auto s = doc->Get();
        if (!s.refId.isEmpty())
            post([this, t = s.refIdTemp, r = s.refId] { m_host.StatusChanged(t, r); });
    };

    bool sendOk = true, sentHere = false;
    auto snap = doc->Get();
    // A document with a full reference from an earlier round skips the sending and is only polled.
    if ((snap.refId.isEmpty() || snap.refId.startsWith(u'?'))
        && (snap.state == TXMLDataState::ds_Signed || snap.state == TXMLDataState::ds_WhenSending)) {
        row();
        // Sent once per round the user started; an answer still in progress
        // (101) is asked about below, never sent a second time.
        ++m_sendAttempts;
        const QByteArray data = doc->SignedData();
        const bool ok = IsCertificateKind(doc->Kind()) ? client.SendDataWithCert(data) : client.SendDataWithoutCert(data);
        sentHere = true;
        if (ok) {
            const int before = snap.status;
            doc->SetAnswer(client.NrRef, client.Status, client.StatusOpis);
            if (client.Status != before)
                statusEvent();
        }
        // A failed send leaves without entering the handled set, so a later Dispatch() picks the
        // document again; a failed status read below does enter it.
        if (IErrorPtr e = client.LastError()) {
            doc->SetError(std::move(e));
            w->terminate = true;
            post([this, w] { finished(w); });
            return;
        }
        sendOk = ok;
    }
    row();
    // With one slot and several documents, polling right after sending would hold up the next
    // document. Of three documents, the first round sends all three, and the repeat finds their
    // references and polls.
    if (sendOk && !(sentHere && MaxSendThreads() == 1 && m_engine.List().Count() > 1)) {
        QElapsedTimer started;
        started.start();
        for (;;) {
            const auto st = doc->State();
            // The window is tested before a read, not during it: with the default 7000 ms window
            // and 1000 ms pause there are at most seven reads, and a slow answer can run past the
            // limit.
            if ((st != TXMLDataState::ds_WhenSending && st != TXMLDataState::ds_DataExpect) || w->terminate
                || started.elapsed() >= m_timing.pollWindow.count())
                break;
            doc->CountStatusRead();
            if (!(FSWNParam & kParamReadOnce) && !pause(w, m_timing.pollPause))
                break;
            if (client.NrRef.isEmpty())
                client.NrRef = doc->Get().refId;
            const int before = doc->Get().status;
            if (!client.RefreshStatusAndUPO()) {
                doc->SetError(client.LastError());
                w->terminate = true;
                break;
            }
            doc->SetUPO(client.OutputData);
            doc->SetAnswer(client.NrRef, client.Status, client.StatusOpis);
            if (client.Status != before) {
                row();
                statusEvent();
            }
            if (FSWNParam & kParamReadOnce)
                break;
        }
    }
    // Posted ahead of finished(), so the Dispatch() that follows sees the document as handled. The
    // pointer serves as a key and is never followed.
    const TXMLData* key = doc.get();
    post([this, index, key] {
        m_host.RowChanged(index);
        FListOfSentData.insert(key);
    });
    post([this, w] { finished(w); });
}

void TSendController::finished(Worker* w) {
    auto it = m_threads.find(w);
    if (it == m_threads.end())
        return;
    // Leaving the map lowers RunningThreads() at once, while the Worker itself lives to the end of
    // this method for the join and for its document.
    std::unique_ptr<Worker> owned = std::move(it->second);
    m_threads.erase(it);
    // The worker posted this as its last act: joining waits only for its return.
    if (owned->thread.joinable())
        owned->thread.join();
    const auto s = owned->doc->Get();
    // A worker ended by the user's break fails with the cancelled request:
    // that is no error to report, and kept it would hold the next round.
    if (s.lastError && !FSendThreadsTerminate) {
        // Errors equal in id and text are kept once: fifteen workers that lose the same connection
        // leave one entry, and the go-on question in reportErrors() needs exactly one.
        bool known = false;
        for (const IErrorPtr& e : FLastErrors)
            known = known || (e->GetId() == s.lastError->GetId() && e->GetText() == s.lastError->GetText());
        if (!known)
            FLastErrors << s.lastError;
        if (!m_errorsPending) {
            m_errorsPending = true;
            QTimer::singleShot(m_timing.errorDelay, this, [this] { reportErrors(); });
        }
    }
    if (FLastErrors.isEmpty() && !FSendThreadsTerminate)
        post([this] { Dispatch(); });
    m_host.ButtonsChanged();
    if (m_autoCloseArmed && RunningThreads() == 0 && !FIsSend)
        m_host.CloseNow();
}

void TSendController::reportErrors() {
    // Both are reset before the host is called, so errors that arrive while it shows the message
    // start a report of their own.
    m_errorsPending = false;
    const QVector<IErrorPtr> errors = std::exchange(FLastErrors, {});
    if (errors.isEmpty())
        return;
    const bool goOn = m_host.ReportErrors(errors);
    if (errors.size() == 1 && errors.front()->GetId() == kErrNoAnswer) {
        if (goOn) {
            post([this] { Dispatch(); });
        } else {
            FUserBreak = true;
            StopSending();
        }
    }
}

QString TSendController::StateText(int index) const {
    const auto d = m_engine.List().Items(index);
    if (!d)
        return {};
    switch (d->State()) {
    case TXMLDataState::ds_WhenSending: return FUserBreak ? QStringLiteral("przerwane") : QStringLiteral("nadawanie");
    case TXMLDataState::ds_DataExpect: return FUserBreak ? QStringLiteral("odbieranie przerwane") : QStringLiteral("odbieranie");
    case TXMLDataState::ds_SentAccept: return QStringLiteral("przyjęte");
    case TXMLDataState::ds_IsNotAccept: return QStringLiteral("odrzucone");
    default: return FUserBreak ? QStringLiteral("przerwane") : QStringLiteral("oczekiwanie");
    }
}

} // namespace orv
