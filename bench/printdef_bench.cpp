// Replaying the recorded first page of a filled PIT-37 print definition at
// 300 dpi, beside drawing the same rectangles, lines and texts straight
// with QPainter in the same run. "ratio" = replay time / straight time.
#include "printdef/elements/elements.h"
#include "printdef/model/formuls.h"
#include "resources/formdefinition.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <benchmark/benchmark.h>

#include "benchutil.h"
#include "pagecollector.h"

#include <chrono>

namespace {

using namespace orv::afi2;

using benchutil::PageCollector;
using benchutil::seconds;

QGuiApplication& app() { return benchutil::OffscreenGuiApp(); }

void BM_ReplayAgainstStraightDrawing(benchmark::State& state)
{
    // The application object has to exist before fonts are used for measuring or drawing.
    app();
    const QString afi2 = QString::fromUtf8(orv::EmbeddedPrintDefinition(QStringLiteral("PIT37_20")));
    if (afi2.isEmpty()) {
        state.SkipWithError("PIT-37 has no print definition in this build");
        return;
    }
    const struct {
        const char* box;
        const char* value;
    } values[] = {{"1", "12345678903"}, {"9", "Urząd Skarbowy Warszawa-Mokotów"}, {"11", "KOWALSKI"}, {"12", "JAN"},
                  {"14", "POLSKA"},     {"16", "WARSZAWA"},  {"18", "PUŁAWSKA"}, {"37", "52 000,00"},
                  {"38", "1 335,00"},   {"39", "50 665,00"}, {"41", "5 100,00"}};
    // The ID "D" given here is the one passed in the paint parameters below; the two must stay
    // equal for the recording to pick up these values.
    QString doc = QStringLiteral("<DOCDATA ID=\"D\"><FDS>\"PIT37_20\"</FDS><FDV>\"FORMUL3\"</FDV>");
    for (const auto& v : values)
        doc += QStringLiteral("<S S=\"%1\"><VV>\"%2\"</VV></S>").arg(QString::fromLatin1(v.box), QString::fromUtf8(v.value));
    doc += QStringLiteral("</DOCDATA>");
    // The document data has to sit inside the root element, so the text is cut at its last closing
    // tag, the data is added and the tag is put back.
    const QString text = afi2.left(afi2.lastIndexOf(QStringLiteral("</root>"))) + doc + QStringLiteral("</root>");
    TAFI2Formuls set;
    if (!set.LoadFromStrings(text)) {
        state.SkipWithError("the print definition does not load");
        return;
    }
    TAFI2PageDefinition* page = set.FormulDefinition(0)->FormulDesign()->PageDefByID(1);
    TAFI2MetaGraphic meta;
    // It has no painter behind it: recording needs a canvas only for its 300 dpi measure, and
    // nothing is drawn yet.
    TAFI2CustomCanvas measure(nullptr, 300, 300);
    TPaintParams params{&meta, &measure, QStringLiteral("D")};
    // Recorded once, outside the clock. The loop times only the playing of these records.
    RecordPage(*page, params);
    meta.AddActiveLayer(QStringLiteral("bg"));
    meta.AddActiveLayer(QStringLiteral("dt"));

    // An untimed replay into a collector yields the shapes for the straight drawing. It uses the
    // same transform as the timed replay, so both sides work at the same coordinates.
    PageCollector c;
    c.SetTransform(ScaleXY(100, 100), 0, QPoint(0, 0));
    meta.SetCanvas(&c);
    meta.Position = 0;
    meta.Play();
    const QVector<std::pair<QLine, qreal>> lines = c.WideLines();
    // The baseline is taken at eight tenths of the text size in whole numbers: size 40 gives 32.
    const QVector<std::pair<QPoint, QString>> texts = c.Baselines([](int size) { return size * 8 / 10; });

    // A4 at 300 dpi: 210 mm / 25.4 * 300 is about 2480 pixels, and 297 mm about 3508.
    QImage img(2480, 3508, QImage::Format_RGB32);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(40);
    double replay = 0, straight = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        {
            QPainter p(&img);
            TAFI2CustomCanvas canvas(&p, 300, 300);
            canvas.SetTransform(ScaleXY(100, 100), 0, QPoint(0, 0));
            meta.SetCanvas(&canvas);
            // Play goes on from the current position, so each replay is first wound back to the
            // first record.
            meta.Position = 0;
            meta.Play();
            // The canvas dies at the end of this block while the recording lives on, so it is
            // detached here to leave no dangling pointer.
            meta.SetCanvas(nullptr);
        }
        const double a = seconds(t0);
        t0 = std::chrono::steady_clock::now();
        {
            QPainter p(&img);
            p.setFont(font);
            p.setPen(Qt::black);
            for (const QRect& r : c.rects)
                p.fillRect(r, Qt::white);
            // The pen is set per line because widths differ, and this cost belongs to the straight
            // time.
            for (const auto& [l, width] : lines) {
                p.setPen(QPen(Qt::black, width));
                p.drawLine(l);
            }
            p.setPen(Qt::black);
            for (const auto& [at, t] : texts)
                p.drawText(at, t);
        }
        const double b = seconds(t0);
        replay += a;
        straight += b;
        state.SetIterationTime(a);
        benchmark::DoNotOptimize(img.bits());
    }
    state.counters["records"] = double(meta.Count());
    state.counters["texts"] = double(texts.size());
    state.counters["straight_ms"] = straight * 1000.0 / double(state.iterations());
    // Both sums cover the same iterations, so they divide directly: 3 s against 2 s gives 1.5. A
    // zero straight time reports 0 instead of dividing by it.
    state.counters["ratio"] = straight > 0 ? replay / straight : 0;
}
BENCHMARK(BM_ReplayAgainstStraightDrawing)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
