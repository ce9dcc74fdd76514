#pragma once
// "Wysyłanie zeznania do systemu e-Deklaracje": the set's main returns
// with the annexes that go with them, the selected return's send history,
// and the commands to send, ask the status, print the receipt, remove a
// record and show a record's details. The report of every step is shown
// beside them.
#include "declxml/declaration/formdatafunctions.h"
#include "efiling/sendflow/sendflow.h"
#include "efiling/soap/gatewaysettings.h"

#include <QDialog>
#include <QElapsedTimer>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTextBrowser;
class QTreeWidget;

namespace orv {

class TXMLToHTML;

// The build's choosers over the send window: the list its messages promise
// (offices, heads, code lists), the input boxes and the memo.
class TSendWindowPrompts : public DeclarationPrompts {
public:
    explicit TSendWindowPrompts(QWidget* owner);
    int chooseFromList(const QString& caption, const QStringList& lines) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt) override;
    std::optional<QString> editMemo(const QString& caption, const QString& text) override;

private:
    QWidget* m_owner;
};

class TSelectFormulToSend_Form : public QDialog {
public:
    TSelectFormulToSend_Form(TGatewaySettings settings, QWidget* parent = nullptr);
    ~TSelectFormulToSend_Form() override;

    void SetFormulList(const QVector<TFormulData*>& documents);
    bool BylaTransmisja() const { return FBylaTransmisja; }
    bool Test = false;

    std::function<QDate(TFormulData*)> OnGetTerminRozliczenia;
    std::function<bool(TFormulData*)> OnCzyToJestKorektaZaznania;
    std::function<void(const QString& upoFields)> OnPrintUPO;
    // The dialog of the authorising data (tests put an answer here).
    IAuthorisingPrompt* AuthorisingPrompt = nullptr;
    // The engine's window (tests put a headless one here).
    IEngineWindow* EngineWindow = nullptr;
    // The build's choosers and input boxes (the office list); none: the
    // window's own.
    DeclarationPrompts* Prompts = nullptr;

    // The buttons' actions.
    void Wyslij();
    void GetStatus();
    void PrintUPO();
    // "Wydruk ze strony e-Deklaracji": the ministry's receipt page in the
    // desktop's browser, the record's reference number beside it.
    void WydrukZeStrony();
    void WiecejInfo();
    // "Podgląd wysłanych danych w formularzach": the record's declaration as
    // its form in a window of its own.
    void PodgladWyslanych();
    QTextBrowser* SentDataView() const { return m_sentView; }
    QPlainTextEdit* Justification() const { return Memo1; }
    void Usun();
    void Select(TFormulData* ret);
    // "Zamknij" and the window's own close: during a build they stop it
    // and the window closes once the build has ended.
    void reject() override;
    bool Building() const { return m_building; }
    QPushButton* SendButton() const { return b_Wyslij; }

    QTreeWidget* ListBox1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QTextBrowser* Report = nullptr;

private:
    void loadHistory();
    void refreshButtons();
    void storeJustification();
    void report(const QStringList& lines);
    int currentRecord() const;
    // The record a receipt is asked for; none (after saying why) without a
    // selection or for a test send.
    const THistoryRecord* receiptRecord() const;
    // The build's hooks: controls off while it runs, pending events
    // processed between its steps so that "STOP" can arrive.
    void buildRunning(bool running);
    bool buildStopRequested();

    TGatewaySettings m_settings;
    std::unique_ptr<TEngine> m_engine[2];
    QVector<TFormulData*> FFormulList;
    TFormulData* FMainFormulDataToXML = nullptr;
    THistory m_history;
    bool FBylaTransmisja = false;
    bool ToJestKorektaZeznania = false;
    QPushButton *b_Wyslij = nullptr, *b_GetStatus = nullptr, *b_UPOPrint = nullptr, *b_usun = nullptr, *b_WiecejInfo = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QWidget* Panel4 = nullptr;
    TFormulData* m_memoOwner = nullptr;
    QDialog* m_sentWindow = nullptr;
    QTextBrowser* m_sentView = nullptr;
    std::unique_ptr<TXMLToHTML> m_xmlToHtml;
    bool m_building = false, m_stopRequested = false, m_closeAfterBuild = false;
    QElapsedTimer m_sincePoll;
};

// The main window's send command after its checks and save: the send
// window over the open documents, modally; true when the set must be
// recalculated and saved again. printUPO gets the receipt's fields (none:
// PrintUPO, the print module's window over the two receipt forms).
bool RunSendWindow(QWidget* owner, const QVector<TFormulData*>& documents, const TGatewaySettings& settings,
                   const std::function<void(const QString& upoFields)>& printUPO);

} // namespace orv
