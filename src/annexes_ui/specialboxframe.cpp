/*
 * Sets OryginalClick once the base frame's creation step has run.
 */
#include "annexes_ui/specialboxframe.h"

namespace orv {

void TFrame_SpecialBoxField::BeforeCreate() {
    TFrame_FormulField::BeforeCreate();
    OryginalClick = true;
}

} // namespace orv
