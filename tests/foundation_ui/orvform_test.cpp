/*
 * Tests the window side of the program: keeping forms on the screen, the form creation hook,
 * window owners, application-wide event handlers and message boxes. The tests that need a
 * QApplication get it from app(), which creates it on first use, and the test environment deletes
 * it at the end. The tests for the hook, the owners and the handlers finish with ReleaseFreeList,
 * so their settings in the shared application object do not reach the next test.
 */
#include "foundation/platform/appmessages.h"
#include "foundation/platform/freelist.h"
#include "foundation/platform/scriptedprompts.h"
#include "foundation_ui/orvform.h"
#include "foundation_ui/qtuserprompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv;

namespace {

QApplication* g_app = nullptr;

// The application goes before static destruction, while Qt still stands.
struct ApplicationEnvironment : ::testing::Environment {
    void TearDown() override
    {
        // The free list goes first, while its objects still have a QApplication to rely on.
        ReleaseFreeList();
        delete g_app;
        g_app = nullptr;
    }
};
// googletest owns the environment and deletes it. The variable is there so that the registration
// runs during static initialisation, before the tests start.
[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

QApplication& app()
{
    // QApplication keeps using argc and argv after its constructor, so they must live as long as
    // it does.
    static int argc = 1;
    static char name[] = "foundation_ui_tests";
    static char* argv[] = {name, nullptr};
    if (!g_app) {
        // QApplication reads this variable while it is constructed, so it is set before that. A
        // platform chosen outside is kept; otherwise offscreen allows a run without a display.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        g_app = new QApplication(argc, argv);
    }
    return *g_app;
}

QRect workArea()
{
    return app().primaryScreen()->availableGeometry();
}

struct PointCase {
    const char* name;
    QPoint placed;
    QSize size;
    QPoint expected;
};

} // namespace

class KeepOnWorkAreaTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(KeepOnWorkAreaTest, AtMostHalfTheWindowHangsOverTheRightOrBottomEdge)
{
    const QRect work(0, 0, 1920, 1040);
    EXPECT_EQ(KeepPointOnWorkArea(GetParam().placed, GetParam().size, work), GetParam().expected);
}

// The largest x is 1920 - 400 / 2 = 1720 and the largest y is 1040 - 300 / 2 = 890. The left and
// top edges allow no overhang, so negative positions become 0.
INSTANTIATE_TEST_SUITE_P(
    Table, KeepOnWorkAreaTest,
    ::testing::Values(PointCase{"right_edge", {1900, 10}, {400, 300}, {1720, 10}},
                      PointCase{"left_and_top_edges", {-50, -20}, {400, 300}, {0, 0}},
                      PointCase{"bottom_edge", {100, 1000}, {400, 300}, {100, 890}},
                      PointCase{"exactly_half_over", {1720, 890}, {400, 300}, {1720, 890}},
                      PointCase{"inside", {500, 400}, {400, 300}, {500, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ORVForm, ShownFormIsMovedBackOntoItsScreen)
{
    app();
    const QRect work = workArea();
    TORVForm form;
    form.resize(300, 200);
    form.move(work.x() + work.width() + 500, work.y() - 100);
    form.show();
    // The size includes the window frame, which is known only once the form has been shown.
    const QSize size = form.frameGeometry().size();
    EXPECT_EQ(form.pos(), QPoint(work.x() + work.width() - size.width() / 2, work.y()));
}

TEST(ORVForm, NoExposeKeepsThePlacedPosition)
{
    app();
    const QRect work = workArea();
    TORVForm form;
    form.NoExpose = true;
    form.resize(300, 200);
    const QPoint placed(work.x() + work.width() + 500, work.y() + 10);
    form.move(placed);
    form.show();
    EXPECT_EQ(form.pos(), placed);
}

TEST(ORVForm, CreationHookRunsOnlyOnceTheApplicationObjectExists)
{
    app();
    ReleaseFreeList();
    ASSERT_EQ(TORVApplication::Existing(), nullptr);
    int calls = 0;
    { TORVForm before; }
    EXPECT_EQ(calls, 0);

    ORVApplication().OnFormCreate = [&](QWidget*) { ++calls; };
    // A second hook keeps and calls the previous one, as the font manager does.
    auto previous = ORVApplication().OnFormCreate;
    QWidget* seen = nullptr;
    // The previous hook is captured as a copy, because this assignment replaces the stored one.
    ORVApplication().OnFormCreate = [previous, &seen](QWidget* w) {
        previous(w);
        seen = w;
    };
    TORVForm form;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, &form);
    // The hooks refer to local variables of this test, so they are dropped before it returns.
    ReleaseFreeList();
    EXPECT_EQ(TORVApplication::Existing(), nullptr);
}

TEST(ORVForm, OwnedByMainFormAttachesOnlyUnownedWindows)
{
    app();
    QWidget mainForm;
    ORVApplication().MainForm = &mainForm;
    QWidget other;
    auto* dialog = new QWidget(nullptr, Qt::Window);
    // Neither window needs a delete: dialog ends up under mainForm and owned under dialog, so
    // mainForm destroys both.
    auto* owned = new QWidget(&other, Qt::Window);
    OwnedByMainForm(dialog);
    OwnedByMainForm(owned);
    OwnedByMainForm(&mainForm);
    EXPECT_EQ(dialog->parentWidget(), &mainForm);
    // Giving a widget a parent with plain setParent would clear its window flag and embed it in
    // the parent.
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(owned->parentWidget(), &other);
    EXPECT_EQ(mainForm.parentWidget(), nullptr);

    SetOwnerControl(owned, nullptr);
    EXPECT_EQ(owned->parentWidget(), nullptr);
    SetOwnerControl(owned, dialog);
    EXPECT_EQ(owned->parentWidget(), dialog);
    EXPECT_TRUE(owned->isWindow());
    ReleaseFreeList();
}

namespace {

// Counts user events and, when swallow is set, returns true to keep the event from later handlers
// and from the receiver.
struct CountingHandler : TAppMessageHandler {
    bool appMessage(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return false;
        ++seen;
        return swallow;
    }
    int seen = 0;
    bool swallow = false;
};

struct Receiver : QObject {
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            ++delivered;
        return QObject::event(e);
    }
    int delivered = 0;
};

} // namespace

TEST(AppMessageHandlers, EachHandlerSeesEveryEventAndMayStopIt)
{
    app();
    CountingHandler first;
    CountingHandler second;
    AddAppMessageHandler(&first);
    // Adding a handler twice or adding null changes nothing, hence the count of 2.
    AddAppMessageHandler(&first);
    AddAppMessageHandler(&second);
    AddAppMessageHandler(nullptr);
    EXPECT_EQ(AppMessageHandlerCount(), 2);

    Receiver receiver;
    QEvent plain(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &plain);
    EXPECT_EQ(first.seen, 1);
    EXPECT_EQ(second.seen, 1);
    EXPECT_EQ(receiver.delivered, 1);

    // Handlers run in the order they were added, so second and the receiver both stay at 1 when
    // first takes the event.
    first.swallow = true;
    QEvent stopped(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &stopped);
    EXPECT_EQ(first.seen, 2);
    EXPECT_EQ(second.seen, 1);
    EXPECT_EQ(receiver.delivered, 1);

    // The handlers are local objects and have to be unregistered before they go out of scope. A
    // repeated removal does nothing.
    RemoveAppMessageHandler(&first);
    RemoveAppMessageHandler(&first);
    EXPECT_EQ(AppMessageHandlerCount(), 1);
    RemoveAppMessageHandler(&second);
    ReleaseFreeList();
}

TEST(QtUserPrompts, BoxIsOwnedByTheActiveWindowAndAnswersTheButtonPressed)
{
    app();
    QtUiHosts hosts;
    QWidget owner;
    owner.show();
    // Showing a widget does not guarantee that it becomes active, and the box is expected to take
    // the active window as its parent.
    QApplication::setActiveWindow(&owner);

    QString title;
    QWidget* parent = nullptr;
    QStringList buttons;
    // ShowMessageText blocks until the box is answered, so the timer is queued first. It fires
    // inside the box's own event loop, notes its properties and presses No, which lets the call
    // return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        parent = box->parentWidget();
        for (QAbstractButton* b : box->buttons())
            buttons.append(b->text());
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ShowMessageText(QStringLiteral("Usunąć?"), mb::YesNo | mb::IconQuestion), id::No);
    // The call passes no title, so this is the default one.
    EXPECT_EQ(title, QStringLiteral("Uwaga !"));
    EXPECT_EQ(parent, &owner);
    EXPECT_EQ(buttons.size(), 2);
}
