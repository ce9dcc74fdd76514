// Field-position corrections: the editor moves a box by the tenths typed
// and stores only on "Zapamiętaj"; the printer frame offers the sets of the
// chosen form, makes, copies, renames and deletes the user's own through the
// host, and a chosen set moves the value on the printed sheet and in the
// PDF while the data layer prints alone.
#include "../printmodule/fakeprinter.h"
#include "../printmodule/pdfpage.h"
#include "printsetfixture.h"

#include "formmodel/layout/sourceelement.h"
#include "foundation/settings/apliparams.h"
#include "printmodule/document/printdocument.h"

#include "printdef/model/fieldcorrect.h"
#include "printdef/model/formuls.h"
#include "printmodule_ui/fieldscorrecteditor.h"
#include "printmodule_ui/framecorrections.h"
#include "printmodule_ui/printwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTimer>

using namespace orv;
using namespace orv::print;

namespace {

// Opens a box of the editor's document through the field list.
bool pick(TAFI2VCLCustomFieldsCorrectFrame& frame, const QString& symbol)
{
    const int i = frame.cb_FieldCaption->findData(symbol);
    if (i < 0)
        return false;
    emit frame.cb_FieldCaption->activated(i);
    return frame.FieldsCorrectPositionEditor->EditField() == symbol;
}

// Where the ink of a sheet went between two prints: the mean column of
// what appeared minus that of what went.
double inkShift(const QImage& before, const QImage& after)
{
    double gone = 0, came = 0;
    int nGone = 0, nCame = 0;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x) {
            const bool a = qGray(before.pixel(x, y)) < 128, b = qGray(after.pixel(x, y)) < 128;
            if (a && !b)
                gone += x, ++nGone;
            else if (b && !a)
                came += x, ++nCame;
        }
    return nGone && nCame ? came / nCame - gone / nGone : 0;
}

struct Corrections : PrintWindowTest {
    QHash<QString, QByteArray> store;
    std::shared_ptr<TPrintWindow> window;

    void SetUp() override
    {
        PrintWindowTest::SetUp();
        window = set->NewPrintWindow();
        window->Frame().OnDataTransfer = MemoryStore(store);
    }
    void TearDown() override
    {
        TFrameFieldsCorrects::ExecCorrectionForm = nullptr;
        window.reset();
        if (afi2::GlobalFieldsCorrectListExists())
            afi2::GlobalFieldsCorrectList().Clear();
        PrintWindowTest::TearDown();
    }
    TPrinterFrameState& state() { return window->Frame(); }
    afi2::TAFI2FormulData* pit37Doc() { return set->Formuls().FormulData(0); }
    // Where the host keeps the user's sets of the PIT-37.
    QString storeKey()
    {
        const afi2::TAFI2FormulDefinition* def = pit37Doc()->FormulDefinition();
        return TUserFieldsCorrects::DataID(def->Symbol(), def->Version());
    }
    // The first sheet as printed now.
    QImage printed()
    {
        auto fake = std::make_shared<test::FakePrinter>();
        state().SetPrinter(fake);
        EXPECT_TRUE(state().Print()) << prompts.texts.join(u'\n').toStdString();
        return fake->Sheets.empty() ? QImage() : fake->Sheets.front();
    }
    // The editor's answer: box 11 moved by `tenthsRight`, named, stored.
    void editorMoves(int tenthsRight, const QString& name = {})
    {
        TFrameFieldsCorrects::ExecCorrectionForm = [tenthsRight, name](TFieldsCorrectPositionForm& form) {
            TAFI2VCLCustomFieldsCorrectFrame& f = form.FieldsCorrectFrame();
            if (!name.isEmpty()) {
                f.e_CorrectName->setText(name);
                emit f.e_CorrectName->textEdited(name);
            }
            if (tenthsRight != 0) {
                EXPECT_TRUE(pick(f, QStringLiteral("11")));
                f.e_LeftPosition->setValue(f.e_LeftPosition->value() + tenthsRight);
            }
            f.b_ok->click();
            return int(form.result());
        };
    }
    QStringList listed(TPrinterFrame& frame)
    {
        QStringList out;
        for (int i = 0; i < frame.Corrections().cb_CorrectFieldList->count(); ++i)
            out << frame.Corrections().cb_CorrectFieldList->itemText(i);
        return out;
    }
};

} // namespace

