// A set through the clipboard and through an exchange file into a new
// window, box by box as it was.
#include "docwindow/formulwindow.h"
#include "docwindow_ui/exchange/pastedatadialog.h"
#include "docwindow_ui/exchange/pagecommands.h"
#include "docwindow_ui/exchange/setexchange.h"
#include "pageview/export/exportdialogs.h"
#include "foundation/platform/scriptedprompts.h"

#include "annexes/annexmodules.h"
#include "returns/returnmodules.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

namespace {

// A quote, Polish letters and a line break.
const QString kSurname = QStringLiteral("WÓJCIK-\"ŹDŹBŁO\"\r\nZ DOMU ŁĄCKA");

struct SetExchangeWindow : ::testing::Test {
    QTemporaryDir tmp;
    // A copy of the global settings made before SetUp changes them; TearDown writes it back.
    TFormulWindowSettings savedSettings = FormulWindowSettings();
    ScriptedPrompts prompts;
    TFrame_FormulWindow set;
    TFormulData* pit37 = nullptr;

    void SetUp() override
    {
        FormulWindowSettings().DefinitionDir = tmp.path();
        // The modules are registered before LoadProject asks for their definitions by name.
        RegisterReturnModules();
        RegisterAnnexModules();
        pit37 = set.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
        TFormulData* pito = set.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
        ASSERT_TRUE(pit37 && pito);
        // Makes the second document an annex of the first, a link that the transfers have to
        // rebuild in the other window.
        set.ConnectSubDataToMainData(pito, QStringLiteral("PITO_Z1"), pit37);
        const std::pair<const char*, QString> typed[] = {
            {"11", kSurname},
            {"12", QStringLiteral("JÓZEFINA")},
            {"30", QStringLiteral("ul. Żółta 5, m. 7")},
            {"35", QStringLiteral("45000,50")},
        };
        for (const auto& [symbol, v] : typed)
            if (TFormulField* f = pit37->GetField_(QString::fromLatin1(symbol), QString()))
                f->SetValue(v);
        // Fills the computed boxes from the typed ones, so they take part in the comparisons too.
        set.CalcAll({}, false);
        // The clipboard outlives a single test; emptied here, it cannot hand over text left by an
        // earlier one.
        QApplication::clipboard()->clear();
    }
    void TearDown() override { FormulWindowSettings() = savedSettings; }

    TSetExchangeCommands commands(TFrame_FormulWindow& frame)
    {
        TSetExchangeCommands c(frame);
        // Holds the frame by reference, so the frame must outlive the returned commands. With no
        // documents in the frame the active document is null.
        c.ActiveDocument = [&frame] { return frame.DocumentCount() ? frame.Document(0) : nullptr; };
        return c;
    }

    static void expectSameBoxes(const TFormulData* want, const TFormulData* got, bool savedOnly)
    {
        ASSERT_EQ(want->ProjectSymbol, got->ProjectSymbol);
        for (const auto& f : want->FieldList) {
            // With savedOnly the boxes marked NoSave and the boolean ones are left out of the
            // comparison; without it all boxes must match.
            if (savedOnly && (f->NoSave || f->DataType() == dt_Boolean))
                continue;
            // Boxes are matched by long symbol, not by their place in the list. A missing box ends
            // this helper, but not the test that called it.
            const TFormulField* g = got->FieldList.FieldByLongSymbol(f->LongSymbol());
            ASSERT_NE(g, nullptr) << f->LongSymbol().toStdString();
            EXPECT_EQ(g->ValueText(), f->ValueText()) << want->ProjectSymbol.toStdString() << " box "
                                                     << f->LongSymbol().toStdString();
        }
    }
    void expectSameSet(const TFrame_FormulWindow& got, bool savedOnly)
    {
        ASSERT_EQ(got.DocumentCount(), set.DocumentCount());
        for (int i = 0; i < set.DocumentCount(); ++i)
            expectSameBoxes(set.Document(i), got.Document(i), savedOnly);
        // The annex must point to the main document of its own window, which shows that the link
        // was rebuilt there and not carried over from the source.
        EXPECT_EQ(got.Document(1)->MainDatas().value(0), got.Document(0));
        // The surname is checked against the constant itself, so a line break or quotation mark
        // lost in both sets alike would still be noticed.
        EXPECT_EQ(got.Document(0)->GetField_(QStringLiteral("11"), QString())->ValueText(), kSurname);
    }
};

TEST_F(SetExchangeWindow, SetCopiedToTheClipboardOpensInANewWindowAsItWas)
{
    commands(set).menu_ExportClipboardClick();
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("Export do schowka został wykonany!"));
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("ZEZNIK2014NG_2_0\r\n")));

    TFrame_FormulWindow other;
    commands(other).menu_ImportClipboardClick();
    // Through the clipboard every box has to arrive, so nothing is excluded.
    expectSameSet(other, false);
}

