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
    EXPECT_EQ(TipPages({QStringLiteral("A.HTM"), QStringLiteral("logo.png"), QStringLiteral("b.Htm"),
                        QStringLiteral("c.html")}),
              (QStringList{QStringLiteral("A.HTM"), QStringLiteral("b.Htm")}));
}

TEST(AboutRules, VersionLinesAndContactSettings)
{
    EXPECT_EQ(AboutApplicationText(QStringLiteral("Zeznania"), QStringLiteral("1.2"), QStringLiteral("PIT 2014")),
              QStringLiteral("Zeznania 1.2\r\nPIT 2014"));
    EXPECT_EQ(AboutVersionLine(QStringLiteral("orvpi"), QStringLiteral("1.2.0.7"), QDate(2015, 1, 5)),
              QStringLiteral("orvpi: 1.2.0.7 z dnia: 05-01-2015"));

    TApliParams params;
    TAboutContacts c = LoadAboutContacts(params);
    EXPECT_TRUE(c.supportMail.endsWith(QLatin1String("example.org")));
    EXPECT_EQ(c.webPages.size(), 3);
    params.SetParam(QStringLiteral("AboutSupportMail"), QStringLiteral("biuro@przyklad.test"));
    EXPECT_EQ(LoadAboutContacts(params).supportMail, QStringLiteral("biuro@przyklad.test"));
}

} // namespace
} // namespace orv
