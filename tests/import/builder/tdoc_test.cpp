/*
 * Checks the document that the import builds: an ordered list of "box=value" lines, with setters
 * that encode amounts, numbers, texts, check boxes and dates, and getters that decode them. Saving
 * wraps the lines in a block with the definition, id and links, and a set joins such blocks into
 * one text. The last test loads a saved block into a real form, so a change of the written format
 * shows up there as well.
 */
#include "import/builder/tdoc.h"

#include "returnset.h"

#include "formmodel/document/formuldata.h"
#include "formmodel/boxes/formulfield.h"
#include "foundation/errors/errors.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(TDoc, ValuesAreWrittenInTheSystemForm)
{
    TDoc d;
    d.SetKwota(10, Currency::fromLongDouble(1234.5));
    d.SetKwota(11, Currency::fromLongDouble(-7.25));
    // A number has 14 decimals and a four-digit exponent, with a leading space where a minus would
    // stand.
    d.SetFloat(12, 1.5);
    d.SetTekst(13, QStringLiteral("Ala \"ma\" kota"));
    // An empty text still writes its line, as a pair of quotes, unlike an empty amount or
    // check-box set.
    d.SetTekst(14, QString());
    // Check boxes are written by position from zero: member 2 gives two zeros and a one.
    d.SetTak(15, TBits().set(2));
    // Dates are days since 30-12-1899: 1 January 2014 is day 41640, and noon adds half a day.
    d.SetAsDateTime(16, QDateTime(QDate(2014, 1, 1), QTime(12, 0)));
    d.SetData(17, QStringLiteral("raw, as is"));
    EXPECT_EQ(d.Lines(), (QStringList{"10=1234.50", "11=-7.25", "12= 1.50000000000000E+0000",
                                      "13=\"Ala \"\"ma\"\" kota\"", "14=\"\"", "15=001", "16=41640.5",
                                      "17=raw, as is"}));
    EXPECT_EQ(d.GetKwota(10), Currency::fromLongDouble(1234.5));
    EXPECT_EQ(d.GetTekst(13), QStringLiteral("Ala \"ma\" kota"));
    EXPECT_EQ(d.GetTekst(14), QString());
    EXPECT_EQ(double(d.GetFloat(12)), 1.5);
    EXPECT_EQ(d.GetAsDateTime(16), QDateTime(QDate(2014, 1, 1), QTime(12, 0)));
}

TEST(TDoc, EmptyValuesRemoveTheirLines)
{
    TDoc d;
    d.SetKwota(1, Currency::fromZl(5));
    d.SetTak(2, TBits().set(0));
    d.SetFloat(3, 2);
    d.SetKwota(1, Currency());
    d.SetTak(2, TBits());
    d.SetFloat(3, 0);
    EXPECT_TRUE(d.Lines().isEmpty());
    // With NZ off a zero amount is written as 0.00, but a zero set by SetFloat still leaves no
    // line.
    d.NZ = false;
    d.SetKwota(1, Currency());
    d.SetFloat(3, 0);
    EXPECT_EQ(d.Lines(), QStringList{"1=0.00"});
    // A value set again keeps the box's first place.
    d.SetData(4, QStringLiteral("a"));
    d.SetKwota(1, Currency::fromZl(2));
    EXPECT_EQ(d.Lines(), (QStringList{"1=2.00", "4=a"}));
}

TEST(TDoc, CheckBoxSetsReadBackUpToTheFirstStrangeCharacter)
{
    TDoc d;
    d.SetData(1, QStringLiteral("0010"));
    EXPECT_EQ(d.GetTak(1), TBits().set(2));
    // Position 1 is read as set, then "x" ends the reading, so the 1 at position 3 is ignored.
    d.SetData(2, QStringLiteral("01x1"));
    EXPECT_EQ(d.GetTak(2), TBits().set(1));
    for (int member : {1, 2, 3, 4}) {
        d.SetTak(3, TBits().set(size_t(member)));
        EXPECT_EQ(d.GetData(3), QString(member, u'0') + u'1');
    }
}

