#pragma once
// Conversion between layout units of 0.1 mm and device pixels: two
// rational factors per axis and an optional vertical aspect factor.
//
// Rounding: the factors are applied like the platform's MulDiv (64-bit
// product, nearest, halves away from zero, -1 for a zero divisor or a
// result beyond 32 bits); the aspect factor cuts toward zero on the way to
// pixels and rounds to nearest, ties to even, on the way back.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

namespace orv {

int MulDiv(int a, int b, int c);

enum TUnit { u_Metrics, u_Inch, u_Pixels };

struct TPointUnit {
    double x = 0, y = 0;
};

class TScaler;

// Logical values in millimetres, inches or pixels.
class TUnitsManager {
public:
    explicit TUnitsManager(const TScaler* scaler = nullptr) : m_scaler(scaler) { SetActiveUnit(u_Metrics); }
    TUnit ActiveUnit() const { return m_unit; }
    void SetActiveUnit(TUnit unit);
    void Update() { SetActiveUnit(m_unit); }
    QString Symbol() const { return GetUnitSymbol(m_unit); }
    static QString GetUnitSymbol(int i);
    static int GetUnitDec(int i);
    static constexpr int Count() { return 3; }
    TPointUnit LogToUnit(QPoint p) const { return LogToUnit(p.x(), p.y()); }
    TPointUnit LogToUnit(int xLog, int yLog) const;
    QPoint UnitToLog(TPointUnit p) const { return UnitToLog(p.x, p.y); }
    QPoint UnitToLog(double xUnit, double yUnit) const;

private:
    int m_nominatorX = 1, m_denominatorX = 1, m_nominatorY = 1, m_denominatorY = 1;
    TUnit m_unit = u_Metrics;
    const TScaler* m_scaler; // not owned
};

class TScaler {
public:
    TScaler() : TScaler(1, 1, 1, 1) {}
    TScaler(int nominatorX, int denominatorX, int nominatorY, int denominatorY);
    TScaler(const TScaler&) = delete;
    TScaler& operator=(const TScaler&) = delete;

    // Copies the four factors; saved copies and aspect values stay.
    void Assign(const TScaler& other);

    int NominatorX() const { return m_factors[0]; }
    int DenominatorX() const { return m_factors[1]; }
    int NominatorY() const { return m_factors[2]; }
    int DenominatorY() const { return m_factors[3]; }
    // index 1..4 as NominatorX, DenominatorX, NominatorY, DenominatorY
    void SetFactor(int index, int value);
    void SetNominatorX(int v) { SetFactor(1, v); }
    void SetDenominatorX(int v) { SetFactor(2, v); }
    void SetNominatorY(int v) { SetFactor(3, v); }
    void SetDenominatorY(int v) { SetFactor(4, v); }
    void StoreOrg();

    int OrgNominatorX = 1, OrgDenominatorX = 1, OrgNominatorY = 1, OrgDenominatorY = 1;

    double AspectY() const { return m_aspectY; }
    double AspectX() const { return m_aspectX; }
    int Ax() const { return m_ax; }
    int Ay() const { return m_ay; }
    void SetAspectY(double v) { m_aspectY = v; }
    void SetAspectX(double v) { m_aspectX = v; }
    void SetAx(int v) { m_ax = v; }
    void SetAy(int v) { m_ay = v; }

    TUnit ActiveUnit() const { return m_units->ActiveUnit(); }
    void SetActiveUnit(TUnit unit) { m_units->SetActiveUnit(unit); }
    TUnitsManager& Units() const { return *m_units; }

    int LogToPix(int value, bool horz, bool asp = false) const;
    QPoint LogToPix(QPoint p, bool asp = false) const;
    QSize LogToPix(QSize s, bool asp = false) const;
    QRect LogToPix(QRect r, bool asp = false) const; // converts the corner coordinates
    int PixToLog(int value, bool horz, bool asp = false) const;
    QPoint PixToLog(QPoint p, bool asp = false) const;
    QSize PixToLog(QSize s, bool asp = false) const;
    QRect PixToLog(QRect r, bool asp = false) const;

    TPointUnit LogToUnit(QPoint p) const { return m_units->LogToUnit(p); }
    QPoint UnitToLog(TPointUnit p) const { return m_units->UnitToLog(p); }

private:
    int xToPix(int x) const { return MulDiv(x, m_factors[0], m_factors[1]); }
    int yToPix(int y, bool asp) const;
    int xToLog(int x) const { return MulDiv(x, m_factors[1], m_factors[0]); }
    int yToLog(int y, bool asp) const;

    int m_factors[4] = {1, 1, 1, 1};
    double m_aspectY = 0;
    int m_ay = 0, m_ax = 0;
    double m_aspectX = 0;
    std::unique_ptr<TUnitsManager> m_units;
};

} // namespace orv
