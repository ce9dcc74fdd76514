// The previews of the returns beside PIT-37: each filled set built into its
// declaration, transformed through its own stylesheet, shows the form's
// title, the typed and calculated amounts at their boxes as the form prints
// them, and a part for every attached annex, with no error line.
#include "declxml/declaration/declarationbuild.h"
#include "declxml/libxmlinit.h"
#include "declxml/preview/xmltohtml.h"
#include "filledsets.h"
#include "formmodel/document/formuldata.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;
using namespace orv::test;

namespace {

struct Shown {
    const char* part; // "" the return, else the heading of an annex
    const char* box;  // "": only the part is asked for
    const char* printed;
};

struct PreviewCase {
    const char* name;
    FilledSet filled;
    const char* title;
    std::vector<Shown> shown;
};
void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

const char kZg1[] = "ZAŁĄCZNIK PIT/ZG(5) NR 1";
const char kZg2[] = "ZAŁĄCZNIK PIT/ZG(5) NR 2";

// A single taxpayer's PIT-36 with the annexes the other sets do not carry.
FilledSet Pit36WithChildrenAndDeductions() {
    return {"PIT36_20",
            {{"PITM_Z1", "PITM_6"}, {"PITZ", "PITZ_5"}, {"PITO_Z1", "PITO_20"}, {"PITD", "PITD_24"}},
            {{"", "1", "5260001246"}, {"", "6", "01"}, {"", "9", "URZĄD SKARBOWY W BOLESŁAWCU"}, {"", "10", "01"},
             {"", "11", "KOWALSKI"}, {"", "12", "JAN"}, {"", "13", "01-02-1970"}, {"", "15", "DOLNOŚLĄSKIE"},
             {"", "16", "BOLESŁAWIECKI"}, {"", "17", "BOLESŁAWIEC"}, {"", "19", "1"}, {"", "21", "BOLESŁAWIEC"},
             {"", "22", "59-700"}, {"", "23", "BOLESŁAWIEC"}, {"PITM_Z1", "6", "5000"}, {"PITZ", "6", "30000"},
             {"PITZ", "7", "10000"}}};
}

const PreviewCase kCases[] = {
    {"pit38_with_two_pitzg",
     Pit38WithTwoPitzg(),
     "PIT-38 ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) W ROKU PODATKOWYM",
     {{"", "22", "15 000,00"}, {"", "26", "13 000,00"}, {"", "30", "19,00"}, {"", "31", "2 470,00"},
      {kZg1, "6", "NIEMCY"}, {kZg1, "31", "4 000,00"}, {kZg2, "6", "CZECHY"}, {kZg2, "32", "300,00"}}},
    {"pit39_sold_abroad",
     Pit39SoldAbroad(),
     "PIT-39 ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) W ROKU PODATKOWYM",
     {{"", "23", "40 000,00"}, {"", "27", "7 600,00"}, {"", "36", "2 600,00"}, {kZg1, "33", "40 000,00"}}},
    {"pit16a_by_month",
     P16aByMonth(),
     "PIT-16A DEKLARACJA O WYSOKOŚCI SKŁADKI NA UBEZPIECZENIE ZDROWOTNE",
     {{"", "10", "270,40"}, {"", "11", "232,85"}, {"", "33", "232,85"}}},
    {"pit36l_flat_tax",
     P36lFlatTax(),
     "PIT-36L ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) W ROKU PODATKOWYM",
     {{"", "13", "150 000,00"}, {"", "27", "79 000,00"}, {"", "36", "15 010,00"}, {"", "43", "12 215,80"}}},
    {"pit28_with_pit28a",
     Pit28WithPit28a(),
     "PIT-28 ZEZNANIE O WYSOKOŚCI UZYSKANEGO PRZYCHODU",
     {{"", "26", "100 000,00"}, {"", "90", "2 422,50"}, {"", "111", "458"},
      {"ZAŁĄCZNIK PIT-28/A(15) NR 1", "8", "40 000,00"}}},
    {"pit28_with_two_pit28b",
     Pit28WithTwoPit28b(),
     "PIT-28 ZEZNANIE O WYSOKOŚCI UZYSKANEGO PRZYCHODU",
     {{"ZAŁĄCZNIK PIT-28/A(15) NR 1", "8", "20 000,00"}, {"ZAŁĄCZNIK PIT-28/B(13) NR 1", "24", "10 200,00"},
      {"ZAŁĄCZNIK PIT-28/B(13) NR 1", "52", "4 000,00"}, {"ZAŁĄCZNIK PIT-28/B(13) NR 2", "9", "100,00"}}},
    {"zap3_address_abroad",
     Zap3AddressAbroad(),
     "ZAP-3 ZGŁOSZENIE AKTUALIZACYJNE OSOBY FIZYCZNEJ BĘDĄCEJ PODATNIKIEM",
     {{"", "7", "NIEMCY"}, {"", "14", "BERLIN"}, {"", "33", "DEUTSCHE BANK"}, {"", "35", "DE89370400440532013000"}}},
    {"pit36_joint_with_pitb",
     Pit36JointWithPitb(),
     "PIT-36 ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) W ROKU PODATKOWYM",
     {{"", "90", "40 000,00"}, {"", "173", "70 665,00"}, {"", "177", "11 607,84"}, {"", "209", "2 608"},
      {"ZAŁĄCZNIK PIT/B(13) NR 1", "19", "SPÓŁKA JAWNA TEST"}, {"ZAŁĄCZNIK PIT/B(13) NR 1", "25", "100 000,00"}}},
    {"pit36_with_pitm_pitz_pito_pitd",
     Pit36WithChildrenAndDeductions(),
     "PIT-36 ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY) W ROKU PODATKOWYM",
     {{"ZAŁĄCZNIK PIT/M(6) NR 1", "6", "5 000,00"}, {"ZAŁĄCZNIK PIT/Z(5) NR 1", "6", "30 000,00"},
      {"ZAŁĄCZNIK PIT/Z(5) NR 1", "7", "10 000,00"}, {"ZAŁĄCZNIK PIT/O(20) NR 1", "", ""},
      {"ZAŁĄCZNIK PIT/D(24) NR 1", "", ""}}},
};

// Whitespace between tags dropped, so that a box and its value sit side by side.
QString Compact(const QString& html) {
    static const QRegularExpression between(QStringLiteral(">\\s+<"));
    return QString(html).replace(between, QStringLiteral("><"));
}

// The part of the page a box belongs to: the return before its first annex,
// or one annex up to the next one.
QString Part(const QString& page, const QString& heading) {
    const QString annex = QStringLiteral("ZAŁĄCZNIK ");
    if (heading.isEmpty())
        return page.left(page.indexOf(annex));
    const qsizetype from = page.indexOf(heading + u' ');
    if (from < 0)
        return QString();
    const qsizetype to = page.indexOf(annex, from + heading.size());
    return page.mid(from, to < 0 ? -1 : to - from);
}

// The set's declaration shown through its stylesheet, in a cache folder of
// its own (the cases run side by side).
struct Rendered {
    QString buildLines; // set when the declaration did not build
    QString html;
    int errCount = 0;
    QString errTx;
};

Rendered Render(const FilledSet& filled, const QString& name) {
    const QString main = QString::fromLatin1(filled.symbol);
    ReturnSet set;
    Fill(set, filled);
    TFormDataFunctions functions;
    const DeclarationResult r = BuildDeclaration(set.Doc(main), LoadMapping(main), functions);
    Rendered out;
    if (!r.ok()) {
        out.buildLines = r.allLines().join(u'\n') + QStringLiteral(" ");
        return out;
    }
    InitLibXml();
    RegisterEmbeddedSchemas();
    TXMLToHTML p;
    const QString dir = QDir::currentPath() + QStringLiteral("/preview_cache_returns_") + name;
    QDir(dir).removeRecursively();
    p.SetBufferDir(dir);
    p.SetXML(r.xml.toUtf8());
    out.html = QString::fromUtf8(p.HTML());
    out.errCount = p.ErrCount();
    out.errTx = p.ErrTx();
    return out;
}

class ReturnPreview : public testing::TestWithParam<PreviewCase> {};

TEST_P(ReturnPreview, ShowsTitleBoxesAndAnnexes) {
    const PreviewCase& c = GetParam();
    const Rendered r = Render(c.filled, QString::fromLatin1(c.name));
    ASSERT_TRUE(r.buildLines.isEmpty()) << r.buildLines.toStdString();
    const QString& html = r.html;
    EXPECT_EQ(r.errCount, 0) << r.errTx.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("nie odnalazłem"), Qt::CaseInsensitive));
    QSaveFile out(QDir::currentPath() + QStringLiteral("/preview_") + QString::fromLatin1(c.name) + QStringLiteral(".html"));
    if (out.open(QIODevice::WriteOnly)) {
        out.write(html.toUtf8());
        out.commit();
    }

    const QString page = Compact(html);
    EXPECT_TRUE(page.contains(QString::fromUtf8(c.title))) << page.left(600).toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"))) << "office name from the code list";
    // nothing loaded from outside: no scripts, links, pictures or style imports
    for (const char* outside : {"<script", "<link", "<img", "src=", "href=", "@import", "url("})
        EXPECT_FALSE(page.contains(QString::fromLatin1(outside), Qt::CaseInsensitive)) << outside;
    for (const Shown& s : c.shown) {
        const QString part = Part(page, QString::fromUtf8(s.part));
        ASSERT_FALSE(part.isEmpty()) << "no part " << s.part;
        if (!*s.box)
            continue;
        const QRegularExpression at(QStringLiteral("<td class=\"niewypelnianeopisy\">%1\\.[^<]*</td><td class=\"wypelniane\">%2</td>")
                                        .arg(QString::fromLatin1(s.box), QRegularExpression::escape(QString::fromUtf8(s.printed))));
        EXPECT_TRUE(at.match(part).hasMatch()) << s.part << " box " << s.box << " = " << s.printed;
    }
    // a part for each attached annex, none for the kinds not attached
    EXPECT_EQ(page.count(QStringLiteral("ZAŁĄCZNIK ")), qsizetype(c.filled.annexes.size()));
}

INSTANTIATE_TEST_SUITE_P(Returns, ReturnPreview, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PreviewCase>& i) { return std::string(i.param.name); });

// Text of the filer goes through as text: markup typed into a box is shown,
// never taken as markup of the page.
TEST(ReturnPreviewText, TypedMarkupIsEscaped) {
    const Rendered r = Render({"PIT38_10", {}, FlatIdentity({{"", "7", "NOWAK<b>&amp;"}, {"", "20", "1000"}})},
                              QStringLiteral("markup"));
    ASSERT_TRUE(r.buildLines.isEmpty()) << r.buildLines.toStdString();
    const QString& html = r.html;
    EXPECT_TRUE(html.contains(QStringLiteral("NOWAK&lt;b&gt;&amp;amp;"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("NOWAK<b>")));
}

} // namespace
