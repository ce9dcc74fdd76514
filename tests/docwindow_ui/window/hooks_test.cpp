// The window's answers to its edit managers: printed documents, locked
// boxes, the typing history, collapsed refreshes.
#include "../editingwindow.h"

#include "docwindow/editing/typinghistory.h"
#include "docwindow_ui/editing/autocomplement.h"
#include "docwindow_ui/editing/calendar.h"
#include "docwindow_ui/editing/fieldtoolbar.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace orv;
using namespace orv::test;

namespace {
using EditingHooks = EditingWindow;
}

// The scripted Yes clears the printed flag, so typing 7 and committing it meets an ordinary
// document. The prompt count staying at 1 after Return shows that neither the typing nor the
// commit asks again.
TEST_F(EditingHooks, EditingAPrintedDocumentAsksOnce) {
    ScriptedPrompts prompts;
    prompts.answer(id::Yes);
    doc->SetPrinted(true);
    click(box(41));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Ten dokument został już wydrukowany lub wysłany! Czy ma być ponownie edytowany?"));
    EXPECT_FALSE(doc->Printed());
    type(QStringLiteral("7"));
    key(Qt::Key_Return);
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(box(41)->AsCurrency(), Currency::fromZl(7));
}

TEST_F(EditingHooks, ALockedBoxRefusesTypingWithABalloonAndUnlocksOnRequest) {
    ScriptedPrompts prompts;
    // Set before the click, so the editor opens on a box that is already locked.
    box(41)->NoCalc = true;
    click(box(41));
    EXPECT_TRUE(manager->GetToolbarButtons(box(41)).Has(5));
    ASSERT_TRUE(editor()->FieldToolbar());
    type(QStringLiteral("9"));
    EXPECT_TRUE(box(41)->ValueText().isEmpty());
    ASSERT_TRUE(editing->ErrBalloon());
    EXPECT_TRUE(editing->ErrBalloon()->isVisible());
    EXPECT_TRUE(editing->ErrBalloon()->text().contains(QStringLiteral("Pole jest zablokowane.")));
    Screenshot(window.get(), QStringLiteral("locked_box"));

    // The answer is queued before the button is clicked because the prompt comes up and is
    // answered within click(). back() then takes the latest prompt, whatever was shown earlier.
    prompts.answer(id::Yes);
    editor()->FieldToolbar()->Button(5)->click();
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("To pole ma zablokowane obliczenia. Czy odblokować?"));
    EXPECT_FALSE(box(41)->NoCalc);
    // The open editor itself changes from refusing to accepting: the 9 is typed without clicking
    // the box again.
    EXPECT_FALSE(editor()->ReadOnly());
    type(QStringLiteral("9"));
    key(Qt::Key_Return);
    EXPECT_EQ(box(41)->AsCurrency(), Currency::fromZl(9));
}

TEST_F(EditingHooks, TheTypingHistoryOffersAndCompletesWhatWasTyped) {
    // The history outlives a single editor, so it is emptied here and again at the end. A leftover
    // entry beginning with JA would break the count of one below.
    AutoComplementIni().Clear();
    // Entries are filed under a key taken from the box's LinkSymbols, here imie1, and not under
    // the box number. The lookups below rely on this key.
    ASSERT_EQ(AutoComplementIni().KeyOf(box(12)->LinkSymbols), QStringLiteral("imie1"));
    click(box(12));
    type(QStringLiteral("JANUSZ"));
    key(Qt::Key_Return);
    EXPECT_EQ(AutoComplementIni().Entries(QStringLiteral("imie1")), QStringList{QStringLiteral("JANUSZ")});

    // The commit left the editor open with the name in it. Clearing the memo makes JA the whole
    // prefix that is looked up.
    editor()->Memo()->clear();
    type(QStringLiteral("JA"));
    TAutoComplement* h = editor()->History();
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->PopupShown());
    ASSERT_EQ(h->Popup()->count(), 1);
    EXPECT_EQ(editor()->Text(), QStringLiteral("JANUSZ")); // completed inline
    // The completed part stays selected: JA was typed, NUSZ was added. The next key typed
    // therefore replaces the suggestion instead of landing after it.
    EXPECT_EQ(editor()->Memo()->textCursor().selectedText(), QStringLiteral("NUSZ"));
    Screenshot(window.get(), QStringLiteral("typing_history"));
    key(Qt::Key_Escape); // the list closes, what was typed comes back
    EXPECT_FALSE(h->PopupShown());
    EXPECT_EQ(editor()->Text(), QStringLiteral("JA"));
    // The first Escape is used up by the list, so box 12 is still being edited.
    EXPECT_EQ(manager->EditField(), box(12));

    // The list's menu removes an entry; without a chosen entry it says so.
    type(QStringLiteral("N"));
    // JA plus N gives JAN, still a prefix of JANUSZ, so the list opens again after having been
    // closed.
    ASSERT_TRUE(h->PopupShown());
    ScriptedPrompts prompts;
    // Row -1 is Qt's way of having no current row. DeleteSelected then only shows the prompt, and
    // the entry is still there for the second call with row 0.
    h->Popup()->setCurrentRow(-1);
    h->DeleteSelected();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Najpierw wskaż pozycję do usunięcia."));
    h->Popup()->setCurrentRow(0);
    h->DeleteSelected();
    EXPECT_TRUE(AutoComplementIni().Entries(QStringLiteral("imie1")).isEmpty());
    EXPECT_FALSE(h->PopupShown());
    AutoComplementIni().Clear();
}

