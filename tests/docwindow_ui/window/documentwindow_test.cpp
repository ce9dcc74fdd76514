// The document window over a joint PIT-37 with two PIT/O: tabs and the
// tree of the set, the selectors, zoom, undo and redo of typed values,
// menu states, captions of several windows, deferred actions, saving and
// opening again, and screenshots of the filled return.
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

using namespace orv;
using namespace orv::test;

namespace {

struct Box {
    int number;
    const char* text;
};

// Spouses filing jointly, the taxpayer with two PIT/O: a child and the
// internet.
constexpr Box kReturn[] = {
    {1, "70031512340"}, {2, "72052001230"}, {6, "001"}, {10, "01"},
    {11, "KOWALSKI"}, {12, "ŁUKASZ"}, {13, "15-03-1970"}, {14, "POLSKA"}, {15, "MAZOWIECKIE"},
    {16, "WARSZAWSKI ZACHODNI"}, {17, "ŁOMIANKI"}, {18, "ŻEROMSKIEGO"}, {19, "12"}, {21, "ŁOMIANKI"},
    {22, "05-092"}, {23, "ŁOMIANKI"}, {24, "KOWALSKA"}, {25, "GRAŻYNA"}, {26, "20-05-1972"},
    {27, "POLSKA"}, {28, "MAZOWIECKIE"}, {29, "WARSZAWSKI ZACHODNI"}, {30, "ŁOMIANKI"}, {31, "ŻEROMSKIEGO"},
    {32, "12"}, {34, "ŁOMIANKI"}, {35, "05-092"}, {36, "ŁOMIANKI"}, {37, "40000"}, {68, "20000"},
};
constexpr Box kChild[] = {{92, "JAN"}, {93, "KOWALSKI"}, {94, "05-03-2010"}, {95, "01"}, {96, "01"},
                          {341, "2"}, {441, "100"}};

struct DocumentWindow : ::testing::Test {
    QTemporaryDir tmp;
    TFormulWindowSettings savedSettings = FormulWindowSettings();
    ScriptedPrompts prompts;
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
        ASSERT_TRUE(pit37 && pito1 && pito2);
        set->ConnectSubDataToMainData(pito2, QStringLiteral("PITO_Z2"), pit37);
        set->ConnectSubDataToMainData(pito1, QStringLiteral("PITO_Z1"), pit37);
        for (const Box& b : kReturn)
            pit37->FieldList.FieldByNumber(b.number)->SetValue(QString::fromUtf8(b.text));
        for (const Box& b : kChild)
            pito1->FieldList.FieldByNumber(b.number)->SetValue(QString::fromUtf8(b.text));
        pito2->FieldList.FieldByNumber(226)->SetValue(QStringLiteral("500"));
        set->CalcAll({}, false);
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
        FormulWindowHooks() = {};
    }
    QAction* action(const char* name) const { return frame->Action(QString::fromLatin1(name)); }
    TFormulField* box(TFormulData* d, int n) const { return d->FieldList.FieldByNumber(n); }
    void type(const QString& text) { TypeKeys(text); }
    void key(int k) { PressKey(k); }
    // Types into a box of the shown document and commits with Enter.
    void enter(int number, const QString& text) { EnterIntoBox(frame->FormulEditManager(), number, text); }
};

