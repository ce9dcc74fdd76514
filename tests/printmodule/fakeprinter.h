/*
 * Renders print jobs into memory, so that a test can check what would have come out on paper.
 * BeginDoc opens a white image with a painter on it, NewPage closes that sheet and opens the next
 * one, and EndDoc closes the last. Closing a sheet stores its image in Sheets and adds its ink
 * count to Log, so a sheet still being drawn appears in neither. Canvas gives the painter only
 * while a sheet is open.
 */
#pragma once
// A printer for tests: each sheet is drawn into an image at a low
// resolution, and the log tells the jobs, sheets and what each sheet holds
// (the columns of ink in the left and the right half, counted as runs).
#include "printmodule/printers/printers.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace orv::test {

class FakePrinter : public print::TWEKT3LIBCustomPrinter {
public:
    static constexpr int kDpi = 50;
    QStringList Log;
    std::vector<QImage> Sheets;
    int Jobs = 0;
    bool FailOnSheet = false;

    QPainter* Canvas() override { return FPainter.isActive() ? &FPainter : nullptr; }
    unsigned Capabilities() const override { return print::pcCopies | print::pcOrientation | print::pcCollation; }
    bool Collate() const override { return FCollate; }
    void SetCollate(bool on) override { FCollate = on; }
    int Copies() const override { return FCopies; }
    void SetCopies(int n) override { FCopies = n; }
    QString ID() const override { return QStringLiteral("Fake"); }
    void SetID(const QString&) override {}
    print::TPrinterOrientation Orientation() const override { return print::TPrinterOrientation::poPortrait; }
    void SetOrientation(print::TPrinterOrientation) override {}
    QByteArray PrinterData() const override { return {}; }
    void SetPrinterData(const QByteArray&) override {}
    print::TPrinterMargins PrinterMargins() override
    {
        return {500, 500, 500, 500, 21000, 29700, 20000, 28700, kDpi, kDpi};
    }
    QString DriverID() const override { return QStringLiteral("1"); }
    void BeginDoc() override
    {
        ++Jobs;
        Log << QStringLiteral("job %1 \"%2\" copies %3").arg(Jobs).arg(Title).arg(FCopies);
        // The first sheet is opened here, so NewPage belongs between sheets only: a job of two
        // pages runs BeginDoc, NewPage, EndDoc and logs two sheets.
        startSheet();
        FPrinting = true;
    }
    void EndDoc() override
    {
        endSheet();
        Log << QStringLiteral("end job %1").arg(Jobs);
        FPrinting = false;
    }
    void NewPage() override
    {
        endSheet();
        startSheet();
    }
    bool PauseInclude() const override { return true; }
    bool Printing() const override { return FPrinting; }
    bool SetupDialogExecute(void*) override { return false; }

    // "sheet: L|R" with the ink runs of each half; a blank sheet "sheet: 0|0".
    static QString Describe(const QImage& img)
    {
        // Counts the places where an inked column follows a blank one. The state starts as blank
        // for either half, so a bar lying across the middle is counted in both.
        auto runs = [&](int from, int to) {
            int count = 0;
            bool in = false;
            for (int x = from; x < to; ++x) {
                bool ink = false;
                // One dark pixel is enough for the column to count as ink, so the scan down stops
                // there.
                for (int y = 0; y < img.height() && !ink; ++y)
                    ink = qGray(img.pixel(x, y)) < 128;
                if (ink && !in)
                    ++count;
                in = ink;
            }
            return count;
        };
        return QStringLiteral("sheet: %1|%2").arg(runs(0, img.width() / 2)).arg(runs(img.width() / 2, img.width()));
    }

private:
    void startSheet()
    {
        const print::TPrinterMargins m = PrinterMargins();
        // Lengths are in hundredths of a millimetre, 2540 to the inch: 21000 gives 21000 * 50 /
        // 2540 = 413 pixels, the fraction dropped.
        FImage = QImage(m.sheetAreaW * kDpi / 2540, m.sheetAreaH * kDpi / 2540, QImage::Format_RGB32);
        FImage.fill(Qt::white);
        FPainter.begin(&FImage);
    }
    void endSheet()
    {
        if (!FPainter.isActive())
            return;
        // The painter has to let go of the image before it is stored and before startSheet puts a
        // new one in its place.
        FPainter.end();
        Sheets.push_back(FImage);
        Log << Describe(FImage);
    }
    QImage FImage;
    QPainter FPainter;
    bool FPrinting = false;
    bool FCollate = false;
    int FCopies = 1;
};

} // namespace orv::test
