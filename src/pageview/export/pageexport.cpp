/*
 * Paints the pages of form documents through an unshown panel and stores them as enhanced
 * metafiles or as one PDF. Both exports pick their documents with DocumentsToExport, then have a
 * HiddenPanel show page after page and paint each into a device. A page has to be shown before it
 * is measured or painted, because both work on the panel's current state. Metafiles are saved one
 * by one as they are finished; the PDF is gathered in memory, given its outline and written at the
 * end. Failed writes leave as Exception.
 */
#include "pageview/export/pageexport.h"
#include "pageview/export/pdfoutline.h"

#include "pageview/export/emfpaintdevice.h"
#include "pageview/formulpanel.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/safefile.h"
#include "foundation/platform/shellopen.h"
#include "foundation/platform/versioninfo.h"
#include "foundation/platform/waitcursor.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <memory>

namespace orv {

namespace {

// The panel the pages are painted through; it follows each document in
// turn and lets go of the last one however the export ends.
struct HiddenPanel {
    TFormulPanel panel;
    HiddenPanel(int dpi, bool raster, int aliasLevel, double scale)
    {
        panel.SetDeviceMetrics(DeviceMetricsForDpi(dpi, dpi, raster));
        panel.SetAliasLevel(aliasLevel);
        panel.CreateFull = true;
        panel.SetScale(scale);
    }
    ~HiddenPanel() { panel.SetFormulData(nullptr); }

