// The new-declaration wizard as the main window opens it: the
// accounting-office panel is there once the product's folders are set.
#include "wholeprogram.h"

#include "foundation/settings/apliparams.h"
#include "import_ui/pickers/taxpayerpicker.h"
#include "shell_ui/mainwindow/pitwindow.h"
#include "shell_ui/wizard/newdeclwizard.h"

#include <QDir>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace orv::wholeprogram {
namespace {

void setProductFolders(const QString& forms, const QString& data)
{
    TApliParams& p = ApliParams();
    p.SetSectionType(QStringLiteral("Folders"), st_LocalMachine);
    p.SetValues(QStringLiteral("Folders"), QStringLiteral("KTDir"), forms);
    p.SetValues(QStringLiteral("Folders"), QStringLiteral("KTDataDir"), data);
}

// Whether the wizard the command opens shows the panel.
bool wizardShowsTheAccountingPanel()
{
    bool shown = false;
    QAction* wizard = CommandAt(PITWindows().front(), QStringLiteral("Plik › Nowe zeznanie"));
    EXPECT_TRUE(wizard);
    if (!wizard)
        return false;
    RunCommand(wizard, [&](QWidget* modal) {
        if (auto* form = qobject_cast<Tform_New2014*>(modal)) {
            // The panel stands on the home page.
            form->PageControl1->setCurrentIndex(0);
            shown = form->p_KT && form->p_KT->isVisibleTo(form);
            if (shown)
                Shot(form, QStringLiteral("wizard_accounting_panel"));
        }
        return false;
    });
    return shown;
}

TEST(WholeProgram, TheWizardShowsTheAccountingPanelOnceTheProductsFolderIsSet)
{
    EXPECT_FALSE(wizardShowsTheAccountingPanel());
    const QString forms = QDir::homePath() + QStringLiteral("/Kantorek");
    const QString data = forms + QStringLiteral("/Dane");
    ASSERT_TRUE(QDir().mkpath(data));
    setProductFolders(forms, data);
    EXPECT_TRUE(wizardShowsTheAccountingPanel());
    setProductFolders(QString(), QString());
}

} // namespace
} // namespace orv::wholeprogram
