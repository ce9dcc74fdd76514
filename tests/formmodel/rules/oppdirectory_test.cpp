/*
 * Checks the list of organisations from raw bytes to finished HTML. Lines in code page 1250 are
 * split into comma fields, hidden ones are left out, and the rest are ordered with the recommended
 * one first, then the marked ones, then the others by draw. Filtering narrows that order, and the
 * accessors and page maker work on whatever lines remain. Most tests build small lists in memory
 * with a scripted draw, while others read the fixture folder or the full shipped list.
 */
#include "formmodel/rules/oppdirectory.h"

#include "foundation/errors/errors.h"
#include "foundation/text/textcodec.h"
#include "foundation/text/textutils.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Draws the given indexes in turn, each kept within the bound.
TRandomIndex scripted(std::vector<int> picks)
{
    // Copies of the returned function share this counter, so the script continues across them. An
    // empty script draws 0, and an index that is too large becomes the last one: 9 with a bound of
    // 3 gives 2.
    auto next = std::make_shared<size_t>(0);
    return [picks = std::move(picks), next](int bound) {
        const int k = picks.empty() ? 0 : picks[(*next)++ % picks.size()];
        return std::min(k, bound - 1);
    };
}

QByteArray listText(const QStringList& lines)
{
    // The list is read as code page 1250 with CRLF line ends, so Polish letters in test names must
    // pass through the same encoding.
    return toCp1250(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString line(int id, const QString& name, const QString& mark = QString())
{
    // Makes a line of twenty fields: id, the same id as a ten-digit KRS, the quoted name, the town
    // in the sixth field and the mark in the fourteenth. Name and mark go into a single arg call,
    // which fills both places in one pass, so a name containing a percent mark cannot disturb the
    // second one.
    return QStringLiteral("%1,%2,\"%3\",,,\"Miasto\",,,,,,,,%4,,,,,,")
        .arg(id).arg(id, 10, 10, QLatin1Char('0')).arg(name, mark);
}

QStringList krsOrder(const TSpisOPP& s)
{
    QStringList out;
    // Only the last digit of each KRS is kept, which tells organisations apart as long as a test
    // uses ids with different last digits.
    for (int i = 0; i < s.Count(); ++i)
        out.append(s.DajKRSOPP(i).right(1));
    return out;
}

// Gamma and Epsilon carry the mark that moves them ahead of the drawn ones, and Alfa occurs in two
// names so that a filter can match more than one line.
const QByteArray kSix = listText({line(1, QStringLiteral("Alfa")), line(2, QStringLiteral("Beta")),
                                  line(3, QStringLiteral("Gamma"), QStringLiteral("!")),
                                  line(4, QStringLiteral("Delta")), line(5, QStringLiteral("Epsilon"), QStringLiteral("!")),
                                  line(6, QStringLiteral("Zeta Alfa"))});

TOPPSettings recommending(const QString& krs)
{
    TOPPSettings s;
    s.RecommendedOPPKRS = krs;
    return s;
}

} // namespace

TEST(OPPList, SplitsFieldsByTheCommaListRules)
{
    // Inside quotes the comma and the blank are text and a doubled quote gives one quote. Outside
    // them a blank separates just as a comma does, so "x y" becomes two fields. Two commas in a
    // row give an empty field, and so does the comma at the end.
    EXPECT_EQ(SplitCommaText(QStringLiteral("1, \"a, \"\"b\"\"\" ,,x y,")),
              (QStringList{QStringLiteral("1"), QStringLiteral("a, \"b\""), QString(), QStringLiteral("x"),
                           QStringLiteral("y"), QString()}));
    EXPECT_EQ(SplitCommaText(QStringLiteral("   ")), QStringList());
    // A quote that is never closed runs to the end of the text instead of losing the field.
    EXPECT_EQ(SplitCommaText(QStringLiteral("\"open")), QStringList{QStringLiteral("open")});
}

TEST(OPPList, LinksBesideTheProgramsTextRoutines)
{
    // A program that uses the list and the general text routines (here the
    // pair splitter) links: the list reads its lines with the one comma-text
    // reader of the program instead of a second definition of it.
    EXPECT_EQ(NameOfPair(QStringLiteral("KRS=0000030897")), QStringLiteral("KRS"));
    // The comma inside the quoted name must not start a new field, or the name would be cut at
    // "Fundacja".
    const TSpisOPP spis(listText({line(7, QStringLiteral("Fundacja, z przecinkiem"))}), TOPPSettings(), scripted({}));
    EXPECT_EQ(spis.TworzNazweOPP(0), QStringLiteral("Fundacja, z przecinkiem"));
    EXPECT_EQ(spis.DajKRSOPP(0), QStringLiteral("0000000007"));
}

TEST(OPPList, RecommendedFirstThenMarkedInFileOrderThenDrawnOrder)
{
    // Organisation 4 is recommended and 3 and 5 are marked, which leaves 1, 2 and 6 to be drawn.
    // Drawing index 0 each time takes them in file order.
    const TSpisOPP first(kSix, recommending(QStringLiteral("0000000004")), scripted({0}));
    EXPECT_EQ(krsOrder(first), (QStringList{"4", "3", "5", "1", "2", "6"}));
    // Index 9 is cut to the last remaining line, so the drawn part comes out backwards as 6, 2, 1.
    // The recommended and marked ones do not move, because the draw has no say over them.
    const TSpisOPP second(kSix, recommending(QStringLiteral("0000000004")), scripted({9}));
    EXPECT_EQ(krsOrder(second), (QStringList{"4", "3", "5", "6", "2", "1"}));
}

TEST(OPPList, FilterFindsEitherWordInAnyColumnIgnoringCase)
{
    TSpisOPP s(kSix, TOPPSettings(), scripted({0}));
    // The words are alternatives: Gamma matches one, Alfa and Zeta Alfa the other. The matches
    // keep the display order, so marked Gamma stays in front.
    s.SetFilter(QStringLiteral("alfa, GAMMA"));
    EXPECT_EQ(krsOrder(s), (QStringList{"3", "1", "6"}));
    // This word occurs only in the town column, and the next number only in the KRS column, which
    // shows that the search is not limited to names.
    s.SetFilter(QStringLiteral("miasto"));
    EXPECT_EQ(s.Count(), 6);
    s.SetFilter(QStringLiteral("0000000002"));
    EXPECT_EQ(krsOrder(s), QStringList{"2"});
    // A filter of blanks holds no words and brings back the full list rather than matching
    // nothing.
    s.SetFilter(QStringLiteral("   "));
    EXPECT_EQ(s.Count(), 6);
    s.SetFilter(QStringLiteral("nic takiego"));
    EXPECT_EQ(s.Count(), 0);
}

TEST(OPPList, HiddenOrganisationShowsOnlyWhenAdded)
{
    // The mark H hides an organisation until its KRS appears in the list of added ones.
    const QByteArray text = listText({line(1, QStringLiteral("Alfa")), line(2, QStringLiteral("Ukryta"), QStringLiteral("H"))});
    const TSpisOPP plain(text, TOPPSettings(), scripted({0}));
    EXPECT_EQ(krsOrder(plain), QStringList{"1"});
    TOPPSettings added;
    added.AddedOPPKRSList = QStringList{QStringLiteral("0000000002")};
    const TSpisOPP shown(text, added, scripted({0}));
    EXPECT_EQ(krsOrder(shown), (QStringList{"1", "2"}));
}

TEST(OPPList, FieldAccessors)
{
    // The first line fills the late columns: number of shares, purpose and page name. The second
    // stops after the name, so its missing fields must read as empty. The third has a word where
    // the number of shares belongs.
    const QByteArray text = listText({
        QStringLiteral("7,0000012345,\"Nazwa\",,,,,,,,,,,,,,3,\"na szkołę\",,pomoc"),
        QStringLiteral("x8,0000054321,\"Krótka\""),
        QStringLiteral("9,0000099999,\"Zła\",,,,,,,,,,,,,,dużo,,,plik.HTA"),
    });
    const TSpisOPP s(text, TOPPSettings(), scripted({0}));
    EXPECT_EQ(s.IndexById(7), 0);
    EXPECT_EQ(s.IndexById(8), -1); // "x8" is no number
    EXPECT_EQ(s.IndexByKRS(QStringLiteral("0000099999")), 2);
    // The KRS is compared as whole text, so a number without its leading zeros is not found.
    EXPECT_EQ(s.IndexByKRS(QStringLiteral("99999")), -1);
    EXPECT_EQ(s.DajIloscUdzialow(0), 3);
    // Both a missing number of shares and one that cannot be read count as one share.
    EXPECT_EQ(s.DajIloscUdzialow(1), 1);
    EXPECT_EQ(s.DajIloscUdzialow(2), 1);
    EXPECT_EQ(s.DajCelWplat(0), QStringLiteral("na szkołę"));
    // The extension is added only when absent. A name that already has it, in whatever case, is
    // kept as written, and an empty name stays empty rather than becoming a bare extension.
    EXPECT_EQ(s.DajNazweHTA(0), QStringLiteral("pomoc.hta"));
    EXPECT_EQ(s.DajNazweHTA(2), QStringLiteral("plik.HTA"));
    EXPECT_EQ(s.DajNazweHTA(1), QString());
    // An index past the end gives an empty name; the list has only three lines.
    EXPECT_EQ(s.TworzNazweOPP(5), QString());
    EXPECT_FALSE(s.HTAExists(QStringLiteral("0000012345")));
}

TEST(OPPList, LoadsTheDataFolderListAndMakesTheGoldenPage)
{
    TOPPSettings settings = recommending(QStringLiteral("0000000001"));
    settings.OPPDataFolder = QStringLiteral(FIXTURE_DIR "/opp");
    const TSpisOPP s(settings, scripted({0}));
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.DajTextOPP(0), QStringLiteral("<font size=\"5\">Opis fundacji</font>"));
    QFile golden(QStringLiteral(FIXTURE_DIR "/opp/page1.html"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'));
    const QStringList got = s.TworzSpis(1, false).split(QLatin1Char('\n'));
    // The loop runs to the longer of the two texts, and value() gives an empty string past the
    // end, so surplus lines with content are caught as well. The assertion stops at the first
    // difference, since one inserted line would make all the later ones differ.
    for (qsizetype i = 0; i < std::max(expected.size(), got.size()); ++i)
        ASSERT_EQ(got.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i + 1;
}

TEST(OPPList, SingleOrganisationPageWithoutChoiceLinks)
{
    TOPPSettings settings;
    settings.OPPDataFolder = QStringLiteral(FIXTURE_DIR "/opp");
    TSpisOPP s(settings, scripted({0}));
    // Setting a drawn KRS reduces the page to that organisation and changes its heading to the
    // singular.
    s.SetWylosowanyKRS(QStringLiteral("0000000002"));
    const QString html = s.TworzSpis(1, true);
    EXPECT_TRUE(html.contains(QStringLiteral("<h1 align=\"center\">Organizacja Pożytku Publicznego</h1>")));
    EXPECT_FALSE(html.contains(QStringLiteral("Fundacja")));
    EXPECT_FALSE(html.contains(QStringLiteral("cmd://idOPP")));
    // The note about the list in the declaration belongs to the full list without choice links, so
    // it must be absent from a single-organisation page even with the second argument true.
    EXPECT_FALSE(html.contains(QStringLiteral("Spis jest także")));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Stowarzyszenie Drugie</b><br>")));
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<a href=\"http://drugie.example.pl/info\"><big><strong><u>Więcej informacji ...</u></strong></big></a>")));
}

