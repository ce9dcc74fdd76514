// The start panel's rules: the 1% settings the edition's archive gives,
// the commands of its links and the list page of "cmd:tworzspis".
#include "shell/mainwindow/startpanel.h"

#include "foundation/settings/apliparams.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// One set of lines with the settings expected from it. limitRaw is the raw currency value, in
// ten-thousandths.
struct KRSCase {
    const char* name;
    QStringList lines;
    QString krs;
    bool exclusive, noDraw, locked, limitSet;
    qint64 limitRaw;
};

TEST(StartPanelKRS, LinesGiveTheOrganisationSettings)
{
    // The meaning of a line depends on its position: the KRS number, then exclusivity or no draw,
    // then the lock, then the lower limit. Empty lines therefore have to stay as placeholders. A
    // limit of 12.5 becomes 125000 raw and 0.01 becomes 100; another key or a value that is not a
    // number leaves the limit unset.
    const KRSCase cases[] = {
        {"krs only", {"0000123456"}, "0000123456", false, false, false, false, 0},
        {"exclusive", {"0000123456", "wyłączność"}, "0000123456", true, false, false, false, 0},
        {"no draw", {"0000123456", "bezLosowaniaOPP"}, "0000123456", false, true, false, false, 0},
        {"locked", {"0000123456", "", "blokadaPólOPP"}, "0000123456", false, false, true, false, 0},
        {"limit", {"0000123456", "wyłączność", "blokadaPólOPP", "dolnyLimitOPP=12.5"}, "0000123456", true, false,
         true, true, 125000},
        {"limit without lock", {"1", "", "", "dolnyLimitOPP=0.01"}, "1", false, false, false, true, 100},
        {"other fourth line", {"1", "", "", "limit=5"}, "1", false, false, false, false, 0},
        {"limit not a number", {"1", "", "", "dolnyLimitOPP=abc"}, "1", false, false, false, false, 0},
    };
    for (const KRSCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh settings for each case, so that a flag switched on by one set of lines cannot show
        // up in the next.
        TOPPSettings s;
        ApplyKRSLines(c.lines, s);
        EXPECT_EQ(s.RecommendedOPPKRS, c.krs);
        EXPECT_EQ(s.ExclusiveOPP, c.exclusive);
        EXPECT_EQ(s.NoOPPDraw, c.noDraw);
        EXPECT_EQ(s.LockOPPBoxes, c.locked);
        EXPECT_EQ(s.OPPLowerLimitSet, c.limitSet);
        EXPECT_EQ(s.OPPLowerLimit.raw(), c.limitRaw);
    }
}

TEST(StartPanelKRS, PurposeNoteAndAddedOrganisations)
{
    TOPPSettings s;
    // Only the line with the known key is used, and the character "˙" in its value stands for a
    // line break.
    ApplyINFOExLines({QStringLiteral("Inne=x"), QStringLiteral("CelSzczegolowy=Na leczenie˙Jana Kowalskiego")}, s);
    EXPECT_EQ(s.OPPPurposeNote, QStringLiteral("Na leczenie\nJana Kowalskiego"));
    // Four lines give two numbers: the empty one is skipped, the spaces are trimmed and the
    // repeated number is dropped, with the order kept.
    ApplyAddedOPPLines({QStringLiteral("0000000001"), QString(), QStringLiteral(" 0000000002 "), QStringLiteral("0000000001")}, s);
    EXPECT_EQ(s.AddedOPPKRSList, QStringList({QStringLiteral("0000000001"), QStringLiteral("0000000002")}));
}