TEST_F(DocumentWindow, TheReturnLeadsItsAnnexesInTabsAndTree)
{
    ASSERT_EQ(frame->TabCount(), 3);
    EXPECT_EQ(frame->TabDocument(0), pit37);
    // The annexes in the order of the return's alias table.
    EXPECT_EQ(frame->TabDocument(1), pito1);
    EXPECT_EQ(frame->TabDocument(2), pito2);
    EXPECT_EQ(frame->TabCaption(0), pit37->GetShortCaption(true));
    // The two PIT/O share their caption: numbered in tab order.
    EXPECT_EQ(frame->TabCaption(1), pito1->GetShortCaption(true));
    EXPECT_TRUE(frame->TabCaption(1).startsWith(u"[1] ")) << frame->TabCaption(1).toStdString();
    EXPECT_TRUE(frame->TabCaption(2).startsWith(u"[2] ")) << frame->TabCaption(2).toStdString();
    EXPECT_EQ(frame->TabCaption(1).mid(4), frame->TabCaption(2).mid(4));
    EXPECT_FALSE(frame->TabCaption(0).startsWith(u'['));

    QTreeWidget* tree = frame->FormTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* top = tree->topLevelItem(0);
    EXPECT_EQ(top->text(0), frame->TabCaption(0));
    ASSERT_EQ(top->childCount(), 2);
    // Same form: by caption, descending.
    EXPECT_EQ(top->child(0)->text(0), frame->TabCaption(2));
    EXPECT_EQ(top->child(1)->text(0), frame->TabCaption(1));

    // A click on a node shows its document; the status line names its return.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(top->child(0)).center());
    QApplication::processEvents();
    EXPECT_EQ(frame->FormulData(), pito2);
    EXPECT_TRUE(frame->StatusBarText().contains(QStringLiteral(" do: ")));
    EXPECT_TRUE(frame->StatusBarText().endsWith(pit37->GetCaption(true)));

    // Ctrl+Tab walks the tabs round, Ctrl+Shift+Tab back.
    frame->SelectTab(2);
    frame->FormulWindow()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(frame->CurrentTab(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(frame->CurrentTab(), 2);
}

TEST_F(DocumentWindow, PagesAndBoxesAreReachedFromTheSelectors)
{
    frame->SelectTab(0);
    TFormulScrollBox* view = frame->FormulWindow();
    ASSERT_TRUE(view);
    QComboBox* pages = frame->PagesSelector();
    ASSERT_GT(view->PanelCount(), 1);
    EXPECT_EQ(pages->count(), view->PanelCount());
    EXPECT_TRUE(action("b_NextPage")->isEnabled());
    frame->NextPage();
    EXPECT_EQ(view->ActivePage(), 2);
    EXPECT_EQ(pages->currentText(), QStringLiteral("2"));
    frame->PrevPage();
    frame->PrevPage(); // no wrap at the first page
    EXPECT_EQ(view->ActivePage(), 1);

    QComboBox* fields = frame->FieldsSelector();
    ASSERT_GT(fields->count(), 0);
    fields->setEditText(QStringLiteral("37"));
    frame->GoToSelectedField();
    ASSERT_TRUE(frame->FormulEditManager()->IsEdit());
    EXPECT_EQ(frame->FormulEditManager()->EditField(), box(pit37, 37));
    // The selector follows the editor.
    frame->FormulEditManager()->EditToField(QStringLiteral("68"), QString());
    QApplication::processEvents();
    EXPECT_EQ(fields->currentText(), QStringLiteral("68"));
    // Leaving the selector with another text goes to that box.
    frame->FormulEditManager()->StopEdit();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(fields, &in);
    fields->setEditText(QStringLiteral("41"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(fields, &out);
    QApplication::processEvents();
    ASSERT_TRUE(frame->FormulEditManager()->IsEdit());
    EXPECT_EQ(frame->FormulEditManager()->EditField(), box(pit37, 41));
    // A text that names no box ends the edit.
    fields->setEditText(QStringLiteral("nie ma takiego"));
    frame->GoToSelectedField();
    EXPECT_FALSE(frame->FormulEditManager()->IsEdit());
}

TEST_F(DocumentWindow, ZoomStepsAndFitToWidth)
{
    frame->SelectTab(0);
    TFormulScrollBox* view = frame->FormulWindow();
    QComboBox* scale = frame->ScaleSelector();
    ASSERT_EQ(scale->itemText(0), QStringLiteral("Dopasuj"));
    ASSERT_EQ(scale->itemText(1), QStringLiteral("Dowolna"));

    struct Step {
        double from;
        bool in;
        double to;
    } steps[] = {{100, true, 115}, {20, false, 20}, {25, false, 10}, {990, true, 1000}};
    for (const Step& s : steps) {
        view->SetScale(s.from);
        s.in ? frame->ZoomIn() : frame->ZoomOut();
        EXPECT_DOUBLE_EQ(view->Scale(), s.to) << s.from;
        EXPECT_EQ(scale->currentIndex(), 1);
        EXPECT_DOUBLE_EQ(frame->UserScale(), s.to);
    }

    frame->AdjustWidth();
    EXPECT_EQ(view->Scale(), kFitWidth);
    EXPECT_EQ(scale->currentIndex(), 0);
    EXPECT_TRUE(action("b_AdjustW")->isChecked());
    // Zooming in from the fitted width starts at the scale shown.
    const double shown = view->Panel(0)->ScaleX();
    frame->ZoomIn();
    EXPECT_NEAR(view->Scale(), std::min(1000.0, shown + 15), 0.01);
    EXPECT_FALSE(action("b_AdjustW")->isChecked());

    const int i200 = scale->findText(QStringLiteral("200 %"));
    ASSERT_GE(i200, 2);
    frame->ScaleChosen(i200);
    EXPECT_DOUBLE_EQ(view->Scale(), 200);
    EXPECT_EQ(scale->currentIndex(), i200);

    // Two columns for every tab shown after.
    action("m_2Cols")->trigger();
    EXPECT_EQ(view->ColCount, 2);
    frame->SelectTab(1);
    EXPECT_EQ(frame->FormulWindow()->ColCount, 2);
    action("m_2Cols")->trigger();
    EXPECT_EQ(frame->FormulWindow()->ColCount, 1);
}

TEST_F(DocumentWindow, TypedValuesAreUndoneAndRedoneAndTheSetIsSaved)
{
    frame->SelectTab(0);
    const Currency start = box(pit37, 37)->AsCurrency();
    ASSERT_EQ(start, Currency::fromZl(40000));
    EXPECT_FALSE(action("menu_UndoData")->isEnabled());

    enter(37, QStringLiteral("45000"));
    ASSERT_EQ(box(pit37, 37)->AsCurrency(), Currency::fromZl(45000));
    const Currency due45 = box(pit37, 126)->AsCurrency();
    enter(68, QStringLiteral("25000"));
    ASSERT_TRUE(WaitFor([&] { return frame->UndoList().Count() == 3; }));
    ASSERT_TRUE(WaitFor([&] { return action("menu_UndoData")->isEnabled(); }));
    EXPECT_EQ(action("menu_UndoData")->text(), QStringLiteral("Cofnij dane"));

    action("menu_UndoData")->trigger();
    EXPECT_EQ(box(pit37, 68)->AsCurrency(), Currency::fromZl(20000));
    EXPECT_EQ(box(pit37, 37)->AsCurrency(), Currency::fromZl(45000));
    // Recalculated as it stood then.
    EXPECT_EQ(box(pit37, 126)->AsCurrency(), due45);
    action("menu_UndoData")->trigger();
    EXPECT_EQ(box(pit37, 37)->AsCurrency(), start);
    ASSERT_TRUE(WaitFor([&] { return !action("menu_UndoData")->isEnabled(); }));
    EXPECT_TRUE(action("menu_RedoData")->isEnabled());

    action("menu_RedoData")->trigger();
    EXPECT_EQ(box(pit37, 37)->AsCurrency(), Currency::fromZl(45000));
    // A new value drops the redo tail.
    enter(41, QStringLiteral("1000"));
    ASSERT_TRUE(WaitFor([&] { return frame->UndoList().Pos() == 2; }));
    ASSERT_TRUE(WaitFor([&] { return !action("menu_RedoData")->isEnabled(); }));
    EXPECT_TRUE(frame->Modified());

    const QString file = tmp.filePath(QStringLiteral("Kowalscy.ZEZNIK2014NG"));
    set->SetDataFileName(file);
    ASSERT_TRUE(frame->Save(false));
    EXPECT_FALSE(frame->Modified());
    EXPECT_EQ(form->windowTitle().left(file.size() - 13), file.left(file.size() - 13));

    // Opened again in a window of its own: the same set, tabs and values.
    QPointer<TForm_FormWindow> other = new TForm_FormWindow;
    TFormulWindowFrame& f2 = other->FormulWindowFrame();
    ASSERT_TRUE(f2.OpenDoc(file, true));
    ASSERT_EQ(f2.TabCount(), 3);
    TFormulData* r = f2.TabDocument(0);
    EXPECT_EQ(r->ProjectSymbol, pit37->ProjectSymbol);
    EXPECT_EQ(r->FieldList.FieldByNumber(37)->AsCurrency(), Currency::fromZl(45000));
    EXPECT_EQ(r->FieldList.FieldByNumber(41)->AsCurrency(), Currency::fromZl(1000));
    EXPECT_EQ(f2.TabDocument(1)->MainDatas().value(0), r);
    EXPECT_FALSE(f2.Modified());
    EXPECT_EQ(f2.UndoList().Count(), 1);
    delete other.data();
}

TEST_F(DocumentWindow, AddingDocumentsIsUndoneAsOneStep)
{
    FormulWindowHooks().AddForms = [](TFormulWindowFrame& f) {
        TFormulData* d = f.Set().LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, true);
        f.Set().ConnectSubDataToMainData(d, QStringLiteral("PITO_Z3"), f.TabDocument(0));
        f.Set().CalcAll({}, false);
    };
    action("menu_Add")->trigger();
    ASSERT_EQ(frame->TabCount(), 4);
    ASSERT_TRUE(WaitFor([&] { return action("menu_UndoData")->text() == QStringLiteral("Cofnij Dołącz"); }));
    action("menu_UndoData")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(frame->TabCount(), 3);
    EXPECT_EQ(frame->UndoList().Pos(), 0);
    EXPECT_TRUE(frame->Modified());
    ASSERT_TRUE(WaitFor([&] { return action("menu_RedoData")->text() == QStringLiteral("Przywróć Dołącz"); }));
    action("menu_RedoData")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(frame->TabCount(), 4);
    EXPECT_EQ(frame->TabDocument(0)->SubDataCount(), 3);
}

TEST_F(DocumentWindow, MenuStatesFollowTabsEditingAndReadOnly)
{
    frame->SelectTab(0);
    frame->UpdateMenuStates();
    for (const char* n : {"menu_Print", "menu_CloseDoc", "m_ZoomIn", "menu_Save", "menu_DocDelete"})
        EXPECT_TRUE(action(n)->isEnabled()) << n;
    EXPECT_FALSE(action("menu_StopEdit")->isEnabled());
    EXPECT_FALSE(action("menu_SetNoCalc")->isEnabled());

    frame->FormulEditManager()->EditToField(QStringLiteral("37"), QString());
    frame->UpdateMenuStates();
    EXPECT_TRUE(action("menu_StopEdit")->isEnabled());
    EXPECT_TRUE(action("menu_OpenAdder")->isEnabled()); // an amount
    EXPECT_TRUE(action("menu_SetNoCalc")->isEnabled());
    EXPECT_EQ(action("menu_SetNoCalc")->text(), QStringLiteral("Zablokuj obliczanie pola"));
    frame->FormulEditManager()->EditToField(QStringLiteral("11"), QString());
    frame->UpdateMenuStates();
    EXPECT_FALSE(action("menu_OpenAdder")->isEnabled()); // a text

    form->SetReadOnly(true);
    for (const char* n : {"menu_Save", "menu_Add", "menu_DocDelete", "menu_SetNoCalc", "menu_CalcDoc"})
        EXPECT_FALSE(action(n)->isEnabled()) << n;
    EXPECT_TRUE(action("menu_Print")->isEnabled());
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" (Tylko do przeglądania)")));
    form->SetReadOnly(false);

    // Without documents the window has nothing to act on.
    prompts.answer(id::No); // the save question: not saved
    frame->CloseAllDocuments();
    ASSERT_EQ(frame->TabCount(), 0);
    EXPECT_EQ(frame->FormulData(), nullptr);
    frame->UpdateMenuStates();
    for (const char* n : {"menu_Print", "menu_CloseDoc", "m_ZoomIn", "b_ZoomOut", "menu_Save", "menu_UndoData",
                          "menu_GoToField", "menu_Notes"})
        EXPECT_FALSE(action(n)->isEnabled()) << n;
    EXPECT_FALSE(frame->PagesSelector()->isEnabled());
    EXPECT_FALSE(frame->FieldsSelector()->isEnabled());
    frame->ZoomIn(); // selects "Dowolna", nothing else
    EXPECT_EQ(frame->ScaleSelector()->currentIndex(), 1);
}

