/*
 * Lets the user of the printer frame choose, make, edit and delete field-position corrections. An
 * action works on the document that CorrectionDocument names, and the choice itself is a set ID
 * kept per document in the state's basic pages setup. A changed choice is written there first,
 * then the combo box is refilled from it, and OnCorrectionChanged is told last. Two flags steer
 * the flow: IsUpdate silences ChooseEntry during a refill, and MialBycWyborKorekty remembers that
 * the user wanted the list but had to pick a form first.
 */
#include "printmodule_ui/framecorrections.h"

#include "printdef/model/fieldcorrect.h"
#include "printdef/model/formuls.h"
#include "printmodule_ui/fieldscorrecteditor.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace orv::print {

// Both menus are filled here because UpdateMenuState uses the actions of both without checking
// them. The widgets belong to the owner, not to this object.
TFrameFieldsCorrects::TFrameFieldsCorrects(TPrinterFrameState& state, QWidget* owner)
    : QObject(owner), FState(state), FOwner(owner)
{
    // The frame's host may be given later: asked at each use.
    FUsers.OnDataTransfer = [this](const QString& id, QByteArray& data, TDataTransferType type,
                                   TDataTransferAction action) {
        if (FState.OnDataTransfer)
            FState.OnDataTransfer(id, data, type, action);
    };
    cb_CorrectFieldList = new QComboBox(owner);
    l_CorrectFieldList = new QLabel(QStringLiteral("Korekta rozmieszczenia pól formularza:"), owner);
    l_CorrectFieldList->setBuddy(cb_CorrectFieldList);
    b_CorrectFieldListMenu = new QToolButton(owner);
    b_CorrectFieldListMenu->setArrowType(Qt::DownArrow);
    b_CorrectFieldListMenu->setAutoRaise(true);
    CorrectFieldListMenu = new QMenu(owner);
    MainMenu = new QMenu(QStringLiteral("Korekta pól"), owner);
    fillMenu(*CorrectFieldListMenu, false);
    fillMenu(*MainMenu, true);
    connect(b_CorrectFieldListMenu, &QToolButton::clicked, this, [this] {
        // Opened by hand, the menu is not a detour from the list, so picking a form should bring
        // the menu back and not the list.
        MialBycWyborKorekty = false;
        PopupMenu();
    });
    connect(MainMenu, &QMenu::aboutToShow, this, [this] {
        MialBycWyborKorekty = false;
        UpdateMenuState();
    });
    // MialBycWyborKorekty is left alone here: ChooseEntry sets it just before this menu opens, and
    // FillDocumentMenu's entries still have to read it.
    connect(CorrectFieldListMenu, &QMenu::aboutToShow, this, [this] { UpdateMenuState(); });
    // The activated signal comes only from the user's choice, and also when the current entry is
    // chosen again.
    connect(cb_CorrectFieldList, &QComboBox::activated, this, [this](int index) { ChooseEntry(index); });
    // The yellow of "Wybierz korektę pól formularza" lasts while the list is open.
    cb_CorrectFieldList->view()->installEventFilter(this);
}

bool TFrameFieldsCorrects::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Hide && watched == cb_CorrectFieldList->view())
        cb_CorrectFieldList->setStyleSheet(QString());
    // The event is only watched, not consumed, so the list still hides normally.
    return QObject::eventFilter(watched, e);
}

TFrameFieldsCorrects::~TFrameFieldsCorrects() { FUsers.ClearLoadedUserFieldsCorrect(); }

