// "Więcej ..." of the recent files offers the whole history in the
// searchable list chooser; the line chosen there, even after a search,
// gives back the stored entry at its own place.
#include "shell_ui/storage/menuhistorymenu.h"

#include "foundation/settings/apliparams.h"
#include "shell_ui/controls/listchooser.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

class MoreFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_params = std::make_unique<TApliParams>();
        // Stored newest first: add the oldest first.
        for (int i = 7; i >= 1; --i)
            m_params->AddHistory(m_dir.filePath(QStringLiteral("zeznanie%1.ZEZNIK2014NG").arg(i)));
        m_history.SetApliParams(m_params.get());
        m_history.AddDefaultPath(m_dir.path() + u'/');
        m_history.SetMenu(&m_menu);
        m_history.Update();
        m_saved = RunListChooser;
    }
    void TearDown() override { RunListChooser = m_saved; }

    QTemporaryDir m_dir;
    std::unique_ptr<TApliParams> m_params;
    QMenu m_menu;
    TMenuHistory m_history;
    std::function<int(TForm_UniversalListBox&)> m_saved;
};

TEST_F(MoreFiles, TheChooserShowsEveryEntryWithoutItsFolderAndGivesBackTheChosenOne)
{
    ASSERT_EQ(m_params->HistoryList().size(), 7);
    EXPECT_TRUE(m_history.More()->isVisible());
    QString caption;
    QStringList shown;
    RunListChooser = [&](TForm_UniversalListBox& f) {
        caption = f.windowTitle();
        for (int i = 0; i < f.ListBox->count(); ++i)
            shown << f.ListBox->item(i)->text();
        // A search narrows the list; the second of the shown lines is chosen.
        f.e_Szukaj->setText(QStringLiteral("zeznanie6"));
        f.Filter();
        if (f.ListBox->count() != 1)
            return int(QDialog::Rejected);
        f.SetSelectIndex(0);
        return int(QDialog::Accepted);
    };
    QString file;
    ASSERT_TRUE(m_history.OpenAllHistory(file));
    EXPECT_EQ(caption, QStringLiteral("Więcej plików..."));
    ASSERT_EQ(shown.size(), 7);
    EXPECT_EQ(shown.front(), QStringLiteral("zeznanie1.ZEZNIK2014NG"));
    EXPECT_EQ(file, m_params->HistoryList().at(5));
    EXPECT_TRUE(file.endsWith(QStringLiteral("zeznanie6.ZEZNIK2014NG")));
}

TEST_F(MoreFiles, ClosingTheChooserChoosesNothing)
{
    RunListChooser = [](TForm_UniversalListBox& f) {
        f.SetSelectIndex(2);
        return int(QDialog::Rejected);
    };
    QString file = QStringLiteral("stale");
    EXPECT_FALSE(m_history.OpenAllHistory(file));
    EXPECT_TRUE(file.isEmpty());
}

} // namespace
} // namespace orv
