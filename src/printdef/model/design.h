#pragma once
// The GRAPHICS section of a print definition: pages and the field
// definitions that tie a document's values to the elements showing them.
#include "printdef/model/fielddata.h"
#include "printdef/model/fieldcorrect.h"

#include <optional>

namespace orv::afi2 {

// A page of the design; its drawn content is loaded by the element classes.
class TAFI2FormulDesign;

class TAFI2PageDefinition : public TAFI2BasicComponent {
public:
    ~TAFI2PageDefinition() override;
    // The drawn elements in order, each held by a reference.
    std::vector<TAFI2Basic*> Elements;
    TAFI2FormulDesign* Design = nullptr;
    bool LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node) override;
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    int CloneMax() const { return FCloneMax; }
    QRect PageRect() const { return FPageRect; }
    void SetPageRect(const QRect& r) { FPageRect = r; }
    // Where a new arrangement puts the page on the sheet (left, top, right,
    // bottom in design units) and how it turns it, alone and as a half of
    // a spread.
    QRect DefaultPrintMargins() const { return FDefaultPrintMargins; }
    QRect DefaultPrintMarginsForDualMode() const { return FDefaultPrintMarginsForDualMode; }
    int DefaultPrintRotateAngle() const { return FDefaultPrintRotateAngle; }
    int DefaultPrintRotateAngleForDualMode() const { return FDefaultPrintRotateAngleForDualMode; }
    // Whether the definition gave the spread's margins at all.
    bool HasDualModeMargins() const { return FHasDualModeMargins; }

private:
    QRect FPageRect;
    int FCloneMax = 0;
    QRect FDefaultPrintMargins{QPoint(0, 0), QPoint(0, 0)};
    QRect FDefaultPrintMarginsForDualMode{QPoint(0, 0), QPoint(0, 0)};
    int FDefaultPrintRotateAngle = 0, FDefaultPrintRotateAngleForDualMode = 0;
    bool FHasDualModeMargins = false;
};

// A page repeating another page's drawing (continuation pages): it shares
// the source page's elements and holds no element of its own.
class TAFI2ClonePageDefinition : public TAFI2PageDefinition {
public:
    TAFI2PageDefinition* SourcePageDefinition() const { return FSource.get(); }
    // A clone given as the source stands for its own source, so a clone
    // always repeats a real page.
    void SetSourcePageDefinition(TAFI2PageDefinition* source);

private:
    TAFI2Ref<TAFI2PageDefinition> FSource;
};

class TAFI2FormulDesign : public TAFI2BasicManager {
public:
    // Asked for the visible text of a field: symbol, sub-field number
    // (0 for the whole field), document ID; answers whether it exists.
    using TGetTextForField = std::function<bool(const QString& dataSymbol, int subFieldID,
                                                const QString& formulDataID, QString& text,
                                                TRParamForFieldData& param)>;

    ~TAFI2FormulDesign() override;
    bool LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node) override;
    void Clear() override;

    TAFI2DataFieldsDefinitions* FieldsDefinitions() const { return FFieldsDefinitions; }
    // Figures that draw elements place, by ID.
    std::vector<TAFI2PageDefinition*> Figures;
    TAFI2PageDefinition* FigureByID(int id) const;
    int PageDefCount() const { return static_cast<int>(FPageDefsList.size()); }
    TAFI2PageDefinition* GetPageDefinition(int index) const { return FPageDefsList.at(static_cast<size_t>(index)); }
    TAFI2PageDefinition* PageDefByID(int id) const;
    bool DeletePageDefinition(int id);
    // A new page repeating the page sourceID, with cloneID (0: a new ID),
    // at position index (below 0: at the end); 0 when the page cannot be
    // cloned (none, or its CloneMax reached). Answers the clone's ID.
    int ClonePageDefinition(int sourceID, int cloneID, int index);
    int ClonePageDefCount(int sourceID) const;
    int PageDefIndex(const TAFI2PageDefinition* page) const;

    // The text and print parameters of the field bound to an element.
    bool GetVisibleTextAndParamForElement(int elementID, const QString& formulDataID, QString& text,
                                          TRParamForFieldData& param);

    // Every attribute loaded, and the current one of each class while loading.
    std::vector<TAFI2Basic*> Attributes;
    QHash<QString, TAFI2Basic*> CurrentAttributes;
    TAFI2Basic* AttributeByID(int id) const;

    // Correction sets: the design's own, then the user's sets made for
    // this form symbol and version.
    TAFI2FieldsCorrectList FieldsCorrects;
    int FieldsCorrectCount() const;
    TAFI2CustomFieldsCorrect* GetFieldsCorrect(int index) const;
    TAFI2CustomFieldsCorrect* FieldsCorrectByID(const QString& id) const;
    // An element of a page or figure by its ID; null when none.
    TAFI2Basic* GetElementByID(int id) const;

    // Texts a painter gives elements for one document (the mouse frame).
    void SetTempTextForElement(int elementID, const QString& formulDataID, const void* panel, const QString& text);
    std::optional<QString> GetTempTextForElement(int elementID, const QString& formulDataID, const void* panel) const;
    void ClearTempTexts(const void* panel);

    TGetTextForField OnGetTextForField;
    TRDefaultParams DefaultParams; // from the form definition
    QString FormulSymbol, FormulVersion;

protected:
    int ComputeMaxID() const override;

private:
    TAFI2DataFieldsDefinitions* FFieldsDefinitions = nullptr;
    std::vector<TAFI2PageDefinition*> FPageDefsList;
    struct TTempText {
        int elementID;
        QString formulDataID;
        const void* panel;
        QString text;
    };
    std::vector<TTempText> FTempTexts;
};

// A figure: elements drawn where a draw element places them.
class TAFI2FigureDefinition : public TAFI2PageDefinition {};

void RegisterDesignClasses(TAFI2ClassesRegister& reg);
// The children of a page: attributes become current, elements take them.
void LoadPageChildren(TAFI2PageDefinition& page, TAFI2XMLParser& parser, const TXmlNode* node);

} // namespace orv::afi2
