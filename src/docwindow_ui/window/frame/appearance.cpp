// The program's settings applied to the frames, and the box descriptions.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow/updatecheck.h"
#include "docwindow_ui/window/formulwindowediting.h"
#include "docwindow_ui/window/frame/framesupport.h"
#include "docwindow_ui/window/windowhooks.h"
#include "foundation/settings/apliparams.h"
#include "pageview/formulpanel.h"
#include "pageview/formulscrollbox.h"

#include <QAction>

namespace orv {

using namespace frame_detail;

// Starts from the frame's present font, so an empty name or a size of 0 changes nothing in that
// part.
void TFormulWindowFrame::UpdateFont()
{
    if (!m_params)
        return;
    QFont f = font();
    const QString name = param(QStringLiteral("FontName")).toString();
    const int size = param(QStringLiteral("FontSize")).toInt();
    if (!name.isEmpty())
        f.setFamily(name);
    if (size > 0)
        f.setPointSize(size);
    const int style = param(QStringLiteral("FontStyle")).toInt();
    // Only the two low bits count here: 3 gives bold italic, while 4 and 8 have no effect.
    f.setBold(style & 1);
    f.setItalic(style & 2);
    setFont(f);
}

void TFormulWindowFrame::ApliParamsUse()
{
    UpdateFont();
    UpdateCaptions();
    MenuUpdate(false);
    const double aspect = param(QStringLiteral("AspectRatio")).toDouble();
    for (TFormulScrollBox* v : m_tabViews) {
        // A missing or non-positive ratio becomes 100. The panels get their value before the
        // view's scaler is updated.
        for (int i = 0; i < v->PanelCount(); ++i)
            v->Panel(i)->AspectRatio = aspect > 0 ? aspect : 100;
        v->UpdatePanelsScaler();
    }
    m_iconView->UpdatePanelsScaler();
    UpdateIconView();
    FillScaleCombo();
    // Told last, when the frame already shows the new settings.
    if (OnParamsUse)
        OnParamsUse();
}

void TFormulWindowFrame::ApliParamsUseAll(bool wasAutoUpdate, TApliParams* params)
{
    for (TFormulWindowFrame* f : frames())
        f->ApliParamsUse();
    // The check is queued to the first frame, so it starts after the settings command has
    // returned; if that frame is destroyed first, Qt drops the call. The hook is tested when the
    // call runs, not when it is posted.
    if (params && CheckAfterSettingsApplied(wasAutoUpdate, *params) && !frames().empty()) {
        TFormulWindowFrame* f = frames().front();
        QMetaObject::invokeMethod(
            f, [f] {
                if (FormulWindowHooks().UpdateCheckNow)
                    FormulWindowHooks().UpdateCheckNow(*f);
            },
            Qt::QueuedConnection);
    }
}

bool TFormulWindowFrame::FieldsHints() const { return m_editing->FieldsHints(); }

void TFormulWindowFrame::SetFieldsHints(bool on)
{
    m_editing->SetFieldsHints(on);
    // Both actions show the same state, so they are set together; a name without an action is
    // skipped.
    for (const char* name : {"m_FieldHint", "b_FieldHint"})
        if (QAction* a = Action(QString::fromLatin1(name)))
            a->setChecked(on);
}

} // namespace orv
