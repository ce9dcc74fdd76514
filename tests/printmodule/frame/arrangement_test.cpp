// Printing a set on a printer in the arrangement the user chose: pages
// in order, two pages per sheet, odd pages first with a pause to turn the
// stack, forms as print jobs of their own. Each sheet is read back from the
// fake printer's log by the bars its pages carry.
#include "barsdef.h"
#include "fakeprinter.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/userprompts.h"
#include "printmodule/frame/printerframe.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::print;
using namespace orv::test;

namespace {

// Answers a message box with the preset button instead of waiting for a user, and keeps the texts
// so a test can check both what was asked and how many times.
struct Answering : UserPrompts {
    int answer = id::Yes;
    QStringList texts;
    int messageBox(const MessageRequest& r) override
    {
        texts << r.text;
        return answer;
    }
};

// Joins a set, the frame under test and the fake printer. The printer is shared with the frame, so
// its log stays readable here after printing.
struct FramePrint : ::testing::Test {
    Answering prompts;
    afi2::TAFI2Formuls set;
    TPrinterFrameState frame;
    std::shared_ptr<FakePrinter> printer = std::make_shared<FakePrinter>();

    void SetUp() override { setUserPrompts(&prompts); }
    // The registered pointer leads to a member of this fixture, so it is withdrawn before the
    // fixture is destroyed.
    void TearDown() override { setUserPrompts(nullptr); }

    // Forms as symbol and page count, one document each.
    void load(const std::vector<std::pair<QString, int>>& forms)
    {
        QString text = QStringLiteral("<root>");
        for (const auto& [symbol, pages] : forms)
            text += BarsDefinition(symbol, pages);
        // One document per form, with the form's symbol in its ID: form A gets D_A. The
        // definitions come first in the text, then the documents that refer to them.
        for (const auto& [symbol, pages] : forms)
            text += BarsDocument(QStringLiteral("D_") + symbol, symbol);
        ASSERT_TRUE(set.LoadFromStrings(text + QStringLiteral("</root>"))) << set.ErrorsList().join(u'\n').toStdString();
        frame.SetFormuls(&set);
        frame.SetPrinter(printer);
        // The whole set goes out as a single job unless a test turns the separation on again.
        frame.FormulsSeparate = false;
        frame.PrintTitle = QStringLiteral("Zestaw");
    }
    QStringList sheets() const { return printer->Log.filter(QStringLiteral("sheet")); }
};

} // namespace

TEST_F(FramePrint, EveryPageOfEveryFormOnASheetOfItsOwnInOneJob)
{
    load({{QStringLiteral("A"), 3}, {QStringLiteral("B"), 2}});
    ASSERT_TRUE(frame.Print());
    EXPECT_EQ(printer->Jobs, 1);
    EXPECT_EQ(sheets(), QStringList({"sheet: 1|0", "sheet: 2|0", "sheet: 3|0", "sheet: 1|0", "sheet: 2|0"}));
    EXPECT_EQ(printer->Log.front(), QStringLiteral("job 1 \"Zestaw\" copies 1"));
    EXPECT_FALSE(frame.IsCancel);
}

TEST_F(FramePrint, TwoPagesPerSheetPutEachSpreadOnOneSheet)
{
    load({{QStringLiteral("A"), 3}, {QStringLiteral("B"), 2}});
    frame.SetDualPageMode(true);
    // Sheets are counted here, not pages: the 3 pages of A take two sheets and the 2 pages of B
    // take one. B starts on a sheet of its own, although the right half of A's last sheet is free.
    EXPECT_EQ(frame.MaxPageNum(), 3);
    ASSERT_TRUE(frame.Print());
    EXPECT_EQ(sheets(), QStringList({"sheet: 1|2", "sheet: 3|0", "sheet: 1|2"}));
}

TEST_F(FramePrint, SeparatedFormsBecomePrintJobsOfTheirOwn)
{
    load({{QStringLiteral("A"), 3}, {QStringLiteral("B"), 2}});
    frame.FormulsSeparate = true;
    ASSERT_TRUE(frame.Print());
    // The full log is compared, because the job boundaries are the point: the first job has to end
    // before the second begins, and both carry the same title.
    EXPECT_EQ(printer->Log, QStringList({"job 1 \"Zestaw\" copies 1", "sheet: 1|0", "sheet: 2|0", "sheet: 3|0",
                                         "end job 1", "job 2 \"Zestaw\" copies 1", "sheet: 1|0", "sheet: 2|0",
                                         "end job 2"}));
}

TEST_F(FramePrint, OddPagesFirstThenEvenBackwardsAfterThePauseToTurnTheStack)
{
    load({{QStringLiteral("C"), 4}});
    frame.SetEvenInReverseOrder(true); // also odd pages first
    // The "s" in the list marks the stop for turning the stack. With 4 pages the odd ones give 1,3
    // and the even ones, taken backwards, 4,2.
    EXPECT_EQ(frame.PagesText(), QStringLiteral("1,3,s,4,2"));
    ASSERT_TRUE(frame.Print());
    // The stop closes the running job and a new one is opened after the answer, so the first pass
    // really leaves the printer before the user is asked to turn it.
    EXPECT_EQ(printer->Log, QStringList({"job 1 \"Zestaw\" copies 1", "sheet: 1|0", "sheet: 3|0", "end job 1",
                                         "job 2 \"Zestaw\" copies 1", "sheet: 4|0", "sheet: 2|0", "end job 2"}));
    // One stop in the list means one question, and it names page 4, the first to be printed after
    // the pause.
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts.front().startsWith(QStringLiteral("Oczekiwanie na drukowanie strony nr.4...")));
}

