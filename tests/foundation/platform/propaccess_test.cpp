/*
 * Checks reading and writing of declared Qt properties by name, on a QObject with a string, an
 * enum and a read-only int. A read returns whether it succeeded and fills a QVariant; a write that
 * cannot be done is ignored without a sign.
 */
#include "foundation/platform/propaccess.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Q_OBJECT in a source file needs the generated .moc included at the end of that file, or the
// meta-object would be undefined.
class Sample : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString caption MEMBER m_caption)
    Q_PROPERTY(Mode mode MEMBER m_mode)
    Q_PROPERTY(int fixed READ fixed)
public:
    enum Mode { Fast, Slow };
    // Registers the enumerator names with the meta-object, so that values can travel as text.
    Q_ENUM(Mode)

    int fixed() const { return 7; }

    QString m_caption = QStringLiteral("Wydruk");
    Mode m_mode = Fast;
};

TEST(PublishedProp, ReadsDeclaredPropertiesEnumsAsText)
{
    Sample s;
    QVariant v;
    ASSERT_TRUE(GetPublishedProp(&s, "caption", v));
    EXPECT_EQ(v.toString(), "Wydruk");
    ASSERT_TRUE(GetPublishedProp(&s, "mode", v));
    EXPECT_EQ(v.toString(), "Fast");
}

TEST(PublishedProp, MissingPropertyLeavesResultUnchanged)
{
    Sample s;
    // Creates a dynamic property on the object, which must not count as a published one.
    s.setProperty("dynamic", 5);
    QVariant v(42);
    EXPECT_FALSE(GetPublishedProp(&s, "nosuch", v));
    EXPECT_FALSE(GetPublishedProp(&s, "dynamic", v));
    EXPECT_FALSE(GetPublishedProp(nullptr, "caption", v));
    EXPECT_EQ(v.toInt(), 42);
}

TEST(PublishedProp, SetsDeclaredPropertiesOnly)
{
    Sample s;
    SetPublishedProp(&s, "caption", QStringLiteral("Podgląd"));
    SetPublishedProp(&s, "mode", QStringLiteral("Slow"));
    // There is no WRITE accessor, so the value has to stay 7.
    SetPublishedProp(&s, "fixed", 3);
    SetPublishedProp(&s, "nosuch", 1);
    SetPublishedProp(nullptr, "caption", 1);
    EXPECT_EQ(s.m_caption, QString::fromUtf8("Podgląd"));
    EXPECT_EQ(s.m_mode, Sample::Slow);
    EXPECT_EQ(s.fixed(), 7);
    // A misspelt name must not create a dynamic property.
    EXPECT_TRUE(s.dynamicPropertyNames().isEmpty());
}

} // namespace

#include "propaccess_test.moc"
