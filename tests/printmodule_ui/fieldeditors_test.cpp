// Editing on the page: a click opens the editor the box's kind needs, drawn
// over the box at the page's zoom; what is typed shows in the box's own
// layout, Tab writes it into the document and goes on, Escape leaves the
// box as it was. Number boxes take formulas in a plain edit box, squares
// toggle on a click or a key.
#include "printsetfixture.h"

#include "printdef/elements/elements.h"
#include "printdef/model/fielddefs.h"
#include "printdef/model/formuls.h"
#include "printmodule_ui/documentseditor.h"
#include "printmodule_ui/fieldeditors.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

using namespace orv;
using namespace orv::print;

namespace {

void press(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent e(QEvent::KeyPress, key, m, text);
    QApplication::sendEvent(w, &e);
}

void type(QWidget* w, const QString& text)
{
    for (QChar c : text)
        press(w, 0, Qt::NoModifier, QString(c));
}

QImage render(TAFI2PagePanel& panel)
{
    QImage img(panel.Bounds.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    panel.PaintTo(p, QPoint(0, 0));
    return img;
}

struct PageEditors : PrintWindowTest {
    TAFI2VCLDocumentsEditor editor;
    TAFI2PagePanel* page1 = nullptr;
    afi2::TAFI2FormulData* doc = nullptr;

    void SetUp() override
    {
        PrintWindowTest::SetUp();
        editor.resize(900, 700);
        editor.show();
        editor.SetFormuls(&set->Formuls());
        QApplication::processEvents();
        page1 = editor.PagePanels(0);
        doc = set->Formuls().FormulDataByID(page1->FormulDataID());
    }
    QString value(const char* box) const
    {
        return doc->FieldDataList().ItemBySymbol(QString::fromLatin1(box))->GetValueVisible(0);
    }
    bool open(const QString& symbol)
    {
        const QRect r = page1->FieldRect(symbol);
        return !r.isEmpty() && editor.OpenEdit(r.center() + page1->Bounds.topLeft()) && editor.EditedSymbol() == symbol;
    }
    template <class T>
    T* openAs(const QString& symbol)
    {
        return open(symbol) ? dynamic_cast<T*>(editor.Editor()) : nullptr;
    }
    // The first square of the page the editor opens.
    QString firstSquare() const
    {
        const afi2::TAFI2DataFieldsDefinitions* fields = page1->PageDefinition()->Design->FieldsDefinitions();
        for (int i = 0; i < fields->Count(); ++i)
            if (dynamic_cast<afi2::TAFI2BooleanFieldDefinition*>(fields->GetFieldDefinition(i)) &&
                !page1->FieldRect(fields->GetFieldDefinition(i)->Symbol()).isEmpty())
                return fields->GetFieldDefinition(i)->Symbol();
        return {};
    }
};

} // namespace

TEST_F(PageEditors, TypingIntoATextBoxDrawsOnThePageAndTabWritesIt)
{
    auto* edit = openAs<TAFI2VCLPrecisionEdit>(QStringLiteral("11"));
    ASSERT_TRUE(edit);
    EXPECT_FALSE(dynamic_cast<TAFI2VCLFloatEdit*>(edit));
    EXPECT_EQ(edit->Text(), QStringLiteral("KOWALSKI"));
    // The editor covers the box at the page's zoom.
    EXPECT_TRUE(edit->geometry().contains(page1->FieldRect(QStringLiteral("11")).translated(page1->Bounds.topLeft())));
    const QImage sheetBefore = render(*page1);
    QApplication::processEvents();
    const QImage before = edit->grab().toImage();
    press(edit, Qt::Key_A, Qt::ControlModifier);
    type(edit, QStringLiteral("NOWAK"));
    EXPECT_EQ(edit->Text(), QStringLiteral("NOWAK"));
    // Typed, not yet written: the editor shows the new text, the document keeps the old one.
    EXPECT_NE(edit->grab().toImage(), before);
    EXPECT_EQ(value("11"), QStringLiteral("KOWALSKI"));
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    ASSERT_TRUE(editor.grab().toImage().save(QStringLiteral(SHOT_DIR "/field_editor.png")));
    press(edit, Qt::Key_Tab);
    EXPECT_EQ(value("11"), QStringLiteral("NOWAK"));
    ASSERT_TRUE(editor.Editor());
    EXPECT_NE(editor.EditedSymbol(), QStringLiteral("11"));
    // The page prints the new value.
    const QRect box = page1->FieldRect(QStringLiteral("11"));
    EXPECT_NE(render(*page1).copy(box), sheetBefore.copy(box));
    // Only the changed box is painted again, not the page around it.
    const QRegion repainted = editor.ModifiedRegion();
    EXPECT_EQ(repainted, QRegion(box.translated(page1->Bounds.topLeft())));
    EXPECT_FALSE(repainted.contains(page1->FieldRect(QStringLiteral("12")).translated(page1->Bounds.topLeft()).center()));
}

TEST_F(PageEditors, EscapeLeavesTheBoxAsItWas)
{
    for (const char* box : {"11", "37"}) {
        const QString before = value(box);
        ASSERT_TRUE(open(QString::fromLatin1(box))) << box;
        TAFI2VCLCustomEdit* edit = editor.Editor();
        press(edit, Qt::Key_A, Qt::ControlModifier);
        type(edit, QStringLiteral("999"));
        press(edit, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(editor.Editor(), nullptr) << box;
        EXPECT_EQ(value(box), before) << box;
    }
}

TEST_F(PageEditors, EditingKeysWorkOnTheTextAsTyped)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        QString typed, expected;
    };
    const Case cases[] = {
        {"backspace", {{Qt::Key_End, {}}, {Qt::Key_Backspace, {}}}, {}, "KOWALSK"},
        {"delete at start", {{Qt::Key_Home, {}}, {Qt::Key_Delete, {}}}, {}, "OWALSKI"},
        {"selection replaced", {{Qt::Key_End, {}}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}},
         "X", "KOWALSX"},
        {"undo", {{Qt::Key_End, {}}, {Qt::Key_Backspace, {}}, {Qt::Key_Z, Qt::ControlModifier}}, {}, "KOWALSKI"},
        {"cut and paste twice",
         {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier},
          {Qt::Key_V, Qt::ControlModifier}},
         {}, "KOWALSKIKOWALSKI"},
        // A one-line box refuses a line break.
        {"enter in one line", {{Qt::Key_End, {}}, {Qt::Key_Return, {}}}, {}, "KOWALSKI"},
    };
    for (const Case& c : cases) {
        auto* edit = openAs<TAFI2VCLPrecisionEdit>(QStringLiteral("11"));
        ASSERT_TRUE(edit) << c.name;
        for (const auto& [key, mods] : c.keys)
            press(edit, key, mods);
        type(edit, c.typed);
        EXPECT_EQ(edit->Text(), c.expected) << c.name;
        EXPECT_EQ(edit->LineCount(), 1) << c.name;
        press(edit, Qt::Key_Escape);
        QApplication::processEvents();
    }
}

