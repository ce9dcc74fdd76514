// Arrangements of sheets: their text, sharing between documents of one
// form, and the lists the printer frame builds from a set.
#include "barsdef.h"

#include "printmodule/arrange/pagessetup.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::print;

TEST(PagesSetupText, WritesAndReadsBackEveryItem)
{
    TPagesSetup s;
    const int i = s.New();
    s.SetPageScaleMethod(i, psm_scale);
    s.SetLargePageScale(i, {85.5, 85.5});
    s.SetPagePos(i, 0, {1000, 1500});
    s.SetPagePosCorrect(i, 0, {0, -50});
    s.SetPageDefID(i, 0, 7);
    const QString text = s.GetPagesSetupData(i);
    EXPECT_EQ(text, QStringLiteral("PA=0,SM=2,SCX=85.5,SCY=85.5,FCID=,SPC=1,SPA_0=0,SPPX_0=1000,SPPY_0=1500,"
                                   "SPPCX_0=0,SPPCY_0=-50"));
    const int j = s.New();
    s.SetPagesSetupData(j, text);
    EXPECT_EQ(s.GetPagesSetupData(j), text);
    EXPECT_EQ(s.PageDefID(j, 0), 0) << "the page is not part of the text";
    EXPECT_TRUE(s.GetLargePage(j)->IsDataLoaded);
    EXPECT_FALSE(s.GetLargePage(j)->LastModified());
    s.SetPagesSetupData(j, QStringLiteral("SCX=-2,SPC=2"));
    EXPECT_EQ(s.LargePageScale(j).scaleX, -2);
    ASSERT_EQ(s.PageCount(j), 2);
    EXPECT_EQ(s.PagePos(j, 1), QPoint(0, 0));
    s.SetPagesSetupData(j, QStringLiteral("PA=900"));
    EXPECT_EQ(s.PageCount(j), 0) << "no SPC, no slots";
    // A count beyond reason is bounded.
    s.SetPagesSetupData(j, QStringLiteral("SPC=99999999"));
    EXPECT_LE(s.PageCount(j), 64);
}

TEST(PagesSetupList, SharedArrangementsOutliveOneHolderAndChangeForAll)
{
    TPagesSetup s;
    EXPECT_EQ(s.Add(nullptr), -1);
    EXPECT_EQ(s.Count(), 0);
    const int a = s.New();
    s.SetFormulDataID(a, QStringLiteral("A"));
    const int b = s.Add(s.GetLargePage(a));
    s.SetFormulDataID(b, QStringLiteral("B"));
    s.SetFieldCorrectID(QStringLiteral("A"), QStringLiteral("K1"));
    EXPECT_EQ(s.GetFieldCorrectID(QStringLiteral("B")), QStringLiteral("K1"));
    s.Delete(-1);
    s.Delete(s.Count());
    s.Delete(a);
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.GetFieldCorrectID(QStringLiteral("B")), QStringLiteral("K1"));
    EXPECT_EQ(s.PageAngle(5, 0), 0);
    EXPECT_EQ(s.PageScaleMethod(5), psm_auto);
}