TEST_F(DocumentWindow, CaptionsNumberTheWindowsWhileThereAreSeveral)
{
    const QString file = tmp.filePath(QStringLiteral("Kowalscy.ZEZNIK2014NG"));
    set->SetDataFileName(file);
    form->UpdateCaption();
    // The product's name from the program's version record.
    const QString product = TVersionInfo(QCoreApplication::applicationFilePath()).ProductName();
    ASSERT_FALSE(product.isEmpty());
    const std::string base = (tmp.filePath(QStringLiteral("Kowalscy")) + QStringLiteral(" - ") + product).toStdString();
    EXPECT_EQ(form->windowTitle().toStdString(), base);
    QPointer<TForm_FormWindow> second = new TForm_FormWindow;
    EXPECT_EQ(form->windowTitle().toStdString(), base + " (1)");
    EXPECT_EQ(second->windowTitle().toStdString(), (product + QStringLiteral(" (2)")).toStdString());
    delete form.data();
    EXPECT_EQ(second->windowTitle().toStdString(), product.toStdString());
    form = second;
    frame = &form->FormulWindowFrame();
}

TEST_F(DocumentWindow, AnAttachmentIsDeletedOnlyAfterItWasDetached)
{
    frame->SelectTab(2);
    ASSERT_EQ(frame->FormulData(), pito2);
    frame->DeleteDocument();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Ten dokument należy do zestawu. Aby go usunąć odłącz go od zestawu."));
    EXPECT_EQ(frame->TabCount(), 3);

    frame->DisconnectSubForm();
    EXPECT_TRUE(pito2->MainDatas().isEmpty());
    // A document on its own is a top node of the tree.
    EXPECT_EQ(frame->FormTree()->topLevelItemCount(), 2);
    ASSERT_TRUE(frame->GoFormulWindow(pito2));
    prompts.answer(id::Yes);
    frame->DeleteDocument();
    EXPECT_EQ(frame->TabCount(), 2);
    EXPECT_EQ(set->DocumentCount(), 2);
    EXPECT_TRUE(frame->Modified());
}

