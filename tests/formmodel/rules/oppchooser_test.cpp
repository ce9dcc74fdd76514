/*
 * Drives the organisation chooser the way its viewer does: it asks for page texts and pictures,
 * follows links, then reads back the choice. Each chooser takes ownership of a list built from the
 * fixture folder, and that list holds the search filter and the page contents. The random button
 * switches between one drawn organisation and the full list, and a search ends the drawn view.
 * Draws come from functions passed in, which makes the outcomes repeatable.
 */
#include "formmodel/rules/oppchooser.h"

#include "foundation/text/textcodec.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

std::unique_ptr<TSpisOPP> fixtureList()
{
    TOPPSettings s;
    // The draw function returns 0 each time, so the unmarked organisations keep their file order
    // and ids and counts can be checked exactly.
    s.OPPDataFolder = QStringLiteral(FIXTURE_DIR "/opp");
    return std::make_unique<TSpisOPP>(s, [](int) { return 0; });
}

std::function<QString()> drawsInTurn(QStringList krs)
{
    // The counter sits behind a shared pointer because copies of a std::function must advance the
    // same position, and because a non-mutable lambda cannot change a plain captured value. The
    // list must not be empty, as the position is taken modulo its size.
    auto next = std::make_shared<qsizetype>(0);
    return [krs, next] { return krs.value((*next)++ % krs.size()); };
}

} // namespace

TEST(OPPChooser, ViewerTextsAndPictures)
{
    TOPPChooser c(fixtureList());
    EXPECT_EQ(c.TextRequest(QStringLiteral("spisopp?1")), c.Spis().TworzSpis(1, false));
    // Once this flag is set, the page served must equal the one the list makes with its second
    // argument true, that is, without choice links.
    c.SetBezWyboru(true);
    EXPECT_EQ(c.TextRequest(TOPPChooser::PageSource(1)), c.Spis().TworzSpis(1, true));
    EXPECT_TRUE(c.TextRequest(QStringLiteral("SPISOPP.CSS")).value_or(QString()).contains(QStringLiteral("Verdana")));
    EXPECT_FALSE(c.TextRequest(QStringLiteral("BRAK.TXT")).has_value());
    EXPECT_FALSE(c.TextRequest(QStringLiteral("../../etc/passwd")).has_value());
    EXPECT_TRUE(c.ImageRequest(QStringLiteral("res://OPIS_1")).has_value());
    EXPECT_FALSE(c.ImageRequest(QStringLiteral("res://BANER_1")).has_value()); // a missing picture: none
    EXPECT_FALSE(c.ImageRequest(QStringLiteral("OPIS_1")).has_value());
}

TEST(OPPChooser, LinksAreCommands)
{
    // Fields that a kind of link does not use are expected to stay 0 or empty, so a rejected link
    // carries no leftover page, id or value.
    struct Case { const char* target; TOPPLinkAction::Kind kind; int page; int id; const char* value; };
    const Case cases[] = {
        {"cmd://page?2", TOPPLinkAction::ShowPage, 2, 0, ""},
        {"CMD://page?0", TOPPLinkAction::None, 0, 0, ""},
        {"cmd://idOPP.2", TOPPLinkAction::Choose, 0, 2, ""},
        {"cmd://idOPP.x", TOPPLinkAction::None, 0, 0, ""},
        {"cmd://OpenHTA.0000000002", TOPPLinkAction::OpenHTA, 0, 0, "0000000002"},
        {"http://drugie.example.pl", TOPPLinkAction::OpenWebPage, 0, 0, "http://drugie.example.pl"},
        {"mailto:a@b.pl", TOPPLinkAction::SendMail, 0, 0, "a@b.pl"},
        {"file:///etc/passwd", TOPPLinkAction::None, 0, 0, ""},
    };
    for (const Case& k : cases) {
        // A new chooser for each link keeps a choice made by one case from affecting the next.
        TOPPChooser c(fixtureList());
        const TOPPLinkAction a = c.HotSpot(QString::fromLatin1(k.target));
        EXPECT_EQ(a.kind, k.kind) << k.target;
        EXPECT_EQ(a.page, k.page) << k.target;
        EXPECT_EQ(a.id, k.id) << k.target;
        EXPECT_EQ(a.value, QString::fromLatin1(k.value)) << k.target;
    }
}

TEST(OPPChooser, ChoiceGivesTheNameAndKRS)
{
    TOPPChooser c(fixtureList());
    QString name, krs;
    EXPECT_FALSE(c.Chosen(name, krs));
    c.HotSpot(QStringLiteral("cmd://idOPP.2"));
    ASSERT_TRUE(c.Chosen(name, krs));
    EXPECT_EQ(name, QStringLiteral("Stowarzyszenie Drugie"));
    EXPECT_EQ(krs, QStringLiteral("0000000002"));
    // An id that cannot be chosen also drops the earlier choice: organisation 2 was chosen a
    // moment ago, yet Chosen now returns false and clears the name.
    c.HotSpot(QStringLiteral("cmd://idOPP.3")); // hidden: not in the current list
    EXPECT_FALSE(c.Chosen(name, krs));
    EXPECT_TRUE(name.isEmpty());
}

TEST(OPPChooser, RandomButtonNeverShowsTheSameOrganisationTwiceInARow)
{
    TOPPChooser c(fixtureList(), drawsInTurn({QStringLiteral("0000000001"), QStringLiteral("0000000001"),
                                              QStringLiteral("0000000002")}));
    // The search leaves one organisation, which lets the count of 2 after the button press prove
    // that the filter was dropped.
    c.ApplySearch(QStringLiteral("stowarzyszenie"));
    EXPECT_EQ(c.Spis().Count(), 1);
    c.RandomButton();
    EXPECT_EQ(c.WylosowanyKRS(), QStringLiteral("0000000001"));
    EXPECT_EQ(c.Spis().Count(), 2); // the filter is cleared
    EXPECT_EQ(c.RandomButtonCaption(), QStringLiteral("Pokaż &wszystkie"));
    c.RandomButton(); // shows all again
    EXPECT_TRUE(c.WylosowanyKRS().isEmpty());
    EXPECT_EQ(c.RandomButtonCaption(), QStringLiteral("&Wybierz losowo"));
    // The first press showed 1 and the second returned to the full list. The third must still
    // avoid 1, although the script offers it twice before 2, so the last drawn organisation has to
    // outlive the show-all press.
    c.RandomButton();
    EXPECT_EQ(c.WylosowanyKRS(), QStringLiteral("0000000002"));

    TOPPChooser stuck(fixtureList(), [] { return QStringLiteral("0000000001"); });
    // Presses alternate between drawing and showing all, so the third one draws again. Since the
    // source only ever gives 1, the search for a different organisation has to give up and accept
    // the repeat.
    stuck.RandomButton();
    stuck.RandomButton();
    stuck.RandomButton(); // a pool without another organisation still returns
    EXPECT_EQ(stuck.WylosowanyKRS(), QStringLiteral("0000000001"));

    // The chooser still shows drawn organisation 2 here; starting a search must leave that view.
    c.ApplySearch(QStringLiteral("drugie"));
    EXPECT_TRUE(c.WylosowanyKRS().isEmpty());
}
