// Editing in the document window: undo and redo of typed values and of
// added documents, saving and opening again, attachments, posted field
// functions, the sum and note dialogs, locked boxes and added data files.
#include "documentwindowfixture.h"

using namespace orv;
using namespace orv::test;

namespace {

TEST_F(DocumentWindow, TypedValuesAreUndoneAndRedoneAndTheSetIsSaved)
{
    frame->SelectTab(0);
    const Currency start = box(pit37, 37)->AsCurrency();
    ASSERT_EQ(start, Currency::fromZl(40000));
    EXPECT_FALSE(action("menu_UndoData")->isEnabled());

    enter(37, QStringLiteral("45000"));
    ASSERT_EQ(box(pit37, 37)->AsCurrency(), Currency::fromZl(45000));
    const Currency due45 = box(pit37, 126)->AsCurrency();
    // Commits within the snapshot timer's 10 ms are one undo step: the
    // second value is typed after the first one's step.
    ASSERT_TRUE(WaitFor([&] { return frame->UndoList().Count() == 2; }));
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
