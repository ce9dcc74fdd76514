/*
 * Finds the PIT-28 that an annex belongs to and brings the annex's year into line with it.
 * FindPIT28AnnexPlace yields the return's symbol or an empty string; given that string,
 * PIT28AnnexYear copies the year into box 2 or, without a return, does nothing.
 * PIT28AnnexYearCheck judges box 2 wherever its year came from.
 */
#include "annexes/pit28a/pit28annex.h"

#include "formmodel/rules/aliases.h"

namespace orv {

TPIT28AnnexPlace FindPIT28AnnexPlace(TPITFormulCalc& pf, const QString& wzorPod, const QString& wzorMal,
                                     bool mainForm) {
    TPIT28AnnexPlace m;
    const QString wlasny = pf.AliasSymbol();
    // "PIT28A_MAL_Z2" gives nr 2 with podatnika false, so P28_18_M is looked for. An alias
    // matching no number from 1 to 10 keeps nr 0 and is treated as the taxpayer's.
    for (int n = 1; n <= 10 && m.nr == 0; ++n) {
        if (wlasny.compare(InsertAliasNumber(wzorPod, n), Qt::CaseInsensitive) == 0) {
            m.nr = n;
            m.podatnika = true;
        } else if (wlasny.compare(InsertAliasNumber(wzorMal, n), Qt::CaseInsensitive) == 0) {
            m.nr = n;
        }
    }
    const QString pit = m.podatnika || m.nr == 0 ? QStringLiteral("P28_18") : QStringLiteral("P28_18_M");
    const bool polaczony = mainForm ? pf.CzyJestAliasMainForm(pit) : pf.CzyJestAlias(pit);
    if (polaczony && pf.TakEx(pit, 0, Znaczniki({1})))
        m.pit = pit;
    if (m.nr == 0)
        m.podatnika = true;
    return m;
}

void PIT28AnnexYear(TPITFormulCalc& pf, const QString& pit) {
    if (pit.isEmpty())
        return;
    const double rok = pf.GetDataCzasEx(pit, 4);
    if (rok != 0 && rok != pf.GetDataCzas(2))
        pf.SetWynikData(rok);
}

void PIT28AnnexYearCheck(TPITFormulCalc& pf) {
    const int rok = pf.Data_Rok(2);
    if (rok != 0 && rok != 2014)
        pf.Blad0(QStringLiteral("Formularz przeznaczony jest do rozliczeń podatkowych za rok ") +
                 QStringLiteral("2014") + u'.');
}

} // namespace orv
