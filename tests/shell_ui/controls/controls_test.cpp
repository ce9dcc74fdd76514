// The small controls: the checked combo box's comma list, the spin float
// edit's keys, clipboard and button, the list chooser's search and
// placement, the dotted line and the HTML label's markup.
#include "shell_ui/controls/checkedcombo.h"
#include "shell_ui/controls/listchooser.h"
#include "shell_ui/controls/smallcontrols.h"
#include "shell_ui/controls/spinfloatedit.h"

#include "foundation/platform/scriptedprompts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(CheckedComboBox, TextListsTheCheckedItemsInTheOrderChecked)
{
    TCheckedComboBox c;
    int changes = 0;
    c.OnChange = [&changes] { ++changes; };
    c.SetItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // Checking 2, 0, 1 gives "C,A,B": each newly checked item goes to the end of the text,
    // whatever its place in the list.
    c.SetChecked(2, true);
    c.SetChecked(0, true);
    c.SetChecked(1, true);
    EXPECT_EQ(c.Text(), QStringLiteral("C,A,B"));
    c.SetChecked(2, false);
    EXPECT_EQ(c.Text(), QStringLiteral("A,B"));
    c.SetChecked(1, false);
    // Item C led the text before it was unchecked; checked again, it comes after A, so its old
    // place is not remembered.
    c.SetChecked(2, true);
    EXPECT_EQ(c.Text(), QStringLiteral("A,C"));
    EXPECT_EQ(c.CheckedCount(), 2);
    c.QuoteStyle = TCHBQuoteStyle::qsSingle;
    EXPECT_EQ(c.GetText(), QStringLiteral("'A','C'"));
    c.QuoteStyle = TCHBQuoteStyle::qsDouble;
    EXPECT_EQ(c.GetText(), QStringLiteral("\"A\",\"C\""));
    const int before = changes;
    // Index 7 is outside the three items and is ignored; item 0 is already checked. Neither call
    // may raise OnChange.
    c.SetChecked(7, true);
    c.SetChecked(0, true);
    EXPECT_EQ(changes, before) << "no change, no event";
    EXPECT_FALSE(c.GetChecked(7));
    // Checking all rebuilds the text in list order: "A,C" becomes "A,B,C", not "A,C,B".
    c.SetCheckedAll();
    EXPECT_EQ(c.Text(), QStringLiteral("A,B,C"));
    EXPECT_EQ(c.CheckedCount(), 3);
    c.SetUnCheckedAll();
    EXPECT_EQ(c.Text(), QString());
    // Quotes go around items, so an empty selection gives an empty string and not a pair of
    // quotes.
    c.QuoteStyle = TCHBQuoteStyle::qsSingle;
    EXPECT_EQ(c.GetText(), QString());
}

TEST(CheckedComboBox, ClickingInTheListChecksAndAFullListRefusesWithAMessage)
{
    TCheckedComboBox c;
    QStringList said;
    c.OnNoRoom = [&said](const QString& t) { said << t; };
    const QString big(1200, QLatin1Char('x'));
    // The second item is 61 characters long. Added to the first it would make 1200 + 1 + 61 = 1262
    // with the comma, which is refused; the third makes 1200 + 1 + 1 = 1202, which fits.
    c.SetItems({big, QStringLiteral("y") + QString(60, QLatin1Char('y')), QStringLiteral("z")});
    c.ListBox()->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(c.Text(), big);
    c.ListBox()->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(said, QStringList{QStringLiteral("Brak miejsca na więcej zaznaczeń.")});
    EXPECT_EQ(c.Text(), big) << "the text stays as it was";
    EXPECT_TRUE(c.GetChecked(1)) << "the item stays checked in the list";
    c.ListBox()->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(c.Text(), big + QStringLiteral(",z"));
    // The list now has three ticks, but the count follows the text, which holds two items. List
    // and text may differ after a refusal.
    EXPECT_EQ(c.CheckedCount(), 2);
    c.ListBox()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(c.CheckedCount(), 2) << "removing what the text never held changes nothing";
    c.SetItems({QStringLiteral("q")});
    EXPECT_EQ(c.Text(), QString()) << "new items clear the text";
}