TEST_F(DocumentWindow, DeferredActionsRunWhenTheLoopComesBack)
{
    int calls = 0;
    frame->PostFrameAction(2, [&] { ++calls; });
    frame->PostFrameAction(6, [&] { ++calls; }); // not an action: nothing
    frame->PostFrameAction(9, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    QApplication::processEvents();
    EXPECT_EQ(calls, 1);

    // A command whose part of the program is not there says so.
    const qsizetype before = prompts.shown.size();
    action("menu_Print")->trigger();
    ASSERT_EQ(prompts.shown.size(), before + 1);
    EXPECT_EQ(prompts.shown.last().text, QStringLiteral("Funkcja niedostępna"));
}

TEST_F(DocumentWindow, ScreenshotsOfTheFilledReturn)
{
    frame->SelectTab(0);
    TFormulScrollBox* view = frame->FormulWindow();
    view->SetScale(100);
    frame->UpdateScaleSelector();
    frame->UpdateIconView();
    QApplication::processEvents();
    QTest::qWait(50);
    EXPECT_EQ(frame->ScaleSelector()->currentText(), QStringLiteral("100 %"));
    Screenshot(form, QStringLiteral("pit37_joint_100"));
    frame->AdjustWidth();
    QApplication::processEvents();
    QTest::qWait(50);
    EXPECT_EQ(frame->ScaleSelector()->currentText(), QStringLiteral("Dopasuj"));
    Screenshot(form, QStringLiteral("pit37_joint_page_width"));
}

} // namespace

namespace {

TEST_F(DocumentWindow, ErrorsAreOfferedForMendingBeforePrinting)
{
    frame->SelectTab(0);
    for (auto& b : pit37->FieldList) {
        b->ResetError();
        b->ExtErrors.Clear();
    }
    EXPECT_TRUE(frame->CanOpenPrint(nullptr, true));
    EXPECT_TRUE(prompts.shown.isEmpty()); // nothing to ask about

    box(pit37, 37)->ExtErrors.Add(QStringLiteral("Błędna kwota"), fe_UserTextError1);
    prompts.answer(id::No); // print anyway
    QString why;
    EXPECT_TRUE(frame->CanOpenPrint(nullptr, true, &why));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("UWAGA!\n\n") + why +
                                         QStringLiteral("\n\nAby powrócić i naprawić błędy, naciśnij Tak."));
    // Yes: back to the errors, shown with the hidden ones.
    prompts.answer(id::Yes);
    frame->PostFrameAction(3);
    QApplication::processEvents();
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_TRUE(frame->ErrPanel()->isVisible());
    EXPECT_TRUE(frame->ErrPanel()->ErrListBox()->ShowingHidden);
    EXPECT_TRUE(frame->CanOpenPrint(nullptr, false)); // without the question: go on
}

