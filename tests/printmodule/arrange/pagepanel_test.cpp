#include "printmodule/arrange/pagepanel.h"
#include "printmodule/document/printdocument.h"

#include "printdef/model/formuls.h"

#include <gtest/gtest.h>

namespace orv::print {
namespace {

const char* kSet = R"(<root>
 <FDEF SYMBOL="T_1" VERSION="1">
  <GRAPHICS>
   <PAGEDEF ID="1"><R>0,0,21000,29700</R>
    <LY ID="2"><S>"dt"</S></LY>
    <FN ID="3"><N>"Arial"</N></FN>
    <LL ID="10"><R>1000,2000,2999,2499</R></LL>
   </PAGEDEF>
   <FIELDSDEF><SF ID="20" S="K_1"><GID>10</GID></SF></FIELDSDEF>
   <FSC ID="A"><FC S="K_1"><XY>5000,6000,8999,6999</XY></FC></FSC>
  </GRAPHICS>
 </FDEF>
 <DOCDATA ID="D"><FDS>"T_1"</FDS><FDV>"1"</FDV><S S="K_1"><VV>"x"</VV></S></DOCDATA>
</root>)";

TEST(PagePanel, AFieldsRectangleFollowsTheChosenCorrection)
{
    afi2::TAFI2Formuls set;
    ASSERT_TRUE(set.LoadFromStrings(QString::fromUtf8(kSet)));
    TAFI2PagePanel panel(&set, QStringLiteral("D"), 1);
    panel.SetDeviceResolution(254, 254); // one pixel is 0.1 mm
    const QRect original = panel.FieldRect(QStringLiteral("K_1"));
    EXPECT_NEAR(original.left(), 100, 1);
    EXPECT_NEAR(original.top(), 200, 1);
    EXPECT_EQ(panel.FieldsAt(QPoint(150, 220)), QStringList{QStringLiteral("K_1")});

    panel.SetFieldsCorrectID(QStringLiteral("A"));
    const QRect moved = panel.FieldRect(QStringLiteral("K_1"));
    EXPECT_NEAR(moved.left(), 500, 1);
    EXPECT_NEAR(moved.top(), 600, 1);
    EXPECT_NEAR(moved.width(), 400, 1); // twice as wide
    EXPECT_NEAR(moved.height(), 100, 1);
    EXPECT_TRUE(panel.FieldsAt(QPoint(150, 220)).isEmpty());
    EXPECT_EQ(panel.FieldsAt(QPoint(700, 650)), QStringList{QStringLiteral("K_1")});

    // A set the design does not have draws the page as defined.
    panel.SetFieldsCorrectID(QStringLiteral("NONE"));
    EXPECT_EQ(panel.FieldRect(QStringLiteral("K_1")), original);
}

TEST(PagePanel, ACorrectionCountsOnlyWhenTheDataLayerPrintsAlone)
{
    afi2::TAFI2Formuls set;
    ASSERT_TRUE(set.LoadFromStrings(QString::fromUtf8(kSet)));
    TPagesSetup setup;
    const int sheet = setup.New();
    setup.SetFormulDataID(sheet, QStringLiteral("D"));
    setup.SetPageDefID(sheet, 0, 1);
    setup.SetFieldCorrectID(QStringLiteral("D"), QStringLiteral("A"));
    ASSERT_EQ(setup.PageCount(sheet), 1);
    struct Case {
        QStringList layers;
        QString id;
    };
    for (const Case& c : {Case{{QStringLiteral("dt")}, QStringLiteral("A")},
                          Case{{QStringLiteral("bg"), QStringLiteral("dt")}, QString()}}) {
        const auto panels = SheetPanels(setup, sheet, &set, 254, 254, c.layers);
        ASSERT_EQ(panels.size(), 1u);
        EXPECT_EQ(panels.front()->FieldsCorrectID(), c.id) << c.layers.join(u',').toStdString();
    }
}

} // namespace
} // namespace orv::print
