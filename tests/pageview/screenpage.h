#pragma once
// The screen page of a document drawn at a resolution, and where two
// renders of one page differ: what the comparisons of the printout with
// the screen share.
#include "formmodel/document/formuldata.h"
#include "pageview/formulpanel.h"

#include <QImage>

namespace orv::test {

// Kept to ask where each box lies.
struct ScreenPage {
    TFormulPanel panel;
    ScreenPage(TFormulData& data, int page, int dpi)
    {
        panel.SetDeviceMetrics(DeviceMetricsForDpi(dpi, dpi, true));
        panel.SetAliasLevel(2);
        panel.CreateFull = true;
        panel.SetActivePage(page);
        panel.SetScale(100);
        panel.SetFormulData(&data);
        panel.CreatePage();
    }
    ~ScreenPage() { panel.SetFormulData(nullptr); }
    ScreenPage(const ScreenPage&) = delete;
    ScreenPage& operator=(const ScreenPage&) = delete;
};

inline QImage RenderScreenPage(TFormulData& data, int page, int dpi)
{
    return ScreenPage(data, page, dpi).panel.RenderToImage();
}

// The bounds of the pixels within an area whose grey differs markedly.
inline QRect ChangedIn(const QImage& a, const QImage& b, const QRect& area)
{
    QRect r;
    const QRect in = area.intersected(a.rect()).intersected(b.rect());
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            if (qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) >= 64)
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace orv::test
