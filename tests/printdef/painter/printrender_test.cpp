/*
 * Renders one page of a small form with RenderPrintPage and judges the picture by its count of
 * dark pixels. The definition text leaves its root element open, so the test appends a document
 * and the closing tag before loading. The one loaded set then serves renders that differ in
 * document, page number and layer list.
 */
#include "printdef/painter/printrender.h"

#include <gtest/gtest.h>

namespace orv::afi2 {
namespace {

const char* kDefinition = R"(<root><FDEF SYMBOL="T_1" VERSION="FORMUL3"><GRAPHICS>
  <PAGEDEF ID="1">
   <LY ID="2"><S>"dt"</S></LY><FN ID="3"><N>"Arial"</N></FN>
   <ML ID="10"><R>1000,1000,9000,1500</R><FH>500</FH></ML>
  </PAGEDEF>
  <FIELDSDEF><SF ID="20" S="K_1"><GID>10</GID></SF></FIELDSDEF>
 </GRAPHICS></FDEF>)";

int ink(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++n;
    return n;
}

TEST(Afi2PrintRender, DrawsTheValuesOnAnA4SheetEvenWithoutAPageRectangle)
{
    TAFI2Formuls set;
    // The value holds quotes, an ampersand and angle brackets, so reading it back unchanged shows
    // that DocumentDataText escapes what would otherwise break the XML.
    const QString doc = DocumentDataText(QStringLiteral("D"), QStringLiteral("T_1"), QStringLiteral("FORMUL3"),
                                         {{QStringLiteral("K_1"), QStringLiteral("Kowalski \"&\" <syn>, 12")}});
    ASSERT_TRUE(set.LoadFromStrings(QString::fromUtf8(kDefinition) + doc + QStringLiteral("</root>")));
    EXPECT_EQ(set.FormulData(0)->FieldDataList().ItemBySymbol(QStringLiteral("K_1"))->GetValueVisible(0),
              QStringLiteral("Kowalski \"&\" <syn>, 12"));
    const QImage img = RenderPrintPage(set, QStringLiteral("D"), 1, 100);
    ASSERT_EQ(img.size(), QSize(827, 1169)); // A4 at 100 dpi
    EXPECT_GT(ink(img), 100);
    // Only the background layer: the value is on "dt".
    EXPECT_EQ(ink(RenderPrintPage(set, QStringLiteral("D"), 1, 100, {QStringLiteral("bg")})), 0);
    EXPECT_TRUE(RenderPrintPage(set, QStringLiteral("D"), 2, 100).isNull());
    EXPECT_TRUE(RenderPrintPage(set, QStringLiteral("X"), 1, 100).isNull());
}

} // namespace
} // namespace orv::afi2
