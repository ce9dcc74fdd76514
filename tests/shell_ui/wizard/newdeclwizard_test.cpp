// The new-declaration wizard's window driven offscreen: every page shown
// and captured, a joint PIT-37 set with two PIT/O chosen on its pages,
// created, typed into, saved and opened again.
#include "shell_ui/wizard/newdeclwizard.h"
#include "import_ui/pickers/taxpayerpicker.h"

#include "annexes/annexmodules.h"
#include "docwindow/editing/typedvalue.h"
#include "docwindow/formulwindow.h"
#include "foundation/platform/scriptedprompts.h"
#include "returns/returnmodules.h"
#include "shell/mainwindow/newset.h"
#include "shell/wizard/shortcaption.h"
#include "shell_ui/html/htmlview.h"
#include "shell_ui/wizard/pageform.h"
#include "shell_ui/wizard/rollout.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace orv {
namespace {

// Saves the widget as name.png in SHOT_DIR, which is made when missing. A picture that can't be
// written fails the test without ending it.
void shot(QWidget& w, const QString& name)
{
    // Handling one layout request can post another, for instance from a child to its parent, so
    // the queue is worked off three times. The layout requests go first in each round, so that the
    // events after them meet widgets already in place.
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    EXPECT_TRUE(w.grab().save(QStringLiteral(SHOT_DIR "/") + name + QStringLiteral(".png")));
}

// Looks the name up on the page shown now, so the same name can mean another button after a change
// of tab. Null stands both for a wizard without a page form and for a page that has no such
// button.
QToolButton* button(Tform_New2014& w, const char* name)
{
    TWizardPageForm* f = w.PageForm();
    return f ? f->Buttons.value(QString::fromLatin1(name)) : nullptr;
}

// A click on a disabled button does nothing in Qt, so the state is asserted first. The asserts
// leave only this helper: the calling test goes on, already marked as failed.
void press(Tform_New2014& w, const char* name)
{
    QToolButton* b = button(w, name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    b->click();
}

// The header is a toggle, so a call for a section that is open closes it again. The cast turns a
// negative index into a huge one, which the same bound rejects. A page form must be shown.
void openSection(Tform_New2014& w, int index)
{
    ASSERT_LT(size_t(index), w.PageForm()->Sections.size());
    w.PageForm()->Sections[size_t(index)]->Header()->click();
}

// Each tab is driven by its own button names, and the pictures are taken in the state the presses
// left. The order matters: the second page is checked for choices that the first one must not hand
// on.
TEST(NewDeclarationWizard, EveryPageShowsItsChoices)
{
    ScriptedPrompts prompts;
    Tform_New2014 w({});
    w.SyncPage();
    w.show();
    shot(w, QStringLiteral("wizard_1_home"));

    w.PageControl1->setCurrentIndex(1);
    ASSERT_NE(w.PageForm(), nullptr);
    EXPECT_EQ(w.PageForm()->Page(), TWizardPage::Podatnik);
    press(w, "b_PIT37");
    openSection(w, 0);
    press(w, "b_PITO36");
    // The annex was only pressed, not counted, and that alone must enable its number editor.
    EXPECT_TRUE(w.PageForm()->Editors.value(QStringLiteral("e_IlePITO36"))->isEnabled());
    EXPECT_FALSE(w.PageForm()->StepsPanel(1)->isVisible()) << "an open section hides the steps";
    shot(w, QStringLiteral("wizard_2_single"));

    w.PageControl1->setCurrentIndex(2);
    EXPECT_EQ(w.PageForm()->Page(), TWizardPage::Samotna);
    // These buttons exist on this page too and are merely hidden, so button() must find them
    // before their visibility can be asked.
    for (const char* hidden : {"b_PIT36L", "b_PIT28DG", "b_PIT16A", "b_PITZG36L"})
        EXPECT_FALSE(button(w, hidden)->isVisible()) << hidden;
    // b_PIT37 was pressed on the page before. The button found here belongs to the new page and
    // must start unpressed.
    EXPECT_FALSE(button(w, "b_PIT37")->isChecked()) << "a page's choices go with it";
    press(w, "b_PIT36");
    openSection(w, 2);
    press(w, "b_PITZG");
    shot(w, QStringLiteral("wizard_3_single_parent"));

    w.PageControl1->setCurrentIndex(3);
    EXPECT_EQ(w.PageForm()->Page(), TWizardPage::MalzonkowieR);
    press(w, "b_PIT36_w");
    press(w, "b_PIT38_m");
    shot(w, QStringLiteral("wizard_4_jointly"));
    openSection(w, 2);
    press(w, "b_PITB_p");
    shot(w, QStringLiteral("wizard_5_jointly_business"));

    w.PageControl1->setCurrentIndex(4);
    EXPECT_EQ(w.PageForm()->Page(), TWizardPage::MalzonkowieO);
    press(w, "b_PIT37_op");
    openSection(w, 0);
    press(w, "b_PITD_op");
    shot(w, QStringLiteral("wizard_6_separately_husband"));
    // The page for separate returns has tabs of its own inside the wizard's tab. Changing them
    // keeps the page form, so choices made on the first inner tab still count on the second.
    w.PageForm()->PageControl2->setCurrentIndex(1);
    press(w, "b_PIT36L_om");
    // Only b_PITD_op was pressed, on the other inner tab. This button was never touched and must
    // follow it.
    EXPECT_TRUE(button(w, "b_PITD_om")->isChecked()) << "the couple's one PIT/D";
    shot(w, QStringLiteral("wizard_7_separately_wife"));
    w.PageForm()->PageControl2->setCurrentIndex(2);
    shot(w, QStringLiteral("wizard_8_separately_info"));
    // None of the choices above may raise a question or a warning.
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// A portal archive of one page: entries, CR LF, directory, its length.
QByteArray portalArchive(const QByteArray& page)
{
    // For a page of 100 bytes the directory is "index.html=5,100" with its CR LF, 18 bytes, so the
    // archive ends in "000018". The CR LF between page and directory is not part of that length.
    QByteArray data = "HTA01";
    // The entry gives offset and size. The offset is 5 because the page follows straight after the
    // five bytes of "HTA01".
    const QByteArray dir = "index.html=5," + QByteArray::number(page.size()) + "\r\n";
    data += page + "\r\n" + dir + QByteArray::number(dir.size()).rightJustified(6, '0');
    return data;
}

// Covers three hosts: one without an archive, one with a readable archive and one whose archive
// can't be read. Only the second gets the panel.
TEST(NewDeclarationWizard, HomePageShowsThePortalPageOnlyWhenThereIsOne)
{
    {
        Tform_New2014 none({});
        EXPECT_EQ(none.h_portal, nullptr);
    }
    TNewDeclarationHost host;
    host.PortalArchive = [] {
        // A UTF-8 entry carries its byte-order mark (else it reads as code page 1250).
        return portalArchive(QByteArray("\xEF\xBB\xBF<html><body><h3>Aktualności</h3><p>Termin złożenia zeznań za 2014 rok "
                                        "upływa 30 kwietnia 2015 r.</p></body></html>"));
    };
    Tform_New2014 w(host);
    ASSERT_NE(w.h_portal, nullptr);
    EXPECT_TRUE(w.h_portal->plainText().contains(QStringLiteral("Termin złożenia zeznań")));
    w.SyncPage();
    w.show();
    shot(w, QStringLiteral("wizard_0_home_with_portal"));
    TNewDeclarationHost damaged;
    // The leading mark is right, but no directory and no six-digit length follow it, so the
    // reading has to fail after the mark was accepted.
    damaged.PortalArchive = [] { return QByteArray("HTA01 broken"); };
    Tform_New2014 d(damaged);
    EXPECT_EQ(d.h_portal, nullptr) << "a damaged portal only hides the panel";
}

TEST(NewDeclarationWizard, SectionsOpenOneAtATimeAndAnAnnexWithCopiesTakesTheFocusToItsCount)
{
    Tform_New2014 w({});
    // The mode is set in the logic and not by a click on a tab. SyncPage then brings the window
    // into line with it.
    w.Logic.SetPodatnika(true);
    w.SyncPage();
    w.show();
    QApplication::processEvents();
    // The pointer is kept for the whole test, which is fine only because the page never changes
    // after this line.
    TWizardPageForm* f = w.PageForm();
    QWidget* steps = f->StepsPanel(1);
    EXPECT_TRUE(steps->isVisible());
    openSection(w, 0);
    EXPECT_FALSE(f->Sections[0]->Collapsed());
    EXPECT_FALSE(steps->isVisible());
    openSection(w, 1);
    EXPECT_TRUE(f->Sections[0]->Collapsed()) << "opening the second closes the first";
    EXPECT_FALSE(f->Sections[1]->Collapsed());
    // The second click on the same header closes it. With no section open the steps panel returns.
    openSection(w, 1);
    EXPECT_TRUE(steps->isVisible()) << "every section closed: the steps again";

    press(w, "b_PIT36");
    openSection(w, 2);
    // An open section is not yet a marked one: the mark comes with the choice of an annex inside
    // it.
    EXPECT_FALSE(f->Sections[2]->Marked());
    press(w, "b_PITZG");
    QApplication::processEvents();
    EXPECT_TRUE(f->Sections[2]->Marked());
    EXPECT_EQ(QApplication::focusWidget(), f->Editors.value(QStringLiteral("e_IlePITZG")));
    f->Editors.value(QStringLiteral("e_IlePITZG"))->setValue(3);
    // The number goes in through the spin box and is read from the logic, which shows that the
    // editor passes its changes on.
    EXPECT_EQ(w.Logic.PageState()->Editor(QStringLiteral("e_IlePITZG"))->Value, 3);
}

TEST(NewDeclarationWizard, CreateWithoutAModeKeepsTheWindowOpen)
{
    ScriptedPrompts prompts;
    TDocumentList docs;
    bool p = false, wsp = false, wdow = false, sam = false, mal = false, sep = false;
    // Takes the place of the modal run: the wizard hands over its window, the test clicks in it
    // and gives back the result. The hook is global, so a test that calls ShowNewDeclarationWizard
    // sets its own first.
    RunNewDeclarationDialog = [](Tform_New2014& w) {
        w.show();
        // With no mode chosen this click must bring up the message and leave the window open.
        // Cancel then ends the run, which makes the call below return false.
        w.b_OK->click();
        EXPECT_TRUE(w.isVisible());
        w.b_Cancel->click();
        return w.result();
    };
    EXPECT_FALSE(ShowNewDeclarationWizard(nullptr, docs, false, p, wsp, wdow, sam, mal, sep, nullptr));
    // An assert and not an expectation, because front() on an empty list is not allowed.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.front().text, QStringLiteral("Wybierz sposób rozliczenia !"));
    EXPECT_EQ(docs.Count(), 0);
}

// The flags go in and come out: sep enters as true and returns as false, while p returns as true.
// The list enters with one return already in it.
TEST(NewDeclarationWizard, SeparatedSpousesEndOnTheSingleTaxpayerPage)
{
    ScriptedPrompts prompts;
    TDocumentList docs;
    docs.Add(QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"));
    bool p = false, wsp = false, wdow = false, sam = false, mal = false, sep = true;
    RunNewDeclarationDialog = [](Tform_New2014& w) {
        w.show();
        QApplication::processEvents();
        // Nobody has clicked a tab here, so the page was chosen by the wizard itself before the
        // window was run.
        EXPECT_EQ(w.PageControl1->currentIndex(), 1);
        EXPECT_TRUE(button(w, "b_PIT37")->isChecked()) << "the open set's return comes back";
        w.b_OK->click();
        return w.result();
    };
    ASSERT_TRUE(ShowNewDeclarationWizard(nullptr, docs, true, p, wsp, wdow, sam, mal, sep, nullptr));
    EXPECT_TRUE(p);
    EXPECT_FALSE(sep);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.front().caption, QStringLiteral("Rozliczenia małżonków w separacji"));
    // The return was already in the list and was confirmed, not added: one entry before, one
    // after, under the same alias.
    ASSERT_EQ(docs.Count(), 1);
    EXPECT_EQ(docs.GetAliases(0), QStringLiteral("PIT37_20"));
}

// Gives a box as text for comparing. A missing box yields a text of its own, so it appears in the
// failure message instead of being read through a null pointer.
QString value(const TFormulData* d, const char* box)
{
    const TFormulField* f = d->GetField_(QString::fromLatin1(box), QString());
    return f ? f->ValueText() : QStringLiteral("<no box>");
}

// Runs the whole path: choices in the wizard, the list it fills, the set made from that list,
// typed boxes, a saved file and a second window that reads it. The values recorded before saving
// are the measure for those after opening.
TEST(NewDeclarationWizard, JointPit37WithPitOIsCreatedFilledSavedAndOpenedAgain)
{
    ScriptedPrompts prompts;
    RegisterReturnModules();
    RegisterAnnexModules();
    QTemporaryDir tmp;
    // The settings are one global object that is changed through the returned reference, so the
    // copy has to be taken before the next lines and is put back at the end.
    const TFormulWindowSettings saved = FormulWindowSettings();
    FormulWindowSettings().DefinitionDir = tmp.filePath(QStringLiteral("defs"));
    FormulWindowSettings().DataFileExt = QStringLiteral(".ZEZNIK2014NG");
    FormulWindowSettings().BackupDataFileExt = QStringLiteral(".~ZEZNIK2014NG");

    TDocumentList docs;
    bool p = false, wsp = false, wdow = false, sam = false, mal = false, sep = false;
    RunNewDeclarationDialog = [](Tform_New2014& w) {
        w.show();
        w.PageControl1->setCurrentIndex(3);
        press(w, "b_PIT37_w");
        openSection(w, 1);
        press(w, "b_PITO_w");
        // The count, not a second press, asks for two copies of the annex.
        w.PageForm()->Editors.value(QStringLiteral("e_IlePITO_w"))->setValue(2);
        shot(w, QStringLiteral("wizard_9_joint_pit37_pito"));
        w.b_OK->click();
        return w.result();
    };
    ASSERT_TRUE(ShowNewDeclarationWizard(nullptr, docs, false, p, wsp, wdow, sam, mal, sep, nullptr));
    EXPECT_TRUE(wsp);
    EXPECT_FALSE(wdow || p || sam || mal || sep);
    // One PIT-37 and two PIT/O make three entries, in that order. The document numbers used below
    // rest on it.
    ASSERT_EQ(docs.Count(), 3);

    const QString file = tmp.filePath(QStringLiteral("Kowalscy.ZEZNIK2014NG"));
    // One box to fill. A row expects either a stored text or an amount; the one left empty or zero
    // is not checked.
    struct Typed {
        int doc;
        const char* box;
        QString text;
        QString stored;      // a text box: the text
        qint64 amount = 0;   // an amount box: 1/10000 zł
    };
    // Amounts are written in 1/10000 zł: 45000,50 gives 450005000. The last row types a sum,
    // 100+20,25, which must come back as 120,25 and so as 1202500.
    const std::vector<Typed> typed = {
        {0, "11", QStringLiteral("KOWALSKI"), QStringLiteral("KOWALSKI")},
        {0, "12", QStringLiteral("JAN"), QStringLiteral("JAN")},
        {0, "21", QStringLiteral("ŁÓDŹ"), QStringLiteral("ŁÓDŹ")},
        {0, "24", QStringLiteral("KOWALSKA-ŻAK"), QStringLiteral("KOWALSKA-ŻAK")},
        {0, "25", QStringLiteral("ANNA"), QStringLiteral("ANNA")},
        {0, "37", QStringLiteral("45000,50"), QString(), 450005000},
        {1, "225", QStringLiteral("300"), QString(), 3000000},
        {2, "225", QStringLiteral("100+20,25"), QString(), 1202500},
    };
    // Holds one entry for each row of typed, in the same order, since both are read by the same
    // index later.
    std::vector<QString> before;
    {
        // The block ends the first window before the file is opened, so nothing the second window
        // shows can come from the first.
        TFrame_FormulWindow frame;
        // The main window's way: the wizard's list made into the set.
        TNewSetList list;
        for (int i = 0; i < docs.Count(); ++i)
            list.push_back({docs.GetAliases(i), docs.GetFileNames(i), docs.GetItems(i).MainFormuls, nullptr});
        TNewSetMode mode;
        mode.wspolne = wsp;
        // The rule is global too. It is set for the making of the set alone, and the caption
        // checked below must outlast it in the document.
        SetShortCaptionRule(&SetDocumentShortCaption);
        const TNewSetResult made = OtworzFormularze(frame, list, false, mode, {}, false);
        SetShortCaptionRule(nullptr);
        ASSERT_TRUE(made.ok) << made.messages.join(QLatin1Char('|')).toStdString();
        TFormulField* method = frame.Document(0)->FieldList.FieldBySymbol(QStringLiteral("6"), QString(), true);
        ASSERT_NE(method, nullptr);
        // The expected bits are made by the field itself from "001", so the test needs no
        // knowledge of how the field orders them.
        EXPECT_EQ(method->AsBits(), method->TextToBits(QStringLiteral("001"))) << "filed jointly";
        EXPECT_EQ(frame.Document(2)->UserShortCaption.isEmpty(), false);
        ASSERT_EQ(frame.DocumentCount(), 3);
        // Both annexes come from the same form, so the alias with its number is what tells the
        // copies apart.
        EXPECT_EQ(frame.Document(1)->AliasSymbol(), QStringLiteral("PITO_Z1"));
        EXPECT_EQ(frame.Document(2)->AliasSymbol(), QStringLiteral("PITO_Z2"));
        ASSERT_EQ(frame.Document(2)->MainDatas().size(), 1);
        // The second annex must be tied to the very PIT-37 object of this set, hence the
        // comparison of pointers.
        EXPECT_EQ(frame.Document(2)->MainDatas().front(), frame.Document(0));
        for (const Typed& t : typed) {
            TFormulField* f = frame.Document(t.doc)->GetField_(QString::fromLatin1(t.box), QString());
            ASSERT_NE(f, nullptr) << t.box;
            ASSERT_TRUE(WriteTypedValue(*f, t.text)) << t.box;
        }
        // Calculated after all boxes are typed and before anything is recorded, so the record
        // holds the state that gets saved.
        frame.CalcAll({}, false);
        for (const Typed& t : typed) {
            const TFormulField* f = frame.Document(t.doc)->GetField_(QString::fromLatin1(t.box), QString());
            // The formula is kept beside the value: a reopening that saved the right amount but
            // changed the formula behind it would otherwise pass.
            before.push_back(value(frame.Document(t.doc), t.box) + QStringLiteral(" | ") + f->Formula());
        }
        // SaveData is given no path, so the file name must be set first.
        frame.SetDataFileName(file);
        ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false)) << frame.LastError().toStdString();
    }
    TFrame_FormulWindow opened;
    ASSERT_TRUE(opened.LoadData(file, false, nullptr, true, false, true, false)) << opened.LastError().toStdString();
    ASSERT_EQ(opened.DocumentCount(), 3);
    EXPECT_EQ(opened.Document(0)->ProjectSymbol, QStringLiteral("PIT37_20"));
    EXPECT_EQ(opened.Document(1)->AliasSymbol(), QStringLiteral("PITO_Z1"));
    EXPECT_EQ(opened.Document(2)->AliasSymbol(), QStringLiteral("PITO_Z2"));
    for (size_t i = 0; i < typed.size(); ++i) {
        const Typed& t = typed[i];
        const QString got = value(opened.Document(t.doc), t.box);
        const TFormulField* f = opened.Document(t.doc)->GetField_(QString::fromLatin1(t.box), QString());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(got + QStringLiteral(" | ") + f->Formula(), before[i]) << t.box;
        if (!t.stored.isEmpty()) {
            EXPECT_EQ(got, t.stored) << t.box;
        }
        if (t.amount) {
            EXPECT_EQ(f->AsCurrency().raw(), t.amount) << t.box;
        }
    }
    FormulWindowSettings() = saved;
    // The text after the check is evaluated only when the check fails, that is when the list has
    // an entry, so front() never meets an empty list.
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.front().text.toStdString();
}

} // namespace
} // namespace orv

