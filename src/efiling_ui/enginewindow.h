#pragma once
// "Kurto: e-Deklaracje": the engine's window over its list: the data
// before signing, the signed data, then the sending with a live grid.
// Closing waits for or ends the send threads; none is left running.
#include "efiling/binding/edeklaracje.h"
#include "efiling/send/sendcontroller.h"
#include "efiling/signer/podpis.h"

#include <QDialog>
#include <QPixmap>

class QCheckBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QTextBrowser;

namespace orv {

class TXMLToHTML;

// The window's header panel: our own picture (a letter on its way) with
// the window's purpose written over it.
class TEngineHeader : public QWidget {
public:
    TEngineHeader(const QString& text, QWidget* parent = nullptr);
    const QPixmap& Picture() const { return m_picture; }
    QString Text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QString m_text;
};

class TKurtoEDeklaracje_Form : public QDialog, public ISendWindowHost {
public:
    TKurtoEDeklaracje_Form(TEngine& engine, bool test, quint16 param, QWidget* parent = nullptr);
    ~TKurtoEDeklaracje_Form() override;

    // The pages' buttons.
    bool Podpisz();
    void Wyslij();
    TSendController& Controller() { return *m_controller; }
    QTableWidget* sg_Send = nullptr;
    QTabBar* TabControl1 = nullptr;     // "HTML", "Formularz"
    QTextBrowser* hv_XML = nullptr;
    QStackedWidget* Pages = nullptr;

    // Where the window gets its signer for the certificate kinds.
    TPodpisElektroniczny Podpis;
    bool m_tokensLoaded = false;

    void RowChanged(int index) override;
    void ButtonsChanged() override;
    bool ReportErrors(const QVector<IErrorPtr>& errors) override;
    void CloseNow() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void preview(int page);
    void fillGrid();
    TEngine& m_engine;
    const quint16 m_param;
    std::unique_ptr<TSendController> m_controller;
    QListWidget *lb_XML = nullptr, *lb_SignedData = nullptr;
    QTextBrowser* hv_SignedData = nullptr;
    void showForm();
    std::unique_ptr<TXMLToHTML> FXMLToHTML;
    QByteArray FLastXML;
    QString FLastHTML;
    QPushButton *b_BreakResume = nullptr, *b_Close = nullptr;
    QCheckBox* cb_DoSkutku = nullptr;
    QString m_certSubject, m_certIssuer;
    bool m_closing = false;
};

// The built-in engine's window as the binding runs it.
class TEngineWindowRunner final : public IEngineWindow {
public:
    explicit TEngineWindowRunner(QWidget* owner) : m_owner(owner) {}
    bool ShowWizardNew(TEngine& engine, bool test, quint16 param) override;

private:
    QWidget* m_owner;
};

// "<" and ">" as entities, runs of blanks as no-break spaces, line ends as breaks.
QString TextToHtml(const QString& text, bool protectEntities);

} // namespace orv
