// The printout measured against the paper form: a joint PIT-37 set is
// printed to PDF through the document window's "Twórz PDF" path with the
// default profile, and its pages are read back as pictures and words. The
// PDFs stay in the build's tests/printmodule/pdf for anyone to look at.
#include "pdfpage.h"
#include "pit37set.h"

#include "formmodel/layout/sourceelement.h"
#include "printdef/model/design.h"
#include "printdef/model/fieldcorrect.h"
#include "printdef/model/formuls.h"
#include "printmodule/arrange/pagepanel.h"
#include "printmodule/host/printhost.h"
#include "printmodule/module/printmodule.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::print;
using namespace orv::test;

namespace {

struct PrintedPage : ::testing::Test {
    RecordingLauncher launcher;
    RecordingPrompts prompts;
    JointPit37Set joint;

    void SetUp() override
    {
        setUserPrompts(&prompts);
        setShellLauncher(&launcher);
        ReleaseFormORVMain();
        joint.build();
    }
    void TearDown() override
    {
        TPrintWindow::ShowWindow = nullptr;
        ReleaseFormORVMain();
        setUserPrompts(nullptr);
        setShellLauncher(nullptr);
    }

    // "Twórz PDF" of the set of `doc` into the named file; `layers` as the
    // print window's layer list ("" keeps the profile's); `choose` may set
    // up the window before the user presses the button.
    QString printSet(TFrame_FormulWindow& frame, TFormulData* doc, const QString& name, const QString& layers = {},
                     const std::function<void(TPrintWindow&)>& choose = {})
    {
        QDir().mkpath(QStringLiteral(PDF_OUT_DIR));
        const QString file = QDir(QStringLiteral(PDF_OUT_DIR)).filePath(name);
        QFile::remove(file);
        TPrintWindow::ShowWindow = [&](TPrintWindow& w, bool) {
            w.Frame().OnAskPDFFileName = [&](const QString&) { return file; };
            if (!layers.isEmpty())
                w.Frame().VisibleLayersSymbols = layers;
            if (choose)
                choose(w);
            return !w.Frame().RunDefaultAction();
        };
        EXPECT_EQ(OpenFormORVPrint(frame, doc, false, true, dpa_CreatePDF), 1) << prompts.texts.join(u'\n').toStdString();
        EXPECT_TRUE(QFileInfo::exists(file)) << prompts.texts.join(u'\n').toStdString();
        return file;
    }

    const TSourceElement& element(const char* box)
    {
        const TFormulField* f = joint.pit37->GetField_(QString::fromLatin1(box), QString());
        EXPECT_TRUE(f && f->Source()) << box;
        return *f->Source();
    }
};

} // namespace

TEST_F(PrintedPage, TheJointReturnPrintsAtTrueSizeWithStrikesAndCombCells)
{
    const QString pdf = printSet(joint.frame, joint.pit37, QStringLiteral("joint_pit37_set.pdf"));
    const PdfPicture page = PdfPicture::of(pdf, 1);
    ASSERT_EQ(page.image.width(), 2100) << "A4 at 254 dpi";

    // The rules across the form span the 190 mm between its 10 mm margins.
    const auto [left, width] = page.longestRunOnPage();
    EXPECT_NEAR(width, 1900, 5) << "the frame measures " << width / 10.0 << " mm";
    EXPECT_NEAR(left, 100, 5);

    // Typed texts stand where the page view puts them in their boxes.
    const QList<PdfWord> words = pdfWords(pdf, 1);
    for (const auto& [box, text] : {std::pair{"11", "KOWALSKI"}, std::pair{"12", "JAN"}}) {
        SCOPED_TRACE(box);
        const TSourceElement& e = element(box);
        const auto w = firstWord(words, QString::fromLatin1(text));
        ASSERT_TRUE(w);
        EXPECT_NEAR(w->box.left(), e.p1().x() + e.LeftMargin, 5);
        EXPECT_GT(w->box.top(), e.p1().y());
        EXPECT_LT(w->box.bottom(), e.p2().y() + 5);
    }

    // Both identifiers are PESEL numbers: "NIP" is struck in both captions,
    // "PESEL" in neither.
    ASSERT_EQ(joint.pit37->GetField_(QStringLiteral("201"), QString())->ValueVisible(), QStringLiteral("01"));
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const auto nip = firstWord(words, QStringLiteral("NIP"), k);
        const auto pesel = firstWord(words, QStringLiteral("PESEL"), k);
        ASSERT_TRUE(nip && pesel);
        auto struck = [&](const QRectF& r) {
            return page.inkedAcross(int(r.left()) + 1, int(r.right()) - 1, int(r.top() + r.height() / 4),
                                    int(r.bottom() - r.height() / 4));
        };
        EXPECT_TRUE(struck(nip->box));
        EXPECT_FALSE(struck(pesel->box));
    }

    // The taxpayer's PESEL box has its eleven cells.
    const TSourceElement& pesel = element("1");
    const int cells = 11;
    for (int i = 1; i < cells; ++i) {
        const int x = pesel.p1().x() + int(std::lround(double(i) * pesel.Width() / cells));
        EXPECT_TRUE(page.inkedDown(x, pesel.p1().y() + 3, pesel.p2().y() - 3)) << "line " << i;
    }
    // The digits stand in their cells, one a cell.
    const auto first = firstWord(words, QStringLiteral("4"));
    ASSERT_TRUE(first);
    EXPECT_GT(first->box.left(), pesel.p1().x());
    EXPECT_LT(first->box.right(), pesel.p1().x() + pesel.Width() / cells);
}

