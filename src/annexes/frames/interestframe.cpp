/*
 * Keeps the texts of the interest relief editor and moves them between the document's boxes and
 * the in-place editor. One table, indexed by the Edit value, ties a row to its box and label;
 * loading, saving and focusing all go through it. The result row is loaded for display, but
 * SetText ignores it and Save stops before it.
 */
#include "annexes/frames/interestframe.h"

#include "formmodel/engine/formulcalc.h"

namespace orv {

namespace {

struct Wiersz {
    int pole;
    const char* etykieta;
};

// The rows must stand in the order of the Edit values, because the code indexes this table with
// them directly.
constexpr Wiersz kWiersze[TUlgaOdsetkowaPresenter::kEdits] = {
    {710, "Rok zakończenia inwestycji ..................................................."},
    {210, "10a. Kwota zaciągniętego kredytu (pożyczki) udzielonego podatnikowi po dniu 1 stycznia 2002 r. a przed "
          "dniem 1 stycznia 2007 r. przeznaczona na własne potrzeby mieszkaniowe"},
    {310, "10b. Kwota zapłaconych odsetek od kredytu (pożyczki) przeznaczonego na własne potrzeby mieszkaniowe "
          "(jeszcze nieodliczonych w poprzednich latach)"},
    {410, "10c. Kwota kredytu (pożyczki) przeznaczona na wydatki niepodlegające odliczeniu, zakup gruntu"},
    {510, "10d. Łączna kwota wydatków poniesionych w związku z inwestycją"},
    {810, "Samodzielnie obliczona kwota przypadająca do odliczenia"},
    {10, "Obliczona kwota wydatków poniesionych na spłatę odsetek od kredytu (pożyczki) przypadająca do odliczenia w "
         "2014 r."},
};

} // namespace

int TUlgaOdsetkowaPresenter::BoxOf(Edit e) { return e >= 0 && e < kEdits ? kWiersze[e].pole : 0; }

QString TUlgaOdsetkowaPresenter::LabelOf(Edit e) {
    return e >= 0 && e < kEdits ? QString::fromUtf8(kWiersze[e].etykieta) : QString();
}

QString TUlgaOdsetkowaPresenter::Caption(const QString& printedNumber) {
    return QStringLiteral("Podpola do poz.%1").arg(printedNumber);
}

TUlgaOdsetkowaPresenter::Edit TUlgaOdsetkowaPresenter::FocusFor(int editedBox) const {
    // Box 10 is the read-only result, so focus goes to the typed amount if there is one, else to
    // the year.
    if (editedBox == 10)
        return Text(e_KwotaWpisana).isEmpty() ? e_RokZakonczeniaInwestycji : e_KwotaWpisana;
    // Box 310, for example, gives index 2; a box not found among the editable rows falls back to
    // the year.
    for (int e = 0; e < e_Wynik; ++e)
        if (kWiersze[e].pole == editedBox)
            return Edit(e);
    return e_RokZakonczeniaInwestycji;
}

void TUlgaOdsetkowaPresenter::Load(TPITFormulCalc& calc) {
    for (int e = 0; e < kEdits; ++e)
        m_texts[size_t(e)] = calc.WzorTekst(uint16_t(kWiersze[e].pole));
}

void TUlgaOdsetkowaPresenter::SetText(Edit e, const QString& text) {
    if (e < 0 || e >= e_Wynik)
        return; // the result is read-only
    m_texts[size_t(e)] = text;
    if (e == e_KwotaWpisana && text.isEmpty())
        m_kwotaWpisana = true;
}

bool TUlgaOdsetkowaPresenter::Save(IFieldEditorSeam& editor) {
    bool zapisano = true;
    // UpdateField stands left of && so that a refused row does not stop the later ones from being
    // written; one refusal still makes the result false.
    for (int e = 0; e < e_Wynik; ++e)
        zapisano = editor.UpdateField(m_texts[size_t(e)], QString::number(kWiersze[e].pole), QString()) && zapisano;
    if (m_kwotaWpisana)
        editor.UpdateField(QStringLiteral("1"), QStringLiteral("610"), QString());
    // The flag serves one save: box 610 is not written again until SetText receives another empty
    // amount.
    m_kwotaWpisana = false;
    return zapisano;
}

} // namespace orv
