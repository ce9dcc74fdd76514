#pragma once
// The accounting-office product's clients, employees and saved forms as
// the pickers list them, and the picks they hand to the imports.
#include <QString>
#include <QStringList>

#include <vector>

namespace orv {

// Result of the taxpayer/employee pick.
struct TResultWyborPodatLubPrac {
    QString Caption, PodatPath, SubFolder;
    QStringList DataList;
    QString IdPrac, IdWariant, NameWariant;
    int Index1 = -1, Index2 = -1;
    void Clear() { *this = TResultWyborPodatLubPrac(); }
};

// Result of the taxpayer/form pick; Clear keeps the form fields.
struct TResultWyborFormularzaKT {
    QString Caption, PodatPath, SubFolder;
    QStringList DataList;
    int Index1 = -1, Index2 = -1;
    QString FormulCaption, SymbolFormul, IdFormul, FormulPath;
    void Clear()
    {
        Caption.clear();
        PodatPath.clear();
        SubFolder.clear();
        DataList.clear();
        Index1 = Index2 = -1;
    }
};

struct TPickEntry {
    QString Key;       // client folder name, employee id, or year + form id
    QString Text;      // shown
    QString Candidate; // searched
    QString Symbol;    // the form symbol (forms only)
};

// Clients of sPodat.ini [nazwy], sorted: "0012. Kowalski, Jan". With
// emptyMeansProductData, an empty list holds the product's own folder.
std::vector<TPickEntry> AccountingClients(const QString& dataDir, bool emptyMeansProductData = false);
// Employees of a client ([nazwy] of sPra.dta).
std::vector<TPickEntry> AccountingEmployees(const QString& dataDir, const QString& client);
// Saved forms of a client for the year, for each offered symbol in order.
std::vector<TPickEntry> AccountingForms(const QString& dataDir, const QString& client, int year,
                                        const QStringList& symbols);
// The search of the pickers: blanks, quotes, commas, full stops, slashes
// and back-quotes are removed from the candidate only.
bool PickSearchMatches(const QString& candidate, const QString& search);

// "key=value" of a picked line: dates (keys beginning "data") as day
// numbers, keys renamed to the program's link names.
QString FormatPickedValue(const QString& key, const QString& value);
// Lines of a confirmed pick: the client's data variant, or an employee.
QStringList PickedLines(const QString& dataDir, const QString& client, const QString& idPrac, const QString& idWariant);
// The pick's lines into the shared list under the prefix ("1_" / "2_"):
// the prefix's old lines go, "nip=" becomes "NIP_PESEL=".
void ApplyPick(QStringList& picked, const QStringList& dataList, const QString& prefix);

// The client's data variants ([warianty] of danest.dta): id "=" name.
QStringList AccountingVariants(const QString& dataDir, const QString& client);
// The taxpayer/employee pick confirmed: an employee's lines when idPrac is
// set, else the variant's (none without idWariant).
void FillTaxpayerPick(TResultWyborPodatLubPrac& r, const QString& dataDir, const QString& client,
                      const QString& clientText, const QString& idPrac, const QString& employeeName,
                      const QString& idWariant, const QString& nameWariant);

// The form pick confirmed: paths and ids filled from the chosen entry.
void ConfirmFormPick(TResultWyborFormularzaKT& r, const QString& dataDir, const QString& client,
                     const TPickEntry& form);

} // namespace orv
