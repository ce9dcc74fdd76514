// The frame base as a module's frame uses it: controls bound by name,
// loading and saving through the editor, Tab, Enter and Escape, check
// boxes, rescaling.
#include "../editingwindow.h"

#include "docwindow_ui/frames/formulfieldframe.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace orv;
using namespace orv::test;

namespace {

// A module's frame for box 41: its own amount, box 37 beside it, a box the
// document lacks, and the check boxes of box 10 inside their panel.
class TFrame_Proba : public TFrame_FormulField {
public:
    // The constructor only names and places the controls. The names S_ and a box number are what
    // ties them to boxes, so no value is set here.
    explicit TFrame_Proba(QWidget* owner) : TFrame_FormulField(owner) {
        resize(300, 160);
        own = new QLineEdit(this);
        own->setObjectName(QStringLiteral("S_41"));
        own->setGeometry(10, 20, 120, 22);
        other = new QLineEdit(this);
        other->setObjectName(QStringLiteral("S_37"));
        other->setGeometry(10, 50, 120, 22);
        auto* missing = new QWidget(this);
        missing->setObjectName(QStringLiteral("S_999"));
        // This check box has the same name, S_1, as the first one of box 10 below. Only the
        // enclosing panel, S_999 or S_10, tells which box each belongs to.
        lost = new QCheckBox(missing);
        lost->setObjectName(QStringLiteral("S_1"));
        auto* group = new QWidget(this);
        group->setObjectName(QStringLiteral("S_10"));
        group->setGeometry(10, 80, 200, 60);
        first = new QCheckBox(QStringLiteral("tak"), group);
        first->setObjectName(QStringLiteral("S_1"));
        first->move(0, 0);
        second = new QCheckBox(QStringLiteral("nie"), group);
        second->setObjectName(QStringLiteral("S_2"));
        second->move(0, 30);
    }
    // Maps the focused control to its box, which the manager then reports as EditSubField. With
    // the focus on a check box or outside the frame the answer is null.
    TFormulField* GetSubField() override {
        QWidget* f = QApplication::focusWidget();
        TFormulData* d = FormulData();
        if (!d || !f)
            return nullptr;
        if (f == own)
            return d->GetField_(QStringLiteral("41"), QString());
        if (f == other)
            return d->GetField_(QStringLiteral("37"), QString());
        return nullptr;
    }
    QLineEdit* own;
    QLineEdit* other;
    QCheckBox* lost;
    QCheckBox* first;
    QCheckBox* second;
};

struct FrameBase : EditingWindow {
    // A QPointer turns null by itself when the frame is deleted, so a closed frame leaves no
    // dangling pointer between steps.
    QPointer<TFrame_Proba> frame;
    void SetUp() override {
        // The base SetUp runs first, since the lines below already use the document and the
        // manager.
        EditingWindow::SetUp();
        // Filled before any frame opens, so that the S_37 edit has a value to load.
        box(37)->SetValue(QStringLiteral("1200,00"));
        // The hook hands the editor its control through the last argument. For boxes other than 41
        // it leaves that argument as it came.
        manager->OnBeforeOpenEditor = [this](TFormulEditManager* m, TFormulPanel* panel, TFormulField* f,
                                             const QRect& r, QWidget*& control) {
            if (f == box(41)) {
                frame = TFrame_FormulField::Make<TFrame_Proba>(panel, m, r, f, nullptr);
                control = frame;
            }
        };
    }
};

} // namespace