TEST_F(Corrections, TheEditorMovesABoxOnACopyAndStoresOnlyOnRemember)
{
    afi2::TAFI2FormulData* doc = pit37Doc();
    auto* target = new afi2::TAFI2FieldsCorrect;
    target->Design = doc->FormulDesign();
    target->Title = QStringLiteral("Moja");
    target->_AddRef();
    int saved = 0;
    // What the print set's first page holds before the editor opens.
    afi2::TAFI2PageDefinition* printed = doc->FormulDefinition()->PageDefByID(doc->FormulDefinition()->DefaultPages(0).ID);
    ASSERT_TRUE(printed);
    const size_t elements = printed->Elements.size();
    {
        TFieldsCorrectPositionForm form;
        TAFI2VCLCustomFieldsCorrectFrame& f = form.FieldsCorrectFrame();
        f.SetDocument(&set->Formuls(), doc->ID());
        // The editor works on a copy of the document, with its values.
        ASSERT_TRUE(f.Formuls());
        EXPECT_NE(f.Formuls(), &set->Formuls());
        afi2::TAFI2FormulData* copy = f.Formuls()->FormulDataByID(doc->ID());
        ASSERT_TRUE(copy);
        EXPECT_NE(copy->FormulDesign(), doc->FormulDesign());
        EXPECT_EQ(copy->FieldDataList().ItemBySymbol(QStringLiteral("11"))->GetValueVisible(0), QStringLiteral("KOWALSKI"));
        f.SetFieldsCorrect(target);
        f.OnSaveCorrect = [&] { ++saved; };
        f.Init();
        form.show();
        QApplication::processEvents();
        EXPECT_TRUE(f.l_FormulName->text().startsWith(QStringLiteral("Korekta pól formularza:\n")));
        EXPECT_EQ(f.e_CorrectName->text(), QStringLiteral("Moja"));
        EXPECT_FALSE(f.e_LeftPosition->isEnabled());

        // Picked, not moved: green, the page's own place in the boxes.
        ASSERT_TRUE(pick(f, QStringLiteral("11")));
        TAFI2VCLFieldsCorrectPositionEditor* e = f.FieldsCorrectPositionEditor;
        const QRect own = e->OriginalRect();
        EXPECT_EQ(e->MarkerColor(), QColor(0, 255, 0));
        EXPECT_EQ(f.e_LeftPosition->value(), own.left() / 10);
        EXPECT_EQ(f.e_Width->value(), (own.right() - own.left()) / 10 + 1);
        EXPECT_FALSE(f.Modified);

        // Five tenths to the right: a correction, blue, drawn half a second later.
        f.e_LeftPosition->setValue(f.e_LeftPosition->value() + 5);
        afi2::TAFI2CustomFieldCorrect* c = e->GetFieldCorrect(false);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->RectNew.left(), (own.left() / 10 + 5) * 10);
        EXPECT_EQ(c->RectNew.right(), (own.left() / 10 + 5 + f.e_Width->value() - 1) * 10);
        EXPECT_EQ(e->MarkerColor(), QColor(0, 255, 255));
        EXPECT_TRUE(f.Timer1->isActive());
        EXPECT_TRUE(f.Modified);
        // Only the copy changed so far.
        EXPECT_EQ(target->Count(), 0);
        QDir().mkpath(QStringLiteral(SHOT_DIR));
        ASSERT_TRUE(form.grab().toImage().save(QStringLiteral(SHOT_DIR "/field_correction.png")));

        // Back to the page's own place, and again on a box without correction: nothing.
        f.b_Restore->click();
        EXPECT_EQ(e->GetFieldCorrect(false), nullptr);
        EXPECT_EQ(e->MarkerColor(), QColor(0, 255, 0));
        f.b_Restore->click();
        EXPECT_EQ(e->FieldsCorrect()->Count(), 0);

        // Closing with changes asks; "No" keeps the window.
        f.e_TopPosition->setValue(f.e_TopPosition->value() + 10);
        prompts.texts.clear();
        form.reject();
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(prompts.texts.size(), 1);
        EXPECT_EQ(prompts.texts.front(), QStringLiteral("Czy anulować naniesione zmiany?"));

        // A click on another box of the page picks that one.
        TAFI2PagePanel* page = e->EditPanel();
        const QRect other = page->FieldRect(QStringLiteral("12"));
        ASSERT_TRUE(e->OpenEdit(other.center() + page->Bounds.topLeft()));
        EXPECT_EQ(e->EditField(), QStringLiteral("12"));
        EXPECT_EQ(f.cb_FieldCaption->currentData().toString(), QStringLiteral("12"));

        f.b_ok->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(saved, 1);
        ASSERT_EQ(target->Count(), 1);
        EXPECT_EQ(target->GetFieldCorrect(0)->FieldSymbol, QStringLiteral("11"));
        EXPECT_EQ(target->GetFieldCorrect(0)->RectNew.top(), (own.top() / 10 + 10) * 10);
    }
    // The editor's hit areas went into its copy: the print set's page is as it was.
    EXPECT_EQ(printed->Elements.size(), elements);
    afi2::ReleaseAFI2Object(target, true);
}

