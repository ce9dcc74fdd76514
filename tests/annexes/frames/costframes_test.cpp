// The cost frames route a typed cost to the sub-box of its kind and show
// it again; the method codes of the foreign-income frames.
#include "annexes/frames/costframes.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

const QString A = QStringLiteral("2000");

// Slots from texts, "" an empty slot.
template <size_t N>
std::array<QString, N> sloty(const char* const (&t)[N]) {
    std::array<QString, N> a;
    for (size_t i = 0; i < N; ++i)
        a[i] = QString::fromLatin1(t[i]);
    return a;
}

TEST(CostFrames, TheTwoSquaresChooseTheFlatRateSlot) {
    struct Row {
        bool wiele, dojazd;
        int slot;
    };
    for (const Row r : {Row{false, false, 0}, Row{true, false, 1}, Row{false, true, 2}, Row{true, true, 3}}) {
        TKosztySP k;
        k.kwota = A;
        k.wiele = r.wiele;
        k.dojazd = r.dojazd;
        const TSlotyKosztowSP s = RozdzielKosztySP(k, sloty({"1", "1", "1", "1", "", ""}), true);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(s[i], i == r.slot ? A : QString()) << r.slot << " slot " << i;
        // reopened, the frame shows the same
        const TKosztySP z = WczytajKosztySP(s);
        EXPECT_EQ(z.kwota, A);
        EXPECT_EQ(z.wiele, r.wiele);
        EXPECT_EQ(z.dojazd, r.dojazd);
    }
}

TEST(CostFrames, TicketsOnlyWithCommutingAndTheLaterTypedSlotIsShown) {
    TKosztySP k;
    k.kwota = A;
    k.bilety = QStringLiteral("300");
    EXPECT_TRUE(RozdzielKosztySP(k, TSlotyKosztowSP(), true)[4].isEmpty());
    k.dojazd = true;
    EXPECT_EQ(RozdzielKosztySP(k, TSlotyKosztowSP(), true)[4], QStringLiteral("300"));
    const TKosztySP z = WczytajKosztySP(sloty({"100", "", "200", "", "", ""}));
    EXPECT_EQ(z.kwota, QStringLiteral("200"));
    EXPECT_TRUE(z.dojazd);
    EXPECT_TRUE(WczytajKosztySP(sloty({"", "", "", "", "50", ""})).dojazd);
}

// The PIT/ZG box 8 frame has no edit for sub-box 435: what was typed there
// on the form stays through a save.
TEST(CostFrames, AFrameWithoutTheUnlimitedEditKeepsItsSubBox) {
    TKosztySP k;
    k.kwota = A;
    const TSlotyKosztowSP dotad = sloty({"", "", "", "", "", "700"});
    EXPECT_EQ(RozdzielKosztySP(k, dotad, false)[5], QStringLiteral("700"));
    k.bezLimitu = QStringLiteral("10");
    EXPECT_EQ(RozdzielKosztySP(k, dotad, true)[5], QStringLiteral("10"));
}

TEST(CostFrames, PersonalActivityRowsGoToTheirOneOrSeveralSlot) {
    TKosztyDO k;
    k.kwota = {QStringLiteral("100"), QStringLiteral("200"), {}};
    k.wiele = {true, false, false};
    k.bezLimitu = QStringLiteral("5");
    const TSlotyKosztowDO s = RozdzielKosztyDO(k);
    EXPECT_EQ(s, sloty({"", "100", "200", "", "", "", "5"}));
    const TKosztyDO z = WczytajKosztyDO(s);
    EXPECT_EQ(z.kwota, k.kwota);
    EXPECT_EQ(z.wiele, k.wiele);
    // both slots of a row typed on the form: "several" wins
    EXPECT_TRUE(WczytajKosztyDO(sloty({"1", "2", "", "", "", "", ""})).wiele[0]);
}

TEST(ForeignIncomeFrames, MethodCodesWithTheirDefaults) {
    EXPECT_TRUE(SposobZPITZG(QString(), true));   // PIT-36 foreign income
    EXPECT_FALSE(SposobZPITZG(QString(), false)); // PIT-36L abolition relief
    EXPECT_TRUE(SposobZPITZG(QStringLiteral("2"), false));
    EXPECT_FALSE(SposobZPITZG(QStringLiteral("1"), true));
    EXPECT_EQ(KodSposobu(true, false, QString()), QStringLiteral("2"));
    EXPECT_EQ(KodSposobu(false, true, QStringLiteral("2")), QStringLiteral("1"));
    EXPECT_EQ(KodSposobu(false, false, QStringLiteral("2")), QStringLiteral("2"));
}

} // namespace
