/*
 * Runs the rules for the boxes that pass 1% of the tax to a public benefit organisation against an
 * in-memory form. A test fills boxes in a FakeCalc, calls CheckOPPFields, CalcOPPTextField or
 * OPPAddressText for one box, and reads back box contents and recorded messages. Results and
 * messages that carry no box number land in the box held in current, so it has to match the box
 * under test when such calls are expected. The OPP settings outlive a single test, so tests that
 * change them save them first and put them back at the end.
 */
#include "formmodel/rules/r2014opp.h"

#include "foundation/text/textcodec.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// PIT-37 edition 20: name 729, KRS 125, amount 126, tax 105, limit 426,
// consent 128, purpose 127.
const TOPPBoxes kBoxes{729, 125, 126, 105, 426, 128, 127};

// A message as a rule reported it, tagged with the box that was current at that moment and not
// with a box named by the rule.
struct Message {
    QString kind;
    int box;
    QString text;
    bool operator==(const Message&) const = default;
};

// Keeps the text and the amount of a box in two separate maps. A box that was never filled reads
// as empty text and zero amount, so a test sets up only the boxes it needs.
class FakeCalc : public IOPPCalc {
public:
    QMap<int, QString> texts;
    QMap<int, Currency> amounts;
    QList<Message> messages;
    // Target of WynikTekst, WynikKwotaNZ and the three message calls, none of which takes a box
    // number.
    int current = 0;
    // Answer of SprawdzanieBledow. The tests for a missing KRS number and for the hint about a
    // larger possible amount set it to true.
    bool checking = false;
    // Early enough for the hint about a larger possible amount; AmountMessages moves it to 1 May
    // 2015 to see the hint disappear.
    QDate today{2015, 3, 1};

    // Fills a box as if an amount had been typed. 1230 is stored as 12.30 zł with the text "1230",
    // a bare count of grosz, and zero gets an empty text so that the box reads as not filled.
    void amount(int box, int64_t grosz)
    {
        amounts[box] = Currency::fromGrosz(grosz);
        texts[box] = grosz == 0 ? QString() : QStringLiteral("%1").arg(grosz);
    }

