// Random bytes read as a page metafile and played into a small image: the
// frame check, then every record drawn. A crash, a sanitizer report, a huge
// allocation or a hang is a failure.
#include "foundation/print/orvmetafile.h"

#include "pageview/export/emfrecords.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Fonts need a GUI application; the offscreen platform needs no display.
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "emf_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    (void)offscreen;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    orv::emf::TParsedEmf parsed;
    QString error;
    orv::emf::ParseEmf(bytes, parsed, error);
    orv::TORVMetaFile meta;
    meta.SetRecords(bytes);
    QImage image(48, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    meta.Draw(painter, image.rect());
    return 0;
}
