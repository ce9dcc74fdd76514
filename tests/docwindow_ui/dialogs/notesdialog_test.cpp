/*
 * Checks the notes dialog, which edits the document's note and the notes of its boxes in one memo.
 * The combo decides what the memo shows: entry 0 is all notes together, read-only, entry 1 the
 * document's own note, and the boxes follow from index 2. Leaving an entry stores its changed text
 * without a question, while closing the dialog asks first. The document and the modes are set
 * before SetField, which picks the entry to show.
 */
#include "docwindow_ui/dialogs/notesdialog.h"

#include "formmodel/boxes/formulfield.h"
#include "foundation/platform/scriptedprompts.h"

#include "editingwindow.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace orv;

namespace {

class NotesWindow : public orv::test::EditingWindow {
protected:
    // The combo item of the box.
    int itemOf(const TForm_Notes& n, const TFormulField* f)
    {
        // Starts at 2 to pass over the entries for all notes and for the document. The others
        // carry the address of their box as a number, and -1 means that the box has no entry.
        for (int i = 2; i < n.l_Fields->count(); ++i) {
            if (n.l_Fields->itemData(i).value<quintptr>() == reinterpret_cast<quintptr>(f))
                return i;
        }
        return -1;
    }
    void choose(TForm_Notes& n, int index)
    {
        n.l_Fields->setCurrentIndex(index);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand.
        emit n.l_Fields->activated(index);
    }
    void typeInMemo(TForm_Notes& n, const QString& text)
    {
        // Real key presses go to the end of the text, so what is typed is added to the existing
        // note and counts as a change by the user.
        n.Memo->setFocus();
        n.Memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(n.Memo, text);
    }
};

TEST_F(NotesWindow, ShowsAllNotesReadOnlyUntilAnEntryIsChosen)
{
    TFormulField* first = doc->GetFieldList().at(0).second;
    TFormulField* second = doc->GetFieldList().at(1).second;
    doc->SetNote(QStringLiteral("do zeznania"));
    first->Note = QStringLiteral("sprawdzić PIT-11");
    ScriptedPrompts prompts;

    TForm_Notes n(window.get());
    n.SetFormulData(doc);
    n.SetAllNote(true);
    n.SetField(nullptr);
    EXPECT_EQ(n.l_Fields->currentIndex(), 0);
    EXPECT_EQ(TForm_Notes::AllNotesText(*doc), QStringLiteral("Do dokumentu: do zeznania\r\nDo poz.") + first->LongSymbol() +
                                                   QStringLiteral(": sprawdzić PIT-11"));
    // Only the end is compared: the memo gives its line breaks back as a single "\n", whereas
    // AllNotesText joins the notes with "\r\n".
    EXPECT_TRUE(n.Memo->toPlainText().endsWith(QStringLiteral(": sprawdzić PIT-11")));
    EXPECT_TRUE(n.Memo->isReadOnly());
    EXPECT_FALSE(n.b_zeruj->isEnabled());
    n.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&n));
    // Typing into the read-only view explains how to edit.
    QTest::keyClick(n.Memo, Qt::Key_A);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Aby edytować notatkę w \"Notatka do\" wybierz konkretne pole lub cały formularz."));
    orv::test::Screenshot(&n, QStringLiteral("notes_all"));

    choose(n, 1);
    EXPECT_FALSE(n.Memo->isReadOnly());
    EXPECT_EQ(n.Memo->toPlainText(), QStringLiteral("do zeznania"));
    EXPECT_TRUE(n.b_zeruj->isEnabled());

    // Box to box saves the first box's note without asking.
    choose(n, itemOf(n, first));
    typeInMemo(n, QStringLiteral(" i PIT-8C"));
    // The switch is what saves: the note of the first box is written when the second is chosen,
    // and the memo then shows the second's empty note, with nothing to clear.
    choose(n, itemOf(n, second));
    EXPECT_EQ(first->Note, QStringLiteral("sprawdzić PIT-11 i PIT-8C"));
    EXPECT_TRUE(n.Memo->toPlainText().isEmpty());
    EXPECT_FALSE(n.b_zeruj->isEnabled());
    typeInMemo(n, QStringLiteral("nowa"));
    orv::test::Screenshot(&n, QStringLiteral("notes_box"));
    // Nor is a changed note lost by looking at all notes.
    choose(n, 0);
    EXPECT_EQ(second->Note, QStringLiteral("nowa"));
    // Still just the hint from the key press above; neither switch between entries has asked
    // anything.
    EXPECT_TRUE(prompts.shown.size() == 1);
}

TEST_F(NotesWindow, AsksBeforeClosingWithAChangedNote)
{
    ScriptedPrompts prompts;
    TForm_Notes n(window.get());
    n.SetFormulData(doc);
    // Without SetAllNote a null box means the document's own note, open for editing.
    n.SetField(nullptr);
    n.show();
    typeInMemo(n, QStringLiteral("x"));
    prompts.answer(id::Cancel);
    n.reject();
    EXPECT_TRUE(n.isVisible());
    EXPECT_EQ(prompts.shown.last().text, QStringLiteral("Czy zapisać zmienioną notatkę ?"));
    // The flags also hold the other options of the message box, so the default button is masked
    // out before the comparison. The third button is the default.
    EXPECT_EQ(prompts.shown.last().flags & mb::DefButtonMask, mb::DefButton3);
    prompts.answer(id::Yes);
    n.reject();
    EXPECT_FALSE(n.isVisible());
    EXPECT_EQ(doc->Note(), QStringLiteral("x"));

    // In a read-only window nothing is saved and nothing is asked.
    TForm_Notes ro(window.get());
    ro.SetFormulData(doc);
    // Set before SetField, so the note is already locked when it is shown.
    ro.SetReadOnly(true);
    ro.SetField(nullptr);
    EXPECT_TRUE(ro.Memo->isReadOnly());
    EXPECT_FALSE(ro.b_zeruj->isEnabled());
    // The prompts above are still in the list, so the count is compared with its value here and
    // not with 0.
    const int asked = int(prompts.shown.size());
    ro.show();
    ro.reject();
    EXPECT_EQ(int(prompts.shown.size()), asked);
}

} // namespace
