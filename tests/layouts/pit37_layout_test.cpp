// The PIT-37 (edition 20) layout holds every box the return's rules use,
// with the kind, rounding and squares of the printed form.
#include "boxexpect.h"

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

const QVector<BoxSpec> kPit37Boxes = {
    {"1,2", Kind::Text},
    {"3,4", Kind::Text}, // meaning left open: present, neutral
    {"5", Kind::Year, "", true},
    {"6", Kind::Marks, "1..4"},
    {"7,8", Kind::Marks, "1"},
    {"9", Kind::Text},
    {"10", Kind::Marks, "1,2"},
    {"11,12,14..25,27..36", Kind::Text},
    {"13,26", Kind::Date},
    // C.1 and C.2: advances whole zloty in the layout, the rest to the grosz
    {"37..40,42..45,47..50,52..55,57..62,64..66", Kind::Amount},
    {"41,46,51,56,63,67", Kind::Zl},
    {"68..71,73..76,78..81,83..86,88..93,95..97", Kind::Amount},
    {"72,77,82,87,94,98", Kind::Zl},
    {"99..111", Kind::Amount},
    {"112", Kind::Zl},
    {"113..125", Kind::Amount},
    {"126..129", Kind::Zl},
    {"130", Kind::Amount},
    {"131,133", Kind::Text},
    {"132", Kind::Amount},
    {"134", Kind::Marks, "1"},
    {"135", Kind::Text},
    {"136..140", Kind::Number},
    {"141", Kind::Marks, "1,2"},
    {"142", Kind::Marks, "1..3"},
    {"143,243,244", Kind::Text},
    {"144..146", Kind::Text},
    {"241,341", Kind::Text, "", true}, // in the Tab order only, not printed
    {"201..204,404..407,600", Kind::Text, "", true},
};

TEST(Pit37Layout, LoadsWithoutErrorsAndHasSoundPages) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PIT37_20"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(t.problems.join(u'\n').toStdString(), "");
    EXPECT_EQ(t.doc->PageCount(), 3);
}

TEST(Pit37Layout, HoldsEveryBoxOfTheReturnWithItsKindRoundingAndSquares) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PIT37_20"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(CheckBoxes(*t.doc, kPit37Boxes).join(u'\n').toStdString(), "");
}

TEST(Pit37Layout, CarriesTheCaptionsAndLinkSymbolsOfTheIdentification) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PIT37_20"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(t.doc->Caption.toStdString(),
              "PIT-37(20)(za 2014) Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) w roku podatkowym");
    EXPECT_EQ(t.doc->ShortCaption, QStringLiteral("PIT-37"));
    const struct {
        const char* box;
        const char* link;
    } links[] = {{"9", "urzadSkarb"}, {"11", "nazwisko"}, {"12", "imie1"}, {"13", "data_ur"},
                 {"24", "nazwisko"},  {"25", "imie1"},    {"26", "data_ur"}, {"35", "kod_p"}};
    for (const auto& l : links) {
        const orv::TFormulField* f = t.doc->FieldList.FieldBySymbol(QLatin1String(l.box));
        ASSERT_TRUE(f) << l.box;
        EXPECT_EQ(f->LinkSymbols, QLatin1String(l.link)) << l.box;
    }
}

TEST(Pit37Layout, BoxesTakeTheirHintsFromCaptionsAndTableHeadings) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PIT37_20"));
    ASSERT_TRUE(t.doc);
    const orv::TFormulField* office = t.doc->FieldList.FieldBySymbol(QStringLiteral("9"));
    ASSERT_TRUE(office);
    EXPECT_EQ(office->Hint().toStdString(), "9. Urząd skarbowy, do którego adresowane jest zeznanie");
    // a cell of the income table is described by its column and its row;
    // a heading printed on several lines gives its hint line by line
    const orv::TFormulField* pensions = t.doc->FieldList.FieldBySymbol(QStringLiteral("46"));
    ASSERT_TRUE(pensions);
    const QString hint = pensions->Hint().simplified();
    EXPECT_TRUE(hint.contains(QStringLiteral("Zaliczka pobrana przez płatnika"))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(QStringLiteral("2. Emerytury - renty krajowe"))) << hint.toStdString();
    // an option's text keeps its own number, not glued to the box's
    const orv::TFormulField* purpose = t.doc->FieldList.FieldBySymbol(QStringLiteral("10"));
    ASSERT_TRUE(purpose);
    const QStringList lines = purpose->Hint().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("2. korekta zeznania"))) << purpose->Hint().toStdString();
}

} // namespace
