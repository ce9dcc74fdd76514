/*
 * Checks how help links are taken apart into archive, page and anchor, and how a table redirects
 * old links to new ones while leaving others unchanged.
 */
#include "shell/help/helplinks.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(HelpLinks, ArchiveLinksSplitAtTheFirstSlashOrBackslash)
{
    struct Case {
        const char* url;
        bool isArchive;
        const char* archive;
        const char* page;
        const char* anchor;
    };
    // The part before the first slash must end in ".hta", in any letter case, to count as an
    // archive. "/x.hta" has nothing before its slash, so it is an ordinary link.
    const Case cases[] = {
        {"UmowyUPO2014.hta\\indexUPO.html", true, "UmowyUPO2014.hta", "indexUPO.html", ""},
        {"pdof2014.HTA/index.html#ulga", true, "pdof2014.HTA", "index.html", "ulga"},
        {"pomoc/strona.htm", false, "", "", ""},
        {"strona.htm", false, "", "", ""},
        {"/x.hta", false, "", "", ""},
    };
    for (const Case& c : cases) {
        const auto link = SplitArchiveLink(QString::fromLatin1(c.url));
        // Asserted, so that the fields below are read only from a link that was expected.
        ASSERT_EQ(link.has_value(), c.isArchive) << c.url;
        if (!link)
            continue;
        EXPECT_EQ(link->archive, QString::fromLatin1(c.archive));
        EXPECT_EQ(link->page, QString::fromLatin1(c.page));
        EXPECT_EQ(link->anchor, QString::fromLatin1(c.anchor));
    }
}

TEST(HelpLinks, TableRedirectsListedLinksOnly)
{
    TLinkTable t;
    // The trailing carriage return must not end up in the target. The other two lines, one without
    // "=" and one without a name before it, must not disturb the listed link.
    t.SetLines({QStringLiteral("stary.htm=UmowyOWI2014.hta/de.htm\r"), QStringLiteral("bez znaku"),
                QStringLiteral("=pusty")});
    EXPECT_EQ(t.TranslateLink(QStringLiteral("stary.htm")), QStringLiteral("UmowyOWI2014.hta/de.htm"));
    EXPECT_EQ(t.TranslateLink(QStringLiteral("inny.htm")), QStringLiteral("inny.htm"));
    EXPECT_EQ(HelpLinkTable().TranslateLink(QStringLiteral("staryadres.htm")), QStringLiteral("pdof2014.hta/index.html"));
}

} // namespace
} // namespace orv
