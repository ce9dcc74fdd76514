/*
 * Sets a window's title to ApplicationTitle(); a null window is ignored.
 */
#include "shell_ui/shellwidgets.h"

#include "shell/apptitle.h"

#include <QWidget>

namespace orv {

void SetApplicationCaption(QWidget* window)
{
    if (window)
        window->setWindowTitle(ApplicationTitle());
}

} // namespace orv
