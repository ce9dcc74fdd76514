#pragma once
// The calculator of one form document and the interface every form module
// programs against. TCustomFormulCalc runs the passes (calculation queue,
// repetition until nothing changes, formatting, error testing) and keeps
// the links between documents; TPITFormulCalc calls the registered module
// box by box and adds the module vocabulary (Kwota, WynikKwota, Blad0 ...).
// Module classes derive from TPITFormulCalc; TFormulCalc is the class of a
// document whose project symbol has no registered module.
//
// Re-entry is guarded by flags (a calculator in CalcAll, a box being
// calculated, the alias lookup), not locks: user-interface thread only.
#include "formmodel/engine/calcqueue.h"
#include "formmodel/rules/choicetable.h"
#include "formmodel/engine/fieldlinklist.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/engine/unitmanager.h"
#include "foundation/money/currency.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace orv {

class TFormulCalcManager;
class TSelectList;

enum TTworzTabKolejnosciDla : uint8_t { ttkd_KolPor, ttkd_KolObl };

// Repetitions of the calculation pass before a set counts as unsettled.
constexpr int kMaxCalcRepetitions = 100;
extern const char* const kCalcUnsettledMessage;
// Opens the document's message put in place of an exception of a routine.
extern const char* const kCalcFailedMessage;
// Sender id of the engine's entries in error lists.
extern const QString kCalcSenderId;

// Field functions: the host entry a routine calls to ask the program,
// and the callback bound to the calculator that answers.
using TProcPytanieDoProg = std::function<void(int id, const QString* pytanie, quintptr& odp)>;
using TPytanieDoProg = quintptr (*)(int id, const QString* question, const TProcPytanieDoProg& callback);
using TFieldFunction =
    std::function<void(TPytanieDoProg host, int reserved1, int nrPola, const TProcPytanieDoProg& callback, int reserved2)>;

class TCustomFormulCalc {
public:
    TCustomFormulCalc();
    virtual ~TCustomFormulCalc();
    TCustomFormulCalc(const TCustomFormulCalc&) = delete;
    TCustomFormulCalc& operator=(const TCustomFormulCalc&) = delete;

    // --- document, manager, alias ---
    TFormulData* FormulData() const { return FFormulData; }
    virtual void SetFormulData(TFormulData* value);
    TFormulCalcManager* CalcManager() const { return FCalcManager; }
    void SetCalcManager(TFormulCalcManager* value);
    QString AliasSymbol() const;
    void SetAliasSymbol(const QString& value);
    // The document went away (its manager tells).
    void DocumentFreed();
    void ManagerFreed() { FCalcManager = nullptr; }

    // --- state ---
    bool CalculateTime() const;
    void SetCalculateTime(bool on);
    bool OnlyTestErrors() const;
    bool GetOnlyTestErrors() const { return OnlyTestErrors(); }
    void SetOnlyTestErrors(bool on);
    bool NoCalc() const { return FFormulData && FFormulData->NoCalc; }
    void SetNoCalc(bool on);
    bool FormatMode() const { return FFormatMode; }
    bool NoErrorCompare() const { return FNoErrorCompare; }
    void SetNoErrorCompare(bool on) { FNoErrorCompare = on; }
    bool NoCalcLinkedField() const { return FNoCalcLinkedField; }
    void SetNoCalcLinkedField(bool on) { FNoCalcLinkedField = on; }
    bool IsChanged() const { return FIsChanged; }
    std::function<void(TCustomFormulCalc*)> OnAfterCalc;

    // --- calculation ---
    void BeginCalc();
    void EndCalc();
    virtual void ClearCalc() {}
    // A module that throws: its calculators are restored on the way out and
    // the outermost call puts the error on the document.
    virtual void CalcAll(TFormulField* sender, bool aOnlyTestErrors, bool aCheckAllErrors, bool clearAttribField,
                         bool aFormatMode);
    virtual void CalculateLoop(bool clearAttribField);
    virtual void StartCalculate(bool clearAttribField);
    virtual void CalcField(TFormulField* field, bool resetIsCalculated);

