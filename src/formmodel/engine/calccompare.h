#pragma once
// Comparisons and stores shared by the writes by symbol and the result
// setters of the calculator: what counts as a difference from what the
// module gave, the fixed comparison messages and how a zero is written.
#include "formmodel/boxes/formulfield.h"

namespace orv::calcdetail {

// The text variantText gives; a text value (most boxes hold one) is
// handed back shared, without the variant's conversion.
inline QString valueText(const QVariant& v) {
    if (v.data_ptr().typeId() == QMetaType::QString) // typeId() without the library call
        return *static_cast<const QString*>(v.constData());
    return variantText(v);
}
// A box's ValueText, the same way.
inline QString valueText(const TFormulField* f) { return valueText(f->Value()); }

inline const QString kNoCompCurr = QStringLiteral("Zawartość pola jest niezgodna z obliczoną kwotą!");
inline const QString kNoCompFloat = QStringLiteral("Zawartość pola jest niezgodna z obliczoną wartością!");
inline const QString kNoCompNumber = QStringLiteral("Zawartość pola jest niezgodna z obliczonym numerem!");
inline const QString kNoCompDate = QStringLiteral("Zawartość pola jest niezgodna z obliczoną datą!");
inline const QString kNoCompText = QStringLiteral("Zawartość pola jest niezgodna z wygenerowanym tekstem!");
inline const QString kNoCompNoMark = QStringLiteral("Brak zaznaczenia!");
inline const QString kNoCompNeedless = QStringLiteral("Niepotrzebne zaznaczenie!");
inline const QString kNoCompBits = QStringLiteral("Zaznaczenie jest niezgodne z obliczonym zaznaczeniem!");

inline bool currDiffers(TFormulField* f, Currency value) {
    const Currency held = f->AsCurrency();
    if (held == value)
        return false;
    Currency rounded = value;
    return !f->RoundCurrency(rounded) || held != rounded;
}

inline bool floatDiffers(TFormulField* f, long double value) {
    const long double held = f->AsFloat();
    if (held == value)
        return false;
    long double rounded = value;
    return !f->RoundFloat(rounded) || held != rounded;
}

inline const QString* bitsDifference(TFormulField* f, const TBits& bits) {
    const TBits held = f->AsBits();
    if (held == bits)
        return nullptr;
    if (held.none())
        return &kNoCompNoMark;
    if (bits.none())
        return &kNoCompNeedless;
    return &kNoCompBits;
}

// Writes an amount as a result or a value: zero empty with noNull, else "0,00".
inline void storeCurr(TFormulField* f, Currency value, bool noNull) {
    if (value.isZero()) {
        f->SetFormula(QString());
        f->SetValue(noNull ? QString() : f->CurrencyToText(Currency()));
    } else {
        f->SetAsCurrency(value);
    }
}

inline void storeFloat(TFormulField* f, long double value, bool noNull) {
    if (value == 0) {
        f->SetFormula(QString());
        f->SetValue(noNull ? QString() : f->FloatToText(0));
    } else {
        f->SetAsFloat(value);
    }
}

inline void storeNumber(TFormulField* f, int value, bool noNull) {
    if (value == 0) {
        f->SetFormula(QString());
        f->SetValue(noNull ? QString() : QStringLiteral("0"));
    } else {
        f->SetAsNumber(value);
    }
}

} // namespace orv::calcdetail
