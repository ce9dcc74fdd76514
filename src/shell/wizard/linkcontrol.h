#pragma once
// The wizard's rule table without widgets. A page's choice buttons, count
// editors and layout choosers are plain state objects here; the window
// binds its widgets to them by name. A rule (TRLinkControl) says which
// button yields which document, which buttons it needs and which exclude
// it; TLinkControl holds the rules of the active page and enables and
// releases the buttons from them.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orv {

struct TChoiceButton {
    QString Name;
    bool Down = false;
    bool Enabled = true;
    bool Visible = true;
    // The section or panel holding the button: a hidden section's buttons
    // never count as chosen, whatever their state.
    bool ParentVisible = true;
    bool ParentEnabled = true;
    // Buttons of one group on one panel release each other (0: none).
    int GroupIndex = 0;
};

struct TCountEditor {
    QString Name;
    double Value = 1;
    double MinValue = 1;
    double MaxValue = 1;
    bool Enabled = true;
};

// The payment order's print layout chooser.
struct TLayoutChooser {
    QString Name;
    int ItemIndex = 1;
    bool Enabled = true;
};

// The lines of a layout chooser and the code of each ("5,2" for line 1).
QStringList PaymentLayoutLines();
QString PaymentLayoutCode(int line);

// A button counts as chosen when it and its parent are usable and it is down.
bool IsButtonActive(const TChoiceButton* b);
bool AnyButtonActive(const std::vector<TChoiceButton*>& buttons);

struct TRLinkControl {
    TChoiceButton* Button = nullptr;
    QString Symbol;
    QString Alias;
    std::vector<TChoiceButton*> MainButtons;
    std::vector<TChoiceButton*> ExcludeButtons;
    int ID = -1;
    TCountEditor* CountControl = nullptr;
    TLayoutChooser* SymbolCharControl = nullptr;
    bool Main = false;

    int Count() const;
    void SetCount(int n);
    QString SymbolChar() const;
    void SetSymbolChar(const QString& code);
    int MainButtonsCount() const { return int(MainButtons.size()); }
    int ExcludeButtonsCount() const { return int(ExcludeButtons.size()); }
    // The alias of copy n: "%n" becomes n, "%s" the letter 64 + n.
    QString InstanceAlias(int n) const;
    // The symbol with the layout code's items in its "%s" marks.
    QString FileSymbol() const;
    QString FileSymbolAt(int line) const;
    // Yields a return: no needs, or marked as one.
    bool IsReturn() const { return MainButtons.empty() || Main; }
};

class TLinkControl {
public:
    TRLinkControl* Add(bool main, TChoiceButton* button, const QString& symbol, const QString& alias,
                       std::vector<TChoiceButton*> mainButtons, TCountEditor* countControl,
                       TLayoutChooser* symbolCharControl, std::vector<TChoiceButton*> excludeButtons);
    void Clear() { m_rules.clear(); }
    int Count() const { return int(m_rules.size()); }
    TRLinkControl* GetItems(int index) const { return m_rules[size_t(index)].get(); }
    TRLinkControl* ItemByButton(const TChoiceButton* button) const;
    // By alias (any case), or by the alias of one of its copies; a rule of
    // an enabled button wins over one of a disabled button.
    TRLinkControl* ItemByAlias(const QString& alias) const;
    // Enables the buttons whose rules allow them and releases the others;
    // three passes, so a release runs down chains of two levels.
    void EnabledButtons();

private:
    std::vector<std::unique_ptr<TRLinkControl>> m_rules;
};

} // namespace orv