// Builds one of the two menus and keeps its actions in the m_ members for the main menu or the a_
// members for the popup. The two submenus are filled each time they are about to show, so they
// follow the current documents and sets.
void TFrameFieldsCorrects::fillMenu(QMenu& menu, bool main)
{
    QMenu* documents = menu.addMenu(QStringLiteral("Wskaż formularz dla korekty"));
    connect(documents, &QMenu::aboutToShow, this, [this, documents, main] { FillDocumentMenu(*documents, !main); });
    QAction* choose = nullptr;
    if (main)
        choose = menu.addAction(QStringLiteral("Wybierz korektę pól formularza"), this, [this] {
            cb_CorrectFieldList->setFocus();
            cb_CorrectFieldList->setStyleSheet(QStringLiteral("background: yellow"));
            cb_CorrectFieldList->showPopup();
        });
    QAction* create = menu.addAction(QStringLiteral("Twórz nową korektę"), this, [this] { NewCorrect(false); });
    QAction* copy =
        menu.addAction(QStringLiteral("Twórz nową korektę na podstawie wybranej"), this, [this] { NewCorrect(true); });
    QAction* edit = menu.addAction(QStringLiteral("Edytuj korektę"), this, [this] { EditCorrect(); });
    QMenu* deletion = menu.addMenu(QStringLiteral("Usuń korektę"));
    connect(deletion, &QMenu::aboutToShow, this, [this, deletion] { FillDeleteMenu(*deletion); });
    if (main) {
        m_ChooseDocument = documents->menuAction();
        m_ChooseCorrect = choose;
        m_NewCorrect = create;
        m_NewCorrectFromChosen = copy;
        m_EditCorrect = edit;
        m_DeleteCorrect = deletion->menuAction();
    } else {
        a_ChooseDocument = documents->menuAction();
        a_NewCorrect = create;
        a_NewCorrectFromChosen = copy;
        a_EditCorrect = edit;
        a_DeleteCorrect = deletion->menuAction();
    }
}

// Gives null without a set or for an index outside it, so callers may pass the -1 of
// CorrectionDocument straight in.
afi2::TAFI2FormulData* TFrameFieldsCorrects::document(int index) const
{
    afi2::TAFI2Formuls* set = FState.Formuls();
    return set && index >= 0 && index < set->FormulDataCount() ? set->FormulData(index) : nullptr;
}

// Compares the designs by pointer with the first document's. Designs A, A, A give true and A, A, B
// give false; a single document with a design gives true, and an empty set gives false.
bool TFrameFieldsCorrects::sharedDesign() const
{
    afi2::TAFI2Formuls* set = FState.Formuls();
    if (!set || set->FormulDataCount() == 0 || !set->FormulData(0)->FormulDesign())
        return false;
    for (int i = 1; i < set->FormulDataCount(); ++i)
        if (set->FormulData(i)->FormulDesign() != set->FormulData(0)->FormulDesign())
            return false;
    return true;
}

// The chosen tab wins. With tab -1 and two documents on one design the result is 0; with two
// different designs it is -1, and the user must pick a form first.
int TFrameFieldsCorrects::CorrectionDocument() const
{
    if (FState.FormulDataIndex() >= 0 && document(FState.FormulDataIndex()))
        return FState.FormulDataIndex();
    return sharedDesign() ? 0 : -1;
}

// Empty when there is no such document or no correction is stored for it. It is not const because
// NewPagesSetup is called on the state before the basic setup is read.
QString TFrameFieldsCorrects::CorrectionID(int documentIndex)
{
    afi2::TAFI2FormulData* doc = document(documentIndex);
    if (!doc)
        return {};
    FState.NewPagesSetup();
    return FState.BasicPagesSetup().GetFieldCorrectID(doc->ID());
}

// Writes the ID to each document with the same definition as the chosen one. With definitions A,
// B, A and index 0, documents 0 and 2 are written and 1 keeps its own. An empty ID removes the
// choice.
void TFrameFieldsCorrects::setCorrectionID(int documentIndex, const QString& id)
{
    afi2::TAFI2FormulData* chosen = document(documentIndex);
    if (!chosen)
        return;
    FState.NewPagesSetup();
    afi2::TAFI2Formuls* set = FState.Formuls();
    for (int i = 0; i < set->FormulDataCount(); ++i)
        if (set->FormulData(i)->FormulDefinition() == chosen->FormulDefinition())
            FState.BasicPagesSetup().SetFieldCorrectID(set->FormulData(i)->ID(), id);
    FState.ClearNewPagesSetup();
}

