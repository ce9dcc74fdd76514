/*
 * Checks what a form module can ask of its calculator: sums, counts and texts over numbered boxes,
 * tables of order, sub-fields and choices, identifier checks and the tax scale. Most tests build a
 * CalcSet, add boxes to its return `ret` and give the module its behaviour through the callbacks
 * `s.pit.info` and `s.pit.calc`. That has to happen before calcOf, because the tables are expected
 * to be in place as soon as the calculator is returned. Rules in `calc` take effect in calcAll,
 * after which the tests read box values and error lists.
 */
#include "calcset.h"

#include "formmodel/engine/calctables.h"
#include "formmodel/engine/calctaxscale.h"
#include "formmodel/layout/selectlist.h"
#include "formmodel/engine/taxidcheck.h"
#include "foundation/dates/daynumber.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

TEST(ModuleInterface, SumsCountsAndDatesOfBoxes) {
    CalcSet s;
    s.ret.box(QStringLiteral("60"), dt_Date);
    s.ret[QStringLiteral("20")]->SetValue(QStringLiteral("0"));
    s.ret[QStringLiteral("21")]->SetValue(QStringLiteral("1,50"));
    TPITFormulCalc* c = s.calcOf(s.ret);
    // Nothing was typed into 10 or 30, so the text of the sum stays empty. The typed zero in box
    // 20 on the next line is enough to turn it into "0".
    EXPECT_EQ(c->SumaTx({10, 30}), QString());
    EXPECT_EQ(c->SumaTx({20, 30}), QStringLiteral("0"));
    // A box listed twice is added twice: 1,50 + 1,50 + 0 = 3,00. The raw value counts
    // ten-thousandths of a złoty, hence 30000.
    EXPECT_EQ(c->Suma({21, 21, 20}), Currency::fromRaw(30000));
    // Box 20 holds a typed zero and counts as filled, box 10 is empty and does not.
    EXPECT_EQ(c->IleWypelnionych({10, 20, 21}), 2);
    // An empty date box and a box that does not exist both give year 0, so a rule cannot tell them
    // apart by this call.
    EXPECT_EQ(c->Data_Rok(60), 0);
    EXPECT_EQ(c->Data_Rok(999), 0);
    EXPECT_TRUE(c->GetPuste(10));
    EXPECT_EQ(c->NrPolaTx(999), QStringLiteral("999"));
}

TEST(ModuleInterface, AmountTexts) {
    // No document is attached here; the amount texts have to work without one.
    TPITFormulCalc c;
    EXPECT_EQ(c.KwotaNaTekst(Currency::fromRaw(12345675000)), QStringLiteral("1 234 567,50"));
    EXPECT_EQ(c.KwotaNaTekst(-Currency::fromRaw(12345000)), QStringLiteral("-1 234,50"));
    EXPECT_EQ(c.KwotaNaTekst(Currency()), QStringLiteral("0,00"));
    // `ok` means that the code comes back as 0. An empty text is a valid zero, "120,-" reads as
    // 120,00 and "15%" as 15, while a trailing currency sign is refused. `raw` is compared for
    // accepted texts alone.
    const struct {
        const char* text;
        bool ok;
        int64_t raw;
    } cases[] = {{"1 234,50 zł", false, 0}, {"1 234,50", true, 12345000}, {"120,-", true, 1200000},
                 {"", true, 0},            {"15%", true, 150000}};
    for (const auto& k : cases) {
        int code = 0;
        const Currency v = c.TekstNaKwote(QString::fromUtf8(k.text), code);
        EXPECT_EQ(code == 0, k.ok) << k.text;
        if (k.ok) {
            EXPECT_EQ(v.raw(), k.raw) << k.text;
        }
    }
}

