#pragma once
// Import of a data file of the previous edition: identification lines for
// the new set, the housing-relief carry-over and, on request, a new empty
// 2014 document for every form of the old set, linked as the old ones were.
// The dialogs of the other imports derive from this and reuse the mapping.
#include "import/builder/tdoc.h"
#include "import/report/importreport.h"

#include "foundation/money/currency.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace orv {

enum TTypRozliczenia { trNieznany, trPodatnika, trSamotne, trWspolne, trMalzonkow, trSeparacja, trWspolneWdow };

// Housing-relief amounts to carry over to PIT/D; index 0 taxpayer, 1 spouse.
struct TRKwoty {
    std::array<Currency, 2> P28_Wydatki{}, P28_Ulgi{}, P36_Wydatki{}, P36_Ulgi{}, P37_Wydatki{}, P37_Ulgi{};
    Currency Suma;
    Currency Wydatki() const;
    Currency Ulgi() const;
};

namespace importdata {
// Box lines "number=value" of one form block (not the model's list of open
// documents of the same name).
class TFormulDataList : public QStringList {
public:
    TFormulDataList() = default;
    explicit TFormulDataList(const QStringList& lines) : QStringList(lines) {}
    // The first comma-text item of the box's value: "4500.00, dt=2" gives
    // 4500.00, a quoted text keeps its blanks.
    QString GetValues(const QString& key) const;
};
} // namespace importdata

// The value of the first "key=value" line of the key (compared without
// case); def when there is none.
QString LineValue(const QStringList& lines, const QString& key, const QString& def = {});

// The items of a comma text: separated by commas or blanks outside double
// quotes, quotes removed.
QStringList CommaTextItems(const QString& text);

// The box lines of a form kept by the accounting-office product or the
// ledger: keys "P" + number become "number=\"value\"".
importdata::TFormulDataList SavedFormBoxes(const QStringList& iniLines);

// The message for an import whose source could not be read: why, and that
// the open set is as it was.
QString ImportReadFailure(const QString& why);

// An amount of an outside file: blanks removed, "," or "." as the point.
Currency ReadImportAmount(const QString& text);

class TImport2013 {
public:
    virtual ~TImport2013() = default;

    // The settlement type of the set open in the window.
    TTypRozliczenia TypRozliczenia = trNieznany;
    // Make a new, analogous 2014 set.
    bool NewFormul = false;
    QString DanePath;

    QStringList LinkSymbolData;
    std::unique_ptr<TSetDocs> Docs;
    std::array<int, 2> nrPITB{0, 0};
    TRKwoty RKwoty;
    // The housing amounts went into the new set's PIT/D (PlaceHousing); the
    // window then places them nowhere else.
    bool HousingPlaced = false;
    TTypRozliczenia SposRozlicz = trNieznany;
    TImportReport Report;

    // Reads DanePath; false when there is nothing to read or the file holds
    // no form (Refusal says so). Errors of the container reader propagate.
    virtual bool CzytajDane2013();
    // CzytajDane2013 with every failure of a reader (a damaged, oversized or
    // unreadable file) turned into Refusal and false; the results are then
    // empty, so nothing of a half-read source reaches the set.
    bool ReadSource();
    // Why the source was not read (Polish, for a message); empty after a read.
    QString Refusal;
    // Whether DanePath can be read as a previous-year data file: a Polish
    // message when it cannot (too large, not a data file, no form in it).
    QString CheckDataFile() const;
    virtual void ImportujFormularz(const importdata::TFormulDataList& lines, const QString& symbol, const QString& alias);

    // A new document linked both ways to the documents of the set under
    // the given aliases, wherever they stand in the set.
    TDoc* DodajDoc(const QString& symbol, const QString& alias, const QStringList& mainAliases);
    TDoc* DocByAlias(const QString& alias) const;

    // The housing amounts into the set's PIT/D (made when the set has main
    // forms but no PIT/D), or the report says what could not be placed.
    void PlaceHousing();

protected:
    bool isJoint() const { return SposRozlicz == trWspolne || SposRozlicz == trWspolneWdow; }
    void addLink(const importdata::TFormulDataList& lines, int box, const QString& key);
    void setBox6(TDoc* d) const;
    bool m_mapped = false;

private:
    void attachments(const importdata::TFormulDataList& l, const QString& a);
    void mainForms(const importdata::TFormulDataList& l, const QString& a);
    void housing(const importdata::TFormulDataList& l, const QString& a);
    void firstChain(const QString& s, const QString& a);
    void secondChain(const QString& s, const QString& a);
    void settlementFrom(const importdata::TFormulDataList& l, bool box6);
    QHash<TDoc*, QStringList> m_wantedMains;
};

} // namespace orv