void TFrameFieldsCorrects::LoadUserFieldsCorrect() { FUsers.LoadUserFieldsCorrect(FState.Formuls()); }

// Refills the combo box from the design of the correction's document. IsUpdate is raised for the
// whole refill, so each way out must lower it again; left raised, it would make ChooseEntry ignore
// the user.
void TFrameFieldsCorrects::Updatecb_CorrectFieldList()
{
    IsUpdate = true;
    cb_CorrectFieldList->clear();
    cb_CorrectFieldList->setToolTip(QString());
    const int d = CorrectionDocument();
    afi2::TAFI2FormulData* doc = document(d);
    afi2::TAFI2FormulDesign* design = doc ? doc->FormulDesign() : nullptr;
    if (!FState.Formuls()) {
        IsUpdate = false;
        return;
    }
    if (!design) {
        cb_CorrectFieldList->addItem(QStringLiteral("Zaznaczono \"Wszystkie\" - wskaż formularz do korekty."));
        cb_CorrectFieldList->setToolTip(QStringLiteral("Wybór korekty nie jest możliwy w zakładce \"wszystkie\""));
        cb_CorrectFieldList->setCurrentIndex(0);
        IsUpdate = false;
        return;
    }
    for (int i = 0; i < design->FieldsCorrectCount(); ++i) {
        afi2::TAFI2CustomFieldsCorrect* s = design->GetFieldsCorrect(i);
        // The set's ID travels as item data, which is how ChooseEntry and findData recognise the
        // entry; titles may repeat.
        cb_CorrectFieldList->addItem(s->Title, s->ID());
    }
    if (design->FieldsCorrectCount() > 0) {
        cb_CorrectFieldList->addItem(QStringLiteral(" - Bez korekty rozmieszczenia pól formularza - "), QString());
        const QString id = CorrectionID(d);
        // Nothing is selected when no ID is stored, or when the stored one is not among the sets
        // this design offers.
        cb_CorrectFieldList->setCurrentIndex(id.isEmpty() ? -1 : cb_CorrectFieldList->findData(id));
    } else {
        cb_CorrectFieldList->addItem(QStringLiteral("Dla wybranego formularza brak dostępnych korekt pól."), QString());
        cb_CorrectFieldList->setCurrentIndex(0);
    }
    IsUpdate = false;
}

// Works out the entries of both menus from one reading of the state, so they stay alike. A form
// must be picked first only on the common tab with differing designs.
void TFrameFieldsCorrects::UpdateMenuState()
{
    const int d = CorrectionDocument();
    const bool pickFirst = FState.FormulDataIndex() < 0 && !sharedDesign();
    const bool globalSets = afi2::GlobalFieldsCorrectListExists() && afi2::GlobalFieldsCorrectList().Count() > 0;
    const QString id = CorrectionID(d);
    afi2::TAFI2FormulData* doc = document(d);
    const bool hasSet = doc && !id.isEmpty() && doc->FormulDesign() && doc->FormulDesign()->FieldsCorrectByID(id);
    a_ChooseDocument->setVisible(pickFirst);
    m_ChooseDocument->setVisible(pickFirst);
    m_ChooseCorrect->setEnabled(!pickFirst);
    for (QAction* a : {a_NewCorrect, m_NewCorrect})
        a->setEnabled(d >= 0);
    for (QAction* a : {a_NewCorrectFromChosen, m_NewCorrectFromChosen})
        a->setEnabled(hasSet);
    // A set offered by the design can be copied, but editing also needs it among those FUsers has
    // loaded.
    for (QAction* a : {a_EditCorrect, m_EditCorrect})
        a->setEnabled(hasSet && FUsers.LoadedByID(id));
    // Deleting depends on the global list alone, so it stays possible when no document is chosen.
    for (QAction* a : {a_DeleteCorrect, m_DeleteCorrect})
        a->setEnabled(globalSets);
}

