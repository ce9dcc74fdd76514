/*
 * Checks the adding machine first through the functions that read, sum, store and print its rows,
 * then through the dialog that edits them for one currency box. Grid cells become rows of a
 * description and an amount, and these become a single addends text of "amount=description" items
 * kept on the box. SetField must come before any typing, since it fills the grid; Zapamietaj
 * writes the text back. ScriptedPrompts records the dialog's questions and gives the queued
 * answers. When the window opens the machine, it gets back the sum, or nothing.
 */
#include "docwindow_ui/dialogs/addergrid.h"
#include "docwindow_ui/dialogs/htmlpage.h"

#include "formmodel/boxes/formulfield.h"
#include "foundation/platform/scriptedprompts.h"

#include "editingwindow.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Expected amounts are built from text with a decimal point, not from a double, so the comparison
// is exact.
Currency zl(const char* text)
{
    Currency c;
    EXPECT_TRUE(tryStrToCurr(QString::fromLatin1(text), c, QLatin1Char('.'))) << text;
    return c;
}

TEST(AdderAmounts, ReadTypedAmountsExactly)
{
    struct Case {
        const char* typed;
        const char* expected;  // nullptr: does not convert
    };
    // Comma and point both mark decimals, spaces and no-break spaces are ignored, and a blank text
    // counts as 0. The literal with the no-break space is split in two because a hex escape takes
    // in every hex digit after it: the zeros would otherwise become part of the character.
    const Case cases[] = {
        {"1 234,50", "1234.50"}, {"1\xC2\xA0" "000", "1000"}, {"", "0"},  {"  ", "0"},
        {"-12,3", "-12.3"},      {"0.1", "0.1"},             {"1,2,3", nullptr}, {"12zł", nullptr},
    };
    for (const Case& c : cases) {
        // An empty result means "does not convert" and is kept apart from 0, which is what an
        // empty cell gives.
        const auto got = ParseAdderAmount(QString::fromUtf8(c.typed));
        if (!c.expected)
            EXPECT_FALSE(got.has_value()) << c.typed;
        else
            EXPECT_EQ(got, zl(c.expected)) << c.typed;
    }
    // Ten times 0,10 is exactly 1,00.
    QVector<TAdderRow> rows(10, TAdderRow{QString(), QStringLiteral("0,10")});
    // A row whose amount does not convert is left out of the sum, which stays at 1.
    rows.append({QStringLiteral("zły"), QStringLiteral("1,2,3")});
    EXPECT_EQ(AdderSum(rows), zl("1"));
    // Thousands are parted by no-break spaces, so an amount does not wrap, and the missing
    // decimals are filled up: .5 becomes ",50".
    EXPECT_EQ(AdderAmountText(zl("-1234567.5"), 2), QStringLiteral("-1\u00A0234\u00A0567,50"));
}

TEST(AdderAddends, KeepRowsWithADescriptionAndDropEmptyOnes)
{
    // The first description holds a comma and quotes, the very characters that part and enclose
    // items in the addends text. They have to survive the trip there and back.
    const QVector<TAdderRow> rows = {{QStringLiteral("czynsz, \"maj\""), QStringLiteral("1 200,00")},
                                     {QString(), QString()},
                                     {QStringLiteral("bez kwoty"), QString()},
                                     {QStringLiteral("a=b"), QStringLiteral("5")}};
    const QString text = RowsToAddends(rows);
    const QVector<TAdderRow> back = AddendsToRows(text);
    // Only the row with both cells empty is dropped, so later rows move up: rows[2] comes back as
    // back[1]. A description without an amount is kept.
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0].Opis, rows[0].Opis);
    EXPECT_EQ(back[0].Kwota, QStringLiteral("1 200,00"));
    EXPECT_EQ(back[1].Opis, QStringLiteral("bez kwoty"));
    EXPECT_TRUE(back[1].Kwota.isEmpty());
    // The description is everything after the first "=".
    EXPECT_EQ(back[2].Opis, QStringLiteral("a=b"));
    // 1 200,00 and 5, with the row without an amount counted as 0.
    EXPECT_EQ(AdderSum(back), zl("1205"));
}