TEST(CorrectionFieldList, ShowsTheDisplaySymbolAndTheSymbolWhereTheyDiffer)
{
    struct Case {
        const char *display, *symbol, *listed;
    };
    for (const Case& c : {Case{"P_10", "P_10", "P_10"}, Case{"10", "P_10", "10 (P_10)"}, Case{"10", "P10", "10"},
                          Case{"", "P_10", "P_10"}})
        EXPECT_EQ(TAFI2VCLCustomFieldsCorrectFrame::FieldCaption(QString::fromLatin1(c.display),
                                                                 QString::fromLatin1(c.symbol)),
                  QString::fromLatin1(c.listed))
            << c.display << " " << c.symbol;
}

TEST_F(Corrections, AStoredCorrectionMovesTheBoxOnTheSheetAndComesBackInTheNextFrame)
{
    state().SetFormulDataIndex(0);
    state().VisibleLayersSymbols = QStringLiteral("\"dt\"");
    const QImage plain = printed();
    ASSERT_FALSE(plain.isNull());
    QString id;
    {
        TPrinterFrame frame(state());
        // Three centimetres to the right.
        editorMoves(300);
        frame.Corrections().NewCorrect(false);
        id = frame.Corrections().CorrectionID(0);
        ASSERT_FALSE(id.isEmpty());
        EXPECT_TRUE(listed(frame).contains(QStringLiteral("PIT-37 - korekta użytkownika.")))
            << listed(frame).join(u'|').toStdString();
        EXPECT_FALSE(store.value(storeKey()).isEmpty());
        // About 59 pixels at the fake printer's 50 dpi, less the sheet's fitting.
        EXPECT_GT(inkShift(plain, printed()), 40);
        // The whole page prints as the form is: no correction then.
        state().VisibleLayersSymbols = QStringLiteral("\"bg\",\"dt\"");
        const QImage full = printed();
        state().VisibleLayersSymbols = QStringLiteral("\"dt\"");
        frame.Corrections().ChooseEntry(frame.Corrections().cb_CorrectFieldList->findData(QString()));
        state().VisibleLayersSymbols = QStringLiteral("\"bg\",\"dt\"");
        EXPECT_EQ(printed(), full);
        state().VisibleLayersSymbols = QStringLiteral("\"dt\"");
        EXPECT_EQ(inkShift(plain, printed()), 0);
    }
    // The frame went, and its sets with it; the next one loads them again.
    EXPECT_EQ(afi2::GlobalFieldsCorrectList().Count(), 0);
    TPrinterFrame again(state());
    ASSERT_TRUE(afi2::GlobalFieldsCorrectList().FieldsCorrectByID(id));
    const int entry = again.Corrections().cb_CorrectFieldList->findData(id);
    ASSERT_GE(entry, 0);
    again.Corrections().ChooseEntry(entry);
    EXPECT_GT(inkShift(plain, printed()), 40);
}

