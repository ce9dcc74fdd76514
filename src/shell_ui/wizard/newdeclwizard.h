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
    // A page of a help container ("teksty.hta", "jakiform.htm").
    std::function<bool(QWidget* owner, const QString& container, const QString& page)> ShowHelpTopic;
    // The accounting-office product's data folder; empty hides its panel.
    QString AccountingDataDir;
    // The archive whose page "index.html" the home page shows; by default
    // the in-memory file "portal.hta", none hides the panel.
    std::function<QByteArray()> PortalArchive;
};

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

    // Shows the logic's page and state (after the entry set the modes).
    void SyncPage();
    void OpenUpoAgreementHelp(int year);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void pageChanged(int index);
    void refresh();
    void homeLink(int which);
    void showHelp(const QString& container, const QString& page);
    void openHelpToDoc(const QString& symbol);
    void accept() override;
    QWidget* buildHome();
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