// A box's line limit decides Enter: the definition's one-line boxes carry 1,
// a limit of 0 takes line breaks without end.
TEST_F(PageEditors, EnterAddsLinesUpToTheBoxLimitAndWithoutEndForNone)
{
    afi2::TAFI2FormulDesign* design = page1->PageDefinition()->Design;
    const afi2::TAFI2FieldDefinition* field = FieldDefinitionOf(design, QStringLiteral("11"));
    ASSERT_TRUE(field);
    auto* memo = dynamic_cast<afi2::TAFI2MemoElement*>(design->GetElementByID(field->GetGraphicElementID(0)));
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->MaxLines, 1) << "as the definition writes a one-line box";
    for (const auto& [limit, lines] : {std::pair{0, 4}, std::pair{2, 2}, std::pair{1, 1}}) {
        SCOPED_TRACE(limit);
        memo->MaxLines = limit;
        auto* edit = openAs<TAFI2VCLPrecisionEdit>(QStringLiteral("11"));
        ASSERT_TRUE(edit);
        press(edit, Qt::Key_End);
        for (int i = 0; i < 3; ++i)
            press(edit, Qt::Key_Return);
        EXPECT_EQ(edit->LineCount(), lines);
        press(edit, Qt::Key_Escape);
        QApplication::processEvents();
    }
    memo->MaxLines = 1;
}

