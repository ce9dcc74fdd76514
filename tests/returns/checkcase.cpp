/*
 * Plays one table row on a fresh ReturnSet, typing before calculating, and fails the running test
 * unless one of the box's messages equals the expected text.
 */
#include "checkcase.h"
#include "returnset.h"

namespace orv::test {

void ExpectCheckCase(const QString& projectSymbol, const CheckCase& c) {
    ReturnSet s;
    s.Return(projectSymbol, projectSymbol);
    for (const TypedBox& t : c.typed)
        s.Type(projectSymbol, QString::fromLatin1(t.box), QString::fromUtf8(t.text));
    s.Calculate(c.full);
    const QStringList m = s.Messages(projectSymbol, QString::fromLatin1(c.box));
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.message))) << m.join(u'|').toStdString();
}

} // namespace orv::test