TEST(TDoc, NotADayNumberRaises)
{
    TDoc d;
    // SetData stores any text unchecked; the error comes when the getter needs a day number.
    d.SetData(1, QStringLiteral("01-02-2014"));
    EXPECT_THROW(d.GetAsDateTime(1), Exception);
}

TEST(TDoc, BlockHasLinksAliasAndAFreshIdWhenEmpty)
{
    TDoc a, b;
    EXPECT_NE(a.Id(), b.Id());
    a.Symbol = QStringLiteral("PITO_20");
    a.Alias = QStringLiteral("PITO_Z1");
    // The repeated and the empty id are dropped, so a single MDID1 line is expected below.
    a.AddMDID(QStringLiteral("m1"));
    a.AddMDID(QStringLiteral("m1"));
    a.AddMDID(QString());
    a.AddLDID(QStringLiteral("l1"));
    a.AddLDID(QStringLiteral("l2"));
    a.SetId(QString());
    a.SetKwota(11, Currency::fromZl(3));
    QStringList s;
    a.SaveToStrings(s);
    // Read after saving, because the save is what replaces the emptied id.
    const QString id = a.Id();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(s, (QStringList{"[BEGINDATA]", "[Files]", "ProjectSymbol=PITO_20", "ProjectFileName=PITO_20.AFDEF",
                              "[PARAM]", "ID=" + id, "MDID1=m1", "LDID1=l1", "LDID2=l2", "ALIAS=PITO_Z1",
                              "SysValues=1", "[FormulData]", "11=3.00", "[ENDDATA]"}));
    // Saving again must keep the id, or links that other documents hold to it would break.
    a.SaveToStrings(s);
    EXPECT_EQ(a.Id(), id);
    // The set's text: every line ended by CR LF.
    TSetDocs set;
    set.Add(std::make_unique<TDoc>())->Symbol = QStringLiteral("PITD_24");
    EXPECT_TRUE(set.Text().startsWith(QStringLiteral("[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PITD_24\r\n")));
    EXPECT_TRUE(set.Text().endsWith(QStringLiteral("[FormulData]\r\n[ENDDATA]\r\n")));
}

// The text loads back into the form: amounts, texts, check boxes and dates
// come out as the builder put them, and the reader stops after the block.
TEST(TDoc, TextLoadsBackIntoTheForm)
{
    QString problem;
    std::unique_ptr<TFormulData> form = test::LoadEmbeddedForm(QStringLiteral("PIT37_20"), &problem);
    ASSERT_TRUE(form) << problem.toStdString();
    TDoc d;
    d.Symbol = QStringLiteral("PIT37_20");
    d.SetTak(6, TBits().set(2));
    d.SetTekst(11, QStringLiteral("Nowak-Kowalska"));
    d.SetAsDateTime(13, QDateTime(QDate(1980, 5, 17), QTime()));
    d.SetKwota(110, Currency::fromLongDouble(1234.5));
    QStringList s;
    d.SaveToStrings(s);
    // A second block follows the first, so the returned index can be seen to point at the line
    // just after the first block.
    TDoc other;
    other.SaveToStrings(s);
    const int stop = form->DataLoad(&s, false, false, false);
    EXPECT_EQ(s.value(stop), QStringLiteral("[BEGINDATA]"));
    EXPECT_EQ(form->ID, d.Id());
    EXPECT_EQ(form->GetField_(QStringLiteral("11"), QString())->ValueText(), QStringLiteral("Nowak-Kowalska"));
    EXPECT_EQ(form->GetField_(QStringLiteral("13"), QString())->ValueText(), QStringLiteral("17-05-1980"));
    EXPECT_EQ(form->GetField_(QStringLiteral("110"), QString())->ValueSys(), QStringLiteral("1234.50"));
    // Member 2 was stored as "001"; the second argument picks one check box of the group.
    EXPECT_TRUE(form->GetField_(QStringLiteral("6"), QStringLiteral("2"))->GetAsBoolean());
    EXPECT_FALSE(form->GetField_(QStringLiteral("6"), QStringLiteral("1"))->GetAsBoolean());
}

} // namespace
} // namespace orv
