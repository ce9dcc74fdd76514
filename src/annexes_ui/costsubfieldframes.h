#pragma once
// The cost frames: one amount and a few squares (several employments,
// commuting, a raised limit) that decide which numbered sub-box of the
// cost box receives the amount; the others are emptied. The routing rules
// are annexes/frames/costframes.h; the modules' calculations read the
// sub-boxes.
#include "annexes_ui/specialboxframe.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace orv {

// Employment costs over PIT-37 boxes 38 and 69: sub-boxes M + 400 to 405.
class TFrame_KosztySPFieldPIT37 : public TFrame_SpecialBoxField {
    Q_OBJECT
public:
    explicit TFrame_KosztySPFieldPIT37(QWidget* owner);

    void SetMainField(TFormulField* f) override;
    TFormulField* GetSubField() override;
    void SetFocus() override;
    void LoadData() override;
    bool SaveData() override;

    int FKto = 1;
    QLabel* l_Caption = nullptr;
    QLabel* l_KosztBiletow = nullptr;
    QLabel* l_KosztBiletow2 = nullptr;
    QLabel* l_KosztyBezLim2 = nullptr;
    QLineEdit* e_KosztySP = nullptr;
    QLineEdit* e_KosztBiletow = nullptr;
    QLineEdit* e_KosztyBezLim = nullptr; // none in the PIT/ZG box 8 frame
    QLineEdit* e_PrzychodSP = nullptr;   // PIT/ZG only
    QLineEdit* e_PrzychSP_Autorskie50proc = nullptr;
    QLineEdit* e_KosztySP_Autorskie50proc = nullptr;
    QCheckBox* c_WieleSP = nullptr;
    QCheckBox* c_Dojazd = nullptr;
    QCheckBox* c_Dodatek = nullptr;
    QToolButton* b_Dalej = nullptr;
    QToolButton* SpeedButton3 = nullptr;

    int Slot(int i) const; // the sub-box of slot 400 + i

protected:
    enum class Rodzaj { PIT37, PIT36, ZG, ZG2 };
    TFrame_KosztySPFieldPIT37(QWidget* owner, Rodzaj r, int nrStart);
    void resizeEvent(QResizeEvent* e) override;

private:
    void build();
    void c_DojazdClick(QObject* sender);
    void c_DodatekClick(QObject* sender);
    QString allowanceMessage() const;
    Rodzaj m_rodzaj;
    int nrStart = 0;
    bool TrwaResize = false;
};

// Employment costs over PIT-36 boxes 44 and 91.
class TFrame_KosztySPFieldPIT36 : public TFrame_KosztySPFieldPIT37 {
    Q_OBJECT
public:
    explicit TFrame_KosztySPFieldPIT36(QWidget* owner) : TFrame_KosztySPFieldPIT37(owner, Rodzaj::PIT36, 0) {}
};

// PIT/ZG box 8 (column b): sub-boxes 430 to 435, the revenue 108, the
// author's 50% costs 308.
class TFrame_KosztySPFieldZG : public TFrame_KosztySPFieldPIT37 {
    Q_OBJECT
public:
    explicit TFrame_KosztySPFieldZG(QWidget* owner, int ANrStart = 30)
        : TFrame_KosztySPFieldPIT37(owner, Rodzaj::ZG, ANrStart) {}

protected:
    TFrame_KosztySPFieldZG(QWidget* owner, Rodzaj r, int ANrStart) : TFrame_KosztySPFieldPIT37(owner, r, ANrStart) {}
};

// PIT/ZG box 9 (column c): sub-boxes 440 to 445, 109, 209 and 309.
class TFrame_KosztySPFieldZG2 : public TFrame_KosztySPFieldZG {
    Q_OBJECT
public:
    explicit TFrame_KosztySPFieldZG2(QWidget* owner, int ANrStart = 40)
        : TFrame_KosztySPFieldZG(owner, Rodzaj::ZG2, ANrStart) {}
};

// Costs of activity performed personally (art. 13): PIT-36 boxes 65 and
// 112, PIT-37 boxes 48 and 79, sub-boxes M + 400 to 406.
class TFrame_KosztyDzialOsobField : public TFrame_SpecialBoxField {
    Q_OBJECT
public:
    explicit TFrame_KosztyDzialOsobField(QWidget* owner) : TFrame_KosztyDzialOsobField(owner, false) {}

    void SetMainField(TFormulField* f) override;
    TFormulField* GetSubField() override;
    void SetFocus() override;
    void LoadData() override;
    bool SaveData() override;

    int FKto = 1;
    QLabel* l_Caption = nullptr;
    std::array<QLineEdit*, 3> e_Koszty{}; // pkt 5, 7, 9
    std::array<QCheckBox*, 3> c_Wiele{};
    QLineEdit* e_Koszty_bo = nullptr;
    QLineEdit* e_przychod = nullptr; // PIT/ZG only
    QToolButton* b_Dalej = nullptr;
    QToolButton* SpeedButton3 = nullptr;

    int Slot(int i) const; // M + 400 + i, in PIT/ZG 459 + i

protected:
    TFrame_KosztyDzialOsobField(QWidget* owner, bool zg);

private:
    bool m_zg;
};

// PIT/ZG box 15: sub-boxes 459 to 465 and the revenue 115.
class TFrame_KosztyDzialOsobFieldZG : public TFrame_KosztyDzialOsobField {
    Q_OBJECT
public:
    explicit TFrame_KosztyDzialOsobFieldZG(QWidget* owner) : TFrame_KosztyDzialOsobField(owner, true) {}
};

} // namespace orv
