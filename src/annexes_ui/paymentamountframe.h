#pragma once
// TFrame_KwotaUSPField: the editor over the payment order's amount (box 5)
// and, for a cash payment, box 6: the amount, transfer or cash, and the
// kind of the amount in words. The logic is the presenter's
// (annexes/frames/amountframe.h).
#include "annexes/frames/amountframe.h"
#include "annexes_ui/specialboxframe.h"

class QCheckBox;
class QLineEdit;

namespace orv {

class TFrame_KwotaUSPField : public TFrame_SpecialBoxField {
    Q_OBJECT
public:
    explicit TFrame_KwotaUSPField(QWidget* owner);

    TFormulField* GetSubField() override;
    void LoadData() override;
    bool SaveData() override;

    QLineEdit* e_Kwota = nullptr;
    QCheckBox* c_Przelew = nullptr;
    QCheckBox* c_Wplata = nullptr;
    QCheckBox* c_rodz1 = nullptr;
    QCheckBox* c_rodz2 = nullptr;
    QToolButton* b_Dalej = nullptr;

private:
    QCheckBox* Check(TKwotaUSPPresenter::Control c) const;
    void Click(TKwotaUSPPresenter::Control c);
    void ShowChoices();

    TKwotaUSPPresenter m_presenter;
};

} // namespace orv
