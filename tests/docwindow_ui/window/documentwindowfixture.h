/*
 * Builds, for each test, a shown document window holding one PIT-37 with two PIT/O attached, and
 * takes it down again. SetUp points the shared window settings at a temporary directory, registers
 * the form modules, loads and links the documents, fills boxes by number from the two tables,
 * calculates the set and only then shows the window. The plain pointers are taken from the window
 * held in form, so a test that replaces form must renew those it goes on using. TearDown deletes
 * the window and resets the shared settings and hooks for the next test.
 */
#pragma once
// The document window over a joint PIT-37 with two PIT/O, filled and shown, that the window's tests share.
#include "../editingwindow.h"
#include "docwindow/window/windowrules.h"
#include "docwindow_ui/window/formwindow.h"
#include "docwindow_ui/window/windowhooks.h"
#include "docwindow_ui/dialogs/addergrid.h"
#include "docwindow_ui/dialogs/notesdialog.h"
#include "foundation/platform/versioninfo.h"
#include "foundation/settings/apliparams.h"
#include "formmodel/engine/formulcalc.h"
#include "formmodel/engine/fieldfunctions.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>

namespace orv::test {

// A box number on the form and its value in UTF-8, decoded with fromUtf8 in SetUp so that letters
// such as Ł survive.
struct Box {
    int number;
    const char* text;
};

// Spouses filing jointly, the taxpayer with two PIT/O: a child and the
// internet.
inline constexpr Box kReturn[] = {
    {1, "70031512340"}, {2, "72052001230"}, {6, "001"}, {10, "01"},
    {11, "KOWALSKI"}, {12, "ŁUKASZ"}, {13, "15-03-1970"}, {14, "POLSKA"}, {15, "MAZOWIECKIE"},
    {16, "WARSZAWSKI ZACHODNI"}, {17, "ŁOMIANKI"}, {18, "ŻEROMSKIEGO"}, {19, "12"}, {21, "ŁOMIANKI"},
    {22, "05-092"}, {23, "ŁOMIANKI"}, {24, "KOWALSKA"}, {25, "GRAŻYNA"}, {26, "20-05-1972"},
    {27, "POLSKA"}, {28, "MAZOWIECKIE"}, {29, "WARSZAWSKI ZACHODNI"}, {30, "ŁOMIANKI"}, {31, "ŻEROMSKIEGO"},
    {32, "12"}, {34, "ŁOMIANKI"}, {35, "05-092"}, {36, "ŁOMIANKI"}, {37, "40000"}, {68, "20000"},
};
inline constexpr Box kChild[] = {{92, "JAN"}, {93, "KOWALSKI"}, {94, "05-03-2010"}, {95, "01"}, {96, "01"},
                          {341, "2"}, {441, "100"}};

struct DocumentWindow : ::testing::Test {
    QTemporaryDir tmp;
    // Copied while the fixture is constructed, before SetUp changes the settings, so TearDown has
    // the earlier values to put back.
    TFormulWindowSettings savedSettings = FormulWindowSettings();
    ScriptedPrompts prompts;
    // Turns null when the window is deleted, so a test may delete it itself and the delete in
    // TearDown then does nothing.
    QPointer<TForm_FormWindow> form;
    TFormulWindowFrame* frame = nullptr;
    TFrame_FormulWindow* set = nullptr;
    TFormulData* pit37 = nullptr;
    TFormulData* pito1 = nullptr;
    TFormulData* pito2 = nullptr;

    void SetUp() override
    {
        FormulWindowSettings().DefinitionDir = tmp.path();
        FormulWindowSettings().DataFileExt = QStringLiteral(".ZEZNIK2014NG");
        FormulWindowSettings().BackupDataFileExt = QStringLiteral(".~ZEZNIK2014NG");
        RegisterReturnModules();
        RegisterAnnexModules();
        form = new TForm_FormWindow;
        frame = &form->FormulWindowFrame();
        set = &frame->Set();
        pit37 = set->LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, true);
        pito1 = set->LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, true);
        pito2 = set->LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, true);
        // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(pit37 && pito1 && pito2);
        // PITO_Z2 is linked before PITO_Z1, while the tab test expects pito1 first: the order must
        // not come from the order of linking.
        set->ConnectSubDataToMainData(pito2, QStringLiteral("PITO_Z2"), pit37);
        set->ConnectSubDataToMainData(pito1, QStringLiteral("PITO_Z1"), pit37);
        for (const Box& b : kReturn)
            pit37->FieldList.FieldByNumber(b.number)->SetValue(QString::fromUtf8(b.text));
        for (const Box& b : kChild)
            pito1->FieldList.FieldByNumber(b.number)->SetValue(QString::fromUtf8(b.text));
        pito2->FieldList.FieldByNumber(226)->SetValue(QStringLiteral("500"));
        set->CalcAll({}, false);
        // The documents were loaded through the set, so the frame is told of them before it is
        // shown.
        frame->DocumentsChanged();
        frame->ClearUndo();
        form->resize(1200, 900);
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        delete form.data();
        FormulWindowSettings() = savedSettings;
        // A test may install a hook that captures its own locals by reference, such as a counter;
        // it must not outlive that test.
        FormulWindowHooks() = {};
    }
    QAction* action(const char* name) const { return frame->Action(QString::fromLatin1(name)); }
    TFormulField* box(TFormulData* d, int n) const { return d->FieldList.FieldByNumber(n); }
    void type(const QString& text) { TypeKeys(text); }
    void key(int k) { PressKey(k); }
    // Types into a box of the shown document and commits with Enter.
    void enter(int number, const QString& text) { EnterIntoBox(frame->FormulEditManager(), number, text); }
};

} // namespace orv::test
