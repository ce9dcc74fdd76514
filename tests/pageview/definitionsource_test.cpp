// Telling definitions apart and reading their layout from damaged files.
#include "foundation/f3i/f3ifile.h"
#include "pageview/definitionsource.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(DefinitionSource, BlockWithoutAReadableHeaderAfterItEndsTheSearch) {
    TF3IFile w(static_cast<QIODevice*>(nullptr), true);
    w.AddBlock(QByteArray(200, 'x'), false, {}, true, "B1");
    QByteArray bytes = w.Bytes();
    // the header claims 10 bytes: after them stand 190 more, no line end
    const qsizetype at = bytes.indexOf(" 200 ");
    ASSERT_GE(at, 0);
    bytes.replace(at, 5, " 10 ");
    EXPECT_EQ(DetectPageSource(bytes), TPageSourceKind::Unknown);
    EXPECT_TRUE(ContainerLayoutText(bytes).isEmpty());
}

TEST(DefinitionSource, LayoutAfterADamagedBlockIsStillFound) {
    TF3IFile w(static_cast<QIODevice*>(nullptr), true);
    w.AddBlock(QByteArray(2000, 'y'), true, {}, true, "Z1");
    w.AddBlock(QByteArray(".DIG_V_1.0.0#D=2015-01-22#S=T##\n[OPIS]\nSYMBOL=T\n*\n"), false, {}, true, "D2");
    QByteArray bytes = w.Bytes();
    // the packed data spoilt: it does not inflate, the reader goes on after it
    const qsizetype head = bytes.indexOf(" Z1 ");
    ASSERT_GE(head, 0);
    const qsizetype data = bytes.indexOf('\n', head) + 1;
    for (qsizetype i = data; i < data + 6; ++i)
        bytes[i] = char(0xFF);
    EXPECT_EQ(DetectPageSource(bytes), TPageSourceKind::Container);
    const QStringList lines = ContainerLayoutText(bytes);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral(".DIG_")));
}
