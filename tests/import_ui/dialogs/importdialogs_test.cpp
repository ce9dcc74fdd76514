/*
 * Drives the import dialogs and the accounting form picker as a user would, by clicks, texts and
 * keys, without showing a message box. RecordedPrompts takes the place of the user prompts and
 * collects their texts, so each test walks through the refusals in order and ends with an accepted
 * dialog. Product writes the small data folder that the accounting and ledger dialogs read. Some
 * choices are put straight into the import objects behind the dialogs, and screenshots are saved
 * on the way.
 */
#include "import_ui/dialogs/importdialogs.h"
#include "import_ui/pickers/formpicker.h"

#include "importfixtures.h"

#include "foundation/platform/userprompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

// Records the boxes instead of showing them.
class RecordedPrompts : public UserPrompts {
public:
    // Installs itself as the prompts for its lifetime. The tests declare it before the dialogs, so
    // it is still in place while they are destroyed. The destructor sets null rather than a former
    // handler, so two of these must not overlap.
    RecordedPrompts() { setUserPrompts(this); }
    ~RecordedPrompts() override { setUserPrompts(nullptr); }
    int messageBox(const MessageRequest& r) override
    {
        shown << r.text;
        flags << r.flags;
        // Answers at once, so a click that raises a message returns to the test instead of
        // waiting.
        return id::Ok;
    }
    // Grows over the whole test and is not cleared between steps; the index used in a check is the
    // number of messages raised before it.
    QStringList shown;
    QList<unsigned> flags;
};

void screenshot(QWidget& w, const char* name)
{
    // Events are processed before the grab so that the shown widget is laid out and painted.
    w.show();
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(SCREENS_DIR));
    const QString file = QStringLiteral(SCREENS_DIR "/") + QLatin1String(name) + QStringLiteral(".png");
    // ASSERT leaves only this helper, so a picture that cannot be saved marks the test as failed
    // but lets it continue.
    ASSERT_TRUE(w.grab().save(file)) << file.toStdString();
}

