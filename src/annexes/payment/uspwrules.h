#pragma once
// The rules of the payment order to a tax office as pure functions: the
// sub-account of a payment symbol, the office account completed with it,
// the check of the period box, the amount in words, the payer's name and
// address, and the splitting of texts over the order's 27-character lines.
#include "foundation/money/currency.h"

#include <QString>

namespace orv::uspw {

constexpr int kLinia = 27; // characters of one line of the order

// The sub-account code of a payment symbol ("PIT-37" → "3000000" for an
// NRB account, "-3" for an old-style one); empty for a symbol of no group.
QString SubaccountCode(const QString& symbol, bool nrb);
// The office account completed with the code of the symbol: an NRB gets
// the code and new check digits; unchanged when the symbol has no code.
QString WithSubaccount(const QString& account, const QString& symbol, bool nrb);
// An office account as the directory holds it (17 digits without the
// sub-account, or a whole 26-digit NRB) completed for the symbol; the
// old-style account as WithSubaccount; empty stays empty.
QString OfficeAccountFor(const QString& directoryAccount, const QString& symbol);
// Digits only.
QString Digits(const QString& text);

// The message on a typed period (box 11), empty when it is sound.
QString CheckPeriod(const QString& period);

// The amount in words of a cash payment: abbreviated (three letters a
// character: "jed*dwa*trz*zł*czt*pię*gr") or in full ("sto dwadzieścia
// trzy45/100").
QString KwotaSlownieUSP(Currency amount, int typKwotySlownie);

// The payer's name and address in one line, from the return's boxes.
struct TDaneWplacajacego {
    QString nazwisko, imie, ulica, nrDomu, nrLokalu, miejscowosc, kod, poczta, kraj;
};
QString NazwaIAdres(const TDaneWplacajacego& d);

// A name over two lines of 27 characters: with the second line filled
// each line stays while both fit, else both are empty; with the second
// line empty the first is upper-cased and broken at a blank, and a text of
// 55 characters or more leaves both empty (the overflow boxes print it).
struct TDwieLinie {
    QString pierwsza, druga;
};
TDwieLinie NaDwieLinie(const QString& pierwsza, const QString& druga);
// The overflow boxes printed over the two lines when they do not fit: the
// two lines as typed when either is too long, or a long single text in two
// halves; empty otherwise.
TDwieLinie NadmiarDwochLinii(const QString& pierwsza, const QString& druga);

} // namespace orv::uspw
