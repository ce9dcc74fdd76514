// The Tab walk of every return, opened as the program opens it, against
// the order its form is filled in: every stop comes in that order, the walk
// goes round the whole form, and the filer's data are reached one after
// another before the statements that follow them.
#include "../settest.h"

#include "annexes/annexmodules.h"
#include "docwindow/editing/tabwalk.h"
#include "docwindow/editing/typedvalue.h"
#include "returns/returnmodules.h"

#include <QSet>

#include <vector>

using namespace orv;
using namespace orv::test;

namespace {

// "a-b" ranges and single boxes, in the order of the form.
std::vector<int> expand(std::initializer_list<std::pair<int, int>> ranges) {
    // Both ends of a range are included, so {6, 8} gives 6, 7, 8, and a single box is written as
    // {81, 81}. The ranges are joined as listed, without sorting, because the position in the
    // result is what the test compares.
    std::vector<int> out;
    for (const auto& [from, to] : ranges)
        for (int n = from; n <= to; ++n)
            out.push_back(n);
    return out;
}

std::vector<int> range(int from, int to) { return expand({{from, to}}); }

// The order for the joint filings of PIT-36. Numbers do not rise steadily: 543 stands between 42
// and 44 because its place on the form is there. The list is built on the first call and then
// shared by reference.
const std::vector<int>& pit36Joint() {
    static const std::vector<int> t = expand(
        {{1, 2},     {6, 42},    {543, 543}, {44, 47},   {548, 549}, {50, 53},   {554, 554}, {55, 63},   {564, 564},
         {65, 68},   {569, 570}, {71, 73},   {574, 575}, {579, 580}, {76, 78},   {81, 81},   {582, 582}, {83, 89},
         {590, 590}, {91, 94},   {595, 596}, {97, 100},  {601, 601}, {102, 110}, {611, 611}, {112, 115}, {616, 617},
         {118, 120}, {621, 622}, {626, 627}, {123, 125}, {128, 128}, {629, 629}, {130, 142}, {335, 335}, {143, 153},
         {353, 354}, {154, 157}, {437, 438}, {158, 308}, {728, 728}, {309, 327}, {351, 352}, {328, 330}});
    return t;
}

// The order for the filings without a spouse. Here 37 follows 23 directly and many single numbers
// are missing from the later ranges. A stop that resolves to a missing number fails the test, so
// the list also limits which boxes the walk may enter.
const std::vector<int>& pit36Alone() {
    static const std::vector<int> t = expand(
        {{1, 1},     {6, 7},     {9, 23},    {37, 41},   {543, 543}, {44, 47},   {548, 549}, {50, 53},   {554, 554},
         {55, 63},   {564, 564}, {65, 68},   {569, 570}, {71, 73},   {574, 575}, {579, 580}, {76, 78},   {81, 81},
         {582, 582}, {83, 89},   {137, 137}, {139, 139}, {141, 141}, {335, 335}, {143, 143}, {145, 145}, {147, 147},
         {149, 149}, {151, 151}, {153, 153}, {353, 354}, {154, 154}, {156, 157}, {437, 438}, {158, 159}, {161, 161},
         {163, 163}, {165, 165}, {167, 167}, {169, 169}, {171, 171}, {173, 174}, {176, 179}, {181, 182}, {184, 184},
         {186, 186}, {188, 197}, {199, 199}, {201, 201}, {203, 203}, {205, 205}, {207, 207}, {209, 222}, {235, 246},
         {259, 270}, {283, 294}, {307, 308}, {728, 728}, {309, 327}, {351, 352}, {328, 328}, {330, 330}});
    return t;
}

// One return with one way of filing. The order is held as a function, so cases can share a list
// without copying it, and the list is built when the test asks for it.
struct TabCase {
    const char* name;
    const char* definition;
    const char* filing; // box 6 as ticked when the set is made, "" to leave it
    const std::vector<int>& (*order)();
    std::vector<int> filerData;    // reached one after another, in this order
    std::vector<int> notReached{}; // boxes the filing leaves out
    int filingBox = 6;             // the box that holds the filing
};

// GoogleTest finds this overload by the argument's type and prints the case's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

// The members are built in the order declared: the settings take a path inside tmp, so tmp must
// stay above them. They are destroyed in reverse, so the folder goes last. The modules are
// registered in SetUp, before the test body loads a definition.
struct TabOrder : ::testing::TestWithParam<TabCase> {
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    TFrame_FormulWindow frame;
    void SetUp() override {
        RegisterReturnModules();
        RegisterAnnexModules();
    }
};

// The box of the order a stop stands for: itself, or the box whose part it is.
int boxOf(const TFormulField* f, const QHash<int, int>& at) {
    const int n = f->SymbolAsInteger();
    // A box's own number comes first, so a part that the order lists by itself is judged by its
    // own place and not by its main box's. A box that is neither listed nor part of another
    // returns its own number, which the caller then reports as not in the order.
    if (at.contains(n) || !f->MainField())
        return n;
    return f->MainField()->SymbolAsInteger();
}

// Loads the return, enters the filing if the case has one, then steps forward from box 1 until the
// walk comes back to it. The stops collected on the way are checked for order, for the filer's
// data and for boxes that this filing must leave out. A listed box that is not reached fails only
// if it belongs to filerData.
TEST_P(TabOrder, FollowsTheFormsOrder) {
    const TabCase& c = GetParam();
    TFormulData* doc = frame.LoadProject(QString::fromLatin1(c.definition), nullptr, false, true, false);
    ASSERT_TRUE(doc);
    // An empty filing has the terminating zero as its first character, so the return is walked as
    // loaded.
    if (*c.filing) {
        TFormulField* six = doc->FieldList.FieldByNumber(c.filingBox);
        ASSERT_TRUE(six);
        WriteTypedValue(*six, QString::fromLatin1(c.filing));
        // The recalculation comes before the walk, so that the walk runs over the set as this
        // filing leaves it.
        frame.RecalculateAfterChange(doc, six);
    }
    const std::vector<int>& order = c.order();
    // Maps a box number to its position, because positions and not numbers are compared. In
    // PIT-37, box 37 is at 33, 438 to 443 are at 34 to 39, and 39 is at 40, so going from 443 to
    // 39 is a step forward.
    QHash<int, int> at;
    for (int i = 0; i < int(order.size()); ++i)
        at.insert(order[i], i);

    TFormulField* first = doc->FieldList.FieldByNumber(1);
    ASSERT_TRUE(first);
    // Box 1 is entered beforehand, so walked.back() is valid at the first step.
    std::vector<int> walked{1};
    QSet<int> reached{1};
    TFormulField* f = first;
    // The number of fields bounds the walk. If it fell into a circle that misses box 1, the loop
    // would still end and the check after it would fail.
    for (int guard = 0; guard < doc->FieldList.Count(); ++guard) {
        f = TabStepTarget(*doc, f, false, false);
        ASSERT_TRUE(f);
        if (f == first)
            break;
        const int n = boxOf(f, at);
        // This must stop the test: at.value() gives 0 for an unknown number, which is the position
        // of box 1, and the comparison below would then report a misleading order.
        ASSERT_TRUE(at.contains(n)) << "box " << f->Symbol().toStdString() << " is not in the order";
        // Equal positions are allowed, since several parts of one box can be separate stops that
        // resolve to the same number.
        EXPECT_GE(at.value(n), at.value(walked.back()))
            << "box " << n << " comes after " << walked.back() << " against the order";
        walked.push_back(n);
        reached.insert(n);
    }
    EXPECT_EQ(f, first) << "the walk does not come round to box 1";

    // The filer's data, one after another: nothing between them.
    std::vector<int> data;
    // Keeps only the boxes named in filerData and folds neighbouring repeats, so stops at 9, 9, 10
    // count as 9, 10. A box that is skipped, out of turn or returned to later makes the lists
    // differ.
    for (int n : walked)
        if (std::find(c.filerData.begin(), c.filerData.end(), n) != c.filerData.end() &&
            (data.empty() || data.back() != n))
            data.push_back(n);
    EXPECT_EQ(data, c.filerData);
    // Needed where a list serves several filings: PIT-37 has 24 to 36 in its order, so only this
    // check notices when a filing alone still reaches them.
    for (int n : c.notReached)
        EXPECT_FALSE(reached.contains(n)) << "box " << n << " is reached";
}

// One order for both PIT-37 filings; the case for filing alone names the boxes to be passed over
// in notReached.
const std::vector<int>& pit37() {
    static const std::vector<int> t = expand({{1, 2},     {6, 37},    {438, 443}, {39, 47},   {454, 454},
                                              {448, 453}, {49, 68},   {469, 474}, {70, 78},   {485, 485},
                                              {479, 484}, {80, 141},  {241, 241}, {341, 341}, {142, 143},
                                              {243, 244}, {144, 146}});
    return t;
}
const std::vector<int>& pit38() {
    static const std::vector<int> t = expand({{1, 1}, {5, 57}, {757, 757}, {58, 64}});
    return t;
}
const std::vector<int>& pit39() {
    static const std::vector<int> t = expand({{1, 1}, {5, 51}, {751, 751}, {52, 58}});
    return t;
}

// Several boxes run against their numbers here: after 49 come 349, 249, 350, 250 and so on, before
// the order goes on with 53.
const std::vector<int>& pit36l() {
    static const std::vector<int> t = expand(
        {{1, 1},     {5, 12},    {313, 316}, {414, 414}, {514, 514}, {15, 22},   {223, 223}, {123, 123}, {323, 324},
         {24, 25},   {326, 326}, {26, 27},   {428, 428}, {528, 528}, {29, 37},   {338, 338}, {38, 39},   {340, 340},
         {40, 49},   {349, 349}, {249, 249}, {350, 350}, {250, 250}, {351, 351}, {251, 251}, {352, 352}, {252, 252},
         {53, 94},   {409, 409}, {95, 105}});
    return t;
}
const std::vector<int>& pit28() {
    // The lambda is called on the spot to initialise the static, so the list is put together once.
    static const std::vector<int> t = [] {
        std::vector<int> v = expand({{1, 1}, {5, 19}});
        // Adds a table of six rows, read across and then down. Starts 220, 320, 520 give 220, 320,
        // 520, 221, 321, 521 and so on to 225, 325, 525. Listing the starts as plain ranges would
        // describe a walk down the columns instead.
        auto rows = [&v](std::initializer_list<int> starts) {
            for (int i = 0; i <= 5; ++i)
                for (int s : starts)
                    v.push_back(s + i);
        };
        rows({220, 320, 520});
        v.push_back(26);
        rows({227, 327, 527});
        for (int n : {33, 234, 534, 35})
            v.push_back(n);
        rows({236, 336});
        v.push_back(42);
        rows({243, 543});
        for (int n : expand({{49, 62}, {163, 163}, {63, 98}, {199, 199}, {99, 105}, {205, 205}, {106, 108},
                             {112, 123}, {109, 111}, {124, 125}, {426, 426}, {126, 137}, {440, 441}, {138, 140}}))
            v.push_back(n);
        return v;
    }();
    return t;
}
const std::vector<int>& pit16a() {
    static const std::vector<int> t = expand({{1, 1}, {5, 34}, {36, 36}});
    return t;
}

// The first list is taken by value, so appending changes only the copy.
std::vector<int> plus(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Cases of one return differ in the filing, so boxes that are in the shared order but do not
// belong to that filing go to notReached, such as 329 in pit36_jointly_art6a. The name also
// becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Returns, TabOrder,
    testing::Values(
        TabCase{"pit36_alone", "PIT36_20.AFDef", "01", pit36Alone, plus(range(9, 23), {37}), range(24, 36)},
        TabCase{"pit36_single_parent", "PIT36_20.AFDef", "00001", pit36Alone, plus(range(9, 23), {37}),
                {24, 36, 327, 351, 352}},
        TabCase{"pit36_jointly", "PIT36_20.AFDef", "001", pit36Joint, plus(range(9, 36), {37})},
        TabCase{"pit36_jointly_art6a", "PIT36_20.AFDef", "0001", pit36Joint, plus(range(9, 36), {37}), {329}},
        TabCase{"pit37_alone", "PIT37_20.AFDef", "01", pit37, plus(range(9, 23), {37}), range(24, 36)},
        TabCase{"pit37_jointly", "PIT37_20.AFDef", "001", pit37, plus(range(9, 36), {37})},
        TabCase{"pit38", "PIT38_10.AFDef", "", pit38, range(7, 19)},
        TabCase{"pit39", "PIT39_6.AFDef", "", pit39, range(7, 19)},
        TabCase{"pit36l", "P36L_10.AFDef", "", pit36l, range(7, 9)},
        // The other spouse's PIT/D boxes only with square 2 of box 135.
        TabCase{"pit28", "P28_18.AFDef", "", pit28, range(7, 19), {137, 440, 441}},
        // The whole revenue exempt (square 1 of box 108): parts K and L are passed over.
        TabCase{"pit28_whole_revenue_exempt", "P28_18.AFDef", "01", pit28, range(7, 19), range(109, 124), 108},
        TabCase{"pit16a", "P16A_8.AFDef", "", pit16a, range(7, 9)}),
    [](const testing::TestParamInfo<TabCase>& i) { return std::string(i.param.name); });

} // namespace
