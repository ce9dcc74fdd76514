/*
 * Turns Pascal source text into a flat list of tokens, each stamped with the line and column where
 * it starts. tokenize() runs one Lexer over the text: run() skips blanks and comments, picks a
 * reader by the first character, and that reader moves the shared position past the token.
 * Position and line start must move together, so the readers step through advance(). The first bad
 * character, number or literal throws CompileError, so no partial list comes back. The keyword
 * table works both ways: spelling to kind while reading, kind to spelling in tokenName().
 */
#include "declxml/pascal/lexer.h"

#include <QHash>

namespace orv::pascal {

// what() and message() carry the same text, such as "3:7: ...", so a catcher of std::runtime_error
// also sees the place. The message goes in with the last arg() call; put in earlier, a "%2" inside
// it would be taken for a placeholder.
CompileError::CompileError(int line, int column, const QString& message)
    : std::runtime_error(QStringLiteral("%1:%2: %3").arg(line).arg(column).arg(message).toStdString()),
      m_line(line), m_column(column),
      m_message(QStringLiteral("%1:%2: %3").arg(line).arg(column).arg(message)) {}

namespace {

// Keys are lower case, so a lookup has to lower the spelling first. The table is built once on
// first use, and the language makes that initialization safe when several threads parse at the
// same time.
const QHash<QString, Tok>& keywords() {
    static const QHash<QString, Tok> k = {
        {"and", Tok::KwAnd}, {"array", Tok::KwArray}, {"begin", Tok::KwBegin}, {"break", Tok::KwBreak},
        {"case", Tok::KwCase}, {"const", Tok::KwConst}, {"continue", Tok::KwContinue}, {"div", Tok::KwDiv},
        {"do", Tok::KwDo}, {"downto", Tok::KwDownto}, {"else", Tok::KwElse}, {"end", Tok::KwEnd},
        {"exit", Tok::KwExit}, {"for", Tok::KwFor}, {"forward", Tok::KwForward},
        {"function", Tok::KwFunction}, {"if", Tok::KwIf}, {"implementation", Tok::KwImplementation},
        {"interface", Tok::KwInterface}, {"mod", Tok::KwMod}, {"not", Tok::KwNot}, {"of", Tok::KwOf},
        {"or", Tok::KwOr}, {"overload", Tok::KwOverload}, {"procedure", Tok::KwProcedure},
        {"program", Tok::KwProgram}, {"repeat", Tok::KwRepeat}, {"then", Tok::KwThen}, {"to", Tok::KwTo},
        {"unit", Tok::KwUnit}, {"until", Tok::KwUntil}, {"uses", Tok::KwUses}, {"var", Tok::KwVar},
        {"while", Tok::KwWhile}, {"xor", Tok::KwXor},
    };
    return k;
}

class Lexer {
public:
    // Keeps a reference to the text, not a copy: the string must outlive the Lexer.
    explicit Lexer(const QString& s) : m_s(s) {}

    QVector<Token> run() {
        QVector<Token> out;
        for (;;) {
            skipBlanksAndComments();
            Token t;
            // The place is taken after the blanks are skipped and before a reader moves on, so it
            // marks the token's first character. The closing End token gets the place where the
            // text stops, which lets the parser report a premature end.
            t.line = m_line;
            t.column = m_pos - m_lineStart + 1;
            if (m_pos >= m_s.size()) {
                out.push_back(t);
                return out;
            }
            const QChar c = m_s[m_pos];
            // The order of the tests matters little except for '$', which starts a number only
            // when a hex digit follows; a lone '$' falls through to symbol() and is refused there.
            if (c.isLetter() || c == u'_')
                identifier(t);
            else if (c.isDigit() || (c == u'$' && m_pos + 1 < m_s.size() && isHex(m_s[m_pos + 1])))
                number(t);
            else if (c == u'\'' || c == u'#')
                string(t);
            else
                symbol(t);
            out.push_back(t);
        }
    }

private:
    static bool isHex(QChar c) {
        return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    }

    [[noreturn]] void fail(int line, int col, const QString& msg) { throw CompileError(line, col, msg); }

    // Looking past the end gives a null character, which equals none of the symbols compared with
    // it, so lookahead of one or two places needs no bounds check. The index must not be negative.
    QChar at(qsizetype i) const { return i < m_s.size() ? m_s[i] : QChar(); }

    // Needs m_pos inside the text. Only '\n' starts a new line, so "\r\n" counts once and the '\r'
    // is an ordinary blank.
    void advance() {
        if (m_s[m_pos] == u'\n') {
            ++m_line;
            m_lineStart = m_pos + 1;
        }
        ++m_pos;
    }

