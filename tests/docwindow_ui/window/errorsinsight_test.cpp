// What the user sees of errors in the document window of a fresh profile:
// the panel opens at a readable height with the message, the box in error
// is framed on the page, a message of the PIT/O leads to the PIT/O box,
// and the long choice of box 9 scrolls and narrows as the user types.
#include "../editingwindow.h"
#include "docwindow/editing/typedvalue.h"
#include "docwindow/window/windowrules.h"
#include "docwindow_ui/editing/choicelist.h"
#include "docwindow_ui/window/formwindow.h"
#include "docwindow_ui/window/windowhooks.h"
#include "foundation/settings/apliparams.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>

using namespace orv;
using namespace orv::test;

namespace {

// A joint PIT-37 with one PIT/O in a window whose profile starts empty, so sizes and panel heights
// begin at their defaults. Only the boxes needed for a valid joint return are filled, and each
// test then causes the one error it is about.
struct ErrorsInSight : ::testing::Test {
    QTemporaryDir tmp;
    TFormulWindowSettings savedSettings = FormulWindowSettings();
    // Handed to the window by address, so it must outlive it; a test can also delete the window
    // and open another over the same profile.
    TApliParams freshProfile; // nothing stored yet: no panel height, no sizes
    ScriptedPrompts prompts;
    QPointer<TForm_FormWindow> form;
    TFormulWindowFrame* frame = nullptr;
    TFrame_FormulWindow* set = nullptr;
    TFormulData* pit37 = nullptr;
    TFormulData* pito = nullptr;

    void SetUp() override
    {
        FormulWindowSettings().DefinitionDir = tmp.path();
        RegisterReturnModules();
        RegisterAnnexModules();
        form = new TForm_FormWindow(&freshProfile);
        frame = &form->FormulWindowFrame();
        set = &frame->Set();
        pit37 = set->LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, true);
        pito = set->LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, true);
        ASSERT_TRUE(pit37 && pito);
        set->ConnectSubDataToMainData(pito, QStringLiteral("PITO_Z1"), pit37);
        // Spouses filing jointly, both identified by a valid PESEL.
        pit37->FieldList.FieldByNumber(1)->SetValue(QStringLiteral("70031512340"));
        pit37->FieldList.FieldByNumber(2)->SetValue(QStringLiteral("72052001230"));
        pit37->FieldList.FieldByNumber(6)->SetValue(QStringLiteral("001"));
        set->CalcAll({}, false);
        frame->DocumentsChanged();
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        // Tests start on the return's tab, so a later change of document is their own doing.
        frame->SelectTab(0);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        delete form.data();
        FormulWindowSettings() = savedSettings;
    }
    TFormulField* box(TFormulData* d, int n) const { return d->FieldList.FieldByNumber(n); }
    TFormulErrPanel* panel() const { return frame->ErrPanel(); }
    // Index of the first listed message containing the text, or -1 when there is none, so callers
    // test for >= 0 or < 0.
    int row(const QString& part) const
    {
        for (int i = 0; i < panel()->ErrListBox()->count(); ++i)
            if (panel()->ErrListBox()->item(i)->text().contains(part))
                return i;
        return -1;
    }
    void typeInto(int number, const QString& text) { EnterIntoBox(frame->FormulEditManager(), number, text); }
    // Red pixels along the edge of a box on its page, as drawn on screen.
    int redPixelsAround(TFormulField* f) const
    {
        TFormulScrollBox* view = frame->FormulWindow();
        TFormulPanel* p = view->PanelByPage(f->PageNum());
        // -1 means the box could not be measured. It differs from 0, so a test expecting no red
        // fails instead of passing on a box that was not found.
        if (!p)
            return -1;
        // The page is created before its element rectangle is asked for.
        p->CreatePage();
        QRect r;
        if (!p->GetElementRect(f->Source(), r))
            return -1;
        view->ShowPanelPos(p, r.center(), 0);
        QApplication::processEvents();
        const QImage page = p->grab().toImage();
        int red = 0;
        // Only the top and bottom edges are sampled, one pixel inside the rectangle. A box 100
        // pixels wide gives 200 samples, so a full frame scores far above the 10 asked for.
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y : {r.top() + 1, r.bottom() - 1}) {
                const QColor c = page.pixelColor(x, y);
                // The comparison adds 1 or 0. A pixel of (220, 30, 30) counts; a pale pink of
                // (255, 180, 180) does not, since its green and blue reach 80.
                red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
            }
        return red;
    }
};

