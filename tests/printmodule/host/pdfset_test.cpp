// The document window's "Tworzenie pliku PDF" on a joint PIT-37 with two
// PIT/O and a PIT/D: one A4 PDF with every page of every form and the
// values where the paper form has them, read back with poppler's tools.
#include "pdfpage.h"
#include "pit37set.h"

#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"
#include "printdef/model/formuls.h"
#include "printmodule/host/printhost.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::print;

namespace {

// Every box's text; digits of comb cells come apart in the text layer.
QString squeezed(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

using Prompts = test::RecordingPrompts;
using Launcher = test::RecordingLauncher;
const auto run = test::runTool;

// Prepares a complete set and replaces the three things that would need a user: message boxes, the
// starting of other programs and the print window itself. The window's hook runs the default
// action directly, so a test gets through the whole path from the document to the file.
struct PdfOfSet : ::testing::Test {
    Launcher launcher;
    Prompts prompts;
    test::JointPit37Set joint;
    TFrame_FormulWindow& frame = joint.frame;
    // A reference to the pointer and not a copy of it, because the document is assigned only when
    // SetUp builds the set.
    TFormulData*& pit37 = joint.pit37;
    TFormulData*& pitd = joint.pitd;
    QString pdfFile;

    void SetUp() override
    {
        setUserPrompts(&prompts);
        setShellLauncher(&launcher);
        ReleaseFormORVMain();
        joint.build();
        pdfFile = joint.tmp.filePath(QStringLiteral("zeznanie.pdf"));
        // The user picks the file name in the print window and presses "Twórz PDF".
        TPrintWindow::ShowWindow = [this](TPrintWindow& w, bool) {
            w.Frame().OnAskPDFFileName = [this](const QString&) { return pdfFile; };
            return !w.Frame().RunDefaultAction();
        };
    }
    void TearDown() override
    {
        // The hook is static and captures the fixture or a test's local variables, so it is
        // cleared first, before any other step could call it.
        TPrintWindow::ShowWindow = nullptr;
        ReleaseFormORVMain();
        setUserPrompts(nullptr);
        setShellLauncher(nullptr);
    }

    QString box(TFormulData* d, const QString& symbol) { return d->GetField_(symbol, QString())->ValueVisible(); }
    QString pageText(int page)
    {
        // The first and last page are the same, which limits the output to one page, and "-" sends
        // the text to standard output instead of a file.
        return run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                 QString::number(page), pdfFile, QStringLiteral("-")});
    }
};

} // namespace

TEST_F(PdfOfSet, OnePdfHoldsEveryPageOfEveryFormOnA4WithTheValues)
{
    // This is the one test here that reads the PDF back, so only this one is skipped when the
    // tools are missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    ASSERT_EQ(OpenFormORVPrint(frame, pit37, false, true, dpa_CreatePDF), 1) << prompts.texts.join(u'\n').toStdString();
    ASSERT_TRUE(QFileInfo::exists(pdfFile)) << prompts.texts.join(u'\n').toStdString();
    const QString info = run(QStringLiteral("pdfinfo"), {pdfFile});
    // PIT-37 (3 pages and a blank one, so the next form starts on an odd
    // page), two PIT/O of 2 pages, the PIT/D of 1: 9 pages.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+9\\n")))) << info.toStdString();
    // A4 is 595.28 by 841.89 points, so the height may be reported as 841 with decimals or rounded
    // to 842.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+\\S")))) << info.toStdString();

    // Box 11 (typed) on page 1; 112 and 126 (calculated) on the PIT-37's
    // last page; none of them on the PIT/D.
    const QString b112 = box(pit37, QStringLiteral("112")), b126 = box(pit37, QStringLiteral("126"));
    // An empty string is contained in every text, so without these two checks the searches below
    // would pass even if nothing had been calculated.
    ASSERT_FALSE(b112.isEmpty());
    ASSERT_FALSE(b126.isEmpty());
    EXPECT_TRUE(pageText(1).contains(QStringLiteral("KOWALSKI")));
    QString pit37Text;
    for (int p = 1; p <= 3; ++p)
        pit37Text += pageText(p);
    // Spaces are removed on both sides, because a number printed digit by digit into cells comes
    // back with gaps between the digits.
    EXPECT_TRUE(squeezed(pit37Text).contains(squeezed(b112))) << b112.toStdString();
    EXPECT_TRUE(squeezed(pit37Text).contains(squeezed(b126))) << b126.toStdString();
    EXPECT_TRUE(squeezed(pageText(4)).isEmpty()) << "the page before the PIT/O is blank";
    EXPECT_TRUE(pageText(5).contains(QStringLiteral("PIT/O")));
    // The PIT-37 with its blank page takes pages 1 to 4 and the two PIT/O take 5 to 8, so the
    // PIT/D is on page 9.
    EXPECT_TRUE(pageText(9).contains(QStringLiteral("PIT/D")));
}