// One mark out of three boxes is allowed. No mark, two marks and all three marks each have their
// own message, and exactly one mark gives none.
TEST(ModuleInterface, ChoicesAmongBoxes) {
    const struct {
        QStringList filled;
        const char* beginning; // empty: no message
    } cases[] = {
        {{}, "Nie skreślono: "},
        {{QStringLiteral("70"), QStringLiteral("71")}, "Skreślono za dużo możliwości: "},
        {{QStringLiteral("70"), QStringLiteral("71"), QStringLiteral("72")}, "Skreślono wszystkie możliwości: "},
        {{QStringLiteral("71")}, ""},
    };
    // Each case gets a fresh set, so that marks and messages of one case cannot reach the next.
    for (const auto& k : cases) {
        CalcSet s;
        for (const char* b : {"70", "71", "72"})
            s.ret.box(QString::fromLatin1(b), dt_Text);
        for (const QString& b : k.filled)
            s.ret[b]->SetValue(QStringLiteral("X"));
        // Every call with number 0 overwrites this, so the answer compared below is that of the
        // last such call.
        bool answer = false;
        // The check runs in the call with number 0, which belongs to no box, and its message is
        // looked for in the document's own list.
        s.pit.calc = [&](uint16_t n, uint16_t, TPITFormulCalc* c) {
            if (n == 0)
                answer = c->SprMozliwosciSkr({70, 71, 72}, 1, QStringLiteral("rodzaj"));
        };
        s.calcOf(s.ret);
        s.calcAll();
        // The function answers true when it has found something wrong, that is, when a message is
        // expected.
        EXPECT_EQ(answer, *k.beginning != 0) << k.beginning;
        const QStringList expected =
            *k.beginning ? QStringList{QString::fromUtf8(k.beginning) + QStringLiteral("rodzaj .")} : QStringList();
        EXPECT_EQ(errorsOf(s.ret.doc->Err), expected);
    }
    // The target starts full of sevens to show what is written. Number 100 is left out, 500 and
    // 101 move up to the front, and the last slot keeps its 7: the array is neither cleared nor
    // shortened.
    QVector<uint16_t> dst(3, 7);
    TBits excluded;
    excluded.set(0);
    TPITFormulCalc::WypelnijTabPol({100, 500, 101}, dst, excluded, 100);
    EXPECT_EQ(dst, (QVector<uint16_t>{500, 101, 7}));
}

TEST(ModuleTables, CalculationOrderRunsDownwardRangesAndTabOrderListsCheckBoxes) {
    CalcSet s;
    for (int n = 25; n <= 30; ++n)
        s.ret.box(QString::number(n));
    // A bits box with two check boxes under it. The tab order has to name the check boxes in place
    // of the box itself.
    TFormulField* bits = s.ret.box(QStringLiteral("80"), dt_Bits);
    for (int i = 1; i <= 2; ++i) {
        TFormulField* b = s.ret.doc->GetField(QStringLiteral("80"), QString::number(i), 0, dt_Boolean, true);
        b->SubTabIndex = i;
        bits->AddBoolField(b);
    }
    // The callback may come without a calculator, hence the test of `c` before the table is built
    // on it. An empty QVariant says that the module has no table for that code.
    s.pit.info = [](uint8_t code, TPITFormulCalc* c, uint16_t) -> QVariant {
        // The range runs from 30 down to 25, and the calculation queue must keep that direction.
        if (code == kInfoCalcOrder && c)
            return c->TworzTabKolejnosci({{30, 25}});
        if (code == kInfoTabOrder && c)
            return c->TworzTabKolejnosci({{80, 80}, {99, 99}});
        return {};
    };
    TPITFormulCalc* c = s.calcOf(s.ret);
    QStringList queue;
    for (int i = 0; i < c->CalcQueue.Count(); ++i)
        queue << c->CalcQueue.Key(i);
    EXPECT_EQ(queue, (QStringList{"30", "29", "28", "27", "26", "25"}));
    // Range 80 to 80 becomes the two check boxes and range 99 to 99 one plain entry, three in all.
    // The count is asserted first because the entries are then read by index.
    ASSERT_EQ(s.ret.doc->TabsQueueCount(), 3);
    EXPECT_EQ(s.ret.doc->TabsQueueEntry(0).SubSymbol, QStringLiteral("1"));
    EXPECT_EQ(s.ret.doc->TabsQueueEntry(1).SubSymbol, QStringLiteral("2"));
    EXPECT_EQ(s.ret.doc->TabsQueueEntry(2).Symbol, QStringLiteral("99")) << "a missing box stays a plain entry";
}

