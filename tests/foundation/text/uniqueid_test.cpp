/*
 * Tests the identifiers built from the process number, the current day number and a counter. The
 * counter goes on between calls, so the tests compare two calls in a row instead of expecting a
 * fixed number.
 */
#include "foundation/dates/daynumber.h"
#include "foundation/text/uniqueid.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orv;

namespace {

TEST(UniqueId, ProcessTimeAndCounter)
{
    const QRegularExpression form(QStringLiteral("^(\\d+)-(\\d+,\\d{10})-(\\d+)$"));
    const auto a = form.match(UniqueId());
    const auto b = form.match(UniqueId());
    ASSERT_TRUE(a.hasMatch());
    ASSERT_TRUE(b.hasMatch());
    EXPECT_EQ(a.captured(1).toLongLong(), QCoreApplication::applicationPid());
    EXPECT_EQ(b.captured(3).toUInt(), a.captured(3).toUInt() + 1);
    const double now = dayNumberFromDateTime(QDateTime::currentDateTime());
    EXPECT_NEAR(a.captured(2).replace(u',', u'.').toDouble(), now, 1.0 / 86400 * 5);
}

TEST(UniqueIdText, WithAndWithoutDashes)
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString with = UniqueIdText(true);
    const QString without = UniqueIdText(false);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+-\\d+,\\d{10}-\\d+$")).match(with).hasMatch()) << with.toStdString();
    // Without dashes the parts cannot be told apart, so the beginning and the end are compared.
    EXPECT_TRUE(without.startsWith(pid));
    EXPECT_FALSE(without.contains(u'-'));
    // One counter for both forms: the second call took the next number.
    EXPECT_TRUE(without.endsWith(QString::number(with.section(u'-', 2).toUInt() + 1)));
}

} // namespace