TEST_F(PageEditors, ANumberBoxTakesFormulasInAPlainBox)
{
    auto* edit = openAs<TAFI2VCLFloatEdit>(QStringLiteral("37"));
    ASSERT_TRUE(edit);
    // A sign in front keeps the page-drawn editor.
    press(edit, Qt::Key_A, Qt::ControlModifier);
    type(edit, QStringLiteral("-5"));
    QApplication::processEvents();
    EXPECT_FALSE(edit->StdEdit());
    // A letter moves the whole text into the plain box.
    type(edit, QStringLiteral("x"));
    QApplication::processEvents();
    ASSERT_TRUE(edit->StdEdit());
    ASSERT_TRUE(edit->PlainEdit());
    EXPECT_EQ(edit->PlainEdit()->text(), QStringLiteral("-5x"));
    press(edit->PlainEdit(), Qt::Key_Escape);
    QApplication::processEvents();

    // "=" opens the plain box without itself.
    edit = openAs<TAFI2VCLFloatEdit>(QStringLiteral("37"));
    ASSERT_TRUE(edit);
    press(edit, Qt::Key_A, Qt::ControlModifier);
    type(edit, QStringLiteral("="));
    ASSERT_TRUE(edit->StdEdit());
    EXPECT_FALSE(edit->PlainEdit()->text().contains(u'='));
    const QRect box = page1->FieldRect(QStringLiteral("37"));
    const QImage sheetBefore = render(*page1).copy(box);
    edit->PlainEdit()->setText(QStringLiteral("3 000,5"));
    EXPECT_TRUE(editor.CloseEdit());
    EXPECT_EQ(value("37"), QStringLiteral("3 000,50"));
    EXPECT_NE(render(*page1).copy(box), sheetBefore);
}

