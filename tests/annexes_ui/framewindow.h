#pragma once
// A document window for the annexes' frames: a real set of returns and
// annexes, one page view and edit manager per document, the window's
// editing handlers and the annexes' frames registered, shown offscreen.
#include "support/documentwindowtest.h"

#include "annexes_ui/annexfieldframes.h"

#include <QHash>
#include <QLineEdit>

namespace orv::test {

inline void Screenshot(QWidget* w, const QString& name)
{
    testsupport::SaveScreenshot(w, QStringLiteral(SCREENS_DIR), name);
}
using testsupport::WaitFor;

struct FrameWindow : testsupport::DocumentWindowTest {
    QHash<QString, TFormulData*> docs;
    QHash<TFormulData*, TFormulEditManager*> managers;

    void SetUp() override {
        DocumentWindowTest::SetUp();
        RegisterAnnexFieldFrames();
    }

    TFormulData* Return(const QString& name, const QString& symbol) {
        TFormulData* d = set->LoadProject(symbol + QStringLiteral(".AFDef"), nullptr, !docs.isEmpty(), false, false);
        EXPECT_TRUE(d) << symbol.toStdString();
        docs.insert(name, d);
        return d;
    }
    TFormulData* Annex(const QString& alias, const QString& symbol, const QString& main) {
        TFormulData* d = set->LoadProject(symbol + QStringLiteral(".AFDef"), nullptr, true, false, false);
        EXPECT_TRUE(d) << symbol.toStdString();
        if (d)
            set->ConnectSubDataToMainData(d, alias, docs.value(main));
        docs.insert(alias, d);
        return d;
    }
    // The couple's returns see each other.
    void Link(const QString& a, const QString& b) {
        docs.value(a)->AddLinkedData(docs.value(b));
        docs.value(b)->AddLinkedData(docs.value(a));
    }
    TFormulField* Box(const QString& doc, int n) const { return docs.value(doc)->FieldList.FieldByNumber(n); }
    void Type(const QString& doc, int n, const QString& text) {
        TFormulField* f = docs.value(doc)->GetField(QString::number(n), QString(), true, nullptr);
        ASSERT_TRUE(f);
        f->SetValue(text); // "01": mark 1 of a check box
    }

    // Calculates the set and shows a page view of every document.
    void Show() {
        set->CalcAll({}, false);
        QVBoxLayout* layout = MakeWindow({1000, 800});
        for (TFormulData* d : docs) {
            auto* view = new TFormulScrollBox(window.get());
            layout->addWidget(view);
            view->SetScale(100);
            view->SetFormulData(d);
            managers.insert(d, editing->AddView(d, view));
        }
        ShowWindow();
    }

    // The frame the editor opened over the box, or null.
    template <class T>
    T* Open(const QString& doc, int n) {
        TFormulEditManager* m = managers.value(docs.value(doc));
        if (!m)
            return nullptr;
        m->EditToField(QString::number(n), QString());
        QApplication::processEvents();
        return m->Editor() ? qobject_cast<T*>(m->Editor()->Control()) : nullptr;
    }
    TFormulEditManager* Manager(const QString& doc) const { return managers.value(docs.value(doc)); }
    // Saves and closes as Escape does.
    bool Close(const QString& doc) {
        TFormulEditManager* m = Manager(doc);
        const bool r = m && m->StopEdit();
        QApplication::processEvents();
        return r;
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    static void key(int k, Qt::KeyboardModifiers mods = {}) {
        QWidget* w = focus();
        ASSERT_TRUE(w);
        QTest::keyClick(w, Qt::Key(k), mods);
        QApplication::processEvents();
    }
    // Types over what the edit shows.
    static void type(QLineEdit* w, const QString& text) {
        ASSERT_TRUE(w);
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
        QApplication::processEvents();
    }
};

} // namespace orv::test
