/*
 * Tests how a client of the accounting program is picked and turned into identification lines.
 * TForm_PodatList yields a client with a data variant or an employee, FillTaxpayerPick reads the
 * matching product files into a caption and a DataList, and TFrame_KTDataSelect merges each
 * person's lines into the shared PickedAccountingData under the prefix 1_ or 2_. The last test
 * checks that a product file of excessive size ends in a message.
 */
#include "import_ui/pickers/taxpayerpicker.h"

#include "importfixtures.h"

#include "foundation/platform/scriptedprompts.h"
#include "foundation/platform/userprompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

// DANE0001 has two variants, with data in the second one only. DANE0002 has a single variant and
// an employee whose surname differs from the client's, so a mix-up of sources shows in the
// results.
struct Clients {
    QTemporaryDir dir;
    QString data() const { return dir.path() + u'/'; }
    void write(const QString& rel, const QString& text) const { test::WriteProductFile(data() + rel, text); }
    Clients()
    {
        write(QStringLiteral("sPodat.ini"), QStringLiteral("[nazwy]\r\nDANE0001.OBS=Kowalski, Jan\r\nDANE0002.OBS=Nowak Anna\r\n"));
        write(QStringLiteral("DANE0001.OBS/danest.dta"),
              QStringLiteral("[warianty]\r\n1=domowy\r\n2=firmowy\r\n[wariant-2]\r\nNIP_f=5260001246\r\n"
                             "dataUr=15-04-1944\r\nnazwisko=KOWALSKI\r\n"));
        write(QStringLiteral("DANE0002.OBS/danest.dta"), QStringLiteral("[warianty]\r\n1=jedyny\r\n[wariant-1]\r\nnazwisko=NOWAK\r\n"));
        write(QStringLiteral("DANE0002.OBS/sPra.dta"), QStringLiteral("[nazwy]\r\n7=Zięba Ewa\r\n"));
        write(QStringLiteral("DANE0002.OBS/prac.dta"), QStringLiteral("[prac_7]\r\nnazwisko=ZIĘBA\r\nkodPoczt=00-950\r\n"));
    }
};

TEST(TaxpayerPicker, VariantsAndEmployees)
{
    Clients c;
    TForm_PodatList picker(c.data(), false, false);
    picker.ConfirmTaxpayer();
    picker.Preselect(QStringLiteral("DANE0001.OBS"));
    QString asked;
    // Replaces the variant question. The answer is an index from 0, so 1 picks firmowy, whose id
    // in the file is 2.
    picker.ChooseVariant = [&](const QString& title, const QStringList& items) {
        asked = title + u':' + items.join(u',');
        return 1;
    };
    ASSERT_TRUE(picker.ConfirmTaxpayer());
    EXPECT_EQ(asked, QStringLiteral("Wybierz \"wariant\" danych:domowy,firmowy"));
    EXPECT_EQ(picker.IdWariant, QStringLiteral("2"));
    TResultWyborPodatLubPrac r;
    FillTaxpayerPick(r, c.data(), picker.Client(), picker.ClientText(), {}, {}, picker.IdWariant, picker.NameWariant);
    EXPECT_EQ(r.Caption, QStringLiteral("0001. Kowalski, Jan / firmowy"));
    // The product's keys are translated, NIP_f to nip, and the birth date 15-04-1944 becomes the
    // day count 16177.
    EXPECT_EQ(r.DataList, (QStringList{"nip=5260001246", "data_ur=16177", "nazwisko=KOWALSKI"}));
    // One variant: no question.
    picker.Preselect(QStringLiteral("DANE0002.OBS"));
    // With a single variant the id must be found without asking, so no handler is left in place.
    picker.ChooseVariant = nullptr;
    ASSERT_TRUE(picker.ConfirmTaxpayer());
    EXPECT_EQ(picker.IdWariant, QStringLiteral("1"));
    ASSERT_EQ(picker.l_Prac->count(), 1);
    picker.l_Prac->setCurrentRow(0);
    QDir().mkpath(QStringLiteral(SCREENS_DIR));
    picker.show();
    QApplication::processEvents();
    ASSERT_TRUE(picker.grab().save(QStringLiteral(SCREENS_DIR "/accounting_taxpayer_picker.png")));
    picker.ConfirmEmployee();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    // With an employee id the lines come from that employee's section of prac.dta: ZIĘBA, not the
    // client's NOWAK.
    FillTaxpayerPick(r, c.data(), picker.Client(), picker.ClientText(), picker.EmployeeId, picker.EmployeeName, {}, {});
    EXPECT_EQ(r.Caption, QStringLiteral("0002. Nowak Anna / Zięba Ewa"));
    EXPECT_EQ(r.DataList, (QStringList{"nazwisko=ZIĘBA", "kod_p=00-950"}));
}

