#pragma once
// The functions through which the mapping scripts read a return's boxes,
// reach its attachments, resolve tax-office codes and steer the build.
// One object serves one send: its caches of office codes and the user's
// picks live as long as it does.
//
// Building the XML changes nothing in the set: an assignment to Tekst and
// a box made by UtworzPole land in an overlay of this object, which later
// reads of the same box see.
#include "declxml/script/pasinterpreter.h"

#include <QHash>

#include <optional>

namespace orv {

class TFormulData;
class TFormulField;
class TORVXSDXML;
class TXSDClass;

// Choosers and input boxes of the code look-ups; headless answers cancel.
class DeclarationPrompts {
public:
    virtual ~DeclarationPrompts() = default;
    // The index of the chosen line, -1 when cancelled.
    virtual int chooseFromList(const QString& caption, const QStringList& lines);
    virtual std::optional<QString> inputBox(const QString& caption, const QString& prompt);
    virtual std::optional<QString> editMemo(const QString& caption, const QString& text);
};

// Name-to-code cache of one person: names compared upper-cased without blanks.
class TKodyUS {
public:
    QString GetKod(const QString& name) const;
    void SetKod(const QString& name, const QString& code);

private:
    static QString keyOf(const QString& name);
    QVector<std::pair<QString, QString>> m_pairs;
};

class TFormDataFunctions : public TScriptMethods {
public:
    TFormDataFunctions();
    ~TFormDataFunctions() override;

    TExternalGetFunction FindGetter(const QString& methodName) override;
    TExternalSetFunction FindSetter(const QString& methodName) override;

    // Starts a declaration of the main return: the export list emptied,
    // OrgValue on, the current document the main one.
    void BeginBuild(TFormulData* main, TORVXSDXML* model);
    void EndBuild();
    // Before every condition and value.
    void BeginScript(TXSDClass* cls, int index, bool condition);

    void SetPrompts(DeclarationPrompts* p) { m_prompts = p; }
    // The offices' code list (the "KodyUrzedowSkarbowych" schema text).
    void SetOfficeSchemaText(const QString& text) { m_officeSchema = text; }

    // ---- state the build reads ----------------------------------------------
    TFormulData* FMainFormulDataToXML = nullptr;
    TFormulData* FCurrentFormulDataXML = nullptr;
    bool FKogoMainFormulXML = false;
    TXSDClass* FCurrentXSDClass = nullptr;
    bool FInCondition = false;
    int FCurrentIndex = 0;
    bool FNULLResult = false, FHideResult = false;
    bool FUpperCaseAll = false, FNoUpperCase = false, FIsOrgValue = true;
    QVector<std::pair<QString, Variant>> FExportValues;
    QStringList FListaBledowXML, FListaInfoXML;
    QHash<QString, QHash<QString, QString>> FListaList, FListaListUzytkownika; // list -> name -> code
    TKodyUS FKodUSXML[2];
    // Head entries have caches of their own: a name typed in both kinds of
    // box must give an office code in one and a head entry in the other.
    TKodyUS FKodNaczelnikaXML[2];
    TORVXSDXML* XSDXML = nullptr;
    TORVPasInterpreter* Host = nullptr;

    // The "P12" shorthand of a value: box 12 of the current document as the
    // kind wanted; false when its value is not used. A missing box throws.
    bool ShorthandValue(const QString& box, uint16_t kind, Variant& value);

    // Exposed for tests: the resolutions behind DajKodUs and DajKodNaczelnikaUs.
    QString OfficeCode(TFormulData* d, const QString& box, bool interactive);
    QString HeadCode(TFormulData* d, const QString& box);

private:
    struct Box;
    TFormulData* docByAlias(const QString& alias) const;
    TFormulField* field(TFormulData* d, const QString& box, bool mustExist) const;
    QString visibleText(TFormulData* d, const QString& box) const;
    QString systemText(TFormulData* d, const QString& box) const;
    QString officeSchemaLookup(const QString& name) const;
    QString headEntryOfCode(const QString& code) const;
    QString headNameOfCode(const QString& code) const;
    static QString fourDigitCandidate(const QString& name);

    QHash<QString, TExternalGetFunction> m_getters;
    QHash<QString, TExternalSetFunction> m_setters;
    // overlay: document -> box symbol -> assigned text (empty: made by UtworzPole)
    QHash<const TFormulData*, QHash<QString, QString>> m_overlay;
    DeclarationPrompts* m_prompts = nullptr;
    QString m_officeSchema;
    QStringList m_headEntries;
};

// Registers the functions on the host (the global ones first) with the
// object as the host's main object.
void RegisterFormDataFunctions(TORVPasInterpreter& host, TFormDataFunctions& functions);

} // namespace orv
