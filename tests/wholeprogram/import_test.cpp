// "Importuj › Z Zeznik2013" as a user runs it: the chooser starts in last
// year's folder, the set is made, the report window shows what was read,
// made and skipped, and the import is one step of "Cofnij dane".
#include "wholeprogram.h"

#include "docwindow/formulwindow.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/settings/apliparams.h"
#include "import/importfixtures.h"
#include "import_ui/dialogs/importdialogs.h"
#include "shell_ui/help/helpwindow.h"
#include "shell_ui/mainwindow/pitwindow.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace orv::wholeprogram {
namespace {

TEST(WholeProgram, AnImportStartsInLastYearsFolderAndShowsItsReport)
{
    TForm_PITWindow* w = PITWindows().front();
    CloseSet(w);
    const QString folder = QDir::homePath() + QStringLiteral("/Zeznik2013");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/kowalscy.ZEZNIK2013NG");
    test::WriteOldDataFile(file, {{"PIT37_19", "", {"1=\"44051401359\"", "6=100", "22=\"NOWAK\"", "23=\"JAN\""}},
                                  {"XYZ_1", "", {"1=\"cokolwiek\""}}});
    ApliParams().SetValues(QStringLiteral("UserFolders"), QStringLiteral("ImportPopDir"), folder);

    QString chooserFolder;
    QString helpOverDialog;
    QAction* import = CommandAt(w, QStringLiteral("Plik › Importuj › Z Zeznik2013"));
    ASSERT_TRUE(import);
    const Outcome o = RunCommand(import, [&](QWidget* modal) {
        if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
            chooserFolder = chooser->directory().absolutePath();
            chooser->reject();
            return true;
        }
        if (auto* dialog = qobject_cast<TForm_Import2013*>(modal)) {
            // "Pomoc" opens the import's page over the dialog.
            dialog->b_Help->click();
            for (TForm_HTML* h : TForm_HTML::OpenWindows())
                if (h->isVisible() && h->parentWidget() == dialog)
                    helpOverDialog = h->windowTitle();
            dialog->e_FileName->setText(file);
            dialog->Confirm();
            return true;
        }
        return false;
    });

    EXPECT_EQ(QDir(chooserFolder), QDir(folder));
    EXPECT_FALSE(helpOverDialog.isEmpty());
    ASSERT_TRUE(w->HasFrame());
    TFormulData* pit = w->Frame().DocumentByAlias(QStringLiteral("PIT37_20"));
    ASSERT_NE(pit, nullptr) << o.Text().toStdString();
    const QString report = o.texts.join(QLatin1Char('\n'));
    EXPECT_TRUE(o.windows.join(QLatin1Char(' ')).contains(QStringLiteral(": Raport"))) << o.Text().toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Utworzono: "))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Przeniesiono dane identyfikacyjne:"))) << report.toStdString();

    // The import is one step of the undo list.
    TFormulWindowFrame* frame = FrameOf(w);
    ASSERT_NE(frame, nullptr);
    ASSERT_GE(frame->UndoList().Count(), 2);
    EXPECT_TRUE(frame->UndoList().Entry(frame->UndoList().Count() - 1).startsWith(QStringLiteral("Import Z Zeznik2013=")));
    CloseSet(w);
}

} // namespace
} // namespace orv::wholeprogram
