#pragma once
// TFrame_FormulWindow: the set of returns of one document window without
// its widgets. It owns the documents of the set and their calculators,
// builds documents from their definition containers, attaches annexes to
// their returns, calculates, saves the set as one data file and opens it
// again. The window's widgets (tabs, page views, editors) hang on it
// through the events below; with none attached it runs the batch mode and
// the tests.
//
// Outside input: a data file names the definitions of its documents only
// by project symbol and file name (see DefinitionFileFor); it can never
// make the set open another path.
#include "docwindow/defblockheader.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/document/formuldatalist.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QIODevice;

namespace orv {

class TApliParams;
class TCustomFormulCalc;
class TF3IFile;

// Module-level settings of the document window (the application sets them
// at start-up, before any window exists).
struct TFormulWindowSettings {
    QString DataFileExt = QStringLiteral(".AFDoc");
    QString BackupDataFileExt = QStringLiteral(".~AFDoc");
    QString DataFileOpenFilter;
    QString DataFileSaveFilter;
    QString ProjectFileExt = QStringLiteral(".AFDef");
    QString DefaultDataFileName;
    QString LastDataFileDir;
    QString LastProjectFileDir;
    // Where definition files are looked for beside the embedded ones; the
    // program's folder when empty.
    QString DefinitionDir;
};
TFormulWindowSettings& FormulWindowSettings();

// A copy of the text with ' " : ? * \ and / replaced (for file names).
QString ReplaceInvalidFileNameChars(const QString& text, QChar replacement);

// A definition container: the file itself when fileAllowed and it exists,
// else the embedded definition of that file name; null when neither is
// there or it cannot be read.
std::unique_ptr<TF3IFile> OpenDefinitionContainer(const QString& fileName, bool fileAllowed);
// The container those bytes hold; null when they do not read as one.
std::unique_ptr<TF3IFile> OpenDefinitionBytes(QByteArray& bytes);

class TFrame_FormulWindow {
public:
    // params: the parameters store read for "NOZIP" and written with the
    // per-form settings; none in tests and tools.
    explicit TFrame_FormulWindow(TApliParams* params = nullptr);
    ~TFrame_FormulWindow();
    TFrame_FormulWindow(const TFrame_FormulWindow&) = delete;
    TFrame_FormulWindow& operator=(const TFrame_FormulWindow&) = delete;

    // --- documents of the set ---
    // A new empty document of the set; the window makes its view when
    // userInterface is set (OnCreateView).
    TFormulData* CreateNewFormul(bool userInterface);
    // A calculator for every document with an alias.
    void CreateCalcFormuls();
    // With allKit the whole family the document belongs to; false for the
    // template document, null or a document of another set.
    bool RemoveFormul(TFormulData* formulData, bool allKit);
    void RemoveFormuls();
    int DocumentCount() const { return int(m_docs.size()); }
    TFormulData* Document(int index) const { return m_docs[size_t(index)].get(); }
    int IndexOfDocument(const TFormulData* d) const;
    TFormulData* DocumentByID(const QString& id) const;
    TFormulData* DocumentByAlias(const QString& alias) const;
    // The open-document list (sorted by ID) the documents are in.
    TFormulDataList& FormulDataList() { return m_list; }
    TCustomFormulCalc* FormulCalcOf(const TFormulData* doc) const;
    // Set-wide named values ("DataFileName") and caption.
    TFormulData& FormulData1() { return m_template; }
    const TFormulData& FormulData1() const { return m_template; }
    QString DataFileName() const { return m_template.GetClipboard(QStringLiteral("DataFileName")).toString(); }
    void SetDataFileName(const QString& name) { m_template.SetClipboard(QStringLiteral("DataFileName"), name); }
    // Reconnects main documents and links from the IDs the documents read.
    void FormulKitMerge();
    // A new set from the definition files, calculated.
    void NewSet(const QStringList& definitionFiles, bool userInterface);
    // The sets of the data files added to this one, then the whole set checked.
    void AddDataFiles(const QStringList& dataFiles, bool userInterface);
    // Whether doc may become an attachment, asked before its main document
    // is chosen: not when it is one already (the message names its main
    // documents), and a printed one only on a yes.
    bool MayConnectToMainForm(TFormulData* doc);
    // Attaches doc to mainData under the alias after the question about a
    // printed family of mainData; false when it did not.
    bool ConnectToMainForm(TFormulData* doc, TFormulData* mainData, const QString& alias);
    // Attaches subData to mainData under the alias and recalculates both.
    void ConnectSubDataToMainData(TFormulData* subData, const QString& alias, TFormulData* mainData);
    // The error test of the whole set as it stands (no values change).
    void TestSet();
    // Detaches the document from all its main documents and recalculates
    // the set.
    void DisconnectFromMainForms(TFormulData* doc);