TEST(StartPanelLinks, CommandsAreReadFromTheLink)
{
    struct Case {
        const char* url;
        TStartPanelLink::Kind kind;
        QString krs;
        int count;
        QString file;
    };
    // Commands are recognised in any case, but the name must match to its end, so spisoppx is
    // Other. The file name comes back in lower case, and a negative count becomes 0, the same as
    // no count.
    const Case cases[] = {
        {"cmd:spisopp.krs0000270809", TStartPanelLink::OPPText, "0000270809", 0, {}},
        {"CMD:SpisOPP.KRS0000270809", TStartPanelLink::OPPText, "0000270809", 0, {}},
        {"cmd:spisopp", TStartPanelLink::OPPList, {}, 0, {}},
        {"Cmd:SPISOPP", TStartPanelLink::OPPList, {}, 0, {}},
        {"cmd:tworzspis?count=5,file=Lista.html", TStartPanelLink::MakeOPPList, {}, 5, "lista.html"},
        {"cmd:tworzspis?file=lista.html", TStartPanelLink::MakeOPPList, {}, 0, "lista.html"},
        {"cmd:tworzspis?count=-3", TStartPanelLink::MakeOPPList, {}, 0, {}},
        {"cmd:spisoppx", TStartPanelLink::Other, {}, 0, {}},
        {"http://example.org/", TStartPanelLink::Other, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const TStartPanelLink l = ClassifyStartPanelLink(QString::fromUtf8(c.url));
        EXPECT_EQ(l.kind, c.kind);
        EXPECT_EQ(l.krs, c.krs);
        EXPECT_EQ(l.count, c.count);
        EXPECT_EQ(l.file, c.file);
    }
}

TEST(StartPanelLinks, ListPageSkipsOrganisationsAlreadyOnItAndKeepsTheCount)
{
    // The page already mentions the first organisation by name and number, so that one must not be
    // added to the list a second time.
    const QString page = QStringLiteral("<p>Fundacja Pierwsza (0000000001)</p><ul>%spisopp%</ul>");
    const QList<QPair<QString, QString>> orgs = {
        {QStringLiteral("0000000001"), QStringLiteral("Fundacja Pierwsza")},
        {QStringLiteral("0000000002"), QStringLiteral("Stowarzyszenie <Druga> & Co")},
        {QStringLiteral("0000000003"), QStringLiteral("Fundacja Trzecia")},
        {QStringLiteral("0000000004"), QStringLiteral("Fundacja Czwarta")},
    };
    // A count of 0 sets no limit, so all the organisations not yet on the page are listed.
    const QString all = MakeOPPListPage(page, orgs, 0);
    EXPECT_FALSE(all.contains(QLatin1String("%spisopp%")));
    EXPECT_FALSE(all.contains(QLatin1String("cmd:spisopp.krs0000000001")));
    // Names are escaped when they are put into the link, while the KRS number becomes part of the
    // command that ClassifyStartPanelLink reads as OPPText.
    EXPECT_TRUE(all.contains(QStringLiteral(
        "<li><a href=\"cmd:spisopp.krs0000000002\">Stowarzyszenie &lt;Druga&gt; &amp; Co</a></li>")));
    EXPECT_TRUE(all.contains(QLatin1String("cmd:spisopp.krs0000000004")));
    // The count applies to the organisations actually listed: the skipped first one does not use
    // up a place, so 2 gives the second and the third, and the fourth is left out.
    const QString two = MakeOPPListPage(page, orgs, 2);
    EXPECT_TRUE(two.contains(QLatin1String("cmd:spisopp.krs0000000003")));
    EXPECT_FALSE(two.contains(QLatin1String("cmd:spisopp.krs0000000004")));
}

TEST(StartPanelWebPages, SettingsReplaceTheDefaultsAndTheVersionIsAppended)
{
    TApliParams params;
    // With no parameters set, the built-in addresses are returned, including a full list of five
    // banners.
    TProgramWebPages w = LoadProgramWebPages(params);
    EXPECT_EQ(w.HomePage, QStringLiteral("https://example.org/"));
    ASSERT_EQ(w.Banners.size(), 5);
    params.SetParam(QStringLiteral("WebHomePage"), QStringLiteral("https://podatki.example.net/"));
    // Settings number the banners from 1 and the list from 0, so WebBanner3 replaces Banners[2].
    params.SetParam(QStringLiteral("WebBanner3"), QStringLiteral("https://example.net/b3"));
    // The pages do not follow later changes of the parameters; they have to be loaded again to
    // pick them up.
    w = LoadProgramWebPages(params);
    EXPECT_EQ(w.HomePage, QStringLiteral("https://podatki.example.net/"));
    EXPECT_EQ(w.Banners[2], QStringLiteral("https://example.net/b3"));
    // UpdateHistory was not among the parameters set, so it still holds its default, and the
    // version is added to it as the query value v.
    EXPECT_EQ(WithVersionQuery(w.UpdateHistory, QStringLiteral("1.2.0.7")),
              QStringLiteral("https://example.org/historia/?v=1.2.0.7"));
}

} // namespace
} // namespace orv
