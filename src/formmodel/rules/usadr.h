#pragma once
// The tax-office directory: every tax office of the year with its label,
// the title of its head, its tax account and its four-digit code, as the
// choice tables of the office boxes and the maps from an office or a head
// to its code.
//
// Source: the embedded tables ":/tables/USADR_1", "USADR_2", ... up to the
// first missing number, joined byte for byte (a line may run on into the
// next piece) and read as code page 1250. A header line, then lines of
// nine tab-separated fields: nazwa, ulica, kod_poczt, miasto, nazwa_banku,
// rach_doch, rach_fin_jb, naczelnik, kod_us; lines without a tab (the
// voivodeships) and lines with an empty first field are skipped.
//
// The program's directory is built once, on a background thread started
// at program start (StartTaxOfficeDirectoryBuild); every reader waits for
// that build, or runs it itself when none was started.
#include "formmodel/rules/choicetable.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace orv {

struct TTaxOffice {
    QString nazwa, ulica, kodPocztowy, miasto, nazwaBanku, rachunek, rachunek2, naczelnik, kodUS;
};

// The nine fields of an office line. Every tab separates, so an empty
// field keeps its place; a field loses its leading blanks and control
// characters, the last one its trailing ones too; a field is cut to 254
// characters, fields beyond the ninth are ignored.
QStringList SplitTaxOfficeLine(const QString& line);
// nazwa, kod_poczt, miasto and ulica joined by one blank, leaving out the
// empty ones.
QString TaxOfficeLabel(const TTaxOffice& office);

class TTaxOfficeDirectory {
public:
    // From the pieces of the source, in order.
    explicit TTaxOfficeDirectory(const QList<QByteArray>& pieces);
    // From the embedded tables.
    static TTaxOfficeDirectory FromResources();

    const QList<TTaxOffice>& Offices() const { return m_offices; }
    const TTabWyboruDyn& OfficeTable() const { return m_officeTable; }
    const TTabWyboruDyn& HeadTable() const { return m_headTable; }
    const TTabWyboruDyn& AccountTable() const { return m_accountTable; }
    const TTabWyboruDyn& AccountHeadTable() const { return m_accountHeadTable; }
    // "label=code" and "head=code", one line per office, in data order.
    const QStringList& LabelCodeMap() const { return m_labelCodeLines; }
    const QStringList& HeadCodeMap() const { return m_headCodeLines; }

    QString TaxOfficeByAccount(const QString& account) const;
    QString TaxOfficeHeadByAccount(const QString& account) const;
    QString AccountByTaxOffice(const QString& label) const;
    QString AccountByTaxOfficeHead(const QString& head) const;
    QString TaxOfficeCodeByName(const QString& label) const;
    QString TaxOfficeCodeByHead(const QString& head) const;
    bool HasOfficeCode(const QString& code) const;

private:
    QList<TTaxOffice> m_offices;
    TTabWyboruDyn m_officeTable, m_headTable, m_accountTable, m_accountHeadTable;
    QList<QPair<QString, QString>> m_labelCodes, m_headCodes;
    QStringList m_labelCodeLines, m_headCodeLines;
};

// Starts the background build of the program's directory; later calls do
// nothing.
void StartTaxOfficeDirectoryBuild();
// Waits for a build that was started, if any: the program calls it before
// it ends, since the build reads Qt's resources, which go away with the
// program's static data.
void WaitForTaxOfficeDirectoryBuild();
// The program's directory, after waiting for its build.
const TTaxOfficeDirectory& TaxOfficeDirectory();

const TTabWyboruDyn& TaxOfficeTable();
int TaxOfficeTableCount();
const TTabWyboruDyn& TaxOfficeHeadTable();
int TaxOfficeHeadTableCount();
const TTabWyboruDyn& TaxOfficeAccountTable();
int TaxOfficeAccountTableCount();
QString TaxOfficeByAccount(const QString& account);
QString TaxOfficeHeadByAccount(const QString& account);
QString AccountByTaxOffice(const QString& label);
QString AccountByTaxOfficeHead(const QString& head);
QString TaxOfficeCodeByName(const QString& label);
QString TaxOfficeCodeByHead(const QString& head);
// The office-code map ("label=code" lines) and the heads with their codes.
const QStringList& TaxOfficeCodeMap();
const QStringList& TaxOfficeHeadCodeMap();
// The code is one of the office codes of the directory.
bool IsTaxOfficeCode(const QString& code);

} // namespace orv
