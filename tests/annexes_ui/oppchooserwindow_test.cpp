#include "annexes_ui/oppchooserwindow.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv;

namespace {

std::unique_ptr<TOPPChooser> fixtureChooser() {
    TOPPSettings s;
    s.OPPDataFolder = QStringLiteral(OPP_FIXTURE_DIR);
    return std::make_unique<TOPPChooser>(std::make_unique<TSpisOPP>(s, [](int) { return 0; }));
}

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
    ASSERT_GT(wszystkie, 1);
    EXPECT_FALSE(firstChoiceLink(w.Viewer()).isEmpty());
    screenshot(w, "oppchooser_all");

    const QString nazwa = w.Chooser().Spis().TworzNazweOPP(1);
    w.SearchBox()->setText(w.Chooser().Spis().DajKRSOPP(1));
    w.ApplySearchNow();
    ASSERT_EQ(w.Chooser().Spis().Count(), 1);
    EXPECT_TRUE(w.Viewer()->toPlainText().contains(nazwa));
    screenshot(w, "oppchooser_filtered");

    const QString link = firstChoiceLink(w.Viewer());
    ASSERT_FALSE(link.isEmpty());
    w.FollowLink(link);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    QString name, krs;
    ASSERT_TRUE(w.Chooser().Chosen(name, krs));
    EXPECT_EQ(name, nazwa);
    EXPECT_EQ(krs, w.Chooser().Spis().DajKRSOPP(0));
}

TEST(OPPChooserWindow, PromptGivesTheChosenOrganisationAndNothingOnCancel) {
    for (const bool wybierz : {true, false}) {
        TOPPChooserWindowPrompt prompt(fixtureChooser);
        QTimer::singleShot(0, [wybierz] {
            TForm_SpisOPP* w = nullptr;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* f = dynamic_cast<TForm_SpisOPP*>(t); f && f->isVisible())
                    w = f;
            ASSERT_NE(w, nullptr);
            if (wybierz)
                w->FollowLink(firstChoiceLink(w->Viewer()));
            else
                w->reject();
        });
        QString name = QStringLiteral("stare"), krs = QStringLiteral("stary");
        EXPECT_EQ(prompt.ChooseOPP(name, krs), wybierz);
        EXPECT_EQ(krs.isEmpty(), !wybierz);
        EXPECT_EQ(name.isEmpty(), !wybierz);
    }
}
