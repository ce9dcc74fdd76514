// The PDF of 10 joint returns (each a PIT-37 of a couple with their two
// PIT/O and a PIT/D, typed and calculated through the document window as a
// user fills them) written through the print module, beside writing the
// same number of pages of plain rectangles, lines and texts straight with
// QPdfWriter in the same run. "ratio" = module time / straight time.
#include "annexes/annexmodules.h"
#include "docwindow/editing/typedvalue.h"
#include "docwindow/formulwindow.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "printdef/canvas/canvas.h"
#include "printdef/elements/elements.h"
#include "printdef/model/formuls.h"
#include "printmodule/frame/printerframe.h"
#include "printmodule/host/printhost.h"
#include "printmodule/module/printmodule.h"
#include "returns/returnmodules.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "benchutil.h"
#include "pagecollector.h"

#include <chrono>

namespace {

using namespace orv;
using namespace orv::afi2;

using benchutil::PageCollector;
using benchutil::seconds;

QGuiApplication& app() { return benchutil::OffscreenGuiApp(); }

// The text is a QString, not a literal, because some values are built from the number of the
// return.
struct Typed {
    const char* box;
    QString text;
};

// One couple's joint return, different for each n, as a user types it.
bool fillJointSet(TFrame_FormulWindow& frame, int n, TFormulData*& pit37)
{
    // The caller's pointer is set before any check, so it may be filled even when the function
    // returns false.
    pit37 = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    TFormulData* pito = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
    TFormulData* pitoM = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
    TFormulData* pitd = frame.LoadProject(QStringLiteral("PITD_24.AFDef"), nullptr, true, false, false);
    // All four documents must have loaded before any is linked, since the links below use each
    // pointer unchecked.
    if (!pit37 || !pito || !pitoM || !pitd)
        return false;
    // Both PIT/O come from the same definition, so only the alias given here tells them apart
    // within the set.
    frame.ConnectSubDataToMainData(pito, QStringLiteral("PITO_Z1"), pit37);
    frame.ConnectSubDataToMainData(pitoM, QStringLiteral("PITO_M_Z1"), pit37);
    frame.ConnectSubDataToMainData(pitd, QStringLiteral("PITD"), pit37);
    const QString k = QString::number(n);
    // The values that depend on n make the returns differ: for n = 3, box 19 holds 3, box 41 holds
    // 3130 and box 72 holds 2230.
    const Typed pit37Boxes[] = {
        {"1", QStringLiteral("44051401458")}, {"2", QStringLiteral("02070803628")}, {"6", QStringLiteral("001")},
        {"11", QStringLiteral("KOWALSKI")}, {"12", QStringLiteral("JAN")}, {"13", QStringLiteral("14-05-1944")},
        {"14", QStringLiteral("POLSKA")}, {"15", QStringLiteral("MAZOWIECKIE")}, {"16", QStringLiteral("WARSZAWA")},
        {"17", QStringLiteral("WARSZAWA")}, {"18", QStringLiteral("MARSZAŁKOWSKA")}, {"19", k},
        {"21", QStringLiteral("WARSZAWA")}, {"22", QStringLiteral("00-590")}, {"23", QStringLiteral("WARSZAWA")},
        {"24", QStringLiteral("KOWALSKA")}, {"25", QStringLiteral("ŻANETA")}, {"26", QStringLiteral("08-07-1902")},
        {"37", QStringLiteral("%1432,10").arg(40 + n)}, {"41", QStringLiteral("%1").arg(3100 + 10 * n)},
        {"47", QStringLiteral("2400")}, {"51", QStringLiteral("430")},
        {"68", QStringLiteral("%1000").arg(25 + n)}, {"72", QStringLiteral("%1").arg(2200 + 10 * n)},
    };
    // One box that is absent or refuses its text fails the whole return, so the benchmark stops
    // rather than time a half-filled set.
    for (const Typed& t : pit37Boxes) {
        TFormulField* f = pit37->GetField_(QString::fromLatin1(t.box), QString());
        if (!f || !WriteTypedValue(*f, t.text))
            return false;
    }
    // Unlike the boxes above, a missing box or a refused text is passed over here.
    for (TFormulData* o : {pito, pitoM})
        if (TFormulField* f = o->GetField_(QStringLiteral("11"), QString()))
            WriteTypedValue(*f, QStringLiteral("760"));
    // Calculated once, after all documents are linked and typed, so the results take in the
    // annexes too.
    frame.CalcAll({}, false);
    return true;
}

void BM_SetPdfAgainstPlainPdf(benchmark::State& state)
{
    app();
    // The modules are registered before the first document is loaded and calculated.
    RegisterReturnModules();
    RegisterAnnexModules();
    // Keeps every window, and with it the documents it loaded, until the benchmark ends. Growing
    // the vector moves only the pointers, so the windows stay at their addresses.
    std::vector<std::unique_ptr<TFrame_FormulWindow>> windows;
    auto main = print::GetPrintModuleInterface(nullptr);
    auto set = main->NewSetForms();
    // One transfer serves all ten returns, so they gather in the same set. It holds a plain
    // pointer, and the set itself stays owned by the variable above.
    print::TTransfer transfer;
    transfer.Set = set.get();
    for (int r = 0; r < 10; ++r) {
        windows.push_back(std::make_unique<TFrame_FormulWindow>());
        TFormulData* pit37 = nullptr;
        if (!fillJointSet(*windows.back(), r, pit37)) {
            state.SkipWithError("a return could not be filled");
            return;
        }
        print::TransferSetToPrintModule(*pit37, transfer);
    }
    // Removes itself with everything in it at the end, also on the early returns below.
    QTemporaryDir dir;
    print::TPrinterFrameState frame;
    frame.SetFormuls(&set->Formuls());
    frame.FormulsSeparate = false;
    frame.PDFDir = dir.path();
    // Counted once from the whole set, so that the plain PDF gets as many pages as the module
    // prints.
    const int pages = int(frame.PagesToPrint().size());

    // The plain pages: what PIT-37's first page draws, page after page.
    PageCollector c;
    {
        TAFI2FormulData* d = set->Formuls().FormulData(0);
        TAFI2MetaGraphic meta;
        TAFI2CustomCanvas measure(nullptr, 300, 300);
        TPaintParams params{&meta, &measure, d->ID()};
        // The page is found through the ID of the first page definition, so no fixed page number
        // is assumed.
        RecordPage(*d->FormulDesign()->PageDefByID(d->FormulDesign()->GetPageDefinition(0)->ID()), params);
        meta.AddActiveLayer(QStringLiteral("bg"));
        meta.AddActiveLayer(QStringLiteral("dt"));
        c.SetTransform(ScaleXY(100, 100), 0, QPoint(0, 0));
        meta.SetCanvas(&c);
        meta.Play();
    }
    // The size passed in is ignored: every text is drawn below with one 30 pixel font, so one
    // baseline offset fits them all.
    const QVector<std::pair<QPoint, QString>> texts = c.Baselines([](int) { return 30; });
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(30);
    double module = 0, plain = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!frame.CreatePDF(false)) {
            state.SkipWithError("the PDF was not written");
            return;
        }
        const double a = seconds(t0);
        // Done between the two timed parts, so deleting is charged to neither. QDir matches name
        // filters without regard to case by default, so plain.pdf from the iteration before goes
        // too.
        for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("*.PDF")}))
            QFile::remove(dir.filePath(f));
        t0 = std::chrono::steady_clock::now();
        {
            // The block closes the painter and then the writer before the clock is read, so
            // finishing the file is part of the plain time.
            QPdfWriter w(dir.filePath(QStringLiteral("plain.pdf")));
            // Matches the 300 dpi at which the shapes were collected, so their coordinates fit the
            // page unscaled.
            w.setResolution(300);
            w.setPageSize(QPageSize(QPageSize::A4));
            QPainter p(&w);
            p.setFont(font);
            for (int i = 0; i < pages; ++i) {
                // The writer starts with a page already open, so three pages take two calls.
                if (i > 0)
                    w.newPage();
                p.setPen(Qt::black);
                for (const QRect& r : c.rects)
                    p.drawRect(r);
                for (const QLine& l : c.lines)
                    p.drawLine(l);
                for (const auto& [at, t] : texts)
                    p.drawText(at, t);
            }
        }
        const double b = seconds(t0);
        module += a;
        plain += b;
        state.SetIterationTime(a);
    }
    state.counters["pages"] = pages;
    state.counters["plain_ms"] = plain * 1000.0 / double(state.iterations());
    // Module seconds over plain seconds for the same iterations and page count: 6 s against 2 s
    // gives 3.
    state.counters["ratio"] = plain > 0 ? module / plain : 0;
}
BENCHMARK(BM_SetPdfAgainstPlainPdf)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
