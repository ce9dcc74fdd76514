#pragma once
// The tree of one compiled unit: declarations, functions with their bodies,
// statements and expressions. Names are kept as written; look-ups fold case.
#include "declxml/pascal/lexer.h"
#include "declxml/pascal/variant.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orv::pascal {

struct Expr;
struct Stmt;
using ExprPtr = std::unique_ptr<Expr>;
using StmtPtr = std::unique_ptr<Stmt>;

enum class ExprKind { Literal, Name, Index, Unary, Binary, ArrayCtor };

struct Expr {
    ExprKind kind;
    int line = 0, column = 0;
    Variant value;             // Literal
    QString name;              // Name
    QString key;               // name folded to lower case
    bool hasParens = false;    // Name written with an argument list, f() included
    std::vector<ExprPtr> args; // Name arguments, ArrayCtor items, Index: [0] base, [1..] indexes
    Tok op = Tok::End;         // Unary, Binary
    ExprPtr left, right;       // Unary uses left
    int height = 1;            // the longest path to a leaf, this node counted
};

enum class StmtKind { Empty, Compound, Assign, Call, If, For, While, Repeat, Case, Break, Continue, Exit };

struct CaseBranch {
    std::vector<std::pair<ExprPtr, ExprPtr>> labels; // value, or range low..high (second set)
    StmtPtr body;
};

struct Stmt {
    StmtKind kind;
    int line = 0, column = 0;
    std::vector<StmtPtr> body;  // Compound, Repeat, Case else part
    ExprPtr target;             // Assign target, Call expression, For variable (Name)
    ExprPtr expr;               // Assign value, If/While/Repeat condition, For start, Case selector, Exit value
    ExprPtr expr2;              // For end
    bool downto = false;
    StmtPtr then, otherwise;    // If; For/While body in `then`
    std::vector<CaseBranch> branches;
    bool hasElse = false;
};

struct VarDecl {
    QString name;
    uint16_t type = varVariant;
    QString typeName;
    ExprPtr init;       // var x: T = value; and constants
    bool isConst = false;
    int line = 0, column = 0;
};

struct Param {
    QString name;
    uint16_t type = varVariant;
    QString typeName;
    bool byRef = false;
};

struct FunctionDecl {
    QString name;
    bool isFunction = true;     // false: procedure
    uint16_t resultType = varVariant;
    QString resultTypeName;
    std::vector<Param> params;
    std::vector<VarDecl> locals;
    StmtPtr body;               // null for a forward declaration
    int line = 0, column = 0;
};

struct Unit {
    QString name;
    QStringList uses;
    std::vector<VarDecl> globals;
    std::vector<std::unique_ptr<FunctionDecl>> functions;
    StmtPtr initialization;     // the unit's begin ... end. part, may be null
};

} // namespace orv::pascal