    // --- calculation ---
    // Full calculation of the listed documents (all when empty) and their set.
    void CalcAll(const QVector<TFormulData*>& docs, bool formatMode);
    // The same for its checks: a calculation the user did not ask for by
    // typing leaves every document's change mark as it was, so that closing
    // asks about saving only what the user changed.
    void CalcForChecks(const QVector<TFormulData*>& docs);
    // The same with every check on, whatever CalcAllErrors says (the
    // checks before printing and sending).
    void CalcEveryCheck(const QVector<TFormulData*>& docs);
    // After a box was committed: the document calculated from that box.
    void RecalculateAfterChange(TFormulData* doc, TFormulField* changed);
    bool CalcAllErrors = false;

    // --- definitions ---
    TFormulData* LoadProject(const QString& fileName, TFormulData* aFormulData, bool add, bool calculate,
                             bool userInterface);
    // The same over a container already read into memory.
    TFormulData* LoadProjectFrom(TF3IFile& container, const QString& fileName, TFormulData* aFormulData,
                                 bool add, bool calculate, bool userInterface);
    // The definition container for the name a data file gives: only the
    // file-name part counts, it must read <symbol>.AFDef with the symbol
    // of letters, digits and "_", and it is looked for in the definitions
    // folder, then among the embedded definitions. Empty when none.
    QString DefinitionFileFor(const QString& projectFileName, const QString& projectSymbol) const;

    // --- data files ---
    bool SaveData(QStringList* destStrings, bool withNull, bool sysValues, bool extSymbols, bool noClearModify);
    bool LoadData(const QString& fileName, bool add, QStringList* sourceStrings, bool commaStrings,
                  bool userInterface, bool calculate, bool aFormatMode);
    // The lines of one document's block (first: with "[FileInfo]").
    QStringList DocumentBlockLines(TFormulData* doc, bool first, const QStringList& useSymbols, bool withNull,
                                   bool sysValues, bool extSymbols);
    // The proposed file name: the captions of the documents that have no
    // main document, joined by "; ", without "/", '"' and ":", at most 250
    // characters (then "..." follows).
    QString MakeFileName() const;
    std::function<void(QString& fileName)> OnMakeFileName;
    // The save question before the set is closed: id::Yes, id::No or id::Cancel.
    int SaveQuery();
    // Whether the set may be closed (after the save question).
    bool CloseQuery();
    // Documents in the order they are saved: tab order first, then the rest.
    QVector<TFormulData*> SaveOrder() const;
    // Blocks stored uncompressed ("NOZIP" parameter or switch).
    bool NoZip() const;
    bool BackupD3I = true;
    bool Modified = false;
    bool NoSave = false;
    // Set while the set is written for the clipboard: the host's save
    // hook leaves such a save alone.
    bool SavetoClip = false;
    bool ReadOnly = false;
    QString FileNameToDeleteAfterSave;
    // Why the last SaveData or LoadData failed (also shown to the user).
    QString LastError() const { return m_lastError; }
    // What the last LoadData from lines passed over or refused, one text a
    // document (the batch run prints them).
    QStringList LoadNotes() const { return m_loadNotes; }
    // Some document of the last LoadData from lines was not read: refused,
    // or kept as text because its form is not known.
    bool LoadRefused() const { return m_loadRefused; }
    // Text of a document whose definition was not found: kept as read and
    // written back unchanged by the next save.
    QStringList KeptText(const TFormulData* doc) const;

