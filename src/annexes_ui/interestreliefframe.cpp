#include "annexes_ui/interestreliefframe.h"

#include "annexes_ui/framecontrols.h"
#include "formmodel/document/formuldata.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orv {

namespace {

using P = TUlgaOdsetkowaPresenter;

const char* const kNazwy[P::kEdits] = {
    "e_RokZakonczeniaInwestycji", "e_A", "e_B", "e_C", "e_D", "e_KwotaWpisana", "e_Wynik"};

} // namespace

TFrame_UlgaOdsetkowaField::TFrame_UlgaOdsetkowaField(QWidget* owner) : TFrame_FormulField(owner) {
    setObjectName(QStringLiteral("Frame_UlgaOdsetkowaField"));
    resize(476, 470);
    l_Caption = FrameTitle(this, QStringLiteral("l_Caption"), {2, 2, 472, 20});
    l_Caption->setText(P::Caption(QStringLiteral("%s")));
    // On screen: the inputs, the result, then the amount worked out by hand.
    const P::Edit kolejnosc[] = {P::e_RokZakonczeniaInwestycji, P::e_A, P::e_B, P::e_C, P::e_D, P::e_Wynik};
    int y = 28;
    for (P::Edit e : kolejnosc) {
        const int h = e == P::e_RokZakonczeniaInwestycji ? 22 : 48;
        FrameLabel(this, QStringLiteral("l_%1").arg(QString::fromLatin1(kNazwy[e])), P::LabelOf(e), {8, y, 340, h},
                   true);
        m_edits[size_t(e)] = e == P::e_Wynik ? FrameShownEdit(this, QString::fromLatin1(kNazwy[e]), {356, y, 112, 22})
                                             : FrameEdit(this, QString::fromLatin1(kNazwy[e]), {356, y, 112, 22});
        y += h + 6;
    }
    auto* uwaga = FrameLabel(this, QStringLiteral("Label1"),
                             QStringLiteral("<b>UWAGA!</b> Obliczenia kalkulatora uwzględniają wyłącznie standardowe "
                                            "sytuacje podatników dotyczące spłaty odsetek od kredytu (pożyczki) "
                                            "zaciągniętego na cele mieszkaniowe. W innych przypadkach kwotę należy "
                                            "obliczyć samodzielnie i wpisać ją w polu poniżej."),
                             {8, y, 460, 64}, true);
    uwaga->setTextFormat(Qt::RichText);
    y += 70;
    FrameLabel(this, QStringLiteral("l_e_KwotaWpisana"), P::LabelOf(P::e_KwotaWpisana), {8, y, 340, 22}, true);
    m_edits[P::e_KwotaWpisana] = FrameEdit(this, QString::fromLatin1(kNazwy[P::e_KwotaWpisana]), {356, y, 112, 22});
    y += 30;
    SpeedButton3 = FrameButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("?"), {8, y, 24, 22});
    b_Dalej = FrameButton(this, QStringLiteral("b_Dalej"), QStringLiteral("Dalej >"), {392, y, 76, 22});
    resize(476, y + 28);

    for (int e = 0; e < P::e_Wynik; ++e)
        connect(m_edits[size_t(e)], &QLineEdit::textEdited, this,
                [this, e](const QString& t) { m_presenter.SetText(P::Edit(e), t); });
    connect(b_Dalej, &QToolButton::clicked, this, [this] {
        EditOf(P::e_KwotaWpisana)->setFocus();
        NextEdit();
    });
    // The relief is explained on the form's help page, at its own place.
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { ShowDocumentHelp(QStringLiteral("pdCB")); });
}

void TFrame_UlgaOdsetkowaField::SetMainField(TFormulField* f) {
    TFrame_FormulField::SetMainField(f);
    if (f)
        l_Caption->setText(P::Caption(f->ExtSymbol()));
}

TFormulField* TFrame_UlgaOdsetkowaField::GetSubField() {
    TFormulData* d = FormulData();
    for (int e = 0; d && e < P::kEdits; ++e)
        if (m_edits[size_t(e)]->hasFocus())
            return d->FieldList.FieldByNumber(P::BoxOf(P::Edit(e)));
    return nullptr;
}

void TFrame_UlgaOdsetkowaField::SetFocus() {
    TFrame_FormulField::SetFocus();
    const int edited = EditField() ? EditField()->Symbol().toInt() : 10;
    EditOf(m_presenter.FocusFor(edited))->setFocus(Qt::OtherFocusReason);
}

void TFrame_UlgaOdsetkowaField::ShowFieldToolbar() {
    TFrame_FormulField::ShowFieldToolbar();
    // The result is PIT/D's, whatever the tool bar made of it.
    EditOf(P::e_Wynik)->setReadOnly(true);
}

void TFrame_UlgaOdsetkowaField::LoadData() {
    TFrame_FormulField::LoadData();
    if (!FormulCalc() || !EditManager() || EditManager()->NoChangeValue)
        return;
    m_presenter.Load(*FormulCalc());
    for (int e = 0; e < P::kEdits; ++e) {
        m_edits[size_t(e)]->setText(m_presenter.Text(P::Edit(e)));
        m_edits[size_t(e)]->setModified(false);
    }
}

bool TFrame_UlgaOdsetkowaField::SaveData() {
    if (!Editor() || !EditManager())
        return false;
    const bool modified = Modified();
    EditManager()->NoChangeValue = true;
    TFrameEditorSeam seam(*this);
    const bool zapisano = m_presenter.Save(seam);
    EditManager()->NoChangeValue = false;
    if (modified)
        EditManager()->DoChangeValue();
    if (zapisano)
        SetModified(false);
    return zapisano;
}

} // namespace orv
