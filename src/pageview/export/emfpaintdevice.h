#pragma once
// A paint device that records what a QPainter draws on it as enhanced-
// metafile records: shapes as polygons and polylines in the device's
// pixels, texts as text records (so the words stay words), images as
// device-independent bitmaps. A page panel paints onto it as onto a
// printer of that resolution.
#include <QPaintDevice>
#include <QSize>

#include <memory>

namespace orv {

class TEmfPaintEngine;
class TORVMetaFile;

class TEmfPaintDevice : public QPaintDevice {
public:
    // A canvas of size pixels at dpi dots per inch.
    TEmfPaintDevice(QSize size, int dpi);
    ~TEmfPaintDevice() override;

    QPaintEngine* paintEngine() const override;
    QSize size() const { return m_size; }
    int dpi() const { return m_dpi; }

    // The whole metafile once the painter has ended (header first, end
    // record last).
    const QByteArray& Bytes() const;
    // The same as a recorded page.
    void TakeInto(TORVMetaFile& meta) const;
    // Written beside and renamed; false with a Polish message.
    bool SaveToFile(const QString& fileName, QString& error) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_dpi;
    std::unique_ptr<TEmfPaintEngine> m_engine;
};

} // namespace orv
