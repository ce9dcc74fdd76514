/*
 * Checks the layer list, the correction sets and the active layer ids on small data built in
 * memory, above all what happens with duplicate, unnamed, unknown and unreadable entries.
 */
#include "formmodel/document/formuldata.h"
#include "pageview/layers.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(LayerList, FirstIdOfANameWinsAndUnnamedLayersAreLeftOut) {
    TFormulData d;
    // Ids 3 and 5 have names that differ only in case, so 3 wins and 5 is dropped; 4 has no name.
    // Three elements thus give one layer, and an unknown name gives 0.
    const int ids[] = {3, 5, 4};
    const char* names[] = {"Tło", "tło", ""};
    for (int i = 0; i < 3; ++i) {
        auto e = std::make_unique<TSourceRectangle>();
        e->LayerId = ids[i];
        e->LayerName = QString::fromUtf8(names[i]);
        d.ElementList.Add(std::move(e));
    }
    TLayerList l(&d);
    l.Refresh();
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.GetLayerIdByName(QStringLiteral("TŁO")), 3);
    EXPECT_EQ(l.GetLayerIdByName(QStringLiteral("brak")), 0);
}

TEST(LayersCorrects, LayersCaptionAndLookup) {
    TLayersCorrects c;
    c.LoadFromStrings({QStringLiteral("[bez]"), QStringLiteral("nazwa=Bez warstw"), QStringLiteral("[dwie]"),
                       QStringLiteral("IdLayers=1,3"), QStringLiteral("caption=Dwie"), QStringLiteral("37=1~2~3~4"),
                       QStringLiteral("[zla]"), QStringLiteral("IdLayers=a,b")});
    ASSERT_EQ(c.Count(), 3);
    // A section without IdLayers gets layer 2, while an unreadable list gives no ids, yet its
    // section still counts.
    EXPECT_EQ(c.GetIdLayers(0).CommaText(), QStringLiteral("2"));
    EXPECT_EQ(c.GetIdLayers(1).CommaText(), QStringLiteral("1,3"));
    EXPECT_EQ(c.GetIdLayers(2).Count(), 0);
    EXPECT_EQ(c.GetCorrectCaption(0), QStringLiteral("Bez warstw"));
    EXPECT_EQ(c.GetCorrectCaption(1), QStringLiteral("Dwie"));
    EXPECT_EQ(c.IndexOf(QStringLiteral("DWIE")), 1);
    EXPECT_EQ(c.IndexOf(QStringLiteral("brak")), -1);
}

TEST(ActiveLayers, DeletingAnAbsentIdChangesNothing) {
    TActiveLayers a;
    a.Add(2);
    // Adding an id twice keeps one entry.
    a.Add(2);
    a.DeleteLayer(7);
    EXPECT_EQ(a.Count(), 1);
    EXPECT_TRUE(a.IsId(2));
    a.DeleteLayer(2);
    EXPECT_FALSE(a.IsId(2));
}
