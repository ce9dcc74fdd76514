// The payment order in a set: taken from the PIT-37 it is attached to,
// formatted for the bank's form, the office's account from the directory,
// and the user's own office and account kept.
#include "annexes/payment/uspw_2.h"
#include "formmodel/engine/fieldfunctions.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/rules/usadr.h"
#include "foundation/text/textcodec.h"
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Each serves both as the alias of the document in the set and as its form symbol.
const QString P = QStringLiteral("PIT37_20");
const QString U = QStringLiteral("USP1_2");
const QString kLubin = QStringLiteral("URZĄD SKARBOWY W LUBINIE");
// As published for PIT (Dz. Urz. Min. Fin. 2013 poz. 52).
const QString kLubinPIT = QStringLiteral("33101016740020882223000000");

// A directory of the one office whose PIT account we have.
TTaxOfficeDirectory lubin() {
    // A header line and one tab-separated row. The four tabs after the name leave street, post
    // code and town empty, and the empty column after the account is rach_fin_jb.
    const QString tekst = QStringLiteral("nazwa\tulica\tkod_poczt\tmiasto\tnazwa_banku\trach_doch\trach_fin_jb\t"
                                         "naczelnik\tkod_us\r\n") +
                          kLubin + QStringLiteral("\t\t\t\tNBP O/O Wrocław\t") + kLubinPIT +
                          QStringLiteral("\t\tNACZELNIK URZĘDU SKARBOWEGO W LUBINIE\t0212\r\n");
    // The table is passed as Windows-1250 bytes, so the Polish letters have to be converted from
    // Unicode first.
    return TTaxOfficeDirectory({toCp1250(tekst)});
}

// Sets the directory the payment order looks in and removes it at the end of the scope, also when
// an ASSERT leaves the test early. Declare it after the directory: locals are destroyed in reverse
// order, so the pointer is cleared before the directory goes.
struct DirectoryScope {
    explicit DirectoryScope(const TTaxOfficeDirectory* d) { SetUSPWTaxOfficeDirectory(d); }
    ~DirectoryScope() { SetUSPWTaxOfficeDirectory(nullptr); }
};

// A PIT-37 with 1 970 zł to pay (see pit37-amount-to-pay.case).
void zeznanie(ReturnSet& s, const QString& urzad, const QString& uklad = U) {
    // The return comes first, since the order is attached to it by its alias. Boxes are only typed
    // here; the caller has to calculate.
    s.Return(P, P);
    s.Annex(uklad, uklad, P);
    const std::pair<const char*, QString> pola[] = {
        {"1", QStringLiteral("44051401458")}, {"6", QStringLiteral("01")},     {"9", urzad},
        {"11", QStringLiteral("KOWALSKI")},   {"12", QStringLiteral("JAN")},   {"14", QStringLiteral("POLSKA")},
        {"18", QStringLiteral("KWIATOWA")},   {"19", QStringLiteral("12")},    {"20", QStringLiteral("3")},
        {"21", QStringLiteral("WARSZAWA")},   {"22", QStringLiteral("00-001")}, {"23", QStringLiteral("WARSZAWA")},
        {"37", QStringLiteral("50000")},      {"438", QStringLiteral("1335")}, {"41", QStringLiteral("2000")},
        {"299", QStringLiteral("6855")},      {"316", QStringLiteral("3000")}};
    for (const auto& [box, value] : pola)
        s.Type(P, QLatin1String(box), value);
}

// The text as it is shown and printed, which may be split over boxes, whereas Text() gives the
// stored value. A missing box gives "<no box>", so it can't pass for an empty one.
QString widoczny(ReturnSet& s, const QString& alias, const char* box) {
    TFormulField* f = s.Box(alias, QLatin1String(box));
    return f ? f->ValueVisible() : QStringLiteral("<no box>");
}

// Lays the values out for printing. It runs after the calculation and has to be repeated when a
// value changes.
void formatuj(ReturnSet& s) { s.Manager().CalcAll(nullptr, false, false, nullptr, true, true); }

TEST(UspwSet, OfficeAccountComesFromTheDirectoryWithThePitSubaccount) {
    const TTaxOfficeDirectory d = lubin();
    DirectoryScope scope(&d);
    ReturnSet s;
    zeznanie(s, kLubin);
    // The tests that read messages afterwards calculate with true.
    s.Calculate(true);
    EXPECT_EQ(s.Text(U, "1"), kLubin);
    EXPECT_EQ(s.Text(U, "3"), kLubinPIT);
    EXPECT_TRUE(s.Messages(U, "3").isEmpty()) << s.Messages(U, "3").join(u'|').toStdString();
}

