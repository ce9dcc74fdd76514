/*
 * Keeps user correction sets in two lists: the process-wide one, from which saving gathers them,
 * and FLoaded, which marks the sets this object handles. OnDataTransfer moves them as hex text,
 * one block for each form symbol and version. Since a save rewrites the whole block from the
 * process-wide list, a saved set must be added there first and a deleted one taken out first.
 * Reference counts decide when a set leaves memory.
 */
#include "printmodule/frame/fieldscorrects.h"

#include "foundation/errors/errors.h"
#include "foundation/text/encodings.h"
#include "foundation/text/uniqueid.h"
#include "printdef/model/formuls.h"

namespace orv::print {

using namespace afi2;

TUserFieldsCorrects::TUserFieldsCorrects() : FLoaded(std::make_unique<TAFI2FieldsCorrectList>()) {}

TUserFieldsCorrects::~TUserFieldsCorrects() { ClearLoadedUserFieldsCorrect(); }

// Loading and saving both build the key here, so a changed pattern would no longer find sets
// already stored. Symbol "ABC" with version "2" gives "FieldsCorrects_ABC_2".
QString TUserFieldsCorrects::DataID(const QString& symbol, const QString& version)
{
    return QStringLiteral("FieldsCorrects_") + symbol + u'_' + version;
}

bool TUserFieldsCorrects::IsLoaded(const TAFI2CustomFieldsCorrect* set) const { return FLoaded->IndexOf(set) >= 0; }

TAFI2CustomFieldsCorrect* TUserFieldsCorrects::LoadedByID(const QString& id) const
{
    return id.isEmpty() ? nullptr : FLoaded->FieldsCorrectByID(id);
}

void TUserFieldsCorrects::LoadUserFieldsCorrect(TAFI2Formuls* formuls)
{
    ClearLoadedUserFieldsCorrect();
    if (!OnDataTransfer || !formuls)
        return;
    TAFI2FieldsCorrectList& global = GlobalFieldsCorrectList();
    for (int i = 0; i < formuls->FormulDefinitionCount(); ++i) {
        TAFI2FormulDefinition* def = formuls->FormulDefinition(i);
        TAFI2FormulDesign* design = def ? def->FormulDesign() : nullptr;
        if (!design)
            continue;
        QByteArray data;
        OnDataTransfer(DataID(def->Symbol(), def->Version()), data, dtt_FormulFieldsCorrect, dta_Load);
        const QString text = Utf8HexToWide(QString::fromLatin1(data));
        if (text.isEmpty())
            continue;
        TAFI2XMLParser parser;
        try {
            // The stored text is a row of set elements with no common parent, while XML allows one
            // root only, so a root is put around it before parsing.
            parser.CheckXML(QStringLiteral("<?xml version=\"1.0\" encoding=\"UNICODE\"?><root>\n") + text +
                            QStringLiteral("\n</root>"));
        } catch (const Exception&) {
            continue; // a damaged text loses nothing else
        }
        const TXmlNode* root = parser.DocumentElement();
        if (!root || root->name.compare(u"ROOT", Qt::CaseInsensitive) != 0)
            throw Exception(QStringLiteral("Brak ROOT"));
        for (const auto& c : root->children) {
            const QString id = c->Attribute(QStringLiteral("ID")).value_or(QString());
            // A set already known by its ID is emptied and refilled in place, so pointers to it
            // held elsewhere stay valid. An element without an ID gets a new set.
            TAFI2CustomFieldsCorrect* set = id.isEmpty() ? nullptr : global.FieldsCorrectByID(id);
            if (set)
                set->Clear();
            else {
                set = new TAFI2FieldsCorrect;
                set->Design = design;
                global.Add(set);
            }
            // The same ID may occur twice in the data, or under two forms; the check keeps it in
            // FLoaded once.
            if (!IsLoaded(set))
                FLoaded->Add(set);
            parser.SetActualNode(c.get());
            set->LoadFromNode(parser, c.get());
        }
    }
}

void TUserFieldsCorrects::ClearLoadedUserFieldsCorrect()
{
    // Also reached from the destructor, when the process-wide list may not exist.
    if (GlobalFieldsCorrectListExists()) {
        TAFI2FieldsCorrectList& global = GlobalFieldsCorrectList();
        // A count of 2 means one reference from each list. With a third holder the set stays in
        // the process-wide list, and only the reference from FLoaded is dropped below.
        for (int i = FLoaded->Count() - 1; i >= 0; --i)
            if (TAFI2CustomFieldsCorrect* s = FLoaded->GetFieldsCorrect(i); s->RefCount() == 2)
                global.Remove(s);
    }
    FLoaded->Clear();
}

void TUserFieldsCorrects::SaveUserFieldsCorrect(const QString& symbol, const QString& version)
{
    if (!OnDataTransfer)
        return;
    QStringList lines;
    const TAFI2FieldsCorrectList& global = GlobalFieldsCorrectList();
    // The symbol and version are compared with letter case respected. With no match the joined
    // text is empty but is still sent, which is how deleting a form's last set reaches the host.
    for (int i = 0; i < global.Count(); ++i)
        if (auto* s = dynamic_cast<TAFI2FieldsCorrect*>(global.GetFieldsCorrect(i));
            s && s->FormulSymbol() == symbol && s->FormulVersion() == version)
            s->SaveToStrings(lines);
    QByteArray data = TextToUtf8Hex(lines.join(u'\n')).toLatin1();
    OnDataTransfer(DataID(symbol, version), data, dtt_FormulFieldsCorrect, dta_Save);
}

bool TUserFieldsCorrects::UserCorrectTitleExists(const QString& title) const
{
    for (int i = 0; i < FLoaded->Count(); ++i)
        if (FLoaded->GetFieldsCorrect(i)->Title.compare(title, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// For caption "ABC" the first try is "ABC - korekta użytkownika.", the next "ABC - korekta
// użytkownika (2).". Only titles in FLoaded are compared, so a new set not yet saved does not
// reserve its title.
QString TUserFieldsCorrects::UniqueUserTitle(const QString& shortCaption) const
{
    auto title = [&](const QString& n) { return QStringLiteral("%1 - korekta użytkownika%2.").arg(shortCaption, n); };
    QString t = title(QString());
    for (int n = 2; UserCorrectTitleExists(t); ++n)
        t = title(QStringLiteral(" (%1)").arg(n));
    return t;
}

TAFI2FieldsCorrect* TUserFieldsCorrects::NewUserSet(TAFI2FormulDesign* design, const QString& shortCaption,
                                                    const TAFI2CustomFieldsCorrect* source) const
{
    auto* set = new TAFI2FieldsCorrect;
    if (source)
        source->AssignTo(*set);
    // Design, ID and title are set after the copy, so that nothing taken over from the source can
    // replace them.
    set->Design = design;
    set->SetIDText(UniqueIdText(true));
    set->Title = UniqueUserTitle(shortCaption);
    return set;
}

TAFI2CustomFieldsCorrect* TUserFieldsCorrects::SetToEdit(TAFI2FormulDesign* design, const QString& shortCaption,
                                                         const QString& id) const
{
    // The ID of a loaded set returns that very object, edited in place; the ID of a form's set
    // returns a copy under a new ID. IsLoaded tells the caller which of the two it got.
    if (TAFI2CustomFieldsCorrect* own = LoadedByID(id))
        return own;
    const TAFI2CustomFieldsCorrect* formSet = design && !id.isEmpty() ? design->FieldsCorrectByID(id) : nullptr;
    return formSet ? NewUserSet(design, shortCaption, formSet) : nullptr;
}

void TUserFieldsCorrects::FieldsCorrectSaved(TAFI2CustomFieldsCorrect* set)
{
    if (!OnDataTransfer || !set || !set->Design)
        return;
    // The set must be in the process-wide list before the save below, which writes only what it
    // finds there.
    TAFI2FieldsCorrectList& global = GlobalFieldsCorrectList();
    if (global.IndexOf(set) < 0)
        global.Add(set);
    if (!IsLoaded(set))
        FLoaded->Add(set);
    SaveUserFieldsCorrect(set->FormulSymbol(), set->FormulVersion());
}

void TUserFieldsCorrects::DeleteUserSet(TAFI2CustomFieldsCorrect* set)
{
    if (!set || !GlobalFieldsCorrectListExists())
        return;
    // Symbol and version are read before the set leaves the lists, as the save after the removals
    // still needs them.
    const QString symbol = set->FormulSymbol(), version = set->FormulVersion();
    SafeAddRef(set); // kept until its form is stored without it
    FLoaded->Remove(set);
    GlobalFieldsCorrectList().Remove(set);
    SaveUserFieldsCorrect(symbol, version);
    ReleaseAFI2Object(set, true);
}

} // namespace orv::print
