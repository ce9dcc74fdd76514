/*
 * Scales layout coordinates to device pixels and back by one integer ratio per axis, and to
 * millimetres, inches or pixels as floating values. The pixel conversions rest on MulDiv, with
 * multiplier and divisor swapped for the way back. The scaler owns a units object that holds its
 * own copy of the active ratio, so a factor change must go through SetFactor to reach it. A failed
 * conversion gives -1, which a valid input can also produce.
 */
#include "formmodel/layout/scaler.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace orv {

namespace {
// A floating result as an integer; -1 (like MulDiv) when it has none.
int toInt(double v) {
    // The range is tested first because casting a double that does not fit an int is undefined.
    if (!std::isfinite(v) || v < double(INT_MIN) || v > double(INT_MAX))
        return -1;
    return int(v);
}
} // namespace

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const int64_t p = int64_t(a) * b;
    int64_t q = p / c;
    const int64_t r = p % c;
    // The quotient was cut toward zero, so a remainder of at least half the divisor moves it one
    // step outward. The direction comes from the signs of p and c, as q may be 0: for -1 * 1 / 2,
    // q is 0 and r is -1, which gives -1.
    if (2 * std::llabs(r) >= std::llabs(int64_t(c)))
        q += (p < 0) == (c < 0) ? 1 : -1;
    if (q < INT_MIN || q > INT_MAX)
        return -1;
    return int(q);
}

void TUnitsManager::SetActiveUnit(TUnit unit) {
    m_unit = unit;
    switch (unit) {
    case u_Metrics:
        m_nominatorX = m_nominatorY = 1;
        m_denominatorX = m_denominatorY = 1000;
        break;
    case u_Inch:
        m_nominatorX = m_nominatorY = 1;
        m_denominatorX = m_denominatorY = 2540;
        break;
    case u_Pixels:
        // The ratio is copied, not looked up later. Without a scaler the previous unit's ratio
        // stays.
        if (m_scaler) {
            m_nominatorX = m_scaler->NominatorX();
            m_denominatorX = m_scaler->DenominatorX();
            m_nominatorY = m_scaler->NominatorY();
            m_denominatorY = m_scaler->DenominatorY();
        }
        break;
    }
}

QString TUnitsManager::GetUnitSymbol(int i) {
    switch (i) {
    case u_Metrics: return QStringLiteral("mm");
    case u_Inch: return QStringLiteral("cal");
    case u_Pixels: return QStringLiteral("pix.");
    default: return {};
    }
}

int TUnitsManager::GetUnitDec(int i) { return i == u_Metrics || i == u_Inch ? 2 : 0; }

TPointUnit TUnitsManager::LogToUnit(int xLog, int yLog) const {
    return {double(xLog) * m_nominatorX / m_denominatorX, double(yLog) * m_nominatorY / m_denominatorY};
}

// A zero nominator divides to infinity or NaN, which toInt turns into -1.
QPoint TUnitsManager::UnitToLog(double xUnit, double yUnit) const {
    return QPoint(toInt(std::nearbyint(xUnit * m_denominatorX / m_nominatorX)),
                  toInt(std::nearbyint(yUnit * m_denominatorY / m_nominatorY)));
}

TScaler::TScaler(int nominatorX, int denominatorX, int nominatorY, int denominatorY)
    : m_units(std::make_unique<TUnitsManager>(this)) {
    // SetFactor refreshes m_units, so that object is made in the initialiser list, before the
    // first call.
    SetFactor(1, nominatorX);
    SetFactor(2, denominatorX);
    SetFactor(3, nominatorY);
    SetFactor(4, denominatorY);
    StoreOrg();
}

void TScaler::Assign(const TScaler& other) {
    for (int i = 1; i <= 4; ++i)
        SetFactor(i, other.m_factors[i - 1]);
}

void TScaler::SetFactor(int index, int value) {
    if (index < 1 || index > 4)
        return;
    m_factors[index - 1] = value;
    m_units->Update();
}

void TScaler::StoreOrg() {
    OrgNominatorX = m_factors[0];
    OrgDenominatorX = m_factors[1];
    OrgNominatorY = m_factors[2];
    OrgDenominatorY = m_factors[3];
}

int TScaler::yToPix(int y, bool asp) const {
    const int v = MulDiv(y, m_factors[2], m_factors[3]);
    // An aspect of 0 means none. With 1.5, a scaled 5 becomes 7.5 and is cut to 7.
    return asp && m_aspectY != 0 ? toInt(std::trunc(m_aspectY * v)) : v;
}

int TScaler::yToLog(int y, bool asp) const {
    const int v = MulDiv(y, m_factors[3], m_factors[2]);
    return asp && m_aspectY != 0 ? toInt(std::nearbyint(v / m_aspectY)) : v;
}

int TScaler::LogToPix(int value, bool horz, bool asp) const { return horz ? xToPix(value) : yToPix(value, asp); }

QPoint TScaler::LogToPix(QPoint p, bool asp) const { return QPoint(xToPix(p.x()), yToPix(p.y(), asp)); }

QSize TScaler::LogToPix(QSize s, bool asp) const { return QSize(xToPix(s.width()), yToPix(s.height(), asp)); }

QRect TScaler::LogToPix(QRect r, bool asp) const {
    QRect out;
    out.setCoords(xToPix(r.left()), yToPix(r.top(), asp), xToPix(r.right()), yToPix(r.bottom(), asp));
    return out;
}

int TScaler::PixToLog(int value, bool horz, bool asp) const { return horz ? xToLog(value) : yToLog(value, asp); }

QPoint TScaler::PixToLog(QPoint p, bool asp) const { return QPoint(xToLog(p.x()), yToLog(p.y(), asp)); }

QSize TScaler::PixToLog(QSize s, bool asp) const { return QSize(xToLog(s.width()), yToLog(s.height(), asp)); }

QRect TScaler::PixToLog(QRect r, bool asp) const {
    QRect out;
    out.setCoords(xToLog(r.left()), yToLog(r.top(), asp), xToLog(r.right()), yToLog(r.bottom(), asp));
    return out;
}

} // namespace orv