TEST_F(EditingHooks, RepeatedRefreshRequestsRunOnce) {
    int refreshed = 0, menus = 0;
    editing->OnRefreshControls = [&] { ++refreshed; };
    editing->OnUpdateMenuStates = [&] { ++menus; };
    // The loop never goes back to the event loop itself, so all ten requests of each kind are
    // pending together and have to collapse into one call.
    for (int i = 0; i < 10; ++i) {
        editing->RefreshControls();
        editing->MenuUpdate();
    }
    EXPECT_TRUE(WaitFor([&] { return refreshed > 0 && menus > 0; }));
    // The wait above ends as soon as both counters leave zero. These 30 ms give a surplus call
    // time to arrive, without which the checks for exactly 1 could pass too early.
    QTest::qWait(30);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(menus, 1);
    const bool handled = true;
    bool asked = false;
    // OnUpdateControls is asked about the refresh and can claim it through its reference argument.
    // With h set to true OnRefreshControls is not called, so refreshed keeps the 1 from the first
    // half.
    editing->OnUpdateControls = [&](bool& h) {
        h = handled;
        asked = true;
    };
    editing->RefreshControls();
    EXPECT_TRUE(WaitFor([&] { return asked; }));
    EXPECT_EQ(refreshed, 1);
}

TEST_F(EditingHooks, CtrlAndADigitShowsThatPage) {
    click(box(41));
    // The digit is the page number itself, without an offset: Ctrl+3 gives ActivePage() 3.
    key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(view->ActivePage(), 3);
    int tabs = 0;
    // The sign records the direction: one forward step gives 1, a backward one would give -1.
    editing->OnNextTab = [&](bool backward) { tabs += backward ? -1 : 1; };
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs, 1);
    EXPECT_EQ(manager->EditField(), box(41)); // not a Tab of the editor
}

TEST_F(EditingHooks, ChoiceListsAddingMachineAndCalendarButtons) {
    // The tax office comes from the module's list; the 1% organisation
    // from the module's own chooser, which the list stands for with "ok".
    EXPECT_TRUE(editing->ToolbarButtonsOf(manager, box(9)).Has(4));
    ASSERT_TRUE(box(131));
    EXPECT_TRUE(editing->ToolbarButtonsOf(manager, box(131)).Has(4));
    TSelectList* list = manager->GetFieldSelectList(box(131));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->List(), QStringList{QStringLiteral("ok")});
    // The contrast to the two boxes above: a plain amount box does not get button 4.
    EXPECT_FALSE(editing->ToolbarButtonsOf(manager, box(41)).Has(4));

    // A box filled by the adding machine is not typed into: the machine
    // opens when the user agrees.
    ScriptedPrompts prompts;
    prompts.answer(id::Yes);
    // The addends alone make the box count as filled by the adding machine; nothing has been typed
    // into it yet.
    box(41)->SetAddendsString(QStringLiteral("10+20"));
    TFormulField* adder = nullptr;
    editing->OnAdderFieldExec = [&](TFormulEditManager*, TFormulField* f) {
        adder = f;
        return true;
    };
    EXPECT_TRUE(editing->ToolbarButtonsOf(manager, box(41)).Has(6));
    click(box(41));
    type(QStringLiteral("5"));
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_TRUE(prompts.shown[0].text.startsWith(QStringLiteral("To pole zawiera dane wprowadzone w sumatorze")));
    // Waited for and not checked at once, as the machine may open only in a later turn of the
    // event loop, after type() has returned.
    EXPECT_TRUE(WaitFor([&] { return adder == box(41); }));
}

TEST_F(EditingHooks, TheCalendarOfATextBoxTypesTheDateInTheDocumentsFormat) {
    click(box(12));
    // Queued before the key because the calendar is modal: the key press does not return until the
    // dialog closes, so the date has to be chosen from inside the dialog's own event loop. If no
    // calendar is up, nothing is clicked and the text check fails.
    QTimer::singleShot(0, [] {
        if (auto* cal = dynamic_cast<TForm_Calendar*>(QApplication::activeModalWidget())) {
            cal->SetDate(QDate(2014, 6, 15));
            cal->b_OK->click();
        }
    });
    key(Qt::Key_D, Qt::ControlModifier);
    // QDate(2014, 6, 15) comes out as day, month, year with dashes. It reaches the editor as a
    // modification of its text, with no Return pressed to commit it.
    EXPECT_EQ(editor()->Text(), QStringLiteral("15-06-2014"));
    EXPECT_TRUE(editor()->Modified());
}
