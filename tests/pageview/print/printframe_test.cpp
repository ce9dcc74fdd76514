// The print window's simplified panel on a PIT-37 return: two pages a
// sheet fitted to the margins, printed, kept in the profile and found
// again by the next window.
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/print/pageorder.h"
#include "foundation/settings/apliparams.h"
#include "pageview/definitionsource.h"
#include "pageview/print/printframe.h"
#include "printtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// The windows get a bare pointer to doc, and their printers get pointers to log and sheets, so
// these must outlive the windows the test makes.
struct PrintWindow : ::testing::Test {
    QTemporaryDir config;
    std::unique_ptr<TFormulData> doc = std::make_unique<TFormulData>();
    AnsweringPrompts prompts;
    QStringList log;
    QVector<QImage> sheets;

    void SetUp() override
    {
        // Settings go into a temporary directory, so a run neither reads nor changes the user's
        // own.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        if (!LoadFilledPit37(*doc))
            GTEST_SKIP() << "PIT-37 is not embedded in this build";
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    std::unique_ptr<TForm_FormulPrint> window(TApliParams& params)
    {
        auto w = std::make_unique<TForm_FormulPrint>(&params);
        TFrame_FormulPrint& f = *w->FormulPrint;
        // The printer list and factory are replaced before RefreshPrinters, which fills the list
        // from them.
        f.PrinterNames = [] { return QStringList{QStringLiteral("Drukarka testowa")}; };
        f.MakePrinter = [this](const QString&, int, int) -> std::unique_ptr<TSheetPrinter> {
            return std::make_unique<LoggingPrinter>(&log, &sheets);
        };
        f.Queue().PauseMs = 0;
        f.RefreshPrinters();
        w->SetFormulData(doc.get());
        return w;
    }
};

TEST_F(PrintWindow, TwoPagesASheetFittedPrintAndComeBackFromTheProfile)
{
    // Declared outside the inner block because both windows share it: the second finds there what
    // the first stored.
    TApliParams params;
    {
        auto w = window(params);
        TFrame_FormulPrint& f = *w->FormulPrint;
        EXPECT_EQ(f.CurrentPrinter(), QStringLiteral("Drukarka testowa"));
        EXPECT_EQ(f.FormulPrinterSheet1->LogPageCount(), doc->PageCount()) << "a page a sheet at first";
        f.c_TwoPages->click();
        const QString twoPages = PrintPageOrder(2, po_BookletDouble, 1, doc->PageCount());
        // The expected order goes through the same list class as the sheet's, so both sides are
        // compared in the same written form.
        TLogPagesList expected;
        expected.SetText(twoPages);
        EXPECT_EQ(f.FormulPrinterSheet1->Pages(), expected.Text());
        f.r_AdjustToPage->click();
        f.c_Ratio->click();
        EXPECT_TRUE(f.State.AdjustToMargins);
        const QRect margins = f.FormulPrinterSheet1->SheetMargRectLog();
        const QRect group = f.FormulPrinterSheet1->LogPageRect(1);
        // Two units of slack on each side allow for rounding when the pages are scaled.
        EXPECT_TRUE(margins.adjusted(-2, -2, 2, 2).contains(group)) << "fitted into the printable area";
        w->show();
        QDir().mkpath(QStringLiteral("pages"));
        w->grab().save(QStringLiteral("pages/print_window.png"));

        f.b_Print2->click();
        EXPECT_EQ(log.count(QStringLiteral("end")), 1);
        EXPECT_EQ(sheets.size(), f.FormulPrinterSheet1->LogPageCount());
        EXPECT_TRUE(doc->Printed());
        // Stores the settings; having no name of their own, they appear under "Bez nazwy".
        f.ApplyParams();
        EXPECT_EQ(f.c_ProfileList->currentText(), QStringLiteral("Bez nazwy"));
        w->hide();
    }
    auto again = window(params);
    TFrame_FormulPrint& f = *again->FormulPrint;
    EXPECT_TRUE(f.c_TwoPages->isChecked());
    EXPECT_TRUE(f.r_AdjustToPage->isChecked());
    EXPECT_TRUE(f.c_Ratio->isChecked());
    // A double-sided booklet takes four pages to a leaf and prints two sides, with part of a leaf
    // rounded up: five pages give (5 + 3) / 4 = 2 leaves, so 4 sides.
    EXPECT_EQ(f.FormulPrinterSheet1->LogPageCount(), (doc->PageCount() + 3) / 4 * 2);

    // "Przywróć domyślne.": a page a sheet again, kept under the same name.
    const QString id = f.PrintSet()->IdProfile;
    f.SpeedButton1->click();
    EXPECT_EQ(prompts.texts.back(), QStringLiteral("Czy zastąpić Twoje ustawienia wydruku ustawieniami standardowymi?"));
    EXPECT_FALSE(f.c_TwoPages->isChecked());
    EXPECT_EQ(f.FormulPrinterSheet1->LogPageCount(), doc->PageCount());
    // The same id shows that the profile was reset in place, not replaced by a new one.
    EXPECT_EQ(f.PrintSet()->IdProfile, id);
    EXPECT_EQ(f.c_ProfileList->currentText(), QStringLiteral("Bez nazwy"));
}

} // namespace
