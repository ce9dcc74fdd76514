#pragma once
// The list of public-benefit organisations (OPP) to which a taxpayer may
// pass 1% of the tax: where it comes from, its display order, the search
// filter and the HTML page the chooser shows.
//
// Source: the file "LISTA_OPP" of the settings' data folder when it is
// there (a zlib stream of code page 1250 text, one organisation a line),
// else the embedded table ":/tables/LISTA_OPP" (the same text, stored
// plain: the resource compiler compresses it). The source that served the
// list also serves its other named resources (descriptions, banners, help
// archives, the style sheet).
#include "formmodel/rules/oppsettings.h"

#include "foundation/text/textutils.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orv {

// Lines are split into fields by the program's comma-text reader
// (SplitCommaText): commas separate, double quotes group (two stand for
// one), an unquoted field ends at a comma or a blank, blanks and control
// characters between fields are skipped, an empty field between two commas
// stays.

enum TOPPField : int {
    opp_Id = 0, opp_KRS = 1, opp_Nazwa = 2, opp_Ulica = 3, opp_KodPocztowy = 4,
    opp_Miasto = 5, opp_Telefon = 6, opp_Email = 7, opp_Www = 8, opp_Opis = 9,
    opp_Baner = 10, opp_BanerSzer = 11, opp_BanerWys = 12, opp_Znacznik = 13,
    opp_Fax = 14, opp_NIP = 15, opp_Udzialy = 16, opp_CelWplat = 17,
    opp_StronaInfo = 18, opp_HTA = 19
};

constexpr int kOPPPerPage = 50;

class TSpisOPP {
public:
    // Loads the list from the settings' data folder or the embedded table.
    // Throws orv::Exception when neither holds a list.
    TSpisOPP();
    TSpisOPP(const TOPPSettings& settings, TRandomIndex random);
    // A list from its text (code page 1250, not compressed); its other
    // resources come from the embedded tables.
    TSpisOPP(const QByteArray& cp1250Text, const TOPPSettings& settings, TRandomIndex random);

    const QStringList& ListaOPP() const { return m_isFiltered ? m_filtered : m_lista; }
    int Count() const { return int(ListaOPP().size()); }
    QString GetItems(int index) const;
    QString Field(int index, int field) const;

    int IndexById(int id) const;
    int IndexByKRS(const QString& krs) const;
    QString TworzNazweOPP(int index) const { return Field(index, opp_Nazwa); }
    QString DajKRSOPP(int index) const { return Field(index, opp_KRS); }
    QString DajTekstIDOPP(int index) const { return Field(index, opp_Opis); }
    QString DajTextOPP(int index) const;
    QString DajNazweHTA(int index) const;
    bool HTAExists(const QString& krs) const;
    int DajIloscUdzialow(int index) const;
    QString DajCelWplat(int index) const { return Field(index, opp_CelWplat); }

    // The chooser's page ANumerStrony (from 1), 50 organisations a page.
    QString TworzSpis(int ANumerStrony, bool BezWyboru) const;

    const QString& Filter() const { return m_filter; }
    void SetFilter(const QString& filter);
    const QString& WylosowanyKRS() const { return m_wylosowanyKRS; }
    void SetWylosowanyKRS(const QString& krs) { m_wylosowanyKRS = krs; }

    const TOPPSettings& Settings() const { return m_settings; }
    // A named resource of the list's source: from the data folder when the
    // list came from there (falling back to the embedded tables), else
    // from the embedded tables. Names that could leave the folder are
    // refused. Empty when missing.
    std::optional<QByteArray> Resource(const QString& name) const;

private:
    void load(const QByteArray& cp1250Text, TRandomIndex random);
    // The fields of a line of the current list, split once at loading.
    const QStringList& fieldsAt(int index) const;
    std::optional<QByteArray> resource(const QString& name, bool* fromFolder) const;

    TOPPSettings m_settings;
    QString m_sourceFolder; // data folder that served the list; empty: embedded
    QStringList m_lista;
    std::vector<QStringList> m_fields; // beside m_lista
    QStringList m_upper;
    QStringList m_filtered;
    std::vector<int> m_filteredIndex;  // of each filtered line in m_lista
    QString m_filter;
    bool m_isFiltered = false;
    QString m_wylosowanyKRS;
};

} // namespace orv
