/*
 * Checks the text and geometry helpers with fixed inputs. The syntax half follows a parameter's
 * route: SplitItems cuts a text into items, then ParamTextToVariant turns one item into a typed
 * value and reports failure through an error string. The geometry half works on integer points
 * whose y axis grows downwards and on angles in tenths of a degree.
 */
#include "printdef/model/afi2syntax.h"

#include "foundation/money/currency.h"

#include <QDate>

#include <gtest/gtest.h>

namespace orv::afi2 {
namespace {

// Blanks and commas both separate, and blanks around a comma belong to it, so "47,49, 51 53" gives
// four items. Two commas in a row, or one at the end, leave an empty item, while blanks at the
// ends leave none. Quotes keep separators inside an item, and a doubled quote inside them stands
// for one. That is why 0,01 must be quoted to stay whole.
TEST(Afi2Syntax, SplitsItemsLikeCommaText)
{
    struct Case {
        QString text;
        QStringList items;
    } cases[] = {
        {QStringLiteral("1,2"), {"1", "2"}},
        {QStringLiteral("1 2"), {"1", "2"}},
        {QStringLiteral("a,,b"), {"a", "", "b"}},
        {QStringLiteral("\"a b\""), {"a b"}},
        {QStringLiteral("2. NR DOKUMENTU"), {"2.", "NR", "DOKUMENTU"}},
        {QStringLiteral("47,49, 51 53"), {"47", "49", "51", "53"}},
        {QStringLiteral("\" \""), {" "}},
        {QStringLiteral("\"say \"\"hi\"\"\""), {"say \"hi\""}},
        {QStringLiteral("1,"), {"1", ""}},
        {QStringLiteral("\"\""), {""}},
        {QStringLiteral("0,01"), {"0", "01"}},
        {QStringLiteral("\"1,1\",\"383,2\""), {"1,1", "383,2"}},
        {QStringLiteral("  \t x  "), {"x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitItems(c.text), c.items) << c.text.toStdString();
}

TEST(Afi2Syntax, ConvertsItemsByTypeCode)
{
    QString err;
    EXPECT_EQ(ParamTextToVariant("#FF0000", vtInteger, "C", err).toInt(), 16711680);
    EXPECT_TRUE(err.isEmpty());
    EXPECT_EQ(ParamTextToVariant("$10", vtInteger, "C", err).toInt(), 16);
    EXPECT_DOUBLE_EQ(ParamTextToVariant("0.01", vtDouble, "R", err).toDouble(), 0.01);
    EXPECT_TRUE(err.isEmpty());
    // Raw currency units are ten-thousandths, so 12,5 becomes 125000.
    EXPECT_EQ(ParamTextToVariant("12,5", vtCurrency, "N", err).value<Currency>(), Currency::fromRaw(125000));
    EXPECT_EQ(ParamTextToVariant("31-12-2014", vtDate, "N", err).toDate(), QDate(2014, 12, 31));
    EXPECT_EQ(ParamTextToVariant("kot", vtString, "S", err).toString(), QStringLiteral("kot"));

    // Empty text, 0 and false in either case are false; the word "no" is not among them and gives
    // true.
    for (const char* f : {"", "0", "false", "FALSE"})
        EXPECT_FALSE(ParamTextToVariant(QString::fromLatin1(f), vtBoolean, "NE", err).toBool()) << f;
    EXPECT_TRUE(ParamTextToVariant("no", vtBoolean, "NE", err).toBool());
}

// A failed conversion still returns a usable value, 1, so a caller can tell it from a real 1 only
// by the message.
TEST(Afi2Syntax, FailedConversionGivesOneAndTheMessage)
{
    struct Case {
        uint16_t type;
        QString item;
        QString message;
    } cases[] = {
        {vtInteger, "", "Nie udało się zamienić parametru o KeyName=GID na typ Integer"},
        {vtInteger, "1.5", "Nie udało się zamienić parametru o KeyName=GID na typ Integer"},
        {vtDouble, "0,01", "Nie udało się zamienić parametru o KeyName=GIDna typ Float"},
        {vtSingle, " 1", "Nie udało się zamienić parametru o KeyName=GIDna typ Float"},
        {vtCurrency, "x", "Nie udało się zamienić parametru o KeyName=GID na typ Currency"},
        {vtDate, "2014", "Nie udało się zamienić parametru o KeyName=GID na typ Date"},
        {vtEmpty, "5", "Nie zdefiniowany typ parametru o KeyName=GID"},
        {99, "5", "Nie zdefiniowany typ parametru o KeyName=GID"},
    };
    for (const Case& c : cases) {
        QString err;
        const QVariant v = ParamTextToVariant(c.item, c.type, QStringLiteral("GID"), err);
        EXPECT_EQ(v.toInt(), 1) << c.item.toStdString();
        EXPECT_EQ(err, c.message) << c.item.toStdString();
    }
}

TEST(Afi2Geometry, AnglesAndRotation)
{
    const QPoint o(0, 0);
    EXPECT_EQ(PointAngle(o, {10, 0}), 0);
    // With y growing downwards, a point above the origin has a negative y and lies at 900, a
    // quarter turn counter-clockwise on screen. Two equal points have no direction and give -1.
    EXPECT_EQ(PointAngle(o, {0, -10}), 900);
    EXPECT_EQ(PointAngle(o, {-10, 0}), 1800);
    EXPECT_EQ(PointAngle(o, {0, 10}), 2700);
    EXPECT_EQ(PointAngle(o, {10, -10}), 450);
    EXPECT_EQ(PointAngle(o, o), -1);
    TPoints pts{{10, 0}};
    RotatePoints(pts, o, 900);
    EXPECT_EQ(pts[0], QPoint(0, -10));
    EXPECT_EQ(RotatePoint({5, 5}, o, 0), QPoint(5, 5));
}

TEST(Afi2Geometry, PolygonAndBounds)
{
    const TPoints square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(PointInPolygon({5, 5}, square));
    EXPECT_FALSE(PointInPolygon({15, 5}, square));
    // An empty polygon contains no point.
    EXPECT_FALSE(PointInPolygon({5, 5}, {}));
    EXPECT_EQ(PointsCenter(square), QPoint(5, 5));
    EXPECT_EQ(RectToPoints(QRect(QPoint(0, 0), QPoint(10, 10)), true).size(), 5);
}

} // namespace
} // namespace orv::afi2
