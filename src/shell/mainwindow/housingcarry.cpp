/*
 * Adds up the housing expenses and reliefs of an imported return and writes them to boxes 19 and
 * 28 of a PIT/D. PlaceHousingAmounts leaves early on a near-zero sum, then looks for the annex,
 * then decides from the two filing modes whose amounts count, and writes only after that. When the
 * annex is missing or the modes do not fit, the same text goes out as report and message.
 * HousingPlacedByImport touches no document and only words the report.
 */
#include "shell/mainwindow/housingcarry.h"

#include "docwindow/formulwindow.h"
#include "formmodel/engine/formulcalc.h"
#include "foundation/text/formatsettings.h"
#include "import/previous/import2013.h"

namespace orv {

namespace {

// Gives null when the set has no document under the alias, so callers can try one alias after
// another.
TCustomFormulCalc* calcByAlias(TFrame_FormulWindow& frame, const QString& alias)
{
    TFormulData* d = frame.DocumentByAlias(alias);
    return d ? frame.FormulCalcOf(d) : nullptr;
}

QString amountsText(const TRKwoty& k)
{
    return QStringLiteral("wydatki %1 zł, ulgi %2 zł")
        .arg(currToStrFixed(k.Wydatki(), 2, u','), currToStrFixed(k.Ulgi(), 2, u','));
}

} // namespace

THousingCarry HousingPlacedByImport(const TRKwoty& k)
{
    THousingCarry out;
    out.placed = true;
    out.report = QStringLiteral("Przeniesiono kwoty z importowanego zestawu (%1) do PIT/D do poz. 19 i 28.").arg(amountsText(k));
    return out;
}

THousingCarry PlaceHousingAmounts(TFrame_FormulWindow& frame, const TRKwoty& k, int importType, int setType,
                                  bool spouseData)
{
    THousingCarry out;
    // The band covers both signs, so a raw sum of -10 to 10 counts as nothing to carry. The result
    // is then empty: not placed, no report, no message.
    if (k.Suma.raw() <= 10 && k.Suma.raw() >= -10)
        return out;
    TCustomFormulCalc* target = calcByAlias(frame, QStringLiteral("PITD"));
    if (!target)
        target = calcByAlias(frame, QStringLiteral("PITD_P"));
    // The spouse's annex is never written to; finding it only selects the wording that explains
    // why the amounts wait.
    TCustomFormulCalc* spouseOnly = calcByAlias(frame, QStringLiteral("PITD_M"));
    if (!target) {
        const QString text =
            spouseOnly
                ? QStringLiteral("Są kwoty do przeniesienia (%1), a jedyny załącznik PIT/D należy do małżonka. "
                                 "Jeśli podatnik odlicza wydatki mieszkaniowe, dołącz jego załącznik PIT/D i ponów import.")
                      .arg(amountsText(k))
                : QStringLiteral("Są kwoty do przeniesienia. Jeśli odliczasz wydatki mieszkaniowe dołącz załącznik PIT/D i "
                                 "ponów import.");
        out.report = out.message = text;
        return out;
    }
    // Index 0 taxpayer, 1 spouse; which of them the set takes over.
    bool taxpayer = false, spouse = false;
    QString begins;
    // The imported mode is tested first, and setType and spouseData matter only for mode 4. Import
    // 4 into set 1 with spouseData true takes the spouse alone; import 4 into set 3 takes both.
    // Import 4 into set 5 or 6 matches no branch and ends in the message below.
    if (importType == 3) {
        taxpayer = spouse = true;
        begins = QStringLiteral("Przeniesiono kwoty ze wspólnego rozliczenia małżonków do PIT/D do poz. ");
    } else if (importType == 4 && (setType == 1 || setType == 2)) {
        (spouseData ? spouse : taxpayer) = true;
        begins = spouseData ? QStringLiteral("Przeniesiono kwoty z rozliczenia małżonka do PIT/D do poz. ")
                            : QStringLiteral("Przeniesiono kwoty z rozliczenia podatnika do PIT/D do poz. ");
    } else if (importType == 4 && (setType == 3 || setType == 4)) {
        taxpayer = spouse = true;
        begins = QStringLiteral("Przeniesiono kwoty z rozliczenia podatnika i małżonka do PIT/D do poz. ");
    } else if (importType == 1 || importType == 2) {
        taxpayer = true;
        begins = QStringLiteral("Przeniesiono kwoty rozliczenia podatnika do PIT/D do poz. ");
    }
    if (!taxpayer && !spouse) {
        const QString text = QStringLiteral("Kwoty ulg mieszkaniowych z importowanego zeznania (%1) nie pasują do "
                                            "sposobu rozliczenia tego zestawu i nie zostały przeniesione do PIT/D.")
                                 .arg(amountsText(k));
        out.report = out.message = text;
        return out;
    }
    Currency expenses, reliefs;
    for (int i : {0, 1}) {
        if ((i == 0 && !taxpayer) || (i == 1 && !spouse))
            continue;
        // P28, P36 and P37 amounts of the chosen persons end in one total: 100 for the taxpayer in
        // P28 and 200 for the spouse in P37 put 300 in box 19.
        expenses = expenses + k.P28_Wydatki[size_t(i)] + k.P36_Wydatki[size_t(i)] + k.P37_Wydatki[size_t(i)];
        reliefs = reliefs + k.P28_Ulgi[size_t(i)] + k.P36_Ulgi[size_t(i)] + k.P37_Ulgi[size_t(i)];
    }
    target->SetCurr(QStringLiteral("19"), QString(), expenses);
    target->SetCurr(QStringLiteral("28"), QString(), reliefs);
    out.report = begins + QStringLiteral("19 i 28.");
    out.placed = true;
    return out;
}


} // namespace orv
