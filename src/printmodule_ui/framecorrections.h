#pragma once
// The printer frame's field-position corrections: the list of the sets the
// chosen form offers, the menu that makes, copies, edits and deletes the
// user's own sets, and the correction editor's window. A chosen set moves
// the printed values only while the data layer prints alone.
#include "printmodule/frame/fieldscorrects.h"

#include <QObject>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;

namespace orv::afi2 {
class TAFI2FormulData;
}

namespace orv::print {

class TFieldsCorrectPositionForm;

class TFrameFieldsCorrects : public QObject {
public:
    TFrameFieldsCorrects(TPrinterFrameState& state, QWidget* owner);
    ~TFrameFieldsCorrects() override;

    QLabel* l_CorrectFieldList;
    QComboBox* cb_CorrectFieldList;
    QToolButton* b_CorrectFieldListMenu;
    QMenu* CorrectFieldListMenu;
    // "Korekta pól" of the frame's main menu: the same entries.
    QMenu* MainMenu;
    TUserFieldsCorrects& Users() { return FUsers; }

    void LoadUserFieldsCorrect();
    // The list of the sets the correction's document offers.
    void Updatecb_CorrectFieldList();
    // The menus' entries follow the documents and the chosen set.
    void UpdateMenuState();
    // The document whose correction is set: the chosen one, or on
    // "Wszystkie" the first when all documents share its form; -1 none.
    int CorrectionDocument() const;
    QString CorrectionID(int documentIndex);
    // A list entry chosen: every document of that form takes its set.
    void ChooseEntry(int index);
    // "Twórz nową korektę" (a copy of the chosen set with `fromChosen`),
    // "Edytuj korektę": the editor's window opens.
    void NewCorrect(bool fromChosen);
    void EditCorrect();
    // "Usuń korektę" of one set.
    void DeleteCorrect(afi2::TAFI2CustomFieldsCorrect* set);
    // The sub-entries of "Usuń korektę" and "Wskaż formularz dla korekty".
    void FillDeleteMenu(QMenu& menu);
    void FillDocumentMenu(QMenu& menu, bool fromPopup);
    // Opens the correction menu below its button.
    void PopupMenu();

    bool MialBycWyborKorekty = false;
    // Told after a correction changed (the preview is drawn again).
    std::function<void()> OnCorrectionChanged;
    // Asked to show a document's tab (-1: "Wszystkie").
    std::function<void(int documentIndex)> OnChooseDocument;
    // Shows the editor's window; the default runs it modally. Tests put
    // their own in place.
    static inline std::function<int(TFieldsCorrectPositionForm&)> ExecCorrectionForm;

    QAction *a_ChooseDocument, *a_NewCorrect, *a_NewCorrectFromChosen, *a_EditCorrect, *a_DeleteCorrect;
    QAction *m_ChooseDocument, *m_ChooseCorrect, *m_NewCorrect, *m_NewCorrectFromChosen, *m_EditCorrect,
        *m_DeleteCorrect;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    afi2::TAFI2FormulData* document(int index) const;
    bool sharedDesign() const;
    void setCorrectionID(int documentIndex, const QString& id);
    void runEditor(int documentIndex, afi2::TAFI2CustomFieldsCorrect* set);
    void fillMenu(QMenu& menu, bool main);

    TPrinterFrameState& FState;
    QWidget* FOwner;
    TUserFieldsCorrects FUsers;
    bool IsUpdate = false;
};

} // namespace orv::print
