// The document window over a joint PIT-37 with two PIT/O: tabs and the
// tree of the set, the selectors, zoom, menu states, keys and the page
// pop-up, captions of several windows, docked page icons, the view menu,
// fonts, and screenshots of the filled return.
#include "documentwindowfixture.h"

using namespace orv;
using namespace orv::test;

namespace {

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
