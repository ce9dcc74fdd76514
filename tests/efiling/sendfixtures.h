#pragma once
// What the send tests share: a PIT-37 with its PIT/O filled and calculated,
// history records, a desktop opener that opens nothing, and the engine's
// window without a screen, which signs the list and runs the send rounds
// to their end.
#include "declxml/libxmlinit.h"
#include "efiling/binding/edeklaracje.h"
#include "efiling/history/sendhistory.h"
#include "efiling/send/sendcontroller.h"
#include "foundation/platform/shellopen.h"
#include "returnset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <chrono>
#include <utility>

namespace orv::test {

// The taxpayer's header, two amounts and one PIT/O relief; the surname as given.
inline void FillPit37WithPitO(ReturnSet& set, const char* surname) {
    set.Return(QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"));
    set.Annex(QStringLiteral("PITO_Z1"), QStringLiteral("PITO_20"), QStringLiteral("PIT37_20"));
    const std::pair<const char*, const char*> typed[] = {
        {"1", "5260001246"}, {"5", "31-12-2014"}, {"6", "01"}, {"9", "URZĄD SKARBOWY W BOLESŁAWCU"}, {"10", "01"},
        {"11", surname}, {"12", "JAN"}, {"13", "01-02-1970"}, {"15", "DOLNOŚLĄSKIE"}, {"16", "BOLESŁAWIECKI"},
        {"17", "BOLESŁAWIEC"}, {"19", "1"}, {"21", "BOLESŁAWIEC"}, {"22", "59-700"}, {"23", "BOLESŁAWIEC"},
        {"37", "40000"}, {"41", "4000"}};
    for (const auto& [b, t] : typed)
        set.Type(QStringLiteral("PIT37_20"), QString::fromLatin1(b), QString::fromUtf8(t));
    set.Type(QStringLiteral("PITO_Z1"), QStringLiteral("34"), QStringLiteral("1000"));
    set.Calculate();
}

// The same with the XML layer set up for a build; the return.
inline TFormulData* Pit37WithPitOForSending(ReturnSet& set, const char* surname) {
    InitLibXml();
    RegisterEmbeddedSchemas();
    FillPit37WithPitO(set, surname);
    return set.Doc(QStringLiteral("PIT37_20"));
}

// A history record sent at a fixed moment, not a correction.
inline THistoryRecord SentRecord(const char* id, int status, bool test) {
    THistoryRecord r;
    r.Identyfikator = QString::fromLatin1(id);
    r.StatusNo = status;
    r.TEST = test;
    r.DataCzas = 42000.5;
    r.CzyKorekta = 0;
    return r;
}

// The desktop's opener for a test: records what would have been opened
// and starts nothing. Installed for its lifetime.
struct RecordingOpener : ShellLauncher {
    RecordingOpener() { setShellLauncher(this); }
    ~RecordingOpener() override { setShellLauncher(nullptr); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;
    bool openUrl(const QUrl& url) override {
        opened << url;
        return answer;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        started << program + u' ' + arguments.join(u' ');
        return false;
    }
    QList<QUrl> opened;
    QStringList started;
    bool answer = true;
};

class HeadlessEngineWindow : public IEngineWindow, public ISendWindowHost {
public:
    explicit HeadlessEngineWindow(std::chrono::milliseconds pollPause) : m_pollPause(pollPause) {}

    bool ShowWizardNew(TEngine& engine, bool test, quint16 param) override {
        if (!engine.List().SignAll({}, engine.Settings()))
            return false;
        SendTiming t;
        t.pollPause = m_pollPause;
        TSendController c(engine, test, param, *this, t);
        closed = false;
        c.StartSending();
        QElapsedTimer timer;
        timer.start();
        while (!closed && timer.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        return closed;
    }
    bool ReportErrors(const QVector<IErrorPtr>& e) override {
        errors << e;
        return false;
    }
    void CloseNow() override { closed = true; }

    bool closed = false;
    QVector<IErrorPtr> errors;

private:
    std::chrono::milliseconds m_pollPause;
};

} // namespace orv::test