TEST_F(PrintedPage, TheDataLayerAloneHoldsOnlyTheDataAtItsTruePlace)
{
    // A name of its own: the true-size test writes the set's PDF at the same
    // time when the tests run in parallel.
    const QString full = printSet(joint.frame, joint.pit37, QStringLiteral("joint_pit37_whole.pdf"));
    // The user's correction for a preprinted form moves the surname 5 mm
    // right; it counts only when the data prints alone.
    auto corrected = [](TPrintWindow& w) {
        afi2::TAFI2FormulData* doc = w.SetForms().Formuls().FormulData(0);
        afi2::TAFI2FormulDesign* design = doc->FormulDesign();
        auto* user = new afi2::TAFI2FieldsCorrect;
        user->SetIDText(QStringLiteral("PRZESUNIETE"));
        user->Title = QStringLiteral("Przesunięte");
        user->Design = design;
        auto* surname = new afi2::TAFI2FieldCorrect;
        surname->FieldSymbol = QStringLiteral("11");
        TAFI2PagePanel page(&w.SetForms().Formuls(), doc->ID(), 1);
        page.SetDeviceResolution(254, 254); // 0.1 mm, a tenth of the design unit
        const QRect r = page.FieldRect(QStringLiteral("11"));
        surname->RectNew = QRect(r.left() * 10 + 500, r.top() * 10, r.width() * 10, r.height() * 10);
        user->Add(surname);
        design->FieldsCorrects.Add(user);
        w.Frame().BasicPagesSetup().SetFieldCorrectID(doc->ID(), user->ID());
        w.Frame().ClearNewPagesSetup();
    };
    const QString data =
        printSet(joint.frame, joint.pit37, QStringLiteral("joint_pit37_data.pdf"), QStringLiteral("\"dt\""), corrected);
    const QString withForm = printSet(joint.frame, joint.pit37, QStringLiteral("joint_pit37_corrected_full.pdf"), {}, corrected);
    const QString text = runTool(QStringLiteral("pdftotext"), {data, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("KOWALSKI")));
    for (const char* caption : {"Identyfikator", "Nazwisko", "ZEZNANIE", "Podstawa", "PIT/O", "PIT/D", "Przychód"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(caption))) << caption;
    // No rule of the form either, and the values where the whole form has them.
    EXPECT_LT(PdfPicture::of(data, 1).longestRunOnPage().second, 300);
    const auto onForm = firstWord(pdfWords(full, 1), QStringLiteral("KOWALSKI"));
    const auto alone = firstWord(pdfWords(data, 1), QStringLiteral("KOWALSKI"));
    const auto formKept = firstWord(pdfWords(withForm, 1), QStringLiteral("KOWALSKI"));
    const auto nameAlone = firstWord(pdfWords(data, 1), QStringLiteral("JAN"));
    const auto nameOnForm = firstWord(pdfWords(full, 1), QStringLiteral("JAN"));
    ASSERT_TRUE(onForm && alone && formKept && nameAlone && nameOnForm);
    EXPECT_NEAR(alone->box.left(), onForm->box.left() + 50, 2) << "moved by the correction";
    EXPECT_NEAR(alone->box.top(), onForm->box.top(), 2);
    EXPECT_NEAR(formKept->box.left(), onForm->box.left(), 2) << "the whole form prints as defined";
    EXPECT_NEAR(nameAlone->box.left(), nameOnForm->box.left(), 2) << "a box without a correction stays";
    EXPECT_NEAR(nameAlone->box.top(), nameOnForm->box.top(), 2);
}

TEST_F(PrintedPage, APit36WithItsPitBPrintsEveryFormAtTrueSize)
{
    TFrame_FormulWindow& frame = joint.frame;
    TFormulData* pit36 = frame.LoadProject(QStringLiteral("PIT36_20.AFDef"), nullptr, false, false, false);
    TFormulData* pitb = frame.LoadProject(QStringLiteral("PITB_13.AFDef"), nullptr, true, false, false);
    ASSERT_TRUE(pit36 && pitb);
    frame.ConnectSubDataToMainData(pitb, QStringLiteral("PITB_Z1"), pit36);
    joint.type(pit36, "1", QStringLiteral("44051401458"));
    joint.type(pit36, "6", QStringLiteral("01"));
    joint.type(pit36, "11", QStringLiteral("NOWAK"));
    joint.type(pit36, "12", QStringLiteral("ADAM"));
    joint.type(pitb, "10", QStringLiteral("120000"));
    joint.type(pitb, "11", QStringLiteral("80000"));
    frame.CalcAll({}, false);
    const QString b12 = pitb->GetField_(QStringLiteral("12"), QString())->ValueVisible();
    ASSERT_EQ(b12, QStringLiteral("40 000,00"));

    const QString pdf = printSet(frame, pit36, QStringLiteral("pit36_pitb_set.pdf"));
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    ASSERT_GT(pages, 1) << info.toStdString();
    EXPECT_TRUE(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                    QStringLiteral("1"), pdf, QStringLiteral("-")})
                    .contains(QStringLiteral("NOWAK")));
    QString all = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // The PIT/B carries the paper form's line on who fills in which fields.
    EXPECT_TRUE(all.contains(QStringLiteral("POLA JASNE WYPEŁNIA PODATNIK, POLA CIEMNE WYPEŁNIA URZĄD.")));
    EXPECT_TRUE(all.remove(QRegularExpression(QStringLiteral("\\s"))).contains(QStringLiteral("40000,00")));
    for (int p = 1; p <= pages; ++p) {
        const auto [left, width] = PdfPicture::of(pdf, p).longestRunOnPage();
        if (width == 0)
            continue; // a blank page between forms
        EXPECT_LE(width, 1905) << "page " << p;
        EXPECT_GE(left, 95) << "page " << p;
    }
}