TEST(CheckedComboBox, DropDownLinesStayWithinSixToFifty)
{
    TORVCheckedComboBox c;
    EXPECT_EQ(c.CapSelectAll(), QStringLiteral("&Zaznacz wszystko"));
    // A count above the range is not cut to 50: after asking for 60 the value is 6, just as after
    // asking for 5.
    c.SetDropDownLines(60);
    EXPECT_EQ(c.DropDownLines(), 6);
    c.SetDropDownLines(5);
    EXPECT_EQ(c.DropDownLines(), 6);
    c.SetDropDownLines(12);
    EXPECT_EQ(c.DropDownLines(), 12);
    QStringList items;
    for (int i = 0; i < 40; ++i)
        items << QString::number(i);
    c.SetItems(items);
    c.SetColumns(3);
    // 40 items in 3 columns need 14 rows, 13 full ones and one with a single item; this wins over
    // the 12 lines set above.
    EXPECT_EQ(c.EffectiveDropDownLines(), 14);
    c.setEnabled(false);
    EXPECT_FALSE(c.Edit()->isEnabled());
}

struct NumberCase {
    const char* text;
    double value;
    const char* error; // empty: converts
};

TEST(SpinFloatEdit, NumberPartConvertsOrNamesItself)
{
    // Empty text counts as 0 and is no error. The thousands separator drops out, so "1 234,5"
    // gives 1234.5, while a second comma, a trailing minus or a letter makes the whole text fail,
    // with the text quoted in the message.
    const NumberCase cases[] = {
        {"", 0, ""},          {"12,5", 12.5, ""},     {"-3", -3, ""},     {"+7,25", 7.25, ""},
        {"1 234,5", 1234.5, ""}, {"1,2,3", 0, "'1,2,3' nie jest dozwoloną liczbą"},
        {"1-", 0, "'1-' nie jest dozwoloną liczbą"}, {"1a2", 0, "'1a2' nie jest dozwoloną liczbą"},
    };
    for (const NumberCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // A non-empty error means the call has to throw; returning normally is reported as a
        // failure.
        if (*c.error) {
            try {
                SpinTextToValue(text, u',', u' ');
                ADD_FAILURE() << c.text << " converted";
            } catch (const TSpinConvertError& e) {
                EXPECT_EQ(QString::fromStdString(e.what()), QString::fromUtf8(c.error));
            }
        } else {
            EXPECT_DOUBLE_EQ(SpinTextToValue(text, u',', u' '), c.value) << c.text;
        }
    }
}

// Positions count from 0 in the nine characters of the starting text: the prefix takes 0 and 1,
// the number 2 to 6 with its point at 4, and the suffix 7 and 8. A cursor at 7 therefore stands
// right after the number.
struct KeyCase {
    const char* name;
    int selStart, selLength; // in "x 12.50 %"
    char key;                // or, when 0, qtKey
    const char* text;        // after the key
    int qtKey = 0;
};

