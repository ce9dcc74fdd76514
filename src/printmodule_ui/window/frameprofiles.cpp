// TPrinterFrame: the profile commands and the profile menu.
#include "printmodule_ui/printwindow.h"

#include "printmodule_ui/frameicons.h"

#include "foundation/platform/userprompts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

namespace orv::print {

// Creates, edits, deletes and resets print profiles for the profile menu. The editor dialog offers
// the Simple profiles as a base, and its accepted result goes to FState, after which UpdateFrame
// shows the new list. A profile is known by its position in FState.Profiles(), and a negative
// ProfileIndex means that none is chosen, so it is tested before each use as an index.
std::vector<TRProfileInfo> TPrinterFrame::basicProfiles() const
{
    std::vector<TRProfileInfo> out;
    for (const TRProfileInfo& p : FState.Profiles())
        if (p.Simple)
            out.push_back(p);
    return out;
}

void TPrinterFrame::NewProfile()
{
    const std::vector<TRProfileInfo> basic = basicProfiles();
    TAFI2VCLProfileEditorForm dialog(basic, this);
    dialog.setWindowTitle(QStringLiteral("Tworzenie nowego profilu drukowania"));
    const int chosen = FState.ProfileIndex();
    int pre = -1;
    // Preselects the basic profile on the same printer as the current one. Entry 0 is skipped;
    // without a match pre stays -1, which leaves the combo box with no selection and proposes a
    // name from an empty string.
    for (size_t i = 1; i < basic.size() && chosen >= 0; ++i)
        if (basic[i].PrinterID == FState.Profiles()[size_t(chosen)].PrinterID) {
            pre = int(i);
            break;
        }
    dialog.c_Printers->setCurrentIndex(pre);
    dialog.e_ProfileName->setText(FState.ProposedProfileName(pre >= 0 ? basic[size_t(pre)].Name : QString()));
    // Chosen() is dereferenced below, so accepting without a printer ends here as cancelling does.
    if (dialog.exec() != QDialog::Accepted || !dialog.Chosen())
        return;
    FState.AddUserProfile(dialog.e_ProfileName->text(), *dialog.Chosen());
    UpdateFrame();
}

void TPrinterFrame::EditProfile()
{
    const int index = FState.ProfileIndex();
    // Basic profiles cannot be edited. The menu disables the item for them, and this test holds
    // for other callers.
    if (index < 0 || FState.Profiles()[size_t(index)].Simple)
        return;
    const std::vector<TRProfileInfo> basic = basicProfiles();
    TAFI2VCLProfileEditorForm dialog(basic, this);
    dialog.setWindowTitle(QStringLiteral("Edycja profilu drukowania"));
    for (size_t i = 0; i < basic.size(); ++i)
        if (basic[i].PrinterID == FState.Profiles()[size_t(index)].PrinterID) {
            dialog.c_Printers->setCurrentIndex(int(i));
            break;
        }
    dialog.e_ProfileName->setText(FState.Profiles()[size_t(index)].Name);
    if (dialog.exec() != QDialog::Accepted || !dialog.Chosen())
        return;
    FState.EditUserProfile(index, dialog.e_ProfileName->text(), *dialog.Chosen());
    UpdateFrame();
}

void TPrinterFrame::fillProfileMenu(QMenu& menu)
{
    menu.clear();
    connect(menu.addAction(QStringLiteral("Nowy profil drukowania")), &QAction::triggered, this, [this] { NewProfile(); });
    QAction* edit = menu.addAction(QStringLiteral("Edytuj wybrany profil"));
    const int index = FState.ProfileIndex();
    edit->setEnabled(index >= 0 && !FState.Profiles()[size_t(index)].Simple);
    connect(edit, &QAction::triggered, this, [this] { EditProfile(); });
    QMenu* remove = menu.addMenu(QStringLiteral("Usuń profil"));
    // The number captured is the position in the full list, not in the submenu: with basic
    // profiles at 0 and 1, the first item here deletes profile 2.
    for (size_t i = 0; i < FState.Profiles().size(); ++i) {
        const TRProfileInfo& p = FState.Profiles()[i];
        if (p.Simple)
            continue;
        connect(remove->addAction(p.Name), &QAction::triggered, this, [this, i] {
            if (ShowMessageText(QStringLiteral("Usunąć profil drukowania \"%1\" wraz z jego ustawieniami?")
                                    .arg(FState.Profiles()[i].Name),
                                mb::IconQuestion | mb::YesNo) == id::Yes)
                FState.DeleteProfile(int(i));
            UpdateFrame();
        });
    }
    remove->setEnabled(!remove->isEmpty());
    connect(menu.addAction(QStringLiteral("Resetuj ustawienia aktualnego profilu i formularzy")), &QAction::triggered,
            this, [this] {
                FState.ResetProfileAndForms();
                // The visible page back within what the list now holds.
                FVisiblePage = std::clamp(FVisiblePage, 0, std::max(0, FState.MaxPageNum() - 1));
                UpdateFrame();
                repaintViewer();
            });
}

} // namespace orv::print
