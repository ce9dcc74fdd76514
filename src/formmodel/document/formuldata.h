#pragma once
// A form document: one return, annex or statement of a set. It holds the
// definition elements read from the form's DIG layout text, the boxes made
// from them, the document-level errors, its display defaults and its links
// to the other documents of the set. Views attach through TDataLink and
// hear of activation and data changes. A document has no owner: whoever
// creates it frees it.
//
// The calculation engine comes later; it reaches the document through the
// Tab queue (SetTabsQueue) and the marks that ClearAttribField clears, and
// a calculator may hang itself on the document through CalcOwner.
#include "formmodel/boxes/errorlist.h"
#include "formmodel/document/formuldatalist.h"
#include "formmodel/boxes/formulfieldlist.h"
#include "formmodel/layout/sourceelement.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace orv {

class Clock;
class TDefFields;
class TFormulData;
class TSavedLines;

enum TProjectFileType : uint8_t { fft_DIG, fft_Other };

// What a view gives a document to hear from it; the view owns its link.
class TDataLink {
public:
    std::function<void(TDataLink*)> OnDataActivate;
    std::function<void(TDataLink*)> OnDataDeactivate;
    std::function<void(TDataLink*)> OnDataChange;
    // The document is being freed: the view forgets it (its boxes and
    // definition are still there during the call).
    std::function<void(TDataLink*)> OnDataFree;
};

struct TRecTabsQueue {
    QString Symbol;
    QString SubSymbol;
};
using TTabsQueue = QVector<TRecTabsQueue>;


using TDocNotify = std::function<void(TFormulData*)>;

class TFormulData : public TFieldOwner {
public:
    TFormulData();
    virtual ~TFormulData();
    TFormulData(const TFormulData&) = delete;
    TFormulData& operator=(const TFormulData&) = delete;

    // --- definition ---
    // Replaces definition and boxes; notification is held back meanwhile.
    void LoadProject(const QStringList& s, TProjectFileType type, int defPageNum);
    // The same with elements read before, shared with them: documents of
    // one form read its text once and hold its elements once.
    void LoadProject(const TSourceElementList& elements);
    // Adds definition text of kind fft_DIG (other kinds are not read). A
    // reader error leaves the document as it was and reaches the caller.
    void AddStrings(const QStringList& s, TProjectFileType type, int defPageNum);
    // Reads a text file (UTF-8 or code page 1250 by its mark) as fft_DIG.
    void AddFromFile(const QString& fileName, int defPageNum);
    void Clear();
    // With no source the same as Clear; with a source nothing happens.
    void Assign(const TFormulData* source);
    bool IsEmpty() const { return ElementList.Count() == 0; }
    int PageCount() const { return ElementList.PageCount(); }
    QString Pages() const;
    void ClearUsed() { ElementList.ClearUsed(); }

    // --- boxes ---
    TFormulField* GetField_(const QString& symbol, const QString& subSymbol) const;
    TFormulField* GetField(const QString& symbol, const QString& subSymbol, bool create,
                           const TFormulField* fieldSource);
    TFormulField* GetField(const QString& symbol, const QString& subSymbol, int tabIndex, bool create,
                           const TFormulField* fieldSource);
    TFormulField* GetField(const QString& symbol, const QString& subSymbol, int tabIndex,
                           TDataType fieldType, bool create);
    TFormulField* CreateSubField(const QString& symbol, const QString& subSymbol, TFormulField* mainField,
                                 const QString& extSymbol, const QString& caption);
    QVariant GetFieldValue(const QString& symbol, const QString& subSymbol) const;
    QVariant GetFieldFormulaValue(const QString& symbol, const QString& subSymbol) const;
    void SetFieldValue(const QString& symbol, const QString& subSymbol, const QVariant& value);
    // Boxes a user can jump to: names ("9", "10", "12\1") with their boxes,
    // "9" before "10".
    QVector<std::pair<QString, TFormulField*>> GetFieldList() const;
    void UpdateFormatFloat();
    void UpdateVisibleFormat();
    void ClearErrors();
    void ClearExtErrors(const QString& idSender);
    void ClearFieldCalculated();
    void ClearFieldResult();
    void ClearAttribField(bool allData, bool noResultField, bool noErrors, const QString& idSender);
    void LinkSymbolsDataSaveToStrings(QStringList& s, bool withNull) const;
    void LinkSymbolsDataLoadFromStrings(const QStringList& s);
    // Re-keys a box whose external symbol or Tab keys changed.
    void FieldKeysChanged(TFormulField* f) override { FieldList.Reindex(f); }

