#pragma once
// Tokens of the mapping scripts' Pascal dialect. Identifiers and keywords
// are matched without regard to case; a string literal joins quoted parts
// and #nn character codes ('a'#13#10'b'); comments are //, { } and (* *).
#include <QString>
#include <QVector>

#include <stdexcept>

namespace orv::pascal {

enum class Tok {
    End, Ident, Integer, Float, String,
    // symbols
    Plus, Minus, Star, Slash, Eq, Ne, Lt, Le, Gt, Ge, Assign, LParen, RParen, LBracket, RBracket,
    Comma, Semicolon, Colon, Dot, DotDot,
    // keywords
    KwAnd, KwArray, KwBegin, KwBreak, KwCase, KwConst, KwContinue, KwDiv, KwDo, KwDownto, KwElse,
    KwEnd, KwExit, KwFor, KwForward, KwFunction, KwIf, KwImplementation, KwInterface, KwMod, KwNot,
    KwOf, KwOr, KwOverload, KwProcedure, KwProgram, KwRepeat, KwThen, KwTo, KwUnit, KwUntil, KwUses,
    KwVar, KwWhile, KwXor,
};

// The longest text a script may write or make (characters).
constexpr qsizetype kMaxStringLength = 4 * 1024 * 1024;

struct Token {
    Tok kind = Tok::End;
    QString text;      // identifier as written, literal text, the string's value
    qint64 intValue = 0;
    double floatValue = 0;
    int line = 1;      // 1-based
    int column = 1;    // 1-based
};

// A compile error with its place in the unit text.
class CompileError : public std::runtime_error {
public:
    CompileError(int line, int column, const QString& message);
    int line() const { return m_line; }
    int column() const { return m_column; }
    // "line:column: message"
    QString message() const { return m_message; }

private:
    int m_line, m_column;
    QString m_message;
};

// The whole text as tokens, ending in one Tok::End.
QVector<Token> tokenize(const QString& source);

// The spelling of a token kind for messages ("'begin'", "identyfikator").
QString tokenName(Tok kind);

} // namespace orv::pascal
