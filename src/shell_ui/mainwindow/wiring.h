#pragma once
// The windows other parts of the program bring, put behind the main
// window's seams: the new-declaration wizard and its captions of the
// documents, and the document window's working area.
class QString;
class QWidget;

namespace orv {

void InstallShellWindows();
// "Pomoc do programu" (the help window's, declared here for the main
// window, whose help seam has the same name as the help window's opener).
bool ShowProgramHelp(QWidget* owner);
// The accounting-office product's data folder from the settings, empty
// while its forms folder is not found.
QString AccountingOfficeDataDir();
// The program's settings dialog; open windows take the applied settings.
void ShowProgramSettings(QWidget* owner);

} // namespace orv

namespace orv {
class DocumentView;
class TFormulWindowFrame;
// The document window's working area as the main window's document view.
DocumentView* CreateFrameDocumentView(TFormulWindowFrame* frame);
} // namespace orv
