/*
 * Models print forms and the documents filled in from them. A definition carries the design with
 * its pages and the number and date formats; a document carries field data and the symbol and
 * version of its definition, and reaches the design through the definition set on it. The document
 * set holds both kinds, with a use-counted list for the definitions and a callback that can be
 * asked for one by symbol and version. A separate register, shared by the process, maps a symbol
 * and version to a definition file.
 */
#pragma once
// Form definitions (FDEF), filled documents (DOCDATA) and the document set
// that binds every document to its definition.
#include "printdef/model/design.h"

namespace orv::afi2 {

struct TRDefaultPage {
    int ID = 0;
    int PageNum = 0;
    bool EmptyPage = false;
};

struct TRDualPages {
    int Page1ID = 0;
    int Page2ID = 0;
    int PageNum = 0;
    bool EmptyPage = false;
};

class TAFI2FormulDefinition : public TAFI2BasicManager {
public:
    TAFI2FormulDefinition();
    ~TAFI2FormulDefinition() override;
    bool LoadFromStrings(const QString& text) override;
    bool LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node) override;
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    const TAFI2ClassesRegister& ValueRegister() const override { return AFI2DocumentRegister(); }

    const QString& Symbol() const { return FSymbol; }
    const QString& Version() const { return FVersion; }
    const QString& Caption() const { return FCaption; }
    const QString& ShortCaption() const { return FShortCaption; }
    int FormulVersion() const { return FFormulVersion; }
    const QString& LoadedXML() const { return FLoadedXML; }
    // The values go in by position: thousands character, decimal character, date format, date
    // character. The four are QStrings, so two of them swapped would still compile and show up
    // only in formatted output.
    TRDefaultParams DefaultParams() const { return {FThousandChar, FDecimalChar, FDateFormat, FDateChar}; }

    int DefaultPageCount();
    TRDefaultPage DefaultPages(int index);
    int DualPagesCount() const;
    TRDualPages DualPages(int index) const;
    bool UzupelnijNieparzysteStrony = false;

    TAFI2FormulDesign* FormulDesign() const { return FFormulDesign; }
    // Without a design the page calls answer zero, null or false, so a caller need not test
    // FormulDesign first. A false from DeletePageDefinition may therefore also mean that there is
    // no design.
    int PageDefCount() const { return FFormulDesign ? FFormulDesign->PageDefCount() : 0; }
    TAFI2PageDefinition* PageDefByID(int id) const { return FFormulDesign ? FFormulDesign->PageDefByID(id) : nullptr; }
    // A page sharing the source page's drawing: with seq right after the
    // source, else at the end; 0 without a design or source.
    int ClonePageDefinition(int sourcePageDefID, int clonePageDefID, bool seq);
    bool DeletePageDefinition(int pageDefID) { return FFormulDesign && FFormulDesign->DeletePageDefinition(pageDefID); }
    // Process-wide number, given on first request.
    int DefinitionID();
    void SetOnGetTextForField(TAFI2FormulDesign::TGetTextForField handler);

protected:
    int ComputeMaxID() const override;

private:
    void buildDefaultPages();
    QString FCaption, FShortCaption, FFamilyShortCaption, FFamilySymbol, FSymbol, FVersion;
    QString FDecimalChar, FThousandChar, FDateChar, FDateFormat, FLoadedXML;
    int FFormulVersion = 0;
    int FDefinitionID = 0;
    std::vector<TRDefaultPage> FDefaultPages;
    bool FDefaultPagesGiven = false;
    std::vector<TRDualPages> FDualPagesList;
    TAFI2FormulDesign* FFormulDesign = nullptr;
    TAFI2FormulDesign::TGetTextForField FOnGetTextForField;
};

class TAFI2FormulData : public TAFI2CustomFormulData {
public:
    ~TAFI2FormulData() override;
    bool LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node) override;
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    const TAFI2ClassesRegister& ValueRegister() const override { return AFI2DocumentRegister(); }
    TRDefaultParams GetDefaultParams() const override;
    TRDefaultParams DefinitionDefaultParams() const override;

    TAFI2DataList& FieldDataList() { return FFieldDataList; }
    TAFI2CustomFieldData* FieldData(int index) const { return FFieldDataList.GetItems(index); }
    TAFI2FormulDefinition* FormulDefinition() const { return FFormulDefinition; }
    void SetFormulDefinition(TAFI2FormulDefinition* def);
    // Null while no definition is set, and also when the definition has no design, so the result
    // must be tested before pages are looked up.
    TAFI2FormulDesign* FormulDesign() const { return FFormulDefinition ? FFormulDefinition->FormulDesign() : nullptr; }
    // The symbol and version are kept in the document itself, so they can be read while
    // FormulDefinition is still null.
    const QString& FormulDefSymbol() const { return FFormulDefSymbol; }
    const QString& FormulDefVersion() const { return FFormulDefVersion; }
    const QString& Alias() const { return FAlias; }
    void ClearModified();
    QString EmptyDataXml() const;

