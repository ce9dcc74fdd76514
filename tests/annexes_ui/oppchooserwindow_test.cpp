/*
 * Drives the organisation chooser window over a fixture list: filtering, the bulleted links of its
 * page, and the pick handed back to a caller. The first two tests show the window themselves and
 * follow its links directly. The last two go through a prompt whose call returns only once the
 * window is closed, so they queue a zero timer first, and its callback finds the open window and
 * answers it from inside that call.
 */
#include "annexes_ui/oppchooserwindow.h"

#include "formmodel/engine/calcmanager.h"
#include "returns/pit37/pit37_20.h"
#include "returnset.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextList>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Each call builds a new chooser, so a filter or pick made in one window cannot reach the next.
// The prompts below take this function itself as their factory.
std::unique_ptr<TOPPChooser> fixtureChooser() {
    TOPPSettings s;
    s.OPPDataFolder = QStringLiteral(OPP_FIXTURE_DIR);
    return std::make_unique<TOPPChooser>(std::make_unique<TSpisOPP>(s, [](int) { return 0; }));
}

// A failed save ends only this helper, since ASSERT returns from the enclosing function; the
// calling test is marked failed but runs on.
void screenshot(QWidget& w, const char* name) {
    QDir().mkpath(QStringLiteral(SCREENS_DIR));
    const QString file = QStringLiteral(SCREENS_DIR "/") + QLatin1String(name) + QStringLiteral(".png");
    ASSERT_TRUE(w.grab().save(file)) << file.toStdString();
}

// The first choice link of the page shown.
QString firstChoiceLink(QTextBrowser* v) {
    const QString html = v->toHtml();
    const qsizetype at = html.indexOf(QStringLiteral("cmd://idOPP."));
    if (at < 0)
        return {};
    const qsizetype end = html.indexOf(u'"', at);
    return html.mid(at, end - at);
}

} // namespace

TEST(OPPChooserWindow, OpensFiltersAndPicks) {
    TForm_SpisOPP w(fixtureChooser());
    w.show();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8(kOPPChooserCaption));
    const int wszystkie = w.Chooser().Spis().Count();
    // Entry 1 is used below, and a filter down to one entry shows nothing unless there were more
    // before.
    ASSERT_GT(wszystkie, 1);
    EXPECT_FALSE(firstChoiceLink(w.Viewer()).isEmpty());
    screenshot(w, "oppchooser_all");

    // Name and KRS are read before the filter, which renumbers the list: entry 1 here is entry 0
    // once it is the only one left.
    const QString nazwa = w.Chooser().Spis().TworzNazweOPP(1);
    w.SearchBox()->setText(w.Chooser().Spis().DajKRSOPP(1));
    w.ApplySearchNow();
    ASSERT_EQ(w.Chooser().Spis().Count(), 1);
    EXPECT_TRUE(w.Viewer()->toPlainText().contains(nazwa));
    screenshot(w, "oppchooser_filtered");

    // Read again because the page now shows the filtered list.
    const QString link = firstChoiceLink(w.Viewer());
    ASSERT_FALSE(link.isEmpty());
    w.FollowLink(link);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    QString name, krs;
    ASSERT_TRUE(w.Chooser().Chosen(name, krs));
    EXPECT_EQ(name, nazwa);
    EXPECT_EQ(krs, w.Chooser().Spis().DajKRSOPP(0));
}

