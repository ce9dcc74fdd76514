// The helper the print panel's files share; private to this folder.
#pragma once

namespace orv::printpanel {

// Sets a control's state without its change signals firing back.
template <class W, class F>
void quietly(W* w, F set)
{
    const bool blocked = w->blockSignals(true);
    set();
    w->blockSignals(blocked);
}

} // namespace orv::printpanel
