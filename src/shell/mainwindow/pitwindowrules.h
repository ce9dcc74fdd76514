#pragma once
// The main window's rules that need no widget: the default name of a set,
// the cleaning and checking of a chosen data-file name, the view-only rule
// and the payment order asked for by a link of the program's pages.
#include <QString>
#include <QStringList>

namespace orv {

class TFrame_FormulWindow;

// The edition's application name and data-file extension.
QString PITAppName();
QString PITDataFileExt();

// The captions of the returns and stand-alone forms joined by "; ", then
// the taxpayer's and the spouse's first names and surnames.
QString MakeFileNameFromData(const TFrame_FormulWindow& frame);

// ' " : ? * \ and / become "_".
QString CleanSaveName(const QString& name);
// A name the file system would refuse or misread.
bool IsInvalidDataFileName(const QString& fileName);
QString InvalidFileNameMessage(const QString& fileName);
QString OverwriteQuestion(const QString& fileName);

// Some open document has no form module of this edition (a set of another
// year): the window only shows it.
bool ViewOnlyRuleApplies(const TFrame_FormulWindow& frame);

// The data text of a payment order made from a link's parameters
// ("cmd=BPW&Nazwa=...&Konto=...&Tytul=..."); empty when the link asks for
// something else.
QStringList PaymentOrderText(const QString& params);

} // namespace orv
