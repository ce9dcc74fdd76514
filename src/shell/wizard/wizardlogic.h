#pragma once
// The new-declaration wizard without its window: the active filing page
// and the state of its controls, the rule pass after every press, the
// result list on "Twórz". The window shows this state and forwards the
// user's presses; tests drive it directly.
#include "shell/wizard/documentlist.h"
#include "shell/wizard/linkcontrol.h"
#include "shell/wizard/wizardtables.h"

#include <functional>
#include <memory>

namespace orv {

class TNewDeclarationLogic {
public:
    TNewDeclarationLogic();
    ~TNewDeclarationLogic();

    // --- filing modes: each reads true while its page is active (the two
    // variants also need their box ticked); writing true activates it ---
    bool Podatnika() const { return m_page == TWizardPage::Podatnik; }
    bool Samotne() const { return m_page == TWizardPage::Samotna; }
    bool Wspolne() const { return m_page == TWizardPage::MalzonkowieR; }
    bool WspolneWdow() const { return Wspolne() && m_tick6a; }
    bool Malzonkow() const { return m_page == TWizardPage::MalzonkowieO; }
    bool Separacja() const { return Malzonkow() && m_tickSeparacja; }
    void SetPodatnika(bool v);
    void SetSamotne(bool v);
    void SetWspolne(bool v);
    void SetWspolneWdow(bool v);
    void SetMalzonkow(bool v);
    void SetSeparacja(bool v);
    TWizardModes Modes() const;

    TWizardPage ActivePage() const { return m_page; }
    // Switching pages drops the old page's controls (their choices are
    // lost but for the two remembered ticks) and makes the new page's.
    void ActivatePage(TWizardPage page);
    TWizardPageState* PageState() const { return m_state.get(); }
    const TLinkControl& Links() const { return m_links; }

    // The art. 6a box of the joint page and the separation box of the
    // separate page (the latter ends on the single-taxpayer page).
    bool Tick6a() const { return m_tick6a; }
    void SetTick6a(bool v);
    bool TickSeparacja() const { return m_tickSeparacja; }
    void SetTickSeparacja(bool v);
    // How the separation message's page switch is delivered (the window
    // queues it); without one the switch happens after the current step.
    std::function<void()> OnSingleTaxpayerRequest;

    // --- the user's actions on the active page ---
    // A click on a choice button: toggles it and runs the rule pass.
    void Click(const QString& button);
    void SetCount(const QString& editor, int value);
    void SetLayout(const QString& chooser, int line);
    // The rule pass with no button (window shown, page changed).
    void ButtonClicked(TChoiceButton* button);
    // The count editor the last press asks to be focused, if any.
    QString FocusRequest() const { return m_focus; }

    // --- modifying an open set ---
    bool Modyfikacja = false;
    // The open set's documents (alias, project symbol) pressed on every page.
    TDocumentList& DocumentList() { return m_documents; }
    void SetBtns();

    // "Twórz": true with the result in DocumentList(); false after a
    // message when no mode or no document was chosen.
    bool Accept();

private:
    void pageChange();
    void updateControls(TChoiceButton* pressed);
    void collectMainIds(const TRLinkControl* rule, TIntegers& ids) const;
    void addDocumentInstances(TRLinkControl* rule, const TIntegers& ids);
    TChoiceButton* btn(const char* name) const;
    void release(std::initializer_list<const char*> names) const;

    TWizardPage m_page = TWizardPage::Home;
    std::unique_ptr<TWizardPageState> m_state;
    TLinkControl m_links;
    TDocumentList m_documents;
    bool m_tick6a = false, m_tickSeparacja = false;
    bool m_wspolneWdowDef = false, m_separacjaDef = false;
    bool m_pendingSingle = false;
    int m_changing = 0;
    QString m_focus;
};

} // namespace orv
