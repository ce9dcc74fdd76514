#pragma once
// Checks of the Polish identifiers that returns carry: PESEL, NIP, REGON,
// bank account numbers (NRB and IBAN by the mod-97 rule), postcodes and
// e-mail addresses. Pure functions of their text: no messages, no
// exceptions; the callers word the messages themselves.
//
// "Trimmed" below means leading and trailing U+0020 removed (tabs stay).
#include <QDate>
#include <QString>

#include <cstdint>

namespace orv {

// Removes leading and trailing spaces in place.
void TrimSpaces(QString& s);
QString TrimmedSpaces(QString s);
// True when some character is not 0-9 (false for an empty text).
bool HasNonDigit(const QString& s);

bool IsValidPESEL(QString s);
// The birth date a PESEL carries (6 to 11 digits read); an invalid QDate
// when the text is not digits or the date does not exist.
QDate PESELBirthDate(QString s);
// True when s is not a valid PESEL; else whether its birth date is `date`.
bool PESELMatchesBirthDate(const QString& s, QDate date);
// The same with a day number (days since 30-12-1899); the time is dropped.
bool PESELMatchesBirthDate(const QString& s, double dayNumber);

bool IsValidNIP(QString s);
bool IsValidREGON(QString s);

// Account numbers. CheckBankAccount: 0 valid, -1 failed check digits,
// -2 not an account number at all.
constexpr int kAccountValid = 0;
constexpr int kAccountBadCheck = -1;
constexpr int kAccountNotAccount = -2;
int CheckBankAccount(QString s);
// True unless the text is account-shaped and fails the check digits.
bool IsAccountNumberAcceptable(QString s);
// The two check digits that, written in front of a Polish account number,
// make it pass ("PL" assumed), zero-padded to two characters.
QString AccountCheckDigits(const QString& s);

// Building blocks of the mod-97 check.
int Mod97(const QString& digits);
QString LettersToDigits(const QString& s);
QString KeepAccountChars(const QString& s);
int IbanMod97(const QString& s);
// 98 - IbanMod97(Country + "00" + Account); Country "PL" when empty,
// -1 when Country is not two characters long.
int IbanCheckDigits(const QString& country, const QString& account);

// Empty passes; else "NN-NNN", "NN NNN" or five digits.
bool IsValidPostCode(QString s);

// Kind of a tax identifier by its shape (the text is not trimmed).
enum TaxIdKindValue : uint8_t {
    kTaxIdEmpty = 0,
    kTaxIdOther = 1,
    kTaxIdNIP = 2,
    kTaxIdPESEL = 3,
};
uint8_t TaxIdKind(const QString& s);
// "NIP", "PESEL" or empty.
QString TaxIdKindName(const QString& s);

bool IsValidEmail(QString s);

} // namespace orv
