// Every tests/returns/<return>/*.case file is a test of its own, named
// after the file. The harness itself is tested too: a PIT-37 module with a
// routine that throws must turn every case red.
#include "goldencase.h"
#include "returnset.h"

#include "returns/returnmodules.h"

#include "formmodel/engine/unitmanager.h"
#include "foundation/errors/errors.h"
#include "foundation/errors/strictchecks.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// The cases lie beside the fixtures folder, one folder per return; a
// case is named "<folder>/<file>".
QString casesRoot() { return QDir::cleanPath(QStringLiteral(FIXTURE_DIR "/..")); }

std::vector<std::string> caseNames(const char* folder) {
    std::vector<std::string> names;
    const QDir dir(casesRoot() + u'/' + QLatin1String(folder));
    for (const QString& f : dir.entryList({QStringLiteral("*.case")}, QDir::Files, QDir::Name))
        names.push_back(std::string(folder) + '/' + f.chopped(5).toStdString());
    return names;
}

QString caseText(const std::string& name) {
    QFile f(casesRoot() + u'/' + QString::fromStdString(name) + QStringLiteral(".case"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

class GoldenCase : public testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, GivesTheExpectedBoxes) {
    const QStringList failures = orv::test::RunGoldenCase(caseText(GetParam()));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

std::string caseName(const testing::TestParamInfo<std::string>& info) {
    std::string n = info.param.substr(info.param.find('/') + 1);
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(pit37, GoldenCase, testing::ValuesIn(caseNames("pit37")), caseName);
INSTANTIATE_TEST_SUITE_P(pit36, GoldenCase, testing::ValuesIn(caseNames("pit36")), caseName);
INSTANTIATE_TEST_SUITE_P(pit36l, GoldenCase, testing::ValuesIn(caseNames("pit36l")), caseName);
INSTANTIATE_TEST_SUITE_P(pit38, GoldenCase, testing::ValuesIn(caseNames("pit38")), caseName);
INSTANTIATE_TEST_SUITE_P(pit39, GoldenCase, testing::ValuesIn(caseNames("pit39")), caseName);
INSTANTIATE_TEST_SUITE_P(pit28, GoldenCase, testing::ValuesIn(caseNames("pit28")), caseName);

// A test-only PIT-37 module: the registered routines, except that one of
// them raises at one box. The registration is put back on leaving.
class FaultyPit37 {
public:
    enum Routine { Calculation, Formatting };

    FaultyPit37(Routine routine, uint16_t box, std::function<void()> raise) {
        orv::RegisterReturnModules();
        m_record = orv::PITUnitManager().GetRPIT(QStringLiteral("PIT37_20"));
        if (!m_record)
            return;
        m_calc = m_record->ObliczeniaProc;
        m_format = m_record->FormatowanieProc;
        auto wrap = [box, raise](auto inner) {
            return [box, raise, inner](uint16_t n, uint16_t sender, orv::TPITFormulCalc* c) {
                if (n == box)
                    raise();
                inner(n, sender, c);
            };
        };
        if (routine == Calculation)
            m_record->ObliczeniaProc = wrap(m_calc);
        else
            m_record->FormatowanieProc = wrap(m_format);
    }
    ~FaultyPit37() {
        if (!m_record)
            return;
        m_record->ObliczeniaProc = m_calc;
        m_record->FormatowanieProc = m_format;
    }
    bool Installed() const { return m_record != nullptr; }

private:
    orv::TRPITUnitManager* m_record = nullptr;
    orv::TObliczeniaProc m_calc;
    orv::TFormatowanieProc m_format;
};

void raiseRangeError() { throw orv::EInvalidOp(QStringLiteral("wartość poza zakresem")); }
void raiseLogicError() { throw std::logic_error("broken invariant"); }

struct StrictOff {
    bool was = orv::StrictChecks();
    StrictOff() { orv::SetStrictChecks(false); }
    ~StrictOff() { orv::SetStrictChecks(was); }
};

struct Injection {
    const char* name;
    FaultyPit37::Routine routine;
    uint16_t box;
};

// Box 135 is calculated after most of the boxes the cases check, so a
// fault there left most of them green before the harness looked at the
// document's messages.
const Injection kInjections[] = {
    {"calculation_at_box_135", FaultyPit37::Calculation, 135},
    {"calculation_of_the_whole_form", FaultyPit37::Calculation, 0},
    {"formatting_at_box_135", FaultyPit37::Formatting, 135},
};

void PrintTo(const Injection& i, std::ostream* os) { *os << i.name; }

class GoldenHarness : public testing::TestWithParam<Injection> {};

// What a rule may raise (an amount out of range) becomes the document's
// message in every build; the harness reports it for every case.
TEST_P(GoldenHarness, RoutineThatRaisesTurnsEveryCaseRed) {
    FaultyPit37 faulty(GetParam().routine, GetParam().box, raiseRangeError);
    ASSERT_TRUE(faulty.Installed());
    for (const std::string& name : caseNames("pit37")) {
        const QStringList failures = orv::test::RunGoldenCase(caseText(name));
        EXPECT_FALSE(failures.isEmpty()) << name << " stayed green";
        EXPECT_TRUE(failures.join(u'\n').contains(QStringLiteral("Błąd podczas obliczeń formularza: wartość poza zakresem")))
            << name << ": " << failures.join(u'\n').toStdString();
    }
}

// In the shipped program a logic error becomes the same message; the
// harness must not accept it either.
TEST_P(GoldenHarness, LogicErrorShownAsMessageTurnsEveryCaseRed) {
    StrictOff shipped;
    FaultyPit37 faulty(GetParam().routine, GetParam().box, raiseLogicError);
    ASSERT_TRUE(faulty.Installed());
    for (const std::string& name : caseNames("pit37"))
        EXPECT_TRUE(orv::test::RunGoldenCase(caseText(name)).join(u'\n').contains(QStringLiteral("broken invariant")))
            << name << " stayed green";
}

// Under strict checks (tests and fuzz targets) a logic error aborts.
TEST_P(GoldenHarness, LogicErrorAbortsUnderStrictChecks) {
    ASSERT_TRUE(orv::StrictChecks()) << "test programs run with strict checks";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString text = caseText("pit37/joint");
    EXPECT_DEATH(
        {
            FaultyPit37 faulty(GetParam().routine, GetParam().box, raiseLogicError);
            orv::test::RunGoldenCase(text);
        },
        "fault of the program caught in the calculation: .*broken invariant");
}

// The rules tables calculate through the same set: a routine that raised
// fails the running test even where every box it checks is right.
TEST(ReturnSetCalculation, RoutineThatRaisesFailsTheRunningTest) {
    FaultyPit37 faulty(FaultyPit37::Calculation, 135, raiseRangeError);
    ASSERT_TRUE(faulty.Installed());
    EXPECT_NONFATAL_FAILURE(
        {
            orv::test::ReturnSet s;
            s.Return(QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"));
            s.Type(QStringLiteral("PIT37_20"), QStringLiteral("6"), QStringLiteral("01"));
            s.Calculate();
        },
        "the calculation failed: PIT37_20: Błąd podczas obliczeń formularza: wartość poza zakresem");
}

// A message the case forbids turns it red, whether named on its box or
// caught among all the errors of the set; informations do not count.
TEST(GoldenHarnessForbid, UnwantedMessageTurnsTheCaseRed) {
    const QString unticked = QStringLiteral("form PIT36_20\n453 = 1000\ncalc\n");
    const QString message = QStringLiteral(
        "Nie zaznaczono kwadratu w poz.6! Należy zaznaczyć kwadrat w zależności od sposobu rozliczania podatku.");
    EXPECT_FALSE(orv::test::RunGoldenCase(unticked + QStringLiteral("forbid 6 ") + message + QStringLiteral("\nend\n"))
                     .isEmpty());
    const QStringList all = orv::test::RunGoldenCase(unticked + QStringLiteral("forbid errors\nend\n"));
    EXPECT_TRUE(all.join(u'\n').contains(message)) << all.join(u'\n').toStdString();
    const QString ticked = QStringLiteral("form PIT36_20\n6 = 01\n453 = 1000\ncalc\nforbid 6 ") + message +
                           QStringLiteral("\nend\n");
    EXPECT_TRUE(orv::test::RunGoldenCase(ticked).isEmpty()) << orv::test::RunGoldenCase(ticked).join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(injected, GoldenHarness, testing::ValuesIn(kInjections),
                         [](const testing::TestParamInfo<Injection>& i) { return std::string(i.param.name); });

} // namespace
