/*
 * Builds the syntax tree of a Pascal unit by recursive descent. Parser tokenizes the whole text
 * first, so a lexical error is reported ahead of a syntax error; unit() then works down from
 * declarations to statements and expressions. The methods share one position, decide by the
 * current token alone and do not back up. Two separate limits apply: Depth counts nesting while
 * parsing, and sealed() bounds the height of expression trees. Errors leave as CompileError and
 * the half-built tree is dropped. parseUnit() gives the caller its own tree, while
 * parseUnitShared() hands out const trees from a store keyed by source text.
 */
#include "declxml/pascal/parser.h"

#include <QHash>

#include <algorithm>
#include <mutex>

namespace orv::pascal {

namespace {

class Parser {
public:
    explicit Parser(const QString& src) : m_toks(tokenize(src)) {}

    // unit -> UNIT ident ';' [USES idents ';'] { declaration } [BEGIN statements] END '.'
    std::unique_ptr<Unit> unit() {
        auto u = std::make_unique<Unit>();
        // The header is optional. With it, the text must close with "end." or a begin block and a
        // dot; without it, the text is a bare list of declarations that runs to the end.
        const bool framed = accept(Tok::KwUnit) || accept(Tok::KwProgram);
        if (framed) {
            u->name = expectIdent();
            expect(Tok::Semicolon);
        }
        accept(Tok::KwInterface);
        if (accept(Tok::KwUses)) {
            do
                u->uses << expectIdent();
            while (accept(Tok::Comma));
            expect(Tok::Semicolon);
        }
        for (;;) {
            // Accepted before each declaration, so the word may stand between sections; nothing
            // about it is recorded.
            accept(Tok::KwImplementation);
            if (at(Tok::KwVar)) {
                next();
                varSection(u->globals);
            } else if (at(Tok::KwConst)) {
                next();
                // Constants and variables go into one list in source order and are told apart by
                // isConst.
                constSection(u->globals);
            } else if (at(Tok::KwFunction) || at(Tok::KwProcedure)) {
                u->functions.push_back(function());
            } else {
                break;
            }
        }
        if (framed) {
            if (at(Tok::KwBegin)) {
                u->initialization = compound();
                expect(Tok::Dot);
            } else {
                expect(Tok::KwEnd);
                expect(Tok::Dot);
            }
        }
        // Refuses leftovers, such as text after the final dot, or a begin block in a text without
        // a header.
        if (!at(Tok::End))
            unexpected();
        return u;
    }

private:
    const Token& cur() const { return m_toks[m_pos]; }
    bool at(Tok k) const { return cur().kind == k; }
    // Returns the token just passed and moves on, but stays on the last one. As the list ends in
    // End, cur() stays valid however often this is called at the end of the text. The reference
    // holds because m_toks does not change after construction.
    const Token& next() {
        const Token& t = m_toks[m_pos];
        if (m_pos + 1 < m_toks.size())
            ++m_pos;
        return t;
    }
    bool accept(Tok k) {
        if (!at(k))
            return false;
        next();
        return true;
    }
    [[noreturn]] void unexpected() {
        const Token& t = cur();
        // Identifiers and numbers are quoted as written. A string literal is shown by its kind
        // only, which keeps a long text out of the message.
        const QString found = t.kind == Tok::Ident || t.kind == Tok::Integer || t.kind == Tok::Float
                                  ? u'\'' + t.text + u'\''
                                  : tokenName(t.kind);
        throw CompileError(t.line, t.column, QStringLiteral("Nieoczekiwany element: %1").arg(found));
    }
    void expect(Tok k) {
        if (!at(k)) {
            const Token& t = cur();
            const QString found = t.kind == Tok::Ident ? u'\'' + t.text + u'\'' : tokenName(t.kind);
            throw CompileError(t.line, t.column,
                               QStringLiteral("Oczekiwano %1, a jest %2").arg(tokenName(k), found));
        }
        next();
    }
    QString expectIdent() {
        // On a wrong token expect() throws, so the line below it sees only identifiers. Keywords
        // are kinds of their own and cannot be used as names.
        if (!at(Tok::Ident))
            expect(Tok::Ident);
        return next().text;
    }

    // Counts a level for as long as the guard lives, on one counter shared by statement(),
    // expression() and factor(). A parenthesis costs two levels, one in expression() and one in
    // factor(). When the constructor throws, the destructor does not run and the count stays
    // raised; that has no effect, since no method here catches the error and the parse is over.
    struct Depth {
        explicit Depth(Parser& p) : m_p(p) {
            if (++m_p.m_depth > kMaxNesting)
                throw CompileError(p.cur().line, p.cur().column, QStringLiteral("Zbyt głębokie zagnieżdżenie"));
        }
        ~Depth() { --m_p.m_depth; }
        Parser& m_p;
    };

