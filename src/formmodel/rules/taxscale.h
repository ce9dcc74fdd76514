#pragma once
// The income tax by the progressive scale, computed in one place. The tax
// manager holds the scale of each supported tax year as "<name>=<value>"
// lines: "doKwoty_<i>_<year>" (upper bound of bracket i, 0 with a rate for
// the open top bracket), "kwota_<i>_<year>" (fixed amount of bracket i) and
// "proc_<i>_<year>" (rate in per cent). The scale is built in and never
// changes, so one manager serves every thread.
//
// The tax is a floating value in złoty, not rounded; the caller rounds it
// by the rule of its box.
#include "foundation/money/currency.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace orv {

// Status of a scale calculation.
constexpr int kTaxScaleApplied = 0;
constexpr int kTaxScaleNoYear = 1;    // no scale for the year: tax 0
constexpr int kTaxScaleEmptyList = 2; // no scale at all: tax 0

class TTaxManager {
public:
    TTaxManager();
    // A manager over a scale given as "<name>=<value>" lines.
    explicit TTaxManager(QStringList taxList);

    long double PITTax(Currency income, uint16_t year, int& status) const;

    const QStringList& TaxList() const { return m_taxList; }
    // The scale as handed out to callers: each line ended by CR LF.
    QString ScaleText() const;

private:
    long double value(const QString& name) const;

    QStringList m_taxList;
    QHash<QString, QString> m_values;
};

// The program-wide manager, made on first use.
const TTaxManager& EnsureTaxManager();

// Tax of the income by the scale of the year; the status is written to
// *status when given and kept as the last status of this thread.
long double TaxByScale(uint16_t year, Currency income, int* status = nullptr);
// The status of this thread's last TaxByScale call (0 before any).
int LastTaxByScaleStatus();

// 0 when |a - b| < 1e-7 złoty, -1 when a < b, else 1.
int CompareCurrencyAmounts(Currency a, Currency b);

} // namespace orv