void TFrameFieldsCorrects::ChooseEntry(int index)
{
    if (IsUpdate)
        return;
    cb_CorrectFieldList->setStyleSheet(QString());
    const int d = CorrectionDocument();
    if (d < 0) {
        // A form must be picked first: the menu offers the tabs.
        Updatecb_CorrectFieldList();
        MialBycWyborKorekty = true;
        // Queued, so the menu opens from the event loop after the combo box has finished handling
        // the choice.
        QMetaObject::invokeMethod(this, [this] { PopupMenu(); }, Qt::QueuedConnection);
        return;
    }
    // The ID is read before the refill, which clears the items and makes the index meaningless.
    // The entry for no correction carries an empty ID and so removes the choice.
    setCorrectionID(d, cb_CorrectFieldList->itemData(index).toString());
    Updatecb_CorrectFieldList();
    if (OnCorrectionChanged)
        OnCorrectionChanged();
}

void TFrameFieldsCorrects::PopupMenu()
{
    UpdateMenuState();
    // The menu starts 100 pixels left of the button's left edge, right under its lower edge.
    CorrectFieldListMenu->popup(
        b_CorrectFieldListMenu->mapToGlobal(QPoint(-100, b_CorrectFieldListMenu->height())));
}

// Opens the editor for one set. The index must be valid and the set not null, as both are used
// unchecked. The inner block destroys the form, whose frame points at the set, before the
// reference is released.
void TFrameFieldsCorrects::runEditor(int documentIndex, afi2::TAFI2CustomFieldsCorrect* set)
{
    afi2::TAFI2FormulData* doc = document(documentIndex);
    // Held here while the window is open: a new set goes when not stored.
    set->_AddRef();
    {
        TFieldsCorrectPositionForm form(FOwner);
        TAFI2VCLCustomFieldsCorrectFrame& frame = form.FieldsCorrectFrame();
        frame.SetDocument(FState.Formuls(), doc->ID());
        frame.SetFieldsCorrect(set);
        // Runs on each save. FUsers takes the set in first, then the documents get its ID, and
        // only then is the list refilled, so that it can find and select the new entry.
        frame.OnSaveCorrect = [this, set, documentIndex] {
            FUsers.FieldsCorrectSaved(set);
            setCorrectionID(documentIndex, set->ID());
            Updatecb_CorrectFieldList();
            if (OnCorrectionChanged)
                OnCorrectionChanged();
        };
        frame.Init();
        if (ExecCorrectionForm)
            ExecCorrectionForm(form);
        else
            form.exec();
    }
    afi2::ReleaseAFI2Object(set, true);
}

// Starts a set for the document's design. With fromChosen the chosen one is the source, looked up
// among the loaded user sets before the design's own; otherwise the source stays null. The choice
// changes only if the editor saves.
void TFrameFieldsCorrects::NewCorrect(bool fromChosen)
{
    const int d = CorrectionDocument();
    afi2::TAFI2FormulData* doc = document(d);
    if (!doc || !doc->FormulDesign() || !doc->FormulDefinition())
        return;
    const QString id = CorrectionID(d);
    const afi2::TAFI2CustomFieldsCorrect* source = nullptr;
    if (fromChosen && !id.isEmpty()) {
        source = FUsers.LoadedByID(id);
        if (!source)
            source = doc->FormulDesign()->FieldsCorrectByID(id);
    }
    runEditor(d, FUsers.NewUserSet(doc->FormulDesign(), doc->FormulDefinition()->ShortCaption(), source));
}