private:
    // These formats are the document's own, stored apart from the four in the definition, so the
    // two sets can differ.
    QString FAlias, FDateChar, FDateFormat, FDecimalChar, FThousandChar;
    QString FFormulDefSymbol, FFormulDefVersion, FMainDataID;
    TAFI2DataList FFieldDataList;
    TAFI2FormulDefinition* FFormulDefinition = nullptr;
};

// The decimal character comes before the thousands character here, while
// TAFI2FormulDefinition::DefaultParams lists the thousands character first. Pass the values by
// meaning, not in the order of that structure.
QString NewDocumentDataXml(const QString& id, const QString& symbol, const QString& version,
                           const QString& decimalChar, const QString& thousandChar, const QString& dateChar,
                           const QString& dateFormat);

// Definitions by symbol and version, with one use counted per document.
class TAFI2FormulDefinitionList {
public:
    TAFI2FormulDefinitionList() = default;
    // Copying is barred because the destructor runs Clear: a copy would hold the same raw
    // definition pointers and run Clear on them a second time.
    TAFI2FormulDefinitionList(const TAFI2FormulDefinitionList&) = delete;
    TAFI2FormulDefinitionList& operator=(const TAFI2FormulDefinitionList&) = delete;
    ~TAFI2FormulDefinitionList() { Clear(); }
    int Add(TAFI2FormulDefinition* def);
    void AddRef(TAFI2FormulDefinition* def);
    void ReleaseRef(TAFI2FormulDefinition* def);
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    TAFI2FormulDefinition* Items(int index) const;
    TAFI2FormulDefinition* GetFormulDefinition(const QString& symbol, const QString& version) const;
    int Uses(const TAFI2FormulDefinition* def) const;

private:
    struct Entry {
        QString key;
        TAFI2FormulDefinition* def;
        int uses;
    };
    std::vector<Entry> FList;
};

class TAFI2Formuls : public TAFI2BasicManager {
public:
    using TGetFormulDefinition =
        std::function<TAFI2FormulDefinition*(const QString& symbol, const QString& version)>;
    ~TAFI2Formuls() override;
    bool LoadFromStrings(const QString& text) override;
    void Clear() override;

    int FormulDataCount() const { return static_cast<int>(FFormulDataList.size()); }
    // A bad index throws std::out_of_range. This covers negative ones too: -1 turns into the
    // largest size_t, which is past the end of the vector.
    TAFI2FormulData* FormulData(int index) const { return FFormulDataList.at(static_cast<size_t>(index)); }
    TAFI2FormulData* FormulDataByID(const QString& id) const;
    bool FormulDataRemove(const QString& id);
    int FormulDefinitionCount() const { return FFormulDefinitionList.Count(); }
    TAFI2FormulDefinition* FormulDefinition(int index) const { return FFormulDefinitionList.Items(index); }
    TAFI2FormulDefinition* FormulDefinitionBySymbol(const QString& symbol, const QString& version) const
    {
        return FFormulDefinitionList.GetFormulDefinition(symbol, version);
    }
    const TAFI2FormulDefinitionList& DefinitionList() const { return FFormulDefinitionList; }
    // Empty until assigned. Calling an empty std::function throws std::bad_function_call, so it
    // has to be tested before use.
    TGetFormulDefinition OnGetFormulDefinition;

    // The visible text of a field of a document of the set.
    bool GetTextForField(const QString& dataSymbol, int subFieldID, const QString& formulDataID, QString& text,
                         TRParamForFieldData& param) const;

private:
    void bindDocuments();
    std::vector<TAFI2FormulData*> FFormulDataList;
    // The destructor of this list clears it after the body of ~TAFI2Formuls has run, so work in
    // that body can still reach the definitions unless it clears them itself.
    TAFI2FormulDefinitionList FFormulDefinitionList;
};

void RegisterDocumentClasses(TAFI2ClassesRegister& reg);

// Definition files registered by the print module: by symbol and version
// (joined by "_") and by file name without folder, letter case ignored.
enum class TAFI2FileType { aft_unknown, aft_Formul3DLL, aft_Formul3DLLRar, aft_AFI2XML };

struct TAFI2RegisteredFormulFilesRecord {
    QString FileNamePath;
    TAFI2FileType FileType = TAFI2FileType::aft_unknown;
    QString FormulSymbol;
    QString FormulVersion;
};

class TAFI2RegisteredFormulFiles {
public:
    // The one register of the process.
    static TAFI2RegisteredFormulFiles& Instance();
    // A symbol and version already there answer their position, nothing added.
    int Add(const QString& fileName, const QString& formulSymbol, TAFI2FileType fileType, const QString& formulVersion);
    QString GetFileName(const QString& formulSymbol, const QString& formulVersion) const;
    // The answer points at a record held in the vector, so a later Add or Clear can leave it
    // dangling. Copy what is needed beyond that.
    const TAFI2RegisteredFormulFilesRecord* GetItemByFileName(const QString& fileName) const;
    int Count() const { return static_cast<int>(FRecords.size()); }
    // On the shared Instance this drops the records for every user in the process, not just for
    // the caller.
    void Clear() { FRecords.clear(); }

private:
    std::vector<TAFI2RegisteredFormulFilesRecord> FRecords;
};

} // namespace orv::afi2
