// The PIT/O (edition 20) layout: the header, parts A to E with the boxes
// the annex's rules use.
#include "boxexpect.h"

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

// The boxes outside part E are written out one group per kind, and the loop then appends part E,
// whose ten-box pattern repeats for each child.
QVector<BoxSpec> pitoBoxes() {
    QVector<BoxSpec> b = {
        {"1,2", Kind::Text},
        {"3", Kind::Year},
        {"4", Kind::Number},
        {"201..204,301..304,341,441", Kind::Text, "", true},
        {"5,6,8,9", Kind::Text},
        {"7,10", Kind::Date},
        // part B: amounts to the grosz, the Internet switches
        {"11..22,25..30,32..35", Kind::Amount},
        {"23,24", Kind::Marks, "1,2"},
        {"31,45", Kind::Text},
        // part C
        {"36..39,41..44,46..49", Kind::Amount},
        {"40", Kind::Number},
        // part D: two recipients
        {"51,52,54..59,71,72,74..79", Kind::Text},
        {"60,61,80,81", Kind::Amount},
    };
    // part E: five children of ten boxes each
    for (int k = 0; k < 5; ++k) {
        // First box number of child k: 91 for k = 0 and 131 for k = 4, so the last child's boxes
        // run 131 to 140.
        const int f = 91 + 10 * k;
        auto n = [f](int i) { return QString::number(f + i); };
        // The offsets split the ten boxes by kind. For the first child, 91 to 93 are texts, 94 a
        // date, 95 and 96 marks with one square, 97 and 98 marks with squares 1 to 12, and 99 and
        // 100 amounts.
        b << BoxSpec{n(0) + u',' + n(1) + u',' + n(2), Kind::Text} << BoxSpec{n(3), Kind::Date}
          << BoxSpec{n(4) + u',' + n(5), Kind::Marks, QStringLiteral("1")}
          << BoxSpec{n(6) + u',' + n(7), Kind::Marks, QStringLiteral("1..12")}
          << BoxSpec{n(8) + u',' + n(9), Kind::Amount};
    }
    return b;
}

TEST(PitOLayout, LoadsWithoutErrorsAndHasSoundPages) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PITO_20"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(t.problems.join(u'\n').toStdString(), "");
    EXPECT_EQ(t.doc->ShortCaption, QStringLiteral("PIT/O(20)(za 2014r)"));
}

// The messages are joined into one string and compared with an empty one, so a failure prints each
// difference instead of a bare count.
TEST(PitOLayout, HoldsEveryBoxOfTheAnnexWithItsKindAndSquares) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PITO_20"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(CheckBoxes(*t.doc, pitoBoxes()).join(u'\n').toStdString(), "");
}

// Printed numbers restart with each child or recipient while box numbers run on: 133 is 131 + 2,
// the third box of the fifth child, hence E.5.3. The two part D rows expect an empty link symbol.
TEST(PitOLayout, ChildBoxesCarryPrintedNumbersAndLinkSymbols) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PITO_20"));
    ASSERT_TRUE(t.doc);
    const struct {
        const char* box;
        const char* printed;
        const char* link;
    } rows[] = {{"91", "E.1.1", "pesel"}, {"92", "E.1.2", "imie1"}, {"133", "E.5.3", "nazwisko"},
                {"134", "E.5.4", "data_ur"}, {"60", "D.1.10", ""}, {"81", "D.2.11", ""}};
    for (const auto& r : rows) {
        const orv::TFormulField* f = t.doc->FieldList.FieldBySymbol(QLatin1String(r.box));
        // Stops the test on an unknown symbol, because the next lines dereference the field.
        ASSERT_TRUE(f) << r.box;
        EXPECT_EQ(f->ExtSymbolOrg(), QLatin1String(r.printed)) << r.box;
        EXPECT_EQ(f->LinkSymbols, QLatin1String(r.link)) << r.box;
    }
}

} // namespace
