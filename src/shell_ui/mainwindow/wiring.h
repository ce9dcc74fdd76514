#pragma once
// The windows other parts of the program bring, put behind the main
// window's seams: the new-declaration wizard and its captions of the
// documents, and the document window's working area.
class QWidget;

namespace orv {

void InstallShellWindows();
// The program's settings dialog; open windows take the applied settings.
void ShowProgramSettings(QWidget* owner);

} // namespace orv

namespace orv {
class DocumentView;
class TFormulWindowFrame;
// The document window's working area as the main window's document view.
DocumentView* CreateFrameDocumentView(TFormulWindowFrame* frame);
} // namespace orv
