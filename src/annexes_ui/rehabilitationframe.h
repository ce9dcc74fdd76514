#pragma once
// TFrame_RehabilitacyjneField_2014: the editor over the rehabilitation
// relief of PIT/O (box 19 of the taxpayer, 20 of the spouse). Medicines
// month by month and the other expenses are kept as sub-boxes of the main
// box (880-895 for 19, 900-915 for 20); what of each may be deducted and
// the total in box 219/220 come from the annex's rules
// (annexes/pito/pito_20frames.h).
#include "docwindow_ui/frames/formulfieldframe.h"

#include "foundation/money/currency.h"

#include <array>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace orv {

class TFrame_RehabilitacyjneField_2014 : public TFrame_FormulField {
    Q_OBJECT
public:
    static constexpr int kWpisy = 16; // twelve months, the unlimited and three limited expenses

    explicit TFrame_RehabilitacyjneField_2014(QWidget* owner);

    TFormulField* GetSubField() override;
    void SetFocus() override;
    void LoadData() override;
    bool SaveData() override;
    bool appMessage(QObject* receiver, QEvent* event) override;

    // The typed edit and the shown (deductible) edit of an entry; entry 12,
    // deducted in full, has no shown edit.
    QLineEdit* Typed(int i) const { return EditList[size_t(i)]; }
    QLineEdit* Shown(int i) const { return EditList2[size_t(i)]; }
    int FirstSubBox() const { return nrp0; }

    QLabel* Panel2 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* e_LekiLim = nullptr;
    QLineEdit* e_Razem = nullptr;
    QLineEdit* e_RazemMax = nullptr;
    QToolButton* b_Dalej = nullptr;
    QToolButton* SpeedButton4 = nullptr;

protected:
    void AfterCreate() override;

private:
    void PrepareFrame();
    TFormulField* SubBox(int i) const;
    TFormulField* TotalBox() const;
    QString Kwota(Currency c) const;
    int IndexOf(const QWidget* w) const;

    std::array<QLineEdit*, kWpisy> EditList{};
    std::array<QLineEdit*, kWpisy> EditList2{};
    int nrp0 = 0;
    bool Prepared = false;
    // Tab from December goes on to the second page until "Dalej >".
    bool TabDoInnych = false;
};

} // namespace orv
