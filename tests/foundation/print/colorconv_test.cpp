/*
 * Checks a colour replacement table and its use on binary metafile records. The table cases add
 * pairs of colours and look them up again. The record cases build a little-endian record, let
 * SubstEmfRecordColor change it in place from the table, and compare the bytes around the expected
 * field.
 */
#include "foundation/print/colorconv.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace orv;

TEST(ColorConvArr, ListedColoursAreReplaced)
{
    TColorConvArr colors;
    EXPECT_EQ(colors.AddColor(0x0000FF, 0x000000), 0);
    EXPECT_EQ(colors.AddColor(0x00FF00, 0x808080), 1);
    // Adding a listed colour again returns its old index and overwrites the replacement, so the
    // count stays 2.
    EXPECT_EQ(colors.AddColor(0x0000FF, 0xFFFFFF), 0);
    EXPECT_EQ(colors.Count(), 2);
    EXPECT_EQ(colors.GetColor(0x0000FF), 0xFFFFFFu);
    EXPECT_EQ(colors.IndexOfColor(0x00FF00), 1);
    EXPECT_EQ(colors.IndexOfColor(0x123456), -1);
}

TEST(ColorConvArr, UnlistedColourIsBlackUnlessSubstColor)
{
    TColorConvArr colors;
    colors.AddColor(0x0000FF, 0x000000);
    EXPECT_EQ(colors.GetColor(0x123456), 0u);
    colors.SetSubstColor(true);
    EXPECT_EQ(colors.GetColor(0x123456), 0x123456u);
}

namespace {

QByteArray record(quint32 type, int size)
{
    // Four filler bytes read as 0x11111111, the colour the record tests put in the table.
    QByteArray r(size, '\x11');
    qToLittleEndian<quint32>(type, r.data());
    qToLittleEndian<quint32>(quint32(size), r.data() + 4);
    return r;
}

} // namespace

TEST(ColorConvArr, MetafileRecordsGetTheirColourFieldReplaced)
{
    TColorConvArr colors;
    colors.AddColor(0x11111111, 0x00ABCDEF);
    const struct {
        quint32 type;
        int offset;
    } cases[] = {{15, 16}, {39, 16}, {53, 16}, {24, 8},  {38, 24}, {76, 76},
                 {77, 76}, {78, 76}, {114, 76}, {116, 76}, {79, 88}, {95, 40}};
    for (const auto& c : cases) {
        QByteArray r = record(c.type, c.offset + 8);
        EXPECT_TRUE(SubstEmfRecordColor(r, colors)) << c.type;
        EXPECT_EQ(qFromLittleEndian<quint32>(r.constData() + c.offset), 0x00ABCDEFu) << c.type;
        // At offset 8 the byte before the colour belongs to the size field, not to the filler.
        if (c.offset > 8) {
            EXPECT_EQ(r.at(c.offset - 1), '\x11') << c.type;
        }
        EXPECT_EQ(r.at(c.offset + 4), '\x11') << c.type;
    }
}

TEST(ColorConvArr, OtherAndShortRecordsStayUnchanged)
{
    TColorConvArr colors;
    colors.AddColor(0x11111111, 0);
    // Type 76 keeps its colour in bytes 76 to 79, so 79 bytes are one too few.
    for (QByteArray r : {record(25, 12), record(76, 79), QByteArray("\x0f\0\0", 3)}) {
        const QByteArray before = r;
        EXPECT_FALSE(SubstEmfRecordColor(r, colors));
        EXPECT_EQ(r, before);
    }
}