// The pickers search half a second after the last key; a loaded machine
// may take longer, so wait for what the search must give (or 5 s).
template <typename Done>
void waitUntil(Done done)
{
    QElapsedTimer t;
    t.start();
    // Running out of time is not reported here; the caller has to check the condition again
    // afterwards.
    while (!done() && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Two taxpayers, of whom DANE0001 has a PIT-37 for 2013, and one ledger export. The files are
// written before any dialog is built on the folder.
struct Product {
    QTemporaryDir dir;
    // Ends with a slash, because write() and the dialogs are given plain prefixes.
    QString data() const { return dir.path() + u'/'; }
    void write(const QString& rel, const QString& text) const { test::WriteProductFile(data() + rel, text); }
    Product()
    {
        write(QStringLiteral("sPodat.ini"), QStringLiteral("[nazwy]\r\nDANE0001.OBS=Kowalski, Jan\r\nDANE0012.OBS=Nowak Anna\r\n"));
        write(QStringLiteral("DANE0001.OBS/ROK2013/DANEFORM.FRI"),
              QStringLiteral("[spis]\r\nPIT37_19=pit37.dta\r\n[PIT37_19]\r\n5=PIT-37 za 2013\r\n"));
        write(QStringLiteral("TRAMEL/1kowal.DTA"),
              QStringLiteral("[Formularze]\r\nCount=1\r\n[Form_1]\r\nsymbol=PIT5_15\r\ndate=01122014\r\n"
                             "[podatnik]\r\nnazwa=KOWALSKI JAN\r\nident=\"K\",5260001246\r\n"));
    }
};

TEST(ImportDialogs, PreviousEdition)
{
    RecordedPrompts prompts;
    TForm_Import2013 d;
    d.b_Imp->click();
    // value() gives an empty string when no message came, so a missing prompt fails the comparison
    // instead of reading past the list.
    EXPECT_EQ(prompts.shown.value(0),
              QStringLiteral("Aby importować dane z poprzedniego roku\nwybierz plik z danymi programu Zeznik2013!"));
    d.e_FileName->setText(QStringLiteral("/nie/ma/takiego.ZEZNIK2013NG"));
    d.b_Imp->click();
    EXPECT_EQ(prompts.shown.value(1), QStringLiteral("Nie znalazłem pliku /nie/ma/takiego.ZEZNIK2013NG!"));
    // Both refusals must leave the dialog unaccepted, so the user can correct the choice and click
    // again.
    EXPECT_NE(d.result(), QDialog::Accepted);
    // The options follow the settlement type of the open set.
    d.SetTypRozliczenia(trPodatnika);
    EXPECT_FALSE(d.c_DaneZony->isEnabled());
    EXPECT_FALSE(d.l_ZamienDane->isEnabled());
    EXPECT_TRUE(d.c_ZDanychMal->isEnabled());
    // Asking for a new set frees the spouse option that the taxpayer type had switched off, as the
    // type of the open set no longer limits it.
    d.c_NewFormul->setChecked(true);
    EXPECT_TRUE(d.c_DaneZony->isEnabled());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.ZEZNIK2013NG"));
    // The accepted path needs a real old data file behind the name typed in.
    test::WriteOldDataFile(file, {{"PIT37_19", "", {"6=01", "11=\"KOWALSKI\""}}});
    d.e_FileName->setText(file);
    screenshot(d, "import_previous_edition");
    d.b_Imp->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Import().DanePath, file);
}

TEST(ImportDialogs, AccountingReturnAndItsPicker)
{
    RecordedPrompts prompts;
    Product p;
    TForm_Import2013KT d(p.data());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Import danych z 2012 z programu Kantorek ORV"));
    EXPECT_EQ(d.l_FileName->text(), QStringLiteral("Zeznanie za 2013r. z programu Kantorek ORV"));
    d.b_Imp->click();
    EXPECT_EQ(prompts.shown.value(0), QStringLiteral("Wybierz zeznanie za 2013 rok."));
    screenshot(d, "import_accounting_return");

    TForm_PodatFormulList picker(p.data(), 2013, TImport2013KT::OfferedSymbols());
    EXPECT_EQ(picker.l_Podat->count(), 2);
    // Arrow keys in the search edit move the list.
    picker.l_Podat->setCurrentRow(0);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // The key goes to the edit, not to the list: the row moves from 0 to 1 and the search text
    // stays empty.
    QApplication::sendEvent(picker.e_Szukaj1, &down);
    EXPECT_EQ(picker.l_Podat->currentRow(), 1);
    EXPECT_TRUE(picker.e_Szukaj1->text().isEmpty());
    // Clears the row so that the confirmation below meets a filtered list with nothing chosen; one
    // remaining match is not selected by itself.
    picker.l_Podat->setCurrentRow(-1);
    picker.e_Szukaj1->setText(QStringLiteral("0012"));
    waitUntil([&] { return picker.l_Podat->count() == 1; });
    // Must hold before item(0) is used, which is null for an empty list.
    ASSERT_EQ(picker.l_Podat->count(), 1);
    EXPECT_EQ(picker.l_Podat->item(0)->text(), QStringLiteral("0012. Nowak Anna"));
    picker.Confirm();
    EXPECT_EQ(prompts.shown.value(1), QStringLiteral("Nie wybrano podatnika."));
    // DANE0001 is filtered out by the search, so the full list has to be back before it can be
    // preselected.
    picker.e_Szukaj1->clear();
    waitUntil([&] { return picker.l_Podat->count() == 2; });
    picker.Preselect(QStringLiteral("DANE0001.OBS"));
    ASSERT_EQ(picker.l_Formul->count(), 1);
    picker.Confirm();
    // Index 2 counts on from the dialog above, since one recorder serves both windows.
    EXPECT_EQ(prompts.shown.value(2), QStringLiteral("Nie wybrano formularza."));
    picker.l_Formul->setCurrentRow(0);
    screenshot(picker, "accounting_form_picker");
    picker.Confirm();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
}

TEST(ImportDialogs, LedgerExport)
{
    RecordedPrompts prompts;
    Product p;
    TForm_ImportTRAMEL d(p.data());
    ASSERT_EQ(d.Ledger().DataList.size(), 1);
    EXPECT_FALSE(d.e_FileName_mal->isEnabled());
    // The second file is needed for separate or joint settlement. The two boxes exclude each
    // other, and the label follows: husband for separate, spouse for joint.
    d.c_CzyOsobne->click();
    EXPECT_TRUE(d.e_FileName_mal->isEnabled());
    EXPECT_EQ(d.l_FileName->text(), QStringLiteral("Mąż z Fiskon/Tramel"));
    d.c_CzyWspolne->click();
    EXPECT_FALSE(d.c_CzyOsobne->isChecked());
    EXPECT_EQ(d.l_FileName_mal->text(), QStringLiteral("Małżonek z Fiskon/Tramel"));
    d.b_Imp->click();
    EXPECT_EQ(prompts.shown.value(0), QStringLiteral("Wybierz dane do importowania."));
    // Sets the picks directly instead of through a file picker. Giving both persons the same
    // ledger must be refused with an error icon.
    d.Ledger().FFileName = {d.Ledger().GetFileNameByIndex(0), d.Ledger().GetFileNameByIndex(0)};
    d.b_Imp->click();
    EXPECT_EQ(prompts.shown.value(1), QStringLiteral("Dla podatnika i małżonka wybrano te same dane !."));
    // The flags combine several settings, so the icon bits are masked out before the comparison.
    EXPECT_EQ(prompts.flags.value(1) & mb::IconMask, mb::IconError);
    // A joint import with the taxpayer's ledger alone is allowed.
    d.Ledger().FFileName[1].clear();
    d.e_FileName->setText(QStringLiteral("1kowal.DTA - KOWALSKI JAN (nip:5260001246)"));
    screenshot(d, "import_ledger_export");
    d.b_Imp->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.Ledger().CzyWspolne);
}

TEST(ImportDialogs, AccountingPit5)
{
    RecordedPrompts prompts;
    Product p;
    TForm_ImportPIT5zKT d(p.data());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("PIT-36 / 36L na podstawie \"Księgi dochodów\""));
    EXPECT_TRUE(d.e_FileName_mal->isEnabled());
    // One message per click, in the order of the checks. The spouse's November return is asked for
    // only once the spouse's December return is chosen.
    const QStringList expected{"Wybierz PIT-5 podatnika za grudzień.", "Wybierz PIT-5 podatnika za listopad.",
                               "Wybierz PIT-5 małżonka za listopad."};
    d.b_Imp->click();
    // An empty result object is enough here, as these checks look at whether a choice exists.
    d.Pit5().RecPIT5 = std::make_unique<TResultWyborFormularzaKT>();
    d.b_Imp->click();
    d.Pit5().RecPIT5Listopad = std::make_unique<TResultWyborFormularzaKT>();
    d.Pit5().RecPIT5_mal = std::make_unique<TResultWyborFormularzaKT>();
    d.b_Imp->click();
    EXPECT_EQ(prompts.shown, expected);
    screenshot(d, "import_accounting_pit5");
    // Without the spouse's December return nothing more is required, and the fourth click is
    // accepted.
    d.Pit5().RecPIT5_mal.reset();
    d.b_Imp->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

} // namespace
} // namespace orv