TEST(PagesSetupList, DocumentsOfOneFormShareTheFirstDocumentsSheets)
{
    afi2::TAFI2Formuls set;
    ASSERT_TRUE(set.LoadFromStrings(QStringLiteral("<root>") + test::BarsDefinition(QStringLiteral("A"), 2) +
                                    test::BarsDocument(QStringLiteral("D1"), QStringLiteral("A")) +
                                    test::BarsDocument(QStringLiteral("D2"), QStringLiteral("A")) +
                                    QStringLiteral("</root>")));
    TPagesSetup basic;
    bool ok = false;
    const TPagesSetup chosen = CreateOrgPagesSetup(&set, basic, false, {1, 4}, -1, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(basic.Count(), 4);
    ASSERT_EQ(chosen.Count(), 2);
    EXPECT_EQ(chosen.FormulDataID(0), QStringLiteral("D1"));
    EXPECT_EQ(chosen.FormulDataID(1), QStringLiteral("D2"));
    EXPECT_EQ(chosen.PageDefID(1, 0), 2);
    EXPECT_EQ(basic.GetLargePage(1), basic.GetLargePage(3)) << "page 2 of both documents";
    // Turning a sheet of one turns it for the other.
    basic.SetLargePageAngle(0, 900);
    EXPECT_EQ(basic.LargePageAngle(2), 900);
    // A document gone from the set leaves the basic list.
    ASSERT_TRUE(set.FormulDataRemove(QStringLiteral("D1")));
    CreateOrgPagesSetup(&set, basic, false, {1}, -1);
    EXPECT_EQ(basic.Count(), 2);
    EXPECT_EQ(basic.FormulDataID(0), QStringLiteral("D2"));
    EXPECT_EQ(basic.LargePageAngle(0), 900);
}

namespace orv::print {
namespace {

// Two pages that say where a new arrangement puts them: page 1 alone at
// (5, 7) mm turned by 90 degrees, as a spread's left half at (1, 2) mm
// turned by 180; page 2 as the right half 215 mm to the right of the
// first. Form B's pages name no spread margins.
const char* kPlacedPages = R"(<root>
 <FDEF SYMBOL="A" VERSION="V1"><GRAPHICS>
  <PAGEDEF ID="1"><R>0,0,21000,29700</R><M>500,700</M><RA>900</RA><MDM>100,200,5,5</MDM><RADM>1800</RADM></PAGEDEF>
  <PAGEDEF ID="2"><R>0,0,21000,29700</R><M>300,400</M><MDM>21500,0</MDM><RADM>900</RADM></PAGEDEF>
  <FIELDSDEF></FIELDSDEF></GRAPHICS></FDEF>
 <FDEF SYMBOL="B" VERSION="V1"><GRAPHICS>
  <PAGEDEF ID="1"><R>0,0,14800,21000</R></PAGEDEF><PAGEDEF ID="2"><R>0,0,14800,21000</R></PAGEDEF>
  <FIELDSDEF></FIELDSDEF></GRAPHICS></FDEF>
 <DOCDATA ID="DA"><FDS>"A"</FDS><FDV>"V1"</FDV></DOCDATA>
 <DOCDATA ID="DB"><FDS>"B"</FDS><FDV>"V1"</FDV></DOCDATA>
</root>)";

TEST(PagesSetupList, ANewArrangementPlacesAndTurnsEachPageAsItsDefinitionAsks)
{
    afi2::TAFI2Formuls set;
    ASSERT_TRUE(set.LoadFromStrings(QString::fromUtf8(kPlacedPages)));
    TPagesSetup single;
    CreateOrgPagesSetup(&set, single, false, {1}, -1);
    ASSERT_EQ(single.Count(), 4);
    EXPECT_EQ(single.PagePos(0, 0), QPoint(500, 700));
    EXPECT_EQ(single.PageAngle(0, 0), 900);
    EXPECT_EQ(single.PagePos(1, 0), QPoint(300, 400));
    EXPECT_EQ(single.PageAngle(1, 0), 0);
    EXPECT_EQ(single.PagePos(2, 0), QPoint(0, 0)) << "a page that names no margins";

    TPagesSetup dual;
    CreateOrgPagesSetup(&set, dual, true, {1}, -1);
    ASSERT_EQ(dual.Count(), 2);
    EXPECT_EQ(dual.PagePos(0, 0), QPoint(100, 200));
    EXPECT_EQ(dual.PageAngle(0, 0), 1800);
    EXPECT_EQ(dual.PagePos(0, 1), QPoint(21500, 0));
    EXPECT_EQ(dual.PageAngle(0, 1), 900);
    // Without spread margins the second page lies beside the first.
    EXPECT_EQ(dual.PagePos(1, 0), QPoint(0, 0));
    EXPECT_EQ(dual.PagePos(1, 1), QPoint(14800, 0));
}

} // namespace
} // namespace orv::print
