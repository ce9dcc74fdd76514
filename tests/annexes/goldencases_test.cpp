// Every tests/annexes/<form>/*.case file is a test of its own, named after
// the form's folder and the file.
#include "goldencase.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString annexDir() { return QDir::cleanPath(QStringLiteral(FIXTURE_DIR "/..")); }

// Looks exactly one folder deep and sorts by name, so the order of the tests is stable. Dropping
// five characters removes ".case".
std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    const QDir dir(annexDir());
    for (const QString& form : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString& f : QDir(dir.filePath(form)).entryList({QStringLiteral("*.case")}, QDir::Files, QDir::Name))
            names.push_back((form + u'/' + f.chopped(5)).toStdString());
    return names;
}

class AnnexCase : public testing::TestWithParam<std::string> {};

TEST_P(AnnexCase, GivesTheExpectedBoxes) {
    QFile f(annexDir() + u'/' + QString::fromStdString(GetParam()) + QStringLiteral(".case"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList failures = orv::test::RunGoldenCase(QString::fromUtf8(f.readAll()));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

// GoogleTest does not accept '/' or '-' in a test name, so "form/a-b" becomes "form_a_b". Names
// that differ only in such characters would collide, and names must be unique within the suite.
// The cast is needed because isalnum is undefined for negative char values.
std::string caseName(const testing::TestParamInfo<std::string>& info) {
    std::string n = info.param;
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(annexes, AnnexCase, testing::ValuesIn(caseNames()), caseName);

} // namespace