TEST_F(PdfOfSet, BoxesAreHandedOverWithThePrintedConventions)
{
    TFormulField* name = pit37->GetField_(QStringLiteral("11"), QString());
    struct Case {
        TStrikeOutField rule;
        TStrikeOutType mark;
        QString typed;
        bool upper, noUpper;
        QString printed;
    };
    // A struck-out box is handed over as "!!" followed by the character of its mark. The strike
    // character is matched without regard to case, so "X" meets 'x'. With sof_OnlyNull an empty
    // box is struck out, while "Nowak" goes through as typed. In the last two rows the document
    // asks for capitals, and the field's own NoUpperCase wins over it.
    const Case cases[] = {
        {sof_ByNullAndChar, sot_Cross, "X", false, false, "!!X"},
        {sof_ByChar, sot_HorzLine, "x", false, false, "!!-"},
        {sof_OnlyNull, sot_UpLeftDownRightLine, "", false, false, "!!\\"},
        {sof_OnlyNull, sot_Cross, "Nowak", false, false, "Nowak"},
        {sof_None, sot_None, "żółć", true, false, "ŻÓŁĆ"},
        {sof_None, sot_None, "żółć", true, true, "żółć"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed.toStdString());
        name->SetStrikeOut(c.rule);
        name->SetStrikeOutType(c.mark);
        name->StrikeOutChar = u'x';
        name->NoUpperCase = c.noUpper;
        pit37->UpperCaseDoc = c.upper;
        ASSERT_TRUE(WriteTypedValue(*name, c.typed));
        QString text;
        ASSERT_TRUE(PrintedText(*name, *pit37, text));
        EXPECT_EQ(text, c.printed);
    }
    // A group of squares prints its marks without the first character.
    // Our layouts make squares check boxes; a bits box of another form
    // still prints its marks without the first character.
    name->SetStrikeOut(sof_None);
    ASSERT_TRUE(WriteTypedValue(*name, QStringLiteral("0101")));
    name->SetDataType(dt_Bits);
    QString text;
    ASSERT_TRUE(PrintedText(*name, *pit37, text));
    EXPECT_EQ(text, name->ValueVisible().mid(1));
    // Guards the comparison above, which would also hold if both sides were empty.
    EXPECT_FALSE(text.isEmpty());
    // The group is a hidden box shown by its squares: its marks still print.
    name->Hidden = true;
    ASSERT_TRUE(PrintedText(*name, *pit37, text));
    EXPECT_EQ(text, name->ValueVisible().mid(1));
    name->Hidden = false;
    name->SetDataType(dt_Boolean);
    // False means that a check box has no text to print, unlike an empty text, which would still
    // be handed over.
    EXPECT_FALSE(PrintedText(*name, *pit37, text));
    name->SetDataType(dt_Text);
}

TEST_F(PdfOfSet, EachDocumentOfTheSetIsHandedOverOnce)
{
    auto main = GetPrintModuleInterface();
    auto set = main->NewSetForms();
    TTransfer t;
    t.Set = set.get();
    TransferSetToPrintModule(*pit37, t);
    // The second call gets the same transfer record, whose Done already holds the documents, so
    // nothing is added: it stays at the PIT-37, two PIT/O and the PIT/D, 4 in all.
    TransferSetToPrintModule(*pit37, t);
    EXPECT_EQ(t.Done.size(), 4);
    EXPECT_EQ(set->Formuls().FormulDataCount(), 4);
}

TEST_F(PdfOfSet, AFormWithoutAPrintDefinitionIsReportedAndNothingOpens)
{
    const QString symbol = pitd->ProjectSymbol;
    // The attached PIT/D loses its definition, not the form being printed, so one missing
    // definition anywhere in the set has to stop the whole print.
    pitd->ProjectSymbol = QStringLiteral("BRAK_1");
    bool shown = false;
    TPrintWindow::ShowWindow = [&](TPrintWindow&, bool) { return shown = true; };
    EXPECT_EQ(OpenFormORVPrint(frame, pit37, false, true, dpa_CreatePDF), 0);
    // Put back before the checks, so that a failing one does not leave the changed symbol behind.
    pitd->ProjectSymbol = symbol;
    EXPECT_FALSE(shown);
    ASSERT_EQ(prompts.texts.size(), 2);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Definicja wydruku formularza o symbolu BRAK_1")));
    EXPECT_TRUE(prompts.texts[1].contains(QStringLiteral("Brak nowej definicji formularza o symbolu: BRAK_1")));
}

