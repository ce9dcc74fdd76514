#pragma once
// Rules of tax year 2014 that several form modules share: alias numbers,
// employee cost limits, amount cuts, the filing deadline and the pools of
// 1% organisations with the recommended one. The 1% box rules are in
// r2014opp.h, the countries in r2014countries.h.
#include "formmodel/rules/oppdirectory.h"
#include "formmodel/rules/oppsettings.h"
#include "formmodel/rules/aliases.h"

#include "foundation/money/currency.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace orv {

// InsertAliasNumber ("PITO_Z%n" with 12 gives "PITO_Z12") is the alias
// table's, in aliases.h.
// "%n" becomes n, or "%s" the letter 64 + n ("A" for 1); "%s" wins when a
// symbol carries both.
QString ReplaceNumberMarks(const QString& symbol, int n);

// Yearly cost limit of employees; kind 1 one employment, 2 several, 3 and
// 4 the same with increased costs; 0 for other kinds and years.
Currency EmployeeCostLimit(int kind, int year);

// The yearly limit of payments to an IKZE (individual retirement security
// account) in 2014: 4 495,20 zł.
inline Currency LimitIKZE2014() { return Currency::fromGrosz(449520); }

// Cut toward zero to full 10 groszy (12.349 gives 12.30, 12.3996 gives
// 12.30: never more than the amount itself).
Currency TruncTo10Grosz(Currency zl);
// A floating złoty amount rounded to the grosz, half away from zero.
Currency RoundToGrosz(long double zl);

// 30 April 2015, or 31 January 2015 for a PIT-28 ("P28_18"); a deadline on
// a weekend moves to the Monday after.
QDate FilingDeadline(const QString& projectSymbol);
bool IsBeforeFilingDeadline(const QString& projectSymbol, QDate today);

// Names, purposes and the weighted draw of the organisations of one list
// (every organisation that the empty filter shows).
class TOPPPools {
public:
    explicit TOPPPools(const TSpisOPP& spis);
    QString NameByKRS(const QString& krs) const;
    QString KRSByName(const QString& name) const;
    QString PurposeByKRS(const QString& krs) const;
    // An organisation's chance is its shares over all shares; empty when
    // the list is empty.
    QString Draw(const TRandomIndex& random) const;
    const QStringList& Pool() const { return m_pool; }

private:
    QList<QPair<QString, QString>> m_names;    // KRS, name
    QList<QPair<QString, QString>> m_purposes; // KRS, purpose
    QStringList m_pool;
};

// The program's pools, built once on first use from the program's list;
// an unreadable list gives empty pools.
const TOPPPools& OPPPools();

QString DrawOPPFromPool(const TRandomIndex& random = DefaultRandomIndex());
// Draws RecommendedOPPKRS once unless drawing is switched off or it is set.
void DrawSuggestedOPP(const TRandomIndex& random = DefaultRandomIndex());
QString OPPNameByKRS(const QString& krs);
QString OPPKRSByName(const QString& name);
QString OPPPurposeByKRS(const QString& krs);

} // namespace orv
