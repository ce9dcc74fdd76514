// What is decided about a set before it is sent.
#include "efiling/sendflow/sendrules.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {
// Fills a box of a document that may still be empty. The field is used unchecked, so GetField,
// with true as its third argument, has to supply one even where the box did not exist.
void set(TFormulData& d, const char* box, const char* value) {
    d.GetField(QString::fromLatin1(box), QString(), true, nullptr)->SetValue(QString::fromLatin1(value));
}
} // namespace

TEST(SendRules, DeadlinesMoveOffTheWeekend) {
    // 31 January 2015 is a Saturday, so the deadline moves two days to Monday, 2 February. 30
    // April 2015 is a Thursday and stays.
    EXPECT_EQ(DeadlineOf(QStringLiteral("P28_18")), QDate(2015, 2, 2));
    EXPECT_EQ(DeadlineOf(QStringLiteral("PIT37_20")), QDate(2015, 4, 30));
}

// For PIT37_20 box 138 decides about the PITD annex: absent or 0 leaves it out, 2 lets it in. The
// PITO annex is listed with the same return.
TEST(SendRules, HousingAnnexesGoOnlyWhenTheReturnClaimsThem) {
    TFormulData ret, pitd, pito;
    ret.ProjectSymbol = QStringLiteral("PIT37_20");
    pitd.ProjectSymbol = QStringLiteral("PITD_24");
    pito.ProjectSymbol = QStringLiteral("PITO_20");
    EXPECT_FALSE(ListedWithReturn(ret, pitd)) << "a missing box counts as 0";
    set(ret, "138", "0");
    EXPECT_FALSE(ListedWithReturn(ret, pitd));
    set(ret, "138", "2");
    EXPECT_TRUE(ListedWithReturn(ret, pitd));
    EXPECT_TRUE(ListedWithReturn(ret, pito));
    // Box 138 still holds 2 here, so the refusal comes from the changed return symbol and not from
    // the amount.
    ret.ProjectSymbol = QStringLiteral("P36L_10");
    EXPECT_FALSE(ListedWithReturn(ret, pitd));
}

TEST(SendRules, PurposeAndMethodComeFromTheCheckBoxGroups) {
    TFormulData d;
    d.ProjectSymbol = QStringLiteral("PIT37_20");
    // Each character stands for one check box, counted from 0. The result is not simply the
    // position: 001 and 0001 both give 2, while 00001 gives 4. With two boxes ticked, as in 011,
    // the earlier one decides, and an empty group counts as 1.
    const std::tuple<const char*, int> methods[] = {{"", 1}, {"01", 1}, {"001", 2}, {"0001", 2}, {"00001", 4}, {"011", 1}};
    for (const auto& [bits, method] : methods) {
        set(d, "6", bits);
        EXPECT_EQ(TaxationMethod(d), method) << bits;
    }
    set(d, "10", "01");
    // The same counting applies to box 10: a tick at position 1 is no correction, a tick at
    // position 2 is.
    EXPECT_FALSE(IsCorrection(d));
    set(d, "10", "001");
    EXPECT_TRUE(IsCorrection(d));
}

TEST(SendRules, ErrorsAreListedInOneQuestion) {
    // The messages become one sentence: the first keeps its capital and ends with a comma, the
    // last starts in lower case and ends with a full stop.
    EXPECT_EQ(ErrorsQuestion({QStringLiteral("W formularzu \"PIT-37\" wykryto błędy"), QStringLiteral("W formularzu \"PIT/O\" wykryto błędy")}),
              QStringLiteral("UWAGA!\n\n- W formularzu \"PIT-37\" wykryto błędy,\n- w formularzu \"PIT/O\" wykryto błędy.\n\nAby powrócić i naprawić błędy, naciśnij Tak."));
}

TEST(SendRules, ReceiptTextGivesFieldPairs) {
    // Quotes enclose a whole pair, number included, so the comma in "22=a, b" belongs to the value
    // and does not start a fourth pair. Empty text gives no pairs.
    const auto pairs = UPOPrintPairs(QStringLiteral("1=Ministerstwo,\"2=NR 1\",\"22=a, b\""));
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[1], std::make_pair(QStringLiteral("2"), QStringLiteral("NR 1")));
    EXPECT_EQ(pairs[2].second, QStringLiteral("a, b"));
    EXPECT_TRUE(UPOPrintPairs(QString()).empty());
}

TEST(SendRules, MailAttachmentIsAPlainFileNameWithTheDataExtension) {
    // The columns are the file path, two other sources of a name, and the expected result; a row
    // fills one source at most. Directories are dropped, also from a plain name (../../etc/x gives
    // x), separators such as ; and , turn into spaces, and an extension already there is not
    // doubled. With nothing filled the name is Zeznanie.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"/home/a/Kowalski 2014.ZEZNIK2014NG", "", "", "Kowalski 2014.ZEZNIK2014NG"},
        {"", "Jan;Anna,2014", "", "Jan Anna 2014.ZEZNIK2014NG"},
        {"", "", "PIT-37 Kowalski", "PIT-37 Kowalski.ZEZNIK2014NG"},
        {"", "../../etc/x", "", "x.ZEZNIK2014NG"},
        {"", "", "", "Zeznanie.ZEZNIK2014NG"}};
    for (const auto& [file, dn, def, out] : cases)
        EXPECT_EQ(MailAttachmentName(QString::fromUtf8(file), QString::fromUtf8(dn), QString::fromUtf8(def)), QString::fromUtf8(out)) << out;
    // The subject is made from the attachment's name, so the extension has to come off again.
    EXPECT_EQ(MailSubject(QStringLiteral("Jan Anna 2014.ZEZNIK2014NG")), QStringLiteral("Zeznanie(a) Jan Anna 2014"));
}
