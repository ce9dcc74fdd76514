/*
 * Checks the error list at two levels: entries and list boxes filled by hand, and a panel that
 * gathers the messages from a document's boxes. The panel tests share one path: load a document,
 * put errors on its boxes, call SetFormulData and then UpdateErrors, and read the result either as
 * displayed rows or as entries of ErrList. Entries are found again by an ID built from document,
 * box and message number, and hiding relies on it. Refreshing and verification run on timers, so
 * those tests process events in loops limited to five seconds. Hooks and callbacks are registered
 * globally.
 */
#include "foundation/errors/errors.h"
#include "pageview/formulerrpanel.h"
#include "testdoc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// ASSERT_NE leaves only this helper, not the calling test: an unknown box is recorded as a failure
// and the test carries on without that error.
void markError(TFormulData& d, const char* symbol, const char* text) {
    TFormulField* f = d.FieldList.FieldBySymbol(QString::fromLatin1(symbol));
    ASSERT_NE(f, nullptr);
    f->SetError(fe_UserTextError1);
    f->SetErrorText(QString::fromUtf8(text));
}

// Gives the texts as displayed, in display order. ErrList can hold more entries than there are
// rows, since hidden ones get no row.
QStringList rows(const TErrListBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->item(i)->text());
    return out;
}

} // namespace

TEST(FormulErrPanel, DocumentWithoutErrorsGivesAnEmptyList) {
    auto doc = loadThreePages();
    TFormulErrPanel panel;
    panel.SetFormulData(doc.get());
    panel.UpdateErrors();
    EXPECT_EQ(panel.ErrListBox()->count(), 0);
}

// The boxes are marked in falling order, and their numbers differ in length on purpose: sorted as
// text they would come out as 100, 12, 5.
TEST(FormulErrPanel, ListsBoxesInBoxNumberOrderAndGoesToTheBox) {
    auto doc = loadThreePages();
    markError(*doc, "100", "Trzecia");
    markError(*doc, "12", "Druga");
    markError(*doc, "5", "Pierwsza");
    TFormulErrPanel panel;
    panel.SetFormulData(doc.get());
    panel.UpdateErrors();
    EXPECT_EQ(rows(panel.ErrListBox()), (QStringList{QStringLiteral("(Poz.5) Pierwsza"), QStringLiteral("(Poz.12) Druga"),
                                                     QStringLiteral("(Poz.100) Trzecia")}));
    const TErrRec* first = panel.ErrListBox()->GetErrRec(0);
    ASSERT_NE(first, nullptr);
    // The ID is document, box and message number with slashes between, in upper case. The last
    // part is empty for the box's own error, so box 5 of a document "zal" would give "ZAL/5/".
    EXPECT_EQ(first->ID, (doc->ID + QStringLiteral("/5/")).toUpper());

    QVariantList got;
    // The hook is global and writes to a local variable, so it is cleared right after the double
    // click.
    SetFormulGoToHook([&](int, const QString&, bool, const QVariantList& params) { got = params; });
    panel.ErrListBox()->setCurrentRow(1);
    panel.ErrListBox()->DoDblClick();
    SetFormulGoToHook(nullptr);
    ASSERT_EQ(got.size(), 2);
    // The first parameter carries the address of the box itself, so it leads somewhere only while
    // the document exists.
    EXPECT_EQ(got[0].value<void*>(), doc->FieldList.FieldBySymbol(QStringLiteral("12")));
}