TEST(OPPList, PageBarOnlyAboveFiftyOrganisations)
{
    QStringList lines;
    for (int i = 1; i <= 51; ++i)
        lines.append(line(i, QStringLiteral("Organizacja %1").arg(i)));
    const TSpisOPP s(listText(lines), TOPPSettings(), scripted({0}));
    const QString page1 = s.TworzSpis(1, false);
    // This row opening occurs once per organisation, so counting it counts the entries. A page
    // holds fifty, which leaves one of the 51 for page 2.
    EXPECT_EQ(page1.count(QStringLiteral("<tr><td width=\"100%\">")), 50);
    // On the first page the link back is plain text and the current number is bold without a link;
    // only page 2 can be reached.
    EXPECT_TRUE(page1.contains(QStringLiteral(
        "<table align=\"center\" cellspacing=\"6\"><tr><td>&lt;&lt;Poprzednia</td><td><b><big>1</big></b></td>"
        "<td><a href=\"cmd://page?2\">2</a></td><td><a href=\"cmd://page?2\">Następna&gt;&gt;</a></td></tr></table>")));
    const QString page2 = s.TworzSpis(2, true);
    EXPECT_EQ(page2.count(QStringLiteral("<tr><td width=\"100%\">")), 1);
    EXPECT_TRUE(page2.contains(QStringLiteral("<td><a href=\"cmd://page?1\">&lt;&lt;Poprzednia</a></td>")));
    EXPECT_TRUE(page2.contains(QStringLiteral("<p align=\"center\">Spis jest także dostępny w wypełnianej deklaracji w polu na nazwę OPP.</p>")));

    // A page past the end (a link in a description may name any number)
    // shows no organisation.
    for (int far : {3, 1000000, std::numeric_limits<int>::max()})
        EXPECT_EQ(s.TworzSpis(far, false).count(QStringLiteral("<tr><td width=\"100%\">")), 0) << far;

    // Exactly fifty organisations still fit on one page, so the bar must disappear at this
    // boundary.
    lines.removeLast();
    const TSpisOPP fifty(listText(lines), TOPPSettings(), scripted({0}));
    EXPECT_FALSE(fifty.TworzSpis(1, false).contains(QStringLiteral("Poprzednia")));
}