    // --- views and change notification ---
    void AddDataLink(TDataLink* link);
    void RemoveDataLink(TDataLink* link);
    bool Active() const { return FActive; }
    void SetActive(bool on);
    TDocNotify OnAfterActivate, OnAfterDeactivate;
    void DisableChange() { ++ChangeDisableCount; }
    void EnableChange();
    bool IsDisableChange() const { return ChangeDisableCount > 0; }
    bool Changed() const { return FChanged; }
    void SetChanged(bool on);
    TFormulField* LastChangedField = nullptr;

    // --- Tab order ---
    // Documents of one form with the same order hold it once.
    void SetTabsQueue(const TTabsQueue& tabs);
    int TabsQueueCount() const { return int(TabsQueue.size()); }
    const TRecTabsQueue& TabsQueueEntry(int i) const { return TabsQueue[i]; }
    int FindIndexTabsQueue(const QString& symbol, const QString& subSymbol) const;
    TFormulField* GetNextField(const QString& symbol, const QString& subSymbol, bool onlyTabStop,
                               bool onlyEdit, const QVector<TFormulField*>* excludeFields, bool loop) const;
    TFormulField* GetPrevField(const QString& symbol, const QString& subSymbol, bool onlyTabStop,
                               bool onlyEdit, const QVector<TFormulField*>* excludeFields, bool loop) const;

    // --- captions, print marks ---
    QString GetCaption(bool useUserCaption) const;
    QString GetShortCaption(bool useUserCaption) const;
    QString GetMainFormsCaptionsTx() const;
    QString AliasCaption() const;
    QString AliasSymbol() const { return FAliasSymbol.isEmpty() ? ProjectSymbol : FAliasSymbol; }
    void SetAliasSymbol(const QString& s) { FAliasSymbol = s; AliasesChanged(); }
    // Tells the orders by alias kept by linked documents that an alias (or a
    // form symbol standing for one) changed.
    static void AliasesChanged();
    bool Printed() const { return FPrintedDateTime != 0 && !TimePrintedAll; }
    // Sets both print times to now (or the last one when printed before);
    // false clears both. Times are day numbers.
    void SetPrinted(bool on);
    double PrintedDateTime() const { return FPrintedDateTime; }
    double PrintedDateTimeLast() const { return FPrintedDateTimeLast; }
    // The print times as a saved document restores them.
    void SetPrintedDateTime(double t) { FPrintedDateTime = t; }
    void SetPrintedDateTimeLast(double t) { FPrintedDateTimeLast = t; }
    bool GetPrintedAll(bool includeSelf) const;
    void SetPrintedAll(bool includeSelf, bool value);
    bool IsReadOnly() const;

    // --- links to other documents (the bare two-way links) ---
    void AddMainData(TFormulData* main);
    void RemoveMainData(TFormulData* main);
    void AddLinkedData(TFormulData* other);
    void RemoveLinkedData(TFormulData* other);
    const QVector<TFormulData*>& MainDatas() const { return m_mainDatas; }
    const QVector<TFormulData*>& SubDatas() const { return m_subDatas; }
    const QVector<TFormulData*>& LinkedDatas() const { return m_linkedDatas; }

