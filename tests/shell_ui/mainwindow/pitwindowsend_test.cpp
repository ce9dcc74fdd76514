// The main window around a send and across a restart: the checks before
// the send window (a set with errors or without a data file goes no
// further when the user says so) and the tool-bar layout kept between runs.
#include "shell_ui/mainwindow/pitwindow.h"
#include "pitwindowfixture.h"

#include "docwindow/mainformformul.h"
#include "docwindow/window/windowrules.h"
#include "foundation/platform/userprompts.h"
#include "shell_ui/mainwindow/seams.h"
#include "shell_ui/mainwindow/startpanel.h"
#include "shell_ui/toolbars/controlbarmanager.h"

#include <QAction>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace orv {
namespace {

using pitwindowtest::box;
using pitwindowtest::registerOnce;
using pitwindowtest::shot;

// Answers the boxes by their text and keeps what was asked.
class AnsweringPrompts : public UserPrompts {
public:
    int messageBox(const MessageRequest& r) override
    {
        asked << r.text;
        for (const auto& [part, answer] : answers)
            if (r.text.contains(part))
                return answer;
        return HeadlessPrompts::negativeAnswer(r.flags);
    }
    QList<QPair<QString, int>> answers;
    QStringList asked;
};

class SendChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerOnce();
        setUserPrompts(&m_prompts);
        SetSendWindowRunner([this](QWidget*, const QVector<TFormulData*>& docs) {
            m_sent << int(docs.size());
            return false;
        });
        InstallPITWindows(m_mainForm);
        ASSERT_EQ(m_mainForm.InitFormuls({}), 0);
        m_window = ShowPITWindow(nullptr, false);
        TNewSetList list{{QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"), {}, nullptr}};
        ASSERT_TRUE(m_window->OtworzFormularze(list, false, TNewSetMode{}, {}));
    }
    void TearDown() override
    {
        SetSendWindowRunner({});
        if (m_window && m_window->HasFrame()) {
            m_window->Frame().Modified = false;
            m_window->close();
        }
        QTest::qWait(10);
        setUserPrompts(nullptr);
    }

    TForm_MainFormFormul m_mainForm{&ApliParams()};
    AnsweringPrompts m_prompts;
    TForm_PITWindow* m_window = nullptr;
    QList<int> m_sent;
};

TEST_F(SendChecks, ASetWithErrorsGoesBackToThemWhenTheUserSaysYes)
{
    TFrame_FormulWindow& frame = m_window->Frame();
    TFormulField* nip = box(frame, "PIT37_20", "1");
    ASSERT_NE(nip, nullptr);
    nip->SetValue(QStringLiteral("1234567890"));
    TFormulData* doc = frame.DocumentByAlias(QStringLiteral("PIT37_20"));
    frame.CalcAll({doc}, false);
    ASSERT_FALSE(PrintErrorText(doc).isEmpty()) << "the test needs a return with an error";

    m_prompts.answers = {{QStringLiteral("Aby powrócić i naprawić błędy"), id::Yes}};
    m_window->SendReturns();
    EXPECT_TRUE(m_sent.isEmpty());
    ASSERT_FALSE(m_prompts.asked.isEmpty());
    EXPECT_TRUE(m_prompts.asked.back().startsWith(QStringLiteral("UWAGA!\n\n- W formularzu \"")));
    EXPECT_TRUE(m_prompts.asked.back().contains(QStringLiteral("wykryto błędy.")));
    // Nothing was saved on the way.
    EXPECT_TRUE(frame.DataFileName().isEmpty());
}

TEST_F(SendChecks, AnUnsavedSetIsSentOnlyAfterTheSaveQuestion)
{
    // Errors or not, "Nie" goes on to the save question; cancelling it sends nothing.
    m_prompts.answers = {{QStringLiteral("Aby powrócić i naprawić błędy"), id::No},
                         {QStringLiteral("należy je zapisać"), id::Cancel}};
    m_window->SendReturns();
    EXPECT_TRUE(m_sent.isEmpty());
    EXPECT_TRUE(m_prompts.asked.contains(
        QStringLiteral("Aby wysłać zeznanie(-a) do Urzędu Skarbowego należy je zapisać?\n\nCzy zapisać zeznanie(-a)?")));
}

TEST(PITWindowToolBars, TheLayoutSurvivesARestart)
{
    registerOnce();
    TForm_MainFormFormul mainForm(&ApliParams());
    InstallPITWindows(mainForm);
    ASSERT_EQ(mainForm.InitFormuls({}), 0);
    auto toolBar = [](TForm_PITWindow* w) { return w->findChild<QToolBar*>(QStringLiteral("tb_Buttons")); };

    TForm_PITWindow* first = ShowPITWindow(nullptr, false);
    QTest::qWait(20);
    ASSERT_NE(first->ToolBars(), nullptr);
    EXPECT_TRUE(first->ToolBars()->ParamLoaded());
    ASSERT_NE(toolBar(first), nullptr);
    // The user switches the button bar off through its menu entry.
    ASSERT_FALSE(first->ToolBars()->MenuActions().isEmpty());
    first->ToolBars()->MenuActions().front()->trigger();
    EXPECT_TRUE(toolBar(first)->isHidden());
    ASSERT_TRUE(first->close());
    QTest::qWait(10);

    TForm_PITWindow* second = ShowPITWindow(nullptr, false);
    QTest::qWait(20);
    EXPECT_TRUE(toolBar(second)->isHidden());
    EXPECT_FALSE(second->ToolBars()->MenuActions().front()->isChecked());
    // Back on for the next run.
    second->ToolBars()->MenuActions().front()->trigger();
    EXPECT_FALSE(toolBar(second)->isHidden());
    ASSERT_TRUE(second->close());
    QTest::qWait(10);

    TForm_PITWindow* third = ShowPITWindow(nullptr, false);
    QTest::qWait(20);
    EXPECT_FALSE(toolBar(third)->isHidden());
    third->resize(1100, 800);
    // The suggested organisation shows 100 ms after the window was made.
    QTest::qWait(250);
    shot(third, "start_panel");
    third->close();
    QTest::qWait(10);
}

} // namespace
} // namespace orv