    // --- events (assigned by the window) ---
    std::function<void(TFormulData*)> OnCreateView;       // userInterface documents
    std::function<void(TFormulData*)> OnRemoveView;
    std::function<QVector<TFormulData*>()> OnTabOrder;    // documents shown on tabs
    std::function<void()> OnChangeFormuls;
    // Before printing, after the check calculation: clearing printed cancels.
    std::function<void(bool& printed)> OnPrint;
    // The window (view) that shows the document, for the modules that ask.
    std::function<void*(const TFormulData*)> OnGetFormulWindow;
    std::function<void()> OnAfterLoadData;
    std::function<void()> OnAfterSave;
    std::function<void(int& result)> OnBeforeSaveData;     // 1: the host saved
    std::function<void(bool& handled, bool& save)> OnSaveForm;
    std::function<bool(int index, QIODevice& stream, QString& blockName)> OnGetExtraDataBlock;
    std::function<bool(int index, QIODevice& stream, const QString& blockName)> OnSetExtraDataBlock;
    std::function<void(bool& add)> OnBeforeLoadData;
    // A file meant for another program: 1 the host took it, 2 go on, 0 refuse.
    std::function<int(const QString& fileName, QString& dedicationId, QString& dedicationName,
                      const QStringList& lines)>
        OnDedication;
    // The user's choice of a definition file for a symbol; empty: cancelled.
    std::function<QString(const QString& projectSymbol, const QString& proposed)> OnChooseDefinition;
    // Asks for a file name to save under; empty: cancelled.
    std::function<QString(const QString& proposed)> OnChooseSaveFile;

    void DoChangeFormuls();
    void AfterLoadData();

private:
    friend struct FrameCalc;
    int LoadDocumentBlock(TFormulData* doc, const QStringList& lines, const QString& fileName, bool userInterface,
                          bool damaged);
    // With a reading, each layout text is read once for all its documents.
    TFormulData* loadProjectBlocks(const TDefinitionBlocks& blocks, const QString& fileName, TFormulData* aFormulData,
                                   bool add, bool calculate, bool userInterface, TDefinitionReading* reading = nullptr);
    // The definition as read, once per opening of a set.
    std::shared_ptr<TDefinitionReading> definitionReading(const QString& definition, bool fileAllowed);
    int loadGuarded(TFormulData* doc, const QStringList& lines, const QString& fileName, bool userInterface,
                    bool damaged);
    int LoadDocumentData(TFormulData* doc, const QStringList& lines, bool damaged);
    bool keepUnreadDocument(TFormulData* doc, const QStringList& lines, const QString& symbol,
                            const QString& projectFileName, const QString& why);
    void keepText(TFormulData* doc, const QStringList& lines);
    void removeDocument(TFormulData* doc, bool allKit);
    void removeDocumentTree(TFormulData* doc, bool allKit, QVector<const TFormulData*>& removing);
    void freeDocument(TFormulData* doc);
    bool saveToFile(const QVector<TFormulData*>& docs, bool withNull, bool sysValues, bool extSymbols);
    void saveToStrings(QStringList& dest, const QVector<TFormulData*>& docs, bool withNull, bool sysValues,
                       bool extSymbols);
    void writeDocumentBlock(TSavedLines& out, TFormulData* doc, bool first, const QStringList& useSymbols,
                            bool withNull, bool sysValues, bool extSymbols);
    // The folder still to sync for the backup made (empty: none, or synced).
    QString makeBackup(const QString& fileName) const;
    void writeDocParams(const TFormulData* doc) const;
    // The document font and upper-case display of a loaded document: the
    // program's defaults, then what the last save kept for its form.
    void readDocParams(TFormulData* doc) const;
    bool loadFromStrings(QStringList& source, bool userInterface);
    // -1: stopped (message shown), else the number of documents read.
    int loadFromContainer(const QString& fileName, const QString& keptName, bool add, int tabsBefore,
                          bool userInterface);
    void fail(const QString& message, unsigned flags);
    void note(const QString& text) { m_loadNotes << text; }

    TApliParams* m_params;
    TFormulData m_template;
    TFormulDataList m_list;
    // The list new documents join: a staging list while a file is read, so
    // that documents already open are told apart from the ones read.
    TFormulDataList* m_joinList = &m_list;
    std::vector<std::unique_ptr<TFormulData>> m_docs;
    std::vector<std::pair<const TFormulData*, QStringList>> m_kept;
    std::unique_ptr<struct FrameCalc> m_calc;
    bool m_saveDataTime = false;
    QString m_lastError;
    QStringList m_loadNotes;
    // Reading lines: a document that cannot be read is refused, not kept;
    // m_blockWhere names the document being read.
    bool m_readingLines = false;
    bool m_loadRefused = false;
    QString m_blockWhere;
    // Symbols whose missing definition was reported during this reading.
    QStringList m_reportedMissing;
    QHash<QString, std::shared_ptr<TDefinitionReading>> m_definitionCache;
    QHash<QString, QString> m_definitionFiles; // DefinitionFileFor during one reading
};

} // namespace orv
