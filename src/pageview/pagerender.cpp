/*
 * Draws one page of a document into an image through a panel that lives only for the call, using
 * the caller's zoom and alias level.
 */
#include "pageview/pagerender.h"

#include "pageview/formulpanel.h"

namespace orv {

QImage RenderFormPage(TFormulData& data, int page, double zoomPercent, int aliasLevel) {
    if (page < 1 || page > data.PageCount())
        return QImage();
    TFormulPanel panel;
    panel.SetDeviceMetrics(DeviceMetricsForDpi(96, 96, true));
    panel.SetAliasLevel(aliasLevel);
    panel.CreateFull = true;
    panel.SetActivePage(page);
    panel.SetScale(zoomPercent);
    panel.SetFormulData(&data);
    const bool wasActive = data.Active();
    if (!wasActive)
        panel.CreatePage();
    QImage img = panel.RenderToImage();
    // Detached first, since the document outlives the local panel.
    panel.SetFormulData(nullptr);
    return img;
}

} // namespace orv