    // type -> ident | ARRAY [ '[' expr '..' expr ']' ] OF type
    QString typeName() {
        if (accept(Tok::KwArray)) {
            if (accept(Tok::LBracket)) {
                // The bounds are checked for syntax and then dropped: "array[1..3] of Integer" and
                // "array of Integer" give the same type name.
                expression();
                expect(Tok::DotDot);
                expression();
                expect(Tok::RBracket);
            }
            expect(Tok::KwOf);
            return QStringLiteral("array of ") + typeName();
        }
        return expectIdent();
    }

    // varSection -> { idents ':' type ['=' expr] ';' }
    void varSection(std::vector<VarDecl>& out) {
        while (at(Tok::Ident)) {
            // Each name is kept with its token, because the type comes after the whole list while
            // every variable needs its own line and column.
            std::vector<std::pair<QString, Token>> names;
            do {
                const Token t = cur();
                names.push_back({expectIdent(), t});
            } while (accept(Tok::Comma));
            expect(Tok::Colon);
            const QString tn = typeName();
            ExprPtr init;
            if (accept(Tok::Eq))
                init = expression();
            expect(Tok::Semicolon);
            for (auto& [n, t] : names) {
                VarDecl d;
                d.name = n;
                d.typeName = tn;
                d.type = varTypeOf(tn);
                d.line = t.line;
                d.column = t.column;
                if (init && names.size() == 1)
                    d.init = std::move(init);
                out.push_back(std::move(d));
            }
        }
    }

    // constSection -> { ident [':' type] '=' expr ';' }
    void constSection(std::vector<VarDecl>& out) {
        while (at(Tok::Ident)) {
            VarDecl d;
            // Read before expectIdent() moves past the name.
            d.line = cur().line;
            d.column = cur().column;
            d.name = expectIdent();
            // Without a type the type fields keep the defaults of VarDecl. The value, unlike in a
            // variable section, is required.
            if (accept(Tok::Colon)) {
                d.typeName = typeName();
                d.type = varTypeOf(d.typeName);
            }
            expect(Tok::Eq);
            d.init = expression();
            d.isConst = true;
            expect(Tok::Semicolon);
            out.push_back(std::move(d));
        }
    }

    // function -> (FUNCTION|PROCEDURE) ident ['(' params ')'] [':' type] ';' [directives]
    //             { varSection | constSection } compound ';'
    std::unique_ptr<FunctionDecl> function() {
        auto f = std::make_unique<FunctionDecl>();
        f->line = cur().line;
        f->column = cur().column;
        f->isFunction = next().kind == Tok::KwFunction;
        f->name = expectIdent();
        if (accept(Tok::LParen)) {
            if (!at(Tok::RParen)) {
                do {
                    // Set anew for each group between semicolons: in "(var a, b: Integer; c:
                    // String)" a and b are by reference and c is not. A const mark is accepted but
                    // not recorded.
                    bool byRef = false;
                    if (accept(Tok::KwVar))
                        byRef = true;
                    else
                        accept(Tok::KwConst);
                    QStringList names;
                    do
                        names << expectIdent();
                    while (accept(Tok::Comma));
                    // A parameter without a type is a Variant.
                    QString tn = QStringLiteral("Variant");
                    if (accept(Tok::Colon))
                        tn = typeName();
                    for (const QString& n : names)
                        f->params.push_back({n, varTypeOf(tn), tn, byRef});
                } while (accept(Tok::Semicolon));
            }
            expect(Tok::RParen);
        }
        if (f->isFunction) {
            expect(Tok::Colon);
            f->resultTypeName = typeName();
            f->resultType = varTypeOf(f->resultTypeName);
        }
        expect(Tok::Semicolon);
        for (;;) {
            if (accept(Tok::KwOverload)) {
                expect(Tok::Semicolon);
            } else if (accept(Tok::KwForward)) {
                expect(Tok::Semicolon);
                // A forward declaration comes back with a null body and is listed in functions
                // like any other, so a reader of that list must check the body. The full
                // definition later in the text makes a second entry.
                return f;
            } else {
                break;
            }
        }
        // The var and const sections may come in any order and number, all into one list of
        // locals.
        for (;;) {
            if (accept(Tok::KwVar))
                varSection(f->locals);
            else if (accept(Tok::KwConst))
                constSection(f->locals);
            else
                break;
        }
        f->body = compound();
        expect(Tok::Semicolon);
        return f;
    }

