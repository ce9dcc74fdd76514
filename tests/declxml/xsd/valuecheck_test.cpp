// Values against facets: the text written and the message, per type.
#include "declxml/xsd/xsdmodel.h"

#include "foundation/dates/daynumber.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::pascal;

namespace {

// A -1 or a null pointer means that the facet is absent. For fraction this differs from 0, which
// forbids fraction digits: 2.5 is then an error, while 12.5 with no facets is written with ten
// places. Rows fill the fields by position, so inserting one in the middle would shift their
// values; minExcl stands last and is set by name.
struct Facets {
    TXSDType type = txsdString;
    int minLength = -1, maxLength = -1, total = -1, fraction = -1;
    const char* minIncl = nullptr;
    const char* maxIncl = nullptr;
    const char* maxExcl = nullptr;
    QStringList patterns = {};
    bool restriction = false;
    QStringList enums = {};
    const char* minExcl = nullptr;
};

struct Row {
    const char* name;
    Facets f;
    Variant value;
    const char* text;     // the value text written
    const char* message;  // the message, "" for none
};

class Facet : public testing::TestWithParam<Row> {};

// One element is built from the row's facets and checked once. The written text and the message
// are compared separately, because a value that breaks a facet is still written.
TEST_P(Facet, WritesAndReports) {
    const Row& r = GetParam();
    TORVXSDXML x;
    TXSDClass* c = x.NewClass();
    c->FName = QStringLiteral("element");
    c->FTitle = QStringLiteral("P_1");
    c->FBaseType = r.f.type;
    c->FMinLength = r.f.minLength;
    c->FMaxLength = r.f.maxLength;
    c->FTotalDigits = r.f.total;
    c->FFractionDigits = r.f.fraction;
    // Bounds are handed over as text whatever the base type, so the check itself has to read "100"
    // as a number or "2030-12-31" as a date.
    if (r.f.minIncl) c->FMinInclusive = Variant(QString::fromUtf8(r.f.minIncl));
    if (r.f.maxIncl) c->FMaxInclusive = Variant(QString::fromUtf8(r.f.maxIncl));
    if (r.f.maxExcl) c->FMaxExclusive = Variant(QString::fromUtf8(r.f.maxExcl));
    if (r.f.minExcl) c->FMinExclusive = Variant(QString::fromUtf8(r.f.minExcl));
    // Without patterns the restriction stays null, so most rows also cover an element that has
    // none.
    if (r.f.restriction || !r.f.patterns.isEmpty()) {
        c->FRestriction = x.make<TXSDRestriction>();
        c->FRestriction->FPattern = r.f.patterns;
    }
    for (const QString& e : r.f.enums) {
        TXSDEnumeration* en = x.make<TXSDEnumeration>();
        en->FValue = Variant(e);
        // The enumeration values are added in row order, which is the order in which the mismatch
        // message lists them.
        c->AddEnumerateElement(en);
    }
    QStringList got;
    // The handler gathers the lines instead of failing at once, so that a row can expect an error.
    x.FOnErrors = [&](TXSDClass*, const QString&, TXSDClass*, int, const QStringList& lines) { got << lines; };
    x.CurrentPath = QStringLiteral("Deklaracja.P_1");
    const QString text = x.ValidateElementValue(c, r.value, QString(), 0);
    EXPECT_EQ(text.toStdString(), r.text);
    // The full line names the element, path and value before the marker. Just the part after it is
    // compared, without the closing full stop, and an empty text stands for no error at all.
    const QString msg = got.isEmpty() ? QString() : got.first().section(QStringLiteral("Komunikat: "), 1).chopped(1);
    EXPECT_EQ(msg.toStdString(), r.message) << got.join(u'\n').toStdString();
}

// Dates travel as day numbers; day 0 is 1899-12-30, which the empty date row relies on.
Variant day(int y, int m, int d) { return Variant::fromDate(dayNumberFromDate(QDate(y, m, d))); }

// Limits for whole numbers, years and months are worded as exclusive ones: an inclusive maximum of
// 100 reads "less than 101" and a minimum year of 2014 "later than 2013". Dates and decimals name
// the bound itself. The raw currency value counts ten-thousandths, so the long one is
// 123456789012345.67, 17 digits against 16. Day 0 below a 1900 minimum is reported as empty, not
// as too early. One matching pattern is enough; when none matches, the message shows the last. A
// single enumeration value has its own wording.
const Row kRows[] = {
    {"string_breaks_to_blanks", {txsdString}, Variant("a\r\nb\tc"), "a b c", ""},
    {"normalized_drops_breaks", {txsdNormalizedString}, Variant("a\r\nb\tc"), "abc", ""},
    {"string_min_one", {txsdString, 1}, Variant(""), "", "Tekst nie może być pusty"},
    {"string_min_three", {txsdString, 3}, Variant("ab"), "ab", "Ilość znaków tekstu nie może być mniejsza niż 3 znak/ów"},
    {"string_too_long", {txsdString, -1, 3}, Variant("abcd"), "abcd", "Długość tekstu wynosi 4 znaków. Ilość znaków tekstu nie może przekraczać 3 znaków"},
    {"string_not_text", {txsdString}, Variant(5), "5", "Nieprawidłowy typ \"Integer\". Oczekiwany typ tekstowy"},
    {"second_pattern_matches", {txsdString, -1, -1, -1, -1, nullptr, nullptr, nullptr, {"\\d{2}", "[A-Z]{2}"}}, Variant("AB"), "AB", ""},
    {"no_pattern_matches", {txsdString, -1, -1, -1, -1, nullptr, nullptr, nullptr, {"\\d{2}", "[A-Z]{2}"}}, Variant("a1"), "a1",
     "Tekst a1 zawiera nieprawidłowe znaki lub jest zapisany w nieprawidłowym formacie. Wymagany format to:[A-Z]{2} "},
    {"escaped", {txsdString}, Variant("A & B"), "A &amp; B", ""},
    {"boolean_true", {txsdBoolean}, Variant(true), "1", ""},
    {"boolean_wrong_kind", {txsdBoolean}, Variant("x"), "x", "Nieprawidłowy typ"},
    {"decimal_too_many_fraction_digits", {txsdDecimal, -1, -1, 16, 2}, Variant(1.234), "1.24", "Ilość cyfr po przecinku przekracza 2"},
    {"decimal_padded", {txsdDecimal, -1, -1, 16, 2}, Variant(1.2), "1.20", ""},
    {"decimal_total_digits", {txsdDecimal, -1, -1, 16, 2}, Variant(Currency::fromRaw(1234567890123456700LL)), "123456789012345.67", "Ilość cyfr przekracza 16"},
    {"decimal_no_facets", {txsdDecimal}, Variant(12.5), "12.5000000000", ""},
    {"decimal_no_fraction_allowed", {txsdDecimal, -1, -1, -1, 0}, Variant(2.5), "3", "Oczekiwana liczba bez cyfr po przecinku"},
    {"decimal_below_min", {txsdDecimal, -1, -1, 16, 2, "0"}, Variant(Currency::fromZl(-1)), "-1.00", "Wartość jest mniejsza od 0"},
    {"decimal_at_max_exclusive", {txsdDecimal, -1, -1, 16, 2, nullptr, nullptr, "100"}, Variant(100), "100.00", "Wartość jest większa lub równa 100"},
    {"decimal_missing", {txsdDecimal}, Variant::null(), "", "Wartość musi być podana"},
    {"decimal_from_text", {txsdDecimal, -1, -1, 16, 2}, Variant("12,5"), "12.50", ""},
    {"byte_too_big", {txsdByte}, Variant(200), "200", "Liczba musi być mniejsza od 128"},
    {"unsigned_negative", {txsdUnsignedInt}, Variant(-1), "-1", "Liczba musi być większa od -1"},
    {"integer_wrong_kind", {txsdInt}, Variant("7"), "7", "Nieprawidłowy typ \"String\". Oczekiwany typ całkowity"},
    {"date_written_iso", {txsdDate}, day(2015, 1, 30), "2015-01-30", ""},
    {"date_empty_against_1900", {txsdDate, -1, -1, -1, -1, "1900-01-01"}, Variant::fromDate(0), "1899-12-30", "Data nie może być pusta"},
    {"date_missing", {txsdDate}, Variant::null(), "", "Data musi być podana"},
    {"date_wrong_kind", {txsdDate}, Variant("2015-01-01"), "2015-01-01", "Nieprawidłowy typ \"String\". Oczekiwany typ \"DataCzas\""},
    {"gyear_from_date", {txsdGYear}, day(2014, 5, 1), "2014", ""},
    {"gyear_below", {txsdGYear, -1, -1, -1, -1, "2014"}, Variant(2013), "2013", "Rok musi być późniejszy od 2013 r"},
    // Each bound of every kind: on the bound and one step past it.
    {"decimal_at_max_inclusive", {txsdDecimal, -1, -1, 16, 2, nullptr, "100"}, Variant(100), "100.00", ""},
    {"decimal_above_max_inclusive", {txsdDecimal, -1, -1, 16, 2, nullptr, "100"}, Variant(100.01), "100.01", "Wartość jest większa od 100"},
    {"decimal_at_min_inclusive", {txsdDecimal, -1, -1, 16, 2, "0"}, Variant(0), "0.00", ""},
    {"decimal_at_min_exclusive", {.type = txsdDecimal, .total = 16, .fraction = 2, .minExcl = "0"}, Variant(0), "0.00", "Wartość jest mniejsza lub równa 0"},
    {"decimal_above_min_exclusive", {.type = txsdDecimal, .total = 16, .fraction = 2, .minExcl = "0"}, Variant(0.01), "0.01", ""},
    {"decimal_below_max_exclusive", {txsdDecimal, -1, -1, 16, 2, nullptr, nullptr, "100"}, Variant(99.99), "99.99", ""},
    {"integer_at_max_inclusive", {txsdInt, -1, -1, -1, -1, nullptr, "100"}, Variant(100), "100", ""},
    {"integer_above_max_inclusive", {txsdInt, -1, -1, -1, -1, nullptr, "100"}, Variant(101), "101", "Liczba musi być mniejsza od 101"},
    {"integer_at_max_exclusive", {txsdInt, -1, -1, -1, -1, nullptr, nullptr, "100"}, Variant(100), "100", "Liczba musi być mniejsza od 100"},
    {"integer_below_min_inclusive", {txsdInt, -1, -1, -1, -1, "1"}, Variant(0), "0", "Liczba musi być większa od 0"},
    {"integer_at_min_exclusive", {.type = txsdInt, .minExcl = "0"}, Variant(0), "0", "Liczba musi być większa od 0"},
    {"date_at_max_inclusive", {txsdDate, -1, -1, -1, -1, nullptr, "2030-12-31"}, day(2030, 12, 31), "2030-12-31", ""},
    {"date_after_max_inclusive", {txsdDate, -1, -1, -1, -1, nullptr, "2030-12-31"}, day(2031, 1, 1), "2031-01-01", "Data nie może być późniejsza od 2030-12-31"},
    {"date_at_max_exclusive", {txsdDate, -1, -1, -1, -1, nullptr, nullptr, "2030-12-31"}, day(2030, 12, 31), "2030-12-31", "Data nie może być późniejsza od 2030-12-31"},
    {"date_before_min_inclusive", {txsdDate, -1, -1, -1, -1, "2014-01-01"}, day(2013, 12, 31), "2013-12-31", "Data nie może być wcześniejsza od 2014-01-01"},
    {"date_at_min_exclusive", {.type = txsdDate, .minExcl = "2014-01-01"}, day(2014, 1, 1), "2014-01-01", "Data nie może być wcześniejsza od 2014-01-01"},
    {"gyear_at_max_inclusive", {txsdGYear, -1, -1, -1, -1, nullptr, "2030"}, Variant(2030), "2030", ""},
    {"gyear_above_max_inclusive", {txsdGYear, -1, -1, -1, -1, nullptr, "2030"}, Variant(2031), "2031", "Rok musi być wcześniejszy od 2031 r"},
    {"gyear_at_max_exclusive", {txsdGYear, -1, -1, -1, -1, nullptr, nullptr, "2030"}, Variant(2030), "2030", "Rok musi być wcześniejszy od 2030 r"},
    {"gyear_at_min_exclusive", {.type = txsdGYear, .minExcl = "2014"}, Variant(2014), "2014", "Rok musi być późniejszy od 2014 r"},
    {"gmonth_above_max_inclusive", {txsdGMonth, -1, -1, -1, -1, nullptr, "12"}, Variant(13), "13", "Miesiąc musi być wcześniejszy od 13"},
    {"gmonth_below_min_inclusive", {txsdGMonth, -1, -1, -1, -1, "1"}, Variant(0), "0", "Miesiąc musi być późniejszy od 0"},
    {"enumeration_mismatch", {txsdString, -1, -1, -1, -1, nullptr, nullptr, nullptr, {}, false, {"1", "2"}}, Variant("3"), "3", "Element musi przyjąć jedną z wartości: 1, 2"},
    {"single_enumeration", {txsdString, -1, -1, -1, -1, nullptr, nullptr, nullptr, {}, false, {"1"}}, Variant("2"), "2", "Wartość elementu jest różna od wartości pojedyńczego elementu enumeration 1"},
};

// The row's name becomes the test's name, so a failing facet can be run alone by filter.
INSTANTIATE_TEST_SUITE_P(Values, Facet, testing::ValuesIn(kRows), [](const auto& i) { return std::string(i.param.name); });

// Both calls give the same element, value, path and pass number, so they make the same error line,
// and the second is not passed on.
TEST(ValueCheck, SameErrorOncePerBuild) {
    TORVXSDXML x;
    TXSDClass* c = x.NewClass();
    c->FName = QStringLiteral("element");
    c->FBaseType = txsdByte;
    int calls = 0;
    x.FOnErrors = [&](TXSDClass*, const QString&, TXSDClass*, int, const QStringList&) { ++calls; };
    // 300 lies above the byte limit of 127, so each call alone would be an error.
    x.ValidateElementValue(c, Variant(300), QString(), 0);
    x.ValidateElementValue(c, Variant(300), QString(), 0);
    EXPECT_EQ(calls, 1);
}

// The line is put together from the prefix and FName, the current path, the documentation, the
// value and the pass number. The title P_4 shows up only as part of the path, which the caller has
// to set beforehand.
TEST(ValueCheck, ErrorLineNamesElementPathAndPass) {
    TORVXSDXML x;
    TXSDClass* c = x.NewClass();
    c->FName = QStringLiteral("element");
    c->FTitle = QStringLiteral("P_4");
    c->FDocumentation = QStringLiteral("Liczba dzieci");
    c->FBaseType = txsdByte;
    QStringList got;
    x.FOnErrors = [&](TXSDClass*, const QString&, TXSDClass*, int, const QStringList& l) { got << l; };
    x.CurrentPath = QStringLiteral("Deklaracja.P_4");
    // The last two arguments are the namespace prefix, placed directly before the name, and the
    // number printed as the pass.
    x.ValidateElementValue(c, Variant(200), QStringLiteral("etd:"), 2);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0], QStringLiteral("Nazwa: etd:element, Deklaracja.P_4, Opis: Liczba dzieci, Wartość: 200, Nr Wywołania: 2 Komunikat: Liczba musi być mniejsza od 128."));
}