TEST_F(DocumentWindow, TheWindowsKeysClickTheirCommands)
{
    int printed = 0;
    FormulWindowHooks().Print = [&](TFormulWindowFrame&) { ++printed; };
    frame->SelectTab(0);
    frame->FormulEditManager()->EditToField(QStringLiteral("11"), QString());
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, 1);
    // Ctrl+O switches the detection of all errors.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(frame->CalcAllErrors());
    EXPECT_TRUE(action("menu_CalcDoc")->isChecked());
}

TEST_F(DocumentWindow, TheUpdateQuestionWaitsForTheWindowAndCanBeSwitchedOff)
{
    int asked = 0;
    FormulWindowHooks().UpdateQuestion = [&](TFormulWindowFrame&) { ++asked; };
    QPointer<TForm_FormWindow> other = new TForm_FormWindow;
    other->show();
    QApplication::setActiveWindow(other);
    EXPECT_TRUE(WaitFor([&] { return asked == 1; }, 4000));
    QPointer<TForm_FormWindow> quiet = new TForm_FormWindow;
    quiet->FormulWindowFrame().SetAutoUpdateActive(false);
    quiet->show();
    QApplication::setActiveWindow(quiet);
    QTest::qWait(1300);
    EXPECT_EQ(asked, 1);
    delete other.data();
    delete quiet.data();
}

struct FontedDialog : QWidget {};
struct FontedDialogChild : FontedDialog {};

TEST(FormFontManager, ExcludedClassesKeepTheirFontItsSubclassesGetTheInterfaceFont)
{
    TApliParams params;
    params.SetParam(QStringLiteral("FontName2"), QStringLiteral("Liberation Serif"));
    params.SetParam(QStringLiteral("FontSize2"), 13);
    TFormFontManager& m = FormFontManager();
    m.AddExcludeClass(typeid(FontedDialog));
    FontedDialog own;
    FontedDialogChild child;
    TForm_FormWindow window;
    const QFont before = own.font();
    const QFont windowFont = window.font();
    m.Update(&params);
    m.AssignToForm(&own);
    m.AssignToForm(&child);
    m.AssignToForm(&window);
    EXPECT_EQ(own.font(), before);
    EXPECT_EQ(child.font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(child.font().pointSize(), 13);
    EXPECT_EQ(window.font(), windowFont); // document windows keep theirs
}

} // namespace

namespace {

TEST_F(DocumentWindow, APostedFieldFunctionRunsForItsBoxWhileTheDocumentIsThere)
{
    // The spouse's address boxes of a joint return have a field function.
    const QString name = QStringLiteral("CzyAdresMalzonka");
    const TFieldFunction kept = FieldFunctions().Find(pit37->ProjectSymbol, name);
    ASSERT_TRUE(kept);
    struct Restore {
        QString symbol, name;
        TFieldFunction routine;
        ~Restore() { FieldFunctions().Register(symbol, name, routine); }
    } restore{pit37->ProjectSymbol, name, kept};
    QVector<int> boxes;
    quintptr window = 0;
    FieldFunctions().Register(pit37->ProjectSymbol, name,
                              [&](TPytanieDoProg, int, int nrPola, const TProcPytanieDoProg& callback, int) {
                                  boxes << nrPola;
                                  const QString wh = QStringLiteral("WH");
                                  callback(0, &wh, window);
                              });
    frame->PostFrameAction(4, {}, box(pit37, 27));
    EXPECT_TRUE(boxes.isEmpty());
    QApplication::processEvents();
    ASSERT_EQ(boxes, QVector<int>{27});
    // The module asking for its window gets the page view of its document.
    EXPECT_EQ(window, reinterpret_cast<quintptr>(static_cast<QWidget*>(frame->FindWindowByFormulData(pit37))));

    frame->PostFrameAction(4, {}, box(pit37, 28));
    prompts.answer(id::No);
    frame->CloseAllDocuments();
    QApplication::processEvents();
    EXPECT_EQ(boxes, QVector<int>{27}); // its document is gone: nothing runs
}

} // namespace

namespace {

TEST_F(DocumentWindow, PageIconsDockOnFourSidesOrFloatAndComeBack)
{
    TApliParams params;
    QPointer<TForm_FormWindow> w = new TForm_FormWindow(&params);
    TFormulWindowFrame& f = w->FormulWindowFrame();
    TFormulData* d = f.Set().LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, true);
    ASSERT_TRUE(d);
    f.DocumentsChanged();
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
    // One form: no tab row; the joint set's window shows its three tabs.
    EXPECT_TRUE(f.findChild<QTabBar*>(QStringLiteral("TabControl"))->isHidden());
    EXPECT_FALSE(frame->findChild<QTabBar*>(QStringLiteral("TabControl"))->isHidden());
    // Nothing stored: on the left, shown.
    EXPECT_EQ(f.IconsPos(), 1);
    EXPECT_TRUE(f.IconsVisible());
    EXPECT_EQ(f.IconWindow()->FormulData(), d);
    EXPECT_EQ(f.IconWindow()->PanelCount(), f.FormulWindow()->PanelCount());

    f.SetIconsPos(2);
    EXPECT_EQ(f.IconWindow()->PagesArrange, pa_LeftToRight);
    EXPECT_EQ(params.GetParam(QStringLiteral("IconsPos")).toInt(), 2);
    f.SetIconsPos(1);