TEST(UspwSet, TheOfficeTheUserChoosesWinsAndGoesIntoTheReturn) {
    const TTaxOfficeDirectory d = lubin();
    DirectoryScope scope(&d);
    ReturnSet s;
    zeznanie(s, QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
    s.Calculate();
    // This office is not in the directory, so the account starts empty and can only be filled by
    // the choice made below.
    EXPECT_TRUE(s.Text(U, "3").isEmpty());
    s.Type(U, "1", kLubin);
    // Names the edited box, so that the order's office is taken as the user's choice and carried
    // back to box 9 of the return. The plain calculation that follows must not undo it.
    s.CalculateAfterEdit(U, "1");
    s.Calculate();
    EXPECT_EQ(s.Text(U, "1"), kLubin);
    EXPECT_EQ(s.Text(P, "9"), kLubin);
    EXPECT_EQ(s.Text(U, "3"), kLubinPIT);
}

TEST(UspwSet, AnAccountTheUserTypesIsCheckedAndKept) {
    ReturnSet s;
    zeznanie(s, QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
    s.Calculate();
    // Typed with spaces; the stored account is the same 26 digits without them.
    s.Type(U, "3", QStringLiteral("33 1010 1674 0020 8822 2300 0000"));
    s.CalculateAfterEdit(U, "3");
    s.Calculate(true);
    EXPECT_EQ(s.Text(U, "3"), kLubinPIT);
    EXPECT_TRUE(s.Messages(U, "3").isEmpty()) << s.Messages(U, "3").join(u'|').toStdString();

    // One digit wrong fails the check digits; a 17-digit base is completed.
    s.Type(U, "3", QStringLiteral("34101016740020882223000000"));
    s.Calculate(true);
    EXPECT_TRUE(s.Messages(U, "3").contains(QStringLiteral("Numer rachunku bankowego w poz.3 jest niepoprawny!")));
    // The 17 digits are framed by the check digits 33 in front and 3000000 behind: 2 + 17 + 7 =
    // 26.
    s.Type(U, "3", QStringLiteral("10101674002088222"));
    s.CalculateAfterEdit(U, "3");
    s.Calculate();
    EXPECT_EQ(s.Text(U, "3"), kLubinPIT);
}

TEST(UspwSet, NameAndAddressAreSplitOverTheLinesOfTheForm) {
    ReturnSet s;
    zeznanie(s, QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
    s.Calculate();
    formatuj(s);
    // The line breaks between words: 19 characters go to box 7 and 22 to box 8. House 12 and flat
    // 3 are joined as 12/3. Box 27, the overflow box, stays empty because the text fits.
    EXPECT_EQ(widoczny(s, U, "7"), QStringLiteral("KOWALSKI JAN 00-001"));
    EXPECT_EQ(widoczny(s, U, "8"), QStringLiteral("WARSZAWA KWIATOWA 12/3"));
    EXPECT_EQ(widoczny(s, U, "1"), QStringLiteral("URZĄD SKARBOWY"));
    EXPECT_EQ(widoczny(s, U, "2"), QStringLiteral("WARSZAWA-MOKOTÓW"));
    EXPECT_EQ(widoczny(s, U, "27"), QString());
}

TEST(UspwSet, CashPaymentPrintsTheAmountInWordsOfEitherKind) {
    ReturnSet s;
    zeznanie(s, QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
    s.Type(U, "900", QStringLiteral("2"));
    s.Type(U, "901", QStringLiteral("0"));
    s.Calculate();
    formatuj(s);
    // 29 characters do not fit box 6: they print in box 26.
    EXPECT_EQ(widoczny(s, U, "6"), QString());
    // Each digit of 1970,00 is cut to three letters: 1 jed, 9 dzi, 7 sie, 0 zer, then zł, two
    // zeros and gr.
    EXPECT_EQ(widoczny(s, U, "26"), QStringLiteral("jed*dzi*sie*zer*zł*zer*zer*gr"));
    s.Type(U, "901", QStringLiteral("1"));
    s.Calculate();
    formatuj(s);
    // The two boxes are joined so that the check does not depend on which of them holds the end of
    // the text. The grosze follow the last word without a space.
    const QString pelna = widoczny(s, U, "6") + widoczny(s, U, "26");
    EXPECT_TRUE(pelna.endsWith(QStringLiteral("siedemdziesiąt00/100"))) << pelna.toStdString();
}

TEST(UspwSet, EveryOrderOfTheSheetShowsTheFirstOrdersTexts) {
    ReturnSet s;
    zeznanie(s, QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"), QStringLiteral("USP4_2"));
    s.Calculate();
    formatuj(s);
    const QString u4 = QStringLiteral("USP4_2");
    for (const char* box : {"1", "5", "7", "8", "9", "11", "12"})
        for (int kopia : {100, 200, 300}) {
            SCOPED_TRACE(std::string(box) + "+" + std::to_string(kopia));
            const QByteArray copy = QByteArray::number(QByteArray(box).toInt() + kopia);
            EXPECT_EQ(widoczny(s, u4, copy.constData()), widoczny(s, u4, box));
        }
    EXPECT_EQ(widoczny(s, u4, "305"), QStringLiteral("1970,00"));
    // A copied box can't be edited on its own; its text comes from the first order.
    EXPECT_TRUE(s.Box(u4, QStringLiteral("105"))->NoEditOwn());
}

} // namespace

namespace {

// Answers Yes to every question and records the caption, the text and the default button. The mask
// drops the other flags, so the icon or button set does not affect the comparison.
class AnswerYes : public UserPrompts {
public:
    int messageBox(const MessageRequest& r) override {
        asked << r.caption + u'|' + r.text + u'|' + QString::number(r.flags & mb::DefButtonMask);
        return id::Yes;
    }
    QStringList asked;
};

TEST(UspwSet, TheQuestionOfTheFullWordsNeedsTheWindowAndIsKept) {
    ReturnSet s;
    s.Return(U, U);
    s.Type(U, "5", "123,45");
    s.Type(U, "900", "2");
    s.Type(U, "901", "0");
    s.Calculate();
    AnswerYes prompts;
    setUserPrompts(&prompts);
    // The answer is kept for the next orders: the store is put back after.
    const QVariant pw = ApliParams().GetParam(QStringLiteral("uspw_pw"));
    const QVariant tks = ApliParams().GetParam(QStringLiteral("uspw_tks"));
    struct Restore {
        QVariant pw, tks;
        // Done in a destructor so that the parameters are put back on every way out of the test, a
        // failed ASSERT included.
        ~Restore() {
            ApliParams().SetParam(QStringLiteral("uspw_pw"), pw);
            ApliParams().SetParam(QStringLiteral("uspw_tks"), tks);
        }
    } restore{pw, tks};
    auto* pf = s.Calc(U);
    const TFieldFunction pytanie = FieldFunctions().Find(U, QStringLiteral("Pytanie2USPW_2"));
    ASSERT_TRUE(pytanie);
    // Hands the question to the order's own calculator, which sets the answer.
    const TProcPytanieDoProg odpowiedz = [pf](int id, const QString* q, quintptr& odp) {
        pf->ProcPytanieDoProg(id, q, odp);
    };
    // Without a window there is nothing to own the question: nothing happens.
    pytanie(&PytanieDoProg, 0, 5, odpowiedz, 0);
    EXPECT_TRUE(prompts.asked.isEmpty());
    // Only the address matters: it serves as a non-null window.
    int okno = 0;
    s.Manager().OnGetFormulWindow = [&okno](TCustomFormulCalc*) -> void* { return &okno; };
    pytanie(&PytanieDoProg, 0, 5, odpowiedz, 0);
    setUserPrompts(nullptr);
    ASSERT_EQ(prompts.asked.size(), 1);
    // No is the default while the words are abbreviated.
    EXPECT_EQ(prompts.asked[0], QStringLiteral("UWAGA !|Czy zastosować \"pełną\" kwotę słownie?|") +
                                    QString::number(mb::DefButton2));
    // Yes switches box 901 from 0 to 1, and the same choice is stored as a parameter for later
    // orders.
    EXPECT_EQ(s.Text(U, "901"), QStringLiteral("1"));
    EXPECT_EQ(ApliParams().GetParam(QStringLiteral("uspw_tks")).toInt(), 1);
    formatuj(s);
    // These 26 characters still fit box 6, unlike the 29 of the abbreviated 1970,00 in the test
    // above.
    EXPECT_EQ(widoczny(s, U, "6"), QStringLiteral("sto dwadzieścia trzy45/100"));
}

} // namespace

namespace {

// A stand-alone order, typed by the user.
class UspwTyped : public testing::Test {
protected:
    // There is no return in the set, so nothing but the typed boxes feeds the order. GoogleTest
    // builds a new fixture, and so a new set, for each test.
    void SetUp() override { s.Return(U, U); }
    ReturnSet s;
};

TEST_F(UspwTyped, OldStyleAccountGetsTheSubaccountOfTheSymbol) {
    s.Type(U, "12", "PIT");
    s.Type(U, "3", "10101674-2088222");
    s.Calculate(true);
    // Symbol PIT in box 12 adds the subaccount -3. A subaccount that is already typed is not
    // replaced: the -2 below stays and only brings a message.
    EXPECT_EQ(s.Text(U, "3"), QStringLiteral("10101674-2088222-3"));
    s.Type(U, "3", "10101674-2088222-2");
    s.Calculate(true);
    EXPECT_EQ(s.Text(U, "3"), QStringLiteral("10101674-2088222-2"));
    EXPECT_TRUE(s.Messages(U, "3").contains(
        QStringLiteral("Błędne subkonto konta urzędu skarbowego wobec symbolu wpłaty w poz.12.")));
}

TEST_F(UspwTyped, IdentityDocumentsComeInTheirOrder) {
    s.Type(U, "804", "ABC123456");
    s.Type(U, "805", "EE1234567");
    s.Calculate();
    EXPECT_EQ(s.Text(U, "9"), QStringLiteral("ABC123456"));
    EXPECT_EQ(s.Text(U, "10"), QStringLiteral("1"));
    // The document's number has moved to box 9, so its source box is emptied. Box 10 gets its
    // kind: 1 for a number from box 804, 2 for one from box 805.
    EXPECT_TRUE(s.Empty(U, "804"));

    // A fresh set, because in the first one box 9 is already taken.
    ReturnSet paszport;
    paszport.Return(U, U);
    paszport.Type(U, "805", "EE1234567");
    paszport.Calculate();
    EXPECT_EQ(paszport.Text(U, "10"), QStringLiteral("2"));
}

TEST_F(UspwTyped, PeriodAndIdentifierAreChecked) {
    // The valid number ends in 8: the weighted sum of its first ten digits is 102, and 10 - 2 = 8.
    // The 9 therefore fails the check.
    s.Type(U, "9", "44051401459");
    s.Type(U, "10", "p");
    // Month 13 of year 14, one past the last valid month.
    s.Type(U, "11", "14M13");
    s.Calculate(true);
    EXPECT_TRUE(s.Messages(U, "9").contains(QStringLiteral("Cyfra kontrolna w numerze PESEL jest błędna.")));
    EXPECT_TRUE(s.Messages(U, "11").contains(QStringLiteral("W poz.11 wpisano zły numer miesiąca.")));
    s.Type(U, "10", "X");
    s.Calculate(true);
    EXPECT_TRUE(s.Messages(U, "10").contains(QStringLiteral("Niepoprawny typ identyfikatora dokumentu.")));
}

TEST_F(UspwTyped, LongTextsPrintInTheirOverflowBoxes) {
    s.Type(U, "13", "ABCDEFGHIJKLMNOPQRSTU");
    s.Type(U, "7", "KOWALSKA-WIŚNIEWSKA MARIA 00-950 WARSZAWA ALEJE JEROZOLIMSKIE");
    s.Type(U, "3", "33101016740020882223000000");
    s.Calculate();
    formatuj(s);
    // A text too long for its box moves to the overflow box whole; no part of it stays behind.
    EXPECT_EQ(widoczny(s, U, "13"), QString());
    EXPECT_EQ(widoczny(s, U, "33"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"));
    EXPECT_EQ(widoczny(s, U, "7"), QString());
    EXPECT_EQ(widoczny(s, U, "8"), QString());
    // The 61 characters are split at a space, which neither box keeps, so it is put back for the
    // comparison.
    EXPECT_EQ(widoczny(s, U, "27") + u' ' + widoczny(s, U, "28"),
              QStringLiteral("KOWALSKA-WIŚNIEWSKA MARIA 00-950 WARSZAWA ALEJE JEROZOLIMSKIE"));
    EXPECT_EQ(widoczny(s, U, "3"), QStringLiteral("33101016740020882223000000"));
    // The account fits box 3, so its overflow box stays empty.
    EXPECT_EQ(widoczny(s, U, "23"), QString());
}

} // namespace

namespace {

// The office of the return changed to one the directory has no account
// of: the old office's account must not stay on the order.
TEST(UspwSet, AnotherOfficeWithoutAnAccountEmptiesTheOldAccount) {
    const TTaxOfficeDirectory d = lubin();
    DirectoryScope scope(&d);
    ReturnSet s;
    zeznanie(s, kLubin);
    s.Calculate();
    // Makes sure the account was there first; otherwise finding it empty at the end would prove
    // nothing.
    ASSERT_EQ(s.Text(U, "3"), kLubinPIT);
    // Changed on the return, not on the order, so the new office has to reach the order through
    // the calculation.
    s.Type(P, "9", QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
    s.Calculate();
    EXPECT_EQ(s.Text(U, "1"), QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
    EXPECT_TRUE(s.Empty(U, "3")) << s.Text(U, "3").toStdString();
}

} // namespace
