// A PIT-37 or PIT-36 recalculates its first PIT/O in full before it carries the
// annex's deduction; the annex then leaves its test passes to the return's,
// which test it with the rest of the set. Two equal sets, one calculated
// that way and one with the annex testing itself as well, take the same
// seeded run of edits and must end every edit alike: every box's value,
// shown text, marks and messages, and every document's messages.
#include "settest.h"

#include "annexes/annexmodules.h"
#include "formmodel/engine/calcmanager.h"
#include "returns/kit/formmodule.h"
#include "returns/returnmodules.h"

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

using namespace orv;
using namespace orv::test;

namespace {

struct JointSet {
    TFrame_FormulWindow frame;
    std::vector<TFormulData*> docs;

    TFormulData* load(const char* file, const char* alias, TFormulData* main)
    {
        TFormulData* d = frame.LoadProject(QString::fromLatin1(file), nullptr, true, false, false);
        if (!d)
            return nullptr;
        d->SetAliasSymbol(QString::fromLatin1(alias));
        if (main)
            frame.ConnectSubDataToMainData(d, QString::fromLatin1(alias), main);
        return d;
    }

    JointSet(const char* returnFile, const char* returnAlias, bool leaveAnnexTestToMain)
    {
        TFormulData* pit = load(returnFile, returnAlias, nullptr);
        docs = {pit, load("PITO_20.AFDef", "PITO_Z1", pit), load("PITO_20.AFDef", "PITO_Z2", pit),
                load("PITD_24.AFDef", "PITD", pit)};
        frame.CreateCalcFormuls();
        if (TCustomFormulCalc* c = calc(); c && c->CalcManager())
            c->CalcManager()->LeaveAnnexTestToMain = leaveAnnexTestToMain;
    }
    bool complete() const { return std::find(docs.begin(), docs.end(), nullptr) == docs.end() && calc(); }
    TCustomFormulCalc* calc() const { return docs[0] ? frame.FormulCalcOf(docs[0]) : nullptr; }
    TFormulField* box(int doc, int n) const { return docs[size_t(doc)]->FieldList.FieldByNumber(n); }
};

QString errorsText(const TErrorList& list)
{
    QString out;
    for (int i = 0; i < list.Count(); ++i)
        out += QStringLiteral("%1 [%2] %3\n").arg(int(list.Error(i))).arg(list.Item(i).SenderID, list.ErrorText(i));
    return out;
}

// One line a box, and the document's own messages after them.
QStringList stateOf(const JointSet& set)
{
    QStringList lines;
    for (size_t d = 0; d < set.docs.size(); ++d) {
        const TFormulData* doc = set.docs[d];
        for (int i = 0; i < doc->FieldList.Count(); ++i) {
            const TFormulField* f = doc->FieldList[i];
            lines << QStringLiteral("%1/%2.%3 =%4 |%5| c%6%7 r%8 t%9 e%10 %11 {%12}")
                         .arg(d)
                         .arg(f->Symbol(), f->SubSymbol(), f->Value().toString(), f->ValueVisible())
                         .arg(int(f->IsCalculated()))
                         .arg(int(f->IsCalculatedFormatMode()))
                         .arg(int(f->IsResultField))
                         .arg(int(f->OnlyTestErrors()))
                         .arg(int(f->Error()))
                         .arg(f->ErrorText(), errorsText(f->ExtErrors));
        }
        lines << QStringLiteral("%1 errors:\n").arg(d) + errorsText(doc->Err);
    }
    return lines;
}

// The lines that differ, the first few of them; empty when none does.
std::string difference(const QStringList& a, const QStringList& b)
{
    std::string out;
    int shown = 0;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && shown < 5; ++i)
        if (a.value(i) != b.value(i)) {
            out += "\n  " + a.value(i).toStdString() + "\n  " + b.value(i).toStdString();
            ++shown;
        }
    return out;
}

// What a user may type: the filing method, amounts of every size, zero,
// nothing, and the amounts of any box of the four documents.
struct Edit {
    int doc;
    int box;
    QString text;
};