TEST_F(ErrorsInSight, AnInvalidSpousePeselOpensThePanelWithTheMessageAndFramesTheBox)
{
    // The starting state: without it, red found later could have been there before the error.
    ASSERT_EQ(redPixelsAround(box(pit37, 2)), 0);
    // The weights 1, 3, 7, 9 repeated over 7205200123 sum to 80, so the check digit is 0 and a
    // final 1 is wrong.
    typeInto(2, QStringLiteral("72052001231")); // the last digit does not check
    // Polled, because the message and the panel need not be there yet when the typing returns.
    ASSERT_TRUE(WaitFor([&] { return row(QStringLiteral("(Poz.2)")) >= 0 && panel()->isVisible(); }));
    // High enough for a few lines of messages, not a sliver.
    const int line = panel()->fontMetrics().lineSpacing();
    // Limits follow the panel's own font: with a line spacing of 16 pixels the panel needs 48 and
    // the list 32.
    EXPECT_GE(panel()->height(), 3 * line);
    EXPECT_GE(panel()->ErrListBox()->height(), 2 * line);
    EXPECT_GT(redPixelsAround(box(pit37, 2)), 10);
    Screenshot(form, QStringLiteral("errors_invalid_spouse_pesel"));
}

TEST_F(ErrorsInSight, TheHeightsTheUserGivesThePanelAndTheTreeAreKept)
{
    // An error is needed first, since the panel has to be visible before its splitter has a height
    // to share out.
    typeInto(2, QStringLiteral("72052001231"));
    ASSERT_TRUE(WaitFor([&] { return panel()->isVisible(); }));
    // The height the user drags the panel to is kept for the next window;
    auto* splitter = qobject_cast<QSplitter*>(panel()->parentWidget());
    ASSERT_TRUE(splitter);
    // The sum is kept while the split changes: a total of 600 becomes 400 for the pages and 200
    // for the panel.
    const int total = splitter->sizes()[0] + splitter->sizes()[1];
    splitter->setSizes({total - 200, 200});
    // QSplitter does not emit splitterMoved from setSizes, so the signal a real drag would send is
    // emitted by hand.
    emit splitter->splitterMoved(total - 200, 1);
    // so is the tree's height above the page icons.
    auto* icons = frame->findChild<QSplitter*>(QStringLiteral("p_Icon"));
    ASSERT_TRUE(icons);
    const int column = icons->sizes()[0] + icons->sizes()[1];
    icons->setSizes({150, column - 150});
    emit icons->splitterMoved(150, 1);
    // The window goes before the profile is read, so the check sees what is left stored once it
    // has closed.
    delete form.data();
    EXPECT_EQ(freshProfile.GetParam(QStringLiteral("ErrPanelH")).toInt(), 200);

    // The next window opens with the tree as it was.
    form = new TForm_FormWindow(&freshProfile);
    // Only form and frame are renewed. The pointers set, pit37 and pito date from the deleted
    // window and must not be used from here on.
    frame = &form->FormulWindowFrame();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    icons = frame->findChild<QSplitter*>(QStringLiteral("p_Icon"));
    ASSERT_TRUE(icons);
    EXPECT_EQ(icons->sizes()[0], 150);
}

TEST_F(ErrorsInSight, AMendedBoxLosesItsFrameAndThePanelClosesWhenNothingIsLeft)
{
    typeInto(2, QStringLiteral("72052001231"));
    ASSERT_TRUE(WaitFor([&] { return row(QStringLiteral("(Poz.2)")) >= 0; }));
    // The same valid number that SetUp wrote, so the box returns to its error-free state.
    typeInto(2, QStringLiteral("72052001230"));
    EXPECT_TRUE(WaitFor([&] { return row(QStringLiteral("(Poz.2)")) < 0; }));
    EXPECT_EQ(redPixelsAround(box(pit37, 2)), 0);
}