// The two rows differ in letter case alone, x and y against X and Y, and still count as
// duplicates. The report shows the key in its upper-cased form, so it may not match the spelling
// in the document.
TEST(ValueCheck, UniqueKeysCompareUpperCased) {
    TORVXSDXML x;
    TXSDUnique* u = x.make<TXSDUnique>();
    u->FName = QStringLiteral("Klucz");
    u->FSelector = QStringLiteral("w:Wiersz");
    // Both fields form one key; rows that share just one of the two values would not have the same
    // key.
    u->FFields = {QStringLiteral("w:A"), QStringLiteral("w:B")};
    TKeyedList<TXSDUnique> list{{u->FName, u}};
    QString report;
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><R xmlns:w=\"urn:w\"><w:Wiersz><w:A>x</w:A><w:B>y</w:B></w:Wiersz>"
                                       "<w:Wiersz><w:A>X</w:A><w:B>Y</w:B></w:Wiersz></R>");
    // The second argument binds the prefix w used in the selector and the fields. False means that
    // a duplicate was found, and the report then names the constraint, the selector and the joined
    // key.
    EXPECT_FALSE(x.CheckUniqueConstraints(list, QStringLiteral("w=urn:w"), xml, report));
    EXPECT_EQ(report, QStringLiteral("UniqueName: Klucz Elemet: w:Wiersz Wartość: [X; Y]"));
}

