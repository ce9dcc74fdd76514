#pragma once
// TFrame_UlgaProrodzinna_2014: the editor over the child relief of PIT/O
// (box 41 of the taxpayer, 42 of the spouse). It chooses how part E's
// amounts come about (typed, or worked out from the months of care and
// perhaps split between the spouses), records the income conditions of a
// relief on one child and shows the maximal and the deductible relief. The
// rules are the annex's (annexes/pito/pito_20frames.h); the frame binds its
// controls to them.
#include "annexes/pito/pito_20frames.h"
#include "annexes_ui/specialboxframe.h"

#include <QVector>

#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace orv {

class TPolaFormulPITO_20;

class TFrame_UlgaProrodzinna_2014 : public TFrame_SpecialBoxField {
    Q_OBJECT
public:
    explicit TFrame_UlgaProrodzinna_2014(QWidget* owner);

    TFormulField* GetSubField() override;
    void LoadData() override;
    bool SaveData() override;
    bool ControlReadOnly(QWidget* control) override;

    QLabel* Panel2 = nullptr;
    QCheckBox* c_samodzielnie = nullptr;
    QCheckBox* c_mies = nullptr;
    QCheckBox* c_dzielRowno = nullptr;
    QLabel* l_Warunek2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* l_Warunek3 = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* l_DodatkoweWarunki = nullptr;
    QLabel* Label5 = nullptr;
    QCheckBox* c_LaczneDochodyMalzonkow = nullptr;
    QCheckBox* c_DochodOpiekuna = nullptr;
    QCheckBox* c_DochodOsobySamotnej = nullptr;
    QLabel* Label18 = nullptr;
    QLineEdit* e_kw1 = nullptr;
    QLabel* l_kw2 = nullptr;
    QLineEdit* e_kw2 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* b_help2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TPolaFormulPITO_20* Pito() const;
    // The PIT/O whose boxes the frame shows (the taxpayer's in a spouse's
    // frame when there is one).
    TFormulData* SourceData() const;
    TFormulField* KwotaField() const;
    QCheckBox* Warunek(int i) const;
    // The codes the controls stand for now.
    TUlgaProrodzinnaDane CurrentData() const;
    void UpdateControls();
    void c_samodzielnieClick();
    void c_miesClick();
    void WarunekClick(int i);

    bool czyMal = false;
    bool TrwaLoadData = false, TrwaSaveData = false, trwaUpdateControls = false;
    bool captionsDone = false;
    TUlgaProrodzinnaDane m_dane;
    QVector<std::pair<QLabel*, QCheckBox*>> m_etykiety;
};

} // namespace orv