TEST_F(PageEditors, ASquareTogglesOnAClickAndOnAKey)
{
    const QString square = firstSquare();
    ASSERT_FALSE(square.isEmpty());
    afi2::TAFI2FieldDefinition* def = nullptr;
    const afi2::TAFI2DataFieldsDefinitions* fields = page1->PageDefinition()->Design->FieldsDefinitions();
    for (int i = 0; i < fields->Count(); ++i)
        if (fields->GetFieldDefinition(i)->Symbol() == square)
            def = fields->GetFieldDefinition(i);
    afi2::TAFI2FieldDefinition* main = def->MainField();
    ASSERT_TRUE(main);
    const int sub = main->IndexOfSubField(def->ID()) + 1;
    afi2::TAFI2CustomFieldData* bits = doc->FieldDataList().ItemBySymbol(main->Symbol());
    ASSERT_TRUE(bits);
    auto checked = [&] { return bits->GetValue(sub).toString() == u"1"; };
    const bool before = checked();
    const QImage sheetBefore = render(*page1);
    // The host sends the group's marks as shown; the set's filing mode ticks
    // a square other than the first.
    const QString marksBefore = bits->GetValueVisible(0);
    ASSERT_TRUE(marksBefore.indexOf(u'1', sub) >= sub) << marksBefore.toStdString();
    // Opened by the mouse, the square toggles at once and is written, and
    // the other squares keep their marks.
    auto* box = openAs<TAFI2VCLCheckBoxEdit>(square);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->States(), QStringList({QStringLiteral("1"), QString()}));
    EXPECT_NE(checked(), before);
    EXPECT_EQ(bits->GetValue(0).toString().mid(sub), marksBefore.mid(sub));
    EXPECT_NE(render(*page1), sheetBefore);
    // The group's squares are painted again, not the whole page.
    const QRegion repainted = editor.ModifiedRegion();
    EXPECT_TRUE(repainted.contains(page1->FieldRect(square).translated(page1->Bounds.topLeft()).center()));
    EXPECT_LT(repainted.boundingRect().height(), page1->Bounds.height() / 4);
    // Any key but the navigation keys toggles it back.
    press(box, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(checked(), before);
    EXPECT_EQ(render(*page1), sheetBefore);
    press(box, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(editor.Editor(), nullptr);
}

TEST_F(PageEditors, TheCaretGoesWhereTheTextIsDrawn)
{
    // A surname drawn in one line, a PESEL one digit a cell.
    for (const char* box : {"11", "1"}) {
        auto* edit = openAs<TAFI2VCLPrecisionEdit>(QString::fromLatin1(box));
        ASSERT_TRUE(edit) << box;
        const int length = int(edit->Text().size());
        // Beyond the text: clamped, the caret after the last character.
        edit->SetSelStart(100);
        EXPECT_EQ(edit->SelStart(), length) << box;
        EXPECT_GT(edit->CalcPointFromTextPosition(length).x(), edit->CalcPointFromTextPosition(length - 1).x()) << box;
        // A click counts the characters whose middle lies left of it.
        for (int k : {0, 3, length - 1}) {
            const QPoint a = edit->CalcPointFromTextPosition(k), b = edit->CalcPointFromTextPosition(k + 1);
            const int w = b.x() - a.x();
            ASSERT_GT(w, 2) << box << " " << k;
            EXPECT_EQ(edit->CalcTextPositionFromPoint(a + QPoint(w / 4, 2)), k) << box << " " << k;
            EXPECT_EQ(edit->CalcTextPositionFromPoint(a + QPoint(3 * w / 4 + 1, 2)), k + 1) << box << " " << k;
        }
    }
    // The cells are the page's own: the third digit sits in the third box.
    auto* pesel = openAs<TAFI2VCLPrecisionEdit>(QStringLiteral("1"));
    ASSERT_TRUE(pesel);
    const QRect cells = page1->FieldRect(QStringLiteral("1")).translated(page1->Bounds.topLeft() - pesel->pos());
    EXPECT_NEAR(pesel->CalcPointFromTextPosition(2).x(), cells.left() + 2 * cells.width() / 11, 3);
}

TEST_F(PageEditors, ADateBoxTakesTheTypedDate)
{
    auto* edit = openAs<TAFI2VCLPrecisionEdit>(QStringLiteral("13"));
    ASSERT_TRUE(edit);
    EXPECT_FALSE(dynamic_cast<TAFI2VCLFloatEdit*>(edit));
    const QRect box = page1->FieldRect(QStringLiteral("13"));
    const QImage sheetBefore = render(*page1).copy(box);
    press(edit, Qt::Key_A, Qt::ControlModifier);
    type(edit, QStringLiteral("01-02-1980"));
    press(edit, Qt::Key_Tab);
    EXPECT_EQ(value("13"), QStringLiteral("01-02-1980"));
    EXPECT_NE(render(*page1).copy(box), sheetBefore);
}

TEST_F(PageEditors, ADoubleClickSelectsTheWordAroundTheCaret)
{
    struct Case {
        int caret;
        QString selected;
    };
    for (const Case& c : {Case{1, "JAN"}, Case{6, "KOWALSKI"}, Case{0, "JAN"}}) {
        auto* edit = openAs<TAFI2VCLPrecisionEdit>(QStringLiteral("11"));
        ASSERT_TRUE(edit);
        edit->SetText(QStringLiteral("JAN-KOWALSKI"));
        edit->SetSelStart(c.caret);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), edit->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &dbl);
        EXPECT_EQ(edit->SelText(), c.selected) << c.caret;
        editor.CancelEdit();
    }
}