    // --- boxes by symbol ---
    virtual TFormulField* GetField(const QString& symbol, const QString& subSymbol) const;
    virtual QString SenderFieldSymbol() const;
    virtual QString SenderFieldSymbolExt(const QString& alias);
    virtual TCustomFormulCalc* GetCalcExt(const QString& alias) { return GetCalcByAlias(alias); }

    // The box whose symbol is the number's text and which has no sub-symbol,
    // found without building the text; a calculator that overrides
    // GetField overrides this too.
    virtual TFormulField* GetFieldByNumber(int n) const;

    Currency Curr(const QString& symbol, const QString& subSymbol = QString());
    long double Float(const QString& symbol, const QString& subSymbol = QString());
    int Number(const QString& symbol, const QString& subSymbol = QString());
    double FormulDate(const QString& symbol, const QString& subSymbol = QString());
    QString Text(const QString& symbol, const QString& subSymbol = QString(), bool formula = false);
    bool YesNo(const QString& symbol, const QString& subSymbol, const TBits& bits);
    QString VisibleText(const QString& symbol, const QString& subSymbol = QString());
    QString FormulaText(const QString& symbol, const QString& subSymbol = QString()) const;
    QString GetFormula(const QString& symbol, const QString& subSymbol = QString()) const;
    QString ExtSymbol(const QString& symbol, const QString& subSymbol = QString()) const;
    // The readers by box number: the same as by the number's text.
    Currency Curr(int n);
    long double Float(int n);
    int Number(int n);
    double FormulDate(int n);
    QString Text(int n, bool formula = false);
    bool YesNo(int n, const TBits& bits);
    QString ExtSymbol(int n) const;
    void SetCurr(const QString& symbol, const QString& subSymbol, Currency value);
    void SetFloat(const QString& symbol, const QString& subSymbol, long double value);
    void SetNumber(const QString& symbol, const QString& subSymbol, int value);
    void SetDate(const QString& symbol, const QString& subSymbol, double value);
    void SetText(const QString& symbol, const QString& subSymbol, const QString& value);
    void SetYesNo(const QString& symbol, const QString& subSymbol, const TBits& bits);
    void SetVisibleText(const QString& symbol, const QString& subSymbol, const QString& value);
    void SetFormula(const QString& symbol, const QString& subSymbol, const QString& value);
    void SetExtSymbol(const QString& symbol, const QString& subSymbol, const QString& value);

    // The same on the document found by alias; nothing (0, empty) when none
    // is found or either side is being detached.
    Currency CurrExt(const QString& alias, const QString& symbol, const QString& subSymbol = QString());
    long double FloatExt(const QString& alias, const QString& symbol, const QString& subSymbol = QString());
    int NumberExt(const QString& alias, const QString& symbol, const QString& subSymbol = QString());
    double FormulDateExt(const QString& alias, const QString& symbol, const QString& subSymbol = QString());
    QString TextExt(const QString& alias, const QString& symbol, const QString& subSymbol = QString(),
                    bool formula = false);
    bool YesNoExt(const QString& alias, const QString& symbol, const QString& subSymbol, const TBits& bits);
    Currency CurrExt(const QString& alias, int n);
    long double FloatExt(const QString& alias, int n);
    int NumberExt(const QString& alias, int n);
    double FormulDateExt(const QString& alias, int n);
    QString TextExt(const QString& alias, int n, bool formula = false);
    bool YesNoExt(const QString& alias, int n, const TBits& bits);
    void SetCurrExt(const QString& alias, const QString& symbol, const QString& subSymbol, Currency value);
    void SetNumberExt(const QString& alias, const QString& symbol, const QString& subSymbol, int value);
    void SetDateExt(const QString& alias, const QString& symbol, const QString& subSymbol, double value);
    void SetTextExt(const QString& alias, const QString& symbol, const QString& subSymbol, const QString& value);

    // --- results of the box being calculated ---
    void SetCurrResult(bool noNull, Currency value);
    void SetFloatResult(bool noNull, long double value);
    void SetNumberResult(bool noNull, int value);
    void SetDateResult(double value);
    void SetTextResult(const QString& value);
    void SetFormulaResult(const QString& value);
    void SetYesNoResult(const TBits& bits);
    Currency GetCurrentResult() const;
    void SetErr(TFormulField* field, const QString& errTx, TFormulError err);
    void SetNoErrorValue(bool on);

