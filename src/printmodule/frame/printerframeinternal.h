#pragma once
// Helpers shared by the files of TPrinterFrameState.
#include "printmodule/arrange/pagestoprint.h"

namespace orv::print::frameinternal {

// The pages numbered for printing: sheet indexes over the non-empty pages
// in printing order, as the sheets of NewPagesSetup are made.
inline TPagesToPrint numberedForPrint(TPagesToPrint pages)
{
    int index = 0;
    for (TRPagesToPrint& p : pages)
        p.PageSetupIndex = p.EmptyPage ? -1 : index++;
    return pages;
}

} // namespace orv::print::frameinternal
