#pragma once
// The special-box frames whose check boxes keep their own click handlers,
// which save themselves (OryginalClick).
#include "docwindow_ui/frames/formulfieldframe.h"

namespace orv {

class TFrame_SpecialBoxField : public TFrame_FormulField {
    Q_OBJECT
protected:
    using TFrame_FormulField::TFrame_FormulField;
    void BeforeCreate() override;
};

} // namespace orv
