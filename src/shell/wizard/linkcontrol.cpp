/*
 * Evaluates the wizard's rules on plain button, counter and chooser states. EnabledButtons decides
 * which buttons may be pressed, the Item lookups lead from a button or alias to its rule, and the
 * rule then gives the number of copies, their aliases and the file symbol. Rules belong to
 * TLinkControl, but the states they point to do not and must outlive them.
 */
#include "shell/wizard/linkcontrol.h"

#include "formmodel/rules/r2014.h"

#include <algorithm>
#include <cmath>

namespace orv {

QStringList PaymentLayoutLines()
{
    // The order must match the line numbers in PaymentLayoutCode.
    return {QStringLiteral("1 odcinek (na \"przebitce\")"), QStringLiteral("1x2 (1 strona 2 odcinki)"),
            QStringLiteral("1x4 (1 strona 4 odcinki) ")};
}

QString PaymentLayoutCode(int line)
{
    switch (line) {
    case 0: return QStringLiteral("1,2");
    case 1: return QStringLiteral("5,2");
    case 2: return QStringLiteral("4,2");
    default: return {};
    }
}

bool IsButtonActive(const TChoiceButton* b)
{
    return b && b->ParentVisible && b->ParentEnabled && b->Down && b->Enabled;
}

bool AnyButtonActive(const std::vector<TChoiceButton*>& buttons)
{
    // An empty list gives false, so callers must test for "no condition" themselves.
    return std::any_of(buttons.begin(), buttons.end(), [](const TChoiceButton* b) { return IsButtonActive(b); });
}

int TRLinkControl::Count() const
{
    // Without an editor there is exactly one copy; a fractional value is rounded, 2.5 to 3.
    return CountControl ? int(std::lround(CountControl->Value)) : 1;
}

void TRLinkControl::SetCount(int n)
{
    if (CountControl)
        CountControl->Value = n;
}

QString TRLinkControl::SymbolChar() const
{
    if (!SymbolCharControl)
        return {};
    return PaymentLayoutCode(SymbolCharControl->ItemIndex);
}

void TRLinkControl::SetSymbolChar(const QString& code)
{
    if (!SymbolCharControl)
        return;
    // A code that matches no line leaves the chooser as it was.
    for (int i = 0; i < PaymentLayoutLines().size(); ++i)
        if (PaymentLayoutCode(i) == code) {
            SymbolCharControl->ItemIndex = i;
            return;
        }
}

QString TRLinkControl::InstanceAlias(int n) const
{
    return ReplaceNumberMarks(Alias, n);
}

namespace {

QString fillMarks(QString symbol, const QString& code)
{
    // Splitting an empty code would yield one empty item and wipe out the first mark.
    if (code.isEmpty())
        return symbol;
    for (const QString& item : code.split(QLatin1Char(','))) {
        // Each search starts at the front and finds the next unfilled mark, as the filled ones are
        // gone: "A%s_%s" with "5,2" becomes "A5_2". Surplus items are ignored and surplus marks
        // stay.
        const qsizetype at = symbol.indexOf(QLatin1String("%s"), 0, Qt::CaseInsensitive);
        if (at < 0)
            break;
        symbol.replace(at, 2, item);
    }
    return symbol;
}

} // namespace

QString TRLinkControl::FileSymbol() const
{
    return fillMarks(Symbol, SymbolChar());
}

QString TRLinkControl::FileSymbolAt(int line) const
{
    // Unlike FileSymbol, which returns the symbol with its marks when there is no chooser, this
    // returns an empty text. With one, it gives the symbol for any line without moving the
    // selection.
    if (!SymbolCharControl)
        return {};
    return fillMarks(Symbol, PaymentLayoutCode(line));
}

TRLinkControl* TLinkControl::Add(bool main, TChoiceButton* button, const QString& symbol, const QString& alias,
                                 std::vector<TChoiceButton*> mainButtons, TCountEditor* countControl,
                                 TLayoutChooser* symbolCharControl, std::vector<TChoiceButton*> excludeButtons)
{
    auto r = std::make_unique<TRLinkControl>();
    r->Main = main;
    r->Button = button;
    r->Symbol = symbol;
    r->Alias = alias;
    r->MainButtons = std::move(mainButtons);
    r->CountControl = countControl;
    r->SymbolCharControl = symbolCharControl;
    r->ExcludeButtons = std::move(excludeButtons);
    // Rules are held by pointer, so the returned address survives later additions and is valid
    // until Clear.
    m_rules.push_back(std::move(r));
    return m_rules.back().get();
}

TRLinkControl* TLinkControl::ItemByButton(const TChoiceButton* button) const
{
    for (const auto& r : m_rules)
        if (r->Button == button)
            return r.get();
    return nullptr;
}

TRLinkControl* TLinkControl::ItemByAlias(const QString& alias) const
{
    TRLinkControl* disabledMatch = nullptr;
    for (const auto& r : m_rules) {
        // The alias as written matches at once, even if its button is disabled; the preference for
        // enabled buttons applies to the numbered copies below.
        if (r->Alias.compare(alias, Qt::CaseInsensitive) == 0)
            return r.get();
        if (!r->CountControl)
            continue;
        const int from = int(std::lround(r->CountControl->MinValue));
        const int to = int(std::lround(r->CountControl->MaxValue));
        for (int n = from; n <= to; ++n) {
            if (r->InstanceAlias(n).compare(alias, Qt::CaseInsensitive) != 0)
                continue;
            if (r->Button && r->Button->Enabled)
                return r.get();
            // Remembered only as a fallback while the search goes on for an enabled button; a
            // later disabled match replaces it.
            disabledMatch = r.get();
        }
    }
    return disabledMatch;
}

void TLinkControl::EnabledButtons()
{
    for (int pass = 1; pass <= 3; ++pass) {
        // The list is worked out from the states before this pass changes any button, so a release
        // travels one level per pass. If C needs B and B needs A, releasing A frees B in pass 1
        // and C in pass 2.
        std::vector<TChoiceButton*> allowed;
        for (const auto& r : m_rules)
            if (r->MainButtons.empty() || AnyButtonActive(r->MainButtons))
                allowed.push_back(r->Button);
        // Exclusions wait until pass 1 has released buttons whose needs are gone; otherwise such a
        // button could still shut out others.
        if (pass > 1)
            for (const auto& r : m_rules)
                if (!r->ExcludeButtons.empty() && AnyButtonActive(r->ExcludeButtons)) {
                    // The list holds one entry per allowing rule and only one is removed, so a
                    // button with several rules may stay allowed through another.
                    auto it = std::find(allowed.begin(), allowed.end(), r->Button);
                    if (it != allowed.end())
                        allowed.erase(it);
                }
        for (const auto& r : m_rules) {
            if (!r->Button)
                continue;
            // A button that becomes allowed again is enabled but not pressed; only the release is
            // automatic.
            r->Button->Enabled = std::find(allowed.begin(), allowed.end(), r->Button) != allowed.end();
            if (!r->Button->Enabled)
                r->Button->Down = false;
        }
    }
}

} // namespace orv