    // --- aliases and linked boxes ---
    TCustomFormulCalc* GetCalcByAlias(const QString& alias);
    TCustomFormulCalc* GetCalcByAliasMainData(const QString& alias);
    TCustomFormulCalc* GetCalcByAliasSubData(const QString& alias);
    bool CzyJestAlias(const QString& alias) { return !alias.isEmpty() && GetCalcByAlias(alias); }
    bool CzyJestAliasMainForm(const QString& alias) { return !alias.isEmpty() && GetCalcByAliasMainData(alias); }
    bool CzyJestAliasSubForm(const QString& alias) { return !alias.isEmpty() && GetCalcByAliasSubData(alias); }
    bool CzyWlasnyAlias(const QString& alias) const;
    void AddLink(const QString& fieldLongSymbol, const QString& linkSymbol) { FieldLinkList.Add(fieldLongSymbol, linkSymbol); }
    void ClearLinks() { FieldLinkList.Clear(); }
    virtual void CreateLinks();
    virtual void GenerateDIGLinks();
    void AddLinks(const QStringList& longSymbols, const QString& prefix);
    virtual void CalcLinkedField(TFormulField* field);
    virtual void SynchronizeLinkedField(TFormulField* field);
    virtual void SynchronizeData(const QString& alias, const QString& symbol, const QString& subSymbol);
    virtual void SynchronizeData(const QString& symbol, const QString& subSymbol);
    void LinkSymbolsDataSaveToStrings(QStringList& s, bool withNull) const;
    bool LinkSymbolsDataLoadFromStrings(const QStringList& s);

    // --- dynamic operations ---
    virtual QString GetDefCaption() { return QString(); }
    virtual TFieldFunction GetFieldFunction(const QString&, const QString&) { return {}; }
    virtual bool FieldFunctionExec(const QString&, const QString&) { return false; }
    virtual bool GetFieldSelectList(const QString&, const QString&, TSelectList*) { return false; }

    // --- state a module and the manager read ---
    bool BeforeUnconnect = false;
    bool TextOryginalValue = false;
    bool SetupCalculated = true;
    bool CheckAllErrors = false;
    bool IsCalcAll = false;
    bool IsStartedCalculateLoop = false;
    TFormulField* ActualField = nullptr;
    TFormulField* ActualFieldErr = nullptr;
    TFormulField* SenderField = nullptr;
    QString LastErrTx;
    TFormulError LastErr = fe_none;
    TCalcQueue CalcQueue;
    TFieldLinkList FieldLinkList;

protected:
    // One calculation pass (repeated to stability) and one formatting pass.
    void calculationPass(bool test, bool clearAttribField);
    void formattingPass(bool test);
    // Related documents depth first; handle() on each calculator not yet on the path.
    void walkRelated(int TFormulData::*mark, const std::function<void(TCustomFormulCalc*)>& handle);
    void buildDefaultQueue();
    void buildDefaultTabOrder();
    // What every start of a calculation loop does: the calculating state
    // saved and set, the default queue and Tab order where there are none.
    void prepareCalculateLoop(bool clearAttribField);
    // Found or made with the type; null without a document.
    TFormulField* writeTarget(const QString& symbol, const QString& subSymbol, TDataType type);
    // Read with on-demand calculation; null when absent.
    TFormulField* readField(const QString& symbol, const QString& subSymbol);
    TFormulField* readField(int n);
    TFormulField* calcOnRead(TFormulField* f);
    QString textOf(const TFormulField* f, bool formula) const;
    // The calculator found by alias unless either side is being detached.
    TCustomFormulCalc* extCalc(const QString& alias);
    // Marks a box whose value differs from what the module gave.
    void markNoComp(TFormulField* f, const QString& message, const void* sender);
    bool compareMode(const TFormulField* f) const;
    QVector<TFormulData*> relatedDocuments() const;
    void addLinksFor(TFormulField* f, const QStringList& symbols, const QString& prefix);