TEST(ModuleTables, SubFieldsComeRightBeforeTheirBoxInTheTabOrder) {
    CalcSet s;
    s.ret.box(QStringLiteral("45"));
    s.pit.info = [](uint8_t code, TPITFormulCalc* c, uint16_t) -> QVariant {
        // A row gives the main box, the sub-field's own number, its outer symbol, its caption and
        // a flag. Box 45 alone is added by hand; 450 and 451 are expected to come from this table.
        if (code == kInfoSubFields && c)
            return c->TworzTabPodpol({{45, 450, QStringLiteral("45a"), QStringLiteral("a"), 0},
                                      {45, 451, QStringLiteral("45b"), QStringLiteral("b"), 0}});
        // The tab table names just 45, yet both sub-fields must be put in front of it, in the
        // order of their rows.
        if (code == kInfoTabOrder && c)
            return c->TworzTabKolejnosci2({45});
        return {};
    };
    s.calcOf(s.ret);
    QStringList order;
    for (int i = 0; i < s.ret.doc->TabsQueueCount(); ++i)
        order << s.ret.doc->TabsQueueEntry(i).Symbol;
    EXPECT_EQ(order, (QStringList{"450", "451", "45"}));
    EXPECT_EQ(s.ret[QStringLiteral("450")]->ExtSymbol(), QStringLiteral("45a"));
}

// A row naming the main box as its own sub-field lists the box among its
// sub-fields (for the sub-field frame) without making it its own main box.
// The notifications are counted and cut off so that a box that notifies
// itself without end fails the test instead of hanging it.
TEST(ModuleTables, BoxNamedAsItsOwnSubFieldIsListedButStaysItsOwnMainBox) {
    // A type of its own, thrown from the change handler to break an endless round of notices;
    // EXPECT_NO_THROW then reports it as a failure.
    struct Runaway {};
    CalcSet s;
    TFormulField* total = s.ret.box(QStringLiteral("99"));
    s.pit.info = [](uint8_t code, TPITFormulCalc* c, uint16_t) -> QVariant {
        if (code == kInfoSubFields && c)
            return c->TworzTabPodpol({{99, 299, QStringLiteral("99a"), QStringLiteral("99a. Składki"), 0},
                                      {99, 99, QStringLiteral("99"), QStringLiteral("99. Składki˙do dochodu"), 0}});
        return {};
    };
    // Box 99 copies its sub-field 299, so a change of the part must reach the total through a
    // calculation.
    s.pit.calc = [](uint16_t n, uint16_t, TPITFormulCalc* c) {
        if (n == 99)
            c->SetWynikKwota(c->GetKwota(299));
    };
    TPITFormulCalc* c = s.calcOf(s.ret);
    TFormulField* part = s.ret[QStringLiteral("299")];
    ASSERT_NE(part, nullptr);
    part->SetDataType(dt_Currency);
    EXPECT_EQ(total->MainField(), nullptr);
    EXPECT_EQ(part->MainField(), total);
    ASSERT_EQ(total->SubFieldCount(), 2);
    EXPECT_EQ(total->SubField(0), part);
    EXPECT_EQ(total->SubField(1), total);
    // The "˙" in the table's caption stands for a line break.
    EXPECT_EQ(total->Caption, QStringLiteral("99. Składki\ndo dochodu"));
    EXPECT_EQ(total->ExtSymbol(), QStringLiteral("99"));

    int notices = 0;
    // The handler installed by the calculator is kept and called from the counting one, so that
    // the real chain of notices still runs while it is counted.
    const auto notify = total->OnChange;
    total->OnChange = [&](TFormulField* f) {
        if (++notices > 100)
            throw Runaway{};
        if (notify)
            notify(f);
    };
    EXPECT_NO_THROW(total->SetValue(QStringLiteral("250")));
    EXPECT_EQ(notices, 1);
    notices = 0;
    EXPECT_NO_THROW(part->SetValue(QStringLiteral("120")));
    EXPECT_EQ(notices, 1) << "the sub-field tells its main box once";
    // Starting the calculation from the part runs the rule for 99, which takes over the 120.
    EXPECT_NO_THROW(s.calcAll(part));
    EXPECT_EQ(total->AsCurrency(), zl(120));
    total->SetHelpLink(QString());
    EXPECT_EQ(total->HelpLink(), QString());
    // With this flag off and 299 emptied, the typed 80 must survive, although the rule for 99
    // would copy an amount from the empty 299. If the box counted itself as a filled sub-field,
    // the rule would overwrite it.
    c->FZawszeObliczajPodpola = false;
    part->SetValue(QString());
    total->SetValue(QStringLiteral("80"));
    s.calcAll(total);
    EXPECT_EQ(total->AsCurrency(), zl(80)) << "the box itself does not count as a filled sub-field";
}

