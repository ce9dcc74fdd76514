/*
 * Puts a working document window under each editing test and sends it real mouse and key events.
 * SetUp loads and calculates the documents, then builds the views and registers each with the
 * editing object, which returns the manager that the tests question. Clicks are aimed at a box
 * through its page panel, while keys go to whatever widget has the focus, so a box has to be
 * opened before typing into it. The input helpers drain the event queue before returning, so a
 * test can check the result at once.
 */
#pragma once
// A document window for the editing tests: a real PIT-37 set (with a PIT/O
// attached when asked), one page view per document, the error panel and
// the window's editing handlers, shown offscreen and active.
#include "support/documentwindowtest.h"

#include "foundation/platform/scriptedprompts.h"
#include "pageview/formulerrpanel.h"
#include "pageview/formulpanel.h"

#include <QImageWriter>

namespace orv::test {

inline void Screenshot(QWidget* w, const QString& name)
{
    // SHOT_DIR has to be a macro for a string literal, because QStringLiteral accepts nothing
    // else.
    testsupport::SaveScreenshot(w, QStringLiteral(SHOT_DIR), name);
}
using testsupport::WaitFor;

// Keys to the focused control, as the user types them.
inline void TypeKeys(const QString& text) {
    // Needs a widget that has the focus at the time of the call.
    QTest::keyClicks(QApplication::focusWidget(), text);
    QApplication::processEvents();
}
inline void PressKey(int k) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
    QApplication::processEvents();
}
// Types over a box of the manager's document, commits with Enter and ends
// the editing.
inline void EnterIntoBox(TFormulEditManager* m, int number, const QString& text) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(m);
    m->EditToField(QString::number(number), QString());
    ASSERT_TRUE(m->Editor()) << number;
    // Selecting everything makes the typed text replace the old content instead of being added to
    // it.
    m->Editor()->Memo()->selectAll();
    TypeKeys(text);
    PressKey(Qt::Key_Return);
    // Enter may leave the editor open on a box, so the editing is ended explicitly.
    m->StopEdit();
    QApplication::processEvents();
}

struct EditingWindow : testsupport::DocumentWindowTest {
    TFormulData* doc = nullptr;
    // This pointer, its view and its manager stay null unless withPitO is set.
    TFormulData* pito = nullptr;
    TFormulScrollBox* view = nullptr;
    TFormulScrollBox* pitoView = nullptr;
    TFormulErrPanel* errors = nullptr;
    TFormulEditManager* manager = nullptr;
    TFormulEditManager* pitoManager = nullptr;
    // Read in SetUp, so it must be set before that, in a constructor.
    bool withPitO = false;

    void SetUp() override {
        DocumentWindowTest::SetUp();
        doc = set->LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
        ASSERT_TRUE(doc);
        if (withPitO) {
            pito = set->LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
            ASSERT_TRUE(pito);
            // Attached before the calculation below, so the set is calculated with the link in
            // place.
            set->ConnectSubDataToMainData(pito, QStringLiteral("PITO_Z1"), doc);
        }
        set->CalcAll({}, false);
        QVBoxLayout* layout = MakeWindow({900, 700});
        view = new TFormulScrollBox(window.get());
        layout->addWidget(view, 3);
        if (pito) {
            pitoView = new TFormulScrollBox(window.get());
            layout->addWidget(pitoView, 2);
        }
        errors = new TFormulErrPanel(window.get());
        layout->addWidget(errors, 1);
        view->SetScale(100);
        view->SetFormulData(doc);
        errors->SetFormulData(doc);
        editing->SetErrorPanel(errors);
        manager = editing->AddView(doc, view);
        if (pito) {
            pitoView->SetScale(100);
            pitoView->SetFormulData(pito);
            pitoManager = editing->AddView(pito, pitoView);
        }
        ShowWindow();
        view->setFocus();
        QApplication::processEvents();
    }

    TFormulField* box(int n) const { return doc->FieldList.FieldByNumber(n); }
    TFormulField* box(const QString& s, const QString& sub) const {
        return doc->FieldList.FieldBySymbol(s, sub, true);
    }
    // Null while no box is being edited.
    TFormulEditor* editor() const { return manager->Editor(); }
    QWidget* focus() const { return QApplication::focusWidget(); }

    // Clicks the middle of the box on its page.
    void click(TFormulField* f, TFormulScrollBox* v = nullptr) {
        v = v ? v : view;
        TFormulPanel* p = v->PanelByPage(f->PageNum());
        ASSERT_TRUE(p);
        // The page is built first, as the next step looks up the place of an element on it.
        p->CreatePage();
        QRect r;
        ASSERT_TRUE(p->GetElementRect(f->Source(), r));
        // The rectangle is relative to the panel, so it is moved by the panel's position before
        // the comparison. With the panel at y = -500, a centre at 450 lands on -50, outside the
        // viewport, and the view scrolls; a visible box is clicked without scrolling.
        if (!v->viewport()->rect().contains(r.translated(p->pos()).center()))
            v->ShowPanelPos(p, r.center(), 0);
        QTest::mouseClick(p, Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
    void key(int k, Qt::KeyboardModifiers m = {}) {
        // Looked up for each key, because a key such as Tab can move the focus to another widget.
        QWidget* w = focus();
        ASSERT_TRUE(w);
        QTest::keyClick(w, Qt::Key(k), m);
        QApplication::processEvents();
    }
    void type(const QString& text) {
        QWidget* w = focus();
        ASSERT_TRUE(w);
        QTest::keyClicks(w, text);
        QApplication::processEvents();
    }
};

struct EditingWindowWithPitO : EditingWindow {
    // The constructor runs before SetUp, which is where the flag is used.
    EditingWindowWithPitO() { withPitO = true; }
};

} // namespace orv::test
