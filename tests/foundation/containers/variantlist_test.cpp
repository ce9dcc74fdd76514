/*
 * Checks a list of named values that is sorted by name and ignores case. Access by name does not
 * raise on a miss but leaves a status to be read afterwards, while access by position raises when
 * the index is out of range. A later successful access, or clearing the list, sets the status back
 * to svl_OK.
 */
#include "foundation/errors/listerror.h"
#include "foundation/containers/variantlist.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(VariantList, MissingNameGivesEmptyValueAndNoKeyStatus)
{
    TVariantList list;
    list.Add(QStringLiteral("Scale"), 100);
    const QVariant v = list.GetVariantByName(QStringLiteral("ScaleH"));
    // An invalid QVariant alone could also be a stored value, so the status is what tells a
    // missing name from an empty one.
    EXPECT_FALSE(v.isValid());
    EXPECT_EQ(list.Status(), svl_NoKey);
    EXPECT_TRUE(list.IsKey(QStringLiteral("scale")));
    EXPECT_EQ(list.Status(), svl_OK);
    EXPECT_FALSE(list.IsKey(QStringLiteral("x")));
    EXPECT_EQ(list.Status(), svl_NoKey);
}

TEST(VariantList, AddReplacesTheValueOfANameInAnyCase)
{
    TVariantList list;
    EXPECT_EQ(list.Add(QStringLiteral("b"), 1), 0);
    EXPECT_EQ(list.Add(QStringLiteral("A"), 2), 0);
    EXPECT_EQ(list.Add(QStringLiteral("c"), 3), 2);
    // "B" finds "b" at index 1 and replaces only its value; the name keeps its first spelling.
    EXPECT_EQ(list.Add(QStringLiteral("B"), QStringLiteral("x")), 1);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Names(0), QStringLiteral("A"));
    EXPECT_EQ(list.Names(1), QStringLiteral("b"));
    EXPECT_EQ(list.GetVariantByName(QStringLiteral("b")), QVariant(QStringLiteral("x")));
    EXPECT_EQ(list.GetVariants(2), QVariant(3));
    list.SetVariantByName(QStringLiteral("d"), 4);
    EXPECT_EQ(list.IndexOf(QStringLiteral("D")), 3);
}

TEST(VariantList, StatusAfterPositionalAccessAndClear)
{
    TVariantList list;
    list.Add(QStringLiteral("a"), 1);
    // This miss sets svl_NoKey, so the check after SetVariants shows that the status was really
    // reset.
    list.GetVariantByName(QStringLiteral("zzz"));
    list.SetVariants(0, 5);
    EXPECT_EQ(list.Status(), svl_OK);
    EXPECT_EQ(list.GetVariants(0), QVariant(5));
    list.GetVariantByName(QStringLiteral("zzz"));
    list.Clear();
    EXPECT_EQ(list.Status(), svl_OK);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.GetVariants(0), EListError);
}

TEST(VariantList, IsNullForEmptyAndNullValuesOnly)
{
    EXPECT_TRUE(TVariantList::IsNull(QVariant()));
    EXPECT_TRUE(TVariantList::IsNull(QVariant::fromValue(nullptr)));
    EXPECT_FALSE(TVariantList::IsNull(QVariant(0)));
    // A null string still counts as a value, as do 0 and false; only an invalid variant or one
    // holding nullptr is null.
    EXPECT_FALSE(TVariantList::IsNull(QVariant(QString())));
    EXPECT_FALSE(TVariantList::IsNull(QVariant(false)));
}
