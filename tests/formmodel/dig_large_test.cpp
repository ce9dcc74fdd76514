// The DIG reader on large texts: a definition is outside input, so the work
// must grow with the size of the text, not with its square.
#include "formmodel/digreader.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace orv;

namespace {

const TSourceElement* documentElement(const TSourceElementList& list) {
    for (const auto& e : list)
        if (e->Kind() == TSourceKind::Data)
            return e.get();
    return nullptr;
}

} // namespace

// Each "KATALOG" line goes in front of the catalogue; copying the whole
// catalogue for every line made 600,000 of them take a quarter of a minute.
TEST(DigReaderLargeText, ManyCatalogueLinesReadInLinearTime) {
    constexpr int kLines = 600000;
    QStringList lines{QStringLiteral("[OPIS]"), QStringLiteral("PODKATALOG=p;q")};
    for (int i = 0; i < kLines; ++i)
        lines << QStringLiteral("KATALOG=k;%1").arg(i % 10);
    QElapsedTimer timer;
    timer.start();
    TSourceElementList list;
    LoadDigLayout(&lines, &list, 1);
    EXPECT_LT(timer.elapsed(), 5000);
    const TSourceElement* d = documentElement(list);
    ASSERT_NE(d, nullptr);
    // the last line stands first, the sub-catalogue stays at the end
    EXPECT_TRUE(d->Cataloque.startsWith(QStringLiteral("k,9k,8k,7"))) << qPrintable(d->Cataloque.left(20));
    EXPECT_TRUE(d->Cataloque.endsWith(QStringLiteral("k,2k,1k,0\\p,q")));
    EXPECT_EQ(d->Cataloque.size(), qsizetype(kLines) * 3 + 4);
}
