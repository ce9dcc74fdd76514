// The window's rules without widgets: zoom steps and the zoom selector,
// the tab order and the tree of a set, numbered captions, the window
// caption and the error test before printing.
#include "../settest.h"
#include "docwindow/window/windowrules.h"

#include "annexes/annexmodules.h"
#include "foundation/settings/apliparams.h"
#include "returns/returnmodules.h"

namespace orv::test {
namespace {

// A step down that would land below 10 is refused whole: 20 less 15 is 5, so 20 stays. A step up
// is cut to the bound instead: 990 and 15 make 1005, which becomes 1000. Landing exactly on 10, as
// 25 does, is allowed.
TEST(WindowRules, ZoomStepsStayWithinTheirBounds)
{
    struct Case {
        double shown, step, expected;
    } cases[] = {
        {100, 15, 115}, {100, -15, 85}, {20, -15, 20},  // would fall below 10: unchanged
        {25, -15, 10},  {990, 15, 1000},                // clamped to the top
        {1000, 15, 1000}, {10, -15, 10}, {57.5, 15, 72.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ZoomStep(c.shown, c.step), c.expected) << c.shown << " " << c.step;
    EXPECT_DOUBLE_EQ(ClampScale(0), 10);
    EXPECT_DOUBLE_EQ(ClampScale(5000), 1000);
    // -1 is the value for fitting the page, not a percentage, so it has to pass through unclamped.
    // Plain 0 has no such meaning and is raised to 10.
    EXPECT_DOUBLE_EQ(ClampScale(-1), -1);
}

TEST(WindowRules, InitialScaleOfANewView)
{
    // BeginDocScaleId picks the source: 0 gives the fitted view, 1 the fixed document scale, 2 the
    // last scale used, and 3 hands the choice to BeginScaleId. The result is clamped too, so a
    // stored 5000 opens at 1000.
    struct Case {
        int docId;
        double docScale, last;
        int beginId;
        double begin, expected;
    } cases[] = {
        {0, 0, 0, 0, 0, -1},       {1, 150, 0, 0, 0, 150},   {2, 0, 80, 0, 0, 80},
        {3, 0, 0, 1, 125, 125},    {3, 0, 0, 2, 0, 10},      // per form, nothing else: 0 becomes 10
        {1, 5000, 0, 0, 0, 1000},  {3, 0, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        // Fresh parameters for each case keep a value set by one case from deciding the next.
        TApliParams p;
        p.SetParam(QStringLiteral("BeginDocScaleId"), c.docId);
        p.SetParam(QStringLiteral("BeginDocScale"), c.docScale);
        p.SetParam(QStringLiteral("LastScale"), c.last);
        p.SetParam(QStringLiteral("BeginScaleId"), c.beginId);
        p.SetParam(QStringLiteral("BeginScale"), c.begin);
        EXPECT_DOUBLE_EQ(InitialViewScale(&p), c.expected) << c.docId << " " << c.beginId;
    }
}

TEST(WindowRules, ScaleSelectorEntries)
{
    // An empty setting gives the built-in percentages. The first two entries are fixed and stand
    // before the percentages in either list.
    EXPECT_EQ(ScaleSelectorItems(QString()),
              (QStringList{QStringLiteral("Dopasuj"), QStringLiteral("Dowolna"), QStringLiteral("30 %"),
                           QStringLiteral("50 %"), QStringLiteral("100 %"), QStringLiteral("125 %"),
                           QStringLiteral("150 %"), QStringLiteral("200 %"), QStringLiteral("300 %"),
                           QStringLiteral("400 %")}));
    // The user's list replaces the built-in one. In the setting a comma parts the scales and a
    // point marks decimals, while the entry is shown with a decimal comma: 120.5 becomes "120,5
    // %".
    const QStringList items = ScaleSelectorItems(QStringLiteral("80,120.5"));
    EXPECT_EQ(items, (QStringList{QStringLiteral("Dopasuj"), QStringLiteral("Dowolna"), QStringLiteral("80 %"),
                                  QStringLiteral("120,5 %")}));
    // -1 selects "Dopasuj" at index 0, and a listed scale selects its own entry. A scale not in
    // the list selects "Dowolna" only when it equals the third argument, as 90 and 90 do;
    // otherwise no entry matches and the result is -1.
    EXPECT_EQ(MatchScaleItem(items, -1, 100), 0);
    EXPECT_EQ(MatchScaleItem(items, 120.5, 100), 3);
    EXPECT_EQ(MatchScaleItem(items, 90, 90), 1);
    EXPECT_EQ(MatchScaleItem(items, 90, 100), -1);
    EXPECT_DOUBLE_EQ(ScaleOfItem(QStringLiteral("120,5 %"), 7), 120.5);
    // The second argument is the answer for a text that does not convert, so a mistyped scale
    // leaves the caller with the value it passed in.
    EXPECT_DOUBLE_EQ(ScaleOfItem(QStringLiteral("abc %"), 7), 7);
}

TEST(WindowRules, WindowCaption)
{
    const QString product = QStringLiteral("Zeznik");
    // The file name wins over the name for a new document. Its extension is cut but its folder is
    // kept.
    EXPECT_EQ(WindowCaption(QStringLiteral("/dom/Kowalscy.ZEZNIK2014NG"), QStringLiteral("Nowy dokument"),
                            QStringLiteral(".ZEZNIK2014NG"), product, 1, 1, false),
              QStringLiteral("/dom/Kowalscy - Zeznik"));
    // The extension is matched without regard to case. The number in brackets appears for 2, 2 and
    // is absent for 1, 1.
    EXPECT_EQ(WindowCaption(QStringLiteral("/dom/a.zeznik2014ng"), QString(), QStringLiteral(".ZEZNIK2014NG"),
                            product, 2, 2, false),
              QStringLiteral("/dom/a - Zeznik (2)"));
    EXPECT_EQ(WindowCaption(QString(), QStringLiteral("Nowy dokument"), QStringLiteral(".ZEZNIK2014NG"), product, 1,
                            1, true),
              QStringLiteral("Nowy dokument - Zeznik (Tylko do przeglądania)"));
    // With neither a file name nor a document name, the product stands alone, without the dash.
    EXPECT_EQ(WindowCaption(QString(), QString(), QStringLiteral(".AFDoc"), product, 1, 1, false), product);
}

// A PIT-37 with two PIT/O and a PIT/D, read without a window.
struct SetRules : ::testing::Test {
    // Has to be declared before the settings guard: members are built in the order of declaration,
    // and the guard takes its path from here.
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    TFrame_FormulWindow frame;
    TFormulData* pit37 = nullptr;
    TFormulData* pito1 = nullptr;
    TFormulData* pito2 = nullptr;
    TFormulData* pitd = nullptr;
    void SetUp() override
    {
        RegisterReturnModules();
        RegisterAnnexModules();
        // The documents are loaded in an order unlike the one expected of the tabs, so a sort that
        // merely kept the load order would fail the tests.
        pito2 = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, false, false, false);
        pitd = frame.LoadProject(QStringLiteral("PITD_24.AFDef"), nullptr, true, false, false);
        pit37 = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, true, false, false);
        pito1 = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
        ASSERT_TRUE(pit37 && pito1 && pito2 && pitd);
        frame.ConnectSubDataToMainData(pito1, QStringLiteral("PITO_Z1"), pit37);
        frame.ConnectSubDataToMainData(pito2, QStringLiteral("PITO_Z2"), pit37);
        frame.ConnectSubDataToMainData(pitd, QStringLiteral("PITD"), pit37);
        frame.CalcAll({}, false);
    }
};

TEST_F(SetRules, AttachmentsFollowTheirReturnInTheOrderOfItsAliasTable)
{
    // The return is passed third, behind two of its own annexes, and has to come out first.
    const QVector<TFormulData*> sorted = SortTabs({pito2, pitd, pit37, pito1});
    ASSERT_EQ(sorted.size(), 4);
    EXPECT_EQ(sorted[0], pit37);
    // In the order of the return's alias table: the numbered PIT/O lines
    // by their numbers, then the PIT/D.
    QStringList aliases;
    for (TFormulData* d : sorted.mid(1))
        aliases << d->AliasSymbol();
    EXPECT_EQ(aliases, (QStringList{QStringLiteral("PITO_Z1"), QStringLiteral("PITO_Z2"), QStringLiteral("PITD")}));
    // Sorting a sorted order changes nothing.
    EXPECT_EQ(SortTabs(sorted), sorted);
}

TEST_F(SetRules, TreeHoldsTheReturnWithItsAnnexesByFormThenCaptionDescending)
{
    // Captions belong to the tabs by index: the text for tabs[i] is captions[i]. Both lists must
    // be given in the same order and length.
    const QVector<TFormulData*> tabs{pit37, pito1, pito2, pitd};
    const QStringList captions{QStringLiteral("PIT-37"), QStringLiteral("A"), QStringLiteral("B"),
                               QStringLiteral("PIT/D")};
    const QVector<TFormTreeNode> tree = BuildFormTree(tabs, captions);
    // A single root remains because the other three documents are linked to the return and become
    // its children.
    ASSERT_EQ(tree.size(), 1);
    EXPECT_EQ(tree[0].doc, pit37);
    ASSERT_EQ(tree[0].children.size(), 3);
    // PITD_24 before PITO_20; the two PIT/O by caption, "B" before "A".
    EXPECT_EQ(tree[0].children[0].doc, pitd);
    // Only the caption runs backwards. The forms themselves ascend, PITD before PITO.
    EXPECT_EQ(tree[0].children[1].text, QStringLiteral("B"));
    EXPECT_EQ(tree[0].children[2].text, QStringLiteral("A"));

    // Top-level documents in ascending order, without regard to case.
    frame.DisconnectFromMainForms(pitd);
    const QVector<TFormTreeNode> two =
        BuildFormTree({pitd, pit37}, {QStringLiteral("pit/d"), QStringLiteral("PIT-37")});
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].doc, pit37);
    EXPECT_EQ(two[1].doc, pitd);
}