// An organisation with an information page lists "Więcej informacji ..."
// and "Wybierz do zeznania" as two bulleted items of one list, each its
// own link.
TEST(OPPChooserWindow, InformationAndChoiceLinksAreBulletedItems) {
    TForm_SpisOPP w(fixtureChooser());
    w.show();
    screenshot(w, "oppchooser_links");
    const QTextDocument* doc = w.Viewer()->document();
    QTextList* lista = nullptr;
    QStringList pozycje, odnosniki;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (!b.textList())
            continue;
        if (!lista)
            lista = b.textList();
        // Two lists of one item each would look alike on screen, so the list objects themselves
        // are compared.
        EXPECT_EQ(b.textList(), lista) << b.text().toStdString();
        pozycje << b.text();
        // Counts anchor fragments, so the size of 2 expected below also means that neither link is
        // split by a change of format.
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                odnosniki << it.fragment().charFormat().anchorHref();
    }
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(pozycje, (QStringList{QStringLiteral("Więcej informacji ..."), QStringLiteral("Wybierz do zeznania")}));
    ASSERT_EQ(odnosniki.size(), 2);
    EXPECT_EQ(odnosniki[1], QStringLiteral("cmd://idOPP.2"));
}

TEST(OPPChooserWindow, PromptGivesTheChosenOrganisationAndNothingOnCancel) {
    for (const bool wybierz : {true, false}) {
        TOPPChooserWindowPrompt prompt(fixtureChooser);
        // Queued before ChooseOPP, which blocks until the window is accepted or rejected.
        QTimer::singleShot(0, [wybierz] {
            TForm_SpisOPP* w = nullptr;
            // The prompt creates the window itself, so it has to be looked up among the visible
            // top-level widgets.
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* f = dynamic_cast<TForm_SpisOPP*>(t); f && f->isVisible())
                    w = f;
            ASSERT_NE(w, nullptr);
            if (wybierz)
                w->FollowLink(firstChoiceLink(w->Viewer()));
            else
                w->reject();
        });
        // Filled beforehand, so that empty strings after a cancel prove they were cleared and not
        // just left alone.
        QString name = QStringLiteral("stare"), krs = QStringLiteral("stary");
        EXPECT_EQ(prompt.ChooseOPP(name, krs), wybierz);
        EXPECT_EQ(krs.isEmpty(), !wybierz);
        EXPECT_EQ(name.isEmpty(), !wybierz);
    }
}

// The 1% boxes of a return open the window through the seam; the pick
// lands in the name and KRS boxes.
TEST(OPPChooserWindow, OpensFromTheOnePercentBoxOfAReturn) {
    orv::RegisterPIT37_20();
    TFormulCalcManager manager;
    std::unique_ptr<TFormulData> doc = orv::test::LoadEmbeddedForm(QStringLiteral("PIT37_20"));
    ASSERT_TRUE(doc);
    doc->SetAliasSymbol(QStringLiteral("PIT37_20"));
    TPITFormulCalc* calc = manager.CreateFormulCalc(doc.get(), true);
    TOPPChooserWindowPrompt prompt(fixtureChooser);
    SetOPPChooserPrompt(&prompt);
    QString chosenName;
    QTimer::singleShot(0, [&chosenName] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* w = dynamic_cast<TForm_SpisOPP*>(t); w && w->isVisible()) {
                // Read before the link is followed, while the window is still open; entry 0
                // belongs to the page's first choice link.
                chosenName = w->Chooser().Spis().TworzNazweOPP(0);
                screenshot(*w, "oppchooser_from_pit37");
                w->FollowLink(firstChoiceLink(w->Viewer()));
            }
    });
    TFormulField* box = doc->FieldList.FieldBySymbol(QStringLiteral("131"), QString(), true);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(InfoProcPIT37_20(kHookChoose, nullptr, calc, nullptr, box), nullptr);
    // The seam holds the address of a local prompt, so it is reset while that prompt still exists.
    SetOPPChooserPrompt(nullptr);
    // Still empty if the hook never opened a window for the timer to find.
    ASSERT_FALSE(chosenName.isEmpty());
    // The name goes to box 731 and the KRS to box 131, the one the hook was called on; of the KRS
    // only its ten-character length is checked.
    EXPECT_EQ(calc->GetTekst(731), chosenName);
    EXPECT_EQ(calc->GetTekst(131).size(), 10);
}