TEST(AdderPrintout, EscapesWhatTheUserTyped)
{
    const QVector<TAdderRow> rows = {{QStringLiteral("<script>x</script> & co"), QStringLiteral("10")},
                                     {QString(), QString()},
                                     {QStringLiteral("b"), QStringLiteral("-2,5")}};
    // The sum is handed over as finished text and not worked out from the rows. Of the path only
    // the bare file name is printed, without folder and extension.
    const QString html =
        AdderPrintPage(rows, QStringLiteral("/home/jan/<zeznanie>.AFDoc"), QStringLiteral("45"), QStringLiteral("7,50"), 2);
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;x&lt;/script&gt; &amp; co")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>\"&lt;zeznanie&gt;\"<br>poz. 45</p>")));
    // Row numbers stay those of the grid; the empty row is left out.
    EXPECT_TRUE(html.contains(QStringLiteral(">3</td><td>b</td><td align=\"right\">-2,50</td>")));
    EXPECT_FALSE(html.contains(QStringLiteral(">2</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Suma: 7,50</td>")));
}

class AdderWindow : public orv::test::EditingWindow {
protected:
    void SetUp() override
    {
        EditingWindow::SetUp();
        for (const auto& box : doc->FieldList) {
            // Takes the first currency box that can be edited and is not hidden; a box closed to
            // editing would open the machine read-only.
            if (box->DataType() == dt_Currency && !box->NoEdit() && !box->Hidden) {
                f = box.get();
                break;
            }
        }
        ASSERT_TRUE(f);
    }
    // The machine for the box, shown.
    std::unique_ptr<TForm_AdderGrid> open()
    {
        // The dialog has the window as its Qt parent but belongs to the returned pointer. Deleting
        // it first takes it off the parent's list, so it must go before the window does.
        auto g = std::make_unique<TForm_AdderGrid>(window.get());
        g->SetField(f);
        g->show();
        return g;
    }
    void typeCell(TForm_AdderGrid& g, int row, int col, const QString& text)
    {
        // Column 1 is the description and column 2 the amount. Setting the text raises the table's
        // change signal, as typing would.
        g.tabela->item(row, col)->setText(text);
    }

    TFormulField* f = nullptr;
};

TEST_F(AdderWindow, StoresChangedAddendsAndLeavesAnUnchangedBoxAlone)
{
    f->SetAddendsString(QStringLiteral("\"100,00=pensja\",\"=bez kwoty\""));
    // Read back from the box rather than reusing the literal, so the comparison holds whatever
    // form the box keeps the text in.
    const QString before = f->AddendsString();
    {
        TForm_AdderGrid g(window.get());
        g.SetField(f);
        EXPECT_TRUE(g.windowTitle().startsWith(QStringLiteral("Sumator kwot dla pola ")));
        EXPECT_EQ(g.Suma(), zl("100"));
        // With nothing changed, storing ends as a rejection, which tells the caller that there is
        // nothing to write.
        g.Zapamietaj();
        EXPECT_EQ(g.result(), QDialog::Rejected);
        EXPECT_EQ(f->AddendsString(), before);
    }
    TForm_AdderGrid g(window.get());
    g.SetField(f);
    g.SetFormulName(QStringLiteral("PIT-37 z: /tmp/zeznanie.AFDoc"));
    // Rows 0 and 1 already hold the loaded addends, so the new ones start at row 2.
    typeCell(g, 2, 1, QStringLiteral("premia <b>"));
    typeCell(g, 2, 2, QStringLiteral("1 234,56"));
    typeCell(g, 3, 1, QStringLiteral("zwrot"));
    typeCell(g, 3, 2, QStringLiteral("-34,56"));
    // 100 + 0 + 1234.56 - 34.56 = 1300. The sum follows the cells at once, before anything is
    // stored.
    EXPECT_EQ(g.Suma(), zl("1300"));
    EXPECT_EQ(g.l_suma->text(), QStringLiteral("1\u00A0300,00"));
    g.resize(560, 380);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    orv::test::Screenshot(&g, QStringLiteral("adding_machine"));
    g.Zapamietaj();
    EXPECT_EQ(g.result(), QDialog::Accepted);
    // Amounts are stored as they were typed, with the plain space in "1 234,56", and not as
    // AdderAmountText would show them.
    EXPECT_EQ(f->AddendsString(),
              QStringLiteral("\"100,00=pensja\",\"=bez kwoty\",\"1 234,56=premia <b>\",\"-34,56=zwrot\""));
}