    // Loops because blanks and comments can follow one another in any mix. Comments do not nest:
    // the first closing mark ends one, whatever was opened inside it.
    void skipBlanksAndComments() {
        while (m_pos < m_s.size()) {
            const QChar c = m_s[m_pos];
            if (c.isSpace()) {
                advance();
            } else if (c == u'/' && at(m_pos + 1) == u'/') {
                // Stops in front of the newline; the next round takes it as a blank, and advance()
                // counts the line there.
                while (m_pos < m_s.size() && m_s[m_pos] != u'\n')
                    advance();
            } else if (c == u'{') {
                // The opening place is saved because an unclosed comment is noticed only at the
                // end of the text, far from the brace that caused it.
                const int line = m_line, col = int(m_pos - m_lineStart + 1);
                while (m_pos < m_s.size() && m_s[m_pos] != u'}')
                    advance();
                if (m_pos >= m_s.size())
                    fail(line, col, QStringLiteral("Niezakończony komentarz"));
                advance();
            } else if (c == u'(' && at(m_pos + 1) == u'*') {
                const int line = m_line, col = int(m_pos - m_lineStart + 1);
                // Both opening characters are passed before the search for the end, so in "(*)"
                // the star cannot serve as opener and closer at once.
                advance();
                advance();
                while (m_pos < m_s.size() && !(m_s[m_pos] == u'*' && at(m_pos + 1) == u')'))
                    advance();
                if (m_pos >= m_s.size())
                    fail(line, col, QStringLiteral("Niezakończony komentarz"));
                advance();
                advance();
            } else {
                return;
            }
        }
    }

    void identifier(Token& t) {
        const qsizetype start = m_pos;
        while (m_pos < m_s.size() && (m_s[m_pos].isLetterOrNumber() || m_s[m_pos] == u'_'))
            advance();
        // The text keeps the spelling of the source for messages and names; just the lookup is
        // lowered, so BEGIN and Begin are both the keyword.
        t.text = m_s.mid(start, m_pos - start);
        const auto it = keywords().find(t.text.toLower());
        t.kind = it == keywords().end() ? Tok::Ident : it.value();
    }

    // Reads no sign: in "-5" the minus is a token of its own, which the parser turns into a unary
    // operator.
    void number(Token& t) {
        const qsizetype start = m_pos;
        if (m_s[m_pos] == u'$') {
            advance();
            while (m_pos < m_s.size() && isHex(m_s[m_pos]))
                advance();
            bool ok = false;
            // The digits are converted without the '$': $FF gives 255. A value beyond the signed
            // 64-bit range fails instead of wrapping to a negative number.
            t.intValue = m_s.mid(start + 1, m_pos - start - 1).toLongLong(&ok, 16);
            if (!ok)
                fail(t.line, t.column, QStringLiteral("Nieprawidłowa liczba"));
            t.kind = Tok::Integer;
            t.text = m_s.mid(start, m_pos - start);
            return;
        }
        while (m_pos < m_s.size() && m_s[m_pos].isDigit())
            advance();
        bool isFloat = false;
        // The point belongs to the number only when a digit follows. So "1..5" gives Integer 1,
        // DotDot, Integer 5, as ranges in case labels need.
        if (at(m_pos) == u'.' && at(m_pos + 1).isDigit()) {
            isFloat = true;
            advance();
            while (m_pos < m_s.size() && m_s[m_pos].isDigit())
                advance();
        }
        // An 'e' without digits behind it is left alone: "2e" gives Integer 2 and then the
        // identifier "e".
        if ((at(m_pos) == u'e' || at(m_pos) == u'E') &&
            (at(m_pos + 1).isDigit() || ((at(m_pos + 1) == u'-' || at(m_pos + 1) == u'+') && at(m_pos + 2).isDigit()))) {
            isFloat = true;
            // The two steps pass the 'e' and the sign or first digit. In "1e-5" the loop below
            // then takes the 5; in "1e5" it finds nothing left.
            advance();
            advance();
            while (m_pos < m_s.size() && m_s[m_pos].isDigit())
                advance();
        }
        t.text = m_s.mid(start, m_pos - start);
        bool ok = false;
        if (isFloat) {
            t.kind = Tok::Float;
            t.floatValue = t.text.toDouble(&ok); // always "." in source texts
        } else {
            t.kind = Tok::Integer;
            t.intValue = t.text.toLongLong(&ok);
        }
        // Reached by numbers too large for their type, for example an integer above
        // 9223372036854775807.
        if (!ok)
            fail(t.line, t.column, QStringLiteral("Nieprawidłowa liczba %1").arg(t.text));
    }