TEST(SpinFloatEdit, KeysKeepTheNumberWhole)
{
    // A typed point replaces the old one: at position 6, between 5 and 0, "12.50" turns into
    // "125.0". A comma counts as the separator too and comes out as a point. A selection is cut
    // down to the number, so 9 typed over positions 5 to 8 replaces only "50" and leaves " %".
    const KeyCase cases[] = {
        {"point_after_5_moves_the_separator", 6, 0, '.', "x 125.0 %"},
        {"point_right_after_the_old_one_puts_it_back", 5, 0, '.', "x 12.50 %"},
        {"comma_over_the_selected_separator", 4, 1, ',', "x 12.50 %"},
        {"digit_in_the_prefix_is_refused", 1, 0, '7', "x 12.50 %"},
        {"digit_in_the_suffix_is_refused", 8, 0, '7', "x 12.50 %"},
        {"letter_is_refused", 3, 0, 'a', "x 12.50 %"},
        {"sign_at_the_start", 2, 0, '-', "x -12.50 %"},
        {"sign_inside_is_refused", 3, 0, '-', "x 12.50 %"},
        {"digit_over_a_selection_reaching_the_suffix", 5, 4, '9', "x 12.9 %"},
        {"backspace_right_after_the_prefix_is_refused", 2, 0, 0, "x 12.50 %", Qt::Key_Backspace},
        {"backspace_in_the_number", 4, 0, 0, "x 1.50 %", Qt::Key_Backspace},
        {"delete_before_the_suffix_is_refused", 7, 0, 0, "x 12.50 %", Qt::Key_Delete},
        {"delete_of_a_selection_keeps_prefix_and_suffix", 0, 9, 0, "x  %", Qt::Key_Delete},
        {"enter_rewrites_the_value", 2, 0, 0, "x 12.50 %", Qt::Key_Return},
    };
    for (const KeyCase& c : cases) {
        TSpinFloatEdit e;
        e.DecimalSeparator = u'.';
        e.SetPrefix(QStringLiteral("x "));
        e.SetSuffix(QStringLiteral(" %"));
        e.SetValue(12.5);
        e.show();
        e.Edit()->setFocus();
        QApplication::processEvents();
        // Stops at once if the starting text is wrong, since all positions in the table depend on
        // it.
        ASSERT_EQ(e.Text(), QStringLiteral("x 12.50 %"));
        // A length of 0 means a bare cursor, not an empty selection.
        if (c.selLength)
            e.Edit()->setSelection(c.selStart, c.selLength);
        else
            e.Edit()->setCursorPosition(c.selStart);
        if (c.key)
            QTest::keyClick(e.Edit(), c.key);
        else
            QTest::keyClick(e.Edit(), Qt::Key(c.qtKey));
        EXPECT_EQ(e.Text(), QString::fromLatin1(c.text)) << c.name;
    }
}

TEST(SpinFloatEdit, BoundsHoldTheButtonsButNotTyping)
{
    TSpinFloatEdit e;
    // The value starts at 0, below the new minimum, so it is lifted to 1.
    e.SetMin(1);
    e.SetMax(10);
    EXPECT_EQ(e.Value(), 1) << "raising Min lifts the value";
    e.DoIncrement(-1);
    EXPECT_EQ(e.Value(), 1);
    // A step past the maximum is not refused but stops at the bound: 1 + 25 gives 10.
    e.DoIncrement(25);
    EXPECT_EQ(e.Value(), 10);
    e.Edit()->setText(QStringLiteral("20"));
    EXPECT_EQ(e.Value(), 20) << "a typed value is not held within the bounds";
    e.SetThousandSep(true);
    // SetValue goes past the maximum of 10 as well. The groups are split by a no-break space, so a
    // comparison with ordinary blanks would fail.
    e.SetValue(1234567.5);
    EXPECT_EQ(e.Text(), QStringLiteral("1\u00A0234\u00A0567,50"));
}

TEST(SpinFloatEdit, PasteKeepsTheCharactersThatStillConvert)
{
    TSpinFloatEdit e;
    e.Edit()->setText(QString());
    // The letter would spoil the number and is dropped; the digits on both sides stay and join to
    // "12".
    QApplication::clipboard()->setText(QStringLiteral("1a2"));
    e.PasteFromClipboard();
    EXPECT_EQ(e.Text(), QStringLiteral("12"));
    EXPECT_EQ(e.Value(), 12);
    e.Edit()->selectAll();
    // Cutting everything leaves an empty field, which reads as 0.
    e.CutToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12"));
    EXPECT_EQ(e.Value(), 0);
}

TEST(SpinFloatEdit, HoldingPlusStepsOnceThenRepeatsByTheLargeStep)
{
    TSpinFloatEdit e;
    e.resize(60, 22);
    e.RepeatStartTime = 120;
    e.RepeatTime = 40;
    e.show();
    QApplication::processEvents();
    TSFEButton* b = e.Button();
    const QPoint plus = b->FPlusRect.center();
    // The button is pressed and not released, so the steps after the first come from the repeat
    // timing alone.
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, plus);
    EXPECT_EQ(e.Value(), 1);
    EXPECT_EQ(e.PressState(), TSpinButtonPressState::sbps_Plus);
    // Tests for 11 or more, not for an exact value, because several repeats may pass between two
    // looks.
    QTRY_VERIFY_WITH_TIMEOUT(e.Value() >= 11, 3000);
    EXPECT_EQ(e.PressState(), TSpinButtonPressState::sbps_PlusPressed);
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, plus);
    const double held = e.Value();
    // 150 ms is longer than both repeat times set above, so a repeat still running after the
    // release would change the value.
    QTest::qWait(150);
    EXPECT_EQ(e.Value(), held);
    EXPECT_EQ(e.PressState(), TSpinButtonPressState::sbps_None);
}

