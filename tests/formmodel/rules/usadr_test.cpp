/*
 * Checks the tax office directory from two sides: a small one built from two fixture texts, whose
 * rows and lookup results are known exactly, and the shared one reached through free functions,
 * which holds the shipped offices. The fixture tests read tables, office records and lookups from
 * one static object that is built once and not changed afterwards. The shipped tests go the other
 * way round: they walk the office records and ask the lookups for each, so that the records and
 * the search by name, head, code and account have to agree.
 */
#include "formmodel/rules/usadr.h"
#include "formmodel/rules/identifiers.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <future>

using namespace orv;

namespace {

// A file that cannot be opened fails the running test but does not stop it: the ASSERT macros
// return without a value and so cannot be used in a function that returns one. The caller then
// gets empty bytes.
QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(FIXTURE_DIR "/usadr/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

const TTaxOfficeDirectory& fixtureDirectory()
{
    // The order of the two pieces matters, because one office line begins in the first and ends in
    // the second. The object is built on the first call and shared by the later tests, hence
    // const.
    static const TTaxOfficeDirectory d({fixture("USADR_1"), fixture("USADR_2")});
    return d;
}

// The two blanks before the town are part of the label. The account lookup needs them both, the
// code lookup does not.
const QString kWarszawa = QStringLiteral("Urząd Skarbowy 00-001  Warszawa ul. Długa 1");
const QString kPiaseczno = QStringLiteral("Drugi Urząd Skarbowy 05-500 Piaseczno");
const QString kOtwock = QStringLiteral("Urząd Skarbowy w Otwocku 05-400 Otwock ul. Armii Krajowej 2");
const QString kTestowy = QStringLiteral("Urząd Skarbowy Testowy 01-234 Łódź ul. Y 5");

} // namespace

TEST(TaxOfficeDirectory, BuildsTablesFromOfficeLinesOnly)
{
    const TTaxOfficeDirectory& d = fixtureDirectory();
    // Row 0 is the title, so table row n belongs to Offices().at(n - 1).
    ASSERT_EQ(d.OfficeTable().size(), 5); // title + 4 offices; header, voivodeships, nameless line skipped
    EXPECT_EQ(d.OfficeTable()[0].o, QStringLiteral("Urzędy skarbowe"));
    EXPECT_EQ(d.OfficeTable()[0].d, kCaptionRow);
    EXPECT_TRUE(d.OfficeTable()[0].w.isEmpty());
    EXPECT_EQ(d.OfficeTable()[1].w, kWarszawa);
    EXPECT_EQ(d.OfficeTable()[2].w, kPiaseczno);
    EXPECT_EQ(d.OfficeTable()[3].w, kOtwock);
    EXPECT_EQ(d.OfficeTable()[4].o, kTestowy);
    EXPECT_EQ(d.OfficeTable()[4].d, 0);
    // The office without a head is left out of the head tables only.
    ASSERT_EQ(d.HeadTable().size(), 4);
    // Four rows here are the title and the three offices that have a head; the account table below
    // has five because it keeps the fourth office.
    EXPECT_EQ(d.HeadTable()[0].o, QStringLiteral("Naczelnicy urzędów skarbowych"));
    EXPECT_EQ(d.AccountHeadTable().size(), 4);
    EXPECT_EQ(d.AccountTable().size(), 5);
    EXPECT_EQ(d.AccountTable()[0].o, QStringLiteral("Konta urzędów skarbowych"));
    // The map counts offices from 0 without a title row: key 2 is the office in table row 3.
    EXPECT_EQ(d.LabelCodeMap().value(2), kOtwock + QStringLiteral("=1417"));
}

TEST(TaxOfficeDirectory, EmptyMiddleFieldKeepsTheLaterFieldsInPlace)
{
    // This office has no street and no second account, which leaves two adjoining tabs in its
    // line. If such tabs were merged, 05-500 would move into ulica and each later field would be
    // one place off.
    const TTaxOffice& o = fixtureDirectory().Offices().at(1);
    EXPECT_TRUE(o.ulica.isEmpty());
    EXPECT_EQ(o.kodPocztowy, QStringLiteral("05-500"));
    EXPECT_EQ(o.miasto, QStringLiteral("Piaseczno"));
    EXPECT_EQ(o.rachunek, QStringLiteral("22222222222222222"));
    EXPECT_TRUE(o.rachunek2.isEmpty());
    EXPECT_EQ(o.naczelnik, QStringLiteral("Naczelnik Drugiego Urzędu Skarbowego w Piasecznie"));
    EXPECT_EQ(o.kodUS, QStringLiteral("1402"));
}

TEST(TaxOfficeDirectory, LineSplitAcrossTwoResourcesIsOneOffice)
{
    // The pieces have to be joined before they are cut into lines. Cut one by one, they would give
    // two broken records here and move the next office from index 3.
    const TTaxOffice& o = fixtureDirectory().Offices().at(2);
    EXPECT_EQ(o.ulica, QStringLiteral("ul. Armii Krajowej 2"));
    EXPECT_EQ(o.kodUS, QStringLiteral("1417")); // the tenth field is ignored
    EXPECT_EQ(fixtureDirectory().Offices().at(3).kodUS, QStringLiteral("1499")); // last field trimmed
}

TEST(TaxOfficeDirectory, SplitsOnEveryTab)
{
    // Ten fields go in and nine come out; the tenth, x, is dropped. The three empty fields at 4 to
    // 6 keep h at index 7.
    const QStringList f = SplitTaxOfficeLine(QStringLiteral("A\t\t  b \tc\t\t\t\th\t9 \tx"));
    ASSERT_EQ(f.size(), 9);
    EXPECT_EQ(f[0], QStringLiteral("A"));
    EXPECT_EQ(f[1], QString());
    EXPECT_EQ(f[2], QStringLiteral("b ")); // leading blanks go, its own trailing blank stays
    EXPECT_EQ(f[7], QStringLiteral("h"));
    // Unlike the third field, the ninth also loses its trailing blank, so a code at the end of a
    // line compares cleanly.
    EXPECT_EQ(f[8], QStringLiteral("9"));
    // Overlong text is cut to 254 characters, not refused.
    EXPECT_EQ(SplitTaxOfficeLine(QString(300, QLatin1Char('x'))).at(0).size(), 254);
}

TEST(TaxOfficeDirectory, AccountLookups)
{
    const TTaxOfficeDirectory& d = fixtureDirectory();
    EXPECT_EQ(d.TaxOfficeByAccount(QStringLiteral("33333333333333333")), kOtwock);
    // Accounts have to match character for character, so one blank inside is enough to miss. A
    // miss is an empty text; QString() compares equal to both a null and an empty string.
    EXPECT_EQ(d.TaxOfficeByAccount(QStringLiteral("3333333333333333 3")), QString());
    EXPECT_EQ(d.TaxOfficeHeadByAccount(QStringLiteral("22222222222222222")),
              QStringLiteral("Naczelnik Drugiego Urzędu Skarbowego w Piasecznie"));
    EXPECT_EQ(d.TaxOfficeHeadByAccount(QStringLiteral("55555555555555555")), QString());
    EXPECT_EQ(d.AccountByTaxOffice(kWarszawa.toUpper()), QStringLiteral("12345678901234567"));
    // Case is folded in this lookup but blanks are not: with one blank before the town instead of
    // two, nothing is found. TaxOfficeCodeByName accepts the same text.
    EXPECT_EQ(d.AccountByTaxOffice(QStringLiteral("Urząd Skarbowy 00-001 Warszawa ul. Długa 1")), QString());
    EXPECT_EQ(d.AccountByTaxOfficeHead(QStringLiteral("naczelnik urzędu skarbowego w otwocku")),
              QStringLiteral("33333333333333333"));
    EXPECT_EQ(d.TaxOfficeByAccount(QString()), QString());
    EXPECT_EQ(d.AccountByTaxOffice(QString()), QString());
}

TEST(TaxOfficeDirectory, CodeLookupsFoldBlanksCommasAndCase)
{
    const TTaxOfficeDirectory& d = fixtureDirectory();
    EXPECT_EQ(d.TaxOfficeCodeByName(kWarszawa), QStringLiteral("1401"));
    EXPECT_EQ(d.TaxOfficeCodeByName(QStringLiteral("Urząd Skarbowy 00-001 Warszawa ul. Długa 1")), QStringLiteral("1401"));
    EXPECT_EQ(d.TaxOfficeCodeByName(QStringLiteral("drugi urząd skarbowy, 05-500 piaseczno")), QStringLiteral("1402"));
    EXPECT_EQ(d.TaxOfficeCodeByName(QStringLiteral("Urząd Skarbowy w Nigdzie")), QString());
    EXPECT_EQ(d.TaxOfficeCodeByName(QString()), QString());
    // A number in front of the head's name is passed over, while a number alone, as in "12" below,
    // finds nothing.
    EXPECT_EQ(d.TaxOfficeCodeByHead(QStringLiteral("1 Naczelnik Urzędu Skarbowego w Otwocku")), QStringLiteral("1417"));
    EXPECT_EQ(d.TaxOfficeCodeByHead(QStringLiteral("NACZELNIK DRUGIEGO URZĘDU SKARBOWEGO W PIASECZNIE")), QStringLiteral("1402"));
    EXPECT_EQ(d.TaxOfficeCodeByHead(QStringLiteral("12")), QString());
    EXPECT_TRUE(d.HasOfficeCode(QStringLiteral("1499")));
    EXPECT_FALSE(d.HasOfficeCode(QStringLiteral("1498")));
}

TEST(TaxOfficeDirectory, MissingResourcesGiveTitleRowsOnly)
{
    // With nothing to read the title rows still exist, so an empty table has size 1, not 0, and
    // lookups return an empty text.
    const TTaxOfficeDirectory d({});
    EXPECT_EQ(d.OfficeTable().size(), 1);
    EXPECT_EQ(d.HeadTable().size(), 1);
    EXPECT_EQ(d.TaxOfficeCodeByName(QStringLiteral("Urząd Skarbowy")), QString());
}

TEST(TaxOfficeDirectory, ShippedOfficesLoadInTheBackgroundAndAreFoundByNameHeadAndCode)
{
    // Starts the build before anyone reads. The explicit launch::async below is needed for a real
    // second thread; with the default policy the lambda might run only inside get(), on this
    // thread.
    StartTaxOfficeDirectoryBuild();
    // A reader on another thread waits for the same build.
    auto other = std::async(std::launch::async, [] { return TaxOfficeTableCount(); });
    // 401 is the title row plus 400 offices. The code map further down has no title row and so
    // holds 400.
    ASSERT_EQ(TaxOfficeTableCount(), 401);
    EXPECT_EQ(other.get(), 401);
    ASSERT_EQ(TaxOfficeHeadTableCount(), 401);
    EXPECT_EQ(TaxOfficeAccountTableCount(), 401);
    EXPECT_EQ(TaxOfficeCodeMap().size(), 400);

    QSet<QString> codes;
    for (const TTaxOffice& o : TaxOfficeDirectory().Offices()) {
        const QString label = TaxOfficeLabel(o);
        EXPECT_EQ(o.kodUS.size(), 4) << label.toStdString();
        EXPECT_EQ(TaxOfficeCodeByName(label), o.kodUS) << label.toStdString();
        EXPECT_EQ(TaxOfficeCodeByName(label.toUpper()), o.kodUS) << label.toStdString();
        // This also needs each head's name to be distinct: if two offices shared one, the lookup
        // would give the wrong code for one of them.
        EXPECT_EQ(TaxOfficeCodeByHead(o.naczelnik), o.kodUS) << o.naczelnik.toStdString();
        EXPECT_TRUE(IsTaxOfficeCode(o.kodUS));
        EXPECT_TRUE(o.naczelnik.startsWith(QStringLiteral("Naczelnik ")));
        codes.insert(o.kodUS);
    }
    // As many distinct codes as offices, so no code occurs twice.
    EXPECT_EQ(codes.size(), 400);
    EXPECT_EQ(TaxOfficeCodeByName(QStringLiteral("Urząd Skarbowy w Bolesławcu")), QStringLiteral("0202"));
    EXPECT_EQ(TaxOfficeCodeByName(QStringLiteral("URZĄD SKARBOWY WARSZAWA-BEMOWO")), QStringLiteral("1431"));
    EXPECT_EQ(TaxOfficeCodeByHead(QStringLiteral("Naczelnik Pierwszego Mazowieckiego Urzędu Skarbowego w Warszawie")),
              QStringLiteral("1471"));
    EXPECT_EQ(TaxOfficeCodeByHead(QStringLiteral("Naczelnik Dolnośląskiego Urzędu Skarbowego we Wrocławiu")),
              QStringLiteral("0271"));
    for (const TRTabWyboru& r : TaxOfficeTable())
        EXPECT_NE(r.w, QStringLiteral("MAZOWIECKIE"));
    // No account is known: account lookups find nothing rather than a wrong office.
    EXPECT_EQ(AccountByTaxOffice(QStringLiteral("Urząd Skarbowy w Bolesławcu")), QString());
    // Offices without an account have an empty rachunek, so an empty search text must not match
    // one of them.
    EXPECT_EQ(TaxOfficeByAccount(QString()), QString());
}

TEST(TaxOfficeDirectory, OfficesWithAKnownPITAccountCarryItWithTheirAddress)
{
    // Names with Polish letters are UTF-16 literals; the account is digits only, so plain char and
    // fromLatin1 are enough.
    struct Known {
        const char16_t* code;
        const char16_t* label;
        const char16_t* head;
        const char* account;
    };
    const Known known[] = {
        {u"0212", u"Urząd Skarbowy w Lubinie 59-300 Lubin ul. Marii Skłodowskiej-Curie 94",
         u"Naczelnik Urzędu Skarbowego w Lubinie", "33101016740020882223000000"},
        {u"0216", u"Urząd Skarbowy w Oleśnicy 56-400 Oleśnica ul. Lwowska 34-38",
         u"Naczelnik Urzędu Skarbowego w Oleśnicy", "22101016740098562223000000"},
        {u"0220", u"Urząd Skarbowy w Świdnicy 58-100 Świdnica ul. Marii Skłodowskiej-Curie 1-3",
         u"Naczelnik Urzędu Skarbowego w Świdnicy", "40101016740054252223000000"},
    };
    int withAccount = 0;
    for (const TTaxOffice& o : TaxOfficeDirectory().Offices())
        withAccount += o.rachunek.isEmpty() ? 0 : 1;
    // An exact count: giving another office an account in the shipped data also means adding a row
    // to the table above.
    EXPECT_EQ(withAccount, 3);
    for (const Known& k : known) {
        const QString label = QString::fromUtf16(k.label), head = QString::fromUtf16(k.head);
        const QString account = QString::fromLatin1(k.account);
        // The digits are checked apart from the lookups, since a mistyped account present in both
        // data and table would still pass the comparisons below.
        EXPECT_EQ(CheckBankAccount(account), 0) << k.account;
        EXPECT_EQ(TaxOfficeCodeByName(label), QString::fromUtf16(k.code));
        EXPECT_EQ(AccountByTaxOffice(label), account);
        EXPECT_EQ(AccountByTaxOffice(label.toUpper()), account);
        EXPECT_EQ(AccountByTaxOfficeHead(head), account);
        // The way back returns the label in its stored spelling, even though the search by label
        // ignores case.
        EXPECT_EQ(TaxOfficeByAccount(account), label);
        EXPECT_EQ(TaxOfficeHeadByAccount(account), head);
    }
}