TEST_F(FrameBase, ControlsAreBoundByNameLoadedAndSavedThroughTheEditor) {
    click(box(41));
    ASSERT_TRUE(frame);
    EXPECT_EQ(editor()->Control(), frame.data());
    EXPECT_EQ(frame->other->text(), QStringLiteral("1200,00"));
    EXPECT_FALSE(frame->lost->isChecked()); // no box 999: left alone
    EXPECT_EQ(focus(), frame->own);
    EXPECT_EQ(manager->EditSubField(), box(41));
    Screenshot(window.get(), QStringLiteral("frame_base"));

    type(QStringLiteral("100*2"));
    key(Qt::Key_Return); // saved, the frame stays
    // The box takes the result, 100*2 = 200, while its formula keeps the typed text.
    EXPECT_EQ(box(41)->AsCurrency(), Currency::fromZl(200));
    EXPECT_EQ(box(41)->Formula(), QStringLiteral("100*2"));
    EXPECT_EQ(editor()->Control(), frame.data());

    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), frame->other);
    EXPECT_EQ(manager->EditSubField(), box(37));
    // Replaces the loaded 1200,00. No key saves the 1500 that follows; it reaches box 37 through
    // the check box click below.
    frame->other->selectAll();
    type(QStringLiteral("1500"));

    // The frame in sight, so that the clicks land on it.
    view->ShowPanelPos(dynamic_cast<TFormulPanel*>(frame->parentWidget()), frame->geometry().center(), 0);
    QApplication::processEvents();
    frame->second->click();
    QApplication::processEvents();
    EXPECT_TRUE(box(QStringLiteral("10"), QStringLiteral("2"))->GetAsBoolean());
    EXPECT_EQ(box(37)->AsCurrency(), Currency::fromZl(1500)); // the edit was left: saved
    // The two check boxes exclude each other: choosing the first clears the second, in the boxes
    // as well as on the frame.
    frame->first->click();
    QApplication::processEvents();
    EXPECT_TRUE(box(QStringLiteral("10"), QStringLiteral("1"))->GetAsBoolean());
    EXPECT_FALSE(box(QStringLiteral("10"), QStringLiteral("2"))->GetAsBoolean());
    EXPECT_FALSE(frame->second->isChecked()); // loaded back from the boxes

    // Puts the focus back on the amount, so that Escape is pressed in one of the frame's edits.
    frame->own->setFocus();
    key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(manager->Editor(), nullptr);
    EXPECT_TRUE(manager->Tabs);
}

TEST_F(FrameBase, AViewOnlyDocumentDropsTypingInTheFrame) {
    ScriptedPrompts prompts;
    // Set before the click, so the frame already opens on a view-only document.
    doc->ReadOnlyData = true;
    click(box(41));
    ASSERT_TRUE(frame);
    type(QStringLiteral("5"));
    // The typing is dropped in the edit itself, not just at saving; after Escape the box is still
    // empty too.
    EXPECT_TRUE(frame->own->text().isEmpty());
    key(Qt::Key_Escape);
    EXPECT_TRUE(box(41)->ValueText().isEmpty());
}

TEST_F(FrameBase, TheFrameScalesWithThePage) {
    click(box(41));
    ASSERT_TRUE(frame);
    // Fixes a known starting scale, so the sizes do not depend on the zoom the window opened with.
    frame->SetScaleX(100);
    const QSize at100 = frame->own->size();
    const int font100 = frame->own->font().pixelSize();
    frame->SetScaleX(200);
    // Asks for more than one and a half times the width rather than exactly double, which leaves
    // room for rounding: an edit 120 wide at 100 must be over 180 at 200.
    EXPECT_GT(frame->own->width(), at100.width() * 3 / 2);
    // pixelSize() is -1 for a font sized in points, so growth shows only on a font set in pixels.
    EXPECT_GT(frame->own->font().pixelSize(), font100);
    // Never larger than the page it lies on.
    frame->SetScaleX(1000);
    ASSERT_TRUE(frame->parentWidget());
    EXPECT_LE(frame->width(), frame->parentWidget()->width());
    EXPECT_LE(frame->height(), frame->parentWidget()->height());
}

TEST_F(FrameBase, AMouseClickOnACheckBoxOfTheFrameWritesItsBox) {
    click(box(41));
    ASSERT_TRUE(frame);
    // The frame is scrolled into view first, since the mouse click below is aimed at a point on
    // the widget.
    view->ShowPanelPos(dynamic_cast<TFormulPanel*>(frame->parentWidget()), frame->geometry().center(), 0);
    QApplication::processEvents();
    // Unlike click(), this sends a real press and release. The point lies 5 pixels from the left
    // at half height, on the check mark, because the empty space beside the label need not react.
    QTest::mouseClick(frame->second, Qt::LeftButton, {}, QPoint(5, frame->second->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(box(QStringLiteral("10"), QStringLiteral("2"))->GetAsBoolean());
}