namespace orv {
namespace {

TEST(NewDeclarationWizardHelp, F1OpensThePageOfTheNearestHelpContext)
{
    QTemporaryDir kt;
    ASSERT_TRUE(kt.isValid());
    // The hooks append to this list instead of opening help, so it holds the requests in the order
    // they came.
    QStringList asked;
    TNewDeclarationHost host;
    host.AccountingDataDir = kt.path() + u'/';
    host.ShowHelpTopic = [&asked](QWidget*, const QString& container, const QString& page) {
        asked << container + u'/' + page;
        return true;
    };
    host.OpenHelpToDoc2 = [&asked](QWidget*, const QString& symbol, const QString& index) {
        asked << symbol + u'#' + index;
        return true;
    };
    Tform_New2014 w(host);
    w.show();
    ASSERT_NE(w.p_KT, nullptr);
    EXPECT_EQ(HelpContextOf(&w), 1000);
    // The button gives the same number as the window, while a button inside p_KT gives 1043: the
    // nearest context decides.
    EXPECT_EQ(HelpContextOf(w.b_OK), 1000);
    const auto buttons = w.p_KT->findChildren<QPushButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_EQ(HelpContextOf(buttons.front()), 1043);
    w.ShowContextHelp(buttons.front());
    // F1 goes by the focused widget, so the focus is moved out of p_KT to get the window's page
    // and not 1043 again.
    w.b_OK->setFocus();
    QTest::keyClick(&w, Qt::Key_F1);
    w.OpenHelpToDoc2(QStringLiteral("PIT37_20"), QStringLiteral("pouczenie.htm"));
    // The direct call asks for 1043, the key for 1000, and the last call passes symbol and index
    // through unchanged.
    EXPECT_EQ(asked, QStringList({QStringLiteral("pomoc.hta/1043.htm"), QStringLiteral("pomoc.hta/1000.htm"),
                                  QStringLiteral("PIT37_20#pouczenie.htm")}));
}

// The "?" in the row of a return button (the grid's help column).
QToolButton* helpOfRow(QToolButton* b)
{
    // A null button, or a parent laid out by something other than a grid, ends in a null result.
    auto* g = b ? qobject_cast<QGridLayout*>(b->parentWidget()->layout()) : nullptr;
    if (!g)
        return nullptr;
    // The row stays at -1 when the button is not an item of this grid, and then no cell is found.
    int row = -1, col = -1, rs = 0, cs = 0;
    g->getItemPosition(g->indexOf(b), &row, &col, &rs, &cs);
    // Columns count from zero, so 4 is the fifth. An empty cell gives no item, and an item without
    // a widget gives null from the cast.
    QLayoutItem* it = g->itemAtPosition(row, 4);
    auto* h = it ? qobject_cast<QToolButton*>(it->widget()) : nullptr;
    return h && h->text() == QLatin1String("?") ? h : nullptr;
}

struct PitButtonRow {
    int tab;       // the wizard's page
    int spouseTab; // the separate page's husband/wife tab, -1 elsewhere
    const char* button;
};

// The test library finds this function by the type's namespace and names the row with it in its
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const PitButtonRow& r, std::ostream* os) { *os << r.button << " on tab " << r.tab; }

class EveryPit28Row : public ::testing::TestWithParam<PitButtonRow> {};

TEST_P(EveryPit28Row, HasItsHelpButtonOpeningThePit28Help)
{
    const PitButtonRow& r = GetParam();
    QStringList asked;
    TNewDeclarationHost host;
    host.OpenHelpToDoc = [&asked](QWidget*, const QString& symbol) {
        asked << symbol;
        return true;
    };
    Tform_New2014 w(host);
    w.show();
    // The outer page comes first, because PageForm() and its inner tabs belong to the page shown.
    w.PageControl1->setCurrentIndex(r.tab);
    ASSERT_NE(w.PageForm(), nullptr);
    if (r.spouseTab >= 0)
        w.PageForm()->PageControl2->setCurrentIndex(r.spouseTab);
    QToolButton* b = button(w, r.button);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    QToolButton* h = helpOfRow(b);
    ASSERT_NE(h, nullptr) << r.button << " has no help button";
    EXPECT_TRUE(h->isVisible());
    h->click();
    // One click must make exactly one request, and the rows share the same symbol.
    EXPECT_EQ(asked, QStringList{QStringLiteral("P28_18")});
    // Compared as text, not as pointers. The whole name must match, so b_PIT28N_op takes no
    // picture and the file is written once.
    if (QLatin1String(r.button) == QLatin1String("b_PIT28N"))
        shot(w, QStringLiteral("wizard_single_pit28_rental_help"));
}

INSTANTIATE_TEST_SUITE_P(Pages, EveryPit28Row,
                         ::testing::Values(PitButtonRow{1, -1, "b_PIT28DG"}, PitButtonRow{1, -1, "b_PIT28N"},
                                           PitButtonRow{4, 0, "b_PIT28DG_op"},
                                           PitButtonRow{4, 0, "b_PIT28N_op"}, PitButtonRow{4, 1, "b_PIT28N_om"}));

TEST(NewDeclarationWizardHelp, TheWindowKeepsItsWidthAndTheDataFrameStaysHidden)
{
    Tform_New2014 w({});
    // Equal limits fix the width. For the height only the lower limit is checked, so the window
    // can't become smaller than it starts.
    EXPECT_EQ(w.minimumWidth(), w.maximumWidth());
    EXPECT_EQ(w.minimumHeight(), w.height());
    w.show();
    ASSERT_NE(w.PodatnikMalzonek, nullptr);
    // Asked after show(), because before it a child counts as invisible in any case.
    EXPECT_FALSE(w.PodatnikMalzonek->isVisible());
    auto* dane1 = w.PodatnikMalzonek->findChild<QPushButton*>(QStringLiteral("b_dane1"));
    ASSERT_NE(dane1, nullptr);
    // The ampersand marks k as the shortcut letter and is part of the text.
    EXPECT_EQ(dane1->text(), QStringLiteral("podatni&k >"));
    // A cursor of a standard shape has a null pixmap, so this shows that the cursor carries a
    // picture of its own.
    EXPECT_FALSE(CatDragCopyCursor().pixmap().isNull());
}

} // namespace
} // namespace orv
