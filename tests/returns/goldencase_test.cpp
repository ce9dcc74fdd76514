// Every tests/returns/pit37/*.case file is a test of its own, named after
// the file.
#include "goldencase.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The cases lie beside the fixtures folder.
QString caseDir() { return QDir::cleanPath(QStringLiteral(FIXTURE_DIR "/../pit37")); }

std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    const QDir dir(caseDir());
    for (const QString& f : dir.entryList({QStringLiteral("*.case")}, QDir::Files, QDir::Name))
        names.push_back(f.chopped(5).toStdString());
    return names;
}

class Pit37Case : public testing::TestWithParam<std::string> {};

TEST_P(Pit37Case, GivesTheExpectedBoxes) {
    QFile f(caseDir() + u'/' + QString::fromStdString(GetParam()) + QStringLiteral(".case"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList failures = orv::test::RunGoldenCase(QString::fromUtf8(f.readAll()));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

std::string caseName(const testing::TestParamInfo<std::string>& info) {
    std::string n = info.param;
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(pit37, Pit37Case, testing::ValuesIn(caseNames()), caseName);

} // namespace
