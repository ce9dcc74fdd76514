// The dialect construct by construct: a script's result, or the exact
// error line it fails with.
#include "declxml/pascal/interpreter.h"

#include <gtest/gtest.h>

using namespace orv::pascal;

namespace {

// The smallest host the cases need: one readable name, Twice, and one assignable name, Store.
// Refusing the rest lets the cases check what a script gets for a name nobody knows.
struct NoHost : ProgramHost {
    bool getValue(const QString& id, QVector<Variant>& args, Variant& v) override {
        // Names are matched without regard to case, as Pascal does, and the argument count is part
        // of the match, so args[0] is read only when it exists.
        if (id.compare(u"Twice", Qt::CaseInsensitive) == 0 && args.size() == 1) {
            v = Variant(args[0].toInt() * 2);
            return true;
        }
        // False means the host does not know the name; the unknown_name case expects Foo to end as
        // an undefined identifier.
        return false;
    }
    bool setValue(const QString& id, QVector<Variant>& args, const Variant& v) override {
        lastSet = id + u'(' + (args.isEmpty() ? QString() : args[0].toString()) + QStringLiteral(")=") + v.toString();
        // Accepting only Store makes host_assignment run on to its result of 1, while Bar(1) := 2
        // ends in an error at the name.
        return id.compare(u"Store", Qt::CaseInsensitive) == 0;
    }
    QString lastSet;
};

// Runs "function Main: Variant;" with the body and gives the result as
// text, or "error: " and the message.
QString run(const QString& decls, const QString& body) {
    // Declared before the program, which keeps a pointer to it, so it is destroyed after the
    // program.
    NoHost host;
    Program p(&host);
    p.setSource(QStringLiteral("unit MainUnit;\n") + decls + QStringLiteral("function Main: Variant;\n") + body +
                QStringLiteral("\nend."));
    // Compiling and running sit in one try block and give the same prefix, so a case tells the two
    // stages apart only by the message.
    try {
        p.compile();
        const Variant v = p.call(QStringLiteral("Main"));
        // Null gets a word of its own, so that a case can expect it by name.
        if (v.isNull())
            return QStringLiteral("Null");
        return v.toString();
    } catch (const CompileError& e) {
        return QStringLiteral("error: ") + e.message();
    } catch (const RuntimeError& e) {
        return QStringLiteral("error: ") + e.message();
    }
}

struct Case {
    const char* name;
    const char* decls;
    const char* body;
    // Either the result as text or the error with line and column. In "begin Result := 1 div 0;
    // end;" the operator div starts at column 19, hence 3:19: a failing operation is reported at
    // its operator, not at its operands.
    const char* expected;
};

class Construct : public testing::TestWithParam<Case> {};

TEST_P(Construct, GivesResult) {
    const Case& c = GetParam();
    // Both sides are UTF-8, so the Polish messages compare byte for byte, and a mismatch prints
    // readable text.
    EXPECT_EQ(run(QString::fromUtf8(c.decls), QString::fromUtf8(c.body)).toStdString(), c.expected);
}

// Some rows pin rules that are easy to break. Arrays count from 0 but strings from 1: a[1] of [10,
// 20, 30] is 20, while s[2] of 'abc' is b. Floats print with a decimal comma, so 7 / 2 is 3,5. The
// for_downto_values row goes 3, 32, 321, which proves the order as well as the count. The
// short-circuit rows put 1 div 0 on the right, so evaluating it would turn the result into an
// error. The last two rows never end by themselves and pass only if the run limits stop them.
const Case kCases[] = {
    {"result_assign", "", "begin Result := 42; end;", "42"},
    {"function_name_as_result", "", "begin Main := 'x'; end;", "x"},
    {"add_sub_mul", "", "begin Result := 2 + 3 * 4 - 1; end;", "13"},
    {"parentheses", "", "begin Result := (2 + 3) * 4; end;", "20"},
    {"slash_gives_float", "", "begin Result := 7 / 2; end;", "3,5"},
    {"div_mod_values", "", "begin Result := (17 div 5) * 10 + 17 mod 5; end;", "32"},
    {"unary_minus", "", "begin Result := -(3 - 5); end;", "2"},
    {"string_concat", "", "begin Result := 'ab' + 'cd'; end;", "abcd"},
    {"crlf_codes", "", "begin Result := 'a'#13#10'b' = 'a' + #13 + #10 + 'b'; end;", "True"},
    {"char_codes_value", "", "begin Result := 'a'#65'b'; end;", "aAb"},
    {"quote_in_string", "", "begin Result := 'it''s'; end;", "it's"},
    {"compare_ne_le_ge", "", "begin Result := (1 <> 2) and (2 <= 2) and (3 >= 2) and not (1 > 2); end;", "True"},
    {"xor", "", "begin Result := True xor False; end;", "True"},
    {"xor_integers", "", "begin Result := 6 xor 3; end;", "5"},
    {"true_false_null", "", "begin Result := Null; end;", "Null"},
    {"null_propagates", "", "begin Result := VarIsNull(Null + 1); end;", "True"},
    {"if_else", "", "begin if 1 > 2 then Result := 'a' else Result := 'b'; end;", "b"},
    {"for_to", "var i, s: Integer;", "begin s := 0; for i := 1 to 4 do s := s + i; Result := s; end;", "10"},
    {"for_downto_values", "var i, s: Integer;", "begin s := 0; for i := 3 downto 1 do s := s * 10 + i; Result := s; end;", "321"},
    {"while_break", "var i: Integer;", "begin i := 0; while True do begin i := i + 1; if i = 5 then Break; end; Result := i; end;", "5"},
    {"repeat_until", "var i: Integer;", "begin i := 0; repeat i := i + 2 until i > 5; Result := i; end;", "6"},
    {"case_of", "", "begin case 3 of 1: Result := 'one'; 2..4: Result := 'few'; else Result := 'many'; end; end;", "few"},
    {"case_else", "", "begin case 9 of 1, 2: Result := 'a'; else Result := 'z' end; end;", "z"},
    {"exit_value", "", "begin Result := 1; Exit(7); Result := 2; end;", "7"},
    {"exit_plain", "", "begin Result := 1; Exit; Result := 2; end;", "1"},
    {"line_comment", "", "begin // note\n Result := 1; end;", "1"},
    {"brace_comment", "", "begin { note } Result := 2; end;", "2"},
    {"paren_star_comment", "", "begin (* note *) Result := 3; end;", "3"},
    {"local_var_section", "", "var a: Integer; begin a := 4; Result := a * a; end;", "16"},
    {"unit_const", "const K = 5;", "begin Result := K + 1; end;", "6"},
    {"unit_function", "function Sq(x: Integer): Integer; begin Result := x * x; end;\n", "begin Result := Sq(9); end;", "81"},
    {"procedure_var_param", "procedure Bump(var x: Integer); begin x := x + 1; end;\n", "var a: Integer; begin a := 1; Bump(a); Result := a; end;", "2"},
    {"array_constructor_index", "", "var a: Variant; begin a := [10, 20, 30]; Result := a[1]; end;", "20"},
    {"string_index", "", "var s: String; begin s := 'abc'; Result := s[2]; end;", "b"},
    {"host_function", "", "begin Result := Twice(21); end;", "42"},
    {"host_assignment", "", "begin Store(30) := 'x'; Result := 1; end;", "1"},
    {"and_short_circuit", "", "begin Result := False and (1 div 0 = 1); end;", "False"},
    {"or_short_circuit", "", "begin Result := True or (1 div 0 = 1); end;", "True"},
    {"div_by_zero", "", "begin Result := 1 div 0; end;", "error: 3:19: Dzielenie przez zero"},
    {"unknown_name", "", "begin Result := Foo; end;", "error: 3:17: Niezdefiniowany identyfikator 'Foo'"},
    {"unknown_assignment", "", "begin Bar(1) := 2; end;", "error: 3:7: Niezdefiniowany identyfikator 'Bar'"},
    {"missing_semicolon", "", "begin Result := 1 Result := 2; end;", "error: 3:19: Oczekiwano ';', a jest 'Result'"},
    {"missing_then", "", "begin if 1 = 1 Result := 2; end;", "error: 3:16: Oczekiwano 'then', a jest 'Result'"},
    {"unterminated_string", "", "begin Result := 'abc; end;", "error: 3:17: Niezakończony tekst"},
    {"bad_character", "", "begin Result := 1 ? 2; end;", "error: 3:19: Nieoczekiwany znak '?'"},
    {"unterminated_comment", "", "begin { Result := 1; end;", "error: 3:7: Niezakończony komentarz"},
    {"string_to_number_fails", "", "begin Result := 'abc' * 2; end;", "error: 3:23: Nie można przekształcić wartości typu (String) na typ (Double)"},
    {"numeric_text_plus_number", "", "begin Result := '12' + 3; end;", "15"},
    {"const_not_assignable", "const K = 1;", "begin K := 2; end;", "error: 3:7: Nie można przypisać wartości stałej 'K'"},
    {"endless_loop_stops", "", "begin while True do ; end;", "error: 3:7: Przekroczono limit wykonania skryptu"},
    {"doubling_text_stops", "", "var s: String; begin s := 'ab'; while True do s := s + s; end;",
     "error: 3:54: Zbyt długi tekst"},
};

// The name becomes the test's suffix, so it must be unique in the table and made of letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Dialect, Construct, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Works on a Program directly because run() builds a new one each time, which would hide whether N
// survives between calls. N starts from zero, so Next gives 1, then 2, and 1 again once compile()
// has reset it.
TEST(Program, UnitVariablesLiveUntilRecompiled) {
    NoHost host;
    Program p(&host);
    p.setSource(QStringLiteral("unit LibUnit; var N: Integer; function Next: Integer; begin N := N + 1; Result := N; end; end."));
    p.compile();
    EXPECT_EQ(p.call(QStringLiteral("Next")).toInt(), 1);
    EXPECT_EQ(p.call(QStringLiteral("Next")).toInt(), 2);
    p.compile();
    EXPECT_EQ(p.call(QStringLiteral("Next")).toInt(), 1);
}

TEST(Program, DeepNestingIsACompileError) {
    QString body = QStringLiteral("begin Result := ");
    // The parentheses are balanced, so the depth of 300 is the only thing the compiler can object
    // to.
    for (int i = 0; i < 300; ++i)
        body += u'(';
    body += u'1';
    for (int i = 0; i < 300; ++i)
        body += u')';
    body += QStringLiteral("; end;");
    EXPECT_TRUE(run(QString(), body).startsWith(u"error: 3:"));
    EXPECT_TRUE(run(QString(), body).endsWith(u"Zbyt głębokie zagnieżdżenie"));
}

// A flat chain of terms parses without recursion, yet it is as tall a tree
// as the same terms nested: it must not reach the run (nor its freeing).
TEST(Program, LongFlatExpressionIsACompileError) {
    QString body = QStringLiteral("begin Result := 1");
    // Makes 30000 terms with no parentheses, so the limit on nesting seen by the parser does not
    // catch it; a separate message about a too complex expression is expected.
    for (int i = 1; i < 30000; ++i)
        body += QStringLiteral("+1");
    body += QStringLiteral("; end;");
    // Guards the test's own input: 17 characters, 29999 times "+1" and 6 more make 60021.
    ASSERT_GT(body.size(), 60000);
    const QString r = run(QString(), body);
    EXPECT_TRUE(r.startsWith(u"error: 3:")) << r.toStdString();
    EXPECT_TRUE(r.endsWith(u"Zbyt złożone wyrażenie")) << r.toStdString();
    // Within the bound the same chain runs.
    QString shorter = QStringLiteral("begin Result := 1");
    // Adds 399 terms to the first one, so the sum is 400 and also proves that no term was lost.
    for (int i = 1; i < 400; ++i)
        shorter += QStringLiteral("+1");
    EXPECT_EQ(run(QString(), shorter + QStringLiteral("; end;")).toStdString(), "400");
}

// Every call may hold a tall expression open: their sum is what the stack
// carries, so the run bounds it over all calls.
TEST(Program, NestingOverCallsIsBounded) {
    // Addition groups to the left, so the call sits at the bottom of 300 pending additions. One
    // such expression is below the 400 terms that compile and run above, so only the sum over
    // nested calls can reach a limit.
    QString chain = QStringLiteral("F(n + 1)");
    for (int i = 0; i < 300; ++i)
        chain += QStringLiteral(" + 0");
    const QString r = run(QStringLiteral("function F(n: Integer): Integer; begin Result := %1; end;\n").arg(chain),
                          QStringLiteral("begin Result := F(0); end;"));
    // The message differs from the one in RecursionIsBounded: here the nesting limit must strike
    // before the limit on calls.
    EXPECT_TRUE(r.endsWith(u"Zbyt głębokie zagnieżdżenie wykonania")) << r.toStdString();
}

// F has no way out and holds only a small expression open per call, so the call limit is reached
// first, and its message names the function.
TEST(Program, RecursionIsBounded) {
    const QString r = run(QStringLiteral("function F(n: Integer): Integer; begin Result := F(n + 1); end;\n"),
                          QStringLiteral("begin Result := F(0); end;"));
    EXPECT_TRUE(r.contains(u"Zbyt głębokie wywołania funkcji F")) << r.toStdString();
}

} // namespace
