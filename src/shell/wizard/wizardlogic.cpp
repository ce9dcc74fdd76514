/*
 * Holds the wizard's choices as one page state, which exists for every page but Home, and a rule
 * table whose entries point into that state. A press changes Down flags, then ButtonClicked
 * settles the exclusions, runs the table's rules and has updateControls bring editors, choosers
 * and mirrored buttons in line. Changing pages stores the ticks, drops the table before the state
 * it points into and rebuilds both. Accept walks the table once, returns before annexes, and
 * leaves the result in m_documents.
 */
#include "shell/wizard/wizardlogic.h"

#include "foundation/platform/userprompts.h"

#include <cmath>
#include <set>

namespace orv {

TNewDeclarationLogic::TNewDeclarationLogic()
{
    BuildLinks(m_links, nullptr, {});
}

TNewDeclarationLogic::~TNewDeclarationLogic() = default;

// Writing false does nothing: a mode ends only when another page is activated.
void TNewDeclarationLogic::SetPodatnika(bool v)
{
    if (v)
        ActivatePage(TWizardPage::Podatnik);
}

void TNewDeclarationLogic::SetSamotne(bool v)
{
    if (v)
        ActivatePage(TWizardPage::Samotna);
}

void TNewDeclarationLogic::SetWspolne(bool v)
{
    if (v)
        ActivatePage(TWizardPage::MalzonkowieR);
}

void TNewDeclarationLogic::SetWspolneWdow(bool v)
{
    // The remembered value serves pageChange when the page is made anew. If the page is already
    // active, ActivatePage returns early, so the tick has to be set directly.
    m_wspolneWdowDef = v;
    if (m_state && m_page == TWizardPage::MalzonkowieR)
        m_tick6a = v;
    if (v)
        ActivatePage(TWizardPage::MalzonkowieR);
}

void TNewDeclarationLogic::SetMalzonkow(bool v)
{
    if (v)
        ActivatePage(TWizardPage::MalzonkowieO);
}

void TNewDeclarationLogic::SetSeparacja(bool v)
{
    m_separacjaDef = v;
    if (m_state && m_page == TWizardPage::MalzonkowieO)
        SetTickSeparacja(v);
    if (v)
        ActivatePage(TWizardPage::MalzonkowieO);
}

TWizardModes TNewDeclarationLogic::Modes() const
{
    TWizardModes m;
    m.Podatnika = Podatnika();
    m.Samotne = Samotne();
    m.Wspolne = Wspolne();
    m.WspolneWdow = WspolneWdow();
    m.Malzonkow = Malzonkow();
    m.Separacja = Separacja();
    return m;
}

void TNewDeclarationLogic::SetTick6a(bool v)
{
    if (m_page == TWizardPage::MalzonkowieR)
        m_tick6a = v;
}

void TNewDeclarationLogic::SetTickSeparacja(bool v)
{
    if (m_page != TWizardPage::MalzonkowieO)
        return;
    m_tickSeparacja = v;
    if (!v)
        return;
    // Separated spouses file as two single taxpayers.
    AppMessageBox(QStringLiteral("Dla rozliczenia małżonków będących w separacji orzeczonej przez sąd należy "
                                 "utworzyć odrębne zeznania dwóch podatników."),
                  QStringLiteral("Rozliczenia małżonków w separacji"), mb::IconInformation);
    // Cleared before the switch, so pageChange remembers false and coming back to the page does
    // not raise the message again.
    m_tickSeparacja = false;
    // Three ways out: hand the switch to the callback, postpone it while pageChange is still
    // working on this page's state, or switch at once.
    if (OnSingleTaxpayerRequest)
        OnSingleTaxpayerRequest();
    else if (m_changing)
        m_pendingSingle = true;
    else
        ActivatePage(TWizardPage::Podatnik);
}

void TNewDeclarationLogic::ActivatePage(TWizardPage page)
{
    if (page == m_page && (m_state || page == TWizardPage::Home))
        return;
    m_page = page;
    pageChange();
}

void TNewDeclarationLogic::pageChange()
{
    // Counts nested calls, so a switch asked for while a page is being set up waits until the
    // outermost call is done.
    ++m_changing;
    // m_page already names the new page while m_state still belongs to the old one, whose ticks
    // are saved before they are reset.
    if (m_state && m_state->Page() != m_page) {
        if (m_state->Page() == TWizardPage::MalzonkowieR)
            m_wspolneWdowDef = m_tick6a;
        if (m_state->Page() == TWizardPage::MalzonkowieO)
            m_separacjaDef = m_tickSeparacja;
        // The links hold raw pointers to the state's controls, so they go first.
        m_links.Clear();
        m_state.reset();
        m_tick6a = m_tickSeparacja = false;
    }
    if (m_page != TWizardPage::Home && !m_state) {
        m_state = std::make_unique<TWizardPageState>(m_page);
        if (m_page == TWizardPage::MalzonkowieR)
            m_tick6a = m_wspolneWdowDef;
        if (m_page == TWizardPage::MalzonkowieO && m_separacjaDef)
            SetTickSeparacja(true);
    }
    SetBtns();
    ButtonClicked(nullptr);
    --m_changing;
    if (m_pendingSingle && !m_changing) {
        // Reset before activating, because ActivatePage runs pageChange again.
        m_pendingSingle = false;
        ActivatePage(TWizardPage::Podatnik);
    }
}

TChoiceButton* TNewDeclarationLogic::btn(const char* name) const
{
    return m_state ? m_state->Button(QString::fromLatin1(name)) : nullptr;
}

void TNewDeclarationLogic::release(std::initializer_list<const char*> names) const
{
    for (const char* n : names)
        if (TChoiceButton* b = btn(n))
            b->Down = false;
}

// Presses the documents of m_documents onto the page. The table is built three times: with all
// rows to enable those without needs, for the active modes to match the documents, and with all
// rows again for the user to choose with.
void TNewDeclarationLogic::SetBtns()
{
    BuildLinks(m_links, m_state.get(), {});
    for (int i = 0; i < m_links.Count(); ++i)
        m_links.GetItems(i)->Button->Enabled = m_links.GetItems(i)->MainButtons.empty();
    TWizardModes modes = Modes();
    // The remembered ticks stand in for the live ones, so a separated couple's table comes without
    // the shared PIT/D and PIT-2K rows.
    modes.WspolneWdow = m_wspolneWdowDef && modes.Wspolne;
    modes.Separacja = m_separacjaDef && modes.Malzonkow;
    BuildLinks(m_links, m_state.get(), modes);
    for (int i = 0; i < m_documents.Count(); ++i) {
        TRLinkControl* r = m_links.ItemByAlias(m_documents.GetAliases(i));
        if (!r)
            continue;
        if (r->CountControl) {
            const int to = int(std::lround(r->CountControl->MaxValue));
            for (int n = int(std::lround(r->CountControl->MinValue)); n <= to; ++n)
                if (r->InstanceAlias(n).compare(m_documents.GetAliases(i), Qt::CaseInsensitive) == 0) {
                    // The count is only raised: PITM_Z1 and PITM_Z2 in the list end with 2 in
                    // whichever order they come.
                    if (r->Count() < n)
                        r->SetCount(n);
                    break;
                }
        }
        if (r->SymbolCharControl)
            for (int line = 0; line < PaymentLayoutLines().size(); ++line)
                if (r->FileSymbolAt(line) == m_documents.GetFileNames(i))
                    r->SymbolCharControl->ItemIndex = line;
        // Only buttons without needs were enabled above, so this pass leaves the others to the
        // loop below, which runs the rules after each press.
        if (r->Button->Enabled)
            m_state->Press(r->Button);
    }
    for (int i = 0; i < m_documents.Count(); ++i)
        if (TRLinkControl* r = m_links.ItemByAlias(m_documents.GetAliases(i))) {
            m_state->Press(r->Button);
            ButtonClicked(nullptr);
        }
    // No rule row leads with the wife's two buttons, so the presses above reach only the
    // husband's.
    if (m_page == TWizardPage::MalzonkowieO) {
        btn("b_PITD_om")->Down = btn("b_PITD_op")->Down;
        btn("b_PIT2K_om")->Down = btn("b_PIT2K_op")->Down;
    }
    BuildLinks(m_links, m_state.get(), {});
}

void TNewDeclarationLogic::Click(const QString& name)
{
    TChoiceButton* b = m_state ? m_state->Button(name) : nullptr;
    if (!b || !b->Enabled || !b->Visible || !b->ParentVisible)
        return;
    if (b->Down)
        b->Down = false;
    else
        m_state->Press(b);
    if (m_page == TWizardPage::MalzonkowieO) {
        // The couple's one PIT/D and PIT-2K: whichever spouse's button was
        // pressed, the other follows.
        for (auto [h, w] : {std::pair{"b_PITD_op", "b_PITD_om"}, std::pair{"b_PIT2K_op", "b_PIT2K_om"}}) {
            if (name == QLatin1String(h))
                btn(w)->Down = btn(h)->Down;
            else if (name == QLatin1String(w))
                btn(h)->Down = btn(w)->Down;
        }
    }
    ButtonClicked(b);
}

void TNewDeclarationLogic::SetCount(const QString& editor, int value)
{
    TCountEditor* e = m_state ? m_state->Editor(editor) : nullptr;
    if (!e)
        return;
    // Clamped to the editor's range: 5 asked of an editor with maximum 2 gives 2.
    e->Value = qBound(e->MinValue, double(value), e->MaxValue);
}

void TNewDeclarationLogic::SetLayout(const QString& chooser, int line)
{
    if (TLayoutChooser* c = m_state ? m_state->Chooser(chooser) : nullptr)
        c->ItemIndex = line;
}

void TNewDeclarationLogic::ButtonClicked(TChoiceButton* button)
{
    m_focus.clear();
    if (!m_state)
        return;
    const auto is = [button](const char* n) { return button && button->Name == QLatin1String(n); };
    const bool pressed = button && button->Down;
    if (m_page == TWizardPage::Samotna) {
        // With no button given, a PIT-36 already down still wins over b_PIT28DG, which settles
        // documents pressed by SetBtns.
        if ((pressed && (is("b_PIT36") || is("b_PIT37") || is("b_PIT36L"))) || (!button && btn("b_PIT36")->Down))
            release({"b_PIT28DG"});
        if (pressed && is("b_PIT28DG"))
            release({"b_PIT36", "b_PIT36L", "b_PIT37"});
    }
    if (m_page == TWizardPage::MalzonkowieO && pressed) {
        // Each spouse has a separate copy of the buttons, and the suffix keeps the exclusions
        // within one spouse: b_PIT16A_om releases b_PIT28DG_om and b_PIT28N_om but not the _op
        // ones.
        for (const char* s : {"_op", "_om"}) {
            const QString n = button->Name;
            // Returns a QByteArray that must outlive the release call; as a temporary it lasts to
            // the end of that statement.
            auto named = [s](const char* base) { return QByteArray(base) + s; };
            if (n == QLatin1String(named("b_PIT36L")))
                release({named("b_PIT28DG").constData()});
            if (n == QLatin1String(named("b_PIT28DG")))
                release({named("b_PIT36L").constData()});
            if (n == QLatin1String(named("b_PIT16A")))
                release({named("b_PIT28DG").constData(), named("b_PIT28N").constData()});
            if (n == QLatin1String(named("b_PIT28DG")) || n == QLatin1String(named("b_PIT28N")))
                release({named("b_PIT16A").constData()});
        }
    }
    m_links.EnabledButtons();
    updateControls(button);
}

void TNewDeclarationLogic::updateControls(TChoiceButton* pressed)
{
    if (!m_state)
        return;
    const bool isPressed = pressed && pressed->Down;
    auto is = [pressed](const char* n) { return pressed && pressed->Name == QLatin1String(n); };
    if (m_page == TWizardPage::MalzonkowieO) {
        for (auto [h, w] : {std::pair{"b_PITD_op", "b_PITD_om"}, std::pair{"b_PIT2K_op", "b_PIT2K_om"}}) {
            if (is(w))
                btn(h)->Down = btn(w)->Down;
            else
                btn(w)->Down = btn(h)->Down;
        }
    }
    if (m_page == TWizardPage::Podatnik || m_page == TWizardPage::Samotna) {
        if (isPressed && (is("b_PIT28DG") || is("b_PIT28N")))
            release({"b_PIT16A"});
        if (isPressed && is("b_PIT16A"))
            release({"b_PIT28DG", "b_PIT28N"});
        // On the single parent's page b_PIT28N, b_PIT38 and b_PIT39 are open only beside an active
        // PIT-36 or PIT-37.
        const bool noScaleReturn =
            m_page == TWizardPage::Samotna && !IsButtonActive(btn("b_PIT36")) && !IsButtonActive(btn("b_PIT37"));
        bool released = false;
        for (const char* n : {"b_PIT28N", "b_PIT38", "b_PIT39"}) {
            TChoiceButton* b = btn(n);
            if (noScaleReturn) {
                released = released || b->Down;
                b->Down = false;
            }
            b->Enabled = !noScaleReturn;
        }
        // What those returns let in goes with them at once.
        if (released) {
            m_links.EnabledButtons();
            // Repeated after the table's pass, so that its result cannot leave these three
            // enabled.
            for (const char* n : {"b_PIT28N", "b_PIT38", "b_PIT39"})
                btn(n)->Enabled = false;
        }
    }
    // Count editors and layout choosers are usable while a button of theirs is chosen.
    std::set<TCountEditor*> editorsOn;
    // Sets, because rules share controls: e_ILEPITB serves two buttons and stays enabled while
    // either is active.
    std::set<TLayoutChooser*> choosersOn;
    for (int i = 0; i < m_links.Count(); ++i) {
        const TRLinkControl* r = m_links.GetItems(i);
        if (r->CountControl && IsButtonActive(r->Button))
            editorsOn.insert(r->CountControl);
        if (r->SymbolCharControl && IsButtonActive(r->Button))
            choosersOn.insert(r->SymbolCharControl);
        if (r->Button == pressed && isPressed && r->CountControl && m_focus.isEmpty())
            m_focus = r->CountControl->Name;
    }
    for (const QString& n : m_state->EditorNames())
        m_state->Editor(n)->Enabled = editorsOn.count(m_state->Editor(n)) > 0;
    for (const QString& n : m_state->ChooserNames())
        m_state->Chooser(n)->Enabled = choosersOn.count(m_state->Chooser(n)) > 0;
    for (const QString& n : m_state->ButtonNames())
        if (n.startsWith(QLatin1String("b_ZAP3old")) && m_state->Button(n)->Down)
            m_state->Button(n)->Visible = true;
    if (m_page == TWizardPage::MalzonkowieO) {
        btn("b_PITD_om")->Enabled = btn("b_PITD_op")->Enabled;
        btn("b_PIT2K_om")->Enabled = btn("b_PIT2K_op")->Enabled;
    }
}

// Gathers the ids of the returns a rule finally hangs on. An annex of an annex is followed
// upwards: PIT-2K needs PIT/D, PIT/D needs PIT-36, so PIT-2K gets the id of PIT-36.
void TNewDeclarationLogic::collectMainIds(const TRLinkControl* rule, TIntegers& ids) const
{
    for (TChoiceButton* mb : rule->MainButtons) {
        const TRLinkControl* main = m_links.ItemByButton(mb);
        // A main whose own needs are not met is passed over with everything above it.
        if (!main || (!main->MainButtons.empty() && !AnyButtonActive(main->MainButtons)))
            continue;
        if (main->IsReturn()) {
            if (main->ID >= 0)
                ids.append(main->ID);
        } else {
            collectMainIds(main, ids);
        }
    }
}

void TNewDeclarationLogic::addDocumentInstances(TRLinkControl* rule, const TIntegers& ids)
{
    if (!IsButtonActive(rule->Button))
        return;
    int n = rule->Count();
    // A chosen button stands for at least one document, even when the count is zero.
    if (n == 0)
        n = 1;
    for (int k = 1; k <= n; ++k) {
        // Three copies of PITZG_Z%n become PITZG_Z1 to PITZG_Z3, all with the same returns; the
        // rule keeps the id of the first.
        const int at = m_documents.Add(rule->InstanceAlias(k), rule->FileSymbol(), ids);
        if (k == 1)
            rule->ID = at;
    }
}

bool TNewDeclarationLogic::Accept()
{
    updateControls(nullptr);
    if (m_page == TWizardPage::Home) {
        AppMessageBox(QStringLiteral("Wybierz sposób rozliczenia !"), QStringLiteral("UWAGA !"), mb::IconError);
        return false;
    }
    m_documents.Clear();
    BuildLinks(m_links, m_state.get(), Modes());
    // One pass is enough because the table lists a page's returns before its annexes, so their ids
    // are known when an annex asks.
    for (int i = 0; i < m_links.Count(); ++i) {
        TRLinkControl* r = m_links.GetItems(i);
        if (r->IsReturn()) {
            addDocumentInstances(r, {});
            continue;
        }
        TIntegers ids;
        collectMainIds(r, ids);
        // An annex with no chosen return behind it is left out, even if its button is active.
        if (!ids.isEmpty())
            addDocumentInstances(r, ids);
    }
    // Back to the table the user chooses with.
    BuildLinks(m_links, m_state.get(), {});
    if (m_documents.Count() == 0) {
        AppMessageBox(QStringLiteral("Nie wybrano zeznania!"), QStringLiteral("UWAGA!"), mb::IconError);
        return false;
    }
    return true;
}

} // namespace orv
