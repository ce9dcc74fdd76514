// The start panel: the logo beside the program, the suggested 1%
// organisation with its two windows, the edition's own page in its place
// with the commands of its links, and the banners under the mouse.
#include "shell_ui/mainwindow/startpanel.h"

#include "annexes_ui/oppchooserwindow.h"
#include "formmodel/rules/oppdirectory.h"
#include "formmodel/rules/r2014.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/platform/shellopen.h"
#include "shell/html/htafile.h"
#include "shell_ui/html/framehtml.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace orv {
namespace {

// An HTA archive of the given entries, as the packer writes it.
QByteArray archive(const QList<QPair<QString, QByteArray>>& entries)
{
    // Each offset counts from the start of the archive, so the first entry begins at 5, right
    // after the mark.
    QByteArray bytes = "HTA01";
    QByteArray directory;
    for (const auto& [name, content] : entries) {
        // The offset is read before the content is appended; the other way round it would point
        // past the entry. In an archive holding only a.txt with "hello" the line is "a.txt=5,5"
        // and a line break.
        directory += name.toLatin1() + '=' + QByteArray::number(bytes.size()) + ',' +
                     QByteArray::number(content.size()) + "\r\n";
        bytes += content;
    }
    // The directory follows the contents, and the last six digits give its length, without the
    // line break in front of it. For the single a.txt line above that is 11 bytes, written as
    // 000011.
    bytes += "\r\n" + directory + QByteArray::number(directory.size()).rightJustified(6, '0');
    return bytes;
}

// The settings the panel writes are the program's: each test puts back
// what it found.
class StartPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_settings = OPPSettings();
        m_run = RunStartPanelDialog;
        // Every dialog the panel opens through this hook is only noted and answered with Rejected,
        // so no test blocks in a modal loop. The lambda holds the fixture's address, which is why
        // TearDown must put the old runner back.
        RunStartPanelDialog = [this](QDialog& d) {
            m_titles << d.windowTitle();
            // A dialog of another type leaves a title but no page, so the indices of m_titles and
            // m_pages agree only while all the dialogs opened are of this type.
            if (auto* opp = dynamic_cast<TForm_SpisOPP*>(&d)) {
                m_pages << opp->Viewer()->toPlainText();
                // The dialog is not shown here, so isVisible() would be false for any child;
                // isVisibleTo() tells whether the box would appear together with its dialog.
                m_searchShown << opp->SearchBox()->isVisibleTo(opp);
            }
            return int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        RunStartPanelDialog = m_run;
        SetOPPSettings(m_settings);
    }

    TOPPSettings m_settings;
    std::function<int(QDialog&)> m_run;
    QStringList m_titles;
    QStringList m_pages;
    QList<bool> m_searchShown;
};

TEST_F(StartPanelTest, TheLogoBesideTheProgramIsShownWhileNoDocumentIsOpen)
{
    TStartPanel panel;
    panel.resize(900, 640);
    panel.LoadLogo();
    // The picture is read from the program's own directory, so the test stops here when logo.f3i
    // was not put there.
    ASSERT_TRUE(panel.HasLogo()) << "logo.f3i beside " << qPrintable(QCoreApplication::applicationDirPath());
    panel.show();
    EXPECT_TRUE(panel.LogoPanel()->isVisible());
    EXPECT_TRUE(panel.Logo()->isVisible());
    panel.SetLogoWanted(false);
    EXPECT_FALSE(panel.LogoPanel()->isVisible());
    panel.SetLogoWanted(true);
    EXPECT_TRUE(panel.LogoPanel()->isVisible());
}

TEST_F(StartPanelTest, AMissingOrDamagedLogoLeavesThePanelHidden)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString garbage = dir.filePath(QStringLiteral("garbage.f3i"));
    QFile g(garbage);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("to nie jest kontener F3I");
    g.close();
    const QString notPicture = dir.filePath(QStringLiteral("tekst.f3i"));
    {
        TF3IFile f(notPicture, true);
        // A well-formed container whose block is plain text: opening it succeeds, and the failure
        // has to come from reading the picture.
        f.AddBlock(QByteArrayView("zwykly tekst"), false, QByteArray(), true);
        f.Close();
    }
    // Three separate ways to fail: no such file, a file that is no container, and a container
    // without a picture. Each must give a null picture.
    for (const QString& file : {dir.filePath(QStringLiteral("brak.f3i")), garbage, notPicture}) {
        SCOPED_TRACE(qPrintable(file));
        EXPECT_TRUE(LoadLogoBitmap(file).isNull());
    }
    TStartPanel panel;
    // The null picture is handed on as the program would do it; the panel must stay hidden
    // although nothing called SetLogoWanted(false).
    panel.SetLogo(LoadLogoBitmap(garbage));
    panel.show();
    EXPECT_FALSE(panel.LogoPanel()->isVisible());
}

