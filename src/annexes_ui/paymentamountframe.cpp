#include "annexes_ui/paymentamountframe.h"

#include "annexes_ui/framecontrols.h"
#include "formmodel/document/formuldata.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

namespace orv {

namespace {

using P = TKwotaUSPPresenter;

} // namespace

TFrame_KwotaUSPField::TFrame_KwotaUSPField(QWidget* owner) : TFrame_SpecialBoxField(owner) {
    setObjectName(QStringLiteral("Frame_KwotaUSPField"));
    resize(300, 132);
    FrameLabel(this, QStringLiteral("Label1"), QStringLiteral("Kwota:"), {8, 8, 60, 22});
    e_Kwota = FrameEdit(this, QStringLiteral("e_Kwota"), {72, 8, 140, 22});
    c_Przelew = FrameCheck(this, QStringLiteral("c_Przelew"), QStringLiteral("Przelew"), {8, 38, 120, 20});
    c_Wplata = FrameCheck(this, QStringLiteral("c_Wplata"), QStringLiteral("Wpłata"), {140, 38, 120, 20});
    c_rodz1 = FrameCheck(this, QStringLiteral("c_rodz1"), QStringLiteral("Trzyliterowe skróty"), {24, 62, 240, 20});
    c_rodz2 = FrameCheck(this, QStringLiteral("c_rodz2"), QStringLiteral("Pełna kwota słownie"), {24, 84, 240, 20});
    b_Dalej = FrameButton(this, QStringLiteral("b_Dalej"), QStringLiteral("Dalej >"), {216, 106, 76, 22});

    for (P::Control c : {P::c_Przelew, P::c_Wplata, P::c_rodz1, P::c_rodz2})
        connect(Check(c), &QCheckBox::clicked, this, [this, c] { Click(c); });
    connect(e_Kwota, &QLineEdit::textEdited, this, [this](const QString& t) { m_presenter.SetKwota(t); });
    connect(b_Dalej, &QToolButton::clicked, this, [this] {
        Check(m_presenter.NextFocus())->setFocus();
        NextEdit();
    });
}

QCheckBox* TFrame_KwotaUSPField::Check(P::Control c) const {
    switch (c) {
    case P::c_Przelew: return c_Przelew;
    case P::c_Wplata: return c_Wplata;
    case P::c_rodz1: return c_rodz1;
    case P::c_rodz2: return c_rodz2;
    }
    return nullptr;
}

void TFrame_KwotaUSPField::ShowChoices() {
    for (P::Control c : {P::c_Przelew, P::c_Wplata, P::c_rodz1, P::c_rodz2})
        Check(c)->setChecked(m_presenter.Checked(c));
    c_rodz1->setEnabled(m_presenter.WordsEnabled());
    c_rodz2->setEnabled(m_presenter.WordsEnabled());
}

void TFrame_KwotaUSPField::Click(P::Control c) {
    m_presenter.Click(c);
    ShowChoices();
    CheckBoxClick(Check(c));
}

TFormulField* TFrame_KwotaUSPField::GetSubField() {
    return e_Kwota->hasFocus() && FormulData() ? FormulData()->FieldList.FieldByNumber(5) : nullptr;
}

void TFrame_KwotaUSPField::LoadData() {
    TFrame_FormulField::LoadData();
    if (!FormulCalc() || !EditManager() || EditManager()->NoChangeValue)
        return;
    m_presenter.Load(*FormulCalc());
    e_Kwota->setText(m_presenter.Kwota());
    e_Kwota->setModified(false);
    ShowChoices();
}

bool TFrame_KwotaUSPField::SaveData() {
    if (!Editor() || !EditManager() || !FormulCalc())
        return false;
    const bool modified = Modified();
    EditManager()->NoChangeValue = true;
    TFrameEditorSeam seam(*this);
    const bool zapisano = m_presenter.Save(*FormulCalc(), seam);
    EditManager()->NoChangeValue = false;
    if (modified)
        EditManager()->DoChangeValue();
    if (zapisano)
        SetModified(false);
    return zapisano;
}

} // namespace orv