TEST(ListChooser, SearchIgnoresCaseBlanksAndPunctuation)
{
    const QStringList lines = {QStringLiteral("Nowak-Kowalska Anna"), QStringLiteral("KOWALSKI Jan"),
                               QStringLiteral("Wiśniewski P. Kowal"), QStringLiteral("Zieliński, Adam")};
    // The text is found anywhere in a line, not just at its start, and the result holds indexes
    // into the original list.
    EXPECT_EQ(FilterListLines(lines, QStringLiteral("kowal")), (QVector<int>{0, 1, 2}));
    // Blanks and punctuation drop out on both sides: "pkow" is found across "P. Kowal".
    EXPECT_EQ(FilterListLines(lines, QStringLiteral("p kow")), (QVector<int>{2}));
    EXPECT_EQ(FilterListLines(lines, QStringLiteral("ński adam")), (QVector<int>{3}));
    // Nothing is left of this search text, and an empty search keeps every line.
    EXPECT_EQ(FilterListLines(lines, QStringLiteral(" ., /`\"")), (QVector<int>{0, 1, 2, 3}));
}

TEST(ListChooser, ReturnsTheCallersIndexOfTheChosenLine)
{
    const QStringList lines = {QStringLiteral("Nowak Anna"), QStringLiteral("Kowalski Jan"),
                               QStringLiteral("Zieliński Adam"), QStringLiteral("Kowalczyk Ewa")};
    // RunListChooser is a shared hook through which the dialog is run; replacing it lets the test
    // work the dialog without a modal loop.
    RunListChooser = [](TForm_UniversalListBox& f) {
        f.e_Szukaj->setText(QStringLiteral("kowal"));
        f.Filter();
        EXPECT_EQ(f.ListBox->count(), 2);
        f.SetSelectIndex(1);
        QTest::keyClick(f.e_Szukaj, Qt::Key_Return);
        return f.result();
    };
    QString text;
    EXPECT_EQ(SelectFromListText(QStringLiteral("Wybór"), &lines, text), 3);
    EXPECT_EQ(text, QStringLiteral("Kowalczyk Ewa"));

    RunListChooser = [](TForm_UniversalListBox& f) {
        QTest::keyClick(f.e_Szukaj, Qt::Key_Return);
        return f.result();
    };
    // Arrows in the search field move in the list; Enter takes the line.
    RunListChooser = [](TForm_UniversalListBox& f) {
        QTest::keyClick(f.e_Szukaj, Qt::Key_Return);
        EXPECT_EQ(f.result(), QDialog::Rejected) << "nothing selected";
        // Down moves from row 0 to row 1, and with no filter set row 1 is also the caller's index
        // 1.
        f.ListBox->setCurrentRow(0);
        QTest::keyClick(f.e_Szukaj, Qt::Key_Down);
        QTest::keyClick(f.e_Szukaj, Qt::Key_Return);
        return f.result();
    };
    EXPECT_EQ(SelectFromListText(QStringLiteral("Wybór"), &lines, text), 1);
    EXPECT_EQ(text, QStringLiteral("Kowalski Jan"));
    RunListChooser = [](TForm_UniversalListBox& f) {
        QTest::keyClick(f.e_Szukaj, Qt::Key_Return);
        return f.result();
    };
    // With no line chosen the text is cleared too, so the name left by the previous call does not
    // survive.
    EXPECT_EQ(SelectFromListText(QStringLiteral("Wybór"), &lines, text), -1);
    EXPECT_EQ(text, QString());
    EXPECT_EQ(SelectFromList(QStringLiteral("Wybór"), nullptr), -1);

    QLineEdit anchor;
    anchor.show();
    RunListChooser = [](TForm_UniversalListBox& f) {
        EXPECT_EQ(f.SelectIndex(), -1) << "a start beyond the list selects nothing";
        f.BitBtn2->click();
        return f.result();
    };
    // The list has four lines, so the start index 9 points at none of them.
    EXPECT_EQ(SelectFromListUnder(&anchor, QStringLiteral("Wybór"), &lines, 9), -1);
    // The hook outlives this test. Without this line later choosers would still run the lambda
    // above instead of the dialog.
    RunListChooser = [](TForm_UniversalListBox& f) { return f.exec(); };
}