TEST_F(PdfOfSet, AHandlerOfThePrintEventCancelsAfterTheCheckCalculation)
{
    bool shown = false;
    TPrintWindow::ShowWindow = [&](TPrintWindow&, bool) { return shown = true; };
    // The flag is cleared first so the check further down can show that the calculation made
    // before printing does not mark the document as changed.
    pit37->SetChanged(false);
    int asked = 0;
    // The handler decides through the reference it gets: setting it to false cancels the print
    // with result 0. The second handler below leaves it alone, and the window opens.
    frame.OnPrint = [&](bool& printed) {
        ++asked;
        printed = false;
    };
    EXPECT_EQ(OpenFormORVPrint(frame, pit37, false, true, dpa_CreatePDF), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(pit37->Changed());
    frame.OnPrint = [&](bool&) { ++asked; };
    EXPECT_EQ(OpenFormORVPrint(frame, pit37, false, true, dpa_CreatePDF), 1);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(shown);
    // The handler refers to a local counter, while the frame lives on until the fixture is
    // destroyed.
    frame.OnPrint = nullptr;
}

TEST_F(PdfOfSet, ThePdfForMailGoesToTheMailProgramWithTheTitleAsSubject)
{
    ASSERT_EQ(OpenFormORVPrint(frame, pit37, false, true, dpa_CreatePDFAndEmail), 1);
    ASSERT_EQ(launcher.started.size(), 1) << prompts.texts.join(u'\n').toStdString();
    const auto& [program, args] = launcher.started.front();
    EXPECT_EQ(program, QStringLiteral("xdg-email"));
    const qsizetype subject = args.indexOf(QStringLiteral("--subject"));
    // indexOf gives -1 when the option is missing, and the lookup at subject + 1 would then read
    // the first argument instead.
    ASSERT_GE(subject, 0);
    EXPECT_EQ(args.value(subject + 1), pit37->GetCaption(true));
    const qsizetype attach = args.indexOf(QStringLiteral("--attach"));
    ASSERT_GE(attach, 0);
    // The mail program reads its own copy later; it is there after the hand-over.
    EXPECT_TRUE(QFileInfo(args.value(attach + 1)).isFile());
    // The file goes to the mail program only; it is not opened in a viewer as well.
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST(PrintQuestion, ListsTheDocumentsWithErrorsOneALine)
{
    Prompts prompts;
    prompts.answer = id::Yes;
    setUserPrompts(&prompts);
    // The lines are joined into one sentence: the first keeps its capital "W", the following ones
    // start with a small "w", the items end with commas and the last with a full stop.
    const bool back = AskGoBackToErrors({QStringLiteral("W formularzu \"PIT-37\" wykryto błędy"),
                                         QStringLiteral("W formularzu \"PIT/O\" wykryto błędy"),
                                         QStringLiteral("W formularzu \"PIT/D\" wykryto błędy")});
    // The prompts object is local, so it is withdrawn before any check can end the test.
    setUserPrompts(nullptr);
    EXPECT_TRUE(back);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts.front(),
              QStringLiteral("UWAGA!\n\n- W formularzu \"PIT-37\" wykryto błędy,\n- w formularzu \"PIT/O\" wykryto "
                             "błędy,\n- w formularzu \"PIT/D\" wykryto błędy.\n\nAby powrócić i naprawić błędy, "
                             "naciśnij Tak."));
    // With no errors there is nothing to go back to, so the answer is false. No prompts object is
    // registered at this point.
    EXPECT_FALSE(AskGoBackToErrors({}));
}

TEST_F(PdfOfSet, AMissingTaxOfficeIsAnErrorBeforePrintingAndYesGoesBackToIt)
{
    pit37->GetField_(QStringLiteral("9"), QString())->SetValue(QString());
    bool shown = false;
    TPrintWindow::ShowWindow = [&](TPrintWindow&, bool) { return shown = true; };
    prompts.answer = id::Yes; // back to mend the errors
    // The result -1 stands for going back to the errors, apart from 0 for a print that was stopped
    // and 1 for one that went through.
    EXPECT_EQ(OpenFormORVPrint(frame, pit37, false, true, dpa_Print), -1);
    EXPECT_FALSE(shown);
    ASSERT_FALSE(prompts.texts.isEmpty());
    // The last text is taken because other messages may come before the question about errors.
    EXPECT_TRUE(prompts.texts.last().contains(QStringLiteral("wykryto błędy"))) << prompts.texts.last().toStdString();
    EXPECT_TRUE(prompts.texts.last().endsWith(QStringLiteral("Aby powrócić i naprawić błędy, naciśnij Tak.")));

    prompts.answer = id::No; // print anyway
    // The error is still there; the answer alone decides, and with No the same set gets as far as
    // the window.
    EXPECT_EQ(OpenFormORVPrint(frame, pit37, false, true, dpa_Print), 1);
    EXPECT_TRUE(shown);
}
