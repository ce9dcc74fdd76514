// The status line and the timer of the update question.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow/window/windowrules.h"
#include "pageview/formulscrollbox.h"

#include <QLabel>

namespace orv {

void TFormulWindowFrame::UpdateStatus(bool numbered)
{
    UpdateDocumentCaptions(*m_set, numbered);
    m_statusLabel->setText(StatusText(FormulData0));
}

QString TFormulWindowFrame::StatusBarText() const { return m_statusLabel->text(); }

void TFormulWindowFrame::SetAutoUpdateActive(bool on)
{
    FAutoUpdateActive = on;
    if (on)
        Timer2.start();
    else
        Timer2.stop();
}

} // namespace orv