    TFormulData* FFormulData = nullptr;
    TFormulCalcManager* FCalcManager = nullptr;
    QString FAliasSymbol;
    bool FCalculateTime = false;
    bool CalculateTimeSave = false;
    bool FNoErrorCompare = false;
    bool FFormatMode = false;
    bool StayGetCalcByAlias = false;
    bool FNoCalcLinkedField = false;
    bool FIsChanged = false;
    bool CalculateLoopTime = false;
    bool m_unsettled = false; // the last calculation pass hit the repetition bound
};

class TPITFormulCalc : public TCustomFormulCalc {
public:
    TPITFormulCalc();
    ~TPITFormulCalc() override;

    void SetFormulData(TFormulData* value) override;
    void CalcField(TFormulField* field, bool resetIsCalculated) override;
    void CalculateLoop(bool clearAttribField) override;
    void StartCalculate(bool clearAttribField) override;
    QString GetDefCaption() override;
    TFieldFunction GetFieldFunction(const QString& symbol, const QString& subSymbol) override;
    bool FieldFunctionExec(const QString& symbol, const QString& subSymbol) override;
    bool GetFieldSelectList(const QString& symbol, const QString& subSymbol, TSelectList* selectList) override;

    // --- values by box number ---
    Currency GetKwota(int n) { return Curr(n); }
    void SetKwota(int n, Currency v) { SetCurr(QString::number(n), QString(), v); }
    Currency GetKwotaEx(const QString& alias, int n) { return CurrExt(alias, n); }
    void SetKwotaEx(const QString& alias, int n, Currency v) { SetCurrExt(alias, QString::number(n), QString(), v); }
    long double GetProcent(int n) { return Float(n); }
    void SetProcent(int n, long double v) { SetFloat(QString::number(n), QString(), v); }
    long double GetProcentEx(const QString& alias, int n) { return FloatExt(alias, n); }
    QString GetTekst(int n) { return Text(n); }
    void SetTekst(int n, const QString& v) { SetText(QString::number(n), QString(), v); }
    QString GetTekstEx(const QString& alias, int n) { return TextExt(alias, n); }
    void SetTextEx(const QString& alias, int n, const QString& v) { SetTextExt(alias, QString::number(n), QString(), v); }
    double GetDataCzas(int n) { return FormulDate(n); }
    void SetDataCzas(int n, double v) { SetDate(QString::number(n), QString(), v); }
    double GetDataCzasEx(const QString& alias, int n) { return FormulDateExt(alias, n); }
    void SetDataCzasEx(const QString& alias, int n, double v) { SetDateExt(alias, QString::number(n), QString(), v); }
    // 1 year, 2 month, 3 day; 0 for an empty or invalid date.
    uint16_t GetDataCzas_(int n, int index) { return datePart(GetDataCzas(n), index); }
    uint16_t GetDataCzasEx_(const QString& alias, int n, int index) { return datePart(GetDataCzasEx(alias, n), index); }
    uint16_t Data_Rok(int n) { return GetDataCzas_(n, 1); }
    uint16_t Data_Mies(int n) { return GetDataCzas_(n, 2); }
    uint16_t Data_Dzien(int n) { return GetDataCzas_(n, 3); }
    int GetNumer(int n) { return Number(n); }
    void SetNumer(int n, int v) { SetNumber(QString::number(n), QString(), v); }
    int GetNumerEx(const QString& alias, int n) { return NumberExt(alias, n); }
    void SetNumerEx(const QString& alias, int n, int v) { SetNumberExt(alias, QString::number(n), QString(), v); }
    QString GetWzor(uint16_t n) const { return GetFormula(QString::number(n)); }
    void SetWzor(uint16_t n, const QString& v) { SetFormula(QString::number(n), QString(), v); }
    bool GetPuste(uint16_t n);
    TFormulField* GetDajPole(int n) const { return GetFieldByNumber(n); }
    TFormulField* DajPole(int n) const { return GetDajPole(n); }
    TFormulField* GetDajPrzelacznik(int n, int nrP) const { return GetField(QString::number(n), QString::number(nrP)); }
    bool JestPole(int n) const { return GetDajPole(n) != nullptr; }
    QString NrPolaTx(int n) const { return ExtSymbol(n); }
    QString WzorTekst(uint16_t n) const { return FormulaText(QString::number(n)); }
    // Copies at most max characters of the box text and a terminating zero.
    void GetTekstBuf(int n, QChar* buf, int max);

