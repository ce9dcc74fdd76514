/*
 * Checks the rules behind the about and welcome windows: paging through tips, choosing which pages
 * are tips, composing the version lines, reading contacts from the settings and deciding how the
 * welcome page opens. The functions are called with plain values and no window is created. Paging
 * and the welcome decision run through tables of cases, where a failure names its row.
 */
#include "shell/about/aboutrules.h"

#include "foundation/settings/apliparams.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(AboutRules, TipPagingWrapsRoundAndStaysOnASinglePage)
{
    const QStringList three{QStringLiteral("A.HTM"), QStringLiteral("B.HTM"), QStringLiteral("C.HTM")};
    struct Case {
        QStringList pages;
        const char* current;
        bool forward;
        const char* expected;
    };
    // Going forward from C.HTM wraps to A.HTM, and back from A.HTM to C.HTM. Page names match in
    // any letter case, so back from "b.htm" gives A.HTM. A page not in the list leads forward to
    // the first one, and an empty list gives an empty name.
    const Case cases[] = {
        {three, "A.HTM", true, "B.HTM"},
        {three, "C.HTM", true, "A.HTM"},
        {three, "A.HTM", false, "C.HTM"},
        {three, "b.htm", false, "A.HTM"},
        {three, "X.HTM", true, "A.HTM"},
        {{QStringLiteral("ONE.HTM")}, "ONE.HTM", true, "ONE.HTM"},
        {{QStringLiteral("ONE.HTM")}, "ONE.HTM", false, "ONE.HTM"},
        {{}, "A.HTM", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextTipPage(c.pages, QString::fromLatin1(c.current), c.forward), QString::fromLatin1(c.expected))
            << c.current << " " << c.forward;
}

TEST(AboutRules, OnlyHtmPagesAreTips)
{
    // The extension is compared without regard to case but must be exactly "htm", so "c.html" is
    // left out. Names keep their order and spelling.
    EXPECT_EQ(TipPages({QStringLiteral("A.HTM"), QStringLiteral("logo.png"), QStringLiteral("b.Htm"),
                        QStringLiteral("c.html")}),
              (QStringList{QStringLiteral("A.HTM"), QStringLiteral("b.Htm")}));
}

TEST(AboutRules, VersionLinesAndContactSettings)
{
    EXPECT_EQ(AboutApplicationText(QStringLiteral("Zeznania"), QStringLiteral("1.2"), QStringLiteral("PIT 2014")),
              QStringLiteral("Zeznania 1.2\r\nPIT 2014"));
    // Day and month are padded to two digits: 5 January gives "05-01".
    EXPECT_EQ(AboutVersionLine(QStringLiteral("orvpi"), QStringLiteral("1.2.0.7"), QDate(2015, 1, 5)),
              QStringLiteral("orvpi: 1.2.0.7 z dnia: 05-01-2015"));

    TApliParams params;
    // Unset contacts stay empty: no made-up address, number or page.
    TAboutContacts c = LoadAboutContacts(params);
    EXPECT_TRUE(c.supportMail.isEmpty());
    EXPECT_TRUE(c.phone.isEmpty());
    EXPECT_TRUE(c.webPages.isEmpty());
    params.SetParam(QStringLiteral("AboutSupportMail"), QStringLiteral("biuro@przyklad.test"));
    // Only the third page is set, and the list must hold just that one, with no blanks for the
    // unset ones.
    params.SetParam(QStringLiteral("AboutWebPage3"), QStringLiteral("https://przyklad.test/pytania/"));
    c = LoadAboutContacts(params);
    EXPECT_EQ(c.supportMail, QStringLiteral("biuro@przyklad.test"));
    EXPECT_EQ(c.webPages, QStringList{QStringLiteral("https://przyklad.test/pytania/")});
}

TEST(AboutRules, WelcomeWindowShowsAsTheUserAndItsArchiveDecide)
{
    using S = TWelcomeLoad;
    struct Case {
        const char* what;
        qint64 size;  // -1: no archive of the installation
        bool noFrame, allVisible, checked, first;
        const char* archive;
        bool hideNext, borderless;
        S::Start start;
    };
    // The sizes sit around the limits: 11 bytes are opened, 10 are still shown but name no
    // archive, and 9 show nothing. At 10 bytes the frame and always-visible marks have no effect,
    // so the start is Show and not ShowLater. At 500 bytes the always-visible mark outweighs the
    // user's refusal, which without an archive closes the window.
    const Case cases[] = {
        {"our own page", -1, false, false, false, true, "teksty.hta", false, false, S::Show},
        {"user said no", -1, false, false, true, true, "teksty.hta", false, false, S::Close},
        {"always shown wins over no", 500, false, true, true, true, "odAutora.hta", true, false, S::ShowLater},
        {"borderless archive", 500, true, false, false, true, "odAutora.hta", true, true, S::Show},
        {"ten bytes: not opened, still shown", 10, false, false, false, true, "", false, false, S::Show},
        {"nine bytes: too short to show", 9, false, false, false, true, "", false, false, S::None},
        {"eleven bytes are opened", 11, false, false, false, true, "odAutora.hta", true, false, S::Show},
        {"too short to check markers", 10, true, true, false, true, "", false, false, S::Show},
        {"from the menu: no decision", -1, false, false, true, false, "teksty.hta", false, false, S::None},
    };
    for (const Case& c : cases) {
        const TWelcomeLoad w = WelcomeLoad(c.size, c.noFrame, c.allVisible, c.checked, c.first);
        EXPECT_EQ(w.archive, QString::fromLatin1(c.archive)) << c.what;
        // The page name matters only when there is an archive to take it from.
        if (!w.archive.isEmpty()) {
            EXPECT_EQ(w.page, QStringLiteral("odAutora.htm")) << c.what;
        }
        EXPECT_EQ(w.hideNext, c.hideNext) << c.what;
        EXPECT_EQ(w.noFrame, c.borderless) << c.what;
        EXPECT_EQ(w.start, c.start) << c.what;
    }
}

} // namespace
} // namespace orv