    // --- links by alias, open-document list (formuldatalinks.cpp) ---
    // Sub and linked documents are answered sorted by alias (stable).
    int MainDataCount() const { return int(m_mainDatas.size()); }
    TFormulData* MainData(int i) const { return m_mainDatas.value(i); }
    TFormulData* GetMainData(int i) const { return MainData(i); }
    int IndexOfMainData(const TFormulData* d) const;
    void MainDataDestroyed(TFormulData* d) { m_mainDatas.removeAll(d); }
    // One-way entry; AddMainData is the two-way one.
    void AddSubData(TFormulData* sub);
    void RemoveSubData(TFormulData* sub);
    int SubDataCount() const { return int(m_subDatas.size()); }
    TFormulData* SubData(int i) const;
    TFormulData* GetSubData(int i) const { return SubData(i); }
    int IndexOfSubData(const TFormulData* d) const;
    void SubDataDestroyed(TFormulData* d) { m_subDatas.removeAll(d); }
    void UpdateSubData(TFormulData*) {}
    TFormulData* SubDataByAlias(const QString& alias, bool withOtherMainData) const;
    // All of SubData(i), all of LinkedData(i), in that order, sorted once.
    QVector<TFormulData*> SubDatasByAlias() const;
    QVector<TFormulData*> LinkedDatasByAlias() const;
    int LinkedDataCount() const { return int(m_linkedDatas.size()); }
    TFormulData* LinkedData(int i) const;
    int IndexOfLinkedData(const TFormulData* d) const;
    void LinkedDataDestroyed(TFormulData* d) { m_linkedDatas.removeAll(d); }
    TFormulData* LinkedDataByAlias(const QString& alias) const;
    void ReduceLinkedData();
    void AddMainDataID(const QString& id) { MainDataIDs.append(id); }
    void AddLinkedDataID(const QString& id) { LinkedDataIDs.append(id); }
    int MainDataIDCount() const { return int(MainDataIDs.size()); }
    int LinkedDataIDCount() const { return int(LinkedDataIDs.size()); }
    QString MainDataID(int i) const { return MainDataIDs.value(i); }
    QString LinkedDataID(int i) const { return LinkedDataIDs.value(i); }
    // Re-keys the document in its list of open documents.
    void SetID(const QString& id);
    // Leaves the old list and joins the new one.
    void SetFormulDataList(TFormulDataList* list);
    // Called first thing when the document is freed (its calculator goes).
    std::function<void(TFormulData*)> OnFreeNotify;

    // --- saved-document text (datasave.cpp, dataload.cpp) ---
    bool DataSave(QStringList& s, bool withNull, bool sysValues, bool extSymbols, bool saveParams);
    bool DataSave(QStringList& s, const QStringList& symbols, bool saveParams, bool extSymbols, bool sysValues,
                  bool withNull);
    // The same lines into a list or one text (savedtext.h).
    bool DataSave(TSavedLines& s, const QStringList& symbols, bool saveParams, bool extSymbols, bool sysValues,
                  bool withNull);
    int DataLoad(const QStringList* s, bool noDefault, bool clearFields, bool add);
    // Items of box lines the last DataLoad passed over, being neither the
    // value nor an attribute (an unquoted "6000,55" leaves the item "55");
    // line counts from 0 in the text read.
    struct TLoadRemark {
        int line = 0;
        QString box;
        QString item;
    };
    QVector<TLoadRemark> LoadRemarks;
    std::function<void(TFormulData* sender, QStringList& addParams)> OnSaveParams;
    std::function<void(TFormulData* sender, QString& key, QString& paramValue)> OnLoadParam;

    // --- named values, associated files ---
    QVariant GetClipboard(const QString& key) const { return ClipList.value(key.toUpper()); }
    void SetClipboard(const QString& key, const QVariant& value) { ClipList.insert(key.toUpper(), value); }
    void ClipboardClear() { ClipList.clear(); }
    void AddAssociateFileName(const QString& fileName);
    // Called with each associated in-memory file name when the document is freed.
    std::function<void(const QString&)> OnRemoveAssociatedFile;

