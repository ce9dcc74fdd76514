#pragma once
// The commands of the engine window's viewers, in their pop-up menu and on
// their keys: zoom in and out, copy (everything when nothing is selected),
// find, print.
#include <QString>

class QTextBrowser;

namespace orv {

void InstallViewerCommands(QTextBrowser* viewer);
void ViewerZoom(QTextBrowser* viewer, int step);   // +3 or -3 points
void ViewerCopy(QTextBrowser* viewer);
// False with "Nie znaleziono tekstu %s!" shown when the text is not there.
bool ViewerFind(QTextBrowser* viewer, const QString& text, bool matchCase);

} // namespace orv
