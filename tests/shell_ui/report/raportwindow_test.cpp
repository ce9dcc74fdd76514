/*
 * Drives the report window both alone and as the view of the shared report. Appended lines reach
 * the viewer through a delayed reload, which Flush brings forward before printing or copying. Text
 * added through AddToRaport is kept by Raport() without any window until ShowRaport makes one, and
 * closing that window empties the report. Raport() outlives a single test, so the tests that use
 * it delete the window and clear MakeView at their end.
 */
#include "shell_ui/report/raportwindow.h"

#include "shell_ui/html/htmlview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(RaportWindow, BurstReloadsOnceThenSavesAndPrints)
{
    Tform_Raport w;
    QStringList told;
    // Replaces the message shown to the user, so saving does not stop at a box and its text can be
    // checked.
    w.Tell = [&told](const QString&, const QString& text) { told << text; };
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("Wiersz <b>%1</b>").arg(i);
    w.Append(lines, 0);
    // Still zero straight after Append: the reload waits for the timer.
    EXPECT_EQ(w.Reloads(), 0);
    // A loaded machine may be late with the timer; once is still once.
    for (int waited = 0; w.Reloads() == 0 && waited < 3000; waited += 20)
        QTest::qWait(20);
    // The loop above ends at the first reload; this extra wait gives a wrong second one time to
    // show up.
    QTest::qWait(40);
    EXPECT_EQ(w.Reloads(), 1);
    EXPECT_TRUE(w.Viewer()->plainText().contains(QStringLiteral("Wiersz 19")));
    EXPECT_TRUE(w.TakeText().contains(QStringLiteral("Wiersz 0")));
    EXPECT_TRUE(w.Viewer()->selectedText().isEmpty());

    QTemporaryDir dir;
    // Greek letters beside the Polish text lead to the message about UTF-8 checked below.
    w.Append({QStringList{QStringLiteral("Ελλάδα")}}, 0);
    ASSERT_TRUE(w.SaveTo(dir.filePath(QStringLiteral("r.html"))));
    EXPECT_TRUE(told.last().contains(QStringLiteral("UTF-8")));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    printer.setOutputFileName(pdf);
    // The Greek line was appended just now, so its reload may still be pending when printing
    // starts.
    w.Flush();
    w.PrintTo(printer);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

TEST(RaportWindow, ClosingEmptiesTheReportAndKeepsTheWindow)
{
    InstallRaportWindow();
    HideRaport();
    AddToRaport(QStringLiteral("Przeniesiono dane z zeszłego roku."));
    // Adding text alone must not create the window.
    EXPECT_EQ(Raport().View(), nullptr);
    ShowRaport();
    auto* w = dynamic_cast<Tform_Raport*>(Raport().View());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Memo(), QStringList{QStringLiteral("Przeniesiono dane z zeszłego roku.<br>")});
    w->close();
    EXPECT_TRUE(Raport().Lines().isEmpty());
    EXPECT_TRUE(w->Memo().isEmpty());
    // Closed is not deleted: the report still holds the same window, and only the delete below
    // detaches it.
    EXPECT_EQ(Raport().View(), w);
    delete w;
    EXPECT_EQ(Raport().View(), nullptr);
    Raport().MakeView = nullptr;
}

TEST(RaportWindow, ContextMenuOffersTheButtonsCommandsAndClosing)
{
    InstallRaportWindow();
    AddToRaport(QStringLiteral("Wysłano zeznanie."));
    ShowRaport();
    auto* w = dynamic_cast<Tform_Raport*>(Raport().View());
    ASSERT_NE(w, nullptr);
    QStringList captions;
    for (QAction* a : w->PopupMenu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Zapisz do pliku"), QStringLiteral("Zapisz do schowka"),
                                     QStringLiteral("Drukuj"), QStringLiteral("Wyslij raport pocztą"),
                                     QStringLiteral("-"), QStringLiteral("Zamknij raport")}));
    w->Flush();
    // Emptied first, so text left from earlier cannot satisfy the check; action 1 is the copy
    // command in the list above.
    QApplication::clipboard()->clear();
    w->PopupMenu->actions().at(1)->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Wysłano zeznanie.")));
    w->PopupMenu->actions().last()->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Raport().Lines().isEmpty());
    delete w;
    Raport().MakeView = nullptr;
}

} // namespace
} // namespace orv
