// The cost and method rules of the editor frames.
#include "annexes/frames/costframes.h"

namespace orv {

TKosztySP WczytajKosztySP(const TSlotyKosztowSP& sloty) {
    TKosztySP k;
    for (int i = 0; i < 4; ++i)
        if (!sloty[i].isEmpty()) {
            k.kwota = sloty[i];
            // The index carries both squares: odd slots mean several employments, slots from 2 up
            // mean commuting, so slot 3 means both.
            k.wiele = i == 1 || i == 3;
            k.dojazd = i >= 2;
        }
    k.bilety = sloty[4];
    // With only slots 0 and 4 filled, this turns commuting on, and the next save moves the amount
    // to slot 2.
    if (!k.bilety.isEmpty())
        k.dojazd = true;
    k.bezLimitu = sloty[5];
    return k;
}

TSlotyKosztowSP RozdzielKosztySP(const TKosztySP& k, const TSlotyKosztowSP& dotad, bool bezLimituWRamce) {
    TSlotyKosztowSP s;
    // Inverse of the reading above: commuting with several employments gives 2 + 1, slot 3.
    s[(k.dojazd ? 2 : 0) + (k.wiele ? 1 : 0)] = k.kwota;
    s[4] = k.dojazd ? k.bilety : QString();
    s[5] = bezLimituWRamce ? k.bezLimitu : dotad[5];
    return s;
}

TKosztyDO WczytajKosztyDO(const TSlotyKosztowDO& sloty) {
    TKosztyDO k;
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 2; ++i)
            if (!sloty[2 * r + i].isEmpty()) {
                // Row r owns slots 2r and 2r + 1; if both are filled, the second wins. Slot 3 is
                // row 1 with several.
                k.kwota[r] = sloty[2 * r + i];
                k.wiele[r] = i == 1;
            }
    k.bezLimitu = sloty[6];
    return k;
}

TSlotyKosztowDO RozdzielKosztyDO(const TKosztyDO& k) {
    TSlotyKosztowDO s;
    for (int r = 0; r < 3; ++r)
        s[2 * r + (k.wiele[r] ? 1 : 0)] = k.kwota[r];
    s[6] = k.bezLimitu;
    return s;
}

bool SposobZPITZG(const QString& kod, bool domyslnieZPITZG) {
    if (kod == QStringLiteral("2"))
        return true;
    if (kod == QStringLiteral("1"))
        return false;
    // An unknown code is treated like an empty one.
    return domyslnieZPITZG;
}

QString KodSposobu(bool zPITZG, bool samodzielnie, const QString& dotad) {
    // Checked first, so the typed amount wins if both flags are set.
    if (samodzielnie)
        return QStringLiteral("1");
    if (zPITZG)
        return QStringLiteral("2");
    return dotad;
}

} // namespace orv