Edit randomEdit(QRandomGenerator& rng, const JointSet& set)
{
    static const char* const methods[] = {"01", "001", "0001", "00001"};
    if (rng.bounded(6) == 0)
        return {0, 6, QString::fromLatin1(methods[rng.bounded(4)])};
    // A child of part E of either PIT/O: name, surname, birth date and
    // the months' squares, or the count of children raised alone.
    if (rng.bounded(5) == 0) {
        static const char* const texts[][3] = {{"ANNA", "PIOTR", ""},
                                               {"NOWAK", "KOWALSKA", ""},
                                               {"01-02-2008", "15-06-1996", "31-12-2014"},
                                               {"01", "001", ""},
                                               {"01", "001", ""}};
        const int field = int(rng.bounded(5));
        const int box = 92 + 10 * int(rng.bounded(3)) + field;
        if (rng.bounded(8) == 0)
            return {1 + int(rng.bounded(2)), 341, QString::number(rng.bounded(3))};
        return {1 + int(rng.bounded(2)), box, QString::fromLatin1(texts[field][rng.bounded(3)])};
    }
    const int doc = int(rng.bounded(4));
    std::vector<int> amounts;
    const TFormulData* d = set.docs[size_t(doc)];
    for (int i = 0; i < d->FieldList.Count(); ++i)
        if (const TFormulField* f = d->FieldList[i]; f->DataType() == dt_Currency && f->SubSymbol().isEmpty())
            amounts.push_back(f->Symbol().toInt());
    const int box = amounts.empty() ? 37 : amounts[rng.bounded(quint32(amounts.size()))];
    switch (rng.bounded(5)) {
    case 0:
        return {doc, box, QString()};
    case 1:
        return {doc, box, QStringLiteral("0")};
    case 2:
        return {doc, box, QString::number(rng.bounded(2000))};
    default:
        return {doc, box, QStringLiteral("%1,%2").arg(rng.bounded(300000)).arg(rng.bounded(100), 2, 10, QChar(u'0'))};
    }
}

void typeAndCalc(JointSet& set, const Edit& e, bool allErrors)
{
    TFormulField* f = set.box(e.doc, e.box);
    if (!f)
        return;
    f->SetValue(e.text);
    set.frame.CalcAllErrors = allErrors;
    set.frame.RecalculateAfterChange(set.docs[size_t(e.doc)], f);
}

struct AnnexFirst : ::testing::Test {
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    void SetUp() override
    {
        RegisterReturnModules();
        RegisterAnnexModules();
    }
};

// The scale returns that carry their first PIT/O's deduction, each with a
// start that gives both annexes a deduction and the PIT/D a relief.
struct ReturnCase {
    const char* file;
    const char* alias;
    std::vector<Edit> start;
    std::vector<quint32> seeds;
    int steps; // the PIT-36 is slower to calculate: fewer of its runs
};

std::vector<ReturnCase> returnCases()
{
    const Edit annexes[] = {{0, 6, QStringLiteral("001")}, {1, 48, QStringLiteral("600")}, {2, 49, QStringLiteral("400")},
                            {1, 34, QStringLiteral("1000")}, {3, 12, QStringLiteral("800")}};
    std::vector<ReturnCase> cases = {
        {"PIT37_20.AFDef", "PIT37_20", {{0, 37, QStringLiteral("100000")}}, {7u, 2014u, 90210u, 4242u}, 60},
        {"PIT36_20.AFDef", "PIT36_20", {}, {7u, 2014u}, 20}};
    for (ReturnCase& c : cases)
        c.start.insert(c.start.end(), std::begin(annexes), std::end(annexes));
    return cases;
}