// However long the organisation's name, it takes one line in the width
// the panel gives it, so the start page above keeps its height.
TEST_F(StartPanelTest, TheSuggestedOrganisationsNameTakesOneLine)
{
    const TSpisOPP spis;
    QString shortest, longest;
    QString shortKRS, longKRS;
    // The extremes are searched for in the directory itself, so the test follows its data. Entries
    // without a name are skipped, since an empty one would otherwise win as the shortest; of
    // equally long names the first stays.
    for (int i = 0; i < spis.Count(); ++i) {
        const QString krs = spis.DajKRSOPP(i);
        const QString name = OPPNameByKRS(krs);
        if (name.isEmpty())
            continue;
        if (shortest.isEmpty() || name.size() < shortest.size())
            shortest = name, shortKRS = krs;
        if (name.size() > longest.size())
            longest = name, longKRS = krs;
    }
    ASSERT_GT(longest.size(), 200); // a name of three lines and more
    const struct {
        const char* what;
        QString krs, name;
        int width;
        bool whole; // shown without an ellipsis
    } cases[] = {
        {"short, wide", shortKRS, shortest, 900, true},
        {"long, wide", longKRS, longest, 900, false},
        {"long, narrow", longKRS, longest, 420, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TOPPSettings s = OPPSettings();
        s.RecommendedOPPKRS = c.krs;
        // Set before the panel is made, because the panel reads the recommended organisation when
        // it fills itself shortly afterwards.
        SetOPPSettings(s);
        TStartPanel panel;
        panel.resize(c.width, 600);
        panel.show();
        QTest::qWait(200);
        ASSERT_TRUE(panel.OPPPanel()->isVisible());
        QLabel* label = panel.OPPName();
        // The tool tip carries the full name even where the label shows it cut.
        EXPECT_EQ(label->toolTip(), c.name);
        const QFontMetrics fm(label->font());
        const QString text = label->text();
        EXPECT_FALSE(text.contains(u'\n'));
        // Measured with the label's own font against the room inside its margins, so the check
        // holds for whatever font the desktop gives.
        EXPECT_LE(fm.horizontalAdvance(text), label->contentsRect().width()) << text.toStdString();
        // A height hint below two line spacings leaves room for one line plus margins, without
        // fixing an exact pixel height.
        EXPECT_LT(label->sizeHint().height(), 2 * fm.lineSpacing());
        if (c.whole) {
            EXPECT_EQ(text, c.name);
        } else {
            // Character 0x2026 is the ellipsis. With it chopped off, the rest must be an unchanged
            // beginning of the name: "Funda…" passes for "Fundacja", while a cut in the middle
            // would not.
            ASSERT_TRUE(text.endsWith(QChar(0x2026))) << text.toStdString();
            EXPECT_TRUE(c.name.startsWith(text.chopped(1))) << text.toStdString();
        }
        // Narrowed, the panel cuts the name again for its new width.
        panel.resize(c.width / 2, 600);
        QTest::qWait(50);
        EXPECT_LE(fm.horizontalAdvance(label->text()), label->contentsRect().width()) << label->text().toStdString();
        // The short name is left out here: at 450 pixels it may or may not still fit, depending on
        // the font.
        if (!c.whole) {
            EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
        }
    }
}

TEST_F(StartPanelTest, TheSuggestedOrganisationOpensItsOwnPageAndTheList)
{
    const TSpisOPP spis;
    ASSERT_GT(spis.Count(), 1);
    // Entry 1 is recommended rather than entry 0, so that the name of entry 0 can later prove the
    // page is not simply the whole list.
    const QString krs = spis.DajKRSOPP(1);
    const QString name = OPPNameByKRS(krs);
    ASSERT_FALSE(name.isEmpty());
    TOPPSettings s = OPPSettings();
    s.RecommendedOPPKRS = krs;
    SetOPPSettings(s);

    TStartPanel panel;
    panel.resize(1800, 600); // wide enough for the name uncut
    panel.show();
    QTest::qWait(200); // the panel fills itself 100 ms after it was made
    ASSERT_TRUE(panel.OPPPanel()->isVisible());
    EXPECT_EQ(panel.OPPName()->text(), name);

    // The order of the two clicks fixes the indices below: 0 is the recommended organisation's
    // page, 1 the list.
    QTest::mouseClick(panel.OPPInfoLink(), Qt::LeftButton);
    QTest::mouseClick(panel.OPPListLink(), Qt::LeftButton);
    // Asserted, not expected, because the lines below index the recorded pages and would run out
    // of range with fewer dialogs.
    ASSERT_EQ(m_titles, QStringList({QStringLiteral("Polecana Organizacja Pożytku Publicznego"),
                                     QStringLiteral("Spis wybranych OPP")}));
    // The recommended one alone, without the search; the list with it.
    EXPECT_TRUE(m_pages[0].contains(name));
    EXPECT_FALSE(m_pages[0].contains(OPPNameByKRS(spis.DajKRSOPP(0))));
    EXPECT_FALSE(m_searchShown[0]);
    EXPECT_TRUE(m_searchShown[1]);
    EXPECT_TRUE(m_pages[1].contains(QStringLiteral("Spis wybranych Organizacji Pożytku Publicznego")));
}

TEST_F(StartPanelTest, TheEditionPageReplacesTheOrganisationPanelAndRunsItsCommands)
{
    const TSpisOPP spis;
    ASSERT_GT(spis.Count(), 3);
    const QByteArray bytes = archive({
        {QStringLiteral("index.html"),
         "<html><head><base target=\"pomoc\"></head><body><a href=\"cmd:spisopp\">Spis</a></body></html>"},
        {QStringLiteral("KRS.htm"), "\xEF\xBB\xBF" "0000999999\r\nbezLosowaniaOPP\r\nblokadaP\xC3\xB3lOPP\r\ndolnyLimitOPP=10.5\r\n"},
        {QStringLiteral("INFOEx.htm"), "\xEF\xBB\xBF" "CelSzczegolowy=Dla Ani\xCB\x99i Piotra\r\n"},
        {QStringLiteral("lista.html"), "<html><body><ul>%spisopp%</ul></body></html>"},
    });
    TStartPanel panel;
    panel.ShowInfoTop(bytes);
    panel.show();
    // Waits past the 100 ms after which the organisation panel would have filled itself, so its
    // absence below means something.
    QTest::qWait(200);
    EXPECT_TRUE(panel.InfoTop()->isVisible());
    EXPECT_FALSE(panel.OPPPanel()->isVisible());
    const TOPPSettings s = OPPSettings();
    EXPECT_EQ(s.RecommendedOPPKRS, QStringLiteral("0000999999"));
    EXPECT_TRUE(s.NoOPPDraw);
    EXPECT_FALSE(s.ExclusiveOPP);
    EXPECT_TRUE(s.LockOPPBoxes);
    EXPECT_TRUE(s.OPPLowerLimitSet);
    // The raw amount counts ten-thousandths: 10.5 from the archive becomes 10.5 × 10000 = 105000.
    EXPECT_EQ(s.OPPLowerLimit.raw(), 105000);
    // The character written as the bytes CB 99 in INFOEx.htm comes back as a line break.
    EXPECT_EQ(s.OPPPurposeNote, QStringLiteral("Dla Ani\ni Piotra"));

    EXPECT_TRUE(panel.InfoTopCommand(QStringLiteral("cmd:spisopp")));
    EXPECT_EQ(m_titles, QStringList({QStringLiteral("Spis wybranych OPP")}));

    // The command fills the named template with count items and stores the result in the same
    // archive as spisopp.html, where it is read back below.
    EXPECT_TRUE(panel.InfoTopCommand(QStringLiteral("cmd:tworzspis?count=3,file=lista.html")));
    const tHTAFile* hta = panel.InfoTop()->Model().HTAFile();
    ASSERT_NE(hta, nullptr);
    const QString made = HTAEntryText(hta->Entry(QStringLiteral("spisopp.html")));
    EXPECT_EQ(made.count(QLatin1String("<li>")), 3);
    // The list comes in its own (drawn) order: every item is one of it.
    int known = 0;
    // Counts the directory entries linked from the made page. The closing quote in the pattern
    // keeps a number from matching the beginning of a longer one. Three hits with three list items
    // mean that no organisation is repeated and none is foreign.
    for (int i = 0; i < spis.Count(); ++i)
        known += made.contains(QStringLiteral("cmd:spisopp.krs") + spis.DajKRSOPP(i) + u'"') ? 1 : 0;
    EXPECT_EQ(known, 3);
    EXPECT_FALSE(made.contains(QLatin1String("%spisopp%")));
    // An unknown command is reported as not handled.
    EXPECT_FALSE(panel.InfoTopCommand(QStringLiteral("cmd:nieznane")));
}

// Takes the place of the system launcher, so a click is recorded as text and no browser starts.
class RecordingLauncher : public ShellLauncher {
public:
    bool openUrl(const QUrl& url) override
    {
        opened << url.toString();
        return true;
    }
    bool startProgram(const QString&, const QStringList&) override { return true; }
    QStringList opened;
};

TEST_F(StartPanelTest, BannersAppearUnderTheMouseAndOpenTheirPages)
{
    // Declared before the panel, so it outlives it; the global pointer to this local object is
    // reset at the end of the test.
    RecordingLauncher launcher;
    setShellLauncher(&launcher);
    TStartPanel panel;
    panel.show();
    ASSERT_EQ(panel.Banners().size(), 5);
    EXPECT_FALSE(panel.Banners()[0]->isVisible());
    QEvent enter(QEvent::Enter);
    // The event is sent directly, so the check does not depend on where the real pointer is, and
    // it is handled before the next line runs.
    QCoreApplication::sendEvent(panel.BannerRow(), &enter);
    for (QLabel* b : panel.Banners())
        EXPECT_TRUE(b->isVisible());
    // Banners are indexed from 0 while the page addresses count from 1, so banner 1 must open page
    // 2.
    QTest::mouseClick(panel.Banners()[1], Qt::LeftButton);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(panel.BannerRow(), &leave);
    // Showing is checked at once, but hiding is given 120 ms to take place.
    QTest::qWait(120);
    for (QLabel* b : panel.Banners())
        EXPECT_FALSE(b->isVisible());
    setShellLauncher(nullptr);
    EXPECT_EQ(launcher.opened, QStringList({QStringLiteral("https://example.org/programy/2/")}));
}

} // namespace
} // namespace orv