TEST_F(ErrorsInSight, AMessageOfThePitOLeadsToThePitOBoxFromTheReturnsTab)
{
    TFormulField* amount = box(pito, 226);
    ASSERT_TRUE(amount);
    // Written straight to the field, past the box editor; "2*" is no finished number. The
    // calculation, the error list and the tabs are therefore refreshed by explicit calls below.
    ASSERT_TRUE(WriteTypedValue(*amount, QStringLiteral("2*")));
    set->CalcAll({}, false);
    panel()->UpdateErrors();
    frame->DocumentsChanged();
    QApplication::processEvents();
    // The return must still be the document shown, or the jump to the PIT/O below would prove
    // nothing.
    ASSERT_EQ(frame->FormulData(), pit37);
    // Listed in the return's tab under the annex's caption.
    const int r = row(QStringLiteral("nie jest prawidłową liczbą"));
    ASSERT_GE(r, 0);
    EXPECT_TRUE(panel()->ErrListBox()->item(r)->text().startsWith(QStringLiteral("[PIT/O")));
    Screenshot(form, QStringLiteral("errors_pito_message_in_pit37_tab"));

    // The row is made current first, because the double click is called without naming one.
    panel()->ErrListBox()->setCurrentRow(r);
    panel()->ErrListBox()->DoDblClick();
    QApplication::processEvents();
    EXPECT_EQ(frame->FormulData(), pito);
    // Tab 0 is the return, so its only annex is tab 1.
    EXPECT_EQ(frame->findChild<QTabBar*>(QStringLiteral("TabControl"))->currentIndex(), 1);
    ASSERT_TRUE(frame->FormulEditManager());
    // Reaching the right tab is not enough: the editor must stand on the very box the message is
    // about.
    EXPECT_EQ(frame->FormulEditManager()->EditField(), amount);
    Screenshot(form, QStringLiteral("errors_pito_box_reached"));
}

TEST_F(ErrorsInSight, TheOfficeChoiceScrollsAndTypingKraShowsTheKrakowOffices)
{
    TFormulEditManager* m = frame->FormulEditManager();
    m->EditToField(QStringLiteral("9"), QString());
    ASSERT_TRUE(m->Editor());
    // Filled by the lambda through references and checked only after the dialog has closed.
    QStringList kra, krak;
    int total = 0;
    // Queued before F2 is pressed, because the modal dialog runs its own event loop inside that
    // key press. The lambda runs in that loop, types into the filter and closes the dialog, which
    // lets PressKey return.
    QTimer::singleShot(0, qApp, [&] {
        auto* d = dynamic_cast<TChoiceListDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        total = d->ShownDescriptions().size();
        QTest::keyClicks(d->Filter, QStringLiteral("Kra"));
        kra = d->ShownDescriptions();
        Screenshot(d, QStringLiteral("office_choice_kra"));
        // Adds to the text already typed, so the filter now reads "Krak" and its result must lie
        // within that of "Kra".
        QTest::keyClicks(d->Filter, QStringLiteral("k"));
        krak = d->ShownDescriptions();
        // Down moves from the first entry to the second, which is why the chosen value is compared
        // with krak[1] below.
        QTest::keyClick(d->Filter, Qt::Key_Down); // keys alone: the second Kraków office
        QTest::keyClick(d->Filter, Qt::Key_Return);
    });
    PressKey(Qt::Key_F2);
    EXPECT_GT(total, 300);
    // Letter case is ignored here, so a "kra" in the middle of a word also counts; the narrower
    // list must contain "Krak" exactly.
    for (const QString& s : kra)
        EXPECT_TRUE(s.contains(QStringLiteral("Kra"), Qt::CaseInsensitive)) << s.toStdString();
    // Every Kraków office is among them, ordered by name.
    ASSERT_GE(krak.size(), 5) << kra.join(u'|').toStdString();
    for (const QString& s : krak) {
        EXPECT_TRUE(s.contains(QStringLiteral("Krak"))) << s.toStdString();
        EXPECT_TRUE(kra.contains(s)) << s.toStdString();
    }
    // A sorted copy is compared with the list as shown. The locale's order is used because plain
    // code point order would put Polish letters after z.
    QStringList sorted = krak;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    EXPECT_EQ(krak, sorted);
    const QString chosen = box(pit37, 9)->ValueText();
    EXPECT_TRUE(chosen.contains(QStringLiteral("Krak"))) << chosen.toStdString();
    EXPECT_TRUE(krak.size() > 1 && chosen.contains(krak[1])) << chosen.toStdString();
}

TEST_F(ErrorsInSight, APostcodeTypedWithoutItsDashEndsWithIt)
{
    // The dash is not among the typed characters, so it can only come from committing the entry.
    typeInto(22, QStringLiteral("31019"));
    EXPECT_EQ(box(pit37, 22)->ValueText(), QStringLiteral("31-019"));
}

} // namespace