    // compound -> BEGIN statements END
    StmtPtr compound() {
        // The node is made before BEGIN is consumed, so it carries the place of that word.
        auto s = make(StmtKind::Compound);
        expect(Tok::KwBegin);
        statements(s->body, Tok::KwEnd);
        expect(Tok::KwEnd);
        return s;
    }

    // statements -> statement { ';' statement }
    void statements(std::vector<StmtPtr>& out, Tok end1, Tok end2 = Tok::End) {
        for (;;) {
            if (at(end1) || (end2 != Tok::End && at(end2)))
                return;
            out.push_back(statement());
            if (!accept(Tok::Semicolon)) {
                if (at(end1) || (end2 != Tok::End && at(end2)))
                    return;
                expect(Tok::Semicolon);
            }
        }
    }

    // Stamps the node with the current token's place, so it has to be called before the
    // statement's first token is consumed.
    StmtPtr make(StmtKind k) {
        auto s = std::make_unique<Stmt>();
        s->kind = k;
        s->line = cur().line;
        s->column = cur().column;
        return s;
    }

    StmtPtr statement() {
        Depth guard(*this);
        switch (cur().kind) {
        case Tok::KwBegin: return compound();
        case Tok::KwIf: return ifStatement();
        case Tok::KwFor: return forStatement();
        case Tok::KwWhile: return whileStatement();
        case Tok::KwRepeat: return repeatStatement();
        case Tok::KwCase: return caseStatement();
        case Tok::KwBreak: { auto s = make(StmtKind::Break); next(); return s; }
        case Tok::KwContinue: { auto s = make(StmtKind::Continue); next(); return s; }
        case Tok::KwExit: {
            // exitStatement -> EXIT [ '(' [expr] ')' ]
            auto s = make(StmtKind::Exit);
            next();
            if (accept(Tok::LParen)) {
                // "exit" and "exit()" both leave expr null; only "exit(x)" carries a value.
                if (!at(Tok::RParen))
                    s->expr = expression();
                expect(Tok::RParen);
            }
            return s;
        }
        // An empty statement consumes nothing, since the token belongs to the caller. It allows
        // "if a then else b" and doubled semicolons.
        case Tok::Semicolon: case Tok::KwEnd: case Tok::KwUntil: case Tok::KwElse:
            return make(StmtKind::Empty);
        case Tok::Ident: {
            // simpleStatement -> designator [ ':=' expr ]
            auto s = make(StmtKind::Call);
            ExprPtr d = designator();
            if (accept(Tok::Assign)) {
                s->kind = StmtKind::Assign;
                s->expr = expression();
            }
            s->target = std::move(d);
            return s;
        }
        default:
            unexpected();
        }
    }

    // ifStatement -> IF expression THEN statement [ELSE statement]
    StmtPtr ifStatement() {
        auto s = make(StmtKind::If);
        next();
        s->expr = expression();
        expect(Tok::KwThen);
        s->then = statement();
        // The inner statement() has the first chance at ELSE, so in "if a then if b then x else y"
        // the else belongs to "if b".
        if (accept(Tok::KwElse))
            s->otherwise = statement();
        return s;
    }

    // forStatement -> FOR ident ':=' expr (TO|DOWNTO) expr DO statement
    StmtPtr forStatement() {
        auto s = make(StmtKind::For);
        next();
        // Only a bare name can be the loop variable; an index or a call after it fails at the ':='
        // check.
        s->target = nameExpr();
        expect(Tok::Assign);
        s->expr = expression();
        if (accept(Tok::KwDownto))
            s->downto = true;
        else
            expect(Tok::KwTo);
        s->expr2 = expression();
        expect(Tok::KwDo);
        // The loop body of FOR and WHILE is kept in then, the field IF uses for its first branch;
        // REPEAT uses the body list.
        s->then = statement();
        return s;
    }

    // whileStatement -> WHILE expression DO statement
    StmtPtr whileStatement() {
        auto s = make(StmtKind::While);
        next();
        s->expr = expression();
        expect(Tok::KwDo);
        s->then = statement();
        return s;
    }

    // repeatStatement -> REPEAT statements UNTIL expression
    StmtPtr repeatStatement() {
        auto s = make(StmtKind::Repeat);
        next();
        statements(s->body, Tok::KwUntil);
        expect(Tok::KwUntil);
        s->expr = expression();
        return s;
    }

