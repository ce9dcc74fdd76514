/*
 * Fills the two receipt forms from the receipt's text and opens the print window over them.
 * UPOPrintSet splits the text into name and value pairs and offers each pair to both forms.
 * PrintUPO answers false without opening a window when there is no set.
 */
#include "efiling_ui/upoprint.h"

#include "efiling/sendflow/sendrules.h"
#include "printmodule/host/printhost.h"

#include <QWidget>

namespace orv {

std::shared_ptr<print::TSetForms> UPOPrintSet(const QString& upoFields, TApliParams* params) {
    if (upoFields.isEmpty())
        return nullptr;
    const std::shared_ptr<print::TMain> main = print::GetPrintModuleInterface(params);
    if (!main)
        return nullptr;
    std::shared_ptr<print::TSetForms> set = main->NewSetForms();
    const auto pairs = UPOPrintPairs(upoFields);
    const std::pair<const char*, const char*> forms[] = {{"UPOA_4", "UPO wersja 1"}, {"UPOB_4", "UPO wersja 2"}};
    for (const auto& [symbol, title] : forms) {
        const std::shared_ptr<print::TForm> form = set->NewForm(QString::fromLatin1(symbol));
        // A form the module does not give is passed over, so a returned set can hold fewer than
        // two forms.
        if (!form)
            continue;
        form->SetTitleShort(QString::fromUtf8(title));
        for (const auto& [name, value] : pairs) {
            const std::shared_ptr<print::TField> f = form->Get_Field(name);
            // Both forms get the same pairs; a name that has no field in this form is skipped.
            if (f && f->Exists())
                f->SetVisibleText(value);
        }
    }
    return set;
}

bool PrintUPO(QWidget* owner, const QString& upoFields, TApliParams* params, int defaultAction) {
    const std::shared_ptr<print::TSetForms> set = UPOPrintSet(upoFields, params);
    if (!set)
        return false;
    const std::shared_ptr<print::TPrintWindow> w = set->NewPrintWindow();
    w->ParentWindow = owner;
    w->SetPrintTitle(QStringLiteral("Urzędowe poświadczenie odbioru dokumentu elektronicznego"));
    w->SetDefaultAction(defaultAction);
    w->Show(true);
    // Read after Show. True means only that the window was not cancelled.
    return !w->GetIsCancel();
}

} // namespace orv
