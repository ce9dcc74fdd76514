// Box 179a (879): the income from abroad credited under art. 27 ust. 9,
// summed from the person's PIT/ZG by its sources, each source not below 0.
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

const QString P = QStringLiteral("PIT36_20");
const QString ZG = QStringLiteral("PITZG_Z1");

struct SourceCase {
    const char* name;
    const char* typed; // PIT/ZG boxes, "box=text;box=text"
    const char* income;
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class Pit36ForeignIncome : public testing::TestWithParam<SourceCase> {};

TEST_P(Pit36ForeignIncome, SumsTheSourcesOfThePitZg) {
    const SourceCase& c = GetParam();
    ReturnSet s;
    s.Return(P, P);
    s.Annex(ZG, QStringLiteral("PITZG_5"), P);
    s.Type(P, "6", "01");
    s.Type(P, "543", "100000");
    s.Type(ZG, "6", "NIEMCY");
    for (const QString& pair : QString::fromUtf8(c.typed).split(u';', Qt::SkipEmptyParts))
        s.Type(ZG, pair.section(u'=', 0, 0), pair.section(u'=', 1));
    s.Calculate();
    EXPECT_EQ(s.Amount(P, "879"), Zl(QString::fromUtf8(c.income))) << s.Text(P, "879").toStdString();
}

// Worked out by hand: revenue less costs of each source.
INSTANTIATE_TEST_SUITE_P(
    Sources, Pit36ForeignIncome,
    testing::Values(
        // rent 20 000 - 5 000
        SourceCase{"rent", "118=20000;218=5000", "15000"},
        // author rights 4 000 - 800 (20%), and 10 000 with 50% costs of 5 000
        SourceCase{"author_rights", "121=4000;221=800;321=10000;421=5000", "8200"},
        // foreign pensions, with and without art. 55 ust. 6
        SourceCase{"pensions", "245=3000;246=1000", "4000"},
        // other sources 7 000 - 2 000
        SourceCase{"other_sources", "273=7000;224=2000", "5000"},
        // business 30 000 - 10 000
        SourceCase{"business", "112=30000;212=10000", "20000"},
        // a rental loss of 2 000 lowers no other source
        SourceCase{"rent_loss_stays_apart", "118=1000;218=3000;273=7000;224=2000", "5000"},
        // every source at once: 15 000 + 8 200 + 4 000 + 5 000
        SourceCase{"all_sources", "118=20000;218=5000;121=4000;221=800;321=10000;421=5000;245=3000;246=1000;273=7000;"
                                  "224=2000",
                   "32200"}),
    [](const testing::TestParamInfo<SourceCase>& i) { return std::string(i.param.name); });

} // namespace
