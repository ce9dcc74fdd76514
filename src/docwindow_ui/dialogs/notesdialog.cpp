/*
 * Edits one note at a time through a single memo, with a combo box choosing between the view of
 * all notes, the document's note and a field's note. The memo's modified flag drives the saving:
 * loadMemo clears it, typing sets it, and SaveNote writes back only when it is set. FField and
 * FAllNote say where the memo's text belongs, so the text has to be saved before either one
 * changes to another entry. ExecNotes sets up the dialog in the order this needs.
 */
#include "docwindow_ui/dialogs/notesdialog.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/platform/userprompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// Rows 0 and 1 of the combo box are fixed; the fields follow from row 2.
constexpr int kAllNotesItem = 0;
constexpr int kDocumentItem = 1;

// Field pointers are kept in the item data as quintptr. The two fixed rows carry no data, so they
// convert to 0 and give nullptr. The pointers are borrowed: the fields have to outlive the list.
TFormulField* fieldOf(const QComboBox* combo, int index)
{
    return reinterpret_cast<TFormulField*>(combo->itemData(index).value<quintptr>());
}

} // namespace

TForm_Notes::TForm_Notes(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Notatka"));
    l_Field = new QLabel(QStringLiteral("Notatka do:"), this);
    l_Fields = new QComboBox(this);
    l_Fields->setObjectName(QStringLiteral("l_Fields"));
    l_Fields->setMinimumContentsLength(24);
    l_Field->setBuddy(l_Fields);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->installEventFilter(this);
    OKBtn = new QPushButton(QStringLiteral("&Zapamiętaj"), this);
    CancelBtn = new QPushButton(QStringLiteral("&Anuluj"), this);
    b_zeruj = new QPushButton(QStringLiteral("&Wyczyść"), this);
    OKBtn->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(l_Field);
    top->addWidget(l_Fields, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(b_zeruj);
    bottom->addStretch();
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Memo, 1);
    layout->addLayout(bottom);
    resize(460, 320);

    connect(l_Fields, &QComboBox::activated, this, &TForm_Notes::chooseItem);
    connect(Memo, &QPlainTextEdit::textChanged, this, &TForm_Notes::updateState);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // Saving comes first because accept() does not pass through reject() and so never asks the
        // closing question.
        SaveNote();
        m_closing = true;
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        // With the flag cleared, mayClose lets the dialog go without a question and the memo's
        // text is dropped.
        Memo->document()->setModified(false);
        reject();
    });
    connect(b_zeruj, &QPushButton::clicked, this, [this] {
        Memo->clear();
        // Emptying the memo from code does not count as an edit by the user. Without the flag set
        // by hand SaveNote would skip the memo and the old note would stay.
        Memo->document()->setModified(true);
        updateState();
    });
}

void TForm_Notes::SetFormulData(TFormulData* data)
{
    if (data == FFormulData)
        return;
    FFormulData = data;
    FField = nullptr;
    // Marks that nothing is loaded for this document yet, so the next SetField fills the memo even
    // when it passes nullptr.
    First = false;
    fillList();
}

void TForm_Notes::fillList()
{
    m_filling = true;
    l_Fields->clear();
    l_Fields->addItem(QStringLiteral("Wszystkie notatki"));
    l_Fields->addItem(QStringLiteral("Do dokumentu"));
    if (FFormulData) {
        for (const auto& [name, field] : FFormulData->GetFieldList())
            l_Fields->addItem(name, QVariant::fromValue(reinterpret_cast<quintptr>(field)));
    }
    // Entries with a note stand out, as the drawn list marks them.
    for (int i = kDocumentItem; i < l_Fields->count(); ++i) {
        const TFormulField* f = fieldOf(l_Fields, i);
        // The document row has no field pointer, so its mark depends on the document's own note.
        const bool noted = f ? !f->Note.isEmpty() : (FFormulData && !FFormulData->Note().isEmpty());
        if (noted) {
            QFont font = l_Fields->font();
            font.setBold(true);
            font.setUnderline(true);
            l_Fields->setItemData(i, font, Qt::FontRole);
        }
    }
    m_filling = false;
}

void TForm_Notes::SetField(TFormulField* field)
{
    // FField starts as nullptr, which also stands for "no field". First tells a real repeat from
    // the first call, which still has to load the memo.
    if (field == FField && First)
        return;
    // SaveNote writes to the current FField, so it has to run before the assignment below;
    // otherwise the old text would land in the new field.
    SaveNote();
    FField = field;
    First = true;
    loadMemo();
}

void TForm_Notes::SetAllNote(bool on)
{
    FAllNote = on;
    updateState();
}

void TForm_Notes::SetReadOnly(bool on)
{
    FReadOnly = on;
    updateState();
}