TEST(ModuleTables, ChoiceListFromTheModulesTable) {
    CalcSet s;
    s.pit.info = [](uint8_t code, TPITFormulCalc* c, uint16_t n) -> QVariant {
        // Answering 0 means that the box has no list; the look-up for box 20 below relies on it
        // and returns false.
        if (code != kInfoSelectList || !c || n != 21)
            return 0;
        // The row marked kCaptionRow becomes the title and is no choice. A plain row is turned
        // round into text=value, here "Warszawa=1471".
        return c->TworzTabWyboru({{QString(), QStringLiteral("Urzędy"), kCaptionRow},
                                  {QStringLiteral("1471"), QStringLiteral("Warszawa"), 0}});
    };
    TPITFormulCalc* c = s.calcOf(s.ret);
    TSelectList list;
    ASSERT_TRUE(c->GetFieldSelectList(QStringLiteral("21"), QString(), &list));
    EXPECT_EQ(list.Caption(), QStringLiteral("Urzędy"));
    EXPECT_EQ(list.List(), QStringList{QStringLiteral("Warszawa=1471")});
    TSelectList none;
    EXPECT_FALSE(c->GetFieldSelectList(QStringLiteral("20"), QString(), &none));
    // The first range runs downward as 3, 2, 1 and loses the excluded 2; the second adds 5 and 6
    // behind it.
    QVector<uint16_t> expanded;
    ExpandFieldRanges({{3, 1}, {5, 6}}, {2}, expanded);
    EXPECT_EQ(expanded, (QVector<uint16_t>{3, 1, 5, 6}));
}

// One identifier typed into box 2 and the single message, if any, that the check must leave.
// `name` becomes part of the test's name, so it may hold letters, digits and underscores but no
// blanks or dashes.
struct IdCase {
    const char* name;
    const char* id;
    const char* birth;
    // Passed to calcAll as its second argument. An empty identifier is reported when it is true
    // and passed over when it is false.
    bool checkAll;
    // Marks both boxes 4 and 5, which excuses an empty identifier but contradicts one that is
    // filled in.
    bool struckBoth;
    const char* message; // empty: none
};

class IdentifierBox : public ::testing::TestWithParam<IdCase> {};

