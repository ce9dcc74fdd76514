#pragma once
// The send window's way to the e-filing engine. The engine is built into
// the program and reached through the same calls a separate engine would
// offer; no engine library is looked for or loaded. Also here: the fields
// of an official receipt (UPO) for printing.
#include "efiling/engine/engineapi.h"

#include <QStringList>

namespace orv {

// The engine's modal window over its list: true when it ended with OK.
class IEngineWindow {
public:
    virtual ~IEngineWindow() = default;
    virtual bool ShowWizardNew(TEngine& engine, bool test, quint16 param) = 0;
};

class TEDeklaracje {
public:
    TEDeklaracje(TEngine& engine, IEngineWindow* window) : m_engine(engine), m_window(window) {}

    bool test = false;
    bool NoWaitForStatus = false;
    QString DocID, DocCaption;
    bool StatusOnLine = true;

    bool Exists() const { return m_window != nullptr; }
    bool NewWizard(bool /*onlyTvx*/) const { return Exists(); }

    struct Sent {
        QString refIdOut, statusTxtOut, odpowiedz;
    };
    bool WizardExecute(const QByteArray& xml, const QString& title, Sent& out);
    bool GetStatus(const QString& key, QString& keyOut, int& statusNum, QString& statusOpis, QString& httpResult,
                   QByteArray& upo, bool online);
    // The short form: the first query after a send takes the engine's record.
    bool GetStatus(const QString& key, QString& keyOut, int& statusNum, QString& statusOpis, QString& httpResult, QByteArray& upo);

private:
    TEngine& m_engine;
    IEngineWindow* m_window;
};

// The engine's self-test: five copies of a built-in declaration sent to
// the test services in the given mode (without their authorising block when
// strip is set); true when the window ended with OK and every copy came
// back with a reference number and an accepted status.
bool TestEngineMode(TEngine& engine, IEngineWindow& window, TEngineMode mode, bool stripAuthorisation);

// Receipt fields ("n=value" lines) for the printed receipt, from the sent
// declaration, the receipt and the tax-office code list's schema text.
QStringList ExtractUPOFields(const QString& xml, const QString& upo, const QString& kodyUS, bool decodeName,
                             const QString& lineSeparator);
QString UPOFieldsCommaText(const QString& xml, const QString& upo, const QString& kodyUS, bool decodeName,
                           const QString& lineSeparator);

} // namespace orv
