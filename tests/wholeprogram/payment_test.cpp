// A payment order from a link of the program's own page opens as the
// program's payment order, filled from the link.
#include "wholeprogram.h"

#include "docwindow/formulwindow.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "shell_ui/html/framehtml.h"
#include "shell_ui/mainwindow/pitwindow.h"

#include <QTest>

#include <gtest/gtest.h>

namespace orv::wholeprogram {
namespace {

TEST(WholeProgram, APaymentLinkOfTheStartPageOpensTheProgramsPaymentOrder)
{
    TForm_PITWindow* w = PITWindows().front();
    CloseSet(w);
    ASSERT_NE(w->StartPage(), nullptr);
    // The window the order opens in stays for the user (no modal window comes).
    ASSERT_TRUE(w->StartPage()->FollowLink(
        QStringLiteral("cmd:PITHTMLProc?cmd=BPW&Nazwa=Fundacja Pomocy&Konto=12 3456&Tytul=Darowizna"), QString()));
    QTest::qWait(50);
    const TFormulData* order = nullptr;
    for (TForm_PITWindow* window : PITWindows())
        if (window->HasFrame() && window->Frame().DocumentByAlias(QStringLiteral("BPW")))
            order = window->Frame().DocumentByAlias(QStringLiteral("BPW"));
    QStringList docs;
    for (TForm_PITWindow* window : PITWindows())
        for (int i = 0; window->HasFrame() && i < window->Frame().DocumentCount(); ++i)
            docs << window->Frame().Document(i)->ProjectSymbol + QLatin1Char('/') + window->Frame().Document(i)->AliasSymbol();
    ASSERT_NE(order, nullptr) << docs.join(' ').toStdString();
    EXPECT_EQ(order->ProjectSymbol, QStringLiteral("USP1_2"));
    EXPECT_EQ(order->GetField_(QStringLiteral("3"), QString())->ValueText(), QStringLiteral("123456"));
    EXPECT_TRUE(order->GetField_(QStringLiteral("1"), QString())->ValueText().contains(QStringLiteral("Fundacja"),
                                                                                      Qt::CaseInsensitive));
    for (TForm_PITWindow* window : PITWindows()) {
        CloseSet(window);
        if (window != w)
            window->close();
    }
    QTest::qWait(20);
}

} // namespace
} // namespace orv::wholeprogram
