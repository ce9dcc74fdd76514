#include "docwindow_ui/window/windowhooks.h"

#include "foundation/platform/userprompts.h"

namespace orv {

TFormulWindowHooks& FormulWindowHooks()
{
    static TFormulWindowHooks hooks;
    return hooks;
}

void ReportNotAvailable()
{
    userPrompts().messageBox({QStringLiteral("Funkcja niedostępna"), QStringLiteral("Informacja"),
                              mb::Ok | mb::IconInformation});
}

} // namespace orv
