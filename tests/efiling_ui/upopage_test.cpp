// The receipt page from the send window: the address handed to the
// desktop's opener (a fake here, nothing starts), the reference-number
// window beside it with the number on the clipboard, and the refusals.
#include "efiling_ui/sendwindow.h"
#include "efiling_ui/upopage.h"
#include "efiling/history/sendhistory.h"
#include "formmodel/document/formuldata.h"
#include "foundation/platform/scriptedprompts.h"
#include "sendfixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// What the reference-number window held when it was shown.
struct Shown {
    // Replaces the showing of the window by a function that notes its contents and returns at
    // once. The hook keeps the address of this object, so the object must stay alive and in place
    // while the page is being opened.
    Shown() {
        TPrintNrRefHelpForm::ShowWindow = [this](TPrintNrRefHelpForm& f) {
            ++times;
            title = f.windowTitle();
            stayOnTop = f.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            for (int i = 0; i < f.ListBox1->count(); ++i)
                numbers << f.ListBox1->item(i)->text();
            selected = f.ListBox1->currentItem() ? f.ListBox1->currentItem()->text() : QString();
            // Read before the click made below, so it tells what the window copied by itself.
            clipboard = QGuiApplication::clipboard()->text();
            QDir().mkpath(QStringLiteral(SHOT_DIR));
            f.grab().save(QStringLiteral(SHOT_DIR "/reference_numbers.png"));
            // With several numbers the second is chosen as a user would. Setting the current row
            // does not emit itemClicked, so the signal is sent by hand, and the clipboard is read
            // once more.
            if (f.ListBox1->count() > 1) {
                f.ListBox1->setCurrentRow(1);
                Q_EMIT f.ListBox1->itemClicked(f.ListBox1->item(1));
                clickedCopy = QGuiApplication::clipboard()->text();
            }
        };
    }
    // The hook is static; left in place, it would write into a destroyed object during a later
    // test.
    ~Shown() { TPrintNrRefHelpForm::ShowWindow = nullptr; }
    int times = 0;
    QString title, selected, clipboard, clickedCopy;
    QStringList numbers;
    bool stayOnTop = false;
};


// Compares the whole text, shortcut marks included, and gives null when no item matches. The
// button must have a menu, since it is dereferenced unchecked.
QAction* menuItem(QPushButton* b, const QString& text) {
    for (QAction* a : b->menu()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

TEST(UPOPage, OneNumberIsSelectedAndOnTheClipboardBesideThePage) {
    RecordingOpener opener;
    Shown shown;
    // Emptied first, so a number found afterwards can only have been put there by this call.
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(ShowUPOPage(QStringLiteral("https://e-deklaracje.mf.gov.pl/upo"), QStringLiteral("e-deklaracje.mf.gov.pl"),
                            {QStringLiteral("7b4c2e1f9a0d")}, nullptr));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0].toString(), QStringLiteral("https://e-deklaracje.mf.gov.pl/upo"));
    EXPECT_TRUE(opener.started.isEmpty());
    // Beyond the content, this checks that the window was shown once and not again for the same
    // page.
    ASSERT_EQ(shown.times, 1);
    EXPECT_EQ(shown.title, QStringLiteral("Numery referencyjne"));
    EXPECT_TRUE(shown.stayOnTop);
    EXPECT_EQ(shown.numbers, QStringList{QStringLiteral("7b4c2e1f9a0d")});
    EXPECT_EQ(shown.selected, QStringLiteral("7b4c2e1f9a0d"));
    EXPECT_EQ(shown.clipboard, QStringLiteral("7b4c2e1f9a0d"));
}