    // --- settings and defaults ---
    QString ID;
    QString ProjectSymbol;
    QString TestVersion;
    QString Caption, ShortCaption, ShortCaption2;
    QString UserCaption, UserShortCaption;
    QStringList Aliases;       // alias table lines: "A_<alias>=<project>", "opis_<alias>=<caption>"
    QStringList MainDataIDs;   // read from the saved text
    QStringList LinkedDataIDs;
    QStringList HelpIndex;     // "<long symbol>=<link>"
    QStringList CorrectList;
    QStringList AssociateFileNameList;
    QString HelpFileName, HelpIndexFileName, HelpHomeLink;
    int DefCharSet() const { return FDefCharSet ? FDefCharSet : 238; }
    void SetDefCharSet(int c) { FDefCharSet = c; }
    QString DefDateFormat = QStringLiteral("dd-mm-yyyy");
    QChar DefDateSeparator = u'-';
    QString DefTimeFormat = QStringLiteral("hh:nn:ss");
    QChar DefTimeSeparator = u':';
    QChar DefDecSeparator = u',';
    QChar DefThSeparator = QChar(0x00A0);
    int DefCurrformat = 3;
    int DefNegCurrformat = 8;
    int DefCurrDecimal = 2;
    TNumberFormat DefNumberFormat() const override;
    QString OwnerDateFormat() const override { return DefDateFormat; }
    QChar OwnerDateSeparator() const override { return DefDateSeparator; }
    bool OwnerNoEdit() const override { return NoEdit; }
    bool AcceptUndefinedField = true;
    // Boxes made for lines of boxes the form lacks. A document with more than
    // kMaxUndefinedBoxes of them is no return of this edition: its reading
    // is refused (orv::Exception) before it takes the memory of thousands.
    static constexpr int kMaxUndefinedBoxes = 1000;
    int UndefinedBoxes = 0;
    bool UpperCaseDoc = false;
    bool FontDocDefault = true;
    QString FontNameDoc;
    int FontStyleDoc = 0;
    TColor FontColorDoc = clBlack;
    bool FontColorDocSelect = false;
    QString Note() const { return FNote; }
    void SetNote(const QString& note);
    bool ReadOnlyData = false;
    TStrikeOutField StrikeOutDoc() const { return FStrikeOutDoc; }
    void SetStrikeOutDoc(TStrikeOutField s);
    TStrikeOutType StrikeOutTypeDoc() const { return FStrikeOutTypeDoc; }
    void SetStrikeOutTypeDoc(TStrikeOutType t);
    bool NoSubfields = false;
    bool NoCalc = false;
    bool NoEdit = false;
    int TempMark1 = 0, TempMark2 = 0, TempMark3 = 0;
    TFormulDataList* FormulDataList = nullptr; // the open documents it is in

    // "Today" for date conversions of its boxes; the system clock when null.
    const Clock* clock() const override { return m_clock; }
    void SetClock(const Clock* c) { m_clock = c; }
    // The register of default box parameters; the program-wide one when null.
    void SetDefFields(const TDefFields* d) { m_defFields = d; }
    const TDefFields& DefFields() const;
    // Hook for the calculator of this document (the calculation engine).
    void* CalcOwner = nullptr;

    TErrorList Err;
    TSourceElementList ElementList;
    TFormulFieldList FieldList;

private:
    // Boxes and hints of the elements from index first on.
    void CreateFields(int first);
    // Appends the elements (emptying read) and makes their boxes.
    void addElements(TSourceElementList& read);
    void ApplyDefaults(TFormulField* f) const;
    void FieldChanged(TFormulField* f);
    // The change handler all its boxes share.
    const TFieldNotify& fieldNotify();
    void DataChange();
    TFormulField* NewField(const QString& symbol, const QString& subSymbol);
    bool printedWalk(bool includeSelf) const;
    void setPrintedWalk(bool includeSelf, bool value);

    TFieldNotify FFieldNotify;
    bool FActive = false;
    int ChangeDisableCount = 0;
    QString FAliasSymbol;
    QHash<QString, QVariant> ClipList;
    QVector<TFormulData*> m_mainDatas, m_subDatas, m_linkedDatas;
    mutable bool m_searchingSub = false, m_searchingLinked = false; // guards of the alias searches
    // A list in alias order, kept while the list it was made from is the
    // same buffer (any change of a QVector detaches it) and no alias changed.
    struct AliasOrder {
        QVector<TFormulData*> source, sorted;
        quint64 generation = 0;
    };
    mutable AliasOrder m_subOrder, m_linkedOrder;
    static const QVector<TFormulData*>& inAliasOrder(const QVector<TFormulData*>& list, AliasOrder& order);
    bool Destroyed = false;
    mutable bool TimePrintedAll = false;
    bool ClearAttribFieldTime = false;
    int FDefCharSet = 0;
    double FPrintedDateTime = 0;
    double FPrintedDateTimeLast = 0;
    QString FNote;
    TStrikeOutField FStrikeOutDoc = sof_ByChar;
    TStrikeOutType FStrikeOutTypeDoc = sot_Cross;
    bool FChanged = false;
    TTabsQueue TabsQueue;
    QVector<TDataLink*> DataLinkList;
    const Clock* m_clock = nullptr;
    const TDefFields* m_defFields = nullptr;
};

// The error procedure of document entries in the error panel: passes its
// arguments to the go-to hook the document window installs (nothing while
// none is installed). params[0] is the box or document, params[1] who
// reported the entry.
using TFormulGoToHook = std::function<void(int kind, const QString& text, bool flag, const QVariantList& params)>;
void SetFormulGoToHook(TFormulGoToHook hook);
void FormulErrProc(int kind, const QString& text, bool flag, const QVariantList& params);

} // namespace orv