    Currency Kwota(int box) const override { return amounts.value(box); }
    QString Tekst(int box) const override { return texts.value(box); }
    // The mark is a zero-based position in the text: with "01" mark 0 is false and mark 1 is true.
    // A position past the end reads as false.
    bool Tak(int box, int mark) const override { return texts.value(box).mid(mark, 1) == QLatin1String("1"); }
    // The "x" only tells a filled box from an empty one. After a rule has written an amount,
    // compare Kwota and not Tekst.
    void SetKwota(int box, Currency v) override { amounts[box] = v; texts[box] = v.isZero() ? QString() : QStringLiteral("x"); }
    void SetTekst(int box, const QString& t) override { texts[box] = t; }
    void WynikTekst(const QString& t) override { texts[current] = t; }
    // Stores the computed result over whatever was typed in the current box. The Comparing classes
    // below override this with an empty body so that the typed amount survives for the comparison.
    void WynikKwotaNZ(Currency v) override { SetKwota(current, v); }
    void Blad0(const QString& t) override { messages.append({QStringLiteral("Blad0"), current, t}); }
    void Blad1(const QString& t) override { messages.append({QStringLiteral("Blad1"), current, t}); }
    void Info0(const QString& t) override { messages.append({QStringLiteral("Info0"), current, t}); }
    bool SprawdzanieBledow() const override { return checking; }
    QString NrPolaTx(int box) const override { return QString::number(box); }
    // A raw value counts 1/10000 zł, so 12.30 zł is 123000 raw; divided by 10000 it prints as
    // "12.30" and then becomes "12,30", the form the expected messages contain.
    QString KwotaNaTekst(Currency v) const override
    {
        return QString::number(double(v.raw()) / 10000.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    QString ProjectSymbol() const override { return QStringLiteral("PIT37_20"); }
    QDate Today() const override { return today; }

    // Sets current before calling the rules, so that results and messages land in the box being
    // checked. With sender a test names the box that was just edited; 0 stands for no such box.
    void check(int box, int sender = 0)
    {
        current = box;
        CheckOPPFields(*this, box, sender, kBoxes, pools());
    }
    // Returns the texts for one box in the order they were reported. The kind is dropped, so
    // comparisons made through this method do not tell an error from an information.
    QStringList texts_of(int box) const
    {
        QStringList out;
        for (const Message& m : messages)
            if (m.box == box)
                out.append(m.text);
        return out;
    }

    // Built on first use and shared by all the fakes. The first record runs on to a purpose in its
    // last field while the second ends after the name, so both a full and a short record get
    // parsed.
    static const TOPPPools& pools()
    {
        static const TOPPPools p(TSpisOPP(toCp1250(QStringLiteral(
            "1,0000030897,\"Fundacja Pierwsza\",,,,,,,,,,,,,,1,\"cel pierwszy\"\r\n"
            "2,0000136833,\"Fundacja Druga\"\r\n")), TOPPSettings(), [](int) { return 0; }));
        return p;
    }
};

} // namespace

TEST(OPPRules, OnePercentIsCutToTenGroszAndTypedAmountToo)
{
    FakeCalc c;
    // 1% is 12.3456 zł, and cutting to whole tens of grosz leaves 12.30 zł.
    c.amount(105, 123456); // 1234.56 zł of tax
    // A name alone is enough for the organisation; the KRS box stays empty in this test.
    c.texts[729] = QStringLiteral("Fundacja Pierwsza");
    c.check(126);
    EXPECT_EQ(c.Kwota(126), Currency::fromGrosz(1230));

    c.amount(126, 1238);
    // Box 0 is checked with box 126 as the sender, so current is 0. The typed 12.38 zł can become
    // 12.30 zł in box 126 only if the rule writes to that box by its number, as WynikKwotaNZ would
    // write to box 0.
    c.check(0, 126);
    EXPECT_EQ(c.Kwota(126), Currency::fromGrosz(1230));
}

TEST(OPPRules, OnePercentNeverExceedsOnePercentOfTheTax)
{
    // 1% of 1239.96 zł is 12.3996 zł: 12.30 zł may be passed on, 12.40 zł may not.
    FakeCalc c;
    c.amount(105, 123996);
    c.texts[729] = QStringLiteral("Fundacja Pierwsza");
    c.check(126);
    EXPECT_EQ(c.Kwota(126), Currency::fromGrosz(1230));

    // In the error pass the box keeps the typed 12.40 zł and is compared.
    class Comparing : public FakeCalc {
    public:
        void WynikKwotaNZ(Currency) override {}
    } asked;
    asked.amount(105, 123996);
    // 12.40 zł is what rounding 12.3996 up would give, so this case fails if the rule ever rounds
    // instead of cutting.
    asked.amount(126, 1240);
    asked.texts[729] = QStringLiteral("Fundacja Pierwsza");
    // The checking flag is still false here: the message about too large an amount does not wait
    // for it.
    asked.check(126);
    EXPECT_EQ(asked.texts_of(126),
              QStringList{QStringLiteral("Wnioskowana kwota na rzecz Organizacji Pożytku Publicznego nie może "
                                         "przekraczać 1% kwoty podatku z poz.105, czyli kwoty 12,30 zł.")});
}

TEST(OPPRules, AmountFollowsTheLimitAndNeedsAnOrganisation)
{
    FakeCalc c;
    c.amount(105, 123456);
    c.texts[729] = QStringLiteral("Fundacja Pierwsza");
    c.texts[125] = QStringLiteral("0000030897");
    // The limit of 5.00 zł is lower than the 12.30 zł that the tax allows, so the limit decides.
    c.amount(426, 500);
    c.check(126);
    EXPECT_EQ(c.Kwota(126), Currency::fromGrosz(500));

    // With neither a name nor a KRS number the amount is zero despite the tax, and no message is
    // given.
    FakeCalc none;
    none.amount(105, 123456);
    none.check(126);
    EXPECT_TRUE(none.Kwota(126).isZero());
    EXPECT_TRUE(none.messages.isEmpty());
}

TEST(OPPRules, AmountMessages)
{
    // In the error pass the engine compares results: the box keeps what was typed.
    class Comparing : public FakeCalc {
    public:
        void WynikKwotaNZ(Currency) override {}
    } cmp;
    cmp.amount(105, 123456);
    cmp.texts[125] = QStringLiteral("0000030897");
    // 15.00 zł is above the allowed 12.30 zł, which gives the error; the 10.00 zł used further
    // down is below it and gives only the hint.
    cmp.amount(126, 1500);
    cmp.checking = true;
    // CheckOPPFields is called directly from here on, so current is set by hand. It stays at 126
    // for all four calls.
    cmp.current = 126;
    CheckOPPFields(cmp, 126, 0, kBoxes, FakeCalc::pools());
    EXPECT_EQ(cmp.texts_of(126), QStringList{QStringLiteral(
        "Wnioskowana kwota na rzecz Organizacji Pożytku Publicznego nie może przekraczać 1% kwoty podatku z poz.105, czyli kwoty 12,30 zł.")});

    // Messages pile up in the fake, so they are cleared before the next case to keep the
    // comparison exact.
    cmp.messages.clear();
    cmp.amount(126, 1000);
    CheckOPPFields(cmp, 126, 0, kBoxes, FakeCalc::pools());
    EXPECT_EQ(cmp.texts_of(126), QStringList{QStringLiteral(
        "Możesz przekazać dla Organizacji Pożytku Publicznego kwotę 12,30 zł, czyli większą niż wnioskowana!")});
    cmp.messages.clear();
    cmp.today = QDate(2015, 5, 1); // after the deadline the hint is gone
    CheckOPPFields(cmp, 126, 0, kBoxes, FakeCalc::pools());
    EXPECT_TRUE(cmp.messages.isEmpty());

    // Removes the amount of the tax box but leaves its text in place, so the rule has to judge the
    // tax by the amount. This message appears although the date is already past the deadline for
    // the hint.
    cmp.amounts.remove(105);
    CheckOPPFields(cmp, 126, 0, kBoxes, FakeCalc::pools());
    EXPECT_EQ(cmp.texts_of(126), QStringList{QStringLiteral(
        "Nie można wnioskować kwoty na rzecz organizacji pożytku publicznego, ponieważ w poz.105 nie wystąpił podatek!")});
}

TEST(OPPRules, KRSNumberChecks)
{
    // The field stored is what the box must hold afterwards. A trailing space is cut off and the
    // number is then accepted; ten zeros, nine digits and a letter among the digits are reported
    // and left as typed.
    struct Case { const char* krs; bool bad; const char* stored; };
    for (const Case& k : {Case{"0000000000", true, "0000000000"}, Case{"000030897", true, "000030897"},
                          Case{"0000030897 ", false, "0000030897"}, Case{"00000308a7", true, "00000308a7"}}) {
        FakeCalc c;
        c.texts[125] = QString::fromLatin1(k.krs);
        c.check(125);
        EXPECT_EQ(c.Tekst(125), QString::fromLatin1(k.stored)) << k.krs;
        EXPECT_EQ(c.texts_of(125).contains(QStringLiteral("Numer KRS organizacji OPP jest błędny.")), k.bad) << k.krs;
    }
    FakeCalc missing;
    missing.checking = true;
    // An amount of 12.30 zł is declared while the KRS box is empty, which is the contradiction the
    // message names.
    missing.amount(126, 1230);
    missing.check(125);
    EXPECT_EQ(missing.texts_of(125), QStringList{QStringLiteral(
        "Nie wpisano numeru KRS Organizacji Pożytku Publicznego (poz.125) pomimo zadeklarowania kwoty 1% podatku.")});
}

TEST(OPPRules, TypedKRSFillsOrEmptiesTheNameAndPurpose)
{
    FakeCalc c;
    c.texts[125] = QStringLiteral("0000030897");
    // Sender and checked box are both 125, the case of a KRS number that was just typed. A listed
    // number brings in the name and the purpose from the pools.
    c.check(125, 125);
    EXPECT_EQ(c.Tekst(729), QStringLiteral("Fundacja Pierwsza"));
    EXPECT_EQ(c.Tekst(127), QStringLiteral("cel pierwszy"));

    // This number is not in the pools. The name now in the box came from the list and no longer
    // fits, so it is emptied together with the purpose.
    c.texts[125] = QStringLiteral("0000099999");
    c.check(125, 125);
    EXPECT_EQ(c.Tekst(729), QString());
    EXPECT_EQ(c.Tekst(127), QString());

    FakeCalc own;
    own.texts[729] = QStringLiteral("Moja własna fundacja");
    own.texts[125] = QStringLiteral("0000099999");
    own.check(125, 125);
    EXPECT_EQ(own.Tekst(729), QStringLiteral("Moja własna fundacja")); // not a listed name: kept
}

TEST(OPPRules, TypedNameFillsTheKRS)
{
    FakeCalc c;
    // Written in small letters on purpose: the name is matched without regard to case.
    c.texts[729] = QStringLiteral("fundacja druga");
    c.check(125, 729);
    EXPECT_EQ(c.Tekst(125), QStringLiteral("0000136833"));
    // The opposite direction: now the KRS number is the edited box, and the name of the other
    // organisation gives way to the one that belongs to the number.
    c.texts[125] = QStringLiteral("0000030897");
    c.check(729, 125);
    EXPECT_EQ(c.Tekst(729), QStringLiteral("Fundacja Pierwsza"));
}

TEST(OPPRules, FormattingHidesTextsWithoutAnAmount)
{
    // The settings are shared between tests, so the defaults are set for a known start and the
    // saved ones come back at the end.
    const TOPPSettings saved = OPPSettings();
    SetOPPSettings(TOPPSettings());
    FakeCalc c;
    c.texts[125] = QStringLiteral("0000030897");
    c.texts[729] = QStringLiteral("Fundacja Pierwsza");
    c.current = 125;
    CalcOPPTextField(c, 125, kBoxes);
    EXPECT_EQ(c.Tekst(125), QString());
    // Only the KRS box explains why its text vanished; the name box further down is emptied
    // without a message.
    EXPECT_EQ(c.texts_of(125), QStringList{QStringLiteral("Numer KRS będzie widoczny na formularzu gdy wystąpi kwota 1% podatku.")});
    c.current = 729;
    CalcOPPTextField(c, 729, kBoxes);
    EXPECT_EQ(c.Tekst(729), QString());
    EXPECT_TRUE(c.texts_of(729).isEmpty());

    // A KRS number equal to the recommended one stays visible even without an amount, and no
    // message is given.
    SetRecommendedOPPKRS(QStringLiteral("0000030897"));
    FakeCalc rec;
    rec.texts[125] = QStringLiteral("0000030897");
    rec.current = 125;
    CalcOPPTextField(rec, 125, kBoxes);
    EXPECT_EQ(rec.Tekst(125), QStringLiteral("0000030897"));
    EXPECT_TRUE(rec.messages.isEmpty());

    FakeCalc shown;
    shown.texts[127] = QStringLiteral("na leczenie");
    // With an amount of 12.30 zł present the purpose text is left alone.
    shown.amount(126, 1230);
    shown.current = 127;
    CalcOPPTextField(shown, 127, kBoxes);
    EXPECT_EQ(shown.Tekst(127), QStringLiteral("na leczenie"));
    SetOPPSettings(saved);
}

TEST(OPPRules, ConsentPurposeAndLimitNeedAKRS)
{
    FakeCalc c;
    // Tak reads this as false for mark 0 and true for mark 1.
    c.texts[128] = QStringLiteral("01");
    c.amount(126, 1230);
    c.check(128);
    EXPECT_EQ(c.texts_of(128), QStringList{QStringLiteral(
        "Zaznaczono poz.128 lecz nie wpisano numeru KRS Organizacji Pożytku Publicznego.")});
    // 0.05 zł is less than the smallest step of ten grosz and counts as no amount, so the
    // complaint changes from the missing KRS number to the missing amount.
    c.amount(126, 5);
    c.messages.clear();
    c.check(128);
    EXPECT_EQ(c.texts_of(128), QStringList{QStringLiteral("Zaznaczono poz.128 lecz nie wpisano kwoty 1% podatku.")});

    c.texts[127] = QStringLiteral("na leczenie");
    c.check(127);
    // The messages were not cleared before this check; texts_of filters by box, so those for box
    // 128 do not disturb it.
    EXPECT_EQ(c.texts_of(127), QStringList{QStringLiteral(
        "Wpisano cel szczegółowy w poz.127 lecz nie wpisano numeru KRS Organizacji Pożytku Publicznego.")});
    c.amount(426, 500);
    c.check(426);
    // The box is named 126a here, while NrPolaTx of the fake would give 426, so the label does not
    // come from that call.
    EXPECT_EQ(c.texts_of(426), QStringList{QStringLiteral(
        "Wypełniono poz.126a. Należy wypełnić także pole na numer KRS Organizacji Pożytku Publicznego.")});
}

TEST(OPPRules, AddressOfTheOrganisation)
{
    FakeCalc c;
    // The parts stand in consecutive boxes from 301: street, phone, fax, e-mail. The phone in 302
    // is left out here, and the joined text must show neither its label nor a spare comma.
    c.texts[301] = QStringLiteral("ul. Prosta 1");
    c.texts[303] = QStringLiteral("22 123");
    c.texts[304] = QStringLiteral("a@b.pl");
    c.current = 300;
    OPPAddressText(c, 300, 300, 301);
    EXPECT_EQ(c.Tekst(300), QStringLiteral("adres: ul. Prosta 1, fax: 22 123, e-mail: a@b.pl"));
    FakeCalc phoneOnly;
    phoneOnly.texts[302] = QStringLiteral("600");
    // Current is still 0, so the text reaches box 300 only when it is written there by number.
    OPPAddressText(phoneOnly, 300, 300, 301);
    EXPECT_EQ(phoneOnly.Tekst(300), QStringLiteral("tel. 600"));
    phoneOnly.current = 302;
    // Called for box 302, which holds a part and is not the target 300, the function empties that
    // box.
    OPPAddressText(phoneOnly, 302, 300, 301);
    EXPECT_EQ(phoneOnly.Tekst(302), QString());
}

namespace {
// Records captions, texts and page addresses in one flat list in call order: a prompt takes two
// entries, so a page opened after the first question is entry 2.
struct FakePrompts : IOPPPrompts {
    bool answer = false;
    QStringList seen;
    bool AskYesNo(const QString& caption, const QString& text) override
    {
        seen << caption << text;
        return answer;
    }
    void ShowInformation(const QString& caption, const QString& text) override { seen << caption << text; }
    void OpenWebPage(const QString& url) override { seen << url; }
};
} // namespace

TEST(OPPRules, FieldFunctionsAskAndInform)
{
    FakePrompts no;
    PytanieOPP(no);
    // The answer is no, so there is the question and nothing after it. ASSERT stops the test here
    // because the next lines index the list.
    ASSERT_EQ(no.seen.size(), 2);
    EXPECT_EQ(no.seen[0], QStringLiteral("UWAGA!"));
    EXPECT_EQ(no.seen[1], QStringLiteral("Pamiętaj, że masz prawo wskazać Organizację, której Urząd Skarbowy przekaże 1% podatku należnego!\n\n"
                                         "Czy chcesz zobaczyć w internecie stronę o ORGANIZACJACH POŻYTKU PUBLICZNEGO?"));
    FakePrompts yes;
    yes.answer = true;
    PytanieOPP(yes);
    // Using value() gives an empty string if no page was opened, so the comparison fails instead
    // of reading past the end.
    EXPECT_EQ(yes.seen.value(2), QString::fromLatin1(kOPPWebPage));

    const TOPPSettings saved = OPPSettings();
    TOPPSettings s;
    s.OPPPurposeNote = QStringLiteral("Cel szczegółowy wpisz tylko na prośbę organizacji.");
    SetOPPSettings(s);
    FakePrompts info;
    InfoCelSzczegolowyProc(info);
    // The information text is taken from the settings, which is why a note is set before the call.
    EXPECT_EQ(info.seen, (QStringList{QStringLiteral("Informacja!"), s.OPPPurposeNote}));
    SetOPPSettings(saved);
}
