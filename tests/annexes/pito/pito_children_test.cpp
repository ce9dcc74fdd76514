// The children table of part E: who is the same child, and the yearly
// amounts by the child's order.
#include "annexes/pito/pito_20children.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// A PESEL, when given, is the whole signature and the names are ignored. Without one the signature
// is surname then first names, in capitals, with spaces and hyphens dropped.
TEST(PitOChildren, SignatureKeepsDigitsLettersAndPolishCapitals) {
    EXPECT_EQ(SygnaturaDziecka(QStringLiteral("10230512345"), QStringLiteral("Jan"), QStringLiteral("Nowak")),
              QStringLiteral("10230512345"));
    const QString a = SygnaturaDziecka(QString(), QStringLiteral("Anna Maria"), QStringLiteral("Nowak-Kowalska"));
    // "Nowak-Kowalska" with "Anna Maria" gives NOWAKKOWALSKA and ANNAMARIA joined. Lower case and
    // a space in place of the hyphen give the same key, so such spellings count as one child.
    EXPECT_EQ(a, QStringLiteral("NOWAKKOWALSKAANNAMARIA"));
    EXPECT_EQ(SygnaturaDziecka(QString(), QStringLiteral("anna maria"), QStringLiteral("nowak kowalska")), a);
    // Ł is kept and not folded to L, so Łucja and Lucja stay two children.
    EXPECT_NE(SygnaturaDziecka(QString(), QStringLiteral("Łucja"), QStringLiteral("Nowak")),
              SygnaturaDziecka(QString(), QStringLiteral("Lucja"), QStringLiteral("Nowak")));
    // Names made of separators alone leave nothing to identify a child by, so the signature is
    // empty.
    EXPECT_TRUE(SygnaturaDziecka(QString(), QStringLiteral(" - "), QString()).isEmpty());
}

TEST(PitOChildren, AChildIsFoundByPeselElseByNames) {
    TTabelaDzieci t(TKto::pod);
    auto row = [](const char* pesel, const char* imie, const char* nazwisko) {
        auto r = std::make_unique<TRTabeliDzieci>();
        r->PESEL = QString::fromLatin1(pesel);
        r->Imie = QString::fromUtf8(imie);
        r->Nazwisko = QString::fromUtf8(nazwisko);
        return r;
    };
    EXPECT_EQ(t.Add(row("10230512345", "", "")), 0);
    EXPECT_EQ(t.Add(row("", "Ewa", "Nowak")), 1);
    // Add answers the new row's index, or -1 when the child is already listed. The refused rows do
    // not raise the count, which stays 2.
    EXPECT_EQ(t.Add(row("", "EWA", "NOWAK")), -1);
    EXPECT_EQ(t.Add(row("10230512345", "Jan", "Nowak")), -1);
    EXPECT_EQ(t.IloscDzieci(), 2);
    EXPECT_EQ(t.Find(QString(), QStringLiteral("ewa"), QStringLiteral("nowak")), &t[1]);
    EXPECT_EQ(t.Find(QStringLiteral("10230512345"), QString(), QString()), &t[0]);
    // No row has this PESEL, so the search falls back to the names and finds row 1.
    EXPECT_EQ(t.Find(QStringLiteral("11111111111"), QStringLiteral("Ewa"), QStringLiteral("Nowak")), &t[1]);
    EXPECT_EQ(t.Find(QString(), QStringLiteral("Adam"), QStringLiteral("Nowak")), nullptr);
}

// The amount depends on the child's place in order and stops growing at the fourth.
TEST(PitOChildren, YearlyAmountsByOrder) {
    EXPECT_EQ(KwotaRocznaNaDziecko(1), Currency::fromGrosz(111204));
    EXPECT_EQ(KwotaRocznaNaDziecko(2), Currency::fromGrosz(111204));
    EXPECT_EQ(KwotaRocznaNaDziecko(3), Currency::fromGrosz(200004));
    EXPECT_EQ(KwotaRocznaNaDziecko(4), Currency::fromZl(2700));
    EXPECT_EQ(KwotaRocznaNaDziecko(7), Currency::fromZl(2700));
    // The sum adds the amounts of the first three places: 1 112,04 + 1 112,04 + 2 000,04 = 4
    // 224,12 zł. No children give zero.
    EXPECT_EQ(SumaKwotUlgi(3), Currency::fromGrosz(422412));
    EXPECT_EQ(SumaKwotUlgi(0), Currency());
}

} // namespace