TEST(OPPList, ExclusiveEditionShowsOnlyTheRecommendedOrganisation)
{
    TOPPSettings settings = recommending(QStringLiteral("0000000005"));
    // With this setting the other five organisations of the list vanish from the page, and the
    // hint on how to choose goes with them.
    settings.ExclusiveOPP = true;
    const TSpisOPP s(kSix, settings, scripted({0}));
    const QString html = s.TworzSpis(1, false);
    EXPECT_EQ(html.count(QStringLiteral("<tr><td width=\"100%\">")), 1);
    EXPECT_TRUE(html.contains(QStringLiteral("Epsilon")));
    EXPECT_FALSE(html.contains(QStringLiteral("Aby wybrać")));
}

TEST(OPPList, DamagedDataFileIsReportedAndResourceNamesStayInTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("LISTA_OPP")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain text in place of a zlib stream makes unpacking fail, so the constructor must throw
    // instead of giving an empty list.
    f.write("to nie jest strumien zlib");
    f.close();
    TOPPSettings settings;
    settings.OPPDataFolder = dir.path();
    try {
        TSpisOPP s(settings, scripted({0}));
        // FAIL records the failure and returns from the test, so the handler below sees only
        // exceptions thrown by the constructor.
        FAIL() << "a damaged list must not load";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Plik listy organizacji pożytku publicznego")));
    }

    settings.OPPDataFolder = QStringLiteral(FIXTURE_DIR "/opp");
    const TSpisOPP s(settings, scripted({0}));
    EXPECT_TRUE(s.Resource(QStringLiteral("OPIS_1")).has_value());
    // This path would lead back to the very picture found one line earlier, so the refusal comes
    // from the form of the name and not from a missing file.
    EXPECT_FALSE(s.Resource(QStringLiteral("../opp/OPIS_1")).has_value());
    EXPECT_FALSE(s.Resource(QStringLiteral("/etc/passwd")).has_value());
    EXPECT_TRUE(s.Resource(QStringLiteral("SPISOPP_CSS")).has_value()); // from the embedded tables
}