// Extra messages are numbered from 1 in the last part of the ID. The count of 2 shows that no line
// with an empty last part is added for the box. The kinds map fe_UserTextError2 to emt_Mid and
// fe_UserTextError0 to emt_Info.
TEST(FormulErrPanel, ExtraErrorsGiveNumberedLinesWithoutTheBoxOwnLine) {
    auto doc = loadThreePages();
    TFormulField* f = doc->FieldList.FieldBySymbol(QStringLiteral("37"));
    f->ExtErrors.Add(QStringLiteral("raz"), fe_UserTextError2);
    f->ExtErrors.Add(QStringLiteral("dwa"), fe_UserTextError0);
    TFormulErrPanel panel;
    panel.SetShowInfo(true);
    panel.SetFormulData(doc.get());
    panel.UpdateErrors();
    const TErrList& list = panel.ErrListBox()->ErrList;
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(0).ID, (doc->ID + QStringLiteral("/37/1")).toUpper());
    EXPECT_EQ(list.Item(1).ID, (doc->ID + QStringLiteral("/37/2")).toUpper());
    EXPECT_EQ(list.Item(0).ErrMsgType, emt_Mid);
    EXPECT_EQ(list.Item(1).ErrMsgType, emt_Info);
}

TEST(FormulErrPanel, HiddenLinesStayHiddenAcrossRefreshes) {
    auto doc = loadThreePages();
    markError(*doc, "5", "Pierwsza");
    TFormulErrPanel panel;
    panel.SetFormulData(doc.get());
    panel.UpdateErrors();
    // Hiding goes by ID. The next UpdateErrors finds the same message under the same ID and must
    // not show it again; the entry itself is kept, as showing hidden lines brings it back.
    panel.ErrListBox()->HideErr(panel.ErrListBox()->GetErrRec(0)->ID);
    panel.UpdateErrors();
    EXPECT_EQ(panel.ErrListBox()->count(), 0);
    panel.SetShowingHidden(true);
    EXPECT_EQ(panel.ErrListBox()->count(), 1);
}

