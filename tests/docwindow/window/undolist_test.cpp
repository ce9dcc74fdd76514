// The undo history: the limit, pairs around a change of the set's
// documents, the redo tail, equal snapshots, captions; and snapshots of a
// real PIT-37 set restored.
#include "../settest.h"
#include "docwindow/window/undolist.h"

#include "annexes/annexmodules.h"
#include "returns/returnmodules.h"

namespace orv::test {
namespace {

// The snapshots must differ, because the list refuses one equal to the last; the number makes each
// text its own and shows which entries survived.
QString text(int i) { return QStringLiteral("stan %1").arg(i); }

// 27 snapshots go in, numbers 0 to 26. The last addition pushes out number 0, so entry 0 now holds
// number 1 and the position is the index of the newest entry, 25.
TEST(UndoList, KeepsTheNewestSnapshotsWithinTheLimit)
{
    TUndoList u;
    u.Add(QString(), TUndoKind::Values, text(0));
    for (int i = 1; i <= 26; ++i)
        u.Add(QString(), TUndoKind::Values, text(i));
    // 25 kept before the last addition, 26 after it.
    EXPECT_EQ(u.Count(), 26);
    EXPECT_EQ(u.Pos(), 25);
    EXPECT_EQ(TUndoList::DataOf(u.Entry(0)), text(1));
    int steps = 0;
    // With 26 entries there are 25 steps, from position 25 down to 0. The oldest entry is a state
    // to return to and cannot itself be undone.
    while (u.CanUndo()) {
        ASSERT_GE(u.StepBack(), 0);
        ++steps;
    }
    EXPECT_EQ(steps, 25);
    EXPECT_EQ(TUndoList::DataOf(u.Entry(u.Pos())), text(1));
}

TEST(UndoList, APairIsUndoneAndRedoneAsOneStep)
{
    TUndoList u;
    u.Add(QString(), TUndoKind::Values, text(0));
    // Both halves carry the same caption and are added one right after the other. The position
    // then stands on the "after" half, at 2, and the undo caption names the operation once.
    u.Add(QStringLiteral("Dołącz"), TUndoKind::SetBefore, QStringLiteral("zestaw bez załącznika"));
    u.Add(QStringLiteral("Dołącz"), TUndoKind::SetAfter, QStringLiteral("zestaw z załącznikiem"));
    ASSERT_EQ(u.Pos(), 2);
    EXPECT_EQ(u.UndoCaption(), QStringLiteral("Cofnij Dołącz"));

    // The returned index is the entry to restore, not the new position. From 2 the step gives back
    // entry 1, the set before the change, while the position moves on to 0, so the next undo
    // cannot stop between the halves.
    const int back = u.StepBack();
    EXPECT_EQ(TUndoList::DataOf(u.Entry(back)), QStringLiteral("zestaw bez załącznika"));
    EXPECT_EQ(u.Pos(), 0); // before the pair
    EXPECT_FALSE(u.CanUndo());
    EXPECT_EQ(u.RedoCaption(), QStringLiteral("Przywróć Dołącz"));

    // Going forward mirrors this: from 0 the step passes over the "before" half and both returns
    // and stands on entry 2.
    const int forward = u.StepForward();
    EXPECT_EQ(TUndoList::DataOf(u.Entry(forward)), QStringLiteral("zestaw z załącznikiem"));
    EXPECT_EQ(u.Pos(), 2);
    EXPECT_FALSE(u.CanRedo());
}

TEST(UndoList, TrimmingTheBeforeHalfOfAPairTakesTheAfterHalfWithIt)
{
    TUndoList u;
    u.Add(QString(), TUndoKind::Values, text(0));
    u.Add(QStringLiteral("Dołącz"), TUndoKind::SetBefore, QStringLiteral("przed"));
    u.Add(QStringLiteral("Dołącz"), TUndoKind::SetAfter, QStringLiteral("po"));
    // Three entries are in already, so 23 more fill the list to 26 without dropping one.
    for (int i = 1; i <= 23; ++i)
        u.Add(QString(), TUndoKind::Values, text(i));
    ASSERT_EQ(u.Count(), 26);
    // The first addition past the limit drops the plain first entry, the
    // next one the "before" half, and its "after" half with it.
    u.Add(QString(), TUndoKind::Values, text(24));
    EXPECT_EQ(TUndoList::KindOf(u.Entry(0)), TUndoKind::SetBefore);
    // This addition drops two entries and adds one, leaving text(1) in front. An "after" half left
    // alone at index 0 would have no state to go back to.
    u.Add(QString(), TUndoKind::Values, text(25));
    EXPECT_EQ(TUndoList::KindOf(u.Entry(0)), TUndoKind::Values);
    EXPECT_EQ(TUndoList::DataOf(u.Entry(0)), text(1));
    // The position has to follow the entries as they shift down, by two here rather than by one,
    // or it would point past the end.
    EXPECT_EQ(u.Pos(), u.Count() - 1);
}

TEST(UndoList, ANewChangeAfterUndoDropsTheRedoTail)
{
    TUndoList u;
    for (int i = 0; i < 4; ++i)
        u.Add(QString(), TUndoKind::Values, text(i));
    // Four entries put the position at 3, and two steps back bring it to 1, with entries 2 and 3
    // waiting for redo. The next addition cuts both and takes index 2, hence a count of 3.
    u.StepBack();
    u.StepBack();
    ASSERT_TRUE(u.CanRedo());
    EXPECT_TRUE(u.Add(QString(), TUndoKind::Values, QStringLiteral("inna zmiana")));
    EXPECT_FALSE(u.CanRedo());
    EXPECT_EQ(u.Count(), 3);
    EXPECT_EQ(TUndoList::DataOf(u.Entry(2)), QStringLiteral("inna zmiana"));
}

TEST(UndoList, AnEqualSnapshotIsNotAddedAgain)
{
    TUndoList u;
    u.Add(QString(), TUndoKind::Values, text(0));
    u.Add(QStringLiteral("Notatka"), TUndoKind::Values, text(1));
    // A refused snapshot is reported by false, and neither the count nor the caption of the last
    // step changes.
    EXPECT_FALSE(u.Add(QStringLiteral("Notatka"), TUndoKind::Values, text(1)));
    EXPECT_EQ(u.Count(), 2);
    EXPECT_EQ(u.UndoCaption(), QStringLiteral("Cofnij Notatka"));
}

TEST(UndoList, CaptionsAndStatesAtTheEnds)
{
    TUndoList u;
    EXPECT_FALSE(u.CanUndo());
    EXPECT_FALSE(u.CanRedo());
    // -1 means there is no entry to restore. A caller has to test for it before it uses the result
    // as an index for Entry.
    EXPECT_EQ(u.StepBack(), -1);
    EXPECT_EQ(u.StepForward(), -1);
    u.Add(QString(), TUndoKind::Values, text(0));
    // Position 0: nothing to undo although the list holds an entry.
    EXPECT_FALSE(u.CanUndo());
    // An empty caption is shown as "dane". The caption functions give a text even when there is
    // nothing to undo or redo, so whether a step is possible must be asked of CanUndo and CanRedo.
    EXPECT_EQ(u.UndoCaption(), QStringLiteral("Cofnij dane"));
    EXPECT_EQ(u.RedoCaption(), QStringLiteral("Przywróć dane"));
    // A caption's own "=" would cut the data: it is dropped.
    u.Add(QStringLiteral("a=b"), TUndoKind::Values, QStringLiteral("x=1"));
    // An entry is split at its first "=", with the caption before it and the data after it. That
    // is why "a=b" is stored as "ab" while the data "x=1" may keep its own sign.
    EXPECT_EQ(TUndoList::CaptionOf(u.Entry(1)), QStringLiteral("ab"));
    EXPECT_EQ(TUndoList::DataOf(u.Entry(1)), QStringLiteral("x=1"));
    // With this flag set even a new, different snapshot is refused.
    u.NoUndoAdd = true;
    EXPECT_FALSE(u.Add(QString(), TUndoKind::Values, text(5)));
}

// Holds a return with one PIT/O attached as PITO_Z1 and box 37 at 40000 zł, the state that the
// restore tests come back to. The folder is declared before the settings guard, which is built
// from its path.
struct UndoSnapshots : ::testing::Test {
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    TFrame_FormulWindow frame;
    TFormulData* pit37 = nullptr;
    TFormulData* pito = nullptr;
    void SetUp() override
    {
        RegisterReturnModules();
        RegisterAnnexModules();
        pit37 = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
        pito = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
        ASSERT_TRUE(pit37 && pito);
        frame.ConnectSubDataToMainData(pito, QStringLiteral("PITO_Z1"), pit37);
        // The amount is calculated through before a test takes its snapshot, so the snapshot holds
        // a finished state.
        pit37->FieldList.FieldByNumber(37)->SetAsCurrency(Currency::fromZl(40000));
        frame.CalcAll({}, false);
    }
    Currency box(TFormulData* d, int n) const { return d->FieldList.FieldByNumber(n)->AsCurrency(); }
};

TEST_F(UndoSnapshots, AValuesSnapshotPutsBackTheBoxesOfEveryDocument)
{
    // The entry is put together by hand, without a TUndoList: nothing before the "=" means an
    // empty caption.
    const QString entry = u'=' + UndoSnapshot(frame, TUndoKind::Values);
    const int page = pit37->FieldList.FieldByNumber(37)->PageNum();
    ASSERT_GT(page, 0);
    pit37->FieldList.FieldByNumber(37)->SetAsCurrency(Currency::fromZl(55000));
    // Box 226 was empty when the snapshot was taken. Restoring must therefore clear it again, not
    // only write back the boxes that had a value.
    pito->FieldList.FieldByNumber(226)->SetAsCurrency(Currency::fromZl(500));
    frame.CalcAll({}, false);
    ASSERT_TRUE(RestoreUndoEntry(frame, entry, false));
    EXPECT_EQ(box(pit37, 37), Currency::fromZl(40000));
    // The box stays where it stands on the form: the editor can reach it.
    EXPECT_EQ(pit37->FieldList.FieldByNumber(37)->PageNum(), page);
    EXPECT_TRUE(pito->FieldList.FieldByNumber(226)->ValueText().isEmpty());
    // Links between documents stay as they were.
    EXPECT_EQ(pito->MainDatas().value(0), pit37);
    EXPECT_EQ(frame.DocumentCount(), 2);
}

TEST_F(UndoSnapshots, ASetSnapshotRebuildsTheSetKeepingItsFileNameAndMarksItModified)
{
    // Unlike a values entry, this one has the character 1 in front of the "=", to go with the
    // SetBefore snapshot.
    const QString before = QString(QChar(1)) + u'=' + UndoSnapshot(frame, TUndoKind::SetBefore);
    // The name is given after the snapshot was taken, so after the restore it can only come from
    // the window itself.
    frame.SetDataFileName(tmp.path(QStringLiteral("zestaw.ZEZNIK2014NG")));
    frame.Modified = false;
    TFormulData* pito2 = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
    frame.ConnectSubDataToMainData(pito2, QStringLiteral("PITO_Z2"), pit37);
    ASSERT_EQ(frame.DocumentCount(), 3);

    ASSERT_TRUE(RestoreUndoEntry(frame, before, false));
    EXPECT_EQ(frame.DocumentCount(), 2);
    EXPECT_EQ(frame.DataFileName(), tmp.path(QStringLiteral("zestaw.ZEZNIK2014NG")));
    EXPECT_TRUE(frame.Modified);
    // The documents are looked up by alias because the restore rebuilds the set. Pointers taken
    // earlier, such as pit37 and pito2, must not be used from here on.
    TFormulData* r = frame.DocumentByAlias(QStringLiteral("PIT37_20"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->FieldList.FieldByNumber(37)->AsCurrency(), Currency::fromZl(40000));
    TFormulData* annex = frame.DocumentByAlias(QStringLiteral("PITO_Z1"));
    ASSERT_TRUE(annex);
    // The link must lead to the rebuilt return, so it is compared with the document just found.
    EXPECT_EQ(annex->MainDatas().value(0), r);
}

TEST_F(UndoSnapshots, ADocumentGoneSinceIsPassedOver)
{
    const QString entry = u'=' + UndoSnapshot(frame, TUndoKind::Values);
    // From here pito is out of the set, while the snapshot still holds its values. The restore
    // reports success, fills the return and does not bring the annex back.
    ASSERT_TRUE(frame.RemoveFormul(pito, false));
    pit37->FieldList.FieldByNumber(37)->SetAsCurrency(Currency::fromZl(1));
    EXPECT_TRUE(RestoreUndoEntry(frame, entry, false));
    EXPECT_EQ(frame.DocumentCount(), 1);
    EXPECT_EQ(box(pit37, 37), Currency::fromZl(40000));
}

} // namespace
} // namespace orv::test