TEST(OPPList, ShippedListHoldsEveryOrganisationThatReceivedOnePercentFor2014)
{
    // Drawn from the end every time: the display order is the file's reversed.
    const TSpisOPP s(TOPPSettings(), [](int bound) { return bound - 1; });
    // The exact count guards against lines lost or split while the whole list is read; the indexes
    // used below depend on it.
    ASSERT_EQ(s.Count(), 7888);
    QSet<QString> krs;
    for (int i = 0; i < s.Count(); ++i) {
        EXPECT_EQ(s.DajKRSOPP(i).size(), 10);
        EXPECT_FALSE(s.TworzNazweOPP(i).isEmpty());
        EXPECT_EQ(s.DajIloscUdzialow(i), 1);
        krs.insert(s.DajKRSOPP(i));
    }
    // The set drops duplicates, so a size equal to the line count proves that no KRS occurs twice.
    EXPECT_EQ(krs.size(), 7888);
    EXPECT_EQ(s.DajKRSOPP(7887), QStringLiteral("0000037904")); // the first of the report
    EXPECT_EQ(s.TworzNazweOPP(7887), QStringLiteral("FUNDACJA DZIECIOM \"ZDĄŻYĆ Z POMOCĄ\""));
    const int wosp = s.IndexByKRS(QStringLiteral("0000030897"));
    ASSERT_GE(wosp, 0);
    EXPECT_EQ(s.TworzNazweOPP(wosp), QStringLiteral("FUNDACJA WIELKA ORKIESTRA ŚWIĄTECZNEJ POMOCY"));
}

