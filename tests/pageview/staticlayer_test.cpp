// The kept image of a page's unchanging content: pages drawn over it must
// be the pages drawn element by element, pixel for pixel, on the real
// forms with values in their boxes, and it must follow every change of
// what it was drawn for (values, scale, layers, page). Printing draws
// without it.
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/layout/sourceelement.h"
#include "pageview/definitionsource.h"
#include "pageview/formulpanel.h"
#include "pageview/formulscrollbox.h"
#include "pageview/layers.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEngine>

#include <gtest/gtest.h>

using namespace orv;

namespace {

QString outDir() {
    const QString dir = QDir::current().absoluteFilePath(QStringLiteral("pages"));
    QDir().mkpath(dir);
    return dir;
}

// Every visible box gets a value of its kind: long texts that must be
// squeezed, amounts, dates; every second square is ticked, so that crosses,
// struck words and boxes shown by a condition are drawn too.
void fillBoxes(TFormulData& data, int variant) {
    int square = 0;
    for (int i = 0; i < data.FieldList.Count(); ++i) {
        TFormulField* f = data.FieldList[i];
        if (!f->Source())
            continue;
        switch (f->DataType()) {
        case dt_Text:
            f->SetValue(variant == 0 ? QStringLiteral("KOWALSKA-WIŚNIEWSKA MARIA ŻANETA")
                                     : QStringLiteral("NOWAK %1").arg(i));
            break;
        case dt_Currency: f->SetValue(QStringLiteral("%1,%2").arg(1234567 + 1000 * variant + i).arg(i % 100)); break;
        case dt_Number:
        case dt_Percent: f->SetValue(QString::number(12 + variant + i % 7)); break;
        case dt_Date: f->SetValue(QStringLiteral("15-03-1975")); break;
        case dt_Boolean: f->SetAsBoolean(++square % 2 == variant % 2); break;
        default: break;
        }
    }
}

// A real form's document with a value in every box, active as when open.
bool loadFilled(TFormulData& data, const QString& form) {
    QString error;
    if (!LoadPageSource(data, form, &error)) {
        ADD_FAILURE() << form.toStdString() << ": " << error.toStdString();
        return false;
    }
    fillBoxes(data, 0);
    data.SetActive(true);
    return true;
}

// What the panel shows when it paints itself, with or without the kept
// layer, onto an image of the kind a window is drawn into.
QImage painted(TFormulPanel* panel, bool keep) {
    panel->KeepStaticLayer = keep;
    QImage img(panel->size(), QImage::Format_RGB32);
    img.fill(Qt::darkGray);
    panel->render(&img);
    return img;
}

// The pixels that differ, for a message.
QString differences(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    int n = 0;
    QRect where;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++n;
                where |= QRect(x, y, 1, 1);
            }
    return QStringLiteral("%1 pixels in %2,%3 %4x%5")
        .arg(n)
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height());
}

// The pages of a document in the scroll view of a window, as the program
// shows them.
struct ShownDocument {
    QWidget window;
    TFormulScrollBox* box;
    explicit ShownDocument(TFormulData& data, double scale) {
        window.resize(900, 700);
        box = new TFormulScrollBox(&window);
        box->resize(900, 700);
        box->SetScale(scale);
        box->SetFormulData(&data);
        window.show();
        QApplication::processEvents();
    }
    ~ShownDocument() { box->SetFormulData(nullptr); }
    ShownDocument(const ShownDocument&) = delete;
    ShownDocument& operator=(const ShownDocument&) = delete;
};

} // namespace

TEST(StaticLayer, PagesOfTheRealFormsLookAsDrawnElementByElement) {
    struct Form {
        const char* name;
        std::vector<double> scales;
    };
    const Form forms[] = {{"PIT37_20", {100, 63, 150}}, {"PIT36_20", {100}}, {"PITO_20", {100, 125}},
                          {"USP1_2", {100, 200}}};
    for (const Form& form : forms) {
        TFormulData data;
        ASSERT_TRUE(loadFilled(data, QString::fromLatin1(form.name)));
        for (const double scale : form.scales) {
            ShownDocument shown(data, scale);
            for (int i = 0; i < shown.box->PanelCount(); ++i) {
                SCOPED_TRACE(QStringLiteral("%1 page %2 at %3%").arg(QString::fromLatin1(form.name)).arg(i + 1).arg(scale).toStdString());
                TFormulPanel* panel = shown.box->Panel(i);
                const QImage kept = painted(panel, true);
                ASSERT_TRUE(panel->HasStaticLayer());
                // the layer holds the page: only what follows the data is drawn each time
                int following = 0;
                for (const auto& e : panel->Elements())
                    following += e->FollowsData() ? 1 : 0;
                EXPECT_EQ(panel->LiveElementCount(), following);
                const QImage drawn = painted(panel, false);
                EXPECT_FALSE(panel->HasStaticLayer());
                EXPECT_TRUE(kept == drawn) << differences(kept, drawn).toStdString();
                // drawn once more over the layer it made
                EXPECT_TRUE(painted(panel, true) == painted(panel, true));
                if (scale == 100)
                    kept.save(QStringLiteral("%1/staticlayer_%2_%3.png").arg(outDir(), QString::fromLatin1(form.name)).arg(i + 1));
            }
            // new values are drawn over the kept layer as they would be drawn anew
            fillBoxes(data, 1);
            TFormulPanel* first = shown.box->Panel(0);
            first->KeepStaticLayer = true;
            const QImage kept = painted(first, true);
            EXPECT_TRUE(kept == painted(first, false)) << form.name << " after new values";
            fillBoxes(data, 0);
        }
    }
}

