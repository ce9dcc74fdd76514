// Mail from the main window: the data file with the program's subject and
// body, and the set as PDF made by the print module; both reach the mail
// program as an argument list.
#include "wholeprogram.h"

#include "docwindow/formulwindow.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "shell/mainwindow/newset.h"
#include "shell_ui/mainwindow/pitwindow.h"

#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

namespace orv::wholeprogram {
namespace {

TForm_PITWindow* withNowakPit37()
{
    TForm_PITWindow* w = PITWindows().front();
    CloseSet(w);
    TNewSetList list{{QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"), {}, nullptr}};
    EXPECT_TRUE(w->OtworzFormularze(list, false, TNewSetMode{}, {}));
    if (TFormulData* pit = w->Frame().DocumentByAlias(QStringLiteral("PIT37_20")))
        pit->GetField_(QStringLiteral("37"), QString())->SetValue(QStringLiteral("52000,00"));
    w->Frame().CalcAll({}, false);
    return w;
}

// The one mail program call of the outcome, as its arguments.
QStringList mailArguments(qsizetype before)
{
    const auto& programs = Launcher().Programs;
    EXPECT_EQ(programs.size(), size_t(before) + 1);
    if (programs.size() != size_t(before) + 1)
        return {};
    EXPECT_EQ(programs.back().first, QStringLiteral("xdg-email"));
    return programs.back().second;
}

QString argumentAfter(const QStringList& args, const char* option)
{
    const qsizetype i = args.indexOf(QString::fromLatin1(option));
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

TEST(WholeProgram, TheDataFileIsMailedWithTheProgramsSubjectAndBody)
{
    TForm_PITWindow* w = withNowakPit37();
    QAction* mail = CommandAt(w, QStringLiteral("Plik › Wyślij >> › e-mail z plikiem danych"));
    ASSERT_TRUE(mail);
    const qsizetype before = qsizetype(Launcher().Programs.size());
    RunCommand(mail);
    const QStringList args = mailArguments(before);
    EXPECT_TRUE(argumentAfter(args, "--subject").startsWith(QStringLiteral("Zeznanie(a) "))) << args.join(' ').toStdString();
    EXPECT_EQ(argumentAfter(args, "--body"),
              QStringLiteral("To jest plik danych z zeznaniem podatkowym, który może być otwarty przy pomocy programu "
                             "\"Zeznik2014 ORV - Rozliczenia PIT za 2014 rok\" do pobrania z https://example.org/pobierz/ ."));
    EXPECT_TRUE(argumentAfter(args, "--attach").endsWith(QStringLiteral(".ZEZNIK2014NG"))) << args.join(' ').toStdString();
    // The set is its own again: no data file of its own, nothing saved.
    EXPECT_TRUE(w->Frame().DataFileName().isEmpty());
    CloseSet(w);
}

TEST(WholeProgram, TheSetIsMailedAsAPdfThePrintModuleMade)
{
    TForm_PITWindow* w = withNowakPit37();
    QAction* mail = CommandAt(w, QStringLiteral("Plik › Wyślij >> › e-mail z PDF"));
    ASSERT_TRUE(mail);
    const qsizetype before = qsizetype(Launcher().Programs.size());
    bool pressed = false;
    const Outcome o = RunCommand(mail, [&](QWidget* modal) {
        // The print window opens set for the mail; the user presses its button.
        if (pressed || !modal->windowTitle().startsWith(QStringLiteral("Drukowanie")))
            return false;
        for (QPushButton* b : modal->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Wyślij PDF")) {
                pressed = true;
                b->click();
                return true;
            }
        return false;
    });
    ASSERT_TRUE(pressed) << o.Text().toStdString();
    const QStringList args = mailArguments(before);
    const QString pdf = argumentAfter(args, "--attach");
    EXPECT_TRUE(pdf.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) << o.Text().toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << pdf.toStdString();
    EXPECT_TRUE(file.read(5) == "%PDF-");
    CloseSet(w);
}

} // namespace
} // namespace orv::wholeprogram