TEST_P(IdentifierBox, CheckGivesItsMessage) {
    const IdCase& k = GetParam();
    CalcSet s;
    s.ret.box(QStringLiteral("2"), dt_Text)->SetValue(QString::fromUtf8(k.id));
    TFormulField* birth = s.ret.box(QStringLiteral("3"), dt_Date);
    // The format is set before the value because the cases write the date as day, month, year.
    birth->DateFormat = QStringLiteral("dd-mm-yyyy");
    birth->SetValue(QString::fromUtf8(k.birth));
    for (const char* m : {"4", "5"}) {
        TFormulField* b = s.ret.box(QString::fromLatin1(m), dt_Bits);
        if (k.struckBoth)
            b->SetValue(QStringLiteral("01"));
    }
    s.pit.calc = [](uint16_t n, uint16_t, TPITFormulCalc* c) {
        if (n == 0)
            CheckTaxIdFieldWithMarks(c, 2, 3, QStringLiteral("podatnika"), true, 4, 5);
    };
    s.calcOf(s.ret);
    s.calcAll(nullptr, k.checkAll);
    // Messages can hang at the document or at the mark boxes 4 and 5. All three lists are joined,
    // so a second message in another of these places also fails the case.
    QStringList all = errorsOf(s.ret.doc->Err);
    for (const char* b : {"4", "5"})
        all += errorsOf(s.ret[QString::fromLatin1(b)]->ExtErrors);
    EXPECT_EQ(all, *k.message ? QStringList{QString::fromUtf8(k.message)} : QStringList());
}

