#pragma once
// The frames that choose how an amount depending on the PIT/ZG annexes is
// obtained: from the annexes or typed by the user. The choice is a method
// code in a hidden box beside the amount ("1" typed, "2" from PIT/ZG;
// annexes/frames/costframes.h), which the return's calculation reads.
#include "annexes_ui/specialboxframe.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace orv {

// PIT-36 boxes 174 and 175 (foreign income), method boxes 374 and 375.
class TFrame_DochZagrAPIT36 : public TFrame_SpecialBoxField {
    Q_OBJECT
public:
    explicit TFrame_DochZagrAPIT36(QWidget* owner);

    TFormulField* GetSubField() override;
    void ControlEnter(QWidget* control) override;
    void LoadData() override;
    bool SaveData() override;

    bool czyMal = false;
    QLabel* Panel2 = nullptr;
    QLabel* Label18 = nullptr;
    QCheckBox* c_auto = nullptr;
    QCheckBox* c_samodzielnie = nullptr;
    QLineEdit* e_kw1 = nullptr;
    QToolButton* b_help2 = nullptr;
    QToolButton* SpeedButton4 = nullptr;

private:
    void updateReadOnly();
    TFormulField* ppSposObliczaniaDochZagr = nullptr;
    bool TrwaLoadData = false;
    bool TrwaSaveData = false;
};

// PIT-36L box 42 (the relief of art. 27g): the maximal relief in 242, the
// method in 342.
class TFrame_UlgaAbolicyjnaPIT36L_2014 : public TFrame_SpecialBoxField {
    Q_OBJECT
public:
    explicit TFrame_UlgaAbolicyjnaPIT36L_2014(QWidget* owner);

    TFormulField* GetSubField() override;
    void LoadData() override;
    bool SaveData() override;

    QLabel* Panel2 = nullptr;
    QCheckBox* c_mies = nullptr;
    QCheckBox* c_samodzielnie = nullptr;
    QLineEdit* e_kw1 = nullptr; // box 242
    QLineEdit* e_kw2 = nullptr; // the main box
    QToolButton* b_help2 = nullptr;
    QToolButton* SpeedButton4 = nullptr;

private:
    TFormulField* ppUlgaAbolicyjna = nullptr;
    TFormulField* ppSposObliczaniaUlgiAbolicyjnej = nullptr;
    bool TrwaLoadData = false;
    bool TrwaSaveData = false;
};

} // namespace orv