TEST(TaxpayerPicker, FrameKeepsEachPersonsLines)
{
    Clients c;
    TFrame_KTDataSelect frame(c.data());
    // A reference, so the pick filled here is the kept one of person 1, and it can be applied
    // again below.
    TResultWyborPodatLubPrac& p1 = KeptPick(1);
    FillTaxpayerPick(p1, c.data(), QStringLiteral("DANE0001.OBS"), QStringLiteral("0001. Kowalski, Jan"), {}, {},
                     QStringLiteral("2"), QStringLiteral("firmowy"));
    frame.Apply(p1, QStringLiteral("1_"));
    TResultWyborPodatLubPrac& p2 = KeptPick(2);
    FillTaxpayerPick(p2, c.data(), QStringLiteral("DANE0002.OBS"), QStringLiteral("0002. Nowak Anna"), {}, {},
                     QStringLiteral("1"), {});
    frame.Apply(p2, QStringLiteral("2_"));
    // Picking the taxpayer again replaces only the taxpayer's lines.
    frame.Apply(p1, QStringLiteral("1_"));
    // Applying a person removes the lines with that prefix and adds the new ones at the end. The
    // taxpayer's lines therefore follow the spouse's after the second Apply, without duplicates.
    // The frame also renames nip to NIP_PESEL.
    EXPECT_EQ(PickedAccountingData(), (QStringList{"2_nazwisko=NOWAK", "1_nazwisko=KOWALSKI", "1_data_ur=16177",
                                                   "1_NIP_PESEL=5260001246"}));
    EXPECT_EQ(frame.l_p->text(), QStringLiteral("0001. Kowalski, Jan / firmowy"));
    // isHidden() tells whether the button itself was hidden; isVisible() would be false here in
    // any case, as the frame is not shown yet.
    EXPECT_FALSE(frame.b_Clear1->isHidden());
    frame.show();
    QApplication::processEvents();
    ASSERT_TRUE(frame.grab().save(QStringLiteral(SCREENS_DIR "/accounting_data_frame.png")));
    frame.Clear(1);
    EXPECT_EQ(PickedAccountingData(), QStringList{"2_nazwisko=NOWAK"});
    EXPECT_TRUE(frame.l_p->text().isEmpty());
    EXPECT_TRUE(frame.b_Clear1->isHidden());
    // The picked lines live outside the frame, so the spouse's are removed too before the next
    // test.
    frame.Clear(2);
}

} // namespace
} // namespace orv

namespace orv {
namespace {

// A product file far too large to be one (sparse: no disk is filled) is
// told to the user where the picker reads it; nothing escapes its handlers.
TEST(TaxpayerPicker, AnOversizedProductFileIsToldAndListsNothing)
{
    Clients c;
    // ReadWrite keeps the existing text and resize only extends the file to 65 MiB, so its size is
    // the thing that changes.
    const auto inflate = [&](const char* rel) {
        QFile f(c.data() + QString::fromLatin1(rel));
        return f.open(QIODevice::ReadWrite) && f.resize(65LL * 1024 * 1024);
    };
    ASSERT_TRUE(inflate("DANE0001.OBS/danest.dta"));
    // Declared before the pickers, whose constructor may already raise a message.
    ScriptedPrompts prompts;
    {
        TForm_PodatList picker(c.data(), false, false);
        // The client list comes from sPodat.ini, which is still small; the failure appears when
        // the variants of DANE0001 are read.
        ASSERT_EQ(picker.l_Podat->count(), 2);
        picker.Preselect(QStringLiteral("DANE0001.OBS"));
        EXPECT_FALSE(picker.ConfirmTaxpayer());
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_TRUE(prompts.shown[0].text.startsWith(QStringLiteral("Nie udało się odczytać danych programu Kantorek ORV")));
        EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("jest zbyt duży")));
        // The other client is still read.
        picker.Preselect(QStringLiteral("DANE0002.OBS"));
        EXPECT_TRUE(picker.ConfirmTaxpayer());
    }
    ASSERT_TRUE(inflate("sPodat.ini"));
    TForm_PodatList picker(c.data(), false, false);
    EXPECT_EQ(picker.l_Podat->count(), 0);
    // The count runs on from the first picker: this constructor adds exactly one message and
    // leaves an empty list.
    EXPECT_EQ(prompts.shown.size(), 2);
}

} // namespace
} // namespace orv