    f.SetIconsVisible(false);
    EXPECT_EQ(f.IconWindow()->FormulData(), nullptr);
    EXPECT_FALSE(params.GetParam(QStringLiteral("IconsVisible")).toBool());
    f.SetIconsVisible(true);
    EXPECT_EQ(f.IconWindow()->FormulData(), d);

    // Floating: a window of its own, tall for a column of icons, wide for a row.
    params.SetParam(QStringLiteral("IconsForm"), QStringLiteral("FL=10,FT=20,FW=0,FH=300")); // no width: default place
    f.SetIconsToWindow(true);
    ASSERT_TRUE(f.IconForm());
    EXPECT_NE(f.IconWindow()->window(), w.data());
    EXPECT_TRUE(f.IconForm()->windowTitle().startsWith(QStringLiteral("Miniaturki - ")));
    EXPECT_GT(f.IconForm()->height(), f.IconForm()->width());
    f.SetIconsPos(2);
    EXPECT_GT(f.IconForm()->width(), f.IconForm()->height());
    f.SetIconsPos(1);
    f.IconForm()->setGeometry(40, 50, 210, 610);
    f.SetIconsToWindow(false);
    EXPECT_FALSE(f.IconForm());
    EXPECT_EQ(f.IconWindow()->window(), w.data());
    EXPECT_EQ(params.GetParam(QStringLiteral("IconsForm")).toString(), QStringLiteral("FL=40,FT=50,FW=210,FH=610"));
    EXPECT_FALSE(params.GetParam(QStringLiteral("IconsInForm")).toBool());
    // Floated again, it comes back where it was.
    f.SetIconsToWindow(true);
    EXPECT_EQ(f.IconForm()->size(), QSize(210, 610));
    delete w.data();
    // The next window starts with its icons floating.
    QPointer<TForm_FormWindow> next = new TForm_FormWindow(&params);
    EXPECT_TRUE(next->FormulWindowFrame().IconsToWindow());
    delete next.data();
}

} // namespace

namespace {

TEST_F(DocumentWindow, TheWindowsDialogsWriteTheSumAndTheNoteAndAreUndone)
{
    InstallWindowDialogs();
    frame->SelectTab(0);
    frame->FormulEditManager()->EditToField(QStringLiteral("37"), QString());
    ASSERT_TRUE(frame->FormulEditManager()->IsEdit());
    frame->UpdateMenuStates();
    QTimer::singleShot(0, [] {
        auto* g = dynamic_cast<TForm_AdderGrid*>(QApplication::activeModalWidget());
        ASSERT_TRUE(g);
        g->tabela->item(0, 2)->setText(QStringLiteral("30 000,50"));
        g->tabela->item(1, 2)->setText(QStringLiteral("12 000,25"));
        g->Zapamietaj();
    });
    action("menu_OpenAdder")->trigger();
    EXPECT_EQ(box(pit37, 37)->AsCurrency(), Currency::fromGrosz(4200075));
    EXPECT_FALSE(box(pit37, 37)->AddendsString().isEmpty());
    // Recalculated from the box: income 42 000,75 less the costs.
    EXPECT_EQ(box(pit37, 39)->AsCurrency(), box(pit37, 37)->AsCurrency() - box(pit37, 38)->AsCurrency());
    ASSERT_TRUE(WaitFor([&] { return action("menu_UndoData")->isEnabled(); }));

    frame->FormulEditManager()->StopEdit();
    QTimer::singleShot(0, [] {
        auto* n = dynamic_cast<TForm_Notes*>(QApplication::activeModalWidget());
        ASSERT_TRUE(n);
        // No box edited: all notes are shown; the document's own is chosen.
        n->l_Fields->setCurrentIndex(1);
        emit n->l_Fields->activated(1);
        n->Memo->insertPlainText(QStringLiteral("Dochody małżonków z PIT-11"));
        n->OKBtn->click();
    });
    action("menu_Notes")->trigger();
    EXPECT_EQ(pit37->Note(), QStringLiteral("Dochody małżonków z PIT-11"));
    ASSERT_TRUE(WaitFor([&] { return action("menu_UndoData")->text() == QStringLiteral("Cofnij Notatka"); }));
    action("menu_UndoData")->trigger();
    EXPECT_TRUE(pit37->Note().isEmpty());
}

} // namespace

namespace {

TEST_F(DocumentWindow, AHostThatSavesItselfIsOnlyToldAndClosingAsksNothing)
{
    QVector<bool> told;
    form->NoSaveQuery = true;
    form->OnSaveData = [&](bool saveAs) { told << saveAs; };
    action("menu_Save")->trigger();
    action("menu_SaveAs")->setEnabled(true);
    action("menu_SaveAs")->trigger();
    EXPECT_EQ(told, (QVector<bool>{false, true}));
    EXPECT_TRUE(set->DataFileName().isEmpty()); // nothing written by the window
    enter(37, QStringLiteral("41000"));
    ASSERT_TRUE(frame->Modified());
    form->close();
    QApplication::processEvents();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(form.isNull()); // closed and freed
}

TEST_F(DocumentWindow, SwitchingTheUpdateCheckOnInTheSettingsChecksOnce)
{
    TApliParams params;
    int checks = 0;
    FormulWindowHooks().UpdateCheckNow = [&](TFormulWindowFrame&) { ++checks; };
    params.SetParam(QStringLiteral("AutoUpdate"), QStringLiteral("2"));
    TFormulWindowFrame::ApliParamsUseAll(true, &params); // was on already
    QApplication::processEvents();
    EXPECT_EQ(checks, 0);
    TFormulWindowFrame::ApliParamsUseAll(false, &params);
    QApplication::processEvents();
    EXPECT_EQ(checks, 1);
    params.SetParam(QStringLiteral("AutoUpdate"), QStringLiteral("1"));
    TFormulWindowFrame::ApliParamsUseAll(false, &params);
    QApplication::processEvents();
    EXPECT_EQ(checks, 1);
}

} // namespace