    // caseStatement -> CASE expr OF { labels ':' statement ';' } [ELSE statements] END
    // labels -> expr ['..' expr] { ',' expr ['..' expr] }
    StmtPtr caseStatement() {
        auto s = make(StmtKind::Case);
        next();
        s->expr = expression();
        expect(Tok::KwOf);
        // Zero branches are allowed. A label list "1, 3..5" gives the pairs (1, null) and (3, 5),
        // so a null second part means a single value.
        while (!at(Tok::KwElse) && !at(Tok::KwEnd)) {
            CaseBranch b;
            do {
                ExprPtr lo = expression();
                ExprPtr hi;
                if (accept(Tok::DotDot))
                    hi = expression();
                b.labels.emplace_back(std::move(lo), std::move(hi));
            } while (accept(Tok::Comma));
            expect(Tok::Colon);
            b.body = statement();
            s->branches.push_back(std::move(b));
            // Without a semicolon no further branch may follow, only ELSE or END. With one, a
            // following ELSE belongs to the case, even if the branch ended in an IF.
            if (!accept(Tok::Semicolon))
                break;
        }
        if (accept(Tok::KwElse)) {
            // Tells an empty ELSE part from none at all, since body is empty in both cases.
            s->hasElse = true;
            statements(s->body, Tok::KwEnd);
        }
        expect(Tok::KwEnd);
        return s;
    }

    // Takes the token explicitly because it has often been consumed by now. For a binary node it
    // is the operator, so errors in the operation point there and not at the left operand.
    ExprPtr makeExpr(ExprKind k, const Token& at) {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        e->line = at.line;
        e->column = at.column;
        return e;
    }

    // A finished node with its height; too tall a tree is refused here, before
    // running or freeing it could recurse that deep.
    ExprPtr sealed(ExprPtr e) {
        // The height needs a limit of its own because chains are built in loops: "1+2+3+..." does
        // not nest the parser deeper, yet each operator puts the tree so far under a new node.
        // Children must be attached before the call, as their heights are read here.
        int below = 0;
        for (const ExprPtr* c : {&e->left, &e->right})
            if (*c)
                below = std::max(below, (*c)->height);
        for (const ExprPtr& a : e->args)
            below = std::max(below, a->height);
        e->height = below + 1;
        if (e->height > kMaxExprHeight)
            throw CompileError(e->line, e->column, QStringLiteral("Zbyt złożone wyrażenie"));
        return e;
    }

    ExprPtr nameExpr() {
        const Token t = cur();
        auto e = makeExpr(ExprKind::Name, t);
        e->name = expectIdent();
        // The lowered key is for matching without regard to case; name keeps the spelling of the
        // source.
        e->key = e->name.toLower();
        return e;
    }

    // designator -> ident [ '(' [args] ')' ] { '[' expr {',' expr} ']' }
    ExprPtr designator() {
        ExprPtr e = nameExpr();
        if (accept(Tok::LParen)) {
            // Keeps "F()" apart from "F", since both have no arguments.
            e->hasParens = true;
            if (!at(Tok::RParen)) {
                do
                    e->args.push_back(expression());
                while (accept(Tok::Comma));
            }
            expect(Tok::RParen);
            e = sealed(std::move(e));
        }
        while (at(Tok::LBracket)) {
            const Token t = next();
            auto ix = makeExpr(ExprKind::Index, t);
            // The indexed expression is the first argument and the indexes follow: "a[1,2]" gives
            // the arguments a, 1, 2. "a[1][2]" nests instead, with the node of "a[1]" as first
            // argument of the outer one.
            ix->args.push_back(std::move(e));
            do
                ix->args.push_back(expression());
            while (accept(Tok::Comma));
            expect(Tok::RBracket);
            e = sealed(std::move(ix));
        }
        return e;
    }

    // expression -> simple [ relop simple ]
    ExprPtr expression() {
        Depth guard(*this);
        ExprPtr l = simple();
        const Tok k = cur().kind;
        // At most one comparison per level, and it binds loosest: "x > 0 and y > 0" reads as "x >
        // (0 and y)" and then stops at the second '>', which the caller refuses. Such conditions
        // need parentheses.
        if (k == Tok::Eq || k == Tok::Ne || k == Tok::Lt || k == Tok::Le || k == Tok::Gt || k == Tok::Ge) {
            const Token t = next();
            auto b = makeExpr(ExprKind::Binary, t);
            b->op = k;
            b->left = std::move(l);
            b->right = simple();
            return sealed(std::move(b));
        }
        return l;
    }

    // simple -> term { (+|-|OR|XOR) term }
    ExprPtr simple() {
        ExprPtr l = term();
        while (at(Tok::Plus) || at(Tok::Minus) || at(Tok::KwOr) || at(Tok::KwXor)) {
            const Token t = next();
            auto b = makeExpr(ExprKind::Binary, t);
            b->op = t.kind;
            // The tree so far becomes the left operand, so operators of one level group from the
            // left: 10-3-2 is (10-3)-2, which gives 5.
            b->left = std::move(l);
            b->right = term();
            l = sealed(std::move(b));
        }
        return l;
    }

