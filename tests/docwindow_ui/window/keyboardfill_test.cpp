// The window's side of editing: a PIT-37 with its PIT/O filled in by keys
// alone, the error panel following each commit and leading back to the
// box, the description balloon.
#include "../editingwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

using namespace orv;
using namespace orv::test;

namespace {

using WindowEditing = EditingWindow;
using KeyboardFill = EditingWindowWithPitO;

// Gives the first row whose text contains part, or -1, so callers test the sign. The row is only a
// position at the time of the call and must be looked up again once a commit may have changed the
// list.
int errorRow(TFormulErrPanel* p, const QString& part) {
    for (int i = 0; i < p->ErrListBox()->count(); ++i)
        if (p->ErrListBox()->item(i)->text().contains(part))
            return i;
    return -1;
}

} // namespace

TEST_F(WindowEditing, TheErrorPanelFollowsEachCommitAndLeadsBackToTheBox) {
    click(box(41));
    // An expression that stops after its operator cannot be worked out, so the commit leaves an
    // entry naming box 41 in the panel.
    type(QStringLiteral("2*"));
    key(Qt::Key_Return);
    const int row = errorRow(errors, QStringLiteral("(Poz.41)"));
    ASSERT_GE(row, 0);
    // the window shows the panel from a timer started by the commit
    EXPECT_TRUE(WaitFor([&] { return errors->isVisible(); }));
    Screenshot(window.get(), QStringLiteral("error_panel"));

    // Editing moves to another box first; otherwise finding box 41 in edit below would prove
    // nothing about the double click.
    click(box(37));
    ASSERT_EQ(manager->EditField(), box(37));
    errors->ErrListBox()->setCurrentRow(row);
    errors->ErrListBox()->DoDblClick();
    QApplication::processEvents();
    ASSERT_EQ(manager->EditField(), box(41));
    // Selecting everything makes 20 replace the old text. Appended to a remaining 2* it would read
    // 2*20, a valid expression with another value.
    editor()->Memo()->selectAll();
    type(QStringLiteral("20"));
    key(Qt::Key_Return);
    EXPECT_LT(errorRow(errors, QStringLiteral("(Poz.41)")), 0);
}

TEST_F(WindowEditing, TheEditedBoxIsDescribedInABalloon) {
    click(box(37));
    // An empty hint would let the text comparison below pass without describing anything.
    ASSERT_FALSE(box(37)->Hint().isEmpty());
    ASSERT_TRUE(editing->FieldBalloon());
    EXPECT_TRUE(WaitFor([&] { return editing->FieldBalloon()->isVisible(); }));
    EXPECT_EQ(editing->FieldBalloon()->text(), box(37)->Hint());
    // Switching the hints off hides a balloon that is already up at once, hence no wait before the
    // check.
    editing->SetFieldsHints(false);
    EXPECT_FALSE(editing->FieldBalloon()->isVisible());
}

TEST_F(WindowEditing, TheBalloonGivesWayToADialogAndGoesWithTheEditor) {
    click(box(37));
    ASSERT_TRUE(WaitFor([&] { return editing->FieldBalloon()->isVisible(); }));
    // Starts as true so that the test also fails if the timer's function never runs.
    bool shownOverDialog = true;
    // exec() blocks, so the look at the balloon has to come from a timer firing inside the
    // dialog's event loop. The same function closes the dialog; without that exec() would not
    // return and the test would hang.
    QTimer::singleShot(0, qApp, [&] {
        shownOverDialog = editing->FieldBalloon()->isVisible();
        if (QWidget* d = QApplication::activeModalWidget())
            d->close();
    });
    QMessageBox question(QMessageBox::Question, QStringLiteral("Pytanie"), QStringLiteral("Czy kontynuować?"),
                         QMessageBox::Yes | QMessageBox::No, window.get());
    question.exec();
    EXPECT_FALSE(shownOverDialog);

    // The balloon has to be back on screen first, or its absence after StopEdit() would show
    // nothing.
    click(box(37));
    ASSERT_TRUE(WaitFor([&] { return editing->FieldBalloon()->isVisible(); }));
    manager->StopEdit();
    QApplication::processEvents();
    EXPECT_FALSE(editing->FieldBalloon()->isVisible());
}

