#pragma once
// The shell's part of the start, run in this order by main() before any
// window exists: the edition's data-file names for the document window,
// the HTML command of the payment-order links, the folder defaults and the
// document-look defaults. Nothing here relies on the order in which
// static objects are made.
#include <QString>
#include <QStringList>

class QObject;

namespace orv {

class TApliParams;

// payment: the procedure the "PITHTMLProc" links call (the main window's).
void RegisterShellParts(TApliParams& params, void (*payment)(QObject*, const QString&));

// Whether the command line asks for the batch run without any window.
bool RunsWithoutWindows(const QStringList& args);

} // namespace orv