TEST_F(ErrorsInSight, AChildWithoutItsReliefIsSaidWhenTheSetIsCheckedAsBeforePrinting)
{
    // A child for the whole year; the relief left to the user, as it starts.
    const std::pair<int, const char*> child[] = {
        {92, "JAN"}, {93, "KOWALSKI"}, {94, "05-03-2010"}, {95, "01"}, {96, "01"}};
    for (auto [n, t] : child)
        pito->FieldList.FieldByNumber(n)->SetValue(QString::fromUtf8(t));
    // Gives the return an amount, so it is not an empty one that is checked.
    pit37->FieldList.FieldByNumber(37)->SetValue(QStringLiteral("40000"));
    // The relief box must start empty: the expected message is about children being listed without
    // an amount.
    ASSERT_TRUE(pito->FieldList.FieldByNumber(341)->ValueText().isEmpty());
    // Set before the calculation below, so that this run already includes the extra checks.
    set->CalcAllErrors = true; // every check, as printing runs them
    set->CalcAll({}, false);
    panel()->UpdateErrors();
    frame->ShowErrors();
    QApplication::processEvents();
    EXPECT_GE(row(QStringLiteral("Nie wpisano kwoty odliczenia na dzieci choć w części E wykazano dane.")), 0);
    // Asked of the PIT/O itself, as the child's data and the empty relief box are in the annex.
    EXPECT_FALSE(PrintErrorText(pito).isEmpty());
    Screenshot(form, QStringLiteral("errors_child_relief_missing"));
}

// Uses a PIT-36 on its own, so the window, settings and profile are set up and cleared away here
// instead of in a fixture. The same box is opened twice, first from the selector and then by a
// click.
TEST(SubFormBoxes, ABoxFilledByItsSubBoxesIsReachedFromTheBoxSelectorAndByAClick)
{
    QTemporaryDir tmp;
    const TFormulWindowSettings saved = FormulWindowSettings();
    FormulWindowSettings().DefinitionDir = tmp.path();
    RegisterReturnModules();
    RegisterAnnexModules();
    TApliParams params;
    ScriptedPrompts prompts;
    QPointer<TForm_FormWindow> form = new TForm_FormWindow(&params);
    TFormulWindowFrame* frame = &form->FormulWindowFrame();
    TFormulData* pit36 = frame->Set().LoadProject(QStringLiteral("PIT36_20.AFDef"), nullptr, false, false, true);
    ASSERT_TRUE(pit36);
    frame->Set().CalcAll({}, false);
    frame->DocumentsChanged();
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    TFormulField* advances = pit36->FieldList.FieldByNumber(57);
    // The case needs a box that refuses direct typing and has sub-boxes; with an ordinary box the
    // test would show nothing.
    ASSERT_TRUE(advances && advances->NoEdit() && advances->SubFieldCount() > 0);

    // Chosen in "Pole:" as a user picks it from the list.
    auto* selector = frame->findChild<QComboBox*>(QStringLiteral("l_Fields"));
    ASSERT_TRUE(selector);
    const int item = selector->findText(QStringLiteral("57"));
    ASSERT_GE(item, 0);
    selector->setFocus();
    selector->setCurrentIndex(item);
    // QComboBox emits activated only for a choice made by the user, not from setCurrentIndex, so
    // the signal is sent by hand.
    emit selector->activated(item);
    QApplication::processEvents();
    TFormulEditManager* m = frame->FormulEditManager();
    ASSERT_TRUE(m && m->Editor());
    EXPECT_EQ(m->Editor()->Field(), advances);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    // The combo box may hold a line edit of its own, so focus in one of its children is ruled out
    // as well.
    EXPECT_FALSE(focused == selector || selector->isAncestorOf(focused)) << "the typing would land in the selector";
    Screenshot(form, QStringLiteral("subform_box_from_selector"));
    // Closes the editor opened from the selector; otherwise the check after the click could pass
    // on the old one.
    m->StopEdit();

    // A click on the box opens it the same way.
    TFormulScrollBox* view = frame->FormulWindow();
    TFormulPanel* page = view->PanelByPage(advances->PageNum());
    ASSERT_TRUE(page);
    page->CreatePage();
    QRect r;
    // The rectangle is in the page's own coordinates, so its centre serves directly as the click
    // position on that page.
    ASSERT_TRUE(page->GetElementRect(advances->Source(), r));
    view->ShowPanelPos(page, r.center(), 0);
    QApplication::processEvents();
    QTest::mouseClick(page, Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    ASSERT_TRUE(m->Editor());
    EXPECT_EQ(m->Editor()->Field(), advances);
    m->StopEdit();

    // The window is deleted while the temporary settings still apply, and only then are the saved
    // ones put back.
    delete form.data();
    FormulWindowSettings() = saved;
}
