#pragma once
// The child relief of tax year 2014: per child and month of care, for one
// or two guardians. The engine splits each month's days into joint and
// separate care, numbers the children of each guardian, works out the
// monthly and yearly amounts, splits the joint relief between the
// guardians and moves it from a guardian whose tax is too small.
//
// Use: BeginUpdate; AddDziecko for each child and its guardians; set the
// days through GetDniOpieki (whole months with SetMaxDniOpiekiWMiesiacu);
// the split rule, the numbering rule, the income-limit flags and the
// taxes; EndUpdate; then read the totals and each child's amounts.
#include "formmodel/rules/ulgadni.h"

#include "foundation/money/currency.h"

#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace orv {

enum class TPodzial : uint8_t {
    pNaLewo, pNaPrawo, p50, p50NaLewo, p50NaPrawo,
    pProporcjonalny, pProporcjonalnyNaLewo, pProporcjonalnyNaPrawo
};

class TUlgaNaDzieci;

class TDzieckoDoUlgi : public TDaneDziecka {
public:
    TDzieckoDoUlgi(TUlgaNaDzieci* engine, uint16_t rok);

    TDniRoku& GetDniOpieki(TOpiekun kogo) { return *m_dniOpieki[size_t(idx(kogo))]; }
    // The stored date when set and later than the birth date, else the birth date.
    double GetDataPojawieniaWRodzinie(TOpiekun kogo) const;
    void SetDataPojawieniaWRodzinie(TOpiekun kogo, double value);

    int IloscDniOpiekiWspolnej(int miesiac);
    int IloscDniOpiekiOsobnej(int miesiac, TOpiekun kogo);
    int GetLpDziecka(TOpiekun kogo, int miesiac);
    Currency GetKwotaUlgiWspolnej(int miesiac);
    Currency GetKwotaUlgiOsobnej(int miesiac, TOpiekun kogo);
    Currency GetKwotaUlgiOsobnejWRoku(TOpiekun kogo);
    Currency GetKwotaWspolnaNaDzieckoWPodzialeNaOpiekunowWRoku(TOpiekun kogo);
    Currency KwotaUlgiWspolnejWRoku();

    uint16_t Rok() const { return m_rok; }
    void SetRok(uint16_t rok);

protected:
    virtual void PrzeliczDniOpieki();
    virtual void UstalLpDziecka(TOpiekun kogo, int miesiac);

private:
    friend class TUlgaNaDzieci;
    friend class TUlgaNaDzieci2014;

    void markFromDays();
    void splitIfMarked();
    void recalculate();
    static size_t m(int miesiac) { return size_t(miesiac - 1); }
    static bool validMonth(int miesiac) { return miesiac >= 1 && miesiac <= 12; }

    TUlgaNaDzieci* m_engine;
    std::array<uint8_t, 12> m_dniWspolnej{};
    std::array<std::array<int16_t, 12>, kOpiekunowie> m_dniOsobnej{};
    std::array<Currency, 12> m_kwotaWspolnej{};
    std::array<std::array<Currency, 12>, kOpiekunowie> m_kwotaOsobnej{};
    std::array<Currency, kOpiekunowie> m_kwotaOsobnejWRoku{};
    std::array<std::unique_ptr<TDniRoku>, kOpiekunowie> m_dniOpieki;
    bool m_doPrzeliczenia = true;
    std::array<std::array<uint8_t, 12>, kOpiekunowie> m_lp{};
    Currency m_kwotaWspolnejWRoku;
    uint16_t m_rok = 0;
    std::array<double, kOpiekunowie> m_dataPojawienia{};
    std::array<Currency, kOpiekunowie> m_kwotaWspolnaNaOpiekuna{};
};

class TUlgaNaDzieci {
public:
    TUlgaNaDzieci();
    virtual ~TUlgaNaDzieci();
    TUlgaNaDzieci(const TUlgaNaDzieci&) = delete;
    TUlgaNaDzieci& operator=(const TUlgaNaDzieci&) = delete;

    void BeginUpdate();
    void EndUpdate();
    bool IsCalcLock() const { return m_calcLock > 0; }

    bool AddDziecko(TOpiekun kogo, TDzieckoDoUlgi*& dziecko, const QString& pesel, const QString& imie,
                    const QString& nazwisko, double dataUrodzenia);
    bool AddDziecko(const QList<TOpiekun>& kogo, TDzieckoDoUlgi*& dziecko, const QString& pesel,
                    const QString& imie, const QString& nazwisko, double dataUrodzenia);
    // The birth date as "dd-MM-yyyy"; empty or unreadable reads as 0.
    bool AddDziecko(const QList<TOpiekun>& kogo, TDzieckoDoUlgi*& dziecko, const QString& pesel,
                    const QString& imie, const QString& nazwisko, const QString& dataUrodzenia);
    bool FindDziecko(TDzieckoDoUlgi*& dziecko, const QString& pesel, const QString& imie,
                     const QString& nazwisko, double dataUrodzenia) const;

