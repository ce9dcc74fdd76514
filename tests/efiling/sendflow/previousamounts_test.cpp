// Last year's amounts found in the previous edition's data files.
#include "efiling/sendflow/previousamounts.h"
#include "foundation/f3i/f3ifile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv;

namespace {
// Writes one data file with a block for each list in blocks, its lines in "key=value" form, and
// hands back the path. The file lies inside dir, which Qt deletes with the QTemporaryDir, so dir
// must outlive every use of the path. The explicit Close comes before the return so that the
// reader opens a finished file.
QString dataFile(const QTemporaryDir& dir, const char* name, const QVector<QStringList>& blocks) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    TF3IFile f(path, true);
    for (const QStringList& b : blocks)
        f.AddBlock(b, false, QByteArray(), false);
    f.Close();
    return path;
}
} // namespace

TEST(PreviousAmounts, ListsEveryReturnOfEveryFileOnce) {
    QTemporaryDir dir;
    // A joint return names two people: keys 1, 11, 12 and 64 belong to the first, keys 2, 24, 25
    // and 95 to the second. Box 64 is quoted because its amount holds a comma, and the x after the
    // closing quote must not reach the result. The PITO_18 block must give no entry.
    const QString joint = dataFile(dir, "a.ZEZNIK2013NG",
                                   {{QStringLiteral("ProjectSymbol=PIT37_19"), QStringLiteral("alias=PIT37_19"), QStringLiteral("1=5260001246"),
                                     QStringLiteral("6=001"), QStringLiteral("11=KOWALSKI"), QStringLiteral("12=JAN"), QStringLiteral("64=\"31 000,50\",x"),
                                     QStringLiteral("2=80010112345"), QStringLiteral("24=KOWALSKA"), QStringLiteral("25=ANNA"), QStringLiteral("95=12000.00")},
                                    {QStringLiteral("ProjectSymbol=PITO_18"), QStringLiteral("1=x")}});
    // PIT36L_9 keeps the surname in 7, the first name in 8 and the amount in 18, so the reader has
    // to choose boxes by ProjectSymbol.
    const QString linear = dataFile(dir, "b.ZEZNIK2013NG",
                                    {{QStringLiteral("ProjectSymbol=PIT36L_9"), QStringLiteral("1=5260001246"), QStringLiteral("8=JAN"),
                                      QStringLiteral("7=KOWALSKI"), QStringLiteral("18=500.00")}});
    // The third path was not created: it must add nothing and must not spoil the other two, hence
    // two paragraphs below.
    const QString html = PreviousYearAmountsHtml({joint, linear, dir.filePath(QStringLiteral("brak.ZEZNIK2013NG"))});
    EXPECT_EQ(html.count(QStringLiteral("<p>")), 2);
    EXPECT_TRUE(html.contains(QStringLiteral("<b>PIT-37 wspólny</b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("5260001246 JAN KOWALSKI : <a href=\"cmd:KwotaPrzychodu?31000.50\"><b>31 000,50</b> </a> zł")));
    EXPECT_TRUE(html.contains(QStringLiteral("80010112345 ANNA KOWALSKA : <a href=\"cmd:KwotaPrzychodu?12000.00\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>PIT-36L podatnika</b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("cmd:KwotaPrzychodu?500.00")));
    EXPECT_FALSE(html.contains(QStringLiteral(" lub "))) << "only box 18 is filled";
    // The link carries the amount with a dot and no grouping, so 31000.50 comes back as 3100050
    // grosz. Text that is no number gives a default Currency.
    EXPECT_EQ(LinkAmount(QStringLiteral("31000.50")), Currency::fromGrosz(3100050));
    EXPECT_EQ(LinkAmount(QStringLiteral("abc")), Currency());
}
