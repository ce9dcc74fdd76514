// The script host: compile on change, library state, overload choice,
// argument conversion, includes, the global functions and their word rule.
#include "declxml/script/pasinterpreter.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::pascal;

namespace {

// Wraps a value script as the declaration builder does.
void setMain(TORVPasInterpreter& h, const QString& body, const QString& type = QStringLiteral("Variant")) {
    h.SetPas({QStringLiteral("function Main:%1;").arg(type), QStringLiteral("begin"), body, QStringLiteral("end;")});
    // The tests reuse one host with a new main text, and this flag asks for the rebuild on the
    // next Run.
    h.SetModified(true);
}

// N is a library global, so its value shows whether the library was rebuilt: 1, then 2 while its
// text stands, then 10 after the change. A kept N would have given 12.
TEST(ScriptHost, LibraryStateLivesUntilItsTextChanges) {
    TORVPasInterpreter h;
    h.SetPasLIB({QStringLiteral("var N: Integer; function Next: Integer; begin N := N + 1; Result := N; end;")});
    setMain(h, QStringLiteral("Result := Next;"));
    EXPECT_EQ(h.Run(QStringLiteral("Main")).toInt(), 1);
    // The main unit is marked changed again with the same text; the library is not rebuilt by
    // this, so N goes from 1 to 2.
    setMain(h, QStringLiteral("Result := Next;"));
    EXPECT_EQ(h.Run(QStringLiteral("Main")).toInt(), 2);
    h.SetPasLIB({QStringLiteral("var N: Integer; function Next: Integer; begin N := N + 10; Result := N; end;")});
    // No setMain comes before this run: a new library text is enough to rebuild, and the main unit
    // set earlier is then run against it.
    EXPECT_EQ(h.Run(QStringLiteral("Main")).toInt(), 10);
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join(u'\n').toStdString();
}

// One budget for the host's life: the library's statements count with the
// main unit's, so a loop over library calls ends, and a later run of the
// same build finds the budget spent.
TEST(ScriptHost, LoopOverLibraryCallsStopsAtTheBudget) {
    TORVPasInterpreter h;
    // The loop has an empty body, so the cost is in the passes themselves: 100000 for one call,
    // and 100 million over the thousand calls made by Main.
    h.SetPasLIB({QStringLiteral("function Spin: Integer; var i: Integer; begin for i := 1 to 100000 do ; Result := 1; end;")});
    h.SetPas({QStringLiteral("function Main:Integer;"), QStringLiteral("var k, x: Integer;"), QStringLiteral("begin"),
              QStringLiteral("for k := 1 to 1000 do x := x + Spin;"), QStringLiteral("Result := x;"), QStringLiteral("end;")});
    h.SetModified(true);
    h.Run(QStringLiteral("Main"));
    // The run must end with exactly one line, with no follow-up error from the unfinished Main.
    // ASSERT stops the test here, because the next check indexes the list.
    ASSERT_EQ(h.Errors().size(), 1) << h.Errors().join(u'\n').toStdString();
    EXPECT_TRUE(h.Errors()[0].contains(u"Przekroczono limit wykonania skryptu")) << h.Errors()[0].toStdString();
    // Error lines pile up over runs, so the first one is dropped to let the size check below count
    // the second run alone.
    h.ClearErrors();
    // One call of Spin is a thousandth of the work asked for before, and the main unit is rebuilt,
    // yet the run still fails: neither gives the budget back.
    setMain(h, QStringLiteral("Result := Spin;"));
    h.Run(QStringLiteral("Main"));
    ASSERT_EQ(h.Errors().size(), 1);
    EXPECT_TRUE(h.Errors()[0].contains(u"Przekroczono limit wykonania skryptu"));
}

// A host function asked for a text over the cap fails at the call's place
// instead of making it.
TEST(ScriptHost, OverlongPaddingIsRefused) {
    TORVPasInterpreter h;
    RegisterGlobalScriptFunctions(h);
    // The width asks for two billion characters, so a host that built the text first would run
    // into memory trouble before it could report anything.
    setMain(h, QStringLiteral("Result := LoadChar('0', '1', 2000000000);"));
    EXPECT_TRUE(h.Run(QStringLiteral("Main")).isEmpty());
    // 4:11 is where the LoadChar call starts in the wrapped script, and the single line shows that
    // the failure is not reported twice.
    EXPECT_EQ(h.Errors(), QStringList{QStringLiteral("Wystąpił błąd: 4:11: Zbyt długi tekst ")});
}

// Each run adds two lines, the compile error and then the refusal to run. The second Run changes
// no text and still repeats both, so a failed build is not taken as done. The main unit is valid
// by itself, and the position 2:38 points into the library, at the semicolon where an expression
// was expected.
TEST(ScriptHost, BrokenLibraryFailsEveryRun) {
    TORVPasInterpreter h;
    h.SetPasLIB({QStringLiteral("function F: Integer; begin Result := ; end;")});
    setMain(h, QStringLiteral("Result := 1;"));
    h.Run(QStringLiteral("Main"));
    h.Run(QStringLiteral("Main"));
    const QStringList expected = {
        QStringLiteral("Wystąpił błąd kompilacji: 2:38: Nieoczekiwany element: ';' "),
        QStringLiteral("Wystąpił błąd: 1:1: Program nie jest skompilowany "),
        QStringLiteral("Wystąpił błąd kompilacji: 2:38: Nieoczekiwany element: ';' "),
        QStringLiteral("Wystąpił błąd: 1:1: Program nie jest skompilowany "),
    };
    EXPECT_EQ(h.Errors(), expected);
}

// The first line carries the bare symbol name and the second gives the compile error with its
// position, so code that counts errors sees two for one unknown name.
TEST(ScriptHost, UnknownNameGivesTwoLines) {
    TORVPasInterpreter h;
    setMain(h, QStringLiteral("Result := Nikt(1);"));
    h.Run(QStringLiteral("Main"));
    const QStringList expected = {QStringLiteral("Nieznany symbol Nikt."),
                                  QStringLiteral("Wystąpił błąd: 4:11: Niezdefiniowany identyfikator 'Nikt' ")};
    EXPECT_EQ(h.Errors(), expected);
}

// The order of registration decides, not the closeness of types. For Tekst(30) the two newest
// overloads want two arguments and drop out, then S takes the number as the text '30'. The Integer
// overload would fit exactly but was registered first, so it is never reached.
TEST(ScriptHost, NewestOverloadIsTriedFirst) {
    TORVPasInterpreter h;
    QStringList calls;
    auto reg = [&](const QVector<uint16_t>& types, const QString& tag) {
        // The tag is captured by value because it belongs to a reg call that has ended when the
        // script runs; the list is captured by reference so that the test can read it afterwards.
        h.RegisterFunction(QStringLiteral("Tekst"), varString, types, [&calls, tag](Variant& v, TORVPasInterpreterArgs& a) {
            // The type is noted as the handler receives it, so String here proves that the
            // conversion took place before the call.
            calls << tag + u':' + varTypeName(a.Values[0].type()) + u'=' + a.Values[0].toString();
            v = Variant(tag);
        });
    };
    reg({varInteger}, QStringLiteral("I"));
    reg({varString}, QStringLiteral("S"));
    reg({varString, varInteger}, QStringLiteral("SI"));
    reg({varString, varString}, QStringLiteral("SS"));
    setMain(h, QStringLiteral("Result := Tekst(30);"));
    EXPECT_EQ(h.Run(QStringLiteral("Main")).toString(), QStringLiteral("S"));
    // One entry also shows that trying overloads does not call the handlers of those passed over.
    EXPECT_EQ(calls, QStringList{QStringLiteral("S:String=30")});
    EXPECT_TRUE(h.Errors().isEmpty());
}

struct FitCase {
    const char* name;
    const char* call;
    const char* expected; // result, or the error lines joined by "|"
};

class ArgumentFit : public testing::TestWithParam<FitCase> {};

// Value and error cases share one body: the text compared is the result when there are no errors,
// otherwise the error lines. A case that should give a value therefore fails with the script's own
// message in view.
TEST_P(ArgumentFit, ConvertsOrReports) {
    TORVPasInterpreter h;
    // The two Kwota overloads give different amounts, so the result tells which one ran: the
    // argument itself here, a fixed 7 from the alias form.
    h.RegisterFunction(QStringLiteral("Kwota"), varCurrency, {varInteger},
                       [](Variant& v, TORVPasInterpreterArgs& a) { v = Variant(orv::Currency::fromZl(a.Values[0].toInt())); });
    h.RegisterFunction(QStringLiteral("Kwota"), varCurrency, {varString, varInteger},
                       [](Variant& v, TORVPasInterpreterArgs&) { v = Variant(orv::Currency::fromZl(7)); });
    // The declared type is an array of words, and the conversion has to reach the elements.
    h.RegisterFunction(QStringLiteral("Suma"), varInteger, {varWord | varArray}, [](Variant& v, TORVPasInterpreterArgs& a) {
        int s = 0;
        // An element that arrives as another type adds 1000. For [1, '2', 3] a sum of 6 means that
        // all three were converted; leaving just the '2' as text would give 1006.
        for (const Variant& x : a.Values[0].items())
            s += x.toInt() + (x.type() == varWord ? 0 : 1000);
        v = Variant(s);
    });
    // The next three have an empty getter. A call to them is still valid and yields the blank
    // value of the declared result type: False, an empty text or 0.
    h.RegisterFunction(QStringLiteral("Pusta"), varBoolean, {}, {});
    h.RegisterFunction(QStringLiteral("PustyTekst"), varString, {}, {});
    h.RegisterFunction(QStringLiteral("Zero"), varCurrency, {}, {});
    // IntToStr, used by the single-candidate cases, comes from this set; it must be registered
    // before Run compiles the script.
    RegisterGlobalScriptFunctions(h);
    setMain(h, QStringLiteral("Result := %1;").arg(QString::fromUtf8(GetParam().call)));
    const Variant v = h.Run(QStringLiteral("Main"));
    const QString got = h.Errors().isEmpty() ? v.toString() : h.Errors().join(u'|');
    EXPECT_EQ(got.toStdString(), GetParam().expected);
}

// The wording depends on the number of candidates. Kwota has two overloads, so a misfit gives one
// general line, while IntToStr has one and the message can name the wrong count or the number of
// the bad argument. In both cases the undefined identifier line follows, because no function was
// chosen. PustyTekst is compared inside the script, so its True shows a real empty text there.
const FitCase kFits[] = {
    {"number_text_to_integer", "Kwota('30')", "30"},
    {"alias_form", "Kwota('PITO', 30)", "7"},
    {"no_overload_fits", "Kwota('abc')", "W Kwota nieprawidłowe argumenty.|Wystąpił błąd: 4:11: Niezdefiniowany identyfikator 'Kwota' "},
    {"single_candidate_count", "IntToStr(1, 2)", "W IntToStr nieprawidłowa ilość atrybutów|Wystąpił błąd: 4:11: Niezdefiniowany identyfikator 'IntToStr' "},
    {"single_candidate_type", "IntToStr('x')", "W IntToStr nieprawidłowy typ argumentu nr.1.|Wystąpił błąd: 4:11: Niezdefiniowany identyfikator 'IntToStr' "},
    {"array_elements_converted", "Suma([1, '2', 3])", "6"},
    {"no_getter_boolean", "Pusta", "False"},
    {"no_getter_text", "PustyTekst = ''", "True"},
    {"no_getter_number", "Zero", "0"},
};

// The name field becomes the test's name, so it must be unique in the table and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Host, ArgumentFit, testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.name); });

struct GlobalCase {
    const char* name;
    const char* expr;
    const char* expected;
};

class GlobalFunction : public testing::TestWithParam<GlobalCase> {};

// An error fails the case even when the value happens to match. This matters for StrToInt('4x'),
// where 0 has to come back without an error line.
TEST_P(GlobalFunction, Gives) {
    TORVPasInterpreter h;
    RegisterGlobalScriptFunctions(h);
    setMain(h, QStringLiteral("Result := %1;").arg(QString::fromUtf8(GetParam().expr)));
    const Variant v = h.Run(QStringLiteral("Main"));
    EXPECT_TRUE(h.Errors().isEmpty()) << h.Errors().join(u'\n').toStdString();
    EXPECT_EQ(v.toString().toStdString(), GetParam().expected);
}

// Word numbers start at 1; DajSlowa follows the order of the list and skips numbers out of range,
// so [3, 9, 1] on 'a b c' gives "c a". A run of blanks separates once, and a hyphen between blanks
// joins its neighbours, which makes Kowalska-Nowak one word. A comma splits for DajSlowa but not
// for IleSlow. Rounding takes halves up to the given step, 1250 to 1300 by hundreds, while True
// cuts 2.349 to 2,34. Length counts characters: 'gęś' is 3, though it takes five bytes in UTF-8.
const GlobalCase kGlobals[] = {
    {"usunznaki", "UsunZnaki('12-345 67', '- ')", "1234567"},
    {"usuncrlf", "UsunCRLF('a'#13#10'b'#10'c'#13'd')", "a b c d"},
    {"inttostr", "IntToStr(-12)", "-12"},
    {"strtoint", "StrToInt('42')", "42"},
    {"strtoint_bad", "StrToInt('4x')", "0"},
    {"pos", "Pos('lo', 'hello')", "4"},
    {"pos_none", "Pos('x', 'hello')", "0"},
    {"trim", "Trim(#9'  ab '#13#10)", "ab"},
    {"copy", "Copy('abcdef', 2, 3)", "bcd"},
    {"copy_past_end", "Copy('abc', 5, 3)", ""},
    {"loadchar", "LoadChar('0', '123', 5)", "00123"},
    {"loadchar_empty_fill", "LoadChar('', '123', 5)", "123"},
    {"zaokraglij_half", "Zaokraglij(2.345, 0.01, 2, False)", "2,35"},
    {"zaokraglij_trunc", "Zaokraglij(2.349, 0.01, 2, True)", "2,34"},
    {"zaokraglij_hundreds", "Zaokraglij(1250, 100, 0, False)", "1300"},
    {"ileslow_names", "IleSlow('Jan  Maria Kowalska - Nowak')", "3"},
    {"ileslow_blank", "IleSlow('   ')", "0"},
    {"ileslow_comma_joins", "IleSlow('Jan,Maria')", "1"},
    {"dajslowa", "DajSlowa('Jan  Maria Kowalska - Nowak', [1, 3])", "Jan Kowalska-Nowak"},
    {"dajslowa_order_and_range", "DajSlowa('a b c', [3, 9, 1])", "c a"},
    {"dajslowa_comma_splits", "DajSlowa('Jan,Maria', [2])", "Maria"},
    {"dajbezslow", "DajBezSlow('Jan  Maria Kowalska - Nowak', [2])", "Jan Kowalska-Nowak"},
    {"uppercase_polish", "UpperCase('zażółć gęślą')", "ZAŻÓŁĆ GĘŚLĄ"},
    {"length", "Length('gęś')", "3"},
};

INSTANTIATE_TEST_SUITE_P(Host, GlobalFunction, testing::ValuesIn(kGlobals),
                         [](const auto& info) { return std::string(info.param.name); });

// Each entry of lib is one line of library text, which lets a case place directives on separate
// lines.
struct IncludeCase {
    const char* name;
    QStringList lib;
    const char* main;
    const char* expected; // result or error lines joined by "|"
};

class Include : public testing::TestWithParam<IncludeCase> {};

TEST_P(Include, Expands) {
    TORVPasInterpreter h;
    // FIXTURE_DIR has to be defined by the build as a string literal, since it is glued to the
    // folder name at compile time.
    h.SetIncludeFolders({QStringLiteral(FIXTURE_DIR "/includes")});
    h.SetPasLIB(GetParam().lib);
    setMain(h, QString::fromUtf8(GetParam().main));
    const Variant v = h.Run(QStringLiteral("Main"));
    const QString got = h.Errors().isEmpty() ? v.toString() : h.Errors().join(u'|');
    EXPECT_EQ(got.toStdString(), GetParam().expected);
}

// File names are upper-cased before the search, as the messages show, and helpers.inc is found in
// either case. A name with a path is reported as not found even though this one leads back to the
// same folder. The blank file must not swallow the directive after it. In the nested case column
// 20 is where Inc1 stands after "Result := Nested + ".
const IncludeCase kIncludes[] = {
    {"short_form", {QStringLiteral("{$I helpers.inc}")}, "Result := Inc1(1);", "2"},
    {"name_between_blanks_any_case", {QStringLiteral("  {$i   HELPERS.INC  }")}, "Result := Inc1(2);", "3"},
    {"no_name", {QStringLiteral("{$I}")}, "Result := 1;", "Wystąpił błąd interpretacji instrukcji: {$I}"},
    {"missing_file", {QStringLiteral("{$I none.inc}")}, "Result := 1;", "Nie odnalazłem pliku: NONE.INC"},
    {"path_refused", {QStringLiteral("{$I ../includes/helpers.inc}")}, "Result := 1;", "Nie odnalazłem pliku: ../INCLUDES/HELPERS.INC"},
    {"blank_file_then_next_directive",
     {QStringLiteral("{$I blank.inc}"), QStringLiteral("{$I helpers.inc}")},
     "Result := Inc1(4);",
     "5"},
    // the first line of an included file is not looked at again: its
    // directive stays a comment, so Inc1 is missing
    {"directive_in_included_file_stays",
     {QStringLiteral("{$I nested.inc}")},
     "Result := Nested + Inc1(0);",
     "Nieznany symbol Inc1.|Wystąpił błąd: 4:20: Niezdefiniowany identyfikator 'Inc1' "},
};

INSTANTIATE_TEST_SUITE_P(Host, Include, testing::ValuesIn(kIncludes),
                         [](const auto& info) { return std::string(info.param.name); });

// Names are bound to methods at registration, so a missing method shows up there and not when a
// script first calls the function.
TEST(ScriptHost, RegisterFunctionNamesNeedsTheMethod) {
    struct Methods : TScriptMethods {
        TExternalGetFunction FindGetter(const QString& n) override {
            // The lookup ignores case: the registration below asks for GetKwota and is still
            // answered.
            if (n.compare(u"GetKWOTA", Qt::CaseInsensitive) == 0)
                return [](Variant& v, TORVPasInterpreterArgs&) { v = Variant(1); };
            // An empty function is the answer for an unknown name, and the host turns it into the
            // exception checked below.
            return {};
        }
        TExternalSetFunction FindSetter(const QString&) override { return {}; }
    } methods;
    TORVPasInterpreter h;
    // The main object must be set before names are registered, because the methods are looked up
    // in it. It is declared before the host and so outlives it.
    h.SetMainObject(&methods);
    // The comma-separated list makes one entry per name, both served by the same getter; the empty
    // setter name is accepted without a lookup error.
    h.RegisterFunctionNames(QStringLiteral("Kwota,KwotaEx"), varCurrency, {varInteger}, QStringLiteral("GetKwota"), QString());
    EXPECT_EQ(h.ExternalFunctionRegister().Count(), 2);
    // The exception is caught by hand because its text is compared too, and that text repeats the
    // method name as it was asked for.
    try {
        h.RegisterFunctionNames(QStringLiteral("Data"), varDate, {varInteger}, QStringLiteral("GetDATA"), QString());
        FAIL() << "no exception";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "RegisterFunctionNames: Nie odnaleziono metody GetDATA.");
    }
    // The failed registration leaves the count at 2, so no half-made entry for Data stays behind.
    EXPECT_EQ(h.ExternalFunctionRegister().Count(), 2);
}

// The getters are left empty, since listing needs the names and types alone.
TEST(ScriptHost, ListsDeclarations) {
    TORVPasInterpreter h;
    h.RegisterFunction(QStringLiteral("Tekst"), varString, {varInteger}, {});
    h.RegisterFunction(QStringLiteral("Tekst"), varString, {varString, varInteger}, {});
    QStringList list;
    // The count is of names, not overloads: two registrations of Tekst give one entry.
    EXPECT_EQ(h.LibFunctionsInfo(list), 1);
    // Overloads stand newest first, joined by a comma, and the parameters get the names a, b by
    // position because registration gives types without names.
    EXPECT_EQ(list.value(0), QStringLiteral("Tekst=function Tekst (a: String,b: Integer): String; overload;,"
                                            "function Tekst (a: Integer): String; overload;"));
    QString err;
    // The same list is passed again, and its first entry is now P. The parameter keeps the name x
    // because here the declaration is read from source text.
    EXPECT_EQ(h.PasFunctionsInfo(QStringLiteral("procedure P(x: Integer); begin end;"), list, err), 1);
    EXPECT_EQ(list.value(0), QStringLiteral("P=procedure P (x: Integer);"));
}

} // namespace