    int DzieciCount() const { return int(m_dzieci.size()); }
    TDzieckoDoUlgi* GetDzieci(int index) const;
    int DzieciWgDatCount(TOpiekun kogo) const { return int(m_wgDat[size_t(idx(kogo))].size()); }
    // nullptr outside the range.
    TDzieckoDoUlgi* GetDzieciWgDat(TOpiekun kogo, int index) const;
    virtual int IleDzieciNaOpiekuna(TOpiekun kogo, int miesiac) const;

    bool GetDochodyOpiekunaPrzekroczylyLimit(TOpiekun kogo) const { return m_ponadLimit[size_t(idx(kogo))]; }
    void SetDochodyOpiekunaPrzekroczylyLimit(TOpiekun kogo, bool value);
    Currency GetKwotaPodatkuPoOdjeciuUlg(TOpiekun kogo) const { return m_podatek[size_t(idx(kogo))]; }
    void SetKwotaPodatkuPoOdjeciuUlg(TOpiekun kogo, Currency value);
    TPodzial ProponowanyPodzialProcentowyUlgiWspolnejPomiedzyOpiekunow() const { return m_podzial; }
    void SetProponowanyPodzialProcentowyUlgiWspolnejPomiedzyOpiekunow(TPodzial value);
    bool SortowanieLpDzieciWgDat() const { return m_sortowanieWgDat; }
    void SetSortowanieLpDzieciWgDat(bool value);

    Currency GetObliczonaKwotaUlgiOsobnejOpiekunaWRoku(TOpiekun kogo);
    Currency GetObliczonaKwotaUlgiWspolnejWPodzialeNaOpiekunowWRoku(TOpiekun kogo);
    Currency ObliczonaKwotaUlgiWspolnejWRoku();

    uint16_t Rok() const { return m_rok; }
    virtual Currency KwotaMiesieczna(int lp) const = 0;
    virtual Currency KwotaDzienna(int lp) const = 0;
    // Brings the results up to date; nothing while locked or not marked.
    virtual void Przelicz() = 0;

    // A guardian takes part in the relief: income within the limit, or at
    // least two children.
    bool Uprawniony(TOpiekun kogo) const;

protected:
    friend class TDzieckoDoUlgi;
    void mark();
    void clearLp();
    void resortWgDat(TOpiekun kogo);
    const QList<TDzieckoDoUlgi*>& tableForLp(TOpiekun kogo) const;

    std::vector<std::unique_ptr<TDzieckoDoUlgi>> m_dzieci;
    std::array<QList<TDzieckoDoUlgi*>, kOpiekunowie> m_wgDat;
    std::array<QList<TDzieckoDoUlgi*>, kOpiekunowie> m_wgDodania;
    QMap<QString, int> m_klucze; // search keys (upper case) to the child's index
    uint16_t m_rok = 0;
    int m_calcLock = 0;
    Currency m_wspolnaWRoku;
    std::array<Currency, kOpiekunowie> m_osobnaWRoku{};
    std::array<Currency, kOpiekunowie> m_wspolnaNaOpiekuna{};
    TPodzial m_podzial = TPodzial::p50;
    std::array<Currency, kOpiekunowie> m_podatek{};
    bool m_sortowanieWgDat = false;
    bool m_doPrzeliczenia = false;
    std::array<bool, kOpiekunowie> m_ponadLimit{};
};

class TUlgaNaDzieci2014 : public TUlgaNaDzieci {
public:
    TUlgaNaDzieci2014();
    Currency KwotaMiesieczna(int lp) const override;
    Currency KwotaDzienna(int lp) const override;
    void Przelicz() override;

private:
    bool przeniesUlgeWspolna(TOpiekun k, TOpiekun o);
    void podzielPonownie(TOpiekun k, long double q);
    void obliczDziecko(TDzieckoDoUlgi& d, float udzial1);

    std::array<Currency, 4> m_miesieczna{};
    std::array<Currency, 4> m_dzienna{};
};

// Search keys of a child: the PESEL's digits; first name "_" surname and
// the birth date "ddMMyyyy", upper case, only A-Z, digits and "_".
QString PeselKey(const QString& pesel);
QString NameKey(const QString& imie, const QString& nazwisko, double dataUrodzenia);

} // namespace orv
