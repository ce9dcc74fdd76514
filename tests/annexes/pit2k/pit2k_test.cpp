// The list description of PIT-2K names the couple as people say it.
#include "annexes/pit2k/pit2k_8.h"
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// A shared surname is said once, after both first names. The comparison ignores case, and the
// first person's spelling is printed: Kowalski beside KOWALSKI gives KOWALSKI.
TEST(Pit2K, DescriptionNamesTheCouple) {
    const struct {
        const char* nazwisko2;
        const char* imie2;
        const char* opis;
    } rows[] = {
        {"", "", "PIT-2K - JAN KOWALSKI"},
        {"NOWAK", "ANNA", "PIT-2K - JAN KOWALSKI i ANNA NOWAK"},
        {"Kowalski", "ANNA", "PIT-2K - JAN i ANNA KOWALSKI"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.opis);
        // A new set for each row, so no spouse is left over from the row before.
        ReturnSet s;
        const QString K = QStringLiteral("PIT2K");
        s.Return(K, QStringLiteral("PIT2K_8"));
        s.Type(K, "3", "KOWALSKI");
        s.Type(K, "4", "JAN");
        s.Type(K, "6", QLatin1String(r.nazwisko2));
        s.Type(K, "7", QLatin1String(r.imie2));
        EXPECT_EQ(InfoProcOldPIT2K_8(kInfoDefCaption, s.Calc(K), 0).toString(), QString::fromUtf8(r.opis));
    }
}

// The same set is calculated twice: empty it asks nothing about the spouse, and the surname alone
// is enough to make boxes 7 and 9 required.
TEST(Pit2K, SpouseDataIsAskedForOnlyWhenBegun) {
    ReturnSet s;
    const QString K = QStringLiteral("PIT2K");
    s.Return(K, QStringLiteral("PIT2K_8"));
    s.Calculate(true);
    EXPECT_TRUE(s.Messages(K, "7").isEmpty());
    s.Type(K, "6", "NOWAK");
    s.Calculate(true);
    EXPECT_TRUE(s.Messages(K, "7").contains(QStringLiteral("Nie wypełniono poz.7.")));
    EXPECT_TRUE(s.Messages(K, "9").contains(QStringLiteral("Nie zaznaczono żadnego przełącznika w poz.9.")));
}

} // namespace

namespace {

TEST(Pit2K, SingleParentsStatementHasNoSpouse) {
    ReturnSet s;
    const QString P = QStringLiteral("PIT37_20"), K = QStringLiteral("PIT2K");
    s.Return(P, P);
    s.Annex(K, QStringLiteral("PIT2K_8"), P);
    s.Type(P, "6", "00001"); // mark 4: single parent
    s.Calculate();
    // A negative index means the box is not in the Tab order.
    for (const char* box : {"2", "6", "7", "8", "17"})
        EXPECT_LT(s.Doc(K)->FindIndexTabsQueue(QLatin1String(box), QString()), 0) << box;
    // Box 16 must remain, or an empty Tab order would pass the loop above.
    EXPECT_GE(s.Doc(K)->FindIndexTabsQueue(QStringLiteral("16"), QString()), 0);
}

} // namespace