    // --- results ---
    Currency WynikKwota() const { return GetCurrentResult(); }
    void SetWynikKwota(Currency v);
    void SetWynikKwotaNZ(Currency v);
    void SetWynikProcent(long double v);
    void SetWynikProcentNZ(long double v);
    void SetWynikNumer(int v);
    void SetWynikData(double v);
    void SetWynikTekst(const QString& v);
    void SetWynikTak(const TBits& bits) { SetYesNoResult(bits); }
    void SetWynikWzor(const QString& v) { SetFormulaResult(v); }
    bool BylZapisWyniku() const { return RObject.bylZapisWyniku; }

    // --- messages and error control ---
    void SetBlad(int index, const QString& tx);
    void Blad0(const QString& tx) { SetBlad(0, tx); }
    void Blad1(const QString& tx) { SetBlad(1, tx); }
    void Blad2(const QString& tx) { SetBlad(2, tx); }
    void Info0(const QString& tx) { SetBlad(3, tx); }
    void SetNumerPolaOstBledu(int n);
    bool NieDajBleduNiezgodnosci() const { return NoErrorCompare(); }
    void SetNieDajBleduNiezgodnosci(bool on) { SetNoErrorCompare(on); }
    void SetNiePokazujBleduPola(bool on) { SetNoErrorValue(on); }
    int NrBladSys() const;
    QString BladSys() const;
    void SetBladSys(const QString& tx);
    bool SprawdzanieBledow() const { return CheckAllErrors; }
    bool CzyTest() const { return OnlyTestErrors(); }
    bool Obliczanie() const { return CalculateTime() && !FormatMode(); }
    bool OrgValue() const { return TextOryginalValue; }
    void SetOrgValue(bool on) { TextOryginalValue = on; }
    bool CalcDisable() const { return FCalcDisable; }
    void SetCalcDisable(bool on) { FCalcDisable = on; }
    void Koniec() { FKoniec = true; }

    // --- sums, counts, check boxes ---
    Currency Suma(std::initializer_list<int> boxes);
    Currency SumaEx(const QString& alias, std::initializer_list<int> boxes);
    QString SumaTx(std::initializer_list<int> boxes);
    QString SumaTxEx(const QString& alias, std::initializer_list<int> boxes);
    int IleWypelnionych(std::initializer_list<uint16_t> boxes);
    void ObliczajPola(std::initializer_list<int> boxes);
    void ObliczajPola(int, int) {}
    void ObliczajPolaEx(const QString& alias, std::initializer_list<int> boxes, bool reset, bool refresh);
    bool Tak(int n, std::initializer_list<uint8_t> numbers);
    bool Tak_(int n, const TBits& bits);
    bool TakEx(const QString& alias, int n, const TBits& bits);

    // --- dates, amounts, text ---
    QString KwotaNaTekst(Currency c) const;
    Currency TekstNaKwote(const QString& tx, int& code) const;
    QString BiezacaData() const;
    QString DataNaTekst(double data) const;
    long double Zaokraglij(long double x) const;
    static long double Zaokraglij(long double x, long double zaokr, int dokl, bool obcinanieGr);
    // The tax by the scale of the year; ResultOblPodDoch gets the lookup status.
    long double OblPodDoch(Currency kwota, uint16_t rok);
    // No social-insurance computation exists: the base comes back.
    Currency OblSkladkeZUS(Currency podstawa, uint16_t, uint16_t, int, int, uint16_t) const { return podstawa; }

    // --- choices among boxes ---
    bool SprMozliwosciSkr(std::initializer_list<uint16_t> boxes, uint8_t max, const QString& caption);
    bool SprWybory(std::initializer_list<uint16_t> boxes, uint8_t max, const QString& caption);
    void WylaczPolaSkreslen(std::initializer_list<uint16_t> boxes, uint8_t count, TBits& offsets, int base);
    static void WypelnijTabPol(std::initializer_list<uint16_t> src, QVector<uint16_t>& dst, const TBits& excluded,
                               int base);

