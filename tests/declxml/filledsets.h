/*
 * Supplies returns as plain data and turns one of them into a calculated ReturnSet. The builder
 * functions return a FilledSet by value, most of them laying their own boxes on top of a shared
 * identity list. Fill then creates the return, attaches the annexes, types the boxes in list order
 * and calculates. The return is registered under its own symbol, so a test fetches it with
 * set.Doc(symbol). The amounts expected by the preview tests are worked out from the numbers typed
 * here, so changing an input means changing those expectations too.
 */
#pragma once
// Filled sets of the returns beside PIT-37, each with its annexes and the
// boxes typed into them: the input of the declaration and preview tests.
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "returnset.h"

#include <utility>
#include <vector>

namespace orv::test {

// Holds bare pointers and owns nothing. The builders fill it from string literals, which live as
// long as the program, so copies of a set stay valid.
struct Typed {
    const char* doc; // alias; "" is the return
    const char* box;
    // UTF-8, written the way a filer types it: a decimal comma as in 270,40 and dates with the day
    // first as in 31-12-2014.
    const char* text;
};

struct FilledSet {
    const char* symbol;
    // The alias is what Typed::doc refers to, so it must differ between annexes of one set, while
    // the project symbol may repeat, as PITZG_5 does for two annexes.
    std::vector<std::pair<const char*, const char*>> annexes; // alias, project symbol
    std::vector<Typed> typed;
    // The correction's justification, kept as the send window keeps it.
    const char* justification = nullptr;
};

// Identification of a single filer on the flat-rate returns (boxes 5-19).
inline std::vector<Typed> FlatIdentity(std::vector<Typed> more) {
    std::vector<Typed> t = {{"", "1", "70020112342"}, {"", "5", "URZĄD SKARBOWY W BOLESŁAWCU"}, {"", "6", "01"},
                            {"", "7", "NOWAK"}, {"", "8", "EWA"}, {"", "9", "01-02-1970"}, {"", "10", "POLSKA"},
                            {"", "11", "DOLNOŚLĄSKIE"}, {"", "12", "BOLESŁAWIECKI"}, {"", "13", "BOLESŁAWIEC"},
                            {"", "15", "7"}, {"", "17", "BOLESŁAWIEC"}, {"", "18", "59-700"}, {"", "19", "BOLESŁAWIEC"}};
    // The caller's boxes come after the identity, so a box named in both is typed twice and the
    // caller's text is typed last. The markup test of the previews relies on this to replace NOWAK
    // in box 7.
    t.insert(t.end(), more.begin(), more.end());
    return t;
}

// NIP-only returns without an address (PIT-36L, PIT-16A).
inline std::vector<Typed> NipIdentity(std::vector<Typed> more) {
    // The identity stops at box 9 because these forms use the next numbers for amounts: box 10 is
    // 270,40 in the P16A_8 set, where the flat-rate list has POLSKA.
    std::vector<Typed> t = {{"", "1", "5260001246"}, {"", "5", "URZĄD SKARBOWY W BOLESŁAWCU"}, {"", "6", "01"},
                            {"", "7", "NOWAK"}, {"", "8", "EWA"}, {"", "9", "01-02-1970"}};
    t.insert(t.end(), more.begin(), more.end());
    return t;
}

// The return gives 20000 - 15000 = 5000 and the annexes add 10000 - 6000 and 5000 - 1000, so the
// preview expects 13 000,00 in box 26 and 19% of it, 2 470,00, in box 31. The aliases jump from Z1
// to Z3, yet the page numbers the annexes NR 1 and NR 2.
inline FilledSet Pit38WithTwoPitzg() {
    return {"PIT38_10",
            {{"PITZG38_Z1", "PITZG_5"}, {"PITZG38_Z3", "PITZG_5"}},
            FlatIdentity({{"", "20", "20000"}, {"", "21", "15000"}, {"", "30", "19"},
                   {"PITZG38_Z1", "6", "NIEMCY"}, {"PITZG38_Z1", "131", "10000"}, {"PITZG38_Z1", "231", "6000"},
                   {"PITZG38_Z1", "32", "500"}, {"PITZG38_Z3", "6", "CZECHY"}, {"PITZG38_Z3", "131", "5000"},
                   {"PITZG38_Z3", "231", "1000"}, {"PITZG38_Z3", "32", "300"}})};
}

// The return has no amounts of its own: 100000 - 60000 = 40000 comes from the annex, 19% of that
// is 7600, and the 5000 typed in the annex leaves the 2 600,00 expected in box 36.
inline FilledSet Pit39SoldAbroad() {
    return {"PIT39_6",
            {{"PITZG39_Z2", "PITZG_5"}},
            FlatIdentity({{"PITZG39_Z2", "6", "NIEMCY"}, {"PITZG39_Z2", "133", "100000"}, {"PITZG39_Z2", "233", "60000"},
                   {"PITZG39_Z2", "34", "5000"}})};
}

inline FilledSet P16aByMonth() {
    return {"P16A_8",
            {},
            NipIdentity({{"", "10", "270,40"}, {"", "11", "232,85"}, {"", "32", "270,40"}, {"", "33", "232,85"}})};
}

// 150000 - 60000 - 11000 = 79000, taxed at 19% gives 15010, and taking off 2794,20 leaves the 12
// 215,80 the preview expects in box 43.
inline FilledSet P36lFlatTax() {
    return {"P36L_10",
            {},
            NipIdentity({{"", "313", "150000"}, {"", "414", "60000"}, {"", "324", "11000"}, {"", "340", "2794,20"},
                  {"", "17", "12000"}, {"", "48", "12000"}})};
}

// The five annex amounts add up to 100000, which the preview expects in box 26 of the return.
inline FilledSet Pit28WithPit28a() {
    return {"P28_18",
            {{"PIT28A_Z1", "P28A_15"}},
            FlatIdentity({{"", "108", "0001"}, {"", "109", "4000"}, {"", "163", "5000"}, {"", "199", "2794,20"},
                   {"PIT28A_Z1", "208", "40000"}, {"PIT28A_Z1", "209", "20000"}, {"PIT28A_Z1", "210", "30000"},
                   {"PIT28A_Z1", "212", "6000"}, {"PIT28A_Z1", "213", "4000"}})};
}

// The first PIT28B annex tests shares: 25,5% of 40000 is 10200 and 50% of 8000 is 4000, expected
// in its printed boxes 24 and 52. The second has a share of 100, so the two must not be mixed up.
inline FilledSet Pit28WithTwoPit28b() {
    return {"P28_18",
            {{"PIT28A_Z1", "P28A_15"}, {"PIT28B_Z1", "P28B_13"}, {"PIT28B_Z2", "P28B_13"}},
            FlatIdentity({{"", "108", "0001"}, {"PIT28A_Z1", "208", "20000"}, {"PIT28B_Z1", "9", "25,5"},
                   {"PIT28B_Z1", "211", "40000"}, {"PIT28B_Z1", "38", "50"}, {"PIT28B_Z1", "244", "8000"},
                   {"PIT28B_Z2", "9", "100"}, {"PIT28B_Z2", "213", "6000"}})};
}

// Spells out its identity because the numbering differs: the office is in box 4 and the surname in
// box 5, where FlatIdentity puts the office.
inline FilledSet Zap3AddressAbroad() {
    return {"ZAP3_3",
            {},
            {{"", "1", "44051401359"}, {"", "4", "URZĄD SKARBOWY W BOLESŁAWCU"}, {"", "5", "NOWAK"}, {"", "6", "EWA"},
      {"", "7", "NIEMCY"}, {"", "14", "BERLIN"}, {"", "32", "NIEMCY"}, {"", "33", "DEUTSCHE BANK"},
      {"", "35", "DE89370400440532013000"}}};
}

// The PITB annex carries a 50% share, so 200000 is expected as 100 000,00 in its box 25, and half
// of 200000 - 120000 gives the 40 000,00 in box 90 of the return.
inline FilledSet Pit36JointWithPitb() {
    return {"PIT36_20",
            {{"PITB_Z1", "PITB_13"}},
            {{"", "1", "5260001246"}, {"", "2", "80010112345"}, {"", "6", "001"}, {"", "9", "URZĄD SKARBOWY W BOLESŁAWCU"},
      {"", "10", "01"}, {"", "11", "KOWALSKI"}, {"", "12", "JAN"}, {"", "13", "01-02-1970"}, {"", "15", "DOLNOŚLĄSKIE"},
      {"", "16", "BOLESŁAWIECKI"}, {"", "17", "BOLESŁAWIEC"}, {"", "19", "1"}, {"", "21", "BOLESŁAWIEC"},
      {"", "22", "59-700"}, {"", "23", "BOLESŁAWIEC"}, {"", "24", "KOWALSKA"}, {"", "25", "ANNA"},
      {"", "26", "01-01-1980"}, {"", "28", "DOLNOŚLĄSKIE"}, {"", "29", "BOLESŁAWIECKI"}, {"", "30", "BOLESŁAWIEC"},
      {"", "32", "1"}, {"", "34", "BOLESŁAWIEC"}, {"", "35", "59-700"}, {"", "36", "BOLESŁAWIEC"},
      {"PITB_Z1", "19", "SPÓŁKA JAWNA TEST"}, {"PITB_Z1", "20", "50"}, {"PITB_Z1", "24", "200000"},
      {"PITB_Z1", "26", "120000"}, {"", "357", "3000"}, {"", "345", "8000"}, {"", "432", "2500"}, {"", "590", "40000"},
      {"", "491", "1335"}, {"", "94", "3500"}, {"", "196", "6500"}}};
}

// The joint PIT-37 with two PIT/O and a PIT/D.
inline FilledSet Pit37JointWithPitoAndPitd() {
    return {"PIT37_20",
            {{"PITO_Z1", "PITO_20"}, {"PITO_Z2", "PITO_20"}, {"PITD", "PITD_24"}},
            {{"", "1", "5260001246"}, {"", "2", "80010112345"}, {"", "5", "31-12-2014"}, {"", "6", "001"},
             {"", "9", "URZĄD SKARBOWY W BOLESŁAWCU"}, {"", "10", "01"}, {"", "11", "KOWALSKI"}, {"", "12", "JAN"},
             {"", "13", "01-02-1970"}, {"", "14", "POLSKA"}, {"", "15", "DOLNOŚLĄSKIE"}, {"", "16", "BOLESŁAWIECKI"},
             {"", "17", "BOLESŁAWIEC"}, {"", "18", "RYNEK"}, {"", "19", "1"}, {"", "21", "BOLESŁAWIEC"},
             {"", "22", "59-700"}, {"", "23", "BOLESŁAWIEC"}, {"", "24", "KOWALSKA"}, {"", "25", "ANNA"},
             {"", "26", "01-01-1980"}, {"", "27", "POLSKA"}, {"", "28", "DOLNOŚLĄSKIE"}, {"", "29", "BOLESŁAWIECKI"},
             {"", "30", "BOLESŁAWIEC"}, {"", "32", "1"}, {"", "34", "BOLESŁAWIEC"}, {"", "35", "59-700"},
             {"", "36", "BOLESŁAWIEC"}, {"", "37", "40000"}, {"", "41", "4000"}, {"", "68", "10000"}, {"", "72", "1000"},
             {"", "131", "0000037904"}, {"", "132", "71,60"}, {"", "133", "Na leczenie Ąny Ćwik i Nguyễna"},
             {"PITO_Z1", "34", "1000"}, {"PITO_Z2", "34", "500"}, {"PITD", "12", "3000"}, {"PITD", "31", "2000"}}};
}

// The justification of a correction as the send window stores it.
inline constexpr const char* kJustification = "Błąd w kwocie przychodu & kosztów <z PIT-11>";

// A single taxpayer's PIT-37 filed as a correction, its justification typed.
inline FilledSet Pit37Correction() {
    return {"PIT37_20",
            {},
            {{"", "1", "5260001246"}, {"", "5", "31-12-2014"}, {"", "6", "01"}, {"", "9", "URZĄD SKARBOWY W BOLESŁAWCU"},
             {"", "10", "001"}, {"", "11", "KOWALSKI"}, {"", "12", "JAN"}, {"", "13", "01-02-1970"},
             {"", "15", "DOLNOŚLĄSKIE"}, {"", "16", "BOLESŁAWIECKI"}, {"", "17", "BOLESŁAWIEC"}, {"", "19", "1"},
             {"", "21", "BOLESŁAWIEC"}, {"", "22", "59-700"}, {"", "23", "BOLESŁAWIEC"}, {"", "37", "40000"},
             {"", "41", "4000"}},
            kJustification};
}

// The set's return with its annexes, typed and calculated.
inline void Fill(ReturnSet& set, const FilledSet& s) {
    const QString main = QString::fromLatin1(s.symbol);
    // The symbol serves as alias as well. The return must exist before the annexes, which are
    // attached to it by that name.
    set.Return(main, main);
    for (const auto& [alias, symbol] : s.annexes)
        set.Annex(QString::fromLatin1(alias), QString::fromLatin1(symbol), main);
    // Runs after the annexes are attached, since a line may name one by its alias. Only the text
    // is read as UTF-8, because it holds Polish and other letters outside Latin-1; aliases and box
    // names are plain ASCII.
    for (const Typed& t : s.typed)
        set.Type(*t.doc ? QString::fromLatin1(t.doc) : main, QString::fromLatin1(t.box), QString::fromUtf8(t.text));
    // Goes straight to the named field of the return instead of through Type, and is skipped for
    // sets that leave the pointer null.
    if (s.justification)
        set.Doc(main)->GetField(QStringLiteral("ORDZU_P13"), QString(), true, nullptr)->SetValue(QString::fromUtf8(s.justification));
    // Comes last so that the totals see every typed box.
    set.Calculate();
}

} // namespace orv::test