TEST(FormulErrPanel, ABurstOfChangesGivesOneRefresh) {
    auto doc = loadThreePages();
    TFormulErrPanel panel;
    panel.SetFormulData(doc.get());
    int refreshes = 0;
    // Attached after SetFormulData, so only the refreshes caused by the changes below are counted.
    panel.ErrListBox()->OnChange = [&] { ++refreshes; };
    for (int i = 0; i < 10; ++i)
        doc->SetFieldValue(QStringLiteral("5"), QString(), QString::number(i));
    QElapsedTimer t;
    t.start();
    // Ends when the refresh timer has stopped, or after five seconds if it never does. Ten
    // separate refreshes, or none, would both miss the expected count of 1.
    while (panel.RefreshTimer()->isActive() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(refreshes, 1);
}

// IDs are compared without regard to letter case, so "A" finds the entry "a". The -1 means that no
// entry was added, not that the call did nothing: text and kind are replaced. A new entry gives
// its index, here 0.
TEST(ErrList, SameIdTakesTheNewTextButAnswersMinusOne) {
    TErrList l;
    EXPECT_EQ(l.Add(QStringLiteral("a"), QStringLiteral("x"), emt_Low, TErrorProc(nullptr), {}), 0);
    EXPECT_EQ(l.Add(QStringLiteral("A"), QStringLiteral("y"), emt_High, TErrorProc(nullptr), {}), -1);
    EXPECT_EQ(l.Item(0).Text, QStringLiteral("y"));
    EXPECT_EQ(l.Item(0).ErrMsgType, emt_High);
    EXPECT_EQ(l.Item(0).ID, QStringLiteral("A"));
}

TEST(ErrList, SortedBoxShowsHighEntriesFirst) {
    TErrListBox box;
    box.ShowingInfo = true;
    box.AddErr(QStringLiteral("1"), QStringLiteral("niski"), emt_Low, nullptr, {});
    box.AddErr(QStringLiteral("2"), QStringLiteral("wysoki"), emt_High, nullptr, {});
    EXPECT_EQ(rows(&box), (QStringList{QStringLiteral("wysoki"), QStringLiteral("niski")}));
    box.SortedErr = false;
    // The rows are rebuilt after the order is switched. Unsorted, they follow the order in which
    // the entries were added.
    box.UpdateBox();
    EXPECT_EQ(rows(&box), (QStringList{QStringLiteral("niski"), QStringLiteral("wysoki")}));
}
// The text contains a comma, quotes and spaces, which would break a plain split at commas. The
// parameters mix a number and a string, and EqualParams compares them after the round trip.
TEST(ErrList, EntryTextSurvivesTheCommaText) {
    TErrRec r;
    r.ID = QStringLiteral("DOC/5/");
    r.Text = QStringLiteral("Kwota, \"zła\" i za duża");
    r.ErrMsgType = emt_Mid;
    r.ErrorProcId = QStringLiteral("FormulErrProc");
    r.Visible = false;
    r.Params = {QVariant(12), QVariant(QStringLiteral("a b"))};
    r.VerifyTime = 500;
    TErrRec back;
    back.SetCommaText(r.CommaText());
    EXPECT_EQ(back.ID, r.ID);
    EXPECT_EQ(back.Text, r.Text);
    EXPECT_EQ(back.ErrMsgType, emt_Mid);
    EXPECT_EQ(back.ErrorProcId, r.ErrorProcId);
    EXPECT_FALSE(back.Visible);
    EXPECT_TRUE(EqualParams(back.Params, r.Params));
    EXPECT_EQ(back.VerifyTime, 500u);
}

// Kind names are matched by exact letter case. An unknown one is passed over and the kind stays as
// it was, while the ID and text around it are still taken; items missing at the end are accepted.
TEST(ErrList, KindNameInOtherLetterCaseLeavesTheKind) {
    TErrRec r;
    r.ErrMsgType = emt_Low;
    r.SetCommaText(QStringLiteral("X,tekst,EMT_HIGH"));
    EXPECT_EQ(r.ErrMsgType, emt_Low);
    EXPECT_EQ(r.Text, QStringLiteral("tekst"));
    // The sixth item holds the parameters. One that cannot be converted raises an error, unlike an
    // unknown kind name.
    EXPECT_THROW(r.SetCommaText(QStringLiteral("X,t,emt_Low,,v,\"99999=1\"")), EConvertError);
}

namespace {
// A plain function is registered as the callback and cannot capture anything, so the count is kept
// in a global. Calls for other actions are not counted.
int g_verified = 0;
void countVerify(QObject*, const QString&, TErrorProcAction a, const TArrayParams&) {
    if (a == epa_Verification)
        ++g_verified;
}
} // namespace

TEST(ErrList, VerificationCallsTheEntryBackAtItsTime) {
    RegisterErrorProc(&countVerify, QStringLiteral("TestVerify"));
    TErrListBox box;
    box.AddErr(QStringLiteral("v"), QStringLiteral("sprawdzany"), emt_Low, &countVerify, {});
    // Set to zero only after the entry is added, so that just the calls made by the verification
    // time count.
    g_verified = 0;
    box.SetVerifyTime(QStringLiteral("V"), 200);
    EXPECT_EQ(box.GetVerifyTime(QStringLiteral("v")), 200u);
    QElapsedTimer t;
    t.start();
    // Waits for two calls at 200 ms each, since a single one would not show that the verification
    // repeats.
    while (g_verified < 2 && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(g_verified, 2);
    // A time of 0 switches the entry's verification off. With no other entry to verify, the timer
    // has to stop too.
    box.SetVerifyTime(QStringLiteral("v"), 0);
    EXPECT_FALSE(box.VerifyTimer.isActive());
}

TEST(ErrPanel, BlinkWhileTheListHasTheFocusDoesNothing) {
    TErrPanel panel;
    panel.show();
    panel.ErrListBox()->setFocus();
    QCoreApplication::processEvents();
    // The check needs real focus, which not every platform plugin grants, so the test skips
    // instead of blaming Blink.
    if (!panel.ErrListBox()->hasFocus())
        GTEST_SKIP() << "the offscreen platform gave no focus";
    panel.Blink();
    EXPECT_FALSE(panel.FlashTimer()->isActive());
    panel.ErrListBox()->clearFocus();
    panel.setFocus();
    QCoreApplication::processEvents();
    panel.Blink();
    EXPECT_TRUE(panel.FlashTimer()->isActive());
}

// A sub-box is shown to the user under its main box, here 37, but its ID uses its own symbol 437.
// Sub-boxes of one main box therefore stay separate entries.
TEST(FormulErrPanel, SubBoxIsListedUnderItsMainBoxNumber) {
    auto doc = loadThreePages();
    TFormulField* main = doc->FieldList.FieldBySymbol(QStringLiteral("37"));
    TFormulField* sub = doc->CreateSubField(QStringLiteral("437"), QString(), main, QStringLiteral("37a"), QString());
    ASSERT_NE(sub, nullptr);
    sub->SetError(fe_UserTextError1);
    sub->SetErrorText(QStringLiteral("Podpole"));
    TFormulErrPanel panel;
    panel.SetFormulData(doc.get());
    panel.UpdateErrors();
    ASSERT_EQ(panel.ErrListBox()->ErrList.Count(), 1);
    EXPECT_EQ(panel.ErrListBox()->ErrList.Item(0).Text, QStringLiteral("(Poz.37) Podpole"));
    EXPECT_EQ(panel.ErrListBox()->ErrList.Item(0).ID, (doc->ID + QStringLiteral("/437/")).toUpper());
}

TEST(FormulErrPanel, RelatedDocumentsCarryTheirCaptionOnceEach) {
    auto annex = loadThreePages();
    auto ret = loadThreePages();
    // Both documents come from the same loader, so they are given different IDs by hand; an
    // entry's ID begins with that of its document.
    annex->ID = QStringLiteral("ZAL");
    ret->ID = QStringLiteral("ZEZ");
    ret->ShortCaption = QStringLiteral("PIT-37");
    annex->AddMainData(ret.get());
    markError(*annex, "5", "W załączniku");
    markError(*ret, "12", "W zeznaniu");
    TFormulErrPanel panel;
    panel.SetFormulData(annex.get());
    panel.UpdateErrors();
    // the annex first without prefix, then its return; the annex is not listed again
    EXPECT_EQ(rows(panel.ErrListBox()),
              (QStringList{QStringLiteral("(Poz.5) W załączniku"), QStringLiteral("[PIT-37](Poz.12) W zeznaniu")}));
}

TEST(FormulErrPanel, UnchangedMessagesOfEqualTextAreNoChange) {
    auto doc = loadThreePages();
    TFormulField* main = doc->FieldList.FieldBySymbol(QStringLiteral("37"));
    // two sub-boxes of box 37 with one message: two lines of one text
    for (const char* s : {"437", "537"}) {
        TFormulField* sub =
            doc->CreateSubField(QString::fromLatin1(s), QString(), main, QString::fromLatin1(s), QString());
        ASSERT_NE(sub, nullptr);
        sub->SetError(fe_UserTextError1);
        sub->SetErrorText(QStringLiteral("Kwota niezgodna."));
    }
    TFormulErrPanel panel;
    panel.SetFormulData(doc.get());
    panel.UpdateErrors();
    ASSERT_EQ(panel.ErrListBox()->ErrList.Count(), 2);
    // SaveToOld takes the state that CheckChange compares with later, so it must come before the
    // next UpdateErrors.
    panel.SaveToOld();
    panel.UpdateErrors(); // the next calculation finds the same messages
    EXPECT_FALSE(panel.CheckChange());
    // One of two lines with equal text goes away. The text that remains was there before, so
    // looking only at which texts occur would miss the change.
    doc->FieldList.FieldBySymbol(QStringLiteral("537"))->SetError(fe_none);
    panel.UpdateErrors();
    EXPECT_TRUE(panel.CheckChange());
}

TEST(ErrPanel, EnteringTheListStopsTheFlashing) {
    TErrPanel panel;
    panel.show();
    QCoreApplication::processEvents();
    panel.ErrListBox()->clearFocus();
    panel.Blink();
    ASSERT_TRUE(panel.FlashTimer()->isActive());
    // The event is sent straight to the list, so the test does not depend on the platform moving
    // the focus.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(panel.ErrListBox(), &in);
    EXPECT_FALSE(panel.FlashTimer()->isActive());
}

TEST(ErrList, CommaTextQuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(ToCommaText({QStringLiteral("a"), QString(), QStringLiteral("b c")}), QStringLiteral("a,,\"b c\""));
    // A lone empty item needs its quotes; without them it would look the same as a list of no
    // items, which gives an empty string.
    EXPECT_EQ(ToCommaText({QString()}), QStringLiteral("\"\"")); // one empty item alone
    EXPECT_EQ(ToCommaText({}), QString());
    TErrRec r;
    r.ID = QStringLiteral("D_0");
    r.Text = QStringLiteral("Brak");
    // The seven items are ID, text, kind, callback name, visible mark, parameters and verification
    // time. The entry sets only the first two, so the rest show the defaults.
    EXPECT_EQ(r.CommaText(), QStringLiteral("D_0,Brak,emt_Info,,v,,0"));
}

TEST(ErrList, RowsOfEntriesGoneBeforeTheRebuildLeadNowhere) {
    TErrListBox box;
    box.AddErr(QStringLiteral("1"), QStringLiteral("wysoki"), emt_High, nullptr, {});
    box.setCurrentRow(0);
    ASSERT_NE(box.GetErrRec(0), nullptr);
    // Between BeginUpdate and EndUpdate the rows can outnumber the entries. Row lookup, double
    // click and blinking must all cope with a row whose entry is gone.
    box.BeginUpdate(); // a refill in progress: the rows still show the old entries
    box.ErrList.Clear();
    EXPECT_EQ(box.GetErrRec(0), nullptr);
    EXPECT_EQ(box.ItemID(), QString());
    box.DoDblClick();
    // Emits the timer's signal by hand, so the repaint runs now, while the rows are stale, and not
    // whenever the timer fires.
    Q_EMIT box.BlinkTimer.timeout({}); // the blink repaints the rows
    box.EndUpdate();
    EXPECT_EQ(box.count(), 0);
}

TEST(ErrorPanel, ButtonsThatDoNotFitStartASecondColumnAndTheListTakesTheRest) {
    TFormulErrPanel panel;
    panel.show();
    const int b = panel.btn_Goto->height();
    QToolButton* const buttons[] = {panel.btn_Goto, panel.btn_Delete, panel.c_InfoVisible, panel.c_DeletedVisible};
    // tall enough for all four: one column at x 0, 3 pixels apart from y 3
    panel.resize(400, 3 + 4 * (b + 3) + 10);
    // Each button takes its height plus 3 pixels. With a height of 20 the tops are at 3, 26, 49
    // and 72 and the last ends at 92, inside the panel's 105.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(buttons[i]->pos(), QPoint(0, 3 + i * (b + 3))) << i;
    const int column = panel.btn_Goto->width();
    EXPECT_EQ(panel.ErrListBox()->geometry(), QRect(column + 2, 0, 400 - column - 2, panel.height()));
    // room for two: the third and fourth stand in a second column
    panel.resize(400, 3 + 2 * (b + 3));
    // With a height of 20 the panel is now 49 pixels high. The third button would start at 49, so
    // it moves to the top of the next column, and the list begins 2 pixels right of the last
    // column.
    EXPECT_EQ(buttons[1]->pos(), QPoint(0, 3 + b + 3));
    EXPECT_EQ(buttons[2]->pos(), QPoint(column + 3, 3));
    EXPECT_EQ(buttons[3]->pos(), QPoint(column + 3, 3 + b + 3));
    EXPECT_EQ(panel.ErrListBox()->x(), buttons[3]->x() + buttons[3]->width() + 2);
    // lower than one button: each its own column, none lost
    panel.resize(400, b - 1);
    // Not even one button fits this height, yet each still gets a place: a column takes at least
    // one button before the next column starts.
    for (int i = 1; i < 4; ++i)
        EXPECT_GT(buttons[i]->x(), buttons[i - 1]->x()) << i;
}