TEST(ValueCheck, Helpers) {
    // The prefix is removed inside its path segment, and the dots between the segments stay.
    EXPECT_EQ(StripPrefixes(QStringLiteral("Deklaracja.Podmiot1.etd:OsobaFizyczna")), QStringLiteral("Deklaracja.Podmiot1.OsobaFizyczna"));
    // Both the prefix and the letter case of a type name are ignored.
    EXPECT_EQ(XSDTypeIndex(QStringLiteral("xsd:DECIMAL")), txsdDecimal);
    // An unknown type name gives the general type instead of an error.
    EXPECT_EQ(XSDTypeIndex(QStringLiteral("timeDuration")), txsdanyType);
    EXPECT_EQ(XSDTypeName(txsd1type), QStringLiteral("anyType"));
    EXPECT_EQ(RegexMatch(QStringLiteral("\\d{2}"), QStringLiteral("12")), 1);
    // The pattern has to cover the whole text: 123 contains two digits but is no match for exactly
    // two.
    EXPECT_EQ(RegexMatch(QStringLiteral("\\d{2}"), QStringLiteral("123")), 0);
    // A pattern that cannot be compiled gives -1, so a caller that tests for non-zero would take
    // it for a match.
    EXPECT_EQ(RegexMatch(QStringLiteral("(("), QStringLiteral("1")), -1);
    // The result is a signed 64-bit number, so the unsigned type is capped at 9223372036854775807,
    // about half of its real range.
    EXPECT_EQ(GetXSDMaxInt(txsdUnsignedLong), 9223372036854775807LL);
    // Types that are not whole numbers have no such limit, and asking for one throws.
    EXPECT_THROW(GetXSDMinInt(txsdString), std::runtime_error);
    // One pass only: &#38; becomes an ampersand, which forms &amp; with the text after it, and
    // that is not decoded again. A second pass would lose the escaping.
    EXPECT_EQ(DecodeReferencesOnce(QStringLiteral("A &#38;amp; B &#60;")), QStringLiteral("A &amp; B <"));
}

} // namespace
