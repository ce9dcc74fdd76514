#pragma once
// The official receipt printed through the print module with the
// program's own two forms, "UPOA_4" and "UPOB_4", filled from the
// receipt's fields.
#include <QString>

#include <memory>

class QWidget;

namespace orv {

class TApliParams;
namespace print {
class TSetForms;
}

// The set of both receipt forms with the fields' texts; null without the
// print module or with an empty receipt text.
std::shared_ptr<print::TSetForms> UPOPrintSet(const QString& upoFields, TApliParams* params = nullptr);
// Opens the print window over that set (the main window's OnPrintUPO).
bool PrintUPO(QWidget* owner, const QString& upoFields, TApliParams* params = nullptr, int defaultAction = 0);

} // namespace orv