TEST_F(FramePrint, NoAtThePauseEndsThePrintWithTheFirstPassSentAndTheWindowOpen)
{
    load({{QStringLiteral("C"), 4}});
    frame.SetOddFirst(true);
    prompts.answer = id::No;
    bool closed = false;
    // The callback would report a finished action. A refused pause must not reach it, even though
    // sheets 1 and 3 have already been sent.
    frame.OnActionDone = [&] { closed = true; };
    EXPECT_FALSE(frame.Print());
    EXPECT_FALSE(closed);
    EXPECT_EQ(sheets(), QStringList({"sheet: 1|0", "sheet: 3|0"}));
}

TEST_F(FramePrint, TypedPagesPrintInTheirOrderAndABadTextIsRefusedWithAMessage)
{
    load({{QStringLiteral("C"), 4}});
    // Spaces are ignored and a range may run downwards: "2..1" is expanded to 2,1, which gives
    // 4,2,1 in all.
    ASSERT_TRUE(frame.ApplyPagesText(QStringLiteral("4, 2..1")));
    EXPECT_EQ(frame.PagesText(), QStringLiteral("4,2,1"));
    // A lone sign: refused, the list and the frame stay as they were.
    EXPECT_FALSE(frame.ApplyPagesText(QStringLiteral("-")));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts.front().startsWith(QStringLiteral("Niepoprawny zapis stron do druku")));
    EXPECT_EQ(frame.PagesText(), QStringLiteral("4,2,1"));
    ASSERT_TRUE(frame.Print());
    EXPECT_EQ(sheets(), QStringList({"sheet: 4|0", "sheet: 2|0", "sheet: 1|0"}));
}

TEST_F(FramePrint, APrinterThatFailsIsReportedAndTheActionAnswersFalse)
{
    // BeginDoc opens the first sheet itself, so NewPage is reached only from the second page on.
    // That is why the form loaded here has two pages.
    struct Broken : FakePrinter {
        void NewPage() override { throw Exception(QStringLiteral("Brak papieru.")); }
    };
    load({{QStringLiteral("A"), 2}});
    frame.SetPrinter(std::make_shared<Broken>());
    EXPECT_FALSE(frame.Print());
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts.front().contains(QStringLiteral("Brak papieru.")));
}

TEST_F(FramePrint, TheOptionBoxesShowWhetherTheListFollowsTheirArrangement)
{
    using S = TPrinterFrameState::TBoxState;
    load({{QStringLiteral("C"), 5}});
    struct Case {
        QString text;
        S odd, even, stop;
    };
    // A box is checked or clear when the list is exactly what that setting would produce, and grey
    // when the list fits neither state. For five pages "1,3,5,s,4,2" checks both the odd and the
    // reverse box, while "5,1,2" follows no arrangement and greys them. The stop box is grey for
    // "1,2,s,3", where only one of the gaps has a stop.
    const Case cases[] = {
        {"1..5", S::Unchecked, S::Unchecked, S::Unchecked},
        {"1,3,5,s,4,2", S::Checked, S::Checked, S::Unchecked},
        {"1,3,5,s,2,4", S::Checked, S::Unchecked, S::Unchecked},
        {"5,1,2", S::Grey, S::Grey, S::Unchecked},
        {"1,s,2,s,3,s,4,s,5", S::Unchecked, S::Unchecked, S::Checked},
        {"1,2,s,3", S::Grey, S::Grey, S::Grey},
    };
    // The cases share one frame, so the boxes have to be worked out from the current list and not
    // from what the previous case left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_TRUE(frame.ApplyPagesText(c.text));
        const auto boxes = frame.ArrangementBoxes();
        EXPECT_EQ(boxes.OddFirst, c.odd);
        EXPECT_EQ(boxes.EvenInReverseOrder, c.even);
        EXPECT_EQ(boxes.StopPages, c.stop);
    }
    frame.SetDualPageMode(true);
    EXPECT_EQ(frame.ArrangementBoxes().OddFirst, S::Grey);
}

TEST_F(FramePrint, SheetSettingsReachTheVisibleSheetOrAll)
{
    load({{QStringLiteral("C"), 5}});
    ASSERT_TRUE(frame.ApplyPagesText(QStringLiteral("1,3,5,2,4")));
    // Page 3 (index 2) prints on the second sheet.
    const int sheet = frame.SheetOfPage(2);
    EXPECT_EQ(sheet, 1);
    frame.SetSheetAngle(sheet, 900, false);
    // The shift is given in units a hundred times larger than those stored: {2, -3} becomes (200,
    // -300). The last argument, false, limits the change to this sheet.
    frame.SetSheetShift(sheet, {2, -3}, false);
    EXPECT_EQ(frame.NewPagesSetup().LargePageAngle(1), 900);
    EXPECT_EQ(frame.NewPagesSetup().LargePageAngle(0), 0);
    EXPECT_EQ(frame.NewPagesSetup().PagePosCorrect(1, 0), QPoint(200, -300));
    frame.SetSheetScale(sheet, psm_ProportionalJustify, 0, true);
    for (int i = 0; i < frame.NewPagesSetup().Count(); ++i) {
        EXPECT_EQ(frame.NewPagesSetup().PageScaleMethod(i), psm_ProportionalJustify);
        EXPECT_EQ(frame.NewPagesSetup().LargePageScale(i).scaleX, -2);
    }
    frame.SetDualPageMode(true);
    // A sheet with two pages keeps a shift for either of them. This one goes to page slot 1 and
    // must leave slot 0 at (0, 0).
    frame.SetSecondPageShift(0, {1, 1});
    EXPECT_EQ(frame.NewPagesSetup().PagePosCorrect(0, 1), QPoint(100, 100));
    EXPECT_EQ(frame.NewPagesSetup().PagePosCorrect(0, 0), QPoint(0, 0));
}
