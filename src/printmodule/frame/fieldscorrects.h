#pragma once
// The user's field-position correction sets as the printer frame keeps
// them: loaded per form through the host's data transfer, made, copied and
// deleted by the user, and stored back as the whole list of one form.
#include "printmodule/frame/printerframe.h"

namespace orv::afi2 {
class TAFI2CustomFieldsCorrect;
class TAFI2FieldsCorrect;
class TAFI2FieldsCorrectList;
class TAFI2FormulDesign;
} // namespace orv::afi2

namespace orv::print {

class TUserFieldsCorrects {
public:
    TUserFieldsCorrects();
    ~TUserFieldsCorrects();
    TUserFieldsCorrects(const TUserFieldsCorrects&) = delete;
    TUserFieldsCorrects& operator=(const TUserFieldsCorrects&) = delete;

    TDataTransferEvent OnDataTransfer;
    // The host's identifier of one form's user sets.
    static QString DataID(const QString& symbol, const QString& version);

    // Drops the loaded sets, then loads the user sets of every form of the
    // document set into the process-wide list. A text that is no XML is
    // ignored; one without its root raises "Brak ROOT".
    void LoadUserFieldsCorrect(afi2::TAFI2Formuls* formuls);
    // Sets used only here and by the process-wide list leave that list.
    void ClearLoadedUserFieldsCorrect();
    const afi2::TAFI2FieldsCorrectList& Loaded() const { return *FLoaded; }
    bool IsLoaded(const afi2::TAFI2CustomFieldsCorrect* set) const;
    afi2::TAFI2CustomFieldsCorrect* LoadedByID(const QString& id) const;

    // Stores the text of every process-wide set of one form, also when
    // there is none.
    void SaveUserFieldsCorrect(const QString& symbol, const QString& version);
    bool UserCorrectTitleExists(const QString& title) const;
    // "<caption> - korekta użytkownika." made unique with " (2)", " (3)", ...
    QString UniqueUserTitle(const QString& shortCaption) const;

    // A new user set on the design, a copy of `source` when given, with a
    // new ID and a unique title; the caller owns it until it is saved.
    afi2::TAFI2FieldsCorrect* NewUserSet(afi2::TAFI2FormulDesign* design, const QString& shortCaption,
                                         const afi2::TAFI2CustomFieldsCorrect* source = nullptr) const;
    // The user set to edit for a correction ID: the loaded one, or a new
    // copy of the form's own set (the form's sets are never changed);
    // null when the ID names neither. A copy is the caller's until saved.
    afi2::TAFI2CustomFieldsCorrect* SetToEdit(afi2::TAFI2FormulDesign* design, const QString& shortCaption,
                                              const QString& id) const;
    // After the editor saved a set: kept in both lists, its form stored.
    void FieldsCorrectSaved(afi2::TAFI2CustomFieldsCorrect* set);
    // Removes a user set from both lists and stores the rest of its form.
    void DeleteUserSet(afi2::TAFI2CustomFieldsCorrect* set);

private:
    std::unique_ptr<afi2::TAFI2FieldsCorrectList> FLoaded;
};

} // namespace orv::print
