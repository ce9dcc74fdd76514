/*
 * Checks how a window's placement is written to and read from the parameter store. Each store
 * object works under one section name, and its options decide which values take part. Loading also
 * judges the sizes, so damaged settings give a placement marked as not valid.
 */
#include "shell/storage/formplacement.h"

#include "foundation/settings/apliparams.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(FormPlacement, KeptUnderTheWindowsSectionAsItsOptionsSay)
{
    TApliParams params;
    const TFormPlacementStore both(params, QStringLiteral("OpenForm\\"));
    both.Save({QRect(10, 20, 640, 480), true, true});
    const TPlacement p = both.Load();
    EXPECT_TRUE(p.valid);
    EXPECT_EQ(p.geometry, QRect(10, 20, 640, 480));
    EXPECT_TRUE(p.maximized);
    EXPECT_EQ(params.GetValues(QStringLiteral("OpenForm\\"), QStringLiteral("Width")).toInt(), 640);

    // Position only: the maximised state is neither written nor read.
    const TFormPlacementStore position(params, QStringLiteral("MainForm\\"), fpPosition);
    // The placement passed in is maximised, so the false below comes from the store's option and
    // not from the input.
    position.Save({QRect(0, 0, 800, 600), true, true});
    EXPECT_FALSE(position.Load().maximized);
    EXPECT_FALSE(params.IsValue(QStringLiteral("MainForm\\"), QStringLiteral("State")));
}

TEST(FormPlacement, DamagedSizesAreNotRestored)
{
    const struct {
        const char* width;
        const char* height;
    } cases[] = {{"abc", "400"}, {"10", "400"}, {"640", "99999"}};
    // A width that is no number, one that is too small and a height that is too large. The
    // position and the other size are acceptable in each case, so the bad value alone causes the
    // rejection.
    for (const auto& c : cases) {
        TApliParams params;
        const QString s = QStringLiteral("HTMLForm\\");
        params.SetValues(s, QStringLiteral("Left"), 1);
        params.SetValues(s, QStringLiteral("Top"), 1);
        params.SetValues(s, QStringLiteral("Width"), QString::fromLatin1(c.width));
        params.SetValues(s, QStringLiteral("Height"), QString::fromLatin1(c.height));
        EXPECT_FALSE(TFormPlacementStore(params, s).Load().valid) << c.width << "x" << c.height;
    }
}

} // namespace
} // namespace orv
