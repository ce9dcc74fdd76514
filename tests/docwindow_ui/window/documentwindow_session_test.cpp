// The document window with its host: deferred actions, errors offered for
// mending before printing, the update question and check, saving by the
// host and closing a changed set.
#include "documentwindowfixture.h"

using namespace orv;
using namespace orv::test;

namespace {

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
