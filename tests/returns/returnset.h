#pragma once
// A headless set of returns for the module tests: documents built from the
// embedded layouts of the PIT-37 family, annexes without modules of their
// own (their boxes are typed) attached under their aliases, the couple's
// returns linked, and the calculation manager over all of them.
#include "formmodel/engine/calcmanager.h"
#include "foundation/money/currency.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <memory>
#include <ostream>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace orv {
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.toLongDouble() << " zł"; }
} // namespace orv

namespace orv::test {

// The DIG layout of an embedded definition loaded into a new document;
// null (with the reason) when the definition is missing or unreadable.
std::unique_ptr<TFormulData> LoadEmbeddedForm(const QString& projectSymbol, QString* problem = nullptr);

// An amount written the Polish way ("2 002,05", "-5", "") as Currency.
Currency Zl(const QString& text);

class ReturnSet {
public:
    ReturnSet();
    ~ReturnSet();

    // A return of the set; its alias names it in every other call.
    TFormulData* Return(const QString& alias, const QString& projectSymbol);
    // An annex attached to a return under the alias.
    TFormulData* Annex(const QString& alias, const QString& projectSymbol, const QString& mainAlias);
    // A document without a layout (a form the tests only need present);
    // its boxes are made as typed.
    TFormulData* Bare(const QString& alias, const QString& projectSymbol);
    // The couple's returns see each other.
    void Link(const QString& a, const QString& b);

    TFormulData* Doc(const QString& alias) const { return m_byAlias.value(alias.toUpper()); }
    TPITFormulCalc* Calc(const QString& alias);
    TFormulField* Box(const QString& alias, const QString& longSymbol) const;

    // Types a value as the user would ("01" ticks mark 1 of a check box).
    void Type(const QString& alias, const QString& longSymbol, const QString& text);
    // Calculation of the whole set, then the error pass; with once only the
    // one full calculation the document window runs.
    void Calculate(bool fullCheck = false, bool once = false);
    // The same after the user typed into the box: it is only compared.
    void CalculateAfterEdit(const QString& alias, const QString& longSymbol, bool fullCheck = false);

    Currency Amount(const QString& alias, const QString& longSymbol) const;
    QString Text(const QString& alias, const QString& longSymbol) const;
    bool Empty(const QString& alias, const QString& longSymbol) const;
    // Messages on a box; box "0" gives the document's own list.
    QStringList Messages(const QString& alias, const QString& longSymbol) const;
    // Every message of the set, "<alias>/<box>: <text>".
    QStringList AllMessages() const;
    // The same for the errors only (informations left out).
    QStringList AllErrors() const;
    // The engine's messages that a routine threw or the results never
    // settled, "<alias>: <text>". A calculation that leaves one fails the
    // running test, unless the failures are collected for the caller.
    QStringList CalcFailures() const;
    void CollectCalcFailures() { m_collectCalcFailures = true; }

    TFormulCalcManager& Manager() { return *m_manager; }

private:
    std::unique_ptr<TFormulCalcManager> m_manager;
    std::vector<std::unique_ptr<TFormulData>> m_docs;
    QHash<QString, TFormulData*> m_byAlias;
    QSet<const TFormulData*> m_bare;
    bool m_collectCalcFailures = false;

    void reportCalcFailures() const;
};

// A return alone, typed "box=text;box=text", calculated (with the full
// check or not): the messages on one box. For tables of message cases.
QStringList MessagesAfterTyping(const QString& projectSymbol, const char* typed, const char* box, bool fullCheck);

// A row of a message table: what is typed, where the message stands and
// whether the normal check gives it too or only the full one.
enum class Check { Normal, FullOnly };
struct MessageCase {
    const char* name;
    const char* typed; // "box=text;box=text"
    Check check;
    const char* box; // where the message is
    const char* message;
};
inline void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
// The message comes in the full check, and in the normal one exactly when
// the row says so.
void ExpectMessageCase(const QString& projectSymbol, const MessageCase& c);

} // namespace orv::test
