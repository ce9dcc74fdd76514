#pragma once
// The new-declaration wizard: the window in which the user picks how the
// year is settled and which returns and annexes make up the set. It creates
// no document: on "Twórz" it hands back the list of documents to create and
// the filing mode.
#include "shell/wizard/documentlist.h"
#include "shell/wizard/wizardlogic.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QCursor;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace orv {

class HtmlView;
class TFrame_KTDataSelect;
class tHTAFile;
class TWizardPageForm;

// What the wizard needs of the main window; every part may stay empty.
struct TNewDeclarationHost {
    // The help of a form edition (symbol "PIT37_20"); false: not shown.
    std::function<bool(QWidget* owner, const QString& symbol)> OpenHelpToDoc;
    // The same with the page of the form's help to open first.
    std::function<bool(QWidget* owner, const QString& symbol, const QString& helpIndexFileName)> OpenHelpToDoc2;
    // A page of a help container ("teksty.hta", "jakiform.htm").
    std::function<bool(QWidget* owner, const QString& container, const QString& page)> ShowHelpTopic;
    // The accounting-office product's data folder; empty hides its panel.
    QString AccountingDataDir;
    // The archive whose page "index.html" the home page shows; by default
    // the in-memory file "portal.hta", none hides the panel.
    std::function<QByteArray()> PortalArchive;
};

// The help-context number of a window or control (F1 opens its page
// "<number>.htm" of the program's help archive "pomoc.hta").
inline constexpr char kHelpContextProperty[] = "helpContext";
inline constexpr int kAccountingPanelHelpContext = 1043;
// The number set on the widget or the nearest of its parents; 0 for none.
int HelpContextOf(const QWidget* w);

// The cursor of a copying drag, kept for the program's run.
const QCursor& CatDragCopyCursor();

class Tform_New2014 : public QDialog {
    Q_OBJECT
public:
    explicit Tform_New2014(const TNewDeclarationHost& host, QWidget* parent = nullptr);
    ~Tform_New2014() override;

    TNewDeclarationLogic Logic;
    TWizardPageForm* PageForm() const { return m_form; }
    QTabWidget* PageControl1 = nullptr;
    QPushButton* b_OK = nullptr;
    QPushButton* b_Cancel = nullptr;
    TFrame_KTDataSelect* p_KT = nullptr;
    HtmlView* h_portal = nullptr;
    // The taxpayer and spouse data frame of the home page (hidden).
    QFrame* PodatnikMalzonek = nullptr;

    // Shows the logic's page and state (after the entry set the modes).
    void SyncPage();
    void OpenUpoAgreementHelp(int year);
    // The help of a form edition at a given page of its help.
    void OpenHelpToDoc2(const QString& symbol, const QString& helpIndexFileName);
    // F1: the page of the nearest help-context number.
    void ShowContextHelp(const QWidget* from);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void pageChanged(int index);
    void refresh();
    void homeLink(int which);
    void showHelp(const QString& container, const QString& page);
    void openHelpToDoc(const QString& symbol);
    void accept() override;
    QWidget* buildHome();
    QFrame* buildPodatnikMalzonek(QWidget* parent);
    void portalLink(const QString& link, const QString& target);

    TNewDeclarationHost m_host;
    std::unique_ptr<tHTAFile> PortalHTA;
    QString m_portalBaseTarget;
    TWizardPageForm* m_form = nullptr;
    QScrollArea* m_scroll[5] = {};
    bool m_syncing = false;
};

// The entry of the main window. Runs the wizard modally for a new set, or
// with modification on for the open set (docs: its documents by alias and
// project symbol). The six modes are read and written back; ktData, when
// given, receives the identification lines picked from the accounting-
// office product ("1_" taxpayer, "2_" spouse). True when "Twórz" closed it;
// docs then holds the documents to create.
bool ShowNewDeclarationWizard(QWidget* owner, TDocumentList& docs, bool modification, bool& podatnika, bool& wspolne,
                              bool& wspolneWdow, bool& samotne, bool& malzonkow, bool& separacja,
                              QStringList* ktData, const TNewDeclarationHost& host = {});

// How the made wizard runs (tests drive it instead of the user).
extern std::function<int(Tform_New2014&)> RunNewDeclarationDialog;

} // namespace orv