TEST(ListChooser, WindowStaysInsideTheWorkArea)
{
    const QRect work(0, 0, 1000, 700);
    const QSize size(428, 285);
    EXPECT_EQ(PlaceAtCursor(QPoint(100, 100), size, QPoint(150, 110), work), QPoint(100, 100));
    // Too wide to the right, so x becomes 1000 - 428 = 572. Too low as well, so the window goes
    // above the cursor instead of being pushed up to the edge: 610 - 285 = 325.
    EXPECT_EQ(PlaceAtCursor(QPoint(900, 600), size, QPoint(950, 610), work), QPoint(572, 325));
    EXPECT_EQ(PlaceAtCursor(QPoint(-30, -10), size, QPoint(20, 0), work), QPoint(0, 0));
    // The point is the control's lower left corner. There is no room below 650, so the window ends
    // at the control's top: 650 - 24 - 285 = 341.
    EXPECT_EQ(PlaceUnderControl(QPoint(100, 650), 24, size, work), QPoint(100, 341)) << "above the control";
    EXPECT_EQ(PlaceUnderControl(QPoint(800, 100), 24, size, work), QPoint(572, 100));
}

TEST(AdvLine, WidePatternedLinesAreDottedEveryFivePenWidths)
{
    TAdvLineWidget l;
    l.resize(200, 120);
    l.PenStyle = Qt::DashLine;
    l.PenWidth = 4;
    // The ends lie half a pen width inside the widget: with pen 4 in 200 by 120 they are 2 from
    // the left and top, and 200 - 1 - 2 = 197 and 120 - 1 - 2 = 117 on the far side.
    const QVector<QPoint> all4 = LinePoints(QPoint(2, 2), QPoint(197, 117));
    const QVector<QPoint> dots4 = l.Dots();
    // One dot for every 5 * 4 = 20 points, rounded up because the first point always gets one. Pen
    // 2 below halves the step to 10.
    ASSERT_EQ(dots4.size(), (all4.size() + 19) / 20);
    EXPECT_EQ(dots4[1], all4[20]);
    l.PenWidth = 2;
    const QVector<QPoint> dots2 = l.Dots();
    EXPECT_EQ(dots2[1], LinePoints(QPoint(1, 1), QPoint(198, 118))[10]);
    l.PenStyle = Qt::SolidLine;
    EXPECT_TRUE(l.Dots().isEmpty());
    // Mirrors the line, which then runs from the upper right to the lower left.
    l.SetOdbicie(true);
    EXPECT_EQ(l.Ends(), qMakePair(QPoint(198, 1), QPoint(1, 118)));
    // The pen fills the height of 120, so the line runs level at half of it, and its end is drawn
    // in by the pen width: 200 - 120 = 80.
    l.PenWidth = 120;
    EXPECT_EQ(l.Ends(), qMakePair(QPoint(0, 60), QPoint(80, 60))) << "as high as the pen: horizontal";
}

TEST(HTLabel, MarkupColoursAreBlueGreenRedAndBreaksBecomeLines)
{
    // The colour bytes come in the order blue, green, red, so $FF0000 is full blue and turns into
    // #0000FF. The CR and LF pair makes one break, not two.
    EXPECT_EQ(HTLabelToRichText(QStringLiteral("<font color=\"$FF0000\">a</font>\r\nb")),
              QStringLiteral("<font color=\"#0000FF\">a</font><br>b"));
    // A "<" that opens no tag is escaped, while real tags pass through unchanged.
    EXPECT_EQ(HTLabelToRichText(QStringLiteral("<- Ile <b>PIT/O</b> <<")), QStringLiteral("&lt;- Ile <b>PIT/O</b> &lt;&lt;"));
    TORVHTLabel l(QStringLiteral("<a href=\"cmd:x\">x</a>"));
    QString clicked;
    l.OnHyperLinkClick = [&clicked](const QString& link) { clicked = link; };
    // The signal is raised directly, so this checks the hand-over to the callback without a mouse
    // click.
    emit l.linkActivated(QStringLiteral("cmd:x"));
    EXPECT_EQ(clicked, QStringLiteral("cmd:x"));
}

