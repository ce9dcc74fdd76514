#pragma once
// Where a window's position, size and state are kept: under the parameters
// store's root key ("Software\ORVPI\ZEZNIK2014NG"), in the window's own
// section ("OpenForm\", "MainForm\" ...), as plain values of the store.
#include <QRect>
#include <QString>

namespace orv {

class TApliParams;

struct TPlacement {
    QRect geometry;
    bool maximized = false;
    bool valid = false;
};

enum TPlacementOption { fpState = 1, fpPosition = 2, fpActiveControl = 4 };

class TFormPlacementStore {
public:
    TFormPlacementStore(TApliParams& params, const QString& section, int options = fpState | fpPosition);
    TPlacement Load() const;
    void Save(const TPlacement& placement) const;
    // A stored property of the window (the browser's list height ...).
    int ReadInt(const QString& name, int def) const;
    void WriteInt(const QString& name, int value) const;
    QString Section() const { return m_section; }

private:
    TApliParams& m_params;
    QString m_section;
    int m_options;
};

} // namespace orv
