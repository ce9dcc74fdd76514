#pragma once
// The logic of the interest-relief editor over box 10 of PIT/D, without
// its widgets: which box each edit holds, where the cursor goes, what a
// load shows and what a save writes. The frame itself (on the special-box
// frame base of the document window) binds its controls to this.
#include "annexes/frames/fieldeditorseam.h"

#include <QString>

#include <array>

namespace orv {

class TPITFormulCalc;

class TUlgaOdsetkowaPresenter {
public:
    enum Edit { e_RokZakonczeniaInwestycji, e_A, e_B, e_C, e_D, e_KwotaWpisana, e_Wynik, kEdits };
    // The PIT/D box behind an edit (e_Wynik shows box 10, read-only).
    static int BoxOf(Edit e);
    static QString LabelOf(Edit e);
    // "Podpola do poz.%s" with the main box's printed number.
    static QString Caption(const QString& printedNumber);
    // The edit that gets the cursor when the frame opens over a box.
    Edit FocusFor(int editedBox) const;

    // Each edit shows its box's formula text (so arithmetic stays visible).
    void Load(TPITFormulCalc& calc);
    // The user changed an edit; an emptied typed amount is remembered.
    void SetText(Edit e, const QString& text);
    const QString& Text(Edit e) const { return m_texts[size_t(e)]; }
    // Every edit written on every save; box 610 marked when the typed
    // amount was emptied, so PIT/D empties box 10 without inputs. False
    // when the editor refused one (its text stays for correction).
    bool Save(IFieldEditorSeam& editor);
    bool KwotaWpisana() const { return m_kwotaWpisana; }

private:
    std::array<QString, kEdits> m_texts;
    bool m_kwotaWpisana = false;
};

} // namespace orv