namespace {

TEST_F(DocumentWindow, TheViewMenuListsTheWindowsAndTheTabs)
{
    QMenu* view = frame->MenuBar()->findChild<QMenu*>(QStringLiteral("m_View"));
    ASSERT_TRUE(view);
    frame->SelectTab(1);
    auto listed = [view] {
        QStringList texts;
        bool after = false;
        for (QAction* a : view->actions()) {
            if (a->objectName() == QStringLiteral("m_HiddenErr")) {
                after = true;
                continue;
            }
            if (after && !a->isSeparator())
                texts << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
        }
        return texts;
    };
    emit view->aboutToShow();
    EXPECT_EQ(listed(), (QStringList{frame->TabCaption(0), frame->TabCaption(1) + QStringLiteral(" *"),
                                     frame->TabCaption(2)}));
    // With a second window the windows come first; the list is rebuilt, not added to.
    QPointer<TForm_FormWindow> second = new TForm_FormWindow;
    emit view->aboutToShow();
    const QStringList both = listed();
    ASSERT_EQ(both.size(), 5);
    EXPECT_EQ(both[0], form->windowTitle());
    EXPECT_EQ(both[1], second->windowTitle());
    delete second.data();
}

} // namespace

namespace {

TEST_F(DocumentWindow, ClosingAChangedSetAsksWhetherToSaveIt)
{
    enter(37, QStringLiteral("41000"));
    ASSERT_TRUE(frame->Modified());
    prompts.answer(id::Cancel);
    form->close();
    QApplication::processEvents();
    ASSERT_FALSE(form.isNull()); // cancelled: the window stays
    ASSERT_EQ(prompts.shown.size(), 1);
    prompts.answer(id::No);
    form->close();
    QApplication::processEvents();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(prompts.shown.size(), 2);
}

} // namespace

namespace {

TEST_F(DocumentWindow, ALockedBoxKeepsItsValueAndTheLockIsAnUndoStep)
{
    frame->SelectTab(0);
    TFormulEditManager* m = frame->FormulEditManager();
    m->EditToField(QStringLiteral("39"), QString()); // income: computed
    ASSERT_TRUE(m->IsEdit());
    frame->UpdateMenuStates();
    QAction* lock = action("menu_SetNoCalc");
    ASSERT_TRUE(lock->isEnabled());
    lock->trigger();
    ASSERT_TRUE(box(pit37, 39)->NoCalc);
    frame->UpdateMenuStates();
    EXPECT_EQ(lock->text(), QStringLiteral("Odblokuj obliczanie pola"));
    const QString caption = QStringLiteral("Cofnij Zablokuj obliczanie pola ") + box(pit37, 39)->ExtSymbol();
    EXPECT_EQ(action("menu_UndoData")->text(), caption);

    // Locked, the box no longer follows the income.
    const Currency locked = box(pit37, 39)->AsCurrency();
    m->StopEdit();
    enter(37, QStringLiteral("50000"));
    EXPECT_EQ(box(pit37, 39)->AsCurrency(), locked);

    // Unlocked from the field tool bar: the set is calculated again.
    prompts.answer(id::Yes);
    ASSERT_TRUE(m->FieldLockExec(box(pit37, 39)));
    EXPECT_FALSE(box(pit37, 39)->NoCalc);
    EXPECT_EQ(box(pit37, 39)->AsCurrency(), box(pit37, 37)->AsCurrency() - box(pit37, 38)->AsCurrency());
    frame->UpdateMenuStates();
    EXPECT_EQ(action("menu_UndoData")->text(), caption);
}

} // namespace

