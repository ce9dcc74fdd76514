#pragma once
// "Wysyłanie zeznania do systemu e-Deklaracje": the set's main returns
// with the annexes that go with them, the selected return's send history,
// and the commands to send, ask the status, print the receipt, remove a
// record and show a record's details. The report of every step is shown
// beside them.
#include "efiling/sendflow/sendflow.h"
#include "efiling/soap/gatewaysettings.h"

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTextBrowser;
class QTreeWidget;

namespace orv {

class TXMLToHTML;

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

    // The buttons' actions.
    void Wyslij();
    void GetStatus();
    void PrintUPO();
    void WiecejInfo();
    // "Podgląd wysłanych danych w formularzach": the record's declaration as
    // its form in a window of its own.
    void PodgladWyslanych();
    QTextBrowser* SentDataView() const { return m_sentView; }
    QPlainTextEdit* Justification() const { return Memo1; }
    void Usun();
    void Select(TFormulData* ret);

    QTreeWidget* ListBox1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QTextBrowser* Report = nullptr;

private:
    void loadHistory();
    void refreshButtons();
    void storeJustification();
    void report(const QStringList& lines);
    int currentRecord() const;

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
};

// The main window's send command after its checks and save: the send
// window over the open documents, modally; true when the set must be
// recalculated and saved again. printUPO gets the receipt's fields (none:
// PrintUPO, the print module's window over the two receipt forms).
bool RunSendWindow(QWidget* owner, const QVector<TFormulData*>& documents, const TGatewaySettings& settings,
                   const std::function<void(const QString& upoFields)>& printUPO);

} // namespace orv