// The two sets take every edit in turn; `full` is calculated the way the
// fast path stands in for (its annex testing itself or not, and asFull
// around each of its calculations).
template <class AsFull>
void everyEditAlike(bool fullLeavesAnnexTestToMain, AsFull asFull)
{
    for (const ReturnCase& c : returnCases())
        for (const quint32 seed : c.seeds) {
            SCOPED_TRACE(QStringLiteral("%1, seed %2").arg(QString::fromLatin1(c.alias)).arg(seed).toStdString());
            JointSet fast(c.file, c.alias, true), full(c.file, c.alias, fullLeavesAnnexTestToMain);
            ASSERT_TRUE(fast.complete() && full.complete());
            for (const Edit& e : c.start) {
                typeAndCalc(fast, e, false);
                asFull([&] { typeAndCalc(full, e, false); });
            }
            ASSERT_EQ(difference(stateOf(fast), stateOf(full)), "");
            QRandomGenerator rng(seed);
            for (int step = 0; step < c.steps; ++step) {
                const Edit e = randomEdit(rng, fast);
                const bool allErrors = rng.bounded(3) == 0;
                SCOPED_TRACE(
                    QStringLiteral("step %1: %2/%3 = \"%4\"").arg(step).arg(e.doc).arg(e.box).arg(e.text).toStdString());
                typeAndCalc(fast, e, allErrors);
                asFull([&] { typeAndCalc(full, e, allErrors); });
                ASSERT_EQ(difference(stateOf(fast), stateOf(full)), "");
                if (step % 10 == 9) {
                    fast.frame.CalcEveryCheck(QVector<TFormulData*>(fast.docs.begin(), fast.docs.end()));
                    asFull([&] { full.frame.CalcEveryCheck(QVector<TFormulData*>(full.docs.begin(), full.docs.end())); });
                    ASSERT_EQ(difference(stateOf(fast), stateOf(full)), "");
                }
            }
        }
}

TEST_F(AnnexFirst, LeavingTheAnnexTestToTheReturnEndsEveryEditAlike)
{
    everyEditAlike(false, [](const auto& calc) { calc(); });
}

// The rules leave out reads whose answer they do not need where such a read
// can calculate nothing; the set calculated with every read as written
// must end every edit alike.
TEST_F(AnnexFirst, LeavingOutIdleReadsEndsEveryEditAlike)
{
    everyEditAlike(true, [](const auto& calc) {
                       IdleReadsLeftOut = false;
                       calc();
                       IdleReadsLeftOut = true;
                   });
}

} // namespace

// What the rules rely on when they leave out a read: a read called idle
// changes nothing in the set, and a box not calculated yet in the pass is
// never called idle. Every box of the four documents is read in turn in a
// calculation begun from cleared marks, some reads calculating many boxes.
TEST_F(AnnexFirst, AReadCalledIdleChangesNothingInTheSet)
{
    JointSet set("PIT37_20.AFDef", "PIT37_20", true);
    ASSERT_TRUE(set.complete());
    const std::vector<ReturnCase> cases = returnCases();
    for (const Edit& e : cases.front().start)
        typeAndCalc(set, e, false);
    std::vector<TPITFormulCalc*> calcs;
    for (TFormulData* d : set.docs)
        calcs.push_back(dynamic_cast<TPITFormulCalc*>(set.frame.FormulCalcOf(d)));
    ASSERT_EQ(std::count(calcs.begin(), calcs.end(), nullptr), 0);
    // Outside a calculation every read is idle.
    EXPECT_TRUE(OdczytBezObliczen(*calcs[0], 6));
    calcs[0]->SetCalculateTime(true);
    set.docs[0]->ClearAttribField(true, false, false, QString());
    int idle = 0, calculating = 0;
    for (size_t d = 0; d < calcs.size(); ++d)
        for (int n = 0; n <= 1000; ++n) {
            TFormulField* f = calcs[d]->GetDajPole(n);
            if (!f)
                continue;
            SCOPED_TRACE(QStringLiteral("document %1, box %2").arg(d).arg(n).toStdString());
            const bool wasCalculated = f->IsCalculated();
            const bool called = OdczytBezObliczen(*calcs[d], n);
            EXPECT_EQ(called, wasCalculated);
            const QStringList before = called ? stateOf(set) : QStringList();
            calcs[d]->GetKwota(n);
            if (called) {
                ++idle;
                ASSERT_EQ(difference(before, stateOf(set)), "");
            } else {
                ++calculating;
                EXPECT_TRUE(f->IsCalculated());
            }
        }
    calcs[0]->SetCalculateTime(false);
    EXPECT_GT(calculating, 0);
    EXPECT_GT(idle, calculating);
}
