#pragma once
// TFrame_UlgaOdsetkowaField: the interest-relief calculator over box 10 of
// PIT/D. The completion year, the loan, the interest, the non-deductible
// part and the expenses (or an amount worked out by hand) go into hidden
// boxes from which PIT/D works out box 10; what each edit holds and what a
// save writes is the presenter's (annexes/frames/interestframe.h).
#include "annexes/frames/interestframe.h"
#include "docwindow_ui/frames/formulfieldframe.h"

#include <array>

class QLabel;
class QLineEdit;

namespace orv {

class TFrame_UlgaOdsetkowaField : public TFrame_FormulField {
    Q_OBJECT
public:
    using Edit = TUlgaOdsetkowaPresenter::Edit;

    explicit TFrame_UlgaOdsetkowaField(QWidget* owner);

    void SetMainField(TFormulField* f) override;
    TFormulField* GetSubField() override;
    void SetFocus() override;
    void ShowFieldToolbar() override;
    void LoadData() override;
    bool SaveData() override;

    QLineEdit* EditOf(Edit e) const { return m_edits[size_t(e)]; }
    QLabel* l_Caption = nullptr;
    QToolButton* b_Dalej = nullptr;
    QToolButton* SpeedButton3 = nullptr;

private:
    TUlgaOdsetkowaPresenter m_presenter;
    std::array<QLineEdit*, TUlgaOdsetkowaPresenter::kEdits> m_edits{};
};

} // namespace orv