TEST(UPOPage, SeveralNumbersWaitForTheUsersChoiceAndNoneNeedNoWindow) {
    RecordingOpener opener;
    Shown shown;
    // An older text makes it visible whether the window copies anything without being asked.
    QGuiApplication::clipboard()->setText(QStringLiteral("poprzedni"));
    // With no page address given, the root of the service host is opened over https. Two numbers
    // leave the list without a current item, and the clipboard changes only on the click, to b2.
    EXPECT_TRUE(ShowUPOPage(QString(), QStringLiteral("e-deklaracje.mf.gov.pl"), {QStringLiteral("a1"), QStringLiteral("b2")}, nullptr));
    EXPECT_EQ(opener.opened.value(0).toString(), QStringLiteral("https://e-deklaracje.mf.gov.pl/"));
    EXPECT_EQ(shown.numbers, (QStringList{QStringLiteral("a1"), QStringLiteral("b2")}));
    EXPECT_TRUE(shown.selected.isEmpty());
    EXPECT_EQ(shown.clipboard, QStringLiteral("poprzedni")) << "nothing chosen, nothing copied";
    EXPECT_EQ(shown.clickedCopy, QStringLiteral("b2"));

    // Without numbers the page still opens, the second address in the opener's list, while the
    // count of windows stays at one.
    EXPECT_TRUE(ShowUPOPage(QString(), QStringLiteral("e-deklaracje.mf.gov.pl"), {}, nullptr));
    EXPECT_EQ(opener.opened.size(), 2);
    EXPECT_EQ(shown.times, 1);
}

TEST(UPOPage, RefusedAddressOrFailedOpenerIsToldAndShowsNothing) {
    RecordingOpener opener;
    Shown shown;
    ScriptedPrompts boxes;
    // The address lies on another host than the service, so it is refused before the opener is
    // called.
    EXPECT_FALSE(ShowUPOPage(QStringLiteral("https://example.org/upo"), QStringLiteral("e-deklaracje.mf.gov.pl"), {QStringLiteral("a1")}, nullptr));
    EXPECT_TRUE(opener.opened.isEmpty());
    // From here the address is accepted but the opener reports failure. The window with the
    // numbers follows only a page that did open, so it is not shown in either case.
    opener.answer = false;
    EXPECT_FALSE(ShowUPOPage(QStringLiteral("https://e-deklaracje.mf.gov.pl/upo"), QStringLiteral("e-deklaracje.mf.gov.pl"), {QStringLiteral("a1")}, nullptr));
    EXPECT_EQ(shown.times, 0);
    // One message for each refusal, in the order of the calls; the count is asserted because both
    // are read by index.
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("nie należy do serwisu e-Deklaracje"))) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Nie udało się otworzyć strony"))) << boxes.shown[1].text.toStdString();
}

// The send window's menu item: a production record opens the configured
// page with its number; no record, or a test record, says why and opens nothing.
TEST(UPOPage, SendWindowOpensThePageForItsRecord) {
    TGatewaySettings settings;
    settings.UPOPage = QStringLiteral("https://e-deklaracje.example.test/strona-upo");
    settings.ServiceHost = QStringLiteral("e-deklaracje.example.test");
    TFormulData ret;
    ret.ProjectSymbol = QStringLiteral("PIT37_20");
    ret.ShortCaption = QStringLiteral("PIT-37");
    THistory h;
    // The order matters: the test send takes row 0 and the production send comes last, which makes
    // it the current one when the list is set. The history is written into the return, from which
    // the window gets its records.
    h.records << SentRecord("T-1", 200, true) << SentRecord("abc123", 302, false);
    ASSERT_TRUE(WriteHistory(ret, h));

    RecordingOpener opener;
    Shown shown;
    ScriptedPrompts boxes;
    TSelectFormulToSend_Form w(settings);
    QPushButton* upo = nullptr;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Wydrukuj \"&UPO\""))
            upo = b;
    // The button is found by its caption, ampersand and quotes included, so a changed caption ends
    // the test here.
    ASSERT_TRUE(upo);
    QAction* item = menuItem(upo, QStringLiteral("Wydruk ze strony e-Deklaracji (potrzebny Acrobat-Reader)"));
    ASSERT_TRUE(item);

    item->trigger();   // nothing selected yet
    EXPECT_EQ(boxes.shown.value(0).text, QStringLiteral("Nie wybrano danych."));

    w.SetFormulList({&ret});   // one return: selected, its last record current
    item->trigger();
    EXPECT_EQ(opener.opened.value(0).toString(), QStringLiteral("https://e-deklaracje.example.test/strona-upo"));
    // Only the number of the current record is handed over, not that of the test send.
    EXPECT_EQ(shown.numbers, QStringList{QStringLiteral("abc123")});

    w.DBGrid1->setCurrentCell(0, 0);   // the test send
    item->trigger();
    // Still the one page from before: the test record opened nothing.
    EXPECT_EQ(opener.opened.size(), 1);
    EXPECT_TRUE(boxes.shown.last().text.startsWith(QStringLiteral("Wskazane dane zostały wysłane do TESTOWEGO systemu e-Deklaracje.")));
}