// A window's part covered by another widget (the box editor) is drawn
// around it; the layer is copied into the parts one by one.
TEST(StaticLayer, AViewPartlyCoveredIsDrawnAsWithoutTheLayer) {
    TFormulData data;
    ASSERT_TRUE(loadFilled(data, QStringLiteral("PIT37_20")));
    ShownDocument shown(data, 100);
    TFormulPanel* panel = shown.box->Panel(0);
    QRect r;
    ASSERT_TRUE(panel->GetElementRect(data.FieldList.FieldByNumber(37)->Source(), r));
    auto* editor = new QLineEdit(shown.box->viewport());
    editor->setGeometry(r.translated(panel->pos()));
    editor->setText(QStringLiteral("52000+100"));
    editor->show();
    QApplication::processEvents();
    const auto view = [&](bool keep) {
        for (int i = 0; i < shown.box->PanelCount(); ++i)
            shown.box->Panel(i)->KeepStaticLayer = keep;
        QImage img(shown.box->viewport()->size(), QImage::Format_RGB32);
        img.fill(Qt::darkGray);
        shown.box->viewport()->render(&img);
        return img;
    };
    const QImage kept = view(true);
    EXPECT_TRUE(panel->HasStaticLayer());
    const QImage drawn = view(false);
    EXPECT_TRUE(kept == drawn) << differences(kept, drawn).toStdString();
    QImage window(shown.window.size(), QImage::Format_RGB32);
    for (int i = 0; i < shown.box->PanelCount(); ++i)
        shown.box->Panel(i)->KeepStaticLayer = true;
    shown.window.render(&window);
    EXPECT_TRUE(window.save(outDir() + QStringLiteral("/staticlayer_view_PIT37_20.png")));
}

QStringList digElement(const char* kind, std::initializer_list<const char*> lines) {
    QStringList out = {QString::fromLatin1(kind), QStringLiteral("NRSTR=1")};
    for (const char* l : lines)
        out << QString::fromUtf8(l);
    out << QStringLiteral("*");
    return out;
}

// An unchanging element drawn after one that follows the data and over it
// (a printed text over the stroke through a struck word) stays on top: it
// is drawn after it at each paint, not kept under it. Those away from
// every such element are kept.
TEST(StaticLayer, WhatIsDrawnOverAChangingElementStaysOverIt) {
    QStringList dig = {QStringLiteral(".DIG_V_1.0.0#D=2015-01-22#S=OVER##"), QStringLiteral("[OPIS]"),
                       QStringLiteral("SYMBOL=OVER"), QStringLiteral("*")};
    dig << digElement("[KARTKA]", {"P1.X=0", "P1.Y=0", "SZER=2100", "WYS=2970"})
        << digElement("[POLE]", {"P1.X=100", "P1.Y=800", "SZER=800", "WYS=80", "NRP=37"})
        << digElement("[POLE]", {"P1.X=100", "P1.Y=1500", "SZER=800", "WYS=80", "NRP=201"})
        << digElement("[NAPIS]", {"P1.X=150", "P1.Y=600", "SZER=400", "WYS=60", "NAPIS=NIP", "NRP=201"})
        << digElement("[NAPIS]", {"P1.X=200", "P1.Y=610", "SZER=400", "WYS=60", "NAPIS=Napis na kresce"})
        << digElement("[NAPIS]", {"P1.X=100", "P1.Y=2500", "SZER=600", "WYS=60", "NAPIS=Daleko od pól"})
        << digElement("[PROSTOKAT]",
                      {"P1.X=100", "P1.Y=2000", "SZER=800", "WYS=400", "GR=20", "NRKOLORU=0", "TYPWYPEL=1"});
    TFormulData data;
    data.LoadProject(dig, fft_DIG, 1);
    data.SetActive(true);
    data.SetFieldValue(QStringLiteral("37"), QString(), QStringLiteral("1234,56"));
    data.SetFieldValue(QStringLiteral("201"), QString(), QStringLiteral("01"));
    TFormulPanel panel;
    panel.SetDeviceMetrics(DeviceMetricsForDpi(96, 96, true));
    panel.SetFormulData(&data);
    const QImage kept = painted(&panel, true);
    ASSERT_TRUE(panel.HasStaticLayer());
    ASSERT_EQ(panel.Elements().Count(), 6);
    EXPECT_EQ(panel.LiveElementCount(), 4); // the boxes, the stroke and the text over it
    EXPECT_TRUE(kept == painted(&panel, false)) << differences(kept, painted(&panel, false)).toStdString();
}

