#pragma once
// The rules of the cost and foreign-income editor frames without their
// widgets: which numbered sub-box receives a typed cost, what a frame
// shows when it opens again, and the method codes of the frames that
// choose between an amount from PIT/ZG and a typed one. The frames
// themselves come with the special-box frame base.
#include <QString>

#include <array>

namespace orv {

// Employment costs: slots 0-3 are the flat-rate kinds (one employment,
// several, one with commuting, several with commuting), 4 the tickets,
// 5 the costs without a limit.
using TSlotyKosztowSP = std::array<QString, 6>;

struct TKosztySP {
    QString kwota;      // the amount of the flat-rate kind
    bool wiele = false; // several employments
    bool dojazd = false;
    QString bilety;     // kept only with commuting
    QString bezLimitu;
};

// What the frame shows: the last filled flat-rate slot wins; tickets mean
// commuting.
TKosztySP WczytajKosztySP(const TSlotyKosztowSP& sloty);
// The slots after a save: the amount to the one slot chosen by the two
// squares, the other flat-rate slots empty. A frame without an edit for
// the costs without a limit (`bezLimituWRamce` false, the PIT/ZG box 8
// frame) keeps what was typed there on the form.
TSlotyKosztowSP RozdzielKosztySP(const TKosztySP& k, const TSlotyKosztowSP& dotad, bool bezLimituWRamce);

// Activity performed personally: per row (art. 13 pkt 5, 7, 9) the "one"
// and the "several" slot, then the costs without a limit.
using TSlotyKosztowDO = std::array<QString, 7>;
struct TKosztyDO {
    std::array<QString, 3> kwota;
    std::array<bool, 3> wiele{};
    QString bezLimitu;
};
TKosztyDO WczytajKosztyDO(const TSlotyKosztowDO& sloty);
TSlotyKosztowDO RozdzielKosztyDO(const TKosztyDO& k);

// Method codes: "1" an amount typed by the user, "2" computed from PIT/ZG.
// An empty code means the frame's default.
bool SposobZPITZG(const QString& kod, bool domyslnieZPITZG);
// Neither option checked: the code stays as it was.
QString KodSposobu(bool zPITZG, bool samodzielnie, const QString& dotad);

} // namespace orv
