// A failure that escapes a command's handler ends nothing: the program
// shows what failed, writes it to its report, and the open set stays open
// with every box as it was.
#include "wholeprogram.h"

#include "docwindow/formulwindow.h"
#include "docwindow_ui/window/windowhooks.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/errors/errors.h"
#include "shell/mainwindow/newset.h"
#include "shell/report/raport.h"
#include "shell_ui/mainwindow/pitwindow.h"

#include <gtest/gtest.h>

namespace orv::wholeprogram {
namespace {

// Every box of every document of the set, and whether it is modified.
QStringList setText(TFrame_FormulWindow& set)
{
    QStringList s{QString::number(set.Modified)};
    for (int i = 0; i < set.DocumentCount(); ++i) {
        const TFormulData* d = set.Document(i);
        for (int k = 0; k < d->FieldList.Count(); ++k)
            s << d->AliasSymbol() + QLatin1Char(' ') + d->FieldList[k]->LongSymbol() + QLatin1Char('=') +
                     d->FieldList[k]->ValueText();
    }
    return s;
}

TEST(WholeProgram, AnImportThatFailsInItsHandlerLeavesTheSetOpenAndUnchanged)
{
    TForm_PITWindow* w = PITWindows().front();
    TNewSetMode mode;
    mode.wspolne = true;
    TNewSetList list{{QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"), {}, nullptr},
                     {QStringLiteral("PITO_Z1"), QStringLiteral("PITO_20"), {0}, nullptr}};
    ASSERT_TRUE(w->OtworzFormularze(list, false, mode, {}));
    TFormulData* pit = w->Frame().DocumentByAlias(QStringLiteral("PIT37_20"));
    ASSERT_NE(pit, nullptr);
    pit->GetField_(QStringLiteral("24"), QString())->SetValue(QStringLiteral("NOWAK"));
    pit->GetField_(QStringLiteral("37"), QString())->SetValue(QStringLiteral("52000,00"));
    w->Frame().CalcAll({}, false);
    w->Frame().Modified = true;
    const QStringList before = setText(w->Frame());
    const int reportLines = int(Raport().Lines().size());

    // The one piece swapped after the program's start: the clipboard import
    // meets a damaged text.
    auto& hook = FormulWindowHooks().ImportClipboard;
    const auto kept = hook;
    hook = [](TFormulWindowFrame&) { throw Exception(QStringLiteral("Dane w schowku są uszkodzone.")); };
    TFormulWindowFrame* frame = FrameOf(w);
    ASSERT_NE(frame, nullptr);
    // The report, as it stands while the message is up (closing the report
    // window empties it). The command's step runs from a posted event, as
    // the menu's does; unwinding through the menu's own Qt frames would
    // leave a guard of theirs behind, which the leak checker reports.
    QStringList report;
    const Outcome o = RunStep([frame] { FormulWindowHooks().ImportClipboard(*frame); }, [&](QWidget*) {
        report = Raport().Lines().mid(reportLines);
        return false;
    });
    hook = kept;

    ASSERT_EQ(o.messages.size(), 1) << o.Text().toStdString();
    EXPECT_TRUE(o.messages.front().contains(QStringLiteral("Dane w schowku są uszkodzone."))) << o.Text().toStdString();
    EXPECT_TRUE(o.messages.front().contains(QStringLiteral("zostały zachowane"))) << o.Text().toStdString();
    ASSERT_EQ(report.size(), 1);
    EXPECT_TRUE(report.front().contains(QStringLiteral("Dane w schowku są uszkodzone.")));
    ASSERT_EQ(PITWindows().size(), 1);
    EXPECT_TRUE(w->isVisible());
    ASSERT_TRUE(w->HasFrame());
    EXPECT_EQ(w->Frame().DocumentCount(), 2);
    EXPECT_EQ(w->Frame().DocumentByAlias(QStringLiteral("PIT37_20"))->GetField_(QStringLiteral("24"), QString())->ValueText(),
              QStringLiteral("NOWAK"));
    EXPECT_EQ(setText(w->Frame()), before);

    CloseSet(w);
}

} // namespace
} // namespace orv::wholeprogram