TEST_F(SetExchangeWindow, SetThroughAnExchangeFileOpensInANewWindowAsItWas)
{
    const QString file = tmp.filePath(QStringLiteral("zestaw.PIT"));
    TSetExchangeCommands out = commands(set);
    // Replaces the file dialog; the import below is given the same path, so it reads what was just
    // written.
    out.ChooseExportFile = [&](const QString&, const QString&) { return file; };
    out.menu_ExpFormulORVClick();
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("Eksport do: \"%1\" został wykonany!").arg(file));

    TFrame_FormulWindow other;
    TSetExchangeCommands in = commands(other);
    in.ChooseImportFile = [&](const QString&, const QString&) { return file; };
    in.menu_ImpFormulORVClick();
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("Import został zakończony!"));
    // Through the exchange file only the saved boxes that are not boolean are compared.
    expectSameSet(other, true);
}

TEST_F(SetExchangeWindow, ExchangeFileOfNoKnownFormatIsToldAndTheImportEnds)
{
    const QString file = tmp.filePath(QStringLiteral("pusty.PIT"));
    QSaveFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The section header is the right one but it announces no sets, which the import reports as an
    // unknown format.
    f.write("[Zestawy]\r\nCount=0\r\n");
    ASSERT_TRUE(f.commit());
    TSetExchangeCommands in = commands(set);
    in.ChooseImportFile = [&](const QString&, const QString&) { return file; };
    // The set holds typed values: the import first asks about saving them.
    prompts.answer(id::No);
    // The prompts are counted from here, so the indexes below hold whatever was shown earlier:
    // with none before, they are 0, 1 and 2.
    const qsizetype before = prompts.shown.size();
    in.menu_ImpFormulORVClick();
    // Exactly three prompts in this order: the question about saving, the complaint about the file
    // and the closing message, which appears even though nothing was read.
    ASSERT_EQ(prompts.shown.size(), before + 3);
    EXPECT_EQ(prompts.shown[before].text, QStringLiteral("Czy zapisać zmienione dane w formularzach?"));
    EXPECT_EQ(prompts.shown[before + 1].text, QStringLiteral("Plik %1 ma nieznany format lub jest uszkodzony").arg(file));
    EXPECT_EQ(prompts.shown[before + 2].text, QStringLiteral("Import został zakończony!"));
}

TEST_F(SetExchangeWindow, CopiedDataPastesIntoAnotherReturnBoxForBox)
{
    commands(set).menu_CopyDataClick();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("[FormulData]\r\n")));

    TFrame_FormulWindow other;
    TFormulData* target = other.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    ASSERT_NE(target, nullptr);
    // The empty return is calculated too, so its computed boxes hold values before the paste.
    other.CalcAll({}, false);
    TSetExchangeCommands in = commands(other);
    QString snapshot;
    // Takes the caption of the undo step the paste asks for, without making a real snapshot.
    in.UndoSnapshot = [&](const QString& caption) { snapshot = caption; };
    QStringList offered;
    in.ExecPasteDialog = [&](TForm_PasteData& dialog) {
        offered = dialog.Text();
        dialog.lb_Text->selectAll();
        return true;
    };
    in.menu_PasteDataClick();
    EXPECT_EQ(offered.value(0), QStringLiteral("[FormulData]"));
    EXPECT_EQ(snapshot, QStringLiteral("Wklej dane"));
    // Computed boxes are included, so the target must be recalculated after the paste or the
    // comparison fails.
    expectSameBoxes(pit37, target, false);
}

