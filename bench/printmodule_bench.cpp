// The PDF of a set of 10 returns (each a PIT-37 with its PIT/O and PIT/D,
// every box filled) written through the print module, beside writing the
// same number of pages of plain rectangles, lines and texts straight with
// QPdfWriter in the same run. "ratio" = module time / straight time.
#include "printdef/canvas/canvas.h"
#include "printdef/elements/elements.h"
#include "printdef/model/formuls.h"
#include "printmodule/frame/printerframe.h"
#include "printmodule/module/printmodule.h"
#include "resources/formdefinition.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "benchutil.h"

#include <chrono>

namespace {

using namespace orv;
using namespace orv::afi2;

using benchutil::seconds;

QGuiApplication& app() { return benchutil::OffscreenGuiApp(); }

// What one page draws, in device pixels at 300 dpi.
struct Collector : TAFI2CustomCanvas {
    Collector() : TAFI2CustomCanvas(nullptr, 300, 300) {}
    QVector<QRect> rects;
    QVector<QLine> lines;
    QVector<std::pair<QPoint, QString>> texts;
    void Rectangle(const TPoints& p) override { rects << WorldTransform().mapRect(QRect(p[0], p[1])); }
    void PolyLine(const TPoints& p) override { lines << WorldTransform().map(QLine(p[0], p[1])); }
    void TextOut(int x, int y, const QString& t, const TIntegerDynArray&) override
    {
        texts.push_back({WorldTransform().map(QPoint(x, y)) + QPoint(0, 30), t});
    }
};

void BM_SetPdfAgainstPlainPdf(benchmark::State& state)
{
    app();
    auto main = std::make_shared<print::TMain>(nullptr);
    const QStringList forms{QStringLiteral("PIT37_20"), QStringLiteral("PITO_20"), QStringLiteral("PITD_24")};
    for (const QString& s : forms)
        main->RegisterFormsDefinitionsFromData(print::PrepareAFI2Text(QString::fromUtf8(EmbeddedPrintDefinition(s))));
    auto set = main->NewSetForms();
    for (int r = 0; r < 10; ++r)
        for (const QString& s : forms) {
            auto form = set->NewForm(s);
            if (!form) {
                state.SkipWithError("a print definition is missing");
                return;
            }
            TAFI2FormulData* d = form->Data();
            for (int i = 0; i < d->FieldDataList().Count(); ++i)
                d->FieldData(i)->SetValueVisible(0, QStringLiteral("12345"));
        }
    QTemporaryDir dir;
    print::TPrinterFrameState frame;
    frame.SetFormuls(&set->Formuls());
    frame.FormulsSeparate = false;
    frame.PDFDir = dir.path();
    const int pages = int(frame.PagesToPrint().size());

    // The plain pages: what PIT-37's first page draws, page after page.
    Collector c;
    {
        TAFI2FormulData* d = set->Formuls().FormulData(0);
        TAFI2MetaGraphic meta;
        TAFI2CustomCanvas measure(nullptr, 300, 300);
        TPaintParams params{&meta, &measure, d->ID()};
        RecordPage(*d->FormulDesign()->PageDefByID(d->FormulDesign()->GetPageDefinition(0)->ID()), params);
        meta.AddActiveLayer(QStringLiteral("bg"));
        meta.AddActiveLayer(QStringLiteral("dt"));
        c.SetTransform(ScaleXY(100, 100), 0, QPoint(0, 0));
        meta.SetCanvas(&c);
        meta.Play();
    }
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
        for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("*.PDF")}))
            QFile::remove(dir.filePath(f));
        t0 = std::chrono::steady_clock::now();
        {
            QPdfWriter w(dir.filePath(QStringLiteral("plain.pdf")));
            w.setResolution(300);
            w.setPageSize(QPageSize(QPageSize::A4));
            QPainter p(&w);
            p.setFont(font);
            for (int i = 0; i < pages; ++i) {
                if (i > 0)
                    w.newPage();
                p.setPen(Qt::black);
                for (const QRect& r : c.rects)
                    p.drawRect(r);
                for (const QLine& l : c.lines)
                    p.drawLine(l);
                for (const auto& [at, t] : c.texts)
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
    state.counters["ratio"] = plain > 0 ? module / plain : 0;
}
BENCHMARK(BM_SetPdfAgainstPlainPdf)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
