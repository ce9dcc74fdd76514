// The DIG reader on large texts: a definition is outside input, so the work
// must grow with the size of the text, not with its square.
#include "formmodel/layout/digreader.h"
#include "foundation/errors/errors.h"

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
    EXPECT_TRUE(d->Form().Cataloque.startsWith(QStringLiteral("k,9k,8k,7"))) << qPrintable(d->Form().Cataloque.left(20));
    EXPECT_TRUE(d->Form().Cataloque.endsWith(QStringLiteral("k,2k,1k,0\\p,q")));
    EXPECT_EQ(d->Form().Cataloque.size(), qsizetype(kLines) * 3 + 4);
}

namespace {

// Loads the text or answers the message of the conversion error; the list
// keeps nothing of a refused text.
QString loadError(const QStringList& lines, int* count = nullptr) {
    TSourceElementList list;
    try {
        LoadDigLayout(&lines, &list, 1);
    } catch (const EConvertError& e) {
        EXPECT_EQ(list.Count(), 0);
        return e.message();
    }
    if (count)
        *count = list.Count();
    return QString();
}

QStringList combFields(int count, int cells) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("[POLE]") << QStringLiteral("GRKRATKI=1") << QStringLiteral("CZYROWNO=1")
              << QStringLiteral("MAXZNAKOW=%1").arg(cells) << QStringLiteral("SZER=%1").arg(cells * 10);
    return lines;
}

} // namespace

// Five lines of a comb field make 255 cell lines: 100 KB of text used to
// become half a million elements and more than half a gigabyte.
TEST(DigReaderLargeText, ElementsMadeByTheCombPassAreBounded) {
    EXPECT_TRUE(loadError(combFields(2000, 256)).contains(QStringLiteral("więcej niż 100000 elementów")));
    int count = 0;
    // a form's worth of comb fields (identifiers of eleven cells) reads
    EXPECT_EQ(loadError(combFields(1000, 11), &count), QString());
    EXPECT_EQ(count, 1000 * 11);
}

TEST(DigReaderLargeText, CheckBoxMarksAreBounded) {
    QStringList lines;
    for (int i = 0; i < 30000; ++i)
        lines << QStringLiteral("[PRZELACZNIK]") << QStringLiteral("NRP=1");
    EXPECT_TRUE(loadError(lines).contains(QStringLiteral("elementów")));
}

// "POLA=1..5000" makes five thousand box numbers from twelve characters.
TEST(DigReaderLargeText, BoxNumbersAndMasksOfTheWholeTextAreBounded) {
    QStringList numbers;
    for (int i = 0; i < 500; ++i)
        numbers << QStringLiteral("[NAPIS]") << QStringLiteral("POLA=1..5000");
    EXPECT_TRUE(loadError(numbers).contains(QStringLiteral("więcej niż 2000000 pozycji list")));
    QStringList masks;
    for (int i = 0; i < 300; ++i)
        masks << QStringLiteral("[POLE]") << QStringLiteral("MAXZNAKOW=10000") << QStringLiteral("PODZ=2-2");
    EXPECT_TRUE(loadError(masks).contains(QStringLiteral("pozycji list")));
    QStringList colours;
    for (int i = 0; i < 3000; ++i)
        colours << QStringLiteral("[KOLORY]") << QStringLiteral("1024=255");
    EXPECT_TRUE(loadError(colours).contains(QStringLiteral("pozycji list")));
}