    // term -> factor { (*|/|DIV|MOD|AND) factor }
    ExprPtr term() {
        ExprPtr l = factor();
        // AND sits with the multiplying operators, so "a or b and c" groups as "a or (b and c)".
        while (at(Tok::Star) || at(Tok::Slash) || at(Tok::KwDiv) || at(Tok::KwMod) || at(Tok::KwAnd)) {
            const Token t = next();
            auto b = makeExpr(ExprKind::Binary, t);
            b->op = t.kind;
            b->left = std::move(l);
            b->right = factor();
            l = sealed(std::move(b));
        }
        return l;
    }

    // factor -> NOT factor | (-|+) factor | literal | designator | '(' expr ')' | '[' [items] ']'
    ExprPtr factor() {
        Depth guard(*this);
        const Token t = cur();
        switch (t.kind) {
        case Tok::KwNot: case Tok::Minus: case Tok::Plus: {
            next();
            auto u = makeExpr(ExprKind::Unary, t);
            u->op = t.kind;
            // The operand is a factor, not an expression, so a sign or NOT binds tighter than any
            // binary operator: "not a = b" is "(not a) = b".
            u->left = factor();
            return sealed(std::move(u));
        }
        case Tok::Integer: {
            next();
            auto e = makeExpr(ExprKind::Literal, t);
            // Values that fit 32 bits become int, the rest stay 64-bit: 2147483647 is an int,
            // 2147483648 is not. $FFFFFFFF therefore stays 4294967295 and does not turn into -1.
            e->value = (t.intValue >= INT32_MIN && t.intValue <= INT32_MAX) ? Variant(int(t.intValue))
                                                                            : Variant(t.intValue);
            return e;
        }
        case Tok::Float: {
            next();
            auto e = makeExpr(ExprKind::Literal, t);
            e->value = Variant(t.floatValue);
            return e;
        }
        case Tok::String: {
            next();
            auto e = makeExpr(ExprKind::Literal, t);
            e->value = Variant(t.text);
            return e;
        }
        case Tok::LParen: {
            next();
            // Parentheses leave no node; they show only in the shape of the tree.
            ExprPtr e = expression();
            expect(Tok::RParen);
            return e;
        }
        case Tok::LBracket: {
            next();
            auto e = makeExpr(ExprKind::ArrayCtor, t);
            // "[]" is valid and gives a constructor without arguments.
            if (!at(Tok::RBracket)) {
                do
                    e->args.push_back(expression());
                while (accept(Tok::Comma));
            }
            expect(Tok::RBracket);
            return sealed(std::move(e));
        }
        case Tok::Ident:
            return designator();
        default:
            unexpected();
        }
    }

    QVector<Token> m_toks;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

} // namespace

std::unique_ptr<Unit> parseUnit(const QString& source) { return Parser(source).unit(); }

// Programs with the same source text share one tree, so it is const and must not be changed by any
// of them. Safe to call from several threads, as the store is touched only under the lock.
std::shared_ptr<const Unit> parseUnitShared(const QString& source) {
    // Bounded by the source text kept: past it the store starts again (the
    // trees in use live on in their programs).
    constexpr qsizetype kMaxKeptText = 16 * 1024 * 1024;
    static std::mutex lock;
    static QHash<QString, std::shared_ptr<const Unit>> kept;
    static qsizetype keptText = 0;
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (const auto it = kept.constFind(source); it != kept.constEnd())
            return it.value();
    }
    // Parsed outside the lock, so a long parse does not hold up other callers. Two threads may
    // then parse the same text at once; each returns a tree of its own and one is kept. A failed
    // parse throws before anything is stored, so the text is parsed again next time.
    std::shared_ptr<const Unit> unit = parseUnit(source);
    const std::lock_guard<std::mutex> hold(lock);
    // Sizes are in characters, not bytes. With 10M kept, a new text of 8M passes the limit: the
    // store is emptied and then counts 8M.
    if (keptText + source.size() > kMaxKeptText) {
        kept.clear();
        keptText = 0;
    }
    // A text over the whole limit is returned but not kept. The contains() check stops a text
    // another thread has just stored from being counted twice.
    if (source.size() <= kMaxKeptText && !kept.contains(source)) {
        kept.insert(source, unit);
        keptText += source.size();
    }
    return unit;
}

} // namespace orv::pascal
