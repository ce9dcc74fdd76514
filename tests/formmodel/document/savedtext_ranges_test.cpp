// Ordinals of a saved text read from disk are checked before use: a value
// out of range is passed over with a message and the rest is read.
#include "saveddoc.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

TEST(SavedTextRanges, OutOfRangeOrdinalsArePassedOverWithAMessage) {
    SavedDoc d;
    const int lines = d.load("[PARAM]\nStrikeOut=200\nStrikeOutType=-1\nFontStyle=x\nprint=31-13-2015\n"
                             "[FormulData]\nR9=5,dt=99\n5=ABC");
    EXPECT_EQ(lines, 8);
    EXPECT_EQ(d.doc.StrikeOutDoc(), sof_ByChar);
    EXPECT_EQ(d.doc.StrikeOutTypeDoc(), sot_Cross);
    EXPECT_EQ(d.doc.PrintedDateTime(), 0);
    TFormulField* r9 = d.doc.FieldList.FieldBySymbol(QStringLiteral("R9"), QString(), true);
    ASSERT_NE(r9, nullptr);
    EXPECT_EQ(r9->DataType(), dt_Text);
    EXPECT_EQ(r9->ValueText(), QStringLiteral("5"));
    EXPECT_EQ(d.box("5")->ValueText(), QStringLiteral("ABC"));
    EXPECT_GE(d.doc.Err.Count(), 4);
    for (int i = 0; i < d.doc.Err.Count(); ++i)
        EXPECT_EQ(d.doc.Err.Error(i), fe_UserTextError3) << d.doc.Err.ErrorText(i).toStdString();
}

} // namespace