TEST(WindowCaptions, EqualCaptionsAreNumberedAndOthersLeftAlone)
{
    TFrame_FormulWindow frame;
    QVector<TFormulData*> docs;
    for (const char* c : {"PIT/O", "PIT-37", "PIT/O", "PIT/D"}) {
        TFormulData* d = frame.CreateNewFormul(false);
        // The long and the short caption are numbered separately, so both have to be equal between
        // documents for both to get a number.
        d->Caption = d->ShortCaption = QString::fromLatin1(c);
        docs << d;
    }
    // Numbers count within one caption in the order of the set: documents 0 and 2 share "PIT/O"
    // and get 1 and 2, although another document stands between them.
    UpdateDocumentCaptions(frame, true);
    EXPECT_EQ(docs[0]->GetCaption(true), QStringLiteral("[1] PIT/O"));
    EXPECT_EQ(docs[2]->GetCaption(true), QStringLiteral("[2] PIT/O"));
    EXPECT_EQ(docs[0]->GetShortCaption(true), QStringLiteral("[1] PIT/O"));
    EXPECT_EQ(docs[2]->GetShortCaption(true), QStringLiteral("[2] PIT/O"));
    EXPECT_EQ(docs[1]->GetCaption(true), QStringLiteral("PIT-37"));
    EXPECT_EQ(docs[3]->GetShortCaption(true), QStringLiteral("PIT/D"));
    // Not numbered: plain again, however often it runs.
    UpdateDocumentCaptions(frame, false);
    UpdateDocumentCaptions(frame, false);
    // The number has to stay apart from the caption it is put before. If it were written into the
    // caption itself, switching numbering off could not bring the plain text back.
    EXPECT_EQ(docs[0]->GetCaption(true), QStringLiteral("PIT/O"));
    EXPECT_EQ(docs[2]->GetShortCaption(true), QStringLiteral("PIT/O"));
}

