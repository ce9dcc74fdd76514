/*
 * Exports the pages of the open documents as metafiles or as one PDF. Both entry points check the
 * active document, collect the documents in tab order and run the export inside a shared wrapper
 * that turns an exception into a message box.
 */
#include "docwindow_ui/exchange/pagecommands.h"

#include "docwindow/formulwindow.h"
#include "pageview/export/exportdialogs.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/userprompts.h"

namespace orv {

namespace {

QVector<TFormulData*> tabDocuments(TFrame_FormulWindow& frame)
{
    // The handler's order wins; without one the documents go in the frame's own index order.
    if (frame.OnTabOrder)
        return frame.OnTabOrder();
    QVector<TFormulData*> docs;
    for (int i = 0; i < frame.DocumentCount(); ++i)
        docs << frame.Document(i);
    return docs;
}

// An export that could not write its file says why; the set is untouched.
template <class Export>
int reported(Export run)
{
    try {
        return run();
    } catch (const Exception& e) {
        AppMessageBox(e.message(), QStringLiteral("UWAGA!"), mb::IconError);
        // A failed export returns 0 like one that wrote nothing, so callers cannot tell them apart
        // by the result.
        return 0;
    }
}

} // namespace

int ExportSetPagesToEmf(TFrame_FormulWindow& frame, TFormulData* active, QWidget* control)
{
    if (!active || active->PageCount() == 0)
        return 0;
    const QVector<TFormulData*> docs = tabDocuments(frame);
    return reported([&] { return ExportPagesToEmf(active, control, docs); });
}

int ExportSetPagesToPdf(TFrame_FormulWindow& frame, TFormulData* active, QWidget* control)
{
    if (!active || active->PageCount() == 0)
        return 0;
    const QVector<TFormulData*> docs = tabDocuments(frame);
    return reported([&] { return ExportToPdfAsked(active, control, docs); });
}

} // namespace orv
