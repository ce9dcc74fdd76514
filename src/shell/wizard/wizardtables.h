#pragma once
// The rule tables of the wizard's filing pages and the state of one page's
// controls. Each page's rules are listed in the order their documents come
// in the result: returns first, then annexes.
#include "shell/wizard/linkcontrol.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace orv {

enum class TWizardPage { Home, Podatnik, Samotna, MalzonkowieR, MalzonkowieO };

// The filing modes given to BuildLinks (all false: every mode).
struct TWizardModes {
    bool Podatnika = false, Samotne = false, Wspolne = false, WspolneWdow = false, Malzonkow = false,
         Separacja = false;
    bool Any() const { return Podatnika || Samotne || Wspolne || WspolneWdow || Malzonkow || Separacja; }
};

// One row of a rule table; names are separated by blanks.
struct TRuleRow {
    bool Main;
    const char* Button;
    const char* Symbol;
    const char* Alias;
    const char* Needs;
    const char* Excludes;
    const char* Count; // count editor, "" for one copy
    int MaxCount;
    const char* Layout; // payment-order layout chooser, "" for none
};

const std::vector<TRuleRow>& RuleRows(TWizardPage page);

// The controls of one filing page, made from its rule table (plus the
// buttons that have no rule of their own) and found by name.
class TWizardPageState {
public:
    explicit TWizardPageState(TWizardPage page);
    TWizardPage Page() const { return m_page; }
    TChoiceButton* Button(const QString& name) const;
    TCountEditor* Editor(const QString& name) const;
    TLayoutChooser* Chooser(const QString& name) const;
    QStringList ButtonNames() const;
    QStringList EditorNames() const;
    QStringList ChooserNames() const;
    // Presses a button as a group button does: the others of its group let go.
    void Press(TChoiceButton* b);

private:
    TChoiceButton* button(const QString& name);
    TWizardPage m_page;
    std::map<QString, std::unique_ptr<TChoiceButton>> m_buttons;
    std::map<QString, std::unique_ptr<TCountEditor>> m_editors;
    std::map<QString, std::unique_ptr<TLayoutChooser>> m_choosers;
};

// Clears the table and fills it with the page's rules when one of the
// page's modes is given or no mode at all; with separation the separate
// page leaves PIT/D and PIT-2K out.
void BuildLinks(TLinkControl& links, TWizardPageState* page, const TWizardModes& modes);

} // namespace orv