void TFrameFieldsCorrects::EditCorrect()
{
    const int d = CorrectionDocument();
    afi2::TAFI2FormulData* doc = document(d);
    if (!doc || !doc->FormulDesign() || !doc->FormulDefinition())
        return;
    // When SetToEdit gives no set for the chosen ID, no window opens.
    if (afi2::TAFI2CustomFieldsCorrect* set =
            FUsers.SetToEdit(doc->FormulDesign(), doc->FormulDefinition()->ShortCaption(), CorrectionID(d)))
        runEditor(d, set);
}

void TFrameFieldsCorrects::DeleteCorrect(afi2::TAFI2CustomFieldsCorrect* set)
{
    if (!set)
        return;
    const int d = CorrectionDocument();
    // The choice is dropped while the set's ID can still be read; after DeleteUserSet the pointer
    // is not used again.
    if (d >= 0 && CorrectionID(d) == set->ID())
        setCorrectionID(d, QString());
    FUsers.DeleteUserSet(set);
    Updatecb_CorrectFieldList();
    if (OnCorrectionChanged)
        OnCorrectionChanged();
}

void TFrameFieldsCorrects::FillDeleteMenu(QMenu& menu)
{
    menu.clear();
    // Uses the tab itself, not CorrectionDocument, so on the common tab the ID is empty and no
    // entry is ticked, even when all documents share a design.
    const QString chosen = CorrectionID(FState.FormulDataIndex());
    const int count = afi2::GlobalFieldsCorrectListExists() ? afi2::GlobalFieldsCorrectList().Count() : 0;
    for (int i = 0; i < count; ++i) {
        afi2::TAFI2CustomFieldsCorrect* s = afi2::GlobalFieldsCorrectList().GetFieldsCorrect(i);
        QAction* a = menu.addAction(s->Title);
        a->setCheckable(true);
        a->setChecked(!chosen.isEmpty() && s->ID() == chosen);
        const QString id = s->ID();
        connect(a, &QAction::triggered, this, [this, id] {
            // Looked up again: the list may have changed since.
            if (afi2::GlobalFieldsCorrectListExists())
                DeleteCorrect(afi2::GlobalFieldsCorrectList().FieldsCorrectByID(id));
        });
    }
    if (count == 0)
        menu.addAction(QStringLiteral("- Brak korekt do usunięcia -"));
}

// Lists the documents by short title, or by ID where the title is empty. The entries act on the
// index, so the menu is rebuilt at each opening.
void TFrameFieldsCorrects::FillDocumentMenu(QMenu& menu, bool fromPopup)
{
    menu.clear();
    afi2::TAFI2Formuls* set = FState.Formuls();
    for (int i = 0; set && i < set->FormulDataCount(); ++i) {
        const QString caption = set->FormulData(i)->FTitleShort;
        QAction* a = menu.addAction(caption.isEmpty() ? set->FormulData(i)->ID() : caption);
        a->setCheckable(true);
        a->setChecked(FState.FormulDataIndex() == i);
        connect(a, &QAction::triggered, this, [this, i, fromPopup] {
            if (OnChooseDocument)
                OnChooseDocument(i);
            // After a pick from the popup the user returns to where they were: to the list if
            // ChooseEntry sent them here, otherwise to the menu, now with the form known. A pick
            // from the main menu reopens nothing. Both openings are queued, to run once this menu
            // has closed.
            if (MialBycWyborKorekty && fromPopup) {
                cb_CorrectFieldList->setFocus();
                QMetaObject::invokeMethod(cb_CorrectFieldList, [this] { cb_CorrectFieldList->showPopup(); },
                                          Qt::QueuedConnection);
            } else if (fromPopup) {
                QMetaObject::invokeMethod(this, [this] { PopupMenu(); }, Qt::QueuedConnection);
            }
            // Cleared after either path, so the next pick does not open the list unasked.
            MialBycWyborKorekty = false;
        });
    }
}

} // namespace orv::print