TEST_F(SetExchangeWindow, SetExportIsNotPastedIntoADocument)
{
    commands(set).menu_ExportClipboardClick();
    // The commands work on a window with an active document, so the refusal comes from the
    // clipboard's content and not from the lack of a target.
    TSetExchangeCommands in = commands(set);
    bool opened = false;
    // Sets the flag and returns it, so a dialog that did open would also count as accepted.
    in.ExecPasteDialog = [&](TForm_PasteData&) { return opened = true; };
    in.menu_PasteDataClick();
    EXPECT_FALSE(opened);
    EXPECT_EQ(prompts.shown.back().caption, QStringLiteral("Wklej ze schowka..."));
    EXPECT_TRUE(prompts.shown.back().text.startsWith(QStringLiteral("Dane w schowku mają format do importu")));
}

TEST_F(SetExchangeWindow, PasteDialogStaysOpenUntilALineIsSelected)
{
    TForm_PasteData dialog;
    dialog.SetText({QStringLiteral("[FormulData]"), QStringLiteral("11=NOWAK"), QStringLiteral("12=ANNA")});
    dialog.SetFieldList({QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")});
    dialog.SetSelField(QStringLiteral("11"));
    dialog.SetNoNum(true);
    // Shown without a modal loop, so the test can call the OK handler itself and look at the
    // dialog afterwards.
    dialog.show();
    // With no line selected the handler tells the user and keeps the dialog open.
    dialog.OKBtnClick();
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("Nie zaznaczono tekstu do wklejenia"));
    EXPECT_TRUE(dialog.isVisible());
    // Selected from the bottom up, yet GetText must return the lines in list order, 11 before 12.
    dialog.lb_Text->item(2)->setSelected(true);
    dialog.lb_Text->item(1)->setSelected(true);
    EXPECT_EQ(dialog.GetText(), (QStringList{QStringLiteral("11=NOWAK"), QStringLiteral("12=ANNA")}));
    EXPECT_EQ(dialog.SelField(), QStringLiteral("11"));
    EXPECT_TRUE(dialog.lb_Field->isEnabled());
    // Saving a picture does not create missing directories, so the path is made first.
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    dialog.grab().save(QStringLiteral(SHOT_DIR "/paste_data.png"));
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace

namespace {

TEST_F(SetExchangeWindow, PagesOfTheTabsExportAsMetafilesAndWithoutADocumentNothingHappens)
{
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("zestaw.EMF"));
    int asked = 0;
    SetExportDialogRunner([&](QDialog& d) {
        ++asked;
        // A cast to a reference throws when the dialog is of another type, so a wrong dialog
        // cannot pass silently.
        auto& dialog = dynamic_cast<TForm_ExportEMF0&>(d);
        dialog.SetFileName(file);
        dialog.SetWhatToExport(wte_KitDoc);
        dialog.SetExportTo(et_OneDocToFile);
        return int(QDialog::Accepted);
    });
    // Without a document the export returns 0 before the dialog is run, which the counter
    // confirms.
    EXPECT_EQ(ExportSetPagesToEmf(set, nullptr, nullptr), 0);
    EXPECT_EQ(asked, 0);
    // The result is 1 although two files are written, so it is not a count of files. The two
    // documents add _d001 and _d002 to the chosen name.
    EXPECT_EQ(ExportSetPagesToEmf(set, pit37, nullptr), 1);
    // The runner refers to locals of this test, so it is removed before they are destroyed.
    SetExportDialogRunner(nullptr);
    EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("zestaw_d001.EMF"))));
    EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("zestaw_d002.EMF"))));
}

} // namespace