TEST_F(KeyboardFill, AReturnWithItsAnnexIsFilledInByKeysAlone) {
    ScriptedPrompts prompts; // every question answered negatively
    // Only the starting box is set by a call; from here on the boxes of the return are reached by
    // Tab.
    manager->EditToField(QStringLiteral("37"), QString());
    type(QStringLiteral("40000"));
    key(Qt::Key_Tab);
    ASSERT_EQ(manager->EditField(), box(438));
    type(QStringLiteral("1335"));
    // Six is the number of Tab steps from box 438 to box 41, so a change to the form's tab order
    // changes this count.
    for (int i = 0; i < 6; ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(manager->EditField(), box(41));
    type(QStringLiteral("4000"));
    // Tab commits the 4000 and moves on; Escape then leaves the next box with nothing typed into
    // it.
    key(Qt::Key_Tab);
    key(Qt::Key_Escape);
    EXPECT_EQ(box(38)->AsCurrency(), Currency::fromZl(1335));
    // Box 39 is calculated, not typed: 40000 - 1335 = 38665.
    EXPECT_EQ(box(39)->AsCurrency(), Currency::fromZl(40000 - 1335));
    EXPECT_EQ(box(41)->AsCurrency(), Currency::fromZl(4000));

    // The annex: every typed amount of its Tab walk gets 100 zł.
    pitoView->setFocus();
    QApplication::processEvents();
    // An entry of the tab queue need not resolve to a field, so the loop passes over nulls until
    // the first one that does.
    TFormulField* first = nullptr;
    for (int i = 0; i < pito->TabsQueueCount() && !first; ++i)
        first = pito->FieldList.FieldBySymbol(pito->TabsQueueEntry(i).Symbol, pito->TabsQueueEntry(i).SubSymbol, true);
    ASSERT_TRUE(first);
    pitoManager->EditToField(first->Symbol(), first->SubSymbol());
    QVector<TFormulField*> typed;
    // The walk normally ends on coming back to the first box. The limit of 400 steps stops one
    // that never does, and a closed editor ends it too.
    for (int step = 0; step < 400 && pitoManager->Editor(); ++step) {
        TFormulEditor* e = pitoManager->Editor();
        // While a subfield is being edited it is the one that receives the keys, so it takes
        // precedence over the editor's own field.
        TFormulField* f = pitoManager->EditSubField() ? pitoManager->EditSubField() : e->Field();
        QWidget* w = focus();
        // The child relief of 241/242 comes from part E while the annex
        // works it out itself, so typing there is not kept; nor is the
        // spouse's rehabilitation deduction (20), limited to the spouse's
        // income, none here, once the commit recalculates the annex.
        const bool relief = f && (f->Symbol() == QLatin1String("241") || f->Symbol() == QLatin1String("242") ||
                                  f->Symbol() == QLatin1String("20"));
        const bool amount = f && f->DataType() == dt_Currency && !f->IsResultField && !relief;
        // Amounts are typed only when the focus is in the memo or a line edit; with any other
        // widget focused the digits would not go into the box.
        if (amount && (w == e->Memo() || qobject_cast<QLineEdit*>(w))) {
            type(QStringLiteral("100"));
            typed.append(f);
        }
        key(Qt::Key_Tab);
        // The first step is exempt, since the first Tab may still leave the walk in the first box,
        // for instance between its subfields.
        if (step > 0 && pitoManager->EditField() == first)
            break;
    }
    // Keeps the loop over typed from passing on an empty or nearly empty list.
    ASSERT_GT(typed.size(), 3);
    key(Qt::Key_Escape);
    Screenshot(window.get(), QStringLiteral("keyboard_fill"));
    // Checked after the whole walk, so a value overwritten by a later box's recalculation is
    // caught as well.
    for (TFormulField* f : typed)
        EXPECT_EQ(f->AsCurrency(), Currency::fromZl(100)) << f->Symbol().toStdString();
    // The return reads the annex's deductions, within its room.
    TFormulField* deductions = pito->FieldList.FieldByNumber(34);
    ASSERT_TRUE(deductions);
    const Currency room = box(103)->AsCurrency();
    // The smaller amount wins: deductions of 500 with room for 300 would give 300, and with room
    // for 800 the full 500.
    EXPECT_EQ(box(105)->AsCurrency(), std::min(deductions->AsCurrency(), room));
}

TEST_F(WindowEditing, TheBoxUnderTheMouseIsFramedAndDescribedWhereTheMouseRests) {
    TFormulPanel* p = view->PanelByPage(box(41)->PageNum());
    ASSERT_TRUE(p);
    QRect r;
    ASSERT_TRUE(p->GetElementRect(box(41)->Source(), r));
    // The centre of the box is brought into view before the mouse is moved there; the rectangle is
    // in the coordinates of this page's panel.
    view->ShowPanelPos(p, r.center(), 0);
    QApplication::processEvents();
    // There is no click in this test, so the frame and the balloon come from the mouse alone and
    // not from an open editor.
    QTest::mouseMove(p, r.center());
    EXPECT_TRUE(WaitFor([&] { return view->ControlFrameExists(box(41)); }));
    EXPECT_TRUE(WaitFor([&] { return editing->FieldBalloon()->isVisible(); }));
    EXPECT_EQ(editing->FieldBalloon()->text(), box(41)->Hint());
}