// The weights 6, 5, 7, 2, 3, 4, 5, 6, 7 applied to 123456321 give 118, which leaves 8 modulo 11,
// so 1234563218 is a valid NIP and a final 9 is not. For 123456789 the sum is 230 and leaves 10,
// which no single digit can match, so that number fails whatever its last digit. The PESEL
// 44051401359 carries the birth date 14-05-1944, which is compared with box 3 when that is filled.
INSTANTIATE_TEST_SUITE_P(
    ModuleInterface, IdentifierBox,
    ::testing::Values(
        IdCase{"nip_with_dashes_valid", "123-456-32-18", "", true, false, ""},
        IdCase{"nip_with_dashes_bad_digit", "123-456-32-19", "", true, false,
               "W poz.2 identyfikator podatkowy NIP podatnika zawiera nieprawidłową cyfrę kontrolną."},
        IdCase{"pesel_valid_same_birth", "44051401359", "14-05-1944", true, false, ""},
        IdCase{"pesel_birth_differs", "44051401359", "15-05-1944", true, false,
               "Data urodzenia podatnika (poz.3) i numer PESEL (poz.2) są niezgodne."},
        IdCase{"pesel_bad_digit", "44051401358", "", true, false,
               "W poz.2 numer PESEL podatnika zawiera nieprawidłową cyfrę kontrolną."},
        IdCase{"unrecognised", "ABC", "", true, false,
               "Identyfikator podatkowy podatnika wpisany w poz.2 nie został rozpoznany jako NIP lub numer PESEL."},
        IdCase{"two_identifiers", "1234563218;44051401359", "", true, false,
               "W poz.2 należy usunąć numer NIP lub PESEL."},
        IdCase{"empty_in_full_check", "", "", true, false,
               "W poz.2 nie wpisano identyfikatora podatkowego podatnika."},
        IdCase{"empty_without_full_check", "", "", false, false, ""},
        IdCase{"empty_both_struck_out", "", "", true, true, ""},
        // The shape rule counts any three dashes in thirteen characters and a
        // two-character country prefix; the NIP check then decides.
        IdCase{"nip_with_country_prefix", "PL1234563218", "", true, false, ""},
        IdCase{"nip_shape_dashes_misplaced", "12-3456-32-18", "", true, false,
               "W poz.2 identyfikator podatkowy NIP podatnika zawiera nieprawidłową cyfrę kontrolną."},
        IdCase{"nip_remainder_ten", "1234567890", "", true, false,
               "W poz.2 identyfikator podatkowy NIP podatnika zawiera nieprawidłową cyfrę kontrolną."},
        IdCase{"nip_but_nip_struck_out", "1234563218", "", true, true,
               "Przekreślono napis \"NIP\" chociaż w poz.2 wpisano identyfikator NIP."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModuleInterface, IdentifierFormatting) {
    // Kind 1 groups ten digits as 3-3-2-2 and kind 2 as 3-2-2-3. Kind 0 just strips dashes and
    // blanks; kind 10 strips separators and turns the letters into capitals. An empty text stays
    // empty and gets no dashes.
    const struct {
        const char* in;
        int kind;
        const char* out;
    } cases[] = {{"1234567890", 1, "123-456-78-90"}, {"1234567890", 2, "123-45-67-890"}, {" 12-34 ", 0, "1234"},
                 {"de 123.456.789.01", 10, "DE12345678901"}, {"ab-12", 10, "AB12"},    {"", 1, ""}};
    for (const auto& k : cases) {
        QString out;
        FormatNIP(QString::fromUtf8(k.in), k.kind, out);
        EXPECT_EQ(out, QString::fromUtf8(k.out)) << k.in << " " << k.kind;
    }
    // Starts at 7 so that the 0 expected below must have been written by the call.
    int status = 7;
    QString stripped;
    StripIdSeparators(QStringLiteral("12-34/5.6 7"), status, stripped);
    EXPECT_EQ(stripped, QStringLiteral("1234567"));
    EXPECT_EQ(status, 0);
    QString birth;
    PESELBirthDateText(QStringLiteral("44051401359"), QStringLiteral("dd-mm-yyyy"), birth);
    EXPECT_EQ(birth, QStringLiteral("14-05-1944"));
    // `birth` still holds the date from the call before. A wrong check digit must empty it, not
    // leave the old date standing.
    PESELBirthDateText(QStringLiteral("44051401358"), QStringLiteral("dd-mm-yyyy"), birth);
    EXPECT_EQ(birth, QString());
}

TEST(ModuleInterface, TaxScaleLookupUsesTheProgramsScaleAndTextBufferIsBounded) {
    CalcSet s;
    s.ret[QStringLiteral("21")]->SetValue(QStringLiteral("12345"));
    TPITFormulCalc* c = s.calcOf(s.ret);
    // 18 % of 50 000 zł less 556,02 zł.
    EXPECT_NEAR(static_cast<double>(c->OblPodDoch(zl(50000), 2014)), 8443.98, 1e-9);
    // Holds the status of the latest look-up, so it has to be read before the next one.
    EXPECT_EQ(c->ResultOblPodDoch, 0);
    // A year without a scale gives 0 as tax, which looks like a genuine result; the status tells
    // the difference.
    EXPECT_EQ(c->OblPodDoch(zl(50000), 2015), 0);
    EXPECT_EQ(c->ResultOblPodDoch, kTaxScaleMissing);
    // A plugged-in routine serves instead until it is taken away again.
    SetTaxScaleRoutine([](Currency income, uint16_t year, int& status) -> long double {
        status = year == 2014 ? 0 : 2;
        return income.toLongDouble() / 10;
    });
    EXPECT_EQ(c->OblPodDoch(zl(1000), 2014), 100);
    // The routine's result is passed on even when it reports a status of its own, here 2 for any
    // year but 2014.
    EXPECT_EQ(c->OblPodDoch(zl(1000), 2013), 100);
    EXPECT_EQ(c->ResultOblPodDoch, 2);
    // The routine is set for the whole program and not for this calculator, so it must be taken
    // away before other tests run.
    SetTaxScaleRoutine({});
    EXPECT_NEAR(static_cast<double>(c->OblPodDoch(zl(50000), 2013)), 8443.98, 1e-9);
    EXPECT_EQ(c->ResultOblPodDoch, 0);
    // Room for three characters and the closing null: the length handed over does not count the
    // null. The text "12345" is cut to "123".
    QChar buf[4] = {u'x', u'x', u'x', u'x'};
    c->GetTekstBuf(21, buf, 3);
    EXPECT_EQ(QString(buf, 3), QStringLiteral("123"));
    EXPECT_TRUE(buf[3].isNull());
}

} // namespace
