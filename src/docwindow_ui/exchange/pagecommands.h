#pragma once
// The document window's page exports: the pages of the set's tabs as
// metafiles, and as PDF on the built-in print path (when the window does
// not print through the print module).
class QWidget;

namespace orv {

class TFormulData;
class TFrame_FormulWindow;

// Only with an active document that has pages: the documents of the tabs
// in tab order, the dialog asking which pages and where. 0 when nothing
// was exported.
int ExportSetPagesToEmf(TFrame_FormulWindow& frame, TFormulData* active, QWidget* control);
// The same documents as one PDF through the export dialog.
int ExportSetPagesToPdf(TFrame_FormulWindow& frame, TFormulData* active, QWidget* control);

} // namespace orv