TEST(SmallControls, LookFinishedOnScreen)
{
    QWidget w;
    w.resize(420, 160);
    // The child controls belong to w and go with it, so nothing is deleted by hand.
    auto* combo = new TORVCheckedComboBox(&w);
    combo->setGeometry(10, 10, 200, 24);
    combo->SetItems({QStringLiteral("Tło"), QStringLiteral("Dane"), QStringLiteral("Wydruk kontrolny")});
    combo->SetChecked(1, true);
    combo->SetChecked(0, true);
    auto* spin = new TSpinFloatEdit(&w);
    spin->setGeometry(10, 44, 120, 24);
    spin->SetSuffix(QStringLiteral(" %"));
    spin->SetValue(125);
    auto* line = new TAdvLineWidget(&w);
    line->setGeometry(10, 80, 400, 2);
    line->PenWidth = 2;
    auto* label = new TORVHTLabel(QStringLiteral("Załącznik do <b>PIT-36 lub 37</b> – <u>zażółć gęślą jaźń</u>"), &w);
    label->setGeometry(10, 96, 400, 24);
    w.show();
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    EXPECT_TRUE(w.grab().save(QStringLiteral(SHOT_DIR "/controls.png")));
}

} // namespace
} // namespace orv

namespace orv {
namespace {

TEST(ControlHeights, EditsTakeTheirHeightFromTheFont)
{
    // The modern rows fit text height + 8 per border unit, or 6 with ctl3D off: 13 + 8 = 21, 13 +
    // 6 = 19, 13 + 16 = 29. The others fit text + a quarter of the smaller height, rounded down, +
    // 4 per border unit: 13 + 3 + 4 = 20, 20 + 4 + 4 = 28, 20 + 4 + 8 = 32.
    struct Case {
        int text, system;
        bool modern, ctl3D;
        int border, expected;
    } const cases[] = {
        {13, 16, true, true, 1, 21},  {13, 16, true, false, 1, 19}, {13, 16, true, true, 2, 29},
        {13, 16, false, true, 1, 20}, {20, 16, false, true, 1, 28}, {20, 16, false, false, 2, 32},
    };
    for (const Case& c : cases) {
        // The expected heights all differ, so this number is enough to tell which row failed.
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(EditAutoHeight(c.text, c.system, c.modern, c.ctl3D, c.border), c.expected);
    }
    TCheckedComboBox combo;
    QFont big = combo.font();
    big.setPixelSize(30);
    // Setting the font alone must resize the control; no layout or show call comes between.
    combo.setFont(big);
    EXPECT_EQ(combo.height(), QFontMetrics(big).height() + 8);
    TSpinFloatEdit spin;
    spin.setFont(big);
    EXPECT_EQ(spin.sizeHint().height(), QFontMetrics(big).height() + 8);
    EXPECT_EQ(spin.height(), QFontMetrics(big).height() + 8);
}

TEST(ControlHeights, ScalingALineScalesItsPen)
{
    QWidget form;
    auto* line = new TAdvLineWidget(&form);
    line->setGeometry(10, 20, 100, 3);
    line->PenWidth = 3;
    // Multiplies by 3/2. Pen and height start equal and must round alike, both to 5, or the line
    // would no longer count as horizontal.
    line->ScaleBy(3, 2);
    EXPECT_EQ(line->PenWidth, 5); // 4.5 rounds up
    EXPECT_EQ(line->geometry(), QRect(15, 30, 150, 5));
    // Still a horizontal line: the pen fills the height.
    EXPECT_EQ(line->Ends().first, QPoint(0, 2));
    // 5 / 10 is only half a pixel, yet the pen ends at 1 and does not vanish.
    line->ScaleBy(1, 10);
    EXPECT_EQ(line->PenWidth, 1);
}

} // namespace
} // namespace orv
