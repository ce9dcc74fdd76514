#pragma once
// The registry of form modules: each module announces at start-up its
// project symbol, its calculation, formatting and information routines,
// a factory of its calculator class and two flags. Records are kept
// sorted by project symbol without regard to case; a symbol registered
// twice keeps the first registration.
//
// Information codes: a module's information routine answers a text, a
// number or nothing (a null QVariant) for a code; kInfo* name the codes
// the engine asks.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace orv {

class TPITFormulCalc;

// Box being calculated (0 = the whole form), box whose edit started the
// calculation (0 = none or in another document), the calculator.
using TObliczeniaProc = std::function<void(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul)>;
using TFormatowanieProc = std::function<void(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul)>;
// The calculator is null when the registry asks without a document.
using TInfoProcOld = std::function<QVariant(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola)>;
// The "calculator class" of a module: a factory of its calculator.
using TFormulCalcClass = std::unique_ptr<TPITFormulCalc> (*)();

template <class T>
std::unique_ptr<TPITFormulCalc> FormulCalcFactory() {
    return std::make_unique<T>();
}

enum TInfoCode : uint8_t {
    kInfoProjectSymbol = 1,
    kInfoFamily = 2,
    kInfoCaption = 4,
    kInfoTopicGroup = 9,
    kInfoDefCaption = 11,
    kInfoTopicSubgroup = 13,
    kInfoRank = 14,
    kInfoCalcOrder = 15,
    kInfoTabOrder = 18,
    kInfoSelectList = 22,
    kInfoSubFields = 24,
    kInfoFieldFunction = 27,
    kInfoValidTo = 35,
    kInfoValidFrom = 36,
    kInfoRefreshVars = 40,
    kInfoFileName = 201,
    kInfoShortCaption2 = 202,
};

// Rounding of the box being calculated and the separators of amount texts.
struct TRObject {
    QString TxStrukPodDoch;
    long double ZaokraglenieKwot = 0;
    int DokladnoscKwot = 0;
    bool ObcinanieGroszy = false;
    QChar ZnakDziesietny = u',';
    QChar ZnakTysiecy = u' ';
    bool bylZapisWyniku = false;
};

class TRPITUnitManager {
public:
    QString Alias() const { return FAlias; }
    void SetAlias(const QString& a) { FAlias = a; }
    // As registered; else the module's answer to code 1.
    QString ProjectSymbol() const;
    // The module's answer to code 201, else as registered, else the project symbol.
    QString FileName() const;
    QString Name() const { return infoText(kInfoFamily); }
    QString ShortCaption2() const { return infoText(kInfoShortCaption2); }
    QString UserDocCaption() const { return FUserCaption; }
    void SetUserDocCaption(const QString& c) { FUserCaption = c; }
    bool Actual() const { return FActual; }
    void SetActual(bool a) { FActual = a; }
    int Aktualnosc() const { return infoNumber(kInfoRank); }
    int DataWaznocciOd() const { return infoNumber(kInfoValidFrom); }
    int DataWaznocciDo() const { return infoNumber(kInfoValidTo); }
    // The module's answer for a code; null without an information routine.
    QVariant Info(uint8_t code, TPITFormulCalc* calc, uint16_t nrPola) const;
    QString infoText(uint8_t code) const;
    int infoNumber(uint8_t code) const;

    QString FAlias;
    QString FFileName;
    QString FProjectSymbol;
    QString FUserCaption;
    bool FActual = false;
    TObliczeniaProc ObliczeniaProc;
    TFormatowanieProc FormatowanieProc;
    TInfoProcOld InfoProcOld;
    TFormulCalcClass FormulCalcClass = nullptr;
    bool AutoWchodzenieWPodpola = true;
    bool OdstepPrzedGroszami = false;
};

class TPITUnitManager {
public:
    // Index of the new record, or -1 (nothing kept) when the symbol is taken.
    int Add(const QString& projectSymbol, const QString& fileName, TObliczeniaProc obliczeniaProc,
            TFormatowanieProc formatowanieProc, TInfoProcOld infoProc, TFormulCalcClass formulCalcClass,
            bool autoWchodzenieWPodpola, bool odstepPrzedGroszami);
    TRPITUnitManager* GetRPIT(const QString& projectSymbol) const;
    TRPITUnitManager* GetRPIT(int index) const;
    int Count() const;
    QString Symbol(int index) const;
    QString GetDocCaption(int index) const;
    QString GetDocGroup(int index) const;
    QString GetTopicGroup(int index) const;
    QString GetTopisSubgroup(int index) const;
    QString GetUserDocCaption(int index) const;
    void AddUserDocCaption(const QString& projectSymbol, const QString& userCaption);
    // Marks the current edition of every form family.
    void RefreshActual();
    void Clear();

private:
    int indexOf(const QString& projectSymbol, bool& found) const;
    QString infoOf(int index, uint8_t code) const;
    mutable std::mutex m_lock; // filled at start-up, read on the user-interface thread
    std::vector<std::pair<QString, std::unique_ptr<TRPITUnitManager>>> m_items;
};

// The program's registry.
TPITUnitManager& PITUnitManager();

} // namespace orv
