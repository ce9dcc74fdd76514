// A recorded drawing read back by our own reader and replayed.
#include "foundation/print/orvmetafile.h"
#include "pageview/export/emfpaintdevice.h"
#include "pageview/export/emfrecords.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Used both for painting straight to an image and for recording, so the two results come from
// identical calls and can be compared by pixel.
void drawSample(QPainter& p)
{
    p.fillRect(QRect(0, 0, 200, 100), Qt::white);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(QColor(200, 0, 0));
    p.drawRect(QRect(10, 10, 60, 40));
    p.drawLine(0, 90, 199, 90);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(20);
    p.setFont(f);
    p.drawText(QPointF(90, 40), QStringLiteral("Żółw"));
}

TEST(EmfRecords, ReaderRefusesWhatIsNoWholeMetafile)
{
    TEmfPaintDevice device(QSize(100, 50), 96);
    QPainter p(&device);
    p.setPen(Qt::red);
    p.drawLine(0, 0, 99, 49);
    p.drawText(QPointF(10, 30), QStringLiteral("Żółw"));
    // The painter is finished before the bytes are taken, so the recording is complete.
    p.end();
    const QByteArray good = device.Bytes();
    emf::TParsedEmf parsed;
    QString error;
    ASSERT_TRUE(emf::ParseEmf(good, parsed, error)) << error.toStdString();
    EXPECT_EQ(parsed.texts, QStringList{QStringLiteral("Żółw")});
    EXPECT_EQ(parsed.bounds, QRect(0, 0, 100, 50));

    QByteArray oddSize = good;
    // An EMF record starts with a four-byte type followed by a four-byte size, so offset 4 is the
    // size field. Record 1 is the one after the header, and 13 is not a multiple of four. Writing
    // to the copy leaves the good bytes unchanged.
    qToLittleEndian<quint32>(13, oddSize.data() + parsed.records[1].offset + 4);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut short", good.left(good.size() - 20)},
        {"a record size not in words", oddSize},
        {"no header", good.mid(4)},
        {"nothing", QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(emf::ParseEmf(c.bytes, parsed, error)) << c.name;
}

TEST(EmfRecords, RecordedDrawingReplaysInItsColoursOrSubstituted)
{
    QImage painted(200, 100, QImage::Format_RGB32);
    {
        QPainter p(&painted);
        drawSample(p);
    }
    TEmfPaintDevice device(QSize(200, 100), 96);
    {
        // The inner scope ends the painter before the recording is handed over to the metafile.
        QPainter p(&device);
        drawSample(p);
    }
    TORVMetaFile meta;
    device.TakeInto(meta);
    const auto replay = [&meta] {
        QImage out(200, 100, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        meta.Draw(p, QRect(0, 0, 201, 101));
        return out;
    };
    const QImage replayed = replay();
    // The rectangle spans 10 to 70 across and 10 to 50 down, so this pixel is its centre, well
    // away from the black outline.
    EXPECT_EQ(replayed.pixel(40, 30), painted.pixel(40, 30)); // inside the red box
    EXPECT_EQ(qGray(replayed.pixel(100, 90)), qGray(painted.pixel(100, 90))); // the line
    // Glyph edges may differ between painting and replay, so the text is not compared pixel by
    // pixel. Dark pixels are counted in an area around the baseline at y = 40, and more than 30
    // must be found.
    int textInk = 0;
    for (int y = 20; y < 45; ++y)
        for (int x = 90; x < 180; ++x)
            textInk += qGray(replayed.pixel(x, y)) < 128;
    EXPECT_GT(textInk, 30);

    // Greyed replay: red becomes grey, everything else stays.
    TColorConvArr colours;
    colours.SetSubstColor(true);
    // The colours are written as 0x00BBGGRR, so 0xC8 in the lowest byte is red 200, the brush of
    // the sample, and 0x808080 is grey 128.
    colours.AddColor(0x000000C8, 0x00808080);
    // The replay lambda holds the metafile by reference, so its next call draws with this table.
    meta.SetColorConvArr(&colours);
    EXPECT_EQ(replay().pixel(40, 30), qRgb(128, 128, 128));
}

} // namespace