TEST_F(SetRules, SavedUserCaptionsComeBackWithTheSetAndWin)
{
    // The user's caption is kept as a named value of the document and travels with the saved data.
    pito1->SetClipboard(QStringLiteral("ShortUserCaption"), QStringLiteral("Ulga Jana"));
    QStringList lines;
    // The set is written to lines in memory and read from the same lines into a second window, so
    // the caption can reach it only through the saved text.
    ASSERT_TRUE(frame.SaveData(&lines, false, false, false, true));
    TFrame_FormulWindow other;
    ASSERT_TRUE(other.LoadData(QString(), false, &lines, false, false, true, false));
    UpdateDocumentCaptions(other, true);
    TFormulData* annex = other.DocumentByAlias(QStringLiteral("PITO_Z1"));
    ASSERT_TRUE(annex);
    // Numbering is on for the second window, yet the user's caption comes back unchanged, with no
    // number in front.
    EXPECT_EQ(annex->GetShortCaption(true), QStringLiteral("Ulga Jana"));
}

TEST_F(SetRules, StatusLineNamesTheMainDocuments)
{
    UpdateDocumentCaptions(frame, true);
    EXPECT_EQ(StatusText(pit37), pit37->GetCaption(true));
    // An annex shows its own caption, then " do: " and the caption of the document it is attached
    // to. A document without a main one shows its caption alone, and a null document gives an
    // empty text.
    EXPECT_EQ(StatusText(pitd), pitd->GetCaption(true) + QStringLiteral(" do: ") + pit37->GetCaption(true));
    EXPECT_EQ(StatusText(nullptr), QString());
}

TEST_F(SetRules, PrintErrorTestCountsErrorsButNotInformation)
{
    TFormulField* f = pit37->FieldList.FieldByNumber(37);
    // The calculation may have left errors on a return filled in this little. A box's own error
    // and its added ones are cleared separately, so that the counts below start from nothing.
    for (auto& b : pit37->FieldList) {
        b->ResetError();
        b->ExtErrors.Clear();
    }
    EXPECT_EQ(PrintErrorText(pit37), QString());
    f->ExtErrors.Add(QStringLiteral("Informacja"), fe_UserTextError0);
    EXPECT_EQ(PrintErrorText(pit37), QString());
    // The information is still in the list beside the error, which shows that the test looks at
    // the kind of each entry and not at whether the list is empty.
    f->ExtErrors.Add(QStringLiteral("Błąd"), fe_UserTextError1);
    // The message names the form by its short caption and carries none of the error texts.
    EXPECT_EQ(PrintErrorText(pit37),
              QStringLiteral("W formularzu \"%1\" wykryto błędy").arg(pit37->GetShortCaption(true)));
}

} // namespace
} // namespace orv::test
