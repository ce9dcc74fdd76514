/*
 * Opens a return in a document window and applies the settings dialog's document page to it twice.
 * With the per-form switch on, the open document must keep its font and stay unchanged; with it
 * off, the chosen font, style and colour must arrive and mark it as changed. The window settings
 * are global, so they are copied at the start and written back at the end.
 */
#include "docwindow/formulwindow.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "docwindow_ui/window/formwindow.h"
#include "formmodel/document/formuldata.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/secretstore.h"
#include "returns/returnmodules.h"
#include "shell/settings/settingsrules.h"
#include "shell_ui/settings/settingsdialog.h"
#include "shell_ui/settings/settingspages.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace orv {
namespace {

// The document-look page applied while a return is open in a document window.
TEST(DocumentLook, ReachesAnOpenDocumentUnlessTheFontIsKeptPerForm)
{
    QTemporaryDir definitions;
    const TFormulWindowSettings saved = FormulWindowSettings();
    FormulWindowSettings().DefinitionDir = definitions.path();
    RegisterReturnModules();
    RegisterBuiltInParamsPages();
    TApliParams params;
    RegisterSettingsDefaults(params, 1);
    TMemorySecretStore secrets;
    QPointer<TForm_FormWindow> form = new TForm_FormWindow;
    TFormulData* doc =
        form->FormulWindowFrame().Set().LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, true);
    ASSERT_TRUE(doc);
    // A known look that differs from what the page will choose; clearing the changed flag lets it
    // show whether an apply touched the document.
    doc->FontDocDefault = true;
    doc->FontColorDocSelect = false;
    doc->FontNameDoc = QStringLiteral("Arial");
    doc->FontColorDoc = clBlack;
    doc->SetChanged(false);
    {
        TForm_ApliParams d(params, secrets);
        d.SaveStore = [](TApliParams&) {};
        auto* page = d.Page<TFrame_DocParams>();
        page->FontName->setCurrentFont(QFont(QStringLiteral("Liberation Serif")));
        page->Bold->setChecked(true);
        page->Blue->click();
        page->FontDoc->setChecked(true); // kept per form: open documents stay
        d.UseButton()->click();
        EXPECT_EQ(doc->FontNameDoc, QStringLiteral("Arial"));
        EXPECT_FALSE(doc->Changed());

        // The page still holds the font, bold and blue chosen above, so switching the tick off is
        // the only new input. Bold alone gives style 1.
        page->FontDoc->setChecked(false);
        d.UseButton()->click();
        EXPECT_EQ(doc->FontNameDoc, QStringLiteral("Liberation Serif"));
        EXPECT_EQ(doc->FontStyleDoc, 1);
        EXPECT_EQ(doc->FontColorDoc, TColor(kFontColorBlue));
        EXPECT_TRUE(doc->Changed());
    }
    // The guarded pointer becomes null if the window is already gone, and deleting null does
    // nothing.
    delete form.data();
    FormulWindowSettings() = saved;
}

} // namespace
} // namespace orv