// Joins the non-empty notes, the document's first, then the fields' in list order. The line break
// goes in only when some text precedes it: a document note "A" and a note "B" on the field with
// symbol 10 give "Do dokumentu: A", a break, then "Do poz.10: B".
QString TForm_Notes::AllNotesText(const TFormulData& data)
{
    QString text;
    if (!data.Note().isEmpty())
        text = QStringLiteral("Do dokumentu") + QStringLiteral(": ") + data.Note();
    for (const auto& entry : data.GetFieldList()) {
        const TFormulField* f = entry.second;
        if (f->Note.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += QStringLiteral("Do poz.%1: ").arg(f->LongSymbol()) + f->Note;
    }
    return text;
}

// Picks the text by priority: a field wins over the all-notes view, which wins over the document's
// note. Setting the combo box from here does not call chooseItem, since activated fires only on a
// user's choice.
void TForm_Notes::loadMemo()
{
    QString text;
    int item = kDocumentItem;
    if (FField) {
        text = FField->Note;
        for (int i = kDocumentItem + 1; i < l_Fields->count(); ++i) {
            if (fieldOf(l_Fields, i) == FField)
                item = i;
        }
    } else if (FAllNote) {
        text = FFormulData ? AllNotesText(*FFormulData) : QString();
        item = kAllNotesItem;
    } else if (FFormulData) {
        text = FFormulData->Note();
    }
    Memo->setPlainText(text);
    // Freshly loaded text is not an edit; the flag now means a change made after this point.
    Memo->document()->setModified(false);
    l_Fields->setCurrentIndex(item);
    updateState();
}

void TForm_Notes::SaveNote()
{
    // The all-notes text is a joined view with no single owner, so it must not be written back
    // into one note.
    if (!Memo->document()->isModified() || FAllNote || FReadOnly)
        return;
    const QString text = Memo->toPlainText();
    if (FField)
        FField->Note = text;
    else if (FFormulData)
        FFormulData->SetNote(text);
    Memo->document()->setModified(false);
}

void TForm_Notes::chooseItem(int index)
{
    if (m_filling)
        return;
    // Any choice first keeps what was typed for the previous entry.
    SaveNote();
    // Set after SaveNote, which tests the old mode: switching to row 0 with the flag already on
    // would lose the typed text. Row 1 leaves FAllNote false and FField null, which means the
    // document's note.
    FAllNote = index == kAllNotesItem;
    FField = index > kDocumentItem ? fieldOf(l_Fields, index) : nullptr;
    First = true;
    loadMemo();
}

void TForm_Notes::updateState()
{
    const bool editable = !FAllNote && !FReadOnly;
    Memo->setReadOnly(!editable);
    b_zeruj->setEnabled(editable && !Memo->toPlainText().isEmpty());
    OKBtn->setEnabled(!FReadOnly);
}

bool TForm_Notes::eventFilter(QObject* watched, QEvent* event)
{
    // The condition holds in the all-notes view of an editable document, where a typed character
    // gets an explanation. Keys without text, such as the arrows, pass through, as do the keys
    // that close the dialog or move the focus.
    if (watched == Memo && event->type() == QEvent::KeyPress && Memo->isReadOnly() && !FReadOnly) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab &&
            key != Qt::Key_Backtab && !static_cast<QKeyEvent*>(event)->text().isEmpty()) {
            userPrompts().messageBox({QStringLiteral("Aby edytować notatkę w \"Notatka do\" wybierz konkretne pole "
                                                     "lub cały formularz."),
                                      QStringLiteral("UWAGA !"), mb::Ok | mb::IconInformation});
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Asks only when SaveNote would have something to write, hence the same tests. "No" closes without
// saving, and Cancel is the default button.
bool TForm_Notes::mayClose()
{
    if (m_closing || !Memo->document()->isModified() || FAllNote || FReadOnly)
        return true;
    const int answer = userPrompts().messageBox({QStringLiteral("Czy zapisać zmienioną notatkę ?"),
                                                 QStringLiteral("Uwaga !"),
                                                 mb::YesNoCancel | mb::IconQuestion | mb::DefButton3});
    if (answer == id::Cancel)
        return false;
    if (answer == id::Yes)
        SaveNote();
    return true;
}

void TForm_Notes::reject()
{
    if (mayClose())
        QDialog::reject();
}

bool ExecNotes(QWidget* owner, TFormulData* data, TFormulEditor* editor, TFormulField* field, bool readOnly)
{
    TForm_Notes form(owner);
    form.SetFormulData(data);
    form.SetEditor(editor);
    // The mode has to be set before SetField, whose loadMemo reads it, and the list has to be
    // filled before that so the right row can be selected.
    form.SetAllNote(field == nullptr);
    form.SetReadOnly(readOnly);
    form.SetField(field);
    return form.exec() == QDialog::Accepted && !readOnly;
}

} // namespace orv