TEST(OPPList, DrawnOrderTakesEachLineOnceWhateverTheDraw)
{
    QByteArray text;
    // The KRS numbers repeat after a hundred lines, so the test tells lines apart by name, and
    // lines sharing a KRS must all be kept.
    for (int i = 1; i <= 300; ++i)
        text += QByteArray::number(i) + ",00000000" + QByteArray::number(i % 100).rightJustified(2, '0') + ",\"N" +
                QByteArray::number(i) + "\"\r\n";
    // A draw that wanders over the remaining lines, and the same draw done
    // by hand on a plain list.
    auto draw = [](int bound) { return (bound * 7 + 3) % bound; };
    // As bound * 7 leaves no remainder, the draw equals 3 % bound: index 3 while more than three
    // lines remain, then 0, 1 and 0 for the last three. The order therefore starts N4, N5, N6.
    const TSpisOPP s(text, TOPPSettings(), draw);
    QStringList expected;
    for (int i = 1; i <= 300; ++i)
        expected << QStringLiteral("N%1").arg(i);
    // The reference order removes each drawn name from the list, so the bound shrinks by one per
    // step just as it must inside the class.
    QStringList order;
    while (!expected.isEmpty())
        order << expected.takeAt(draw(int(expected.size())));
    ASSERT_EQ(s.Count(), 300);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(s.TworzNazweOPP(i), order[i]) << i;
}

TEST(OPPList, TypingFiltersTheFullListAndFieldsFollowTheFilteredLines)
{
    TSpisOPP s(TOPPSettings(), [](int) { return 0; });
    // letter by letter, as the chooser does while the user types
    const QString typed = QStringLiteral("orkiestra świątecznej");
    // Each prefix must be applied to the full list, not to the previous result. Beginning the
    // second word widens the search, as the words are alternatives, and lines dropped earlier have
    // to come back.
    for (int n = 1; n <= typed.size(); ++n)
        s.SetFilter(typed.left(n));
    ASSERT_GE(s.Count(), 1);
    for (int i = 0; i < s.Count(); ++i)
        EXPECT_TRUE(s.TworzNazweOPP(i).contains(QStringLiteral("ORKIESTRA")) ||
                    s.TworzNazweOPP(i).contains(QStringLiteral("ŚWIĄTECZNEJ")));
    // The index now refers to the filtered lines, so the name lookup below fails if the accessors
    // still count in the full list.
    const int wosp = s.IndexByKRS(QStringLiteral("0000030897"));
    ASSERT_GE(wosp, 0);
    EXPECT_EQ(s.TworzNazweOPP(wosp), QStringLiteral("FUNDACJA WIELKA ORKIESTRA ŚWIĄTECZNEJ POMOCY"));
    // An empty filter restores all the lines after the narrowing above.
    s.SetFilter(QString());
    EXPECT_EQ(s.Count(), 7888);
}