    // --- module state ---
    int DajStanFormul() const;
    void RefreshModuleVars();
    bool CzyPodpola_(int n, int s, std::initializer_list<int> subfields);
    // Asked at every box entered: kept inline.
    bool ZawszeObliczajPodpola() const { return FZawszeObliczajPodpola && !(FFormulData && FFormulData->NoSubfields); }
    void ZmianaKolPoruszania();
    // The same, skipped while the module's key (what its Tab order is built
    // from), the document and its number of boxes are those of the last
    // build: a whole-form step asks for it on every pass.
    void ZmianaKolPoruszania(int klucz);
    void ZmianaPodpol();
    // Keeps the first line of tx for an information answer.
    const QString& TworzOpis(const QString& tx);

    // --- tables a module hands back (calctables.cpp) ---
    struct TRTabPodpol {
        uint16_t p = 0;
        uint16_t pp = 0;
        QString nrTx;
        QString o;
        uint8_t param = 0;
    };
    using TRange = std::pair<uint16_t, uint16_t>;
    int TworzTabPodpol(const QVector<TRTabPodpol>& tab);
    int TworzTabKolejnosci(const QVector<TRange>& tab);
    int TworzTabKolejnosci2(const QVector<uint16_t>& tab);
    int TworzTabKolejnosci2_(const uint16_t* tab, int ile);
    int TworzTabWyboru0(const TRTabWyboru* tab, int ileRek);
    int TworzTabWyboru(const QVector<TRTabWyboru>& tab);
    int TworzPoprzedniePowiazania(const void*) { return 0; }
    int TworzTabPomocy(const void*) { return 0; }
    int TworzTabOrientacji(const void*) { return 0; }
    int TworzTabAliasowSymboli(const void*) { return 0; }
    int TworzTabZaleznosciPol(const void*) { return 0; }
    // Answer to the host's questions "WH"/"GFWH" (window) and "GPF" (calculator).
    void ProcPytanieDoProg(int id, const QString* pytanie, quintptr& odp);

    // --- links by box number ---
    void AddLinks(std::initializer_list<int> boxes, const QString& prefix) { AddLinksEx(boxes, false, {}, prefix); }
    void AddLinksEx(std::initializer_list<int> boxes, bool replaceInField, const QStringList& symbols,
                    const QString& prefix);
    void AddLinkEx(int numerPola, const QString& prefix, const QString& aSymbol, bool replaceInField);
    void SynchornizujDane(const QString& alias, int nrPola) { SynchronizeData(alias, QString::number(nrPola), QString()); }
    void SynchornizujDane(int nrPola) { SynchronizeData(QString::number(nrPola), QString()); }

    TRPITUnitManager* RPITUnitManager = nullptr;
    QString TworzOpisTx;
    bool FZawszeObliczajPodpola = true;
    bool WszystkieKwotyNZ = false;
    bool WszystkieNumeryNZ = false;
    TRObject RObject;
    TTabWyboruDyn LastTabWyboru;
    bool FirstRefreshModuleVars = false;
    bool TrwaRefreshModuleVars = false;
    bool AutoWchodzenieWPodpola = true;
    bool OdstepPrzedGroszami = false;
    QChar DecSeparator = u',';
    QChar ThSeparator = u' ';
    int ResultOblPodDoch = 0;
    QString FormatDatyFormul = QStringLiteral("dd-mm-yyyy");
    TTworzTabKolejnosciDla TworzTabKolejnosciDla = ttkd_KolPor;

protected:
    QVariant info(uint8_t code, uint16_t nrPola = 0);
    static uint16_t datePart(double d, int index);
    // Box number of a symbol: its leading digits, 0 when none or too big.
    static uint16_t boxNumber(const QString& symbol);
    int countFilled(std::initializer_list<uint16_t> boxes);
    void setTabOrder(const QVector<uint16_t>& numbers);

    bool FCalcDisable = false;
    bool FKoniec = false;

private:
    struct TabOrderBuilt {
        const TFormulData* doc = nullptr;
        int key = -1;
        int boxes = -1;
    } m_tabOrderBuilt;
};

class TFormulCalc : public TPITFormulCalc {};

} // namespace orv
