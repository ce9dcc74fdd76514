#pragma once
// Field-position corrections: a named set moves and stretches the printed
// value of chosen fields onto other rectangles, so the values land in the
// boxes of a particular paper form.
#include "printdef/model/afi2basic.h"

#include <QRect>

namespace orv::afi2 {

class TAFI2FormulDesign;

// One field's new rectangle (left, top, right, bottom in design units).
class TAFI2CustomFieldCorrect : public TAFI2IDBasic {
public:
    QString FieldSymbol;
    QRect RectNew;
    bool LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node) override;
    virtual void AssignTo(TAFI2CustomFieldCorrect& dest) const;
    virtual TAFI2CustomFieldCorrect* NewOfSameClass() const = 0;
};

class TAFI2FieldCorrect : public TAFI2CustomFieldCorrect {
public:
    bool AddParamValues(const QString& symbol, const TVariants& values) override;
    bool GetParamValues(int index, QString& symbol, TVariants& values, bool& isNull) override;
    virtual void SaveToStrings(QStringList& lines) const;
    TAFI2CustomFieldCorrect* NewOfSameClass() const override { return new TAFI2FieldCorrect; }
};

class TAFI2CustomFieldsCorrect : public TAFI2IDBasic {
public:
    TAFI2CustomFieldsCorrect() = default;
    ~TAFI2CustomFieldsCorrect() override { Clear(); }
    // The stored ID; without one the title with blanks made underscores.
    QString ID() const;
    void SetIDText(const QString& id) { FIDText = id; }
    QString Title;
    TAFI2FormulDesign* Design = nullptr;
    QString FormulSymbol() const;
    QString FormulVersion() const;

    bool LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node) override;
    // A set has no value keys of its own.
    bool AddParamValues(const QString&, const TVariants&) override { return false; }
    // -1 for null, an empty symbol or a symbol the set already corrects.
    int Add(TAFI2CustomFieldCorrect* correct);
    TAFI2CustomFieldCorrect* FieldCorrectByFieldSymbol(const QString& symbol) const;
    bool RemoveFieldCorect(TAFI2CustomFieldCorrect* correct);
    int Count() const { return static_cast<int>(FFieldList.size()); }
    TAFI2CustomFieldCorrect* GetFieldCorrect(int index) const { return FFieldList.at(static_cast<size_t>(index)); }
    void Clear() override;
    void AssignTo(TAFI2CustomFieldsCorrect& dest) const;

private:
    void append(TAFI2CustomFieldCorrect* correct);
    std::vector<TAFI2CustomFieldCorrect*> FFieldList;
    QString FIDText;
};

class TAFI2FieldsCorrect : public TAFI2CustomFieldsCorrect {
public:
    virtual void SaveToStrings(QStringList& lines) const;
};

// Sets held by reference, in order.
class TAFI2FieldsCorrectList {
public:
    TAFI2FieldsCorrectList() = default;
    TAFI2FieldsCorrectList(const TAFI2FieldsCorrectList&) = delete;
    TAFI2FieldsCorrectList& operator=(const TAFI2FieldsCorrectList&) = delete;
    ~TAFI2FieldsCorrectList() { Clear(); }
    int Add(TAFI2CustomFieldsCorrect* set);
    // The former position, or -1.
    int Remove(TAFI2CustomFieldsCorrect* set);
    int IndexOf(const TAFI2CustomFieldsCorrect* set) const;
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    int Count(const QString& formulSymbol, const QString& formulVersion) const;
    TAFI2CustomFieldsCorrect* GetFieldsCorrect(int index) const { return FList.at(static_cast<size_t>(index)); }
    TAFI2CustomFieldsCorrect* FieldsCorrectByID(const QString& id) const;

private:
    std::vector<TAFI2CustomFieldsCorrect*> FList;
};

// The user's sets of the process: made on first use, freed at exit.
TAFI2FieldsCorrectList& GlobalFieldsCorrectList();
bool GlobalFieldsCorrectListExists();

// How one element is drawn under a correction: moved from OrgPosition,
// stretched by the factors, placed at NewPosition.
class TCorrectPositionElement : public TAFI2IDBasic {
public:
    QPoint NewPosition;
    QPoint OrgPosition;
    double ScaleHeight = 1.0;
    double ScaleWidth = 1.0;
    QPoint Map(QPoint p) const;
    // For sizes (a cell's width and height): stretched only.
    QPoint MapSize(QPoint s) const;
};

void RegisterFieldCorrectClasses(TAFI2ClassesRegister& reg);

} // namespace orv::afi2