    // Joins quoted parts and character codes that touch; a blank between them ends the token.
    // Errors name the start of the whole literal, not the part that failed.
    void string(Token& t) {
        t.kind = Tok::String;
        QString value;
        for (;;) {
            if (at(m_pos) == u'\'') {
                advance();
                for (;;) {
                    // A quoted part may not run over the end of a line, so a forgotten quote is
                    // reported on its own line instead of swallowing the text after it.
                    if (m_pos >= m_s.size() || m_s[m_pos] == u'\n')
                        fail(t.line, t.column, QStringLiteral("Niezakończony tekst"));
                    if (m_s[m_pos] == u'\'') {
                        // A doubled quote stands for one quote character: 'it''s' gives it's, and
                        // '''' gives a single quote.
                        if (at(m_pos + 1) == u'\'') {
                            value += u'\'';
                            advance();
                            advance();
                            continue;
                        }
                        advance();
                        break;
                    }
                    value += m_s[m_pos];
                    advance();
                }
            } else if (at(m_pos) == u'#') {
                advance();
                const qsizetype start = m_pos;
                bool hex = false;
                if (at(m_pos) == u'$') {
                    hex = true;
                    advance();
                }
                while (m_pos < m_s.size() && (hex ? isHex(m_s[m_pos]) : m_s[m_pos].isDigit()))
                    advance();
                bool ok = false;
                // start points at the '$' of a hex code, hence the shift by one: #$41 reads "41"
                // in base 16 and gives 65, the letter A. A '#' without digits leaves an empty
                // string, which fails to convert.
                const uint code = m_s.mid(start + (hex ? 1 : 0), m_pos - start - (hex ? 1 : 0)).toUInt(&ok, hex ? 16 : 10);
                // One code makes one UTF-16 unit, so 65535 is the highest that fits.
                if (!ok || code > 0xFFFF)
                    fail(t.line, t.column, QStringLiteral("Nieprawidłowy kod znaku"));
                value += QChar(char16_t(code));
            } else {
                break;
            }
        }
        if (value.size() > kMaxStringLength)
            fail(t.line, t.column, QStringLiteral("Zbyt długi tekst"));
        t.text = value;
    }

    // Takes the longer symbol where two share a first character, so "<=" is not split into '<' and
    // '='. Comment openers do not get here, since run() has skipped them already.
    void symbol(Token& t) {
        const QChar c = m_s[m_pos];
        const QChar n = at(m_pos + 1);
        auto two = [&](Tok k) { advance(); advance(); t.kind = k; };
        auto one = [&](Tok k) { advance(); t.kind = k; };
        switch (c.unicode()) {
        case '+': one(Tok::Plus); break;
        case '-': one(Tok::Minus); break;
        case '*': one(Tok::Star); break;
        case '/': one(Tok::Slash); break;
        case '=': one(Tok::Eq); break;
        case '<':
            if (n == u'>') two(Tok::Ne);
            else if (n == u'=') two(Tok::Le);
            else one(Tok::Lt);
            break;
        case '>':
            if (n == u'=') two(Tok::Ge);
            else one(Tok::Gt);
            break;
        case ':':
            if (n == u'=') two(Tok::Assign);
            else one(Tok::Colon);
            break;
        case '(': one(Tok::LParen); break;
        case ')': one(Tok::RParen); break;
        case '[': one(Tok::LBracket); break;
        case ']': one(Tok::RBracket); break;
        case ',': one(Tok::Comma); break;
        case ';': one(Tok::Semicolon); break;
        case '.':
            if (n == u'.') two(Tok::DotDot);
            else one(Tok::Dot);
            break;
        default:
            // Also catches a '}' that closes no comment.
            fail(t.line, t.column, QStringLiteral("Nieoczekiwany znak '%1'").arg(c));
        }
    }

    const QString& m_s;
    qsizetype m_pos = 0;
    qsizetype m_lineStart = 0;
    int m_line = 1;
};

} // namespace

// The Lexer lives only within this expression, so the reference it holds to source stays valid.
QVector<Token> tokenize(const QString& source) { return Lexer(source).run(); }

QString tokenName(Tok kind) {
    switch (kind) {
    case Tok::End: return QStringLiteral("koniec tekstu");
    case Tok::Ident: return QStringLiteral("identyfikator");
    case Tok::Integer: case Tok::Float: return QStringLiteral("liczba");
    case Tok::String: return QStringLiteral("tekst");
    case Tok::Plus: return QStringLiteral("'+'");
    case Tok::Minus: return QStringLiteral("'-'");
    case Tok::Star: return QStringLiteral("'*'");
    case Tok::Slash: return QStringLiteral("'/'");
    case Tok::Eq: return QStringLiteral("'='");
    case Tok::Ne: return QStringLiteral("'<>'");
    case Tok::Lt: return QStringLiteral("'<'");
    case Tok::Le: return QStringLiteral("'<='");
    case Tok::Gt: return QStringLiteral("'>'");
    case Tok::Ge: return QStringLiteral("'>='");
    case Tok::Assign: return QStringLiteral("':='");
    case Tok::LParen: return QStringLiteral("'('");
    case Tok::RParen: return QStringLiteral("')'");
    case Tok::LBracket: return QStringLiteral("'['");
    case Tok::RBracket: return QStringLiteral("']'");
    case Tok::Comma: return QStringLiteral("','");
    case Tok::Semicolon: return QStringLiteral("';'");
    case Tok::Colon: return QStringLiteral("':'");
    case Tok::Dot: return QStringLiteral("'.'");
    case Tok::DotDot: return QStringLiteral("'..'");
    default:
        // The table is keyed by spelling, so finding a kind means a scan of it. That is cheap
        // enough for its use in error messages.
        for (auto it = keywords().begin(); it != keywords().end(); ++it)
            if (it.value() == kind)
                return u'\'' + it.key() + u'\'';
        return QStringLiteral("?");
    }
}

} // namespace orv::pascal