TEST_F(Corrections, TheMenuMakesCopiesRenamesAndDeletesUserSets)
{
    state().SetFormulDataIndex(0);
    TPrinterFrame frame(state());
    TFrameFieldsCorrects& c = frame.Corrections();
    const QString title = QStringLiteral("PIT-37 - korekta użytkownika.");
    // Nothing yet: only a new set can be made.
    c.UpdateMenuState();
    EXPECT_TRUE(c.a_NewCorrect->isEnabled());
    EXPECT_FALSE(c.a_NewCorrectFromChosen->isEnabled());
    EXPECT_FALSE(c.a_EditCorrect->isEnabled());
    EXPECT_FALSE(c.a_DeleteCorrect->isEnabled());
    EXPECT_EQ(listed(frame), QStringList({QStringLiteral("Dla wybranego formularza brak dostępnych korekt pól.")}));

    editorMoves(100);
    c.NewCorrect(false);
    EXPECT_EQ(listed(frame), QStringList({title, QStringLiteral(" - Bez korekty rozmieszczenia pól formularza - ")}));
    c.UpdateMenuState();
    EXPECT_TRUE(c.a_EditCorrect->isEnabled());
    EXPECT_TRUE(c.a_NewCorrectFromChosen->isEnabled());

    // A copy of the chosen set takes its corrections and the next free title.
    editorMoves(0);
    c.NewCorrect(true);
    const QString copyTitle = QStringLiteral("PIT-37 - korekta użytkownika (2).");
    ASSERT_TRUE(listed(frame).contains(copyTitle));
    afi2::TAFI2CustomFieldsCorrect* copy = c.Users().LoadedByID(c.CorrectionID(0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Title, copyTitle);
    EXPECT_EQ(copy->Count(), 1);

    // Renamed in the editor.
    editorMoves(0, QStringLiteral("Formularz z drukarni"));
    c.EditCorrect();
    EXPECT_EQ(copy->Title, QStringLiteral("Formularz z drukarni"));
    EXPECT_TRUE(listed(frame).contains(QStringLiteral("Formularz z drukarni")));

    // A cancelled new set leaves nothing behind.
    TFrameFieldsCorrects::ExecCorrectionForm = [](TFieldsCorrectPositionForm& form) {
        form.reject();
        return int(form.result());
    };
    c.NewCorrect(false);
    EXPECT_EQ(afi2::GlobalFieldsCorrectList().Count(), 2);

    // Deleted from the menu: the chosen one loses its choice; the last one stores an empty text.
    QMenu deletion;
    c.FillDeleteMenu(deletion);
    ASSERT_EQ(deletion.actions().size(), 2);
    EXPECT_TRUE(deletion.actions().at(1)->isChecked());
    deletion.actions().at(1)->trigger();
    EXPECT_TRUE(c.CorrectionID(0).isEmpty());
    c.FillDeleteMenu(deletion);
    ASSERT_EQ(deletion.actions().size(), 1);
    deletion.actions().at(0)->trigger();
    EXPECT_EQ(afi2::GlobalFieldsCorrectList().Count(), 0);
    ASSERT_TRUE(store.contains(storeKey()));
    EXPECT_TRUE(store.value(storeKey()).isEmpty());
    c.FillDeleteMenu(deletion);
    ASSERT_EQ(deletion.actions().size(), 1);
    EXPECT_EQ(deletion.actions().at(0)->text(), QStringLiteral("- Brak korekt do usunięcia -"));
}

TEST_F(Corrections, OnAllDocumentsOfDifferentFormsAFormMustBePickedFirst)
{
    state().SetFormulDataIndex(-1);
    TPrinterFrame frame(state());
    TFrameFieldsCorrects& c = frame.Corrections();
    EXPECT_EQ(listed(frame), QStringList({QStringLiteral("Zaznaczono \"Wszystkie\" - wskaż formularz do korekty.")}));
    c.UpdateMenuState();
    EXPECT_TRUE(c.a_ChooseDocument->isVisible());
    EXPECT_FALSE(c.a_NewCorrect->isEnabled());
    c.ChooseEntry(0);
    EXPECT_TRUE(c.MialBycWyborKorekty);
    // The form's tab is picked from the menu.
    QMenu documents;
    c.FillDocumentMenu(documents, true);
    ASSERT_EQ(documents.actions().size(), set->Formuls().FormulDataCount());
    documents.actions().at(1)->trigger();
    EXPECT_EQ(state().FormulDataIndex(), 1);
    EXPECT_FALSE(c.MialBycWyborKorekty);
    EXPECT_EQ(listed(frame), QStringList({QStringLiteral("Dla wybranego formularza brak dostępnych korekt pól.")}));
}

TEST_F(Corrections, TheWindowAnswersTheDocumentItShows)
{
    std::shared_ptr<TForm> second = set->FormByID(set->Formuls().FormulData(1)->ID());
    ASSERT_TRUE(second);
    // Chosen before the frame exists: kept until it does.
    auto fresh = set->NewPrintWindow();
    fresh->Set_Selectedform(second);
    EXPECT_EQ(fresh->Frame().FormulDataIndex(), 1);
    EXPECT_EQ(fresh->Get_Selectedform(), second);
    fresh->Frame().SetFormulDataIndex(0);
    ASSERT_TRUE(fresh->Get_Selectedform());
    EXPECT_EQ(fresh->Get_Selectedform()->ID(), set->Formuls().FormulData(0)->ID());
    fresh->Frame().SetFormulDataIndex(-1);
    EXPECT_EQ(fresh->Get_Selectedform(), nullptr);
}

namespace {

// The user's way: the document window's "Twórz PDF" opens the print window;
// there the form's tab is chosen, a new correction made in the editor's
// window, the print window closed and opened again, the stored set chosen,
// the background switched off and the PDF written.
struct CorrectionsByTheUser : PrintWindowTest {
    QTemporaryDir out;
    // Where the document window keeps the print module's settings.
    TApliParams params;

    void SetUp() override
    {
        PrintWindowTest::SetUp();
        // The module is made again by the print command, with the host's settings.
        set.reset();
        ReleaseFormORVMain();
    }
    void TearDown() override
    {
        TPrintWindow::ShowWindow = nullptr;
        TFrameFieldsCorrects::ExecCorrectionForm = nullptr;
        if (afi2::GlobalFieldsCorrectListExists())
            afi2::GlobalFieldsCorrectList().Clear();
        PrintWindowTest::TearDown();
    }
    // Opens the print window of the set the way the document window does;
    // `use` works in it as the user would.
    void openPrintWindow(const std::function<void(TPrintForm&)>& use)
    {
        TPrintWindow::ShowWindow = [&](TPrintWindow& w, bool) {
            TPrintForm form(w);
            form.show();
            QApplication::processEvents();
            use(form);
            if (form.isVisible())
                form.reject();
            return w.Frame().IsCancel;
        };
        OpenFormORVPrint(joint.frame, pit37, false, true, dpa_CreatePDF, &params);
        TPrintWindow::ShowWindow = nullptr;
    }
    static void chooseTab(TPrinterFrame& frame, const QString& caption)
    {
        for (int t = 0; t < frame.DocumentTabs()->count(); ++t)
            if (frame.DocumentTabs()->tabText(t).startsWith(caption)) {
                frame.DocumentTabs()->setCurrentIndex(t);
                return;
            }
        QStringList tabs;
        for (int t = 0; t < frame.DocumentTabs()->count(); ++t)
            tabs << frame.DocumentTabs()->tabText(t);
        ADD_FAILURE() << "no tab " << caption.toStdString() << " among " << tabs.join(u'|').toStdString();
    }
    static void click(QWidget* w, QPoint at)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
    }
    const TSourceElement& element(const char* box)
    {
        const TFormulField* f = pit37->GetField_(QString::fromLatin1(box), QString());
        EXPECT_TRUE(f && f->Source()) << box;
        return *f->Source();
    }
};

void waitFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TEST_F(CorrectionsByTheUser, ABoxMovedInTheEditorPrintsMovedOnTheDataLayerAfterTheWindowIsOpenedAgain)
{
    // First visit: a new correction moves the surname 5 mm to the right.
    QString title;
    openPrintWindow([&](TPrintForm& form) {
        TPrinterFrame& frame = form.Frame();
        chooseTab(frame, QStringLiteral("Zeznanie"));
        TFrameFieldsCorrects& c = frame.Corrections();
        TFrameFieldsCorrects::ExecCorrectionForm = [&](TFieldsCorrectPositionForm& editor) {
            editor.show();
            QApplication::processEvents();
            waitFor(80);
            TAFI2VCLCustomFieldsCorrectFrame& f = editor.FieldsCorrectFrame();
            TAFI2VCLFieldsCorrectPositionEditor* pages = f.FieldsCorrectPositionEditor;
            // The surname's box clicked on the drawn page.
            const TAFI2PagePanel* page = pages->PagePanels(0);
            click(pages->widget(), page->FieldRect(QStringLiteral("11")).center() + page->Bounds.topLeft());
            EXPECT_EQ(pages->EditField(), QStringLiteral("11"));
            EXPECT_TRUE(f.e_LeftPosition->isEnabled());
            f.e_LeftPosition->setValue(f.e_LeftPosition->value() + 50);
            waitFor(600);
            EXPECT_TRUE(editor.grab().save(QStringLiteral(SHOT_DIR "/field_correction_moved.png")));
            title = f.e_CorrectName->text();
            f.b_ok->click();
            return int(editor.result());
        };
        c.UpdateMenuState();
        ASSERT_TRUE(c.a_NewCorrect->isEnabled());
        c.a_NewCorrect->trigger();
        EXPECT_TRUE(c.cb_CorrectFieldList->currentText() == title) << c.cb_CorrectFieldList->currentText().toStdString();
    });
    EXPECT_EQ(title, QStringLiteral("PIT-37 - korekta użytkownika."));
    // The frame went, and its sets with it: what follows comes from the host.
    EXPECT_FALSE(afi2::GlobalFieldsCorrectListExists() && afi2::GlobalFieldsCorrectList().Count() > 0);

    // Second visit: the set chosen from the list, the data layer alone to PDF.
    const QString pdf = out.filePath(QStringLiteral("dane.pdf"));
    openPrintWindow([&](TPrintForm& form) {
        TPrinterFrame& frame = form.Frame();
        frame.State().OnAskPDFFileName = [&](const QString&) { return pdf; };
        chooseTab(frame, QStringLiteral("Zeznanie"));
        QComboBox* list = frame.Corrections().cb_CorrectFieldList;
        const int entry = list->findText(title);
        ASSERT_GE(entry, 0);
        list->setCurrentIndex(entry);
        emit list->activated(entry);
        auto* layers = form.findChild<QListWidget*>();
        ASSERT_TRUE(layers);
        for (int i = 0; i < layers->count(); ++i)
            if (layers->item(i)->data(Qt::UserRole).toString() != QStringLiteral("dt"))
                layers->item(i)->setCheckState(Qt::Unchecked);
        ASSERT_EQ(LayerSymbols(frame.State().VisibleLayersSymbols), QStringList{QStringLiteral("dt")});
        frame.PrintButton()->click();
    });
    ASSERT_TRUE(QFileInfo::exists(pdf)) << prompts.texts.join(u'\n').toStdString();
    const QList<test::PdfWord> words = test::pdfWords(pdf, 1);
    const auto surname = test::firstWord(words, QStringLiteral("KOWALSKI"));
    const auto name = test::firstWord(words, QStringLiteral("JAN"));
    ASSERT_TRUE(surname && name);
    // In tenths of a millimetre: the corrected box 50 to the right, the other where the form has it.
    const TSourceElement& e11 = element("11");
    const TSourceElement& e12 = element("12");
    EXPECT_NEAR(surname->box.left(), e11.p1().x() + e11.LeftMargin + 50, 5);
    EXPECT_GT(surname->box.top(), e11.p1().y());
    EXPECT_LT(surname->box.bottom(), e11.p2().y() + 5);
    EXPECT_NEAR(name->box.left(), e12.p1().x() + e12.LeftMargin, 5);
}
