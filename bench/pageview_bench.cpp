// Drawing the first page of a filled PIT-37 at 100 % into an image, again
// as the view repaints it, beside filling the same image with one drawRect
// per element of the page in the same run. "ratio" = page time /
// rectangles time.
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "pageview/definitionsource.h"
#include "pageview/formulpanel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "benchutil.h"

#include <chrono>

namespace {

// Built on the first call and kept until the program exits. QApplication holds on to argc and argv
// for its whole life, so both are static, and the platform is chosen before the constructor reads
// it.
QApplication& app() {
    static int argc = 1;
    static char name[] = "pageview_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}

using benchutil::seconds;

void BM_PageAgainstRectangles(benchmark::State& state) {
    app();
    orv::TFormulData data;
    QString error;
    if (!orv::LoadPageSource(data, QStringLiteral("PIT37_20"), &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const struct {
        const char* box;
        const char* value;
    } values[] = {
        {"1", "12345678903"}, {"9", "Urząd Skarbowy Warszawa-Mokotów"}, {"11", "KOWALSKI"}, {"12", "JAN"},
        {"13", "15-03-1975"}, {"14", "POLSKA"}, {"15", "MAZOWIECKIE"}, {"16", "WARSZAWA"}, {"17", "WARSZAWA"},
        {"18", "PUŁAWSKA"}, {"19", "12"}, {"20", "5"}, {"21", "WARSZAWA"}, {"22", "02-515"}, {"23", "WARSZAWA"},
        {"37", "52000,00"}, {"38", "1335,00"}, {"39", "50665,00"}, {"41", "5100,00"},
        {"59", "52000,00"}, {"60", "1335,00"}, {"61", "50665,00"}, {"63", "5100,00"}, {"202", "01"},
    };
    for (const auto& v : values)
        data.SetFieldValue(QString::fromLatin1(v.box), QString(), QString::fromUtf8(v.value));
    // Box 6 is looked up by a second symbol as well, unlike the boxes above, and is set as a
    // boolean. If it is not found, the page is drawn without it.
    if (orv::TFormulField* f = data.FieldList.FieldBySymbol(QStringLiteral("6"), QStringLiteral("1"), true))
        f->SetAsBoolean(true);
    // Declared after data, whose address it is given, so the panel is destroyed first.
    orv::TFormulPanel panel;
    panel.SetDeviceMetrics(orv::DeviceMetricsForDpi(96, 96, true));
    panel.CreateFull = true;
    panel.SetFormulData(&data);
    panel.CreatePage();
    // The first paint happens here, outside the clock, and also fixes the size of the image that
    // both timed drawings reuse.
    QImage img = panel.RenderToImage();
    // Collected once so that the plain side is not charged for walking the elements.
    QVector<QRect> rects;
    for (const auto& e : panel.Elements())
        rects.append(e->BoundRect());
    double page = 0, plain = 0;
    for (auto _ : state) {
        // a repaint: the texts fitted by the first paint stay fitted
        auto t0 = std::chrono::steady_clock::now();
        {
            // The inner block destroys the painter before the clock is read, so finishing the
            // drawing counts. The plain side is scoped the same way.
            QPainter p(&img);
            panel.PaintPage(p);
        }
        const double a = seconds(t0);
        t0 = std::chrono::steady_clock::now();
        {
            QPainter p(&img);
            p.fillRect(img.rect(), Qt::white);
            p.setPen(Qt::black);
            for (const QRect& r : rects)
                p.drawRect(r);
        }
        const double b = seconds(t0);
        page += a;
        plain += b;
        // Only the page time is reported as the benchmark's own time; the rectangles reach the
        // output through the counters.
        state.SetIterationTime(a);
        benchmark::DoNotOptimize(img.bits());
    }
    state.counters["elements"] = double(rects.size());
    // The sum is in seconds: 0.5 s over 100 iterations gives 5 ms.
    state.counters["rects_ms"] = plain * 1000.0 / double(state.iterations());
    state.counters["ratio"] = plain > 0 ? page / plain : 0;
}
BENCHMARK(BM_PageAgainstRectangles)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