namespace {

std::vector<QAction*> itemsOf(const QMenu* menu)
{
    std::vector<QAction*> out;
    for (QAction* a : menu->actions())
        out.push_back(a);
    return out;
}

// The page view's pop-up repeats the edit menu, a separator and the form
// menu; its copies run their commands; over a box that may not be typed in
// cutting, pasting and deleting are off, and in the box editor they act on
// the typed text.
TEST_F(DocumentWindow, ThePagePopUpRepeatsTheEditAndFormMenusForTheEditedBox)
{
    frame->SelectTab(0);
    ASSERT_EQ(frame->TabView(0)->PopupMenu, frame->FormulMenu);
    TFormulEditManager* m = frame->FormulEditManager();
    m->EditToField(QStringLiteral("11"), QString());
    ASSERT_TRUE(m->Editor());
    m->Editor()->Memo()->setFocus();
    m->Editor()->Memo()->selectAll();
    QApplication::processEvents();

    const auto open = [&] {
        emit frame->FormulMenu->aboutToShow();
        return itemsOf(frame->FormulMenu);
    };
    const auto named = [](const std::vector<QAction*>& items, const char* name) -> QAction* {
        for (QAction* a : items)
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    };
    std::vector<QAction*> items = open();
    const std::vector<QAction*> edit = itemsOf(frame->findChild<QMenu*>(QStringLiteral("menu_Edit")));
    const std::vector<QAction*> form = itemsOf(frame->findChild<QMenu*>(QStringLiteral("menu_Formul")));
    ASSERT_EQ(items.size(), edit.size() + 1 + form.size());
    EXPECT_TRUE(items[edit.size()]->isSeparator());
    for (size_t i = 0; i < items.size(); ++i) {
        const QAction* source = i < edit.size() ? edit[i] : i > edit.size() ? form[i - edit.size() - 1] : nullptr;
        if (source) {
            EXPECT_EQ(items[i]->text(), source->text()) << i;
        }
    }
    for (const char* name : {"menu_Cut", "menu_Paste", "menu_Del"})
        EXPECT_TRUE(named(items, name)->isEnabled()) << name;

    // Cut from the popup takes the typed surname out of the editor.
    QApplication::clipboard()->clear();
    named(items, "menu_Cut")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("KOWALSKI"));
    EXPECT_TRUE(m->Editor()->Memo()->toPlainText().isEmpty());
    m->Editor()->Memo()->setPlainText(QStringLiteral("KOWALSKI"));

    // A copied switch of the form menu switches the original.
    QAction* upper = action("menu_UpperCase");
    const bool wasUpper = upper->isChecked();
    named(items, "menu_UpperCase")->trigger();
    EXPECT_NE(upper->isChecked(), wasUpper);
    upper->trigger();

    // A box whose calculation is locked is not typed in from here.
    box(pit37, 11)->NoCalc = true;
    items = open();
    for (const char* name : {"menu_Cut", "menu_Paste", "menu_Del"})
        EXPECT_FALSE(named(items, name)->isEnabled()) << name;
    EXPECT_TRUE(named(items, "menu_SelectAll")->isEnabled());
    frame->FormulMenu->popup(frame->TabView(0)->mapToGlobal(QPoint(200, 200)));
    QApplication::processEvents();
    Screenshot(frame->FormulMenu, QStringLiteral("page_popup_menu"));
    frame->FormulMenu->hide();
    box(pit37, 11)->NoCalc = false;
}

} // namespace

namespace {

// Without a host command, "Dołącz" adds the data files the user chooses to
// the set: their documents come in marked changed, and the whole is one
// undo step; a cancelled choice changes nothing.
TEST_F(DocumentWindow, AddingDataFilesOfItsOwnBringsTheirDocumentsIn)
{
    const QString file = tmp.filePath(QStringLiteral("nowak.ZEZNIK2014NG"));
    {
        TFrame_FormulWindow other;
        TFormulData* d = other.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
        ASSERT_TRUE(d);
        d->FieldList.FieldByNumber(11)->SetValue(QStringLiteral("NOWAK"));
        other.SetDataFileName(file);
        other.Modified = true;
        ASSERT_TRUE(other.SaveData(nullptr, false, false, false, false)) << other.LastError().toStdString();
    }
    FormulWindowSettings().DataFileOpenFilter = QStringLiteral("Zeznania PIT za 2014 r.|*.ZEZNIK2014NG");
    QStringList chosen;
    QString title;
    frame->OnChooseFiles = [&](const QString& t, const QString&, const QString& filter) {
        title = t;
        EXPECT_TRUE(filter.contains(QStringLiteral("*.ZEZNIK2014NG"))) << filter.toStdString();
        return chosen;
    };
    action("menu_Add")->trigger();
    EXPECT_EQ(title, QStringLiteral("Wybierz dane do dołączenia"));
    EXPECT_EQ(frame->TabCount(), 3);

    chosen = {file};
    action("menu_Add")->trigger();
    ASSERT_EQ(frame->TabCount(), 4);
    TFormulData* added = frame->TabDocument(3);
    EXPECT_EQ(added->FieldList.FieldByNumber(11)->ValueText(), QStringLiteral("NOWAK"));
    EXPECT_TRUE(added->Changed());
    ASSERT_TRUE(WaitFor([&] { return action("menu_UndoData")->text() == QStringLiteral("Cofnij Dołącz"); }));
    action("menu_UndoData")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(frame->TabCount(), 3);
}

} // namespace

namespace {

// "Załącz do głównego" on a document that is an attachment already names
// its main document and offers no choice of another.
TEST_F(DocumentWindow, AttachingAnAttachmentNamesItsReturnBeforeAnyChoice)
{
    int offered = 0;
    FormulWindowHooks().ConnectToMainForm = [&](TFormulWindowFrame&, TFormulData*) {
        ++offered;
        return false;
    };
    frame->SelectTab(1);
    ASSERT_FALSE(frame->FormulData()->MainDatas().isEmpty());
    const qsizetype before = prompts.shown.size();
    action("menu_ConnectToMainForm")->trigger();
    EXPECT_EQ(offered, 0);
    ASSERT_EQ(prompts.shown.size(), before + 1);
    EXPECT_TRUE(prompts.shown.last().text.startsWith(
        QStringLiteral("Ten dokument jest już załączony jako załącznik do formularza ")));
}

} // namespace