    // Pages count from 1. The document is attached only when it differs from the one shown, so
    // paging through one document does not set it again.
    void showPage(TFormulData* doc, int page)
    {
        if (panel.FormulData() != doc) {
            // Back to page 1 before the switch: page 7 of the last document must not be carried
            // over to one that has three.
            panel.SetActivePage(1);
            panel.SetFormulData(doc);
        }
        panel.SetActivePage(page);
        panel.UpdatePage();
        panel.PreparePage();
    }
    QSize pageSize() const { return QSize(panel.Width0() + 1, panel.Height0() + 1); }
};

// The name joins the list only after a successful save; a failure throws the device's own message
// and so ends the whole export.
void saveEmf(const TEmfPaintDevice& device, const QString& fileName, QStringList& written)
{
    QString error;
    if (!device.SaveToFile(fileName, error))
        throw Exception(error);
    written << fileName;
}

// Width and height of the stacked pages of the documents.
QSize stackedSize(HiddenPanel& hidden, const QVector<TFormulData*>& docs, int gap)
{
    // The width is that of the widest page, the heights add up. One document with two pages 1000
    // high and a gap of 100 gives 2 * (1000 + 100) + 50 = 2250. Measuring means showing every
    // page, so a stacked export shows each page twice.
    int width = 0, height = 0;
    for (TFormulData* doc : docs) {
        for (int page = 1; page <= doc->PageCount(); ++page) {
            hidden.showPage(doc, page);
            width = std::max(width, hidden.pageSize().width());
            height += hidden.pageSize().height() + gap;
        }
        height += 50;
    }
    return QSize(width, height);
}

} // namespace

QVector<TFormulData*> DocumentsToExport(TFormulData* data, const QVector<TFormulData*>& list, TWhatToExport what)
{
    QVector<TFormulData*> out;
    // The whole list needs no current document, so this choice is settled before the null check;
    // the other choices give an empty result without one.
    if (what == wte_AllDoc)
        return list;
    if (!data)
        return out;
    if (what == wte_OneDoc)
        return {data};
    // The main document comes first and is skipped in the list, so it is not exported twice. An
    // attachment shared by two main documents follows each of them.
    const auto withAttachments = [&](TFormulData* main) {
        out << main;
        for (TFormulData* d : list)
            if (d != main && main->IndexOfSubData(d) >= 0)
                out << d;
    };
    // A document without main documents counts as one itself. An attachment leads to the sets of
    // all its main documents.
    if (data->MainDatas().isEmpty())
        withAttachments(data);
    else
        for (TFormulData* main : data->MainDatas())
            withAttachments(main);
    return out;
}

QString NumberedExportName(const QString& fileName, const QString& tag, int number)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    const QString number3 = QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
    // The extra 1 takes off the dot: "form.v2.emf" has the suffix "emf", so 11 - 3 - 1 = 7
    // characters stay, "form.v2". Three digits are the least width, so number 1000 is written in
    // full.
    const QString base = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return base + tag + number3 + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

// The To option decides how long a device lives: one page, one document, or the whole run. The
// last two stack pages downwards on a shared device.
QStringList ExportPagesToEmfFiles(TFormulData* data, const QVector<TFormulData*>& list,
                                  const TEmfExportOptions& options)
{
    WaitCursor wait;
    const QVector<TFormulData*> docs = DocumentsToExport(data, list, options.What);
    HiddenPanel hidden(options.ReferenceDpi, true, options.AAFont ? 1 : 0, options.Scale);
    // 50 units at 100 percent, so the default scale of 200 gives a gap of 100.
    const int gap = int(std::lround(options.Scale * 50 / 100));
    QStringList written;
    // Declared before the painter, so that when an exception unwinds the function the painter goes
    // first, while its device still exists.
    std::unique_ptr<TEmfPaintDevice> device;
    std::unique_ptr<QPainter> painter;
    int offset = 0;
    // A device gets its size when it is made, so the stack is measured beforehand with the same
    // panel. That leaves the panel on the last page; the loop below shows each page afresh.
    const auto startStack = [&](const QVector<TFormulData*>& stacked) {
        device = std::make_unique<TEmfPaintDevice>(stackedSize(hidden, stacked, gap), options.ReferenceDpi);
        painter = std::make_unique<QPainter>(device.get());
        offset = 0;
    };
    const auto endStack = [&](const QString& fileName) {
        // The painter has to finish before the drawing is saved, and is released before the device
        // it points to.
        painter->end();
        saveEmf(*device, fileName, written);
        painter.reset();
        device.reset();
    };
    if (options.To == et_PagesToFile)
        startStack(docs);
    // Neither counter restarts with a new document, so the numbered names of one export do not
    // repeat.
    int pageNumber = 0, docNumber = 0;
    for (TFormulData* doc : docs) {
        if (options.To == et_OneDocToFile)
            startStack({doc});
        for (int page = 1; page <= doc->PageCount(); ++page) {
            hidden.showPage(doc, page);
            if (options.To == et_PageToFile) {
                TEmfPaintDevice single(hidden.pageSize(), options.ReferenceDpi);
                QPainter p(&single);
                hidden.panel.PaintPage(p);
                p.end();
                saveEmf(single, NumberedExportName(options.FileName, QStringLiteral("_s"), ++pageNumber), written);
                continue;
            }
            // Restoring undoes the shift after each page, so offset counts from the top of the
            // stack and shifts do not add up.
            painter->save();
            painter->translate(0, offset);
            hidden.panel.PaintPage(*painter);
            painter->restore();
            offset += gap + hidden.pageSize().height();
        }
        // A single chosen document keeps the file name as given; otherwise each document gets a
        // "_d" number.
        if (options.To == et_OneDocToFile)
            endStack(options.What == wte_OneDoc ? options.FileName
                                                : NumberedExportName(options.FileName, QStringLiteral("_d"), ++docNumber));
    }
    if (options.To == et_PagesToFile)
        endStack(options.FileName);
    return written;
}

// Answers 0, with no file written, when the chosen documents have no pages.
int ExportPagesToPdf(TFormulData* data, const QVector<TFormulData*>& list, const QString& fileName,
                     bool autoLaunch, TWhatToExport what, int resolution)
{
    WaitCursor wait;
    const QVector<TFormulData*> docs = DocumentsToExport(data, list, what);
    HiddenPanel hidden(resolution, false, 0, 100);
    // Made in memory and written once whole: a full disk leaves an earlier
    // file of that name as it was.
    QByteArray pdf;
    QBuffer sink(&pdf);
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setResolution(resolution);
    const IVersionInfo version = GetVersionInfo();
    writer.setCreator(QStringList{version->ProductName(), version->ProductVersion()}.join(u' ').trimmed());
    if (!docs.isEmpty() && docs.front())
        writer.setTitle(docs.front()->GetShortCaption(true));
    QPainter painter;
    bool first = true;
    QVector<TPdfOutlineEntry> outline;
    for (TFormulData* doc : docs) {
        for (int page = 1; page <= doc->PageCount(); ++page) {
            // The page numbers given here are placeholders; they are filled in once all the pages
            // are painted.
            if (page == 1)
                outline.append({doc->GetShortCaption(true), 0, 0});
            outline.append({QStringLiteral(" Strona:") + QString::number(page), 0, 1});
            hidden.showPage(doc, page);
            // Sheets are measured in tenths of a millimetre.
            const QSizeF sheet(hidden.panel.WidthLog() / 10.0, hidden.panel.HeightLog() / 10.0);
            // Portrait takes width and height as they stand and no margins are added: 2100 by 2970
            // gives a sheet of 210 by 297 mm.
            const QPageLayout layout(QPageSize(sheet, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF());
            // Beginning the painter opens the first page, so the layout must be set before it.
            // Later pages take the layout set before newPage.
            if (first) {
                writer.setPageLayout(layout);
                if (!painter.begin(&writer))
                    throw Exception(QStringLiteral("Nie można zapisać pliku %1.").arg(fileName));
                first = false;
            } else {
                writer.setPageLayout(layout);
                writer.newPage();
            }
            hidden.panel.PaintPage(painter);
        }
    }
    if (first)
        return 0;
    // Ending the painter makes the writer put out the page tree and trailer. Only then is pdf
    // complete, and the outline step reads exactly those parts.
    if (!painter.end())
        throw Exception(QStringLiteral("Nie można zapisać pliku %1.").arg(fileName));
    // Each document's entry, its pages under it.
    int pageIndex = 0;
    // A document shares the number of its first page. Documents of two pages and one page give the
    // entries 0, 0, 1 and 2, 2.
    for (TPdfOutlineEntry& e : outline)
        e.Page = e.Level == 0 ? pageIndex : pageIndex++;
    QString outlineError;
    if (!AppendPdfOutline(pdf, outline, &outlineError))
        throw Exception(QStringLiteral("Nie można dopisać spisu stron do pliku %1: %2").arg(fileName, outlineError));
    QString why;
    if (!SafeWriteFile(fileName, pdf, &why))
        throw Exception(QStringLiteral("Nie można zapisać pliku %1: %2").arg(fileName, why));
    if (autoLaunch)
        ShellOpen(fileName);
    return 1;
}

} // namespace orv
