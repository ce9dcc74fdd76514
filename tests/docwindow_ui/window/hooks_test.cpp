// The window's answers to its edit managers: printed documents, locked
// boxes, the typing history, collapsed refreshes.
#include "../editingwindow.h"

#include "docwindow/editing/typinghistory.h"
#include "docwindow_ui/editing/autocomplement.h"
#include "docwindow_ui/editing/fieldtoolbar.h"

#include <QLabel>
#include <QListWidget>
#include <QToolButton>

using namespace orv;
using namespace orv::test;

namespace {
using EditingHooks = EditingWindow;
}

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

    prompts.answer(id::Yes);
    editor()->FieldToolbar()->Button(5)->click();
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("To pole ma zablokowane obliczenia. Czy odblokować?"));
    EXPECT_FALSE(box(41)->NoCalc);
    EXPECT_FALSE(editor()->ReadOnly());
    type(QStringLiteral("9"));
    key(Qt::Key_Return);
    EXPECT_EQ(box(41)->AsCurrency(), Currency::fromZl(9));
}

TEST_F(EditingHooks, TheTypingHistoryOffersAndCompletesWhatWasTyped) {
    AutoComplementIni().Clear();
    ASSERT_EQ(AutoComplementIni().KeyOf(box(12)->LinkSymbols), QStringLiteral("imie1"));
    click(box(12));
    type(QStringLiteral("JANUSZ"));
    key(Qt::Key_Return);
    EXPECT_EQ(AutoComplementIni().Entries(QStringLiteral("imie1")), QStringList{QStringLiteral("JANUSZ")});

    editor()->Memo()->clear();
    type(QStringLiteral("JA"));
    TAutoComplement* h = editor()->History();
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->PopupShown());
    ASSERT_EQ(h->Popup()->count(), 1);
    EXPECT_EQ(editor()->Text(), QStringLiteral("JANUSZ")); // completed inline
    EXPECT_EQ(editor()->Memo()->textCursor().selectedText(), QStringLiteral("NUSZ"));
    Screenshot(window.get(), QStringLiteral("typing_history"));
    key(Qt::Key_Escape); // the list closes, what was typed comes back
    EXPECT_FALSE(h->PopupShown());
    EXPECT_EQ(editor()->Text(), QStringLiteral("JA"));
    EXPECT_EQ(manager->EditField(), box(12));

    // The list's menu removes an entry; without a chosen entry it says so.
    type(QStringLiteral("N"));
    ASSERT_TRUE(h->PopupShown());
    ScriptedPrompts prompts;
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
    for (int i = 0; i < 10; ++i) {
        editing->RefreshControls();
        editing->MenuUpdate();
    }
    EXPECT_TRUE(WaitFor([&] { return refreshed > 0 && menus > 0; }));
    QTest::qWait(30);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(menus, 1);
    const bool handled = true;
    bool asked = false;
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
    key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(view->ActivePage(), 3);
    int tabs = 0;
    editing->OnNextTab = [&](bool backward) { tabs += backward ? -1 : 1; };
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs, 1);
    EXPECT_EQ(manager->EditField(), box(41)); // not a Tab of the editor
}
