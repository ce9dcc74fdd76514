#pragma once
// What the main window and the send window decide about a set before it is
// sent: which annexes go with a return, a return's deadline, whether it is
// a correction, its taxation method, the services' attachment limits, the
// question listing a set's errors, and the receipt's fields for its forms.
#include <QDate>
#include <QStringList>

#include <utility>
#include <vector>

namespace orv {

class TFormulData;

// A box as a whole number; 0 when missing or not a number.
int BoxNumber(const TFormulData& d, const QString& symbol);
// The send window's tree: a PIT/D or PIT-2K annex is listed only when its
// return claims it; every other annex always.
bool ListedWithReturn(const TFormulData& ret, const TFormulData& annex);

// 31 January 2015 for PIT-28, else 30 April 2015, a weekend moved to Monday.
QDate DeadlineOf(const QString& projectSymbol);
// The chosen option of a check-box group box as a bit (0 when none or several).
int ChosenOption(const TFormulData& d, const QString& symbol);
bool IsCorrection(const TFormulData& d);
// 1 taxpayer, 2 joint, 4 single parent (a widow's joint return counts as 2).
int TaxationMethod(const TFormulData& d);
// The questions of the attachment limits for a return (empty: none).
QStringList AttachmentLimitQuestions(const TFormulData& ret);
// "UWAGA!\n\n- …,\n- ….\n\nAby powrócić i naprawić błędy, naciśnij Tak."
QString ErrorsQuestion(const QStringList& errors);
// The attachment's file name of the mail with the data file: the data
// file's name, else the command line's DN, else the default name, else
// "Zeznanie"; "," and ";" become blanks; the data extension appended.
QString MailAttachmentName(const QString& dataFileName, const QString& dnSwitch, const QString& defaultName);
QString MailSubject(const QString& attachmentName);
QString MailBody(const QString& applicationTitle, const QString& downloadPage);

// The receipt's comma text as (field, value) pairs for its two forms.
std::vector<std::pair<QString, QString>> UPOPrintPairs(const QString& commaText);

} // namespace orv
