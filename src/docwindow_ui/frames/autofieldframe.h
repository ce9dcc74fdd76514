#pragma once
// TFrame_AutoField: the frame of a box made of sub-fields for which the
// form module supplies no frame of its own. It lists the box's sub-fields
// one under the other in the document's Tab order (those outside the Tab
// order last, not Tab stops): a caption, an edit ("S_<symbol>", so the
// base binds it) or a check box for a boolean sub-field, and the row's
// field tool bar. "Dalej >" leaves the frame for the box after the rows.
#include "docwindow_ui/frames/formulfieldframe.h"

#include <QVector>

class QLabel;
class QScrollArea;

namespace orv {

class TFrame_AutoField : public TFrame_FormulField {
    Q_OBJECT
public:
    explicit TFrame_AutoField(QWidget* owner);

    // The rows' boxes in the order shown.
    static QVector<TFormulField*> RowOrder(const TFormulData& doc, TFormulField* main, QVector<bool>* outsideChain);
    QLabel* CaptionLabel() const { return l_Caption; }
    QToolButton* NextButton() const { return b_Next; }
    QWidget* RowControl(const TFormulField* f) const;

    TFormulField* GetSubField() override;
    void SetFocus() override;
    void ShowFieldToolbar() override;
    void SetScaleX(double value) override;
    void WMUser1(int param) override;
    void ControlEnter(QWidget* control) override;

protected:
    void AfterCreate() override;

private:
    void buildRows();
    void layoutFrame();
    struct Row {
        TFormulField* field;
        QLabel* caption;
        QWidget* control;
        TFrame_FieldToolbar* toolbar;
        bool outside;
    };
    QVector<Row> AddList;
    QWidget* P_Background = nullptr;
    QLabel* l_Caption = nullptr;
    QScrollArea* Panel = nullptr;
    QWidget* Panel2 = nullptr;
    QToolButton* b_Next = nullptr;
    bool NoUpdateControls = false;
    bool Built = false;
};

} // namespace orv