TEST_F(AdderWindow, RefusesAnAmountThatDoesNotConvert)
{
    ScriptedPrompts prompts;
    auto owned = open();
    TForm_AdderGrid& g = *owned;
    typeCell(g, 0, 2, QStringLiteral("1,2,3"));
    g.tabela->setCurrentCell(0, 2);
    // The bad amount stops the storing: one message is shown, the dialog stays open and the box
    // gets nothing.
    g.Zapamietaj();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Kwota: 1,2,3 jest nieprawidłowa. Należy poprawić lub usunąć !"));
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("UWAGA !"));
    EXPECT_TRUE(g.isVisible());
    EXPECT_TRUE(f->AddendsString().isEmpty());

    // Leaving the cell is refused the same way.
    g.tabela->setCurrentCell(1, 1);
    QApplication::processEvents();
    EXPECT_EQ(prompts.shown.size(), 2);
    // The cursor is set back to the bad cell after the move has already happened, hence the
    // waiting instead of a direct check.
    EXPECT_TRUE(orv::test::WaitFor([&] { return g.tabela->currentRow() == 0 && g.tabela->currentColumn() == 2; }));
}

TEST_F(AdderWindow, AsksBeforeDroppingChangesAndPrintsWhenReadOnly)
{
    ScriptedPrompts prompts;
    {
        auto owned = open();
        TForm_AdderGrid& g = *owned;
        typeCell(g, 0, 2, QStringLiteral("5"));
        // The answer has to be queued before reject(), which asks at once. Cancel keeps the dialog
        // open; No closes it and drops the change.
        prompts.answer(id::Cancel);
        g.reject();
        EXPECT_TRUE(g.isVisible());
        prompts.answer(id::No);
        g.reject();
        EXPECT_FALSE(g.isVisible());
        EXPECT_TRUE(f->AddendsString().isEmpty());
        EXPECT_EQ(prompts.shown.last().text, QStringLiteral("Czy zapamiętać wprowadzone zmiany ?"));
    }
    // An item without a comma or quotes in it needs no enclosing quotes.
    f->SetAddendsString(QStringLiteral("7=a"));
    TForm_AdderGrid g(window.get());
    g.SetField(f);
    g.SetReadOnly(true);
    EXPECT_FALSE(g.b_zeruj->isEnabled());
    EXPECT_EQ(g.tabela->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Called directly, past the disabled button: the method itself has to respect read-only, so
    // the sum stays at 7.
    g.Wyczysc();
    EXPECT_EQ(g.Suma(), zl("7"));
    QString printed;
    SetHtmlPageHost([&printed](QWidget*, const QString&, const QString& html, bool) { printed = html; });
    g.Drukuj();
    // The host holds a reference to a local variable, so it must be taken away before the test
    // ends.
    SetHtmlPageHost(nullptr);
    EXPECT_TRUE(printed.contains(QStringLiteral("Suma: 7,00")));
}

TEST_F(AdderWindow, OpenedByTheWindowGivesTheSumToWrite)
{
    // ExecAdder does not return until the dialog is closed. The timer is set beforehand and fires
    // inside the dialog's own event loop, where it fills the cells and closes it.
    QTimer::singleShot(0, [] {
        auto* g = dynamic_cast<TForm_AdderGrid*>(QApplication::activeModalWidget());
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->b_zeruj->isEnabled());
        g->tabela->item(0, 2)->setText(QStringLiteral("12,5"));
        g->tabela->item(1, 2)->setText(QStringLiteral("0,25"));
        g->Zapamietaj();
    });
    EXPECT_EQ(ExecAdder(window.get(), editor(), f, QStringLiteral("PIT-37"), QStringLiteral("zeznanie"), false),
              zl("12.75"));

    // A box the module computes opens read-only: nothing to store.
    f->NoCalc = true;
    QTimer::singleShot(0, [] {
        auto* g = dynamic_cast<TForm_AdderGrid*>(QApplication::activeModalWidget());
        ASSERT_TRUE(g);
        EXPECT_FALSE(g->b_zeruj->isEnabled());
        g->Zapamietaj();
    });
    // An empty result differs from a sum of 0: the caller must leave the box as it is. Zapamietaj
    // still closes the dialog, which lets the call return.
    EXPECT_FALSE(ExecAdder(window.get(), editor(), f, QStringLiteral("PIT-37"), QStringLiteral("zeznanie"), false));
    f->NoCalc = false;
}

} // namespace
