// From a committed key in an amount box of a joint PIT-37 set to the
// repainted page, beside the bare recalculation of the same change in the
// same run. "ratio" = commit-to-repaint time / recalculation time;
// "commit_ms" should stay under one frame (16 ms).
#include "annexes/annexmodules.h"
#include "docwindow/formulwindow.h"
#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "docwindow_ui/window/formulwindowediting.h"
#include "pageview/formulscrollbox.h"
#include "returns/returnmodules.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "benchutil.h"

#include <chrono>

namespace {

// QApplication keeps references to argc and argv, so these are static like the application itself.
// The platform variable must be set before the constructor, which reads it.
QApplication& app() {
    static int argc = 1;
    static char name[] = "editing_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}

using benchutil::seconds;

// Each turn times two things: committing an edit up to the finished repaint, then a bare
// recalculation after a change to the same box. Only the first is reported as the benchmark's
// time.
void BM_CommitToRepaintAgainstRecalculation(benchmark::State& state) {
    app();
    QTemporaryDir tmp;
    orv::FormulWindowSettings().DefinitionDir = tmp.path();
    orv::RegisterReturnModules();
    orv::RegisterAnnexModules();
    orv::TFrame_FormulWindow set;
    orv::TFormulData* doc = set.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    if (!doc) {
        state.SkipWithError("no PIT-37 definition");
        return;
    }
    // Joint filing, both spouses with employment income.
    doc->SetFieldValue(QStringLiteral("6"), QStringLiteral("2"), true);
    doc->SetFieldValue(QStringLiteral("37"), QString(), QStringLiteral("52000,00"));
    doc->SetFieldValue(QStringLiteral("68"), QString(), QStringLiteral("31000,00"));
    // Brings the set to a calculated state, so the first timed edit doesn't pay for the initial
    // calculation.
    set.CalcAll({}, false);
    QWidget window;
    window.resize(900, 700);
    auto* view = new orv::TFormulScrollBox(&window);
    view->resize(900, 700);
    view->SetScale(100);
    view->SetFormulData(doc);
    // Declared after the set and the window, so it is destroyed first, while the document and the
    // view it was given still exist.
    orv::TFormulWindowEditing editing(set);
    orv::TFormulEditManager* manager = editing.AddView(doc, view);
    window.show();
    QApplication::setActiveWindow(&window);
    view->setFocus();
    // Handles the pending show and focus events now, so they don't fall into the first timed turn.
    QApplication::processEvents();
    orv::TFormulField* box = doc->FieldList.FieldByNumber(37);
    manager->EditToField(QStringLiteral("37"), QString());
    double commit = 0, recalc = 0;
    int n = 0;
    for (auto _ : state) {
        ++n;
        // Fetched anew each turn, so the loop doesn't rely on one editor object outliving
        // EnterEdit.
        orv::TFormulEditor* e = manager->Editor();
        e->Memo()->setPlainText(QStringLiteral("52000+%1").arg(n % 500));
        // setPlainText clears the modified flag, so it is set by hand to make the text count as
        // typed.
        e->Memo()->document()->setModified(true);
        auto t0 = std::chrono::steady_clock::now();
        manager->EnterEdit();
        // repaint() paints before it returns, whereas update() would only queue the work and leave
        // it out of the timing.
        view->viewport()->repaint();
        const double a = seconds(t0);

        // The shift by 250 keeps this amount different from the typed one: in turn 3 the editor
        // commits 52000+3 and this line sets 52253. The next edit is therefore a real change too.
        box->SetValue(QStringLiteral("%1,00").arg(52000 + (n + 250) % 500));
        t0 = std::chrono::steady_clock::now();
        set.RecalculateAfterChange(doc, box);
        const double b = seconds(t0);
        commit += a;
        recalc += b;
        state.SetIterationTime(a);
    }
    const double it = double(state.iterations());
    state.counters["commit_ms"] = commit * 1000.0 / it;
    state.counters["recalc_ms"] = recalc * 1000.0 / it;
    state.counters["ratio"] = recalc > 0 ? commit / recalc : 0;
}
BENCHMARK(BM_CommitToRepaintAgainstRecalculation)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
