#pragma once
// Sending one return without the window: its declaration built for
// sending (with the taxpayer's authorising data when the mapping allows it
// and the user chose so), handed to the engine, the outcome kept in the
// return's history, the status asked at once and later on request. Every
// step writes HTML lines to the report; messages go through UserPrompts.
#include "declxml/declaration/declarationbuild.h"
#include "efiling/binding/edeklaracje.h"
#include "efiling/history/sendhistory.h"
#include "efiling/soap/gatewaysettings.h"
#include "foundation/money/currency.h"

#include <QDate>

#include <optional>

namespace orv {

class TFormulData;
class TFormDataFunctions;

// The dialog's answer: a qualified signature, or authorising data with
// last year's amount. Nothing: the user cancelled.
struct TAuthorisingChoice {
    bool bezPodpisu = false;
    Currency kwota;
};
class IAuthorisingPrompt {
public:
    virtual ~IAuthorisingPrompt() = default;
    virtual std::optional<TAuthorisingChoice> Ask(const QString& opisHtml) = 0;
};

struct TBuiltForSending {
    enum Outcome { Ready, Stopped, NoSchema, Errors } outcome = Errors;
    QString xmlToSend;          // one line, without the XML declaration
    QString xmlVisible;
    bool authorisingAdded = false;
    bool mappingIsTest = false;   // the mapping says it is a test version ("CZYTEST")
    QStringList errors, info;
    QStringList report;           // lines for the send report: where the mapping was read
};

// The element with the taxpayer's data (empty values left out; NIP before PESEL).
QString AuthorisingDataElement(const QString& signatureNamespace, const QString& nip, const QString& pesel, const QString& imie,
                               const QString& nazwisko, const QDate& dataUr, Currency kwota);

// How a window follows the build: told when it starts and when it ends
// (before the authorising-data question), and asked, between the build's
// steps, whether the user stopped it.
struct TBuildWatch {
    std::function<void(bool running)> running;
    TBuildStopCheck stop;
};

TBuiltForSending BuildForSending(TFormulData* ret, TFormDataFunctions& functions, const QString& signatureNamespace,
                                 IAuthorisingPrompt* prompt, const TBuildWatch& watch = {});

// Whether the return goes as a correction, and why.
struct TCorrection {
    bool korekta = false;
    QString uzasadnienie;
};

class TSendSession {
public:
    TSendSession(TEDeklaracje& engine, bool test) : m_engine(engine), m_test(test) {}

    // Builds, sends and records; true when the engine took the document.
    // A send that reached no service (no reference number came back) is
    // said and not recorded.
    bool Send(TFormulData& ret, const QString& caption, TFormDataFunctions& functions, IAuthorisingPrompt* prompt,
              const TCorrection& correction = {});
    // Asks the status of a reference number and records the answer.
    bool QueryStatus(TFormulData& ret, const QString& caption, const QString& id);

    // Records still waiting (a temporary identifier, or a status of 300 to
    // 399) take what the engine knows of them now; true when the history
    // changed and was written back.
    bool RefreshUnfinished(TFormulData& ret);

    const QStringList& Report() const { return m_report; }
    // The history as last read or written.
    const THistory& History() const { return m_history; }
    bool BylaTransmisja() const { return m_changed; }

    // The window's part in the next send's build ("STOP").
    TBuildWatch Watch;
    // The namespace of the authorising-data element (a setting).
    QString SignatureNamespace = TGatewaySettings{}.SignatureNamespace;

private:
    void report(const QString& line) { m_report << line; }
    void reportHeader();
    QString caption() const;
    QString engineText(const QString& answer) const;
    // Reads and records the status of a reference number and says what it
    // means; the engine's answer stays in answer.
    bool readStatus(TFormulData& ret, const QString& caption, const QString& id, QString& answer);

    TEDeklaracje& m_engine;
    bool m_test;
    QStringList m_report;
    THistory m_history;
    bool m_changed = false;
};

} // namespace orv