// The layer is made again for a new scale, new layers shown and another
// page: each time the page looks as drawn anew for it.
TEST(StaticLayer, FollowsTheScaleTheLayersAndThePage) {
    TFormulData data;
    ASSERT_TRUE(loadFilled(data, QStringLiteral("PIT36_20")));
    TFormulPanel panel;
    panel.SetDeviceMetrics(DeviceMetricsForDpi(96, 96, true));
    panel.SetFormulData(&data);
    const auto same = [&](const char* what) {
        const QImage kept = painted(&panel, true);
        EXPECT_TRUE(panel.HasStaticLayer()) << what;
        EXPECT_TRUE(kept == painted(&panel, false)) << what;
        return kept;
    };
    const QImage at100 = same("at 100%");

    panel.KeepStaticLayer = true;
    panel.SetScale(80);
    EXPECT_FALSE(panel.HasStaticLayer());
    const QImage at80 = same("at 80%");
    EXPECT_NE(at80.size(), at100.size());

    // the printed texts on a layer that is not shown
    for (const auto& e : data.ElementList)
        if (e->Kind() == TSourceKind::Text && e->PageNum == 1)
            e->LayerId = kLayerBackground;
    TActiveLayers drawingOnly;
    drawingOnly.Add(kLayerDrawing);
    painted(&panel, true);
    panel.UpdateLayerVisible(&drawingOnly);
    EXPECT_FALSE(panel.HasStaticLayer());
    const QImage noTexts = same("without the printed texts");
    EXPECT_FALSE(noTexts == at80);
    panel.UpdateLayerVisible(nullptr);
    EXPECT_FALSE(same("with every layer again") == noTexts);
    // boxes hidden by their conditions stay hidden when the layers change
    EXPECT_TRUE(painted(&panel, true) == at80);

    panel.SetAliasLevel(0);
    same("without smoothing");
    panel.SetAliasLevel(2);

    panel.SetActivePage(2);
    EXPECT_FALSE(panel.HasStaticLayer());
    EXPECT_FALSE(same("page 2") == at80);
    panel.SetFormulData(nullptr);
}

// A device that records nothing and counts what is drawn onto it: the
// kind of device printing and export draw onto (vectors, not pixels).
struct CountingEngine : QPaintEngine {
    int images = 0, texts = 0, paths = 0;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++images; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++images; }
    void drawTextItem(const QPointF&, const QTextItem&) override { ++texts; }
    void drawPath(const QPainterPath&) override { ++paths; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++paths; }
    Type type() const override { return QPaintEngine::User; }
};

struct CountingDevice : QPaintDevice {
    mutable CountingEngine engine;
    QSize size;
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return size.width();
        case PdmHeight: return size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDepth: return 32;
        default: return 1000;
        }
    }
};

// Printing and export draw every element onto their own device, never
// the screen's image, even from a panel that keeps one.
TEST(StaticLayer, PrintAndExportDrawTheElementsThemselves) {
    TFormulData data;
    ASSERT_TRUE(loadFilled(data, QStringLiteral("PIT37_20")));
    ShownDocument shown(data, 100);
    TFormulPanel* panel = shown.box->Panel(0);
    painted(panel, true);
    ASSERT_TRUE(panel->HasStaticLayer());
    int pictures = 0;
    for (const auto& e : panel->Elements())
        pictures += dynamic_cast<const TFormulImage*>(e->Control()) ? 1 : 0;
    for (const bool asWidget : {false, true}) {
        CountingDevice device;
        device.size = panel->size();
        if (asWidget) {
            panel->render(&device);
        } else {
            QPainter p(&device);
            panel->PaintPage(p);
        }
        EXPECT_EQ(device.engine.images, pictures) << asWidget;
        EXPECT_GT(device.engine.texts, 100) << asWidget; // the printed texts, one by one
        EXPECT_GT(device.engine.paths, 0) << asWidget;
    }
    EXPECT_TRUE(panel->HasStaticLayer()); // kept for the screen
}

// Values a calculation stores are taken into the page's texts once, when
// the page is next painted or its elements are asked for: the texts are
// then the document's, and the paint shows them.
TEST(StaticLayer, StoredValuesReachTheBoxesBeforeTheyAreAskedForOrPainted) {
    TFormulData data;
    ASSERT_TRUE(loadFilled(data, QStringLiteral("PIT37_20")));
    ShownDocument shown(data, 100);
    TFormulPanel* panel = shown.box->Panel(0);
    const QImage before = painted(panel, true);
    for (int v = 1; v <= 20; ++v)
        data.SetFieldValue(QStringLiteral("37"), QString(), QStringLiteral("%1,00").arg(40000 + v));
    const auto* box = dynamic_cast<const TFormulFieldLabel*>(panel->Elements().ElementByLongSymbol(QStringLiteral("37")));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text()->Caption(), data.FieldList.FieldByNumber(37)->ValueVisible());
    data.SetFieldValue(QStringLiteral("37"), QString(), QStringLiteral("777,00"));
    const QImage after = painted(panel, true);
    EXPECT_EQ(box->Text()->Caption(), data.FieldList.FieldByNumber(37)->ValueVisible());
    EXPECT_FALSE(after == before);
    EXPECT_TRUE(after == painted(panel, false));
}
