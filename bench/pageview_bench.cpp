// Drawing one full form page at 100 % into an image, beside filling the
// same image with one drawRect per element of the page in the same run.
// The page is a generated one like a return's: rows of framed boxes with
// their captions and values. "ratio" = page time / rectangles time.
#include "formmodel/document/formuldata.h"
#include "pageview/formulpanel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "pageview_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}

QStringList pageText() {
    QStringList l = {QStringLiteral(".DIG_V_1.0.0#D=2015-01-22#S=BENCH##"), QStringLiteral("[OPIS]"),
                     QStringLiteral("SYMBOL=BENCH"), QStringLiteral("*"), QStringLiteral("[KARTKA]"),
                     QStringLiteral("NRSTR=1"), QStringLiteral("P1.X=0"), QStringLiteral("P1.Y=0"),
                     QStringLiteral("SZER=2100"), QStringLiteral("WYS=2970"), QStringLiteral("*")};
    int box = 1;
    for (int row = 0; row < 30; ++row)
        for (int col = 0; col < 4; ++col, ++box) {
            const int x = 100 + col * 475, y = 100 + row * 90;
            const auto add = [&](std::initializer_list<QString> lines) {
                for (const QString& s : lines)
                    l.append(s);
            };
            add({QStringLiteral("[PROSTOKAT]"), QStringLiteral("NRSTR=1"), QStringLiteral("P1.X=%1").arg(x),
                 QStringLiteral("P1.Y=%1").arg(y), QStringLiteral("SZER=470"), QStringLiteral("WYS=85"),
                 QStringLiteral("GR=2"), QStringLiteral("NRKOLORU=0"), QStringLiteral("*")});
            add({QStringLiteral("[NAPIS]"), QStringLiteral("NRSTR=1"), QStringLiteral("P1.X=%1").arg(x + 5),
                 QStringLiteral("P1.Y=%1").arg(y + 3), QStringLiteral("SZER=300"), QStringLiteral("WYS=25"),
                 QStringLiteral("NAPIS=%1. Przychód z tytułu umowy").arg(box), QStringLiteral("*")});
            add({QStringLiteral("[POLE]"), QStringLiteral("NRSTR=1"), QStringLiteral("P1.X=%1").arg(x + 5),
                 QStringLiteral("P1.Y=%1").arg(y + 35), QStringLiteral("SZER=460"), QStringLiteral("WYS=45"),
                 QStringLiteral("NRP=%1").arg(box), QStringLiteral("TYPPOLA=1"), QStringLiteral("DOKL=2"),
                 QStringLiteral("WYR=2"), QStringLiteral("*")});
        }
    return l;
}

double seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PageAgainstRectangles(benchmark::State& state) {
    app();
    orv::TFormulData data;
    data.LoadProject(pageText(), orv::fft_DIG, 1);
    for (int box = 1; box <= 120; ++box)
        data.SetFieldValue(QString::number(box), QString(), QStringLiteral("%1,00").arg(box * 1234));
    orv::TFormulPanel panel;
    panel.SetDeviceMetrics(orv::DeviceMetricsForDpi(96, 96, true));
    panel.CreateFull = true;
    panel.SetFormulData(&data);
    panel.CreatePage();
    QImage img = panel.RenderToImage();
    QVector<QRect> rects;
    for (const auto& e : panel.Elements())
        rects.append(e->BoundRect());
    double page = 0, plain = 0;
    for (auto _ : state) {
        // the page anew, as after a zoom: every text fitted again
        for (const auto& e : panel.Elements())
            if (auto* t = dynamic_cast<orv::TLabelForFormulLabel*>(e->Control()))
                t->ClearMemValues();
        auto t0 = std::chrono::steady_clock::now();
        {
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
        state.SetIterationTime(a);
        benchmark::DoNotOptimize(img.bits());
    }
    state.counters["elements"] = double(rects.size());
    state.counters["rects_ms"] = plain * 1000.0 / double(state.iterations());
    state.counters["ratio"] = plain > 0 ? page / plain : 0;
}
BENCHMARK(BM_PageAgainstRectangles)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
